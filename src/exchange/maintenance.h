#pragma once
// Maintenance of input files and of the working file: the input test, duplicate lines of an input
// file, duplicate records of the working file, and packing. The operations talk to the user only
// through the events: messages, yes/no questions (an unattached question counts as "no"),
// progress, log lines and sounds.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "base/badrecords.h"
#include "base/soundtype.h"
#include "core/messagekind.h"
#include "exchange/converters.h"
#include "exchange/linedecoder.h"

namespace zunda {

namespace fs = std::filesystem;


struct MaintenanceEvents : ProgressEvents {
  std::function<void(const std::string& message, const std::string& operation)> log;
  std::function<void()> processed;
  std::function<void(const std::string& text, MessageKind kind)> message;
  std::function<bool(const std::string& question)> ask;
  std::function<void(TSoundType sound)> sound;
  std::function<void(int cursor)> cursor;  // kBusyCursor while working, kNormalCursor afterwards

  void logLine(const std::string& text, const std::string& operation) const {
    if (log) log(text, operation);
  }
  void tell(const std::string& text, MessageKind kind = MessageKind::Information) const {
    if (message) message(text, kind);
  }
  bool confirm(const std::string& question) const { return ask ? ask(question) : false; }
  void play(TSoundType s) const {
    if (sound) sound(s);
  }
};

inline constexpr int kBusyCursor = -11;
inline constexpr int kNormalCursor = 0;

// The program files the operations use.
struct MaintenanceFiles {
  fs::path temp;  // "$$$"
  fs::path bad;   // "bad"
  fs::path del;   // "del"
};

// The input test of a raw input file: every line is decoded; a line that fails, or (with
// optParameters bit 0x20) is not as long as the mask, is bad: it goes to the bad-records list
// (bit 0x10) and to the "bad" file (bit 0x08). With bad lines and no "bad" file the user may save
// the file with the good lines only. True when no line was bad (and for a missing or empty file).
bool TestFile(const fs::path& input, LineDecoder& decoder, std::uint32_t optParameters, BadRecords& badRecords,
              const MaintenanceFiles& files, const MaintenanceEvents& events);

// Duplicate lines of a raw input file. When some lines repeat, asks whether to remove them; on yes
// the file is kept as its "~" copy (data.zu -> data.~zu) and rewritten with each distinct line once,
// in the order of the date and time the mask decodes from them (lines that do not decode first,
// ties in file order). True when the file was rewritten.
bool RemoveDuplicates(const fs::path& input, LineDecoder& decoder, const MaintenanceEvents& events);
// The name the file keeps before the duplicates are removed.
fs::path duplicatesBackupName(const fs::path& input);

// Marks the working file's duplicate records (same extension, outside line, number, impulses,
// duration, start time and date; the price does not count) as deleted (status 3), in place, the
// first of them staying. When any was marked, tells the user and packs the file. Returns the
// number marked.
std::int64_t markWorkingFileDuplicates(const fs::path& workingFile, const MaintenanceFiles& files,
                                       const MaintenanceEvents& events);

// Packing: records with status 3 or 5 leave the working file and are appended to the "del" file with
// status 0; the working file is then replaced in one step by its packed copy, so an interruption
// leaves either the old or the new file. True when at least one record was removed. Failures are
// told to the user and logged, never thrown.
bool Pack(const fs::path& workingFile, const MaintenanceFiles& files, const MaintenanceEvents& events);

}  // namespace zunda
