#include "recordings/callmatch.h"

#include <cstdio>

#include "base/config.h"
#include "core/picture.h"
#include "core/strutil.h"

namespace zunda {

std::vector<TPhoneX> recordsOfLine(const std::vector<TPhoneX>& records, std::string_view line) {
  std::vector<TPhoneX> out;
  for (const auto& r : records)
    if (r.line() == line) out.push_back(r);
  return out;
}

std::int64_t toleranceOf(std::string_view text) { return toInt64(trim(text)).value_or(0); }

int dispersionSetting(std::string_view text) { return toInt(trim(text)).value_or(30); }

void storeBrowserSettings(TConfig& config, bool playing, std::string_view toleranceText, std::string_view line) {
  config.wiWavesPlaying = playing;
  int d = dispersionSetting(toleranceText);
  config.wiDispersion = d >= 0 && d <= 65535 ? static_cast<std::uint16_t>(d) : 30;
  config.wiWavesLookForSx = std::string(line);
}

bool recordingFits(const RecordingEntry& recording, DayNumber day, DaySeconds start, std::int64_t duration,
                   std::int64_t tolerance) {
  if (recording.day != day) return false;
  std::int64_t length = recording.wholeSeconds();
  if (length < duration) return false;
  std::int64_t recordingStart = std::int64_t{recording.time} - length;
  return start - tolerance < recordingStart && recordingStart < start + tolerance;
}

std::string CallLine::text() const { return call + "\t" + (recording ? recording->text() : std::string()); }

std::string callLineText(const TPhoneX& r, double listingPrice) {
  char price[64];
  std::snprintf(price, sizeof price, "%5.1f", listingPrice);
  std::string priceText = price;
  if (auto dot = priceText.find('.'); dot != std::string::npos)
    priceText.replace(dot, 1, configEnvironment().decimalSeparator);
  return r.extension() + "-" + r.line() + "-" + padRight(r.number(), 10) + "=" +
         padLeft(std::to_string(r.duration()), 5) + " " + formatTime(r.time(), "hh:nn") + " " +
         formatDate(r.date(), "dd.mm.yy") + " " + priceText + " Kč " + r.description() + "." + r.secondText();
}

std::vector<CallLine> matchRecordings(const std::vector<TPhoneX>& records, std::string_view monitoredLine,
                                      std::vector<RecordingEntry> recordings, std::string_view toleranceText,
                                      const ListingPriceFn& listingPrice) {
  std::int64_t tolerance = toleranceOf(toleranceText);
  std::vector<CallLine> lines;
  for (const auto& r : records) {
    if (r.line() != monitoredLine) continue;
    CallLine line;
    line.call = callLineText(r, listingPrice ? listingPrice(r) : r.price());
    for (auto it = recordings.begin(); it != recordings.end(); ++it) {
      if (recordingFits(*it, r.date(), r.time(), r.duration(), tolerance)) {
        line.recording = std::move(*it);
        recordings.erase(it);
        break;
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace zunda
