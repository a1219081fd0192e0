#pragma once
// What the shell needs of the main window. The main window implements it; every function has a
// harmless default so a window implements only what it has. The shell calls these from the
// application messages, the sibling's messages, the tray menu and the close query.
#include <QString>

class QWidget;

namespace zunda::ui {

class ShellWindow {
 public:
  virtual ~ShellWindow() = default;
  virtual QWidget* widget() = 0;

  virtual bool isViewOpen() const { return false; }
  virtual void closeView() {}
  // OpenForView on a file (application messages 1124 and 1131).
  virtual void openForView(const QString& file) { (void)file; }
  // The lists dialog with all tabs (1125); the window refreshes an open view after OK.
  virtual void openListsEditor() {}
  // The overflow-buffer import (1132).
  virtual void runOverflowImport() {}
  virtual void showTips() {}
  virtual void showChangeList() {}
  // "Ú&středna" and the tool button "spiLoad".
  virtual void setCaptureCommandsEnabled(bool enabled) { (void)enabled; }
  // The animated indicator "Čtení dat z ústředny.".
  virtual void setCaptureIndicatorVisible(bool visible) { (void)visible; }
  // Saves the tool-bar layout to the settings store (at shutdown).
  virtual void saveToolBarLayout() {}
};

}  // namespace zunda::ui
