#pragma once
// The settings windows in the window gallery: the options and properties dialogs and the user
// dialogs, each over sample settings.
namespace zunda::ui {

void registerSettingsWindows();

}  // namespace zunda::ui
