#include "tariffs/pricing.h"

#include "tariffs/pricerules.h"
#include "tariffs/userlists.h"

namespace zunda {

namespace callkinds {
// Kinds whose price may be discounted and whose description nodes rename.
inline bool localOrLongDistance(int kind) { return kind == 2 || kind == 4; }
}  // namespace callkinds

bool isWorkingDay(DayNumber day, const HolidayList& holidays) {
  int wd = weekday(day);
  return wd != 0 && wd != 6 && !holidays.IsHoliday(day);
}

bool IsStrongPeriod(const TConfig& config, const HolidayList& holidays, DayNumber day, DaySeconds time) {
  return IsStrongPeriod(config, weekday(day), holidays.IsHoliday(day), time);
}

bool IsStrongPeriod(const TConfig& config, int weekday, bool holiday, DaySeconds time) {
  const DayType& entry = config.fiDayType[static_cast<std::size_t>(weekday)];
  if (config.optMask & 0x40) {
    if (!entry.workingDay || holiday) return false;
  } else if (!(config.optMask & 0x20)) {
    return true;
  }
  return entry.from <= time && time < entry.to;
}

double AdjustedPrice(const TConfig& config, DayNumber day, double basePrice) {
  double x = basePrice;
  if (civilDate(day).year >= 2004) x = x * 20 / 21;
  double result = x;
  if (config.fiPayUpTop != 0) result += x * config.fiPayUpTop / 100;
  if (config.fiPayFinalTop != 0) result += x * config.fiPayFinalTop / 100;
  return result;
}

double lineUseFee(const TConfig& config, int kind) {
  switch (kind) {
    case 2:
    case 3:
    case 6:
      return config.fiPayImpuls;
    case 4:
      return config.fiPayImpulsFar;
    case 5:
      return config.fiPayImpulsExt;
    case 8:
    case 9:
    case 10:
    case 11:
    case 16:
    case 17:
      return config.fiPayImpulsMob;
    default:
      return 0;
  }
}

namespace {

bool prefixMatching(const TConfig& config) { return (config.optParameters & opt::UserListPrefixes) != 0; }

void setName(TPhoneX& record, const NumberEntry* e) {
  if (record.kind() == TPhoneX::kKindIncoming)
    record.setSecondText(e ? "== PŘÍCHOZÍ z " + e->name : std::string());
  else
    record.setSecondText(e ? e->name : std::string());
}

}  // namespace

void applyNumberName(TPhoneX& record, const TConfig& config, const UserLists& lists) {
  setName(record, lists.numbers().match(record.numberView(), prefixMatching(config)));
}

double ListingPrice(TPhoneX& record, const TConfig& config, const UserLists& lists) {
  const NumberEntry* e = lists.numbers().match(record.numberView(), prefixMatching(config));
  setName(record, e);

  const int kind = record.kind();
  if (e && callkinds::localOrLongDistance(kind)) {
    // A letter missing from the code leaves that period's price as it is.
    const std::optional<int>& percent = record.band() == band::Strong ? e->strongPercent : e->weakPercent;
    if (percent) record.setPrice(record.price() * *percent / 100);
  }
  if (callkinds::localOrLongDistance(kind) && !lists.nodes().empty()) {
    if (const NodeEntry* node = lists.nodes().lastMatch(record.numberView())) record.setDescription(node->name);
  }
  double price = AdjustedPrice(config, record.date(), record.price());
  if (config.optParameters & opt::LineUseFee) price += lineUseFee(config, kind);
  return price;
}

bool isIgnoredNumber(std::string_view number, const TConfig& config, const UserLists& lists) {
  return lists.numbers().ignored(number, prefixMatching(config));
}

}  // namespace zunda
