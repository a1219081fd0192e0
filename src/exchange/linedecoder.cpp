#include "exchange/linedecoder.h"

#include <array>
#include <cstdint>
#include <optional>

#include "core/cp1250.h"
#include "core/daynumber.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "exchange/installation.h"
#include "exchange/lineshape.h"

namespace zunda {

namespace {

constexpr std::string_view kOverflowText = "****";
constexpr std::size_t kMaxNumber = 24;

// A small text assembled on the stack (time and date texts for the picture parser).
struct ShortText {
  std::array<char, 48> buf{};
  std::size_t n = 0;
  void add(std::string_view s) {
    for (char c : s)
      if (n < buf.size()) buf[n++] = c;
  }
  void add(char c) {
    if (n < buf.size()) buf[n++] = c;
  }
  // A field of a two-letter run: a one-character text is put right-aligned, as the exchange means
  // " 9" (the trimmed "9" would not fit the picture's two positions).
  void addPadded2(std::string_view s) {
    if (s.size() < 2) add(std::string_view("  ", 2 - s.size()));
    add(s);
  }
  std::string_view view() const { return {buf.data(), n}; }
};

[[gnu::noinline]] std::optional<std::int64_t> integerByRule(std::string_view s) {
  auto v = toInt(s);
  if (!v) return std::nullopt;
  return *v;
}

// Inline: a line has several such fields.
inline std::optional<std::int64_t> integer(std::string_view s) {
  // The usual field, a few plain digits, is read here; every other text (signs, hexadecimal,
  // blanks, long numbers) goes through toInt.
  if (!s.empty() && s.size() <= 9) {
    std::int64_t v = 0;
    bool digits = true;
    for (char c : s) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      v = v * 10 + (c - '0');
    }
    if (digits) return v;
  }
  return integerByRule(s);
}

// A text of one to `max` digits as its number; -1 for any other text. The common shapes of dates
// and times are read with it directly; every other shape goes through the picture parser.
int smallNumber(std::string_view s, std::size_t max) {
  if (s.empty() || s.size() > max) return -1;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::int32_t floorMod(std::int64_t a, std::int64_t m) {
  std::int64_t r = a % m;
  if (r < 0) r += m;
  return static_cast<std::int32_t>(r);
}

}  // namespace

DecoderSettings DecoderSettings::fromConfig(const TConfig& c) {
  DecoderSettings s;
  s.exchangeType = c.exCurrentType;
  s.correctBadComputerDate = c.syCorrectBadComputerDate;
  s.nationalPrefixes = c.fiNatioSign;
  s.incomingSwitch = c.fiIncomingSwitch;
  s.incomingMarker = c.fiIDIncomingStr;
  s.incomingPosition = c.fiIncomingPosition;
  return s;
}

LineDecoder::LineDecoder(std::string_view mask, DecoderSettings settings)
    : mask_(mask), settings_(std::move(settings)) {
  const std::string& type = settings_.exchangeType;
  omega_ = istartsWith(type, "OMEGA");
  pexaFamily_ = isPexaFamily(type);
  alph60_ = istartsWith(type, "ALPH60");
  for (const auto& p : split(settings_.nationalPrefixes, ';'))
    if (!p.empty()) prefixes_.push_back(toCp1250(p));
  incomingMarker_ = toCp1250(settings_.incomingMarker);
  // An empty alternative (a stray ";") would match every line; it names no marker.
  for (const auto& a : split(incomingMarker_, ';'))
    if (!a.empty()) incomingAlternatives_.push_back(a);
  buf_.reserve(mask_.size());
  incomingDescription_ = toCp1250("== PŘÍCHOZÍ ==");
}

bool LineDecoder::DecodeLine(std::string_view line, TPhoneX& rec) {
  std::string raw;
  return DecodeLine(line, rec, raw);
}

bool LineDecoder::DecodeLine(std::string_view line, TPhoneX& rec, std::string& rawNumber) {
  rec = TPhoneX();
  rec.setDuration(-1);
  rawNumber.clear();

  // A line longer than any exchange prints, or one without a visible character (blank, NUL bytes,
  // control characters: a torn write, line noise, a UTF-16 file read as bytes) is no call record,
  // even where the mask would read an empty call from it.
  if (line.size() > kMaxLineLength || !hasVisibleCharacter(line)) return false;

  // 1. OMEGA prints other reports on the same line; only call lines are taken.
  if (omega_) {
    if (line.size() < 16 || line[0] != '$') return false;
    if (std::string_view("ACFIPS").find(line[15]) == std::string_view::npos) return false;
  }

  // 2-3. TABs become eight blanks; the line takes the mask's length.
  const std::size_t size = mask_.size();
  buf_.clear();
  if (line.find('\t') == std::string_view::npos) {
    buf_.assign(line.substr(0, size));
  } else {
    for (char c : line) {
      if (buf_.size() >= size) break;
      if (c == '\t')
        buf_.append(std::min<std::size_t>(8, size - buf_.size()), ' ');
      else
        buf_.push_back(c);
    }
  }
  if (buf_.size() < size) buf_.append(size - buf_.size(), ' ');

  // 4-5.
  rec.setExtensionBytes(field('i'));
  rec.setLineBytes(field('e'));

  // 6. Number.
  std::string_view n = field('n');
  rawNumber.assign(n);
  if (!n.empty() && n.back() == '#') rec.setMarkBytes("#");
  {
    // Of the first kMaxNumber characters that are "+" or digits, a leading "+" becomes "00"; the
    // result is cut to kMaxNumber.
    char kept[kMaxNumber];
    std::size_t count = 0;
    for (char c : n) {
      if (static_cast<unsigned char>(c - '0') <= 9 || c == '+') {
        kept[count++] = c;
        if (count == kMaxNumber) break;
      }
    }
    if (count > 0 && kept[0] == '+') {
      char number[kMaxNumber];
      std::size_t at = 0;
      number[at++] = '0';
      number[at++] = '0';
      for (std::size_t i = 1; i < count && at < kMaxNumber; ++i) number[at++] = kept[i];
      rec.setNumber(std::string_view(number, at));
    } else {
      rec.setNumber(std::string_view(kept, count));
    }
  }

  // 7. Impulses.
  std::string_view t = field('t');
  if (!t.empty()) {
    if (auto v = integer(t)) {
      rec.setImpulses(static_cast<std::int32_t>(*v));
    } else if (pexaFamily_ && t == kOverflowText) {
      rec.setImpulses(TPhoneX::kOverflow);
    } else {
      return false;
    }
  }

  // 8-10. Duration, start and end.
  if (!decodeDuration(rec)) return false;
  if (!decodeTimes(rec)) return false;
  // 11.
  if (rec.duration() < 0) rec.setDuration(0);

  // 12. Date.
  if (!decodeDate(rec)) return false;

  // 13. Client index.
  if (std::string_view v = field('v'); !v.empty()) {
    auto idx = integer(v);
    rec.setClient(idx ? static_cast<std::int32_t>(*idx) : 0);
  }

  // 14. Caller name for the extension list.
  if (std::string_view c = field('c'); !c.empty() && callerName_) {
    callerName_(rec.extension(), fromCp1250(c));
  }

  // 15. National prefix.
  applyNationalPrefix(rec);

  // A line from which the mask read nothing of a call (random bytes, a stray text line) is no call:
  // a record without extension, outside line, number, date, time, duration and impulses could only
  // be stored as an empty call.
  if (rec.extensionBytes().empty() && rec.lineBytes().empty() && rec.numberView().empty() && rec.date() < 0 &&
      rec.time() < 0 && rec.duration() == 0 && rec.impulses() == 0)
    return false;
  return true;
}

bool LineDecoder::decodeDuration(TPhoneX& rec) const {
  std::string_view z = field('z');
  if (!z.empty()) {
    rec.setDuration(0);
    if (auto v = integer(z)) {
      rec.setDuration(static_cast<std::int32_t>(*v));
    } else if (pexaFamily_ && z == kOverflowText) {
      rec.setDuration(TPhoneX::kOverflow);
    } else {
      return false;
    }
    return true;
  }
  std::string_view u = field('u');
  std::string_view secondsText;
  std::int64_t seconds = 0;
  if (!u.empty()) {
    secondsText = u;
    if (auto v = integer(u)) seconds = *v * 6;
  } else {
    secondsText = field('k');
    if (auto v = integer(secondsText)) seconds = *v;
  }
  std::string_view g = field('g');
  std::string_view f = field('f');
  if (!secondsText.empty() || !g.empty() || !f.empty()) {
    std::int64_t minutes = integer(g).value_or(0);
    std::int64_t hours = integer(f).value_or(0);
    std::int64_t total = minutes * 60 + seconds + hours * 3600;
    if (total < INT32_MIN || total > INT32_MAX) return false;
    rec.setDuration(static_cast<std::int32_t>(total));
  }
  return true;
}

bool LineDecoder::decodeTimes(TPhoneX& rec) const {
  std::string_view b = field('b');
  char designator[8] = {};
  std::size_t dn = 0;
  for (char c : b) {
    if (dn >= sizeof designator) break;
    designator[dn++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  std::string_view des(designator, dn);

  // Parses hour, minute and second texts with the designator; nothing when they do not form a time.
  auto parse = [&](std::string_view h, std::string_view m, std::string_view s) -> std::optional<DaySeconds> {
    // Fields of one or two digits: what the picture "hh:mm[:ss]" with its designator ("t" for "A"
    // or "P", otherwise "te") reads from them, without building the text.
    if (int hh = smallNumber(h, 2), mm = smallNumber(m, 2), ss = s.empty() ? 0 : smallNumber(s, 2);
        hh >= 0 && mm >= 0 && ss >= 0) {
      if (!des.empty()) {
        if (des[0] != 'A' && des[0] != 'P') return std::nullopt;
        if (des != "A" && des != "P" && des.size() > 1 && des[1] != ' ' && des[1] != 'M') return std::nullopt;
        if (hh < 1 || hh > 12) return std::nullopt;
        if (des[0] == 'P') {
          if (hh < 12) hh += 12;
        } else if (hh == 12) {
          hh = 0;
        }
      }
      if (hh > 23 || mm > 60 || ss > 60) return std::nullopt;
      return ClockTime{hh, mm, ss}.seconds();
    }
    ShortText text, picture;
    text.addPadded2(h);
    text.add(':');
    text.addPadded2(m);
    picture.add("hh:mm");
    if (!s.empty()) {
      text.add(':');
      text.addPadded2(s);
      picture.add(":ss");
    }
    if (!des.empty()) {
      text.add(des);
      picture.add(des == "A" || des == "P" ? "t" : "te");
    }
    auto t = parseTimePicture(text.view(), picture.view());
    if (!t) return std::nullopt;
    return t->seconds();
  };

  // 9. Start time, only when the minutes are printed.
  if (std::string_view m = field('m'); !m.empty()) {
    auto start = parse(field('h'), m, field('s'));
    if (!start) return false;
    rec.setTime(*start);
  }
  // 10. End time: it gives the duration, or the start when that is missing.
  if (std::string_view p = field('p'); !p.empty()) {
    auto end = parse(field('o'), p, field('q'));
    if (!end) return false;
    std::int32_t start = rec.time();
    if (start >= 1) {
      // A call that runs over midnight ends on the next day.
      if (rec.duration() < 0) rec.setDuration(floorMod(std::int64_t(*end) - start, kSecondsPerDay));
    } else if (rec.duration() >= 1) {
      rec.setTime(floorMod(std::int64_t(*end) - rec.duration(), kSecondsPerDay));
    } else {
      rec.setTime(*end);
    }
  }
  return true;
}

bool LineDecoder::decodeDate(TPhoneX& rec) const {
  std::string_view j = field('j');
  if (j.empty()) return true;
  // The current year stands in for a missing or unreadable year; the clock is read only then.
  char yearNow[8];
  std::string_view currentYear;
  auto useCurrentYear = [&]() -> std::string_view {
    if (currentYear.empty()) {
      int yn = std::snprintf(yearNow, sizeof yearNow, "%04d", civilDate(today()).year);
      currentYear = std::string_view(yearNow, static_cast<std::size_t>(yn > 0 ? yn : 0));
    }
    return currentYear;
  };

  std::string_view d = field('d');
  std::string_view r = field('r');
  std::optional<DayNumber> day;
  // Digits in their usual widths (two for day and month, two or four for the year): what the
  // picture "dd/mm/yyyy" reads from them. Every other shape goes through the picture.
  int dd = smallNumber(d, 2), mo = smallNumber(j, 2), year = -1;
  if (dd >= 0 && mo >= 0) {
    if (r.size() == 4)
      year = smallNumber(r, 4);
    else if (int yy = smallNumber(r, 2); r.size() == 2 && yy >= 0)
      year = 2000 + yy;
  }
  if (year >= 100) {
    // Calls come in date order: the day of the line before is usually the day of this one.
    if (year != lastDate_.year || mo != lastDate_.month || dd != lastDate_.day) {
      lastDate_ = {year, mo, dd};
      lastDay_ = tryDayNumber(year, mo, dd);
    }
    day = lastDay_;
  } else {
    ShortText text;
    text.addPadded2(d);
    text.add('/');
    text.addPadded2(j);
    text.add('/');

    if (r.empty()) {
      text.add(useCurrentYear());
    } else {
      if (alph60_ && !integer(r)) r = useCurrentYear();
      if (r.size() >= 3) {
        text.add(r);
      } else {
        char two[2] = {r.size() > 0 ? r[0] : ' ', r.size() > 1 ? r[1] : ' '};
        std::string_view yearText = r;
        // The PEXA family prints the years 2000 ... 2009 as "PP" and "P1" ... "P9".
        if (pexaFamily_ && r.size() == 2 && r[0] == 'P') {
          if (r[1] == 'P') {
            two[0] = two[1] = '0';
            yearText = std::string_view(two, 2);
          } else if (r[1] >= '1' && r[1] <= '9') {
            two[0] = '0';
            yearText = std::string_view(two, 2);
          }
        }
        if (integer(yearText)) {
          text.add("20");
          text.add(yearText);
        } else {
          text.add(useCurrentYear());
        }
      }
    }

    day = parseDatePicture(text.view(), "dd/mm/yyyy");
  }
  if (!day) return false;
  DayNumber date = *day;
  if (settings_.correctBadComputerDate && date > today()) {
    CivilDate c = civilDate(date);
    auto earlier = tryDayNumber(c.year - 1, c.month, c.day);
    if (!earlier) return false;
    date = *earlier;
  }
  rec.setDate(date);
  return true;
}

void LineDecoder::applyNationalPrefix(TPhoneX& rec) const {
  std::string_view number = rec.numberView();
  for (const auto& prefix : prefixes_) {
    if (!startsWith(number, prefix)) continue;
    std::array<char, kMaxNumber + 1> out{};
    std::size_t at = 0;
    if (rec.date() < kNumberingChangeDay) out[at++] = '0';
    for (char c : number.substr(prefix.size()))
      if (at < kMaxNumber) out[at++] = c;
    rec.setNumber(std::string_view(out.data(), at));
    return;
  }
}

bool LineDecoder::IsIncoming(std::string_view line, TPhoneX& rec) const {
  if (!settings_.incomingSwitch || incomingMarker_.empty()) return false;
  bool incoming = false;
  if (settings_.incomingPosition > 0) {
    std::size_t at = static_cast<std::size_t>(settings_.incomingPosition - 1);
    for (const auto& a : incomingAlternatives_) {
      if (at <= line.size() && startsWith(line.substr(at), a)) {
        incoming = true;
        break;
      }
    }
  } else {
    incoming = line.find(incomingMarker_) != std::string_view::npos;
  }
  if (!incoming) return false;
  rec.setKind(TPhoneX::kKindIncoming);
  le::putRawString(rec.data() + TPhoneX::oDescription, TPhoneX::sDescription, incomingDescription_);
  std::string name = numberName_ ? numberName_(rec.numberView()) : std::string();
  rec.setSecondText(name.empty() ? std::string() : "== PŘÍCHOZÍ z " + name);
  return true;
}

}  // namespace zunda
