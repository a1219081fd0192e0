#pragma once
// Where captured data goes, and what could not be written yet.
//
// Three files of the work folder: the raw data file (what the engine loads), the safety file (a
// copy of everything received) and the bad file (pieces that are no call line: a line cut off by the
// end of a connection, a line longer than any exchange prints). Each is opened, appended, flushed to
// the disk and closed per block of writes. A write that fails (a full disk, a file that cannot be opened) is
// cut back to where the file ended before it, so that no file ends in part of a line, and the bytes
// stay in memory, in order, until a later attempt writes them. The safety file is written first and
// the raw data file only with what the safety file already holds: every line of the raw data file
// is in the safety file, whatever fails.
#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zunda {

// Writes bytes to a descriptor as write(2) does: the count written, or -1 with errno set. Tests put
// a failing one in place of the system's.
using CaptureWriteFn = std::function<ssize_t(int fd, const char* data, std::size_t size)>;

struct CaptureFiles {
  std::filesystem::path raw;
  std::filesystem::path safety;  // none when empty
  std::filesystem::path bad;     // none when empty: set-aside pieces then go to the safety file only
  CaptureWriteFn write;          // the system's write(2) when empty
};

// The most bytes held in memory while the files cannot be written; beyond it the capture stops
// reading, so that the exchange (by flow control) or the system's buffer keeps the rest.
inline constexpr std::uint64_t kCaptureHoldLimit = 16u << 20;

enum class CaptureTarget { Raw, Safety, Bad };

// A file that cannot be written (error set), or that is written again (error empty).
struct CaptureFileTrouble {
  CaptureTarget target;
  std::filesystem::path file;
  std::string error;
  std::uint64_t held = 0;  // bytes held in memory for all three files
};

class CaptureStore {
 public:
  using TroubleEvent = std::function<void(const CaptureFileTrouble&)>;

  explicit CaptureStore(CaptureFiles files, std::uint64_t holdLimit = kCaptureHoldLimit);

  void setTroubleEvent(TroubleEvent event) { onTrouble_ = std::move(event); }

  // Data for the raw data file (and the safety file), queued in order; flush() writes them.
  void store(std::string_view bytes);
  // A piece that is no call line, with its line end: to the bad file (and the safety file).
  void setAside(std::string_view bytes);
  // When the raw data file or the safety file ends inside a line (left by a killed or failed
  // writer of another run), ends that line first, so that the next line is not glued to it.
  void endOpenLines();
  // Writes what is held and flushes it to the disk; true when nothing is held any more.
  bool flush();
  // The same in two steps, for a caller that has something to do between writing and the slower
  // flush to the disk.
  bool writeHeld();
  void syncWritten();

  // A trace beside the raw data file (".Zunda.zu.open") of a line that is open: it exists while a
  // block is being read and handled (markReading) and while a line is left unfinished (keepOpenLine
  // with that line's beginning; an empty one removes the trace). A run that is killed leaves it
  // exactly when it may have been in the middle of a line.
  void markReading();
  // `keep` keeps an empty trace (the first line of a connection is still uncertain).
  void keepOpenLine(std::string_view head, bool keep = false);
  // What a killed run left: nothing when it ended cleanly or between lines, otherwise the beginning
  // of its open line (possibly empty). The trace stays until keepOpenLine replaces or removes it.
  std::optional<std::string> openLineLeft() const;

  std::uint64_t held() const { return safetyHeld_ + toRaw_.size() + toBad_.size(); }
  bool overLimit() const { return held() > holdLimit_; }
  // Bytes written to the raw data file so far.
  std::uint64_t storedInRaw() const { return storedInRaw_; }

  // What is still held, by file: bytes not yet in the safety file (nor, for data, in the raw data
  // file), data in the safety file but not yet in the raw data file, and set-aside pieces not yet
  // in the bad file.
  std::string heldForSafety() const;
  const std::string& heldForRaw() const { return toRaw_; }
  const std::string& heldForBad() const { return toBad_; }
  // The last error of a file that holds bytes back (empty when it is written).
  const std::string& error(CaptureTarget target) const;
  const CaptureFiles& files() const { return files_; }

 private:
  struct Target {
    CaptureTarget kind;
    std::filesystem::path file;
    std::string error;
  };
  // A piece for the safety file; data go on to the raw data file once the safety file has them.
  struct Piece {
    std::string bytes;
    bool data;
  };
  // Appends bytes to the target's file; returns how many of them are in the file now: all, none
  // (the file was cut back), or the part written when cutting back failed. A written file waits in
  // toSync_ for its flush to the disk.
  std::size_t append(Target& target, std::string_view bytes, std::string& error);
  void report(Target& target, std::string error);
  bool flushSafety();
  bool flushQueue(Target& target, std::string& queue);

  CaptureFiles files_;
  std::uint64_t holdLimit_;
  TroubleEvent onTrouble_;
  Target raw_, safety_, bad_;
  std::deque<Piece> toSafety_;
  std::uint64_t safetyHeld_ = 0;
  std::string toRaw_, toBad_;
  std::uint64_t storedInRaw_ = 0;
  std::filesystem::path openLineFile_;
  bool openLineKept_ = false;
  std::vector<std::pair<Target*, int>> toSync_;
};

}  // namespace zunda
