#include "views/checksubset.h"

#include "core/picture.h"
#include "core/strutil.h"
#include "views/identlist.h"

namespace zunda {

DayNumber subsetDate(std::string_view text, std::string_view dateFormat) {
  if (trimView(text).empty()) return kNoDate;
  auto d = parseDatePicture(trimView(text), dateFormat);
  return d ? *d : kNoDate;
}

DaySeconds subsetTime(std::string_view text, std::string_view timeFormat) {
  auto t = parseTimePicture(text, timeFormat);
  return t ? t->seconds() : kNoTime;
}

std::size_t CheckSubset(CheckList& list, const RecordStore& store, const SubsetChoice& c) {
  const IdentList extensions(c.extensions), lines(c.lines);
  std::size_t checked = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TPhoneX& r = store[list.recordIndex(i)];
    const bool e = extensions.matches(r.extension());
    const bool l = lines.matches(r.line());
    bool on = e || l;
    if (on && !c.linesOnly) {
      const DayNumber d = r.date();
      const DaySeconds t = r.time();
      on = (c.dateFrom == kNoDate || d >= c.dateFrom) && (c.dateTo == kNoDate || d <= c.dateTo) &&
           (c.timeFrom == kNoTime || t >= c.timeFrom) && (c.timeTo == kNoTime || t <= c.timeTo);
    }
    list.setChecked(i, on);
    checked += on ? 1 : 0;
  }
  return checked;
}

}  // namespace zunda
