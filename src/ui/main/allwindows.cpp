/*
 * Puts every area's windows into the window gallery by calling each area's registration function
 * in turn, at most once per process.
 */
#include "ui/main/allwindows.h"

#include "ui/billing/billinggallery.h"
#include "ui/archive/archivegallery.h"
#include "ui/billing/bulkgallery.h"
#include "ui/capture/capturegallery.h"
#include "ui/help/helpgallery.h"
#include "ui/main/maingallery.h"
#include "ui/options/settingsgallery.h"
#include "ui/reception/receptiongallery.h"
#include "ui/output/viewinggallery.h"
#include "ui/shell/shellgallery.h"
#include "ui/tools/toolsgallery.h"

namespace zunda::ui {

void registerAllWindows() {
  // The static flag makes later calls return at once, so no area registers its windows twice.
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerMainWindows();
  registerShellWindows();
  registerViewingWindows();
  registerSettingsWindows();
  registerBillingWindows();
  registerReceptionWindows();
  registerBulkAccountingWindows();
  registerArchiveWindows();
  registerCaptureWindows();
  registerHelpWindows();
  registerToolWindows();
}

}  // namespace zunda::ui
