#pragma once
// Decoding one exchange line into a call record by the definition mask, and the incoming-call test.
//
// The decoder works on the line's bytes as the exchange printed them (Windows-1250); fields are cut
// by position before any conversion. It never reads outside the line and never throws for what a
// line holds: a line that is not a call record gives false.
//
// A line longer than kMaxLineLength (lineshape.h) or without a visible character is rejected first.
// The steps, in order (the first failure rejects the line):
//  1. OMEGA types: only lines beginning with "$" whose 16th character is one of A C F I P S.
//  2. Every TAB becomes eight blanks; 3. the line is cut or blank-padded to the mask's length.
//  4-5. extension "i" and outside line "e" (at most 5 characters each).
//  6. number "n": a trailing "#" marks the record "#"; only "+" and digits are kept (at most 24), a
//     leading "+" becomes "00".
//  7. impulses "t": an integer; "****" gives 10000 for the PEXA / TLINE / CTLINE family.
//  8. duration: "z" seconds (with the same "****" rule), or hours "f", minutes "g" and seconds
//     "k" (or tenths of a minute "u").
//  9-10. start time "h m s" and end time "o p q", with the AM/PM designator "b"; an end time
//     gives the duration or the start.
//  11. an unset duration becomes 0; 12. date "d j r"; 13. client index "v"; 14. caller name "c"
//     (handed to the extension list); 15. the national prefix is cut from the number, and a "0" is
//     put before it for calls dated before 22 September 2002.
// A line from which nothing of a call was read (no extension, outside line, number, date, time,
// duration or impulses) is rejected last.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"
#include "base/phonex.h"
#include "core/daynumber.h"
#include "exchange/definitionmask.h"

namespace zunda {

// What the decoder takes from the configuration record.
struct DecoderSettings {
  std::string exchangeType;             // exCurrentType
  bool correctBadComputerDate = false;  // syCorrectBadComputerDate
  std::string nationalPrefixes = "+420;00420";  // fiNatioSign
  bool incomingSwitch = false;          // fiIncomingSwitch
  std::string incomingMarker;           // fiIDIncomingStr (UTF-8)
  int incomingPosition = 0;             // fiIncomingPosition, 1-based; 0 = anywhere
  static DecoderSettings fromConfig(const TConfig& config);
};

// The day the numbering changed: 22 September 2002. Calls before it keep a leading "0".
inline constexpr std::int32_t kNumberingChangeDay = 147092;

class LineDecoder {
 public:
  // Receives the extension and the name a "c" field printed (both UTF-8); the engine passes them
  // to the extension list (ConfigData::SetCallerName).
  using CallerNameSink = std::function<void(const std::string& extension, const std::string& name)>;
  // The name the number list gives for a number, or "" (for the incoming call's second text).
  using NumberNameLookup = std::function<std::string(std::string_view number)>;

  LineDecoder(std::string_view mask, DecoderSettings settings);

  void setCallerNameSink(CallerNameSink sink) { callerName_ = std::move(sink); }
  void setNumberNameLookup(NumberNameLookup lookup) { numberName_ = std::move(lookup); }

  // Fills `rec` (from a blank record) and hands out the trimmed "n" text before filtering as
  // `rawNumber`. False when the line is not a call record. Not safe for concurrent use: the
  // decoder reuses one line buffer so that decoding allocates nothing per field.
  bool DecodeLine(std::string_view line, TPhoneX& rec, std::string& rawNumber);
  bool DecodeLine(std::string_view line, TPhoneX& rec);

  // The incoming test, run after decoding: when fiIncomingSwitch is set and the marker is found
  // (at the 1-based position for one of its ";" alternatives, or anywhere for position 0), the
  // record becomes kind 7 with the description "== PŘÍCHOZÍ ==" and the second text
  // "== PŘÍCHOZÍ z " + the number-list name (left empty when the number has no name).
  bool IsIncoming(std::string_view line, TPhoneX& rec) const;

  // Whether the line is as long as the mask (the check of optParameters bit 0x20).
  bool fitsMaskLength(std::string_view line) const { return line.size() == mask_.size(); }

  const DefinitionMask& mask() const { return mask_; }
  const DecoderSettings& settings() const { return settings_; }

 private:
  bool decodeDuration(TPhoneX& rec) const;
  bool decodeTimes(TPhoneX& rec) const;
  bool decodeDate(TPhoneX& rec) const;
  void applyNationalPrefix(TPhoneX& rec) const;
  std::string_view field(char letter) const { return mask_.fieldText(buf_, letter); }

  DefinitionMask mask_;
  DecoderSettings settings_;
  bool omega_ = false;
  bool pexaFamily_ = false;
  bool alph60_ = false;
  std::vector<std::string> prefixes_;       // national prefixes, Windows-1250
  std::vector<std::string> incomingAlternatives_;  // Windows-1250
  std::string incomingMarker_;              // Windows-1250
  std::string incomingDescription_;         // "== PŘÍCHOZÍ ==" in Windows-1250
  CallerNameSink callerName_;
  NumberNameLookup numberName_;
  std::string buf_;  // the line, TABs expanded, brought to the mask's length
  // The date of digits the line before read, and its day number.
  mutable CivilDate lastDate_{-1, -1, -1};
  mutable std::optional<DayNumber> lastDay_;
};

}  // namespace zunda
