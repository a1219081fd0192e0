/*
 * Decides whether a record copy belongs to the selection. test runs the checks in a fixed order:
 * time window, mark, number-list name, outside-line account, ignored number, percentage, call
 * kind, then search conditions. Every verdict goes through finish, which fires the events. The
 * constructor collects the group's extensions once, so the filter reflects the settings and lists
 * as they were when it was built.
 */
#include "views/selectionfilter.h"

#include "base/config.h"
#include "base/configdata.h"
#include "base/phonex.h"
#include "core/strutil.h"
#include "tariffs/userlists.h"

namespace zunda {

namespace {

// Whether the record's extension or line text occurs in the search text. An empty text occurs
// nowhere: a record without an extension (a faulty line) belongs to no extension the user names.
bool occursIn(const std::string& text, const std::string& searchText) {
  return !text.empty() && searchText.find(text) != std::string::npos;
}

}  // namespace

FilterSettings FilterSettings::fromConfig(const TConfig& c) {
  FilterSettings s;
  s.dateFrom = c.fiDateFrom;
  s.dateTo = c.fiDateTo;
  s.timeFrom = c.fiTimeFrom;
  s.timeTo = filterTimeTo(c);
  s.kinds = c.optFiltr;
  s.conditions = c.optFilterType;
  s.numbers = c.fiSearchNumbers;
  s.extensions = c.fiSearchPoboces;
  s.lines = c.fiSearchStLines;
  s.group = c.fiSearchGroup;
  s.mark = c.optFilterMark;
  s.minLength = c.fiCallLengthAs;
  s.minPrice = c.fiCallLimitFin;
  s.clientIndex = c.fiQualificator;
  s.recordsHaveDate = (c.optMask & maskbit::HasDate) != 0;
  s.recordsHaveTime = (c.optMask & maskbit::HasTime) != 0;
  s.numberPrefixes = (c.optParameters & opt::UserListPrefixes) != 0;
  return s;
}

DaySeconds filterTimeTo(const TConfig& c) {
  // An unset or negative end time gives kSecondsPerDay - 1.
  return c.fiTimeToSet && c.fiTimeTo >= 0 ? c.fiTimeTo : kSecondsPerDay - 1;
}

bool filterCoversWholeDays(const TConfig& c) { return c.fiTimeFrom <= 0 && filterTimeTo(c) == kSecondsPerDay - 1; }

NumberListRule::NumberListRule(std::string_view list) {
  std::string item;
  auto flush = [&] {
    if (item.empty()) return;
    // A leading "-" moves the rest of the item to the excludes: "-23" excludes numbers beginning
    // with 23.
    if (item[0] == '-') exclude_.push_back(item.substr(1));
    else include_.push_back(item);
    item.clear();
  };
  for (char c : list) {
    if (c == ',' || c == ';') flush();
    else item += c;
  }
  flush();
}

bool NumberListRule::matches(std::string_view number) const {
  number = trimView(number);
  // With no include item every number passes this stage. Excludes are checked afterwards, so
  // "2,-23" rejects 231.
  if (!include_.empty()) {
    bool any = false;
    for (const auto& p : include_) {
      if (startsWith(number, p)) {
        any = true;
        break;
      }
    }
    if (!any) return false;
  }
  for (const auto& p : exclude_) {
    if (startsWith(number, p)) return false;
  }
  return true;
}

SelectionFilter::SelectionFilter(const FilterSettings& settings, const ConfigData& data, const UserLists& lists)
    : s_(settings), lists_(lists), numberRule_(settings.numbers) {
  for (const auto& line : data.INT) {
    ExtensionEntry e = parseExtensionLine(line);
    // The group is compared as the extension line gives it, without trimming.
    if (e.group == s_.group) groupExtensions_.insert(e.extension);
  }
}

bool SelectionFilter::timeTest(const TPhoneX& r) const {
  if (s_.conditions == filterbit::Everything) return true;
  const DaySeconds t = r.time();
  if (s_.recordsHaveDate) {
    const DayNumber d = r.date();
    if (d < s_.dateFrom || d > s_.dateTo) return false;
    // On a one-day range the time window applies as a whole. Over several days it bounds only the
    // first and last day, so from the 1st 08:00 to the 3rd 17:00 a call on the 2nd at 02:00
    // passes.
    if (s_.dateFrom == s_.dateTo) return t >= s_.timeFrom && t <= s_.timeTo;
    if (d == s_.dateFrom && t < s_.timeFrom) return false;
    if (d == s_.dateTo && t > s_.timeTo) return false;
    return true;
  }
  // Records with a time but no date are tested against the time window alone; records with neither
  // pass.
  if (s_.recordsHaveTime) return t >= s_.timeFrom && t <= s_.timeTo;
  return true;
}

bool SelectionFilter::conditions(const TPhoneX& r) const {
  const std::uint8_t c = s_.conditions;
  if (c == filterbit::Everything) return true;
  // Price and length must exceed their limits strictly, so a call of exactly minLength seconds
  // fails.
  if ((c & filterbit::Price) && !(r.price() > s_.minPrice)) return false;
  if ((c & filterbit::Numbers) && !numberRule_.matches(r.numberView())) return false;
  if ((c & filterbit::Extensions) && !occursIn(r.extension(), s_.extensions)) return false;
  if ((c & filterbit::Lines) && !occursIn(r.line(), s_.lines)) return false;
  if ((c & filterbit::Group) && !groupExtensions_.count(r.extension())) return false;
  if ((c & filterbit::Length) && !(r.duration() > s_.minLength)) return false;
  if ((c & filterbit::ClientIndex) && r.client() != s_.clientIndex) return false;
  return true;
}

bool SelectionFilter::finish(const TPhoneX& r, bool passed) const {
  // OnEvaluate sees only passing records, and it runs before OnValidate may change `passed`.
  // Accept, Refuse and the returned value follow the changed verdict.
  if (passed && events.OnEvaluate) events.OnEvaluate(r);
  if (events.OnValidate) events.OnValidate(r, passed);
  if (passed) {
    if (events.OnAccept) events.OnAccept(r);
  } else if (events.OnRefuse) {
    events.OnRefuse(r);
  }
  return passed;
}

bool SelectionFilter::test(TPhoneX& r) const {
  if (!timeTest(r)) return finish(r, false);
  if (!s_.mark.empty() && r.mark() != s_.mark) return finish(r, false);

  const NumberEntry* note = lists_.numbers().match(r.numberView(), s_.numberPrefixes);
  // The name text is set before the rejections below, so a refused copy carries it too.
  if (r.kind() == TPhoneX::kKindIncoming) r.setSecondText(note ? "== PŘÍCHOZÍ z " + note->name : std::string());
  else r.setSecondText(note ? note->name : std::string());

  // A line absent from the outside-line list counts; a listed one only with its "U" flag.
  const TStLinTmpPrm* line = lists_.outsideLines().find(r.line());
  if (line && !line->account) {
    if (events.OnUnCount) events.OnUnCount(r);
    return finish(r, false);
  }
  if (note && note->ignored) {
    if (events.OnIgnore) events.OnIgnore(r);
    return finish(r, false);
  }
  // The number's percentage, by the same rule as the listing price: the strong one in band 0,
  // the other one otherwise; a letter missing from the code leaves the price as it is.
  if (note && (r.kind() == 2 || r.kind() == 4)) {
    // The percentage is applied before the conditions, so the Price condition tests the reduced
    // price: 80 turns 10.00 into 8.00.
    const std::optional<int>& percent = r.band() == 0 ? note->strongPercent : note->weakPercent;
    if (percent) r.setPrice(r.price() * *percent / 100.0);
  }
  if (s_.conditions != filterbit::Everything) {
    const std::uint8_t kind = r.kind();
    // A kind above 31 is refused before the shift, which keeps the shift within the 32 bits of
    // kinds.
    if (kind > 31 || !(s_.kinds & (std::uint32_t{1} << kind))) return finish(r, false);
  }
  return finish(r, conditions(r));
}

}  // namespace zunda
