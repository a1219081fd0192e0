/*
 * Maintenance of exchange input files and of the working file. TestFile decodes every input line,
 * copies the good lines to the temp file and gathers the bad ones, and after a confirmation can
 * put the good lines in place of the input. RemoveDuplicates keeps the first copy of each line,
 * orders the rest by decoded date and time, and rewrites the input after saving it under a "~"
 * name. markWorkingFileDuplicates marks repeated working-file records as deleted and then calls
 * Pack, which moves deleted and archived records to the "del" file and rewrites the working file
 * with the others. Progress, messages and questions all go through the events object.
 */
#include "exchange/maintenance.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unordered_set>
#include <vector>

#include "base/workingfile.h"
#include "core/error.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "exchange/inputlines.h"

namespace zunda {

namespace {

// Closes a progress indicator however the operation ends.
struct ProgressScope {
  // Held by reference: the events must outlive the scope, whose destructor closes the indicator
  // even when an exception leaves the operation.
  const ProgressEvents& events;
  ~ProgressScope() { events.close(); }
};

// The pattern must take exactly one long long; snprintf cuts any result longer than 511
// characters.
std::string format1(const char* pattern, long long value) {
  char buf[512];
  std::snprintf(buf, sizeof buf, pattern, value);
  return buf;
}

// Errors such as a missing file are ignored.
void removeQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

bool TestFile(const fs::path& input, LineDecoder& decoder, std::uint32_t optParameters, BadRecords& badRecords,
              const MaintenanceFiles& files, const MaintenanceEvents& events) {
  std::error_code ec;
  // A missing or empty input counts as a passed test.
  if (!fs::exists(input, ec) || fs::file_size(input, ec) == 0) return true;

  events.logLine("Test vstupního souboru", "TestZuFile");
  badRecords.clear();
  InputLineReader reader(input);
  events.open(static_cast<std::int64_t>(reader.fileSize()), 0xFF0000, "Test dat");
  ProgressScope progress{events};

  std::int64_t lineNo = 0, bytes = 0, badCount = 0;
  std::string line, badText;
  {
    std::ofstream good(files.temp, std::ios::binary | std::ios::trunc);
    if (!good) throw FileError(files.temp.string(), "soubor nelze vytvořit");
    TPhoneX rec;
    while (reader.next(line)) {
      ++lineNo;
      // The progress count assumes a two-byte CR LF end for each line.
      bytes += static_cast<std::int64_t>(line.size()) + 2;
      // A line is bad when it does not decode, or, with ExactLineLength set, when its length
      // differs from the mask's.
      bool bad = !decoder.DecodeLine(line, rec) ||
                 ((optParameters & opt::ExactLineLength) && !decoder.fitsMaskLength(line));
      if (!bad) {
        good << line << "\r\n";
      } else {
        ++badCount;
        if (optParameters & opt::KeepBadRecords) badRecords.add(lineNo, line);
        if (optParameters & opt::AppendBadFile) badText += line + "\r\n";
      }
      events.move("Test dat", bytes);
    }
    // The flush makes any pending write error show in the stream state before the temp file is
    // used.
    good.flush();
    if (!good) {
      removeQuietly(files.temp);
      throw FileError(files.temp.string(), "zápis selhal");
    }
  }
  // All bad lines are appended in one write, after the temp file is closed.
  if (!badText.empty()) appendToFile(files.bad, badText);

  if (badCount == 0) {
    removeQuietly(files.temp);
    events.tell("Testovací soubor je v pořádku.");
    return true;
  }
  events.play(TSoundType::sndWarn);
  events.tell("V souboru byly nalezeny chyby.", MessageKind::Warning);
  // With AppendBadFile the bad lines are already saved, so the temp copy is dropped without
  // asking.
  if (optParameters & opt::AppendBadFile) {
    removeQuietly(files.temp);
  } else if (events.confirm("Chyby, které byly nalezeny v souboru, nejsou bezpečně uloženy. Přejete si uložit "
                            "opravený soubor ?")) {
    // The good lines take the input's place in one step; the "$$$" file may lie on another disk.
    writeFileAtomic(input, readFileOrThrow(files.temp));
    removeQuietly(files.temp);
    events.tell("Upravený soubor byl uložen.");
  } else {
    removeQuietly(files.temp);
  }
  return false;
}

fs::path duplicatesBackupName(const fs::path& input) {
  std::string ext = input.extension().string();  // ".zu"
  fs::path out = input;
  // "calls.zu" gives "calls.~zu"; "calls", without an extension, gives "calls.~".
  if (ext.empty()) return fs::path(input.string() + ".~");
  out.replace_extension("." + std::string("~") + ext.substr(1));
  return out;
}

bool RemoveDuplicates(const fs::path& input, LineDecoder& decoder, const MaintenanceEvents& events) {
  if (events.cursor) events.cursor(kBusyCursor);
  struct CursorBack {
    const MaintenanceEvents& e;
    ~CursorBack() {
      if (e.cursor) e.cursor(kNormalCursor);
    }
  } cursorBack{events};

  std::vector<std::string> lines;
  {
    InputLineReader reader(input);
    events.open(static_cast<std::int64_t>(reader.fileSize()), kConverterColor, "Test duplicit");
    ProgressScope progress{events};
    std::string line;
    while (reader.next(line)) {
      lines.push_back(line);
      events.move("Test duplicit", static_cast<std::int64_t>(reader.bytesRead()));
    }
  }
  std::vector<std::size_t> distinct;
  {
    // The set holds views into `lines`, which is not changed while the set exists, so the views
    // stay valid.
    std::unordered_set<std::string_view> seen;
    seen.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (seen.insert(lines[i]).second) distinct.push_back(i);
  }
  // No duplicates: false, and the file is left untouched.
  if (distinct.size() == lines.size()) return false;
  long long surplus = static_cast<long long>(lines.size() - distinct.size());
  if (!events.confirm(format1("Soubor obsahuje %lld duplicitních záznamů.\rPřejete si je odstranit?", surplus)))
    return false;

  struct Keyed {
    DayNumber date;
    DaySeconds time;
    std::size_t index;
  };
  std::vector<Keyed> order;
  order.reserve(distinct.size());
  TPhoneX rec;
  for (std::size_t i : distinct) {
    bool ok = decoder.DecodeLine(lines[i], rec);
    // A line that does not decode gets kNoDate and kNoTime as its keys; the stable sort keeps file
    // order among lines with equal keys.
    order.push_back({ok ? rec.date() : kNoDate, ok ? rec.time() : kNoTime, i});
  }
  std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) {
    return a.date != b.date ? a.date < b.date : a.time < b.time;
  });
  std::string out;
  for (const auto& k : order) out += lines[k.index] + "\r\n";

  // The original stays whole under the "~" name; the file itself is replaced in one step.
  fs::path backup = duplicatesBackupName(input);
  removeQuietly(backup);
  // The backup is made before the rewrite; if copying throws, the input has not been touched.
  fs::copy_file(input, backup, fs::copy_options::overwrite_existing);
  writeFileAtomic(input, out);
  return true;
}

std::int64_t markWorkingFileDuplicates(const fs::path& workingFile, const MaintenanceFiles& files,
                                       const MaintenanceEvents& events) {
  std::error_code ec;
  if (!fs::exists(workingFile, ec)) return 0;
  std::int64_t marked = 0;
  {
    WorkingFile wf(workingFile);
    std::unordered_set<std::string> seen;
    seen.reserve(static_cast<std::size_t>(wf.recordCount()));
    std::string key;
    // The callback returns true only for a record whose status it changed.
    wf.replay([&](std::int64_t, TPhoneX& rec) {
      // The fields are kept apart by a separator, so that "1" + "23" never meets "12" + "3".
      key.assign(rec.extensionBytes());
      key += '\x1f';
      key += rec.lineBytes();
      key += '\x1f';
      key += rec.numberView();
      for (std::int32_t v : {rec.impulses(), rec.duration(), rec.time(), rec.date()}) {
        key += '\x1f';
        key += std::to_string(v);
      }
      // The first record with a given key is kept whatever its status.
      if (seen.insert(key).second) return false;
      // A repeat that is already deleted or archived is not counted again.
      if (rec.status() == TPhoneX::kStatusDeleted || rec.status() == TPhoneX::kStatusArchived) return false;
      rec.setStatus(TPhoneX::kStatusDeleted);
      ++marked;
      return true;
    });
    wf.flush();
  }
  // Pack runs only when a record was marked, so that the marked records leave the working file.
  if (marked > 0) {
    events.tell(format1("Z pracovního souboru bylo odstraněno %lld zdvojených záznamů.", marked));
    Pack(workingFile, files, events);
  }
  return marked;
}

bool Pack(const fs::path& workingFile, const MaintenanceFiles& files, const MaintenanceEvents& events) {
  const std::string op = "Prune";
  // Every exception is caught below, reported and logged, and turned into false.
  try {
    std::error_code ec;
    if (!fs::exists(workingFile, ec)) {
      if (!files.temp.empty()) removeQuietly(files.temp);
      return false;
    }
    events.logLine("Pakování báze dat " + workingFile.string(), op);

    std::int64_t removed = 0, kept = 0;
    std::vector<TPhoneX> toDel;
    // The packed copy is written beside the working file and takes its name only when complete.
    AtomicFileWriter packed(workingFile);
    {
      WorkingFile wf(workingFile);
      wf.replay([&](std::int64_t, TPhoneX& rec) {
        std::uint8_t s = rec.status();
        if (s == TPhoneX::kStatusDeleted || s == TPhoneX::kStatusArchived) {
          TPhoneX out = rec;
          out.setStatus(TPhoneX::kStatusNormal);
          toDel.push_back(out);
          ++removed;
          // Removed records go to the "del" file in batches of 4096, so that memory stays bounded
          // for a large working file.
          if (toDel.size() >= 4096) {
            appendRecords(files.del, toDel);
            toDel.clear();
          }
        } else {
          packed.write(rec.bytes());
          ++kept;
        }
        if (events.processed) events.processed();
        return false;
      });
    }
    if (removed == 0) return false;  // the uncommitted copy is discarded; the file stays as it was

    // The removed records reach the "del" file before they leave the working file.
    appendRecords(files.del, toDel);
    // When no record is kept, the working file is removed instead of being replaced by an empty
    // copy.
    if (kept == 0) {
      fs::remove(workingFile, ec);
      if (ec) events.logLine("Pakování báze dat, chyba výmazu " + workingFile.string(), op);
    } else {
      try {
        packed.commit();
      } catch (...) {
        // The failure is logged here and then rethrown to the outer handler, which reports it.
        events.logLine("Pakování báze dat, chyba kopie", op);
        throw;
      }
    }
    if (!files.temp.empty()) removeQuietly(files.temp);
    return true;
  } catch (const std::exception& e) {
    events.tell(std::string("Opearace PRUNE skončila s chybou\r\n") + e.what(), MessageKind::Error);
    events.logLine("Pakování báze dat, výjimka", op);
    return false;
  }
}

}  // namespace zunda
