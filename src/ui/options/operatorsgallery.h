#pragma once
// The operator windows in the window gallery.
namespace zunda::ui {
void registerOperatorWindows();
}
