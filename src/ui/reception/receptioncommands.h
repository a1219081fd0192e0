#pragma once
// The commands of the hotel reception ("Recepce/Hovorna": the guest book, the rooms' accounts,
// clearing a room). Their windows are not part of the program yet: the actions stay disabled
// until a window's command routes them here.
namespace zunda::ui {

class CommandContext;
class CommandRouter;
class LoadAccess;
class ViewAccess;

class ReceptionCommands {
 public:
  ReceptionCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads);

  void route(CommandRouter& router);

 private:
  [[maybe_unused]] CommandContext& ctx_;
  [[maybe_unused]] ViewAccess& views_;
  [[maybe_unused]] LoadAccess& loads_;
};

}  // namespace zunda::ui
