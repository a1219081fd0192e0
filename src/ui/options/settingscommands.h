#pragma once
// The settings commands: the program options ("&Možnosti programu", also after OK re-filtering an
// open view), the program properties ("Vlastnosti programu"), the lists ("&Seznamů", then the new
// names reach the loaded calls) and the renumbering. Each runs its dialog over the engine's
// settings and lists.
class QWidget;

namespace zunda::ui {

class CommandContext;
class CommandRouter;
class LoadAccess;

class SettingsCommands {
 public:
  SettingsCommands(CommandContext& context, LoadAccess& loads);

  void route(CommandRouter& router);

  void options();
  void properties();
  // tab -1: every tab; otherwise that tab of the lists dialog alone.
  void lists(int tab = -1);
  // The lists dialog with every tab for a ".dt" file named on the command line, logged.
  void listsEditor();
  void renumbering();
  // "Operátorů": the mobile operators, their tariffs and gateways.
  void operators();
  // "Tarifní předpis pro programy": the built-in local and long-distance prices by tariff program.
  void tariffPrograms();

 private:
  CommandContext& ctx_;
  LoadAccess& loads_;
};

}  // namespace zunda::ui
