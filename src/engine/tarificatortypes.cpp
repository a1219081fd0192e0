#include "engine/tarificatortypes.h"

#include <cmath>

namespace zunda {

TDateTime makeDateTime(DayNumber day, DaySeconds seconds) {
  if (day < 1) return 0;
  return static_cast<double>(day) + (seconds > 0 ? static_cast<double>(seconds) / kSecondsPerDay : 0.0);
}

void splitDateTime(TDateTime value, DayNumber& day, DaySeconds& seconds) {
  if (value < 1) {
    day = kNoDate;
    seconds = kNoTime;
    return;
  }
  day = static_cast<DayNumber>(std::floor(value));
  auto s = static_cast<std::int64_t>(std::llround((value - day) * kSecondsPerDay));
  if (s >= kSecondsPerDay) {  // a fraction that rounds up to midnight belongs to the next day
    ++day;
    s -= kSecondsPerDay;
  }
  seconds = static_cast<DaySeconds>(s);
}

TDateTime nowDateTime() { return makeDateTime(today(), timeOfDayNow()); }

void TStatisticsSetProp::reset() {
  xDateFrom = xDateTo = kNoDate;
  xTimeFrom = xTimeTo = kNoTime;
  xUnPoboc.clear();
  xUnStLin.clear();
  xOzPoboc.clear();
  xOzStLin.clear();
  SPImp = CTImp = 0;
  SQCas = UspesnaVolani = NeUspesnaVolani = 0;
  DteLo = kHighestDay;
  DteHi = -1;
  DobaNacteni = nowDateTime();
}

TDateTime TStatisticsSetProp::DateTimeFrom() const { return makeDateTime(xDateFrom, xTimeFrom); }
TDateTime TStatisticsSetProp::DateTimeTo() const { return makeDateTime(xDateTo, xTimeTo); }
void TStatisticsSetProp::setDateTimeFrom(TDateTime value) { splitDateTime(value, xDateFrom, xTimeFrom); }
void TStatisticsSetProp::setDateTimeTo(TDateTime value) { splitDateTime(value, xDateTo, xTimeTo); }

}  // namespace zunda
