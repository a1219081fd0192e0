#include "engine/storedcalls.h"

#include <optional>

#include "base/workingfile.h"
#include "engine/loadjournal.h"

namespace zunda {

namespace {

// Records of a load that has not ended (running, or interrupted and not yet rolled back) are not
// the stored calls: only those before its journal's length are read; -1 when nothing is left out.
std::int64_t storedLimit(const fs::path& workingFile) {
  try {
    std::optional<LoadJournal> j = LoadJournal::read(LoadJournal::pathFor(workingFile));
    if (j && j->state == LoadJournal::State::Loading) return j->records;
  } catch (const std::exception&) {
    // A journal that cannot be read limits nothing; the next start reports it.
  }
  return -1;
}

bool isLive(const TPhoneX& r) {
  const std::uint8_t status = r.status();
  return status != TPhoneX::kStatusDeleted && status != TPhoneX::kStatusArchived;
}

}  // namespace

std::int64_t readStoredCalls(const fs::path& workingFile, const std::function<void(const TPhoneX&)>& visit,
                             std::uint64_t* tornBytes) {
  const std::int64_t limit = storedLimit(workingFile);
  std::int64_t handed = 0;
  visitWorkingFile(
      workingFile,
      [&](std::int64_t index, const TPhoneX& r) {
        if (limit >= 0 && index >= limit) return;
        if (!isLive(r)) return;
        ++handed;
        visit(r);
      },
      tornBytes);
  return handed;
}

std::vector<TPhoneX> readStoredCalls(const fs::path& workingFile, std::uint64_t* tornBytes) {
  std::vector<TPhoneX> records;
  std::error_code ec;
  const auto size = fs::file_size(workingFile, ec);
  if (!ec) records.reserve(static_cast<std::size_t>(size / TPhoneX::kSize));
  readStoredCalls(workingFile, [&records](const TPhoneX& r) { records.push_back(r); }, tornBytes);
  return records;
}

}  // namespace zunda
