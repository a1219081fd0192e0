#pragma once
// Registers the main window (with sample data, on each of its tabs), the installation windows and
// the main window's dialogs in the window gallery (`zunda --render-windows DIR`).
namespace zunda::ui {

void registerMainWindows();

}  // namespace zunda::ui
