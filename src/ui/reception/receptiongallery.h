#pragma once
// Registers the windows of the hotel reception (the guest book, the reception account) in the
// window gallery.
namespace zunda::ui {

void registerReceptionWindows();

}  // namespace zunda::ui
