/*
 * Runs the printer target; the layout runs only after the dialog is accepted.
 */
#include "billing/billingoutput.h"

namespace zunda {

bool BillingOutput::printJob(int copies, const std::function<PrintJob(const PrintMetrics&)>& layout) const {
  // Without a dialog, a painter or a metrics line height there is nothing to print on, so false.
  if (!printDialog || !print || !metrics.lineHeight) return false;
  if (!printDialog(copies)) return false;
  PrintJob job = layout(metrics);
  // A copy count below 1 still prints once.
  job.copies = copies < 1 ? 1 : copies;
  print(job);
  return true;
}

}  // namespace zunda
