/*
 * Rewrites exchange exports that a definition mask cannot read directly into CRLF-ended text
 * lines, written beside the input under the ".ZU$" extension. converterFor picks a kind from the
 * exchange type's prefix, and runConverter dispatches to one of four converters. The three text
 * converters read every line first through readInputLines, then build the whole output in memory
 * inside guarded, reporting progress in bytes consumed. The Bosch converter instead streams the
 * binary input in blocks, splits records at byte 3 and also writes an offset;length index. The
 * progress indicator is opened only after the input is readable and is closed on both success and
 * failure, and output is written only once every line is built.
 */
#include "exchange/converters.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "core/daynumber.h"
#include "core/error.h"
#include "core/picture.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

namespace {

// Reads the whole input as byte lines; false with the message when it cannot be read.
bool readInputLines(const fs::path& input, std::vector<std::string>& lines, std::string* error) {
  // The whole file is split into lines up front, so the converters below work on complete lines
  // and never on a partial read.
  auto bytes = readFileBytes(input);
  if (!bytes) {
    if (error) *error = "Chyba při otevření souboru " + input.string() + "\r\r{" + std::strerror(errno) + "}";
    return false;
  }
  lines = splitLines(*bytes);
  return true;
}

// Runs `body` and turns a file error into false with its message.
template <typename Body>
bool guarded(std::string* error, Body body) {
  // Any std::exception is caught, not only file errors; its message replaces *error only when
  // error is non-null.
  try {
    return body();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

// A field cut or blank-padded to its width in the mask the converter writes for.
std::string fit(std::string_view s, std::size_t width, char fill = ' ') {
  // substr cuts a longer value down to width and padRight fills a shorter one, e.g. fit("12", 5)
  // gives "12   " and fit("123456", 5) gives "12345".
  return padRight(s.substr(0, width), width, fill);
}

// Splits on runs of spaces only, not tabs, and drops empty pieces: "  a  b " gives {"a", "b"}; the
// i > b test skips the empty piece left by trailing blanks.
std::vector<std::string> blankSeparated(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    std::size_t b = i;
    while (i < s.size() && s[i] != ' ') ++i;
    if (i > b) out.emplace_back(s.substr(b, i - b));
  }
  return out;
}

// "h:mm:ss" or "hh:mm:ss" (hours may exceed a day) as seconds.
std::optional<std::int64_t> hmsSeconds(std::string_view s) {
  // Each part must be digits and at most six long; parts fold left to right, so "1:02:03" gives
  // (1*60+2)*60+3 = 3723.
  auto parts = split(s, ':');
  if (parts.size() != 3) return std::nullopt;
  std::int64_t total = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!isDigits(parts[i]) || parts[i].size() > 6) return std::nullopt;
    total = total * 60 + std::stoll(parts[i]);
  }
  return total;
}

// Splits one comma-separated row; fields may be enclosed in double quotes, with doubled quotes
// inside standing for one.
std::vector<std::string> csvFields(std::string_view row) {
  // A quote toggles the quoted state anywhere, and commas inside quotes stay in the field:
  // a,"b,""c""",d gives a | b,"c" | d. A trailing comma yields a final empty field.
  std::vector<std::string> out;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    char c = row[i];
    if (quoted) {
      if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      out.push_back(std::move(field));
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no comma after it, so it is pushed here; an empty row gives one empty
  // field.
  out.push_back(std::move(field));
  return out;
}

}  // namespace

// Prefixes are tested in this order; any other type gives None, and decodeFile then reads the
// input unchanged.
ConverterKind converterFor(std::string_view type) {
  if (istartsWith(type, "TELCOM25")) return ConverterKind::Telcom25;
  if (istartsWith(type, "ATLANTD8")) return ConverterKind::AtlantisD8;
  if (istartsWith(type, "WELL5")) return ConverterKind::Well5;
  if (istartsWith(type, "BOSCHI3E")) return ConverterKind::BoschI3E;
  return ConverterKind::None;
}

fs::path convertedFileName(const fs::path& input) {
  fs::path out = input;
  // Only the last extension is swapped: "calls.txt" becomes "calls.ZU$", and a name without an
  // extension gains one.
  out.replace_extension(".ZU$");
  return out;
}

bool ConvertTelcom25(const fs::path& input, const ProgressEvents& events, std::string* error) {
  std::vector<std::string> lines;
  if (!readInputLines(input, lines, error)) return false;
  static constexpr std::string_view kHeading = "RELEVE DE COMMUNICATIONS    ";
  const std::string caption = "SAT France";
  events.open(static_cast<std::int64_t>(fs::file_size(input)), kConverterColor, caption);
  bool ok = guarded(error, [&] {
    // Lines before the first heading get today's date; every heading line replaces the date for
    // itself and for the lines that follow.
    std::string date = formatDate(today(), "dd-mm-yy");
    std::string out;
    std::int64_t done = 0;
    for (const auto& line : lines) {
      auto at = line.find(kHeading);
      // The 8 characters after the heading are the date; std::min keeps substr's start at most
      // line.size(), so a heading at the very end gives an empty date instead of throwing.
      if (at != std::string::npos) date = line.substr(std::min(line.size(), at + kHeading.size()), 8);
      out += line;
      // Offset 1, length 3 holds the call code; a line shorter than two characters gives an empty
      // view.
      std::string_view code = std::string_view(line).substr(std::min<std::size_t>(1, line.size()), 3);
      std::string_view trimmed = trimView(code);
      // The date is appended only when the code is not "---", not blank and parses as an integer,
      // e.g. " 12" does and "ABC" does not.
      if (code != "---" && !trimmed.empty() && toInt(trimmed)) out += date;
      out += "\r\n";
      // Progress adds two bytes per line for its line end, to approximate the file offset against
      // the file_size range.
      done += static_cast<std::int64_t>(line.size()) + 2;
      events.move(caption, done);
    }
    writeFileAtomic(convertedFileName(input), out);
    return true;
  });
  events.close();
  return ok;
}

bool ConvertAtlantisD8(const fs::path& input, const ProgressEvents& events, std::string* error) {
  std::vector<std::string> lines;
  if (!readInputLines(input, lines, error)) return false;
  const std::string caption = "ATLANTIS D8";
  events.open(static_cast<std::int64_t>(fs::file_size(input)), kConverterColor, caption);
  bool ok = guarded(error, [&] {
    std::string out;
    std::int64_t done = 0;
    for (const auto& line : lines) {
      done += static_cast<std::int64_t>(line.size()) + 2;
      events.move(caption, done);
      auto f = split(line, '\t');
      // Only lines of exactly seven tab-separated fields are converted; every other line, headers
      // and blanks included, is dropped.
      if (f.size() != 7) continue;
      // Field 3 is "extension/line".
      std::string station = trim(f[2]);
      auto slash = station.find('/');
      // Without a slash, npos makes substr take the whole text as the extension and leaves the
      // line id empty, written as one blank; "123/4" gives "123-4".
      std::string ext = station.substr(0, slash);
      std::string lineId = slash == std::string::npos ? std::string() : station.substr(slash + 1);
      std::string r = fit(ext, 3) + "-" + (lineId.empty() ? std::string(" ") : lineId.substr(0, 1));
      // The dialled number is cut or filled with dots to 16 characters.
      r += "-" + fit(trim(f[4]), 16, '.');
      // Field 6 is the duration "h:mm:ss"; a text that is not one is kept, so the line is rejected
      // visibly instead of being read as a call of no length.
      std::string duration = trim(f[5]);
      // hmsSeconds accepts one or two hour digits, so the leading zero only changes the text kept
      // when parsing fails.
      if (duration.size() == 7) duration = "0" + duration;
      auto seconds = hmsSeconds(duration);
      // E.g. "0:01:05" gives 65, written as "65   ".
      r += "=" + fit(seconds ? std::to_string(*seconds) : duration, 5);
      std::string cost = trim(f[6]);
      // Only the text before the first comma is kept: "12,50" gives "12   "; with no comma, npos
      // keeps the whole text.
      r += " " + fit(cost.substr(0, cost.find(',')), 5);
      // Field 4 is "date time"; the line wants the time first.
      auto when = blankSeparated(f[3]);
      // when[1] is the time and when[0] the date; a missing part leaves a blank in its place.
      r += " " + (when.size() > 1 ? when[1] : std::string()) + " " + (when.empty() ? std::string() : when[0]);
      out += r + "\r\n";
    }
    writeFileAtomic(convertedFileName(input), out);
    return true;
  });
  events.close();
  return ok;
}

bool ConvertWell5(const fs::path& input, const ProgressEvents& events, std::string* error) {
  std::vector<std::string> lines;
  if (!readInputLines(input, lines, error)) return false;
  static const char* kColumns[] = {"Time",     "Caller",           "Callee",      "Source Trunk",      "Destination Trunk",
                                   "Duration", "Billing Duration", "Disposition", "Communication Type"};
  const std::string caption = "WELL5";
  events.open(static_cast<std::int64_t>(fs::file_size(input)), kConverterColor, caption);
  bool ok = guarded(error, [&] {
    std::string header;
    // The expected header has every name quoted and comma-joined, and it is compared with the
    // first line without regard to case.
    for (std::size_t i = 0; i < 9; ++i) header += std::string(i ? "," : "") + "\"" + kColumns[i] + "\"";
    std::string out;
    std::int64_t done = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const std::string& line = lines[n];
      done += static_cast<std::int64_t>(line.size()) + 2;
      events.move(caption, done);
      // Only the first line is tested as a header; a header anywhere else falls to the field
      // checks below.
      if (n == 0 && iequals(trim(line), header)) continue;
      auto f = csvFields(line);
      // Rows with fewer than nine fields are skipped; extra fields are ignored.
      if (f.size() < 9) continue;
      // Only rows that are Outbound and ANSWERED, in any case, are kept.
      if (!iequals(trim(f[8]), "Outbound") || !iequals(trim(f[7]), "ANSWERED")) continue;
      std::string time = trim(f[0]);
      // The stamp is read as "yyyy-mm-dd hh:mm:ss": the date from its first ten characters and the
      // clock from offset 11, past the separator.
      auto date = parseDatePicture(std::string_view(time).substr(0, 10), "yyyy-mm-dd");
      auto clock = time.size() > 11 ? parseTimePicture(std::string_view(time).substr(11), "hh:mm:ss") : std::nullopt;
      // A time stamp that does not parse keeps dashes, so the decoder rejects the line
      // into the bad records instead of dropping the call unseen.
      std::string dateText = date ? formatDate(*date, "dd/mm/yyyy") : "--/--/----";
      std::string timeText = clock ? formatTime(clock->seconds(), "hh:mm:ss") : "--:--:--";
      auto billing = toInt(trim(f[6]));
      char digits[32];
      // Billing becomes six zero-padded digits; missing or negative values give 000000, and 75
      // gives "000075".
      std::snprintf(digits, sizeof digits, "%06d", billing && *billing >= 0 ? *billing : 0);
      // The layout is caller (5), destination trunk (5), callee (16), a fixed zero field, billing,
      // time and date.
      out += fit(trim(f[1]), 5) + "-" + fit(trim(f[4]), 5) + "-" + fit(trim(f[2]), 16) + "=000000 " + digits + " " +
             timeText + " " + dateText + "\r\n";
    }
    writeFileAtomic(convertedFileName(input), out);
    return true;
  });
  events.close();
  return ok;
}

bool ConvertBoschI3E(const fs::path& input, const fs::path& indexFile, TConfig& config, const ProgressEvents& events,
                     std::string* error) {
  // The binary input is streamed block by block rather than read whole.
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    if (error) *error = "Chyba při otevření souboru " + input.string() + "\r\r{" + std::strerror(errno) + "}";
    return false;
  }
  const std::string caption = "BOSCH I3E";
  std::error_code ec;
  // A file_size failure only sets the progress range to 0 instead of stopping the conversion.
  auto size = fs::file_size(input, ec);
  events.open(ec ? 0 : static_cast<std::int64_t>(size), kConverterColor, caption);
  bool ok = guarded(error, [&] {
    // The old index is removed first, so a conversion that fails leaves no index from an earlier
    // file.
    fs::remove(indexFile, ec);
    std::string out, index;
    std::string record;
    std::uint64_t offset = 0, recordStart = 0;
    // The index entry uses the raw record length, control bytes counted and the terminator not;
    // the line keeps the last 58 characters of the trimmed record, or left-pads a shorter one with
    // zeros (a 50-character record gets 8).
    auto emit = [&](std::uint64_t start) {
      index += std::to_string(start) + ";" + std::to_string(record.size()) + "\r\n";
      std::string_view t = trimView(record);
      std::string line = t.size() >= 58 ? std::string(t.substr(t.size() - 58)) : padLeft(t, 58, '0');
      out += line + "\r\n";
    };
    std::vector<char> block(128 * 1024);
    while (in) {
      in.read(block.data(), static_cast<std::streamsize>(block.size()));
      std::size_t got = static_cast<std::size_t>(in.gcount());
      if (got == 0) break;
      // offset counts bytes across all blocks, so offset + 1 is the file position just after the
      // terminator.
      for (std::size_t i = 0; i < got; ++i, ++offset) {
        unsigned char b = static_cast<unsigned char>(block[i]);
        if (b == 3) {
          emit(recordStart);
          record.clear();
          recordStart = offset + 1;
          continue;
        }
        // Bytes below 32 other than 3 become blanks, and trimming later removes those at either
        // end.
        record.push_back(b < 32 ? ' ' : static_cast<char>(b));
      }
      events.move(caption, static_cast<std::int64_t>(offset));
    }
    // bad() marks a real read error; the normal end of file only sets eof and fail.
    if (in.bad()) throw FileError(input.string(), "čtení selhalo");
    // A final record without a terminator is kept only if it holds more than blanks.
    if (!trimView(record).empty()) emit(recordStart);
    writeFileAtomic(convertedFileName(input), out);
    writeFileAtomic(indexFile, index);
    return true;
  });
  events.close();
  // The raw-framing flag is cleared only on success, so a failed conversion leaves it in place for
  // reading the unconverted file.
  if (ok) config.syTypeLoading = false;
  return ok;
}

bool runConverter(ConverterKind kind, const fs::path& input, const fs::path& indexFile, TConfig& config,
                  const ProgressEvents& events, std::string* error) {
  // None, and any value outside the enum, fall out of the switch and give false.
  switch (kind) {
    case ConverterKind::Telcom25: return ConvertTelcom25(input, events, error);
    case ConverterKind::AtlantisD8: return ConvertAtlantisD8(input, events, error);
    case ConverterKind::Well5: return ConvertWell5(input, events, error);
    case ConverterKind::BoschI3E: return ConvertBoschI3E(input, indexFile, config, events, error);
    case ConverterKind::None: break;
  }
  return false;
}

}  // namespace zunda
