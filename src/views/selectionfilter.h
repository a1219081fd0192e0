#pragma once
// The selection filter: decides whether a call record belongs to the current selection, by the
// filter settings of the configuration (date and time range, mark, call kinds and the search
// conditions), the outside-line list, the extension groups and the number list [SC].
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/daynumber.h"

namespace zunda {

class TPhoneX;
struct TConfig;
class ConfigData;
class UserLists;

// Bits of optFilterType: which search conditions apply.
namespace filterbit {
inline constexpr std::uint8_t Price = 1;
inline constexpr std::uint8_t Numbers = 2;
inline constexpr std::uint8_t Extensions = 4;
inline constexpr std::uint8_t Lines = 8;
inline constexpr std::uint8_t Group = 16;
inline constexpr std::uint8_t Length = 32;
inline constexpr std::uint8_t ClientIndex = 64;
// The value 128 alone lets everything pass: no date, kind or condition test.
inline constexpr std::uint8_t Everything = 128;
}  // namespace filterbit

// Bits of optMask derived from the definition mask: records carry a time, a date.
namespace maskbit {
inline constexpr std::uint8_t HasTime = 0x20;
inline constexpr std::uint8_t HasDate = 0x40;
}  // namespace maskbit

// The filter settings, taken from the configuration record.
struct FilterSettings {
  DayNumber dateFrom = 0, dateTo = 0;
  DaySeconds timeFrom = 0, timeTo = 0;
  std::uint32_t kinds = 2046;  // optFiltr: bit n admits call kind n
  std::uint8_t conditions = 0;  // optFilterType
  std::string numbers, extensions, lines, group, mark;
  std::int32_t minLength = 360;
  double minPrice = 0;
  std::int32_t clientIndex = 0;
  bool recordsHaveDate = false, recordsHaveTime = false;
  bool numberPrefixes = false;  // [SC] numbers match as prefixes (option 0x10000)

  static FilterSettings fromConfig(const TConfig& config);
};

// The latest time on the filter's last day: the chosen end time (fiTimeToSet), else the end of the
// day (23:59:59), so that a range "to" a day covers that day whole and one to today reaches now.
DaySeconds filterTimeTo(const TConfig& config);
// Whether the filter's time window is whole days: from 00:00:00 on the first to 23:59:59 on the last.
bool filterCoversWholeDays(const TConfig& config);

// The number-list rule: items of the list (split at "," and ";", empty items skipped) that do not
// begin with "-" select numbers beginning with them (every number when there is none); items
// beginning with "-" exclude numbers beginning with the rest. "2,-23,-24" selects numbers
// beginning with 2 except those beginning with 23 or 24. Case-sensitive prefix comparison.
class NumberListRule {
 public:
  explicit NumberListRule(std::string_view list);
  bool matches(std::string_view number) const;  // the number is trimmed first

 private:
  std::vector<std::string> include_, exclude_;
};

// Events of the filter test. Unattached events do nothing; OnValidate may change the verdict.
struct FilterEvents {
  std::function<void(const TPhoneX&)> OnUnCount;   // the outside line is not counted
  std::function<void(const TPhoneX&)> OnIgnore;    // the number is to be ignored
  std::function<void(const TPhoneX&)> OnEvaluate;  // the record passed
  std::function<void(const TPhoneX&, bool& valid)> OnValidate;
  std::function<void(const TPhoneX&)> OnAccept;
  std::function<void(const TPhoneX&)> OnRefuse;
};

class SelectionFilter {
 public:
  // The group's extensions are read once here from the extension list; rebuild the filter after a
  // change of settings or lists. The parsed lists must outlive the filter.
  SelectionFilter(const FilterSettings& settings, const ConfigData& data, const UserLists& lists);

  // Tests a working copy of a record: the test refreshes the copy's name from the number list and
  // may reduce its price by the number's percentage; the stored record is never touched.
  bool test(TPhoneX& record) const;

  FilterEvents events;
  const FilterSettings& settings() const { return s_; }

 private:
  bool timeTest(const TPhoneX& r) const;
  bool conditions(const TPhoneX& r) const;
  bool finish(const TPhoneX& r, bool passed) const;

  FilterSettings s_;
  const UserLists& lists_;
  NumberListRule numberRule_;
  std::unordered_set<std::string> groupExtensions_;  // extensions of the group of the settings
};

}  // namespace zunda
