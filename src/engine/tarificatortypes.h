#pragma once
// The small types of the engine's interface: loading modes, abort reasons, the date-time value of
// its events, the option bag and the statistics record of a load, and the exception raised for an
// undecodable input line.
#include <cstdint>
#include <string>

#include "core/daynumber.h"
#include "core/error.h"

namespace zunda {

// How a load gets its records: from an input file appended to the working file after the stored
// records have been replayed (lmFileOnly), from an input file appended without the replay
// (lmFileUpdateOnly), or from the host record by record (lmMemoryOnly, event OnGetItem).
enum class TLoadingMode { lmFileOnly, lmFileUpdateOnly, lmMemoryOnly };

// Why the engine asks whether to abort; the engine itself asks only with abBadLoading.
enum class TAbortProcess { abUnknowing, abBadLoading, abBadProcessing };

// A colour as the host's progress indicator takes it ($BBGGRR).
using TColor = std::uint32_t;

// A date and a time of day as one value: days since 1 January 1600 with the time of day as the
// fraction of a day. 0 stands for "no date-time".
using TDateTime = double;
TDateTime makeDateTime(DayNumber day, DaySeconds seconds);
// The day and the seconds of a date-time (seconds rounded to the nearest whole second).
void splitDateTime(TDateTime value, DayNumber& day, DaySeconds& seconds);
// The machine's clock (or the pinned clock of tests) as a date-time.
TDateTime nowDateTime();

// A day number followed by seconds of day: the moment a load started.
struct DateTimeRec {
  std::int32_t day = kNoDate;
  std::int32_t seconds = kNoTime;
  friend bool operator==(const DateTimeRec&, const DateTimeRec&) = default;
};

// The option bag of the engine; it has no behaviour of its own and is kept for hosts.
struct TOptionsSetProp {
  int osSet = 0;
  bool osWrite = false;
  bool osRead = false;
  std::string osName;
  int osType = 0;
};

// The statistics of the current load, filled by the host as it receives records.
struct TStatisticsSetProp {
  static constexpr DayNumber kHighestDay = 876581;  // 31 December 3999: any real date is lower

  DayNumber xDateFrom = kNoDate, xDateTo = kNoDate;
  DaySeconds xTimeFrom = kNoTime, xTimeTo = kNoTime;
  std::string xUnPoboc, xUnStLin;  // unknown extensions and outside lines found
  std::string xOzPoboc, xOzStLin;  // known extensions and outside lines found
  std::int32_t SPImp = 0, CTImp = 0;
  std::int32_t DteLo = kHighestDay, DteHi = -1;
  std::int32_t SQCas = 0, UspesnaVolani = 0, NeUspesnaVolani = 0;
  TDateTime DobaNacteni = 0;

  // Dates and times unset, texts empty, counters zero, DteLo the highest day, DteHi -1,
  // DobaNacteni now.
  void reset();

  // The date and time fields joined into one value (0 when the date is below 1), and split back.
  TDateTime DateTimeFrom() const;
  TDateTime DateTimeTo() const;
  void setDateTimeFrom(TDateTime value);
  void setDateTimeTo(TDateTime value);
};

// An input line that is not a call record.
class LoadingError : public Error {
 public:
  using Error::Error;
};

}  // namespace zunda
