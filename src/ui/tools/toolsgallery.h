#pragma once
// The pictures of the tools' windows: the load graph, the dialer and the recordings browser.
namespace zunda::ui {

void registerToolWindows();

}  // namespace zunda::ui
