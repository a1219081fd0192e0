#pragma once
// The tools beside the main work: the load graphs ("Grafy zatížení a provozu", "Grafy"), the
// dialer ("Ovládání &linky", "Modem") and the browser of call recordings ("Nahrávky hovorů",
// "spiWavePlayer").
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
  // The line services: the number list and the service codes of the engine; a number added there
  // goes back into the number list.
  void dialer(bool fromToolButton = false);
  // The recordings browser over the general view's calls of the monitored outside line.
  void recordings();

 private:
  CommandContext& ctx_;
  ViewAccess& views_;
};

}  // namespace zunda::ui
