#include "views/selectionfilter.h"

#include "core/strutil.h"
#include "engine/config.h"
#include "engine/configdata.h"
#include "engine/phonex.h"
#include "views/numbernotes.h"

namespace zunda {

FilterSettings FilterSettings::fromConfig(const TConfig& c) {
  FilterSettings s;
  s.dateFrom = c.fiDateFrom;
  s.dateTo = c.fiDateTo;
  s.timeFrom = c.fiTimeFrom;
  s.timeTo = c.fiTimeTo;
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
  return s;
}

NumberListRule::NumberListRule(std::string_view list) {
  std::string item;
  auto flush = [&] {
    if (item.empty()) return;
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

namespace {
// Whether the parameters of an outside-line entry carry the "U" (count the line) flag: the
// letters are those before the first double quote, compared in upper case.
bool countsLine(std::string_view parameters) {
  auto quote = parameters.find('"');
  for (char c : parameters.substr(0, quote)) {
    if (c == 'U' || c == 'u') return true;
  }
  return false;
}
}  // namespace

SelectionFilter::SelectionFilter(const FilterSettings& settings, const ConfigData& data, const NumberNotes& notes)
    : s_(settings), notes_(notes), numberRule_(settings.numbers) {
  std::unordered_set<std::string> seen;
  for (const auto& line : data.EXT) {
    OutsideLineEntry e = parseOutsideLine(line);
    if (!seen.insert(e.line).second) continue;  // the first entry of a line decides
    if (!countsLine(e.parameters)) uncountedLines_.insert(e.line);
  }
  for (const auto& line : data.INT) {
    ExtensionEntry e = parseExtensionLine(line);
    if (e.group == s_.group) groupExtensions_.insert(e.extension);
  }
}

bool SelectionFilter::timeTest(const TPhoneX& r) const {
  if (s_.conditions == filterbit::Everything) return true;
  const DaySeconds t = r.time();
  if (s_.recordsHaveDate) {
    const DayNumber d = r.date();
    if (d < s_.dateFrom || d > s_.dateTo) return false;
    if (s_.dateFrom == s_.dateTo) return t >= s_.timeFrom && t <= s_.timeTo;
    if (d == s_.dateFrom && t < s_.timeFrom) return false;
    if (d == s_.dateTo && t > s_.timeTo) return false;
    return true;
  }
  if (s_.recordsHaveTime) return t >= s_.timeFrom && t <= s_.timeTo;
  return true;
}

bool SelectionFilter::conditions(const TPhoneX& r) const {
  const std::uint8_t c = s_.conditions;
  if (c == filterbit::Everything) return true;
  if ((c & filterbit::Price) && !(r.price() > s_.minPrice)) return false;
  if ((c & filterbit::Numbers) && !numberRule_.matches(r.numberView())) return false;
  if ((c & filterbit::Extensions) && s_.extensions.find(r.extension()) == std::string::npos) return false;
  if ((c & filterbit::Lines) && s_.lines.find(r.line()) == std::string::npos) return false;
  if ((c & filterbit::Group) && !groupExtensions_.count(r.extension())) return false;
  if ((c & filterbit::Length) && !(r.duration() > s_.minLength)) return false;
  if ((c & filterbit::ClientIndex) && r.client() != s_.clientIndex) return false;
  return true;
}

bool SelectionFilter::finish(const TPhoneX& r, bool passed) const {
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

  const NumberNote* note = notes_.find(r.numberView());
  r.setSecondText(noteNameForKind(r.kind(), note));

  if (!uncountedLines_.empty() && uncountedLines_.count(r.line())) {
    if (events.OnUnCount) events.OnUnCount(r);
    return finish(r, false);
  }
  if (note && isIgnoreCode(note->code)) {
    if (events.OnIgnore) events.OnIgnore(r);
    return finish(r, false);
  }
  if (note && (r.kind() == 2 || r.kind() == 4)) {
    NotePercentages p = notePercentages(note->code);
    if (p.present) r.setPrice(r.price() * (r.band() == 0 ? p.strong : p.other) / 100.0);
  }
  if (s_.conditions != filterbit::Everything) {
    const std::uint8_t kind = r.kind();
    if (kind > 31 || !(s_.kinds & (std::uint32_t{1} << kind))) return finish(r, false);
  }
  return finish(r, conditions(r));
}

}  // namespace zunda
