#pragma once
// The calls that zunda-cli list and export work on: the records of the working file that pass the
// selection filter, with the filter settings of the configuration changed by the command's
// options for this run only.
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "base/phonex.h"
#include "tariffs/userlists.h"

namespace zunda::cli {

struct CallSelection {
  Workspace ws;
  UserLists lists;
  std::filesystem::path workingFile;
  std::vector<TPhoneX> records;       // the live records of the working file (not deleted or archived)
  std::vector<std::size_t> selected;  // indexes of the records that pass the filter, in file order
  std::string title;                  // --title, or the title of a printed general view
};

// Takes the filter options (and --file, --title) out of the arguments, loads the work folder's
// configuration and working file and applies the filter. Throws UsageError for a bad option.
CallSelection selectCalls(Context& ctx);

// The help text of the filter options.
extern const char* const kFilterOptionsHelp;

// "Zunda <major>.<minor>" of this build.
std::string programAuthorName();

}  // namespace zunda::cli
