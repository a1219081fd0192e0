#pragma once
// The calls of the monitored outside line beside their recordings. A recording belongs to a call
// of the same day when it is at least as long as the call and started (its end time minus its
// length) less than the tolerance away from the call's start; each recording goes to the first
// call in view order that it fits.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"
#include "base/phonex.h"
#include "recordings/recordinglist.h"

namespace zunda {

inline constexpr std::string_view kNoMonitoredLineMessage = "V datech není obsažena sledovaná státní linka.";

// The records whose outside line is the monitored one, in their order.
std::vector<TPhoneX> recordsOfLine(const std::vector<TPhoneX>& records, std::string_view line);

// The tolerance of the tolerance field: an optionally signed integer, 0 when it holds no number.
std::int64_t toleranceOf(std::string_view text);
// The value kept in wiDispersion for the tolerance field: 30 when it is not an integer.
int dispersionSetting(std::string_view text);

// Keeps the browser's fields in the settings when it closes: "Přehrávat", the tolerance (30 when
// it is not an integer) and the monitored line.
void storeBrowserSettings(TConfig& config, bool playing, std::string_view toleranceText, std::string_view line);

// Whether a recording fits a call (day, start time s, duration c) with the tolerance d.
bool recordingFits(const RecordingEntry& recording, DayNumber day, DaySeconds start, std::int64_t duration,
                   std::int64_t tolerance);

struct CallLine {
  std::string call;                          // the call's text
  std::optional<RecordingEntry> recording;   // the recording matched to it
  // The list row: the call, a TAB and the recording's entry text (empty when none).
  std::string text() const;
};

// The call line of a record: extension "-" line "-" number (padded to 10) "=" duration (right-
// aligned in 5) " hh:mm dd.mm.yy " price ("%5.1f") " Kč " description "." second text.
std::string callLineText(const TPhoneX& record, double listingPrice);

// The lines of the records on the monitored line, each with its recording. The recordings are
// taken in their order and each is used at most once.
std::vector<CallLine> matchRecordings(const std::vector<TPhoneX>& records, std::string_view monitoredLine,
                                      std::vector<RecordingEntry> recordings, std::string_view toleranceText,
                                      const ListingPriceFn& listingPrice);

}  // namespace zunda
