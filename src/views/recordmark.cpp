/*
 * Writes a mark into the working-file record at a store position. It replays the file and counts
 * only records that are neither deleted nor archived. The record at that count is changed only
 * when it is the same call as the store record.
 */
#include "views/recordmark.h"

#include <string>
#include <system_error>

#include "base/workingfile.h"
#include "views/recorddeletion.h"

namespace zunda {

bool writeStoreRecordMark(const std::filesystem::path& workingFile, const RecordStore& store, std::size_t position,
                          std::string_view mark) {
  std::error_code ec;
  if (position >= store.size() || !std::filesystem::exists(workingFile, ec)) return false;
  WorkingFile wf(workingFile);
  std::size_t liveIndex = 0;
  bool found = false;
  bool done = false;
  wf.replay([&](std::int64_t, TPhoneX& r) {
    if (done) return false;
    if (r.status() == TPhoneX::kStatusDeleted || r.status() == TPhoneX::kStatusArchived) return false;
    // liveIndex counts only live records, and done ends the work after the record at position. A
    // later record is never compared, even when sameCall fails.
    if (liveIndex++ != position) return false;
    done = true;
    if (!sameCall(store[position], r)) return false;
    found = true;
    if (r.mark() == mark) return false;
    r.setMark(mark);
    return true;
  });
  wf.flush();
  return found;
}

}  // namespace zunda
