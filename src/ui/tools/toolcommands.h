#pragma once
// The tools beside the main work: the load graphs ("Grafy zatížení a provozu", "Grafy"), the
// dialer ("Ovládání &linky", "Modem") and the browser of call recordings ("spiWavePlayer").
namespace zunda::ui {

class CommandContext;
class CommandRouter;
class ViewAccess;

class ToolCommands {
 public:
  ToolCommands(CommandContext& context, ViewAccess& views);

  void route(CommandRouter& router);

  // The load graph of every row of the active view's list; nothing when the list is empty.
  void graphs(bool fromToolButton = false);

 private:
  CommandContext& ctx_;
  ViewAccess& views_;
};

}  // namespace zunda::ui
