#include "views/recorddeletion.h"

#include <algorithm>
#include <optional>

#include "base/workingfile.h"
#include "core/strutil.h"

namespace zunda {

namespace {
bool live(const TPhoneX& r) {
  return r.status() != TPhoneX::kStatusDeleted && r.status() != TPhoneX::kStatusArchived;
}
}  // namespace

std::optional<std::pair<DayNumber, DaySeconds>> parseStampText(std::string_view stamp) {
  if (stamp.size() != 14 || !isDigits(stamp)) return std::nullopt;
  auto num = [&](std::size_t at, std::size_t n) { return std::stoi(std::string(stamp.substr(at, n))); };
  auto day = tryDayNumber(num(0, 4), num(4, 2), num(6, 2));
  const int h = num(8, 2), m = num(10, 2), s = num(12, 2);
  if (!day || h > 23 || m > 59 || s > 59) return std::nullopt;
  return std::make_pair(*day, h * 3600 + m * 60 + s);
}

bool sameCall(const TPhoneX& a, const TPhoneX& b) {
  return a.extensionBytes() == b.extensionBytes() && a.lineBytes() == b.lineBytes() &&
         a.numberView() == b.numberView() && a.date() == b.date() && a.time() == b.time() &&
         a.duration() == b.duration() && a.impulses() == b.impulses() && a.loadDate() == b.loadDate() &&
         a.loadTime() == b.loadTime();
}

std::int64_t markStampsDeleted(const fs::path& workingFile, const std::vector<std::pair<DayNumber, DaySeconds>>& stamps) {
  std::error_code ec;
  if (!fs::exists(workingFile, ec)) return 0;
  WorkingFile wf(workingFile);
  std::int64_t marked = 0;
  wf.replay([&](std::int64_t, TPhoneX& r) {
    if (!live(r)) return false;
    const bool hit = std::any_of(stamps.begin(), stamps.end(), [&r](const auto& s) {
      return r.loadDate() == s.first && r.loadTime() == s.second;
    });
    if (!hit) return false;
    r.setStatus(TPhoneX::kStatusDeleted);
    ++marked;
    return true;
  });
  wf.flush();
  return marked;
}

std::vector<std::size_t> markStoreRecordsDeleted(const fs::path& workingFile, const RecordStore& store,
                                                 const std::vector<std::size_t>& positions) {
  std::vector<std::size_t> done;
  std::error_code ec;
  if (positions.empty() || !fs::exists(workingFile, ec)) return done;
  WorkingFile wf(workingFile);
  std::size_t next = 0;          // the next wanted position
  std::size_t liveIndex = 0;     // the position in the store of the current live file record
  wf.replay([&](std::int64_t, TPhoneX& r) {
    if (next >= positions.size() || !live(r)) return false;
    const std::size_t at = liveIndex++;
    while (next < positions.size() && positions[next] < at) ++next;  // never reached: skipped
    if (next >= positions.size() || positions[next] != at) return false;
    const std::size_t wanted = positions[next++];
    if (wanted >= store.size() || !sameCall(store[wanted], r)) return false;
    r.setStatus(TPhoneX::kStatusDeleted);
    done.push_back(wanted);
    return true;
  });
  wf.flush();
  return done;
}

}  // namespace zunda
