#pragma once
// The work folder's configuration as the command-line tool uses it: the configuration data file
// loaded into its section lists and the configuration record.
#include <filesystem>

#include "base/config.h"
#include "base/configdata.h"

namespace zunda::cli {

struct Workspace {
  std::filesystem::path dataFile;
  ConfigData data;
  TConfig config;
  bool found = false;

  // Loads the configuration data file of the work folder; without one, every setting is default.
  static Workspace open();
  // Writes the configuration data file safely; throws on failure.
  void save() const;
};

}  // namespace zunda::cli
