#pragma once
// The printer set-up of the options dialog ("&Nastav"): the system's page set-up dialog over the
// printer that listings use; the chosen printer and orientation are kept in the settings store
// (section "Printer") for the next set-up.
class QWidget;

namespace zunda::ui {

void runPrinterSetup(QWidget* parent);

}  // namespace zunda::ui
