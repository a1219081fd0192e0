#pragma once
// The archive commands: archiving the checked calls or whole loads ("Archivace", the pop-up
// "Archivovat", the "Archivace" tool button), de-archiving into a view of its own ("Dearchivace":
// LoadAccess::OpenRecords with "<ZIP-ARC>"), the data manager ("Manažer") and the backups and
// services ("Zálohy a služby"). The windows collect the choices; archive/ runs them.
#include <string>
#include <vector>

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

  // "Archivace": the question, the choice of records, the archive written, then the view without
  // the archived calls.
  void archive();
  // "Dearchivace": chosen members of the archive opened as a read-only view.
  void dearchive();
  // "Manažer": the data manager.
  void manager();
  // "Zálohy a služby".
  void backups();

 private:
  void keepRestoredConfiguration(const std::vector<std::string>& restored);

  CommandContext& ctx_;
  ViewAccess& views_;
  LoadAccess& loads_;
};

}  // namespace zunda::ui
