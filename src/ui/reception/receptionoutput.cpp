#include "ui/reception/receptionoutput.h"

#include "base/config.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/documentoutput.h"
#include "ui/output/targetdialog.h"

namespace zunda::ui {

std::optional<WrittenFiles> IssueGuestReceipt(QWidget* parent, const ReceiptInput& input,
                                              const TgetDodDataRec& supplier, TConfig& config) {
  TTargetOfPrintRec targets = targetsFromConfig(config);
  targets.offered = offer::Rtf | offer::ClearDbf;
  prepareTargets(targets);
  if (!targets.doNotShow && !ShowTargetDialog(targets, parent)) return std::nullopt;
  targetsToConfig(targets, config);
  const BillingOutput out = documentOutput(parent, config, DocumentPrinting::Dialog);
  return writeReceipt(input, supplier, config.fiUserName, targets, out);
}

}  // namespace zunda::ui
