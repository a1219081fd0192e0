#pragma once
// The tools beside the main work: the load graphs ("Grafy zatížení a provozu", "Grafy"), the
// dialer ("Ovládání &linky", "Modem") and the browser of call recordings. Their windows are not
// part of the program yet: the actions stay disabled until a window's command routes them here.
namespace zunda::ui {

class CommandContext;
class CommandRouter;
class ViewAccess;

class ToolCommands {
 public:
  ToolCommands(CommandContext& context, ViewAccess& views);

  void route(CommandRouter& router);

 private:
  [[maybe_unused]] CommandContext& ctx_;
  [[maybe_unused]] ViewAccess& views_;
};

}  // namespace zunda::ui
