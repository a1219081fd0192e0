/*
 * Lists raw data files by extension, analyses each by decoding it as a load would, and appends
 * chosen files to the capture file. ListRawFiles scans one folder and records each file's size and
 * modification moment. AnalyseRawFile feeds every decoded line into a Tally that counts good and
 * bad records, total seconds and distinct dates, reading either the external routine's output or
 * the file through decodeFile with a private scratch folder for its index. AttachRawFiles confirms
 * each file through the events and hands it to appendWhole, which cuts the capture file back to
 * its earlier length when anything fails.
 */
#include "archive/datamanager.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <set>

#include "base/moneytext.h"
#include "core/error.h"
#include "core/staletemp.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "exchange/converters.h"
#include "exchange/decodefile.h"
#include "exchange/externalroutine.h"
#include "exchange/inputlines.h"
#include "exchange/linedecoder.h"

namespace zunda {

namespace fs = std::filesystem;

namespace {

// Only the first "%s" is replaced; a text without one comes back unchanged.
std::string withName(std::string_view text, const std::string& value) {
  std::string s(text);
  auto at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, value);
  return s;
}

// Takes one decoded record into the counts.
struct Tally {
  RawFileAnalysis& a;
  std::set<DayNumber> days;
  // Bad lines count only toward badLines. A negative duration adds nothing to the total, and a
  // negative date keeps the record out of the days and the date range.
  void add(bool ok, const TPhoneX& r) {
    if (!ok) {
      ++a.badLines;
      return;
    }
    ++a.records;
    a.totalSeconds += std::max(r.duration(), 0);
    if (r.date() >= 0) {
      days.insert(r.date());
      // firstDate starts as kNoDate, so the first dated record sets it directly instead of taking
      // a minimum against that marker.
      a.firstDate = a.firstDate == kNoDate ? r.date() : std::min(a.firstDate, r.date());
      a.lastDate = std::max(a.lastDate, r.date());
    }
  }
  // Must run after the last add: it stores the count of distinct days and sets done, without which
  // analysisTexts shows nothing.
  void finish() {
    a.days = static_cast<std::int64_t>(days.size());
    a.done = true;
  }
};

// Decodes the lines of a file that needs no further conversion (the external routine's output).
void decodeConverted(const fs::path& file, const TConfig& config, LineDecoder& decoder, Tally& tally) {
  InputLineReader reader = InputLineReader::forConfig(file, config);
  // Trimming applies only to lines the reader does not hand over raw, and only when the option is
  // set.
  bool trimLines = !reader.raw() && (config.optParameters & opt::TrimInputLine);
  bool exactLength = config.optParameters & opt::ExactLineLength;
  std::string line;
  TPhoneX record;
  while (reader.next(line)) {
    std::string_view view = trimLines ? trimView(line) : std::string_view(line);
    // With the exact-length option, a line that decodes but does not fit the mask length still
    // counts as bad.
    bool ok = decoder.DecodeLine(view, record) && !(exactLength && !decoder.fitsMaskLength(view));
    tally.add(ok, record);
  }
}

void modificationMoment(const fs::path& path, DayNumber& day, DaySeconds& seconds) {
  struct stat st {};
  // On any failure day and seconds keep what the caller set, so a row stays at kNoDate and
  // kNoTime.
  if (::stat(path.c_str(), &st) != 0) return;
  std::tm tm{};
  if (!::localtime_r(&st.st_mtime, &tm)) return;
  if (auto d = tryDayNumber(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday)) {
    day = *d;
    seconds = secondsOfDay(tm.tm_hour, tm.tm_min, tm.tm_sec);
  }
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // fs::equivalent fails when either file is missing, e.g. a capture file not created yet; the
  // fallback then compares the normalised paths, so the same name still matches.
  if (fs::equivalent(a, b, ec)) return true;
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// Appends a file to the capture file; on any failure the capture file is cut back to its length
// before, so it never keeps half a file.
void appendWhole(const fs::path& file, const fs::path& capture) {
  int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw FileError(file.string(), std::strerror(errno));
  int out = ::open(capture.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (out < 0) {
    int err = errno;
    ::close(in);
    throw FileError(capture.string(), std::strerror(err));
  }
  // The length before appending is the point that every failure cuts the file back to.
  off_t before = ::lseek(out, 0, SEEK_END);
  auto fail = [&](const fs::path& which, int err) {
    // Truncation and fsync are only attempted; the FileError thrown names whichever of the two
    // files caused the failure.
    if (before >= 0 && ::ftruncate(out, before) == 0) ::fsync(out);
    ::close(in);
    ::close(out);
    throw FileError(which.string(), std::strerror(err));
  };
  if (before < 0) fail(capture, errno);
  auto writeAll = [&](const char* p, std::size_t n) {
    while (n > 0) {
      ssize_t w = ::write(out, p, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        fail(capture, errno);
      }
      p += w;
      n -= static_cast<std::size_t>(w);
    }
  };
  // Reads the capture file's last byte; when it is neither CR nor LF, a CRLF is written first, and
  // that too is undone by a later rollback since truncation goes back to before.
  if (before > 0) {
    char last = 0;
    if (::pread(out, &last, 1, before - 1) != 1) fail(capture, errno);
    if (last != '\n' && last != '\r') writeAll("\r\n", 2);
  }
  // Copies in 1 MiB chunks; reads and writes interrupted by a signal are retried, and a short
  // write carries on from where it stopped.
  std::string buf(1 << 20, '\0');
  for (;;) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(file, errno);
    }
    if (n == 0) break;
    writeAll(buf.data(), static_cast<std::size_t>(n));
  }
  // The appended bytes are synced before success is reported; a failed fsync still rolls back.
  if (::fsync(out) != 0) fail(capture, errno);
  ::close(in);
  // Once the data is synced, an error on close is reported but not rolled back.
  if (::close(out) != 0) throw FileError(capture.string(), std::strerror(errno));
}

}  // namespace

std::vector<RawFileType> defaultRawFileTypes() { return {{true, "ZU"}, {false, "SAV"}, {false, "ML"}, {false, "TEL"}}; }

std::vector<RawFileRow> ListRawFiles(const fs::path& folder, const std::vector<RawFileType>& types,
                                     const fs::path& captureFile) {
  std::set<std::string> extensions;
  for (const auto& t : types) {
    std::string ext = lowerAscii(trim(t.extension));
    // Extensions are normalised before matching: " .Zu" becomes "zu", and an unchecked or empty
    // type is ignored.
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    if (t.checked && !ext.empty()) extensions.insert(ext);
  }
  std::vector<RawFileRow> rows;
  std::error_code ec;
  // No checked type, or no such folder, gives an empty list rather than an error.
  if (extensions.empty() || !fs::is_directory(folder, ec)) return rows;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code e2;
    if (!entry.is_regular_file(e2)) continue;
    std::string ext = entry.path().extension().string();
    // "A.ZU" yields ".ZU", compared as "zu"; a file with no extension or only a dot has fewer than
    // two characters here and is skipped.
    if (ext.size() < 2 || !extensions.count(lowerAscii(ext.substr(1)))) continue;
    if (!captureFile.empty() && sameFile(entry.path(), captureFile)) continue;
    RawFileRow row;
    row.path = entry.path();
    row.size = entry.file_size(e2);
    modificationMoment(row.path, row.date, row.time);
    rows.push_back(std::move(row));
  }
  // Sorted by full path, which within one folder means by file name.
  std::sort(rows.begin(), rows.end(), [](const RawFileRow& a, const RawFileRow& b) { return a.path < b.path; });
  return rows;
}

RawFileAnalysis AnalyseRawFile(const fs::path& file, const TConfig& config, LineDecoder& decoder) {
  RawFileAnalysis analysis;
  Tally tally{analysis, {}};
  TConfig settings = config;  // a converter may switch settings (the Bosch one turns raw loading off)
  try {
    // A routine path of blanks only counts as no routine and falls through to the normal decoding
    // below.
    if (config.fiExternalRoutineActive && !trim(config.fiExternalRoutinePath).empty()) {
      ExternalRoutineResult routine = RunExternalRoutine(config.fiExternalRoutinePath, file);
      if (routine.processOk) {
        struct RemoveOutput {
          const fs::path& p;
          // The routine's output is removed when leaving this block, even when decoding throws.
          ~RemoveOutput() {
            std::error_code ec;
            fs::remove(p, ec);
          }
        } remove{routine.output};
        decodeConverted(routine.output, settings, decoder, tally);
        tally.finish();
        return analysis;
      }
      // As a load does: a routine that fails leaves the file to be read unconverted.
      decodeConverted(file, settings, decoder, tally);
      tally.finish();
      return analysis;
    }
    // The Bosch converter writes an index; it goes into a private scratch folder (no name another
    // user could guess and prepare), removed afterwards.
    removeStaleTemporaryFolders(fs::temp_directory_path(), "zunda-analysis-");
    std::string scratch = (fs::temp_directory_path() / "zunda-analysis-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) throw FileError(scratch, "nelze vytvořit dočasnou složku");
    TemporaryFolderHold holdScratch(scratch);
    // Declared after holdScratch, so on leaving the block its destructor deletes the folder before
    // the hold is destroyed.
    struct RemoveScratch {
      const std::string& folder;
      ~RemoveScratch() {
        std::error_code ec;
        fs::remove_all(folder, ec);
      }
    } removeScratch{scratch};
    decodeFile(file, settings, decoder, fs::path(scratch) / "index.idx",
               [&](const DecodedLine& d) { tally.add(d.ok, d.record); });
    tally.finish();
  } catch (const std::exception& e) {
    // Any exception discards the partial counts: the analysis is reset, done stays false and only
    // the error is kept.
    analysis = RawFileAnalysis{};
    analysis.error = e.what();
  }
  return analysis;
}

std::vector<std::string> analysisTexts(const RawFileAnalysis& a) {
  // Five empty texts, one per analysis column, for a file not yet analysed or whose analysis
  // failed.
  if (!a.done) return {"", "", "", "", ""};
  auto date = [](DayNumber d) { return d == kNoDate ? std::string() : formatDate(d); };
  return {std::to_string(a.records), date(a.firstDate), date(a.lastDate), std::to_string(a.days),
          FormatDuration(true, a.totalSeconds)};
}

AttachResult AttachRawFiles(const std::vector<fs::path>& files, const fs::path& captureFile, bool skipConfirmation,
                            const MaintenanceEvents& events) {
  AttachResult result;
  for (const auto& file : files) {
    // Checked before the question, so confirmation is never asked for the capture file itself.
    if (sameFile(file, captureFile)) {
      events.tell("Soubor " + file.string() + " je sám pracovním souborem.", MessageKind::Warning);
      result.failed.push_back(file);
      continue;
    }
    if (!skipConfirmation && !events.confirm(withName(managertext::AttachQuestion, file.string()))) {
      result.declined.push_back(file);
      continue;
    }
    try {
      appendWhole(file, captureFile);
      result.attached.push_back(file);
    } catch (const std::exception& e) {
      events.tell(e.what(), MessageKind::Error);
      result.failed.push_back(file);
    }
  }
  // Declined files do not count as failures, and an empty list of files tells nothing.
  if (result.failed.empty() && !files.empty()) events.tell(std::string(managertext::AttachDone));
  return result;
}

}  // namespace zunda
