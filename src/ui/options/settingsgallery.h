#pragma once
// The settings windows in the window gallery: the options and properties dialogs (one picture per
// tab), the user administration, the lists dialog (one picture per tab) and the renumbering, each
// over the gallery's sample work folder.
namespace zunda::ui {

void registerSettingsWindows();

}  // namespace zunda::ui
