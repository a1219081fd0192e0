#pragma once
// The archive commands: archiving the checked calls or whole loads ("Archivace", the pop-up
// "Archivovat", the "Archivace" tool button), de-archiving into a view of its own ("Dearchivace":
// LoadAccess::OpenRecords with "<ZIP-ARC>"), the data manager ("Manažer") and the backups and
// services ("Zálohy a služby"). Their windows are not part of the program yet: the actions stay
// disabled until a window's command routes them here.
namespace zunda::ui {

class CommandContext;
class CommandRouter;
class LoadAccess;
class ViewAccess;

class ArchiveCommands {
 public:
  ArchiveCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads);

  void route(CommandRouter& router);

  // "Archivace", "Dearchivace" and "Manažer" are offered only while the exchange's lines are read
  // as text: raw-byte loading (syTypeLoading) turns them off. The rule of their routes.
  bool offered() const;

 private:
  CommandContext& ctx_;
  [[maybe_unused]] ViewAccess& views_;
  [[maybe_unused]] LoadAccess& loads_;
};

}  // namespace zunda::ui
