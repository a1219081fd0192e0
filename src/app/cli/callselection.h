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
#include "output/callsequence.h"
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

// The same without reading the records: `records` and `selected` stay empty, for the calls to be
// read as they are written (SelectedCallStream).
CallSelection prepareSelection(Context& ctx);

// The records of a prepared selection's working file that pass its filter, read block by block as
// a writer takes them, so that a listing of a million calls never holds them all. Each visit of
// the blocks reads the file again and counts the live and the selected records anew.
class SelectedCallStream {
 public:
  SelectedCallStream(Context& ctx, const CallSelection& sel) : ctx_(ctx), sel_(sel) {}
  CallBlocks blocks();
  std::size_t liveCount() const { return live_; }
  std::size_t selectedCount() const { return selected_; }
  // Whether the last visit ended because the working file could not be read (not because the
  // visitor failed).
  bool readFailed() const { return readFailed_; }

 private:
  Context& ctx_;
  const CallSelection& sel_;
  std::size_t live_ = 0, selected_ = 0;
  bool readFailed_ = false;
};

// The help text of the filter options.
extern const char* const kFilterOptionsHelp;

// "Zunda <major>.<minor>" of this build.
std::string programAuthorName();

}  // namespace zunda::cli
