#pragma once
// The billing windows in the window gallery, over the gallery's sample work folder.
namespace zunda::ui {

void registerBillingWindows();

}  // namespace zunda::ui
