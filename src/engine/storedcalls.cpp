#include "engine/storedcalls.h"

#include <optional>

#include "base/workingfile.h"
#include "engine/loadjournal.h"

namespace zunda {

std::int64_t readStoredCalls(const fs::path& workingFile, const std::function<void(const TPhoneX&)>& visit,
                             std::uint64_t* tornBytes) {
  // Records of a load that has not ended (running, or interrupted and not yet rolled back) are not
  // the stored calls: only those before its journal's length are read.
  std::int64_t limit = -1;
  try {
    std::optional<LoadJournal> j = LoadJournal::read(LoadJournal::pathFor(workingFile));
    if (j && j->state == LoadJournal::State::Loading) limit = j->records;
  } catch (const std::exception&) {
    // A journal that cannot be read limits nothing; the next start reports it.
  }
  std::int64_t handed = 0;
  visitWorkingFile(
      workingFile,
      [&](std::int64_t index, const TPhoneX& r) {
        if (limit >= 0 && index >= limit) return;
        const std::uint8_t status = r.status();
        if (status == TPhoneX::kStatusDeleted || status == TPhoneX::kStatusArchived) return;
        ++handed;
        visit(r);
      },
      tornBytes);
  return handed;
}

}  // namespace zunda
