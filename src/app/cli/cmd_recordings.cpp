// zunda-cli recordings: the wave recordings of a folder with their lengths and times.
#include <iostream>

#include "app/cli/command.h"
#include "core/error.h"
#include "recordings/recordinglist.h"
#include "recordings/wavefile.h"

namespace zunda::cli {
namespace {

int runRecordings(Context& ctx) {
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one folder");
  fs::path folder = pos[0];
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw FileError(folder.string(), "is not a folder");
  for (const auto& entry : listRecordings(folder)) ctx.out << entry.text() << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("recordings", "DIR", "list the call recordings (*.wav) of a folder",
                  "Each line: the file name, its playing length in seconds and the local date and time of its\n"
                  "last change (when the recording ended), as the recordings browser lists them. A file that is\n"
                  "not a readable wave file shows the length 0.0.",
                  runRecordings);

}  // namespace
}  // namespace zunda::cli
