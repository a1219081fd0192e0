/*
 * Runs the system page set-up dialog over a high-resolution printer primed from the "Printer"
 * section of the shell's settings store. It writes the chosen printer name and orientation back
 * only when the dialog is accepted and a store exists.
 */
#include "ui/options/printersetup.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include "base/settingsstore.h"
#include "ui/common/dialogs.h"
#include "ui/shell/shellcontext.h"

namespace zunda::ui {

void runPrinterSetup(QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  // Without a shell context the dialog still runs, but nothing is read or kept.
  SettingsStore* store = ShellContext::current() ? &ShellContext::current()->settings : nullptr;
  if (store) {
    const std::string name = store->readString("Printer", "Name", "");
    if (!name.empty()) printer.setPrinterName(QString::fromStdString(name));
    // Any stored value other than "landscape" leaves the printer's default orientation.
    if (store->readString("Printer", "Orientation", "") == "landscape")
      printer.setPageOrientation(QPageLayout::Landscape);
  }
  QPageSetupDialog dialog(&printer, parent);
  if (runDialog(dialog) != QDialog::Accepted || !store) return;
  store->writeString("Printer", "Name", printer.printerName().toStdString());
  store->writeString("Printer", "Orientation",
                     printer.pageLayout().orientation() == QPageLayout::Landscape ? "landscape" : "portrait");
}

}  // namespace zunda::ui
