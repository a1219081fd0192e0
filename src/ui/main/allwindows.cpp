#include "ui/main/allwindows.h"

#include "ui/main/maingallery.h"
#include "ui/options/settingsgallery.h"
#include "ui/output/viewinggallery.h"
#include "ui/shell/shellgallery.h"
#include "ui/tools/toolsgallery.h"

namespace zunda::ui {

void registerAllWindows() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerMainWindows();
  registerShellWindows();
  registerViewingWindows();
  registerSettingsWindows();
  registerToolWindows();
}

}  // namespace zunda::ui
