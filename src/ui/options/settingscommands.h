#pragma once
// The main window's settings commands: the program options, the program properties, the lists
// and the renumbering. Each runs its dialog over the engine's settings and lists and brings the
// window up to date afterwards. `host` may be null (tests, rendering).
class QWidget;

namespace zunda::ui {

class MainWindow;
class ShellHost;

void commandOptions(MainWindow& window, ShellHost* host);
void commandProperties(MainWindow& window, ShellHost* host);
// tab -1: every tab; otherwise that tab of the lists dialog alone.
void commandLists(MainWindow& window, int tab = -1);
void commandRenumbering(QWidget* parent);

}  // namespace zunda::ui
