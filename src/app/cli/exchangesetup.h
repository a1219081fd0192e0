#pragma once
// What the commands that decode need: the installed exchange (or a built-in one named on the
// command line) with its first-start settings, and the maintenance events answered on the console.
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/cli/command.h"
#include "base/config.h"
#include "base/configdata.h"
#include "exchange/linedecoder.h"
#include "exchange/maintenance.h"

namespace zunda::cli {

struct ExchangeSetup {
  ConfigData data;
  TConfig config;
  bool usable = false;
  std::unique_ptr<LineDecoder> decoder;
};

// The work folder's installation, or the built-in type `key` when given. Throws UsageError for an
// unknown key and zunda::Error when nothing is installed.
ExchangeSetup loadExchange(const std::optional<std::string>& key);

// Messages go to standard output; questions are answered by `yes` and shown with the answer.
MaintenanceEvents consoleEvents(Context& ctx, bool yes);

// The program files of the work folder the maintenance operations use.
MaintenanceFiles workFolderFiles();

}  // namespace zunda::cli
