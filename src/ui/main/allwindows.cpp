#include "ui/main/allwindows.h"

#include "ui/main/maingallery.h"
#include "ui/options/settingsgallery.h"
#include "ui/output/viewinggallery.h"
#include "ui/shell/shellgallery.h"

namespace zunda::ui {

void registerAllWindows() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerMainWindows();
  registerShellWindows();
  registerViewingWindows();
  registerSettingsWindows();
}

}  // namespace zunda::ui
