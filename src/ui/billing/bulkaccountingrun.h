#pragma once
// Bulk accounting on the desktop ("&Hromadné účtování"): the unit rows of the calls in the view,
// the pick list with its preliminary settlement, then one invoice or one call listing per ticked
// unit (billing/bulkaccounting.h runs the order and the remembered "Jen výpisy").
#include <QString>
#include <functional>
#include <string>

#include "billing/bulkaccounting.h"

class QWidget;

namespace zunda {
class RecordViews;
class TTarificator;
}  // namespace zunda

namespace zunda::ui {

// One unit's invoice (the record bulk accounting made, the customer to pre-select): false leaves
// the run.
using BulkInvoiceFn = std::function<bool(const InvoiceRecord& invoice, const std::string& preselect)>;

struct BulkRunServices {
  QWidget* parent = nullptr;
  TTarificator& engine;
  RecordViews& views;  // the loaded calls; the general view's calls are settled
  std::function<void(const QString& text)> log;
  std::function<bool(const QString& question)> ask;
  std::function<void(const QString& text)> error;
  std::string issuer;  // the default of "Vystavil" in the invoice wizard
  // Unattached: the invoice wizard with the record and the box "Při hromad. zprac. opustit".
  BulkInvoiceFn invoice;
};

// The run over the units of a lower tab (extensions, outside lines, groups). Returns the number
// of units handled.
int RunBulkAccounting(UnitKind kind, BulkRunServices services);

}  // namespace zunda::ui
