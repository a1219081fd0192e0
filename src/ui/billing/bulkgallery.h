#pragma once
// Registers the windows of bulk accounting (the pick list per kind of unit) in the window gallery.
namespace zunda::ui {

void registerBulkAccountingWindows();

}  // namespace zunda::ui
