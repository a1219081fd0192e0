#pragma once
// Every area's windows in the window gallery: the one list of the areas' registration functions,
// called by `zunda --render-windows` and by the gallery's test. A new area with windows adds its
// function here; a new window of an existing area registers in that area's gallery file.
namespace zunda::ui {

// Registers every window once; later calls do nothing.
void registerAllWindows();

}  // namespace zunda::ui
