#pragma once
// What the billing outputs need from their host: the settings, who writes the documents, the clock
// of the output and the printer. The targets themselves are the TTargetOfPrintRec of the output
// target dialog; each chosen target is written in the fixed order RTF, printer, HTML, DBF, text
// listing (with its preview), XML.
#include <functional>
#include <string>
#include <vector>

#include "billing/printlines.h"
#include "output/callwriters.h"
#include "output/printselection.h"

namespace zunda {

struct TConfig;

struct BillingOutput {
  const TConfig& config;
  DocumentAuthor author;
  DayNumber today = kNoDate;
  DaySeconds now = kNoTime;
  // The printer: the platform's print dialog (unattached: the printer target is skipped), the
  // metrics of its fonts, and the painting of the finished pages.
  std::function<bool(int copies)> printDialog;
  PrintMetrics metrics;
  std::function<void(const PrintJob& job)> print;
  std::function<void(const std::vector<std::string>& lines)> preview;

  explicit BillingOutput(const TConfig& c) : config(c) {}
  // Runs the printer target: the dialog (with the copy count), then the job laid out with the
  // printer's metrics. False when it did not print.
  bool printJob(int copies, const std::function<PrintJob(const PrintMetrics&)>& layout) const;
};

// The files a run wrote and whether it printed, for the host's messages.
struct WrittenFiles {
  std::vector<fs::path> files;
  bool printed = false;
};

}  // namespace zunda
