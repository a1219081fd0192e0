#pragma once
// The help and guidance windows in the window gallery.
namespace zunda::ui {
void registerHelpWindows();
}
