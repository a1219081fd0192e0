#pragma once
// Registers the windows of the viewing loop (filter, layout, output targets, previews, marking,
// notes, bad records and the working-file tools) in the window gallery.
namespace zunda::ui {

void registerViewingWindows();

}  // namespace zunda::ui
