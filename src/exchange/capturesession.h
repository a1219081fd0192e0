#pragma once
// One capture from the exchange, as a state machine driven by the blocks the port delivers.
//
// The session knows nothing about ports: it is told that the link is up (connected), hands every
// received block to received(), and uses a CaptureLink to send tokens, pause and ask for the link
// to be closed. What it stores goes through a CaptureStore (capturestore.h) to the raw data file,
// the safety file and the bad file, each appended and flushed to the disk per block, so that
// whatever has been handed to the session is on disk before the next block is read (or held in
// memory and retried when the disk refuses it), and a load of the raw data file between two blocks
// sees whole blocks (whole lines in line mode).
//
// In line mode CR LF, LF and a lone CR each end a line; empty lines carry nothing and are dropped.
// Only whole lines reach the raw data file: a line cut off by the end of its connection, and a
// line longer than any exchange prints (kMaxLineLength), are set aside in the bad file, never
// joined to what the next connection sends.
//
//   Disconnected --connected()--> [full polling] WaitingReady --ready token--> Receiving
//                                 [otherwise]    Receiving
//   Receiving --end-of-data token (polling)--> Finished;  any failure --> Disconnected
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/capturesettings.h"
#include "exchange/capturestore.h"

namespace zunda {

// What the session needs from the connection to the exchange.
class CaptureLink {
 public:
  virtual ~CaptureLink() = default;
  // Sends bytes as they are; false when they could not be sent.
  virtual bool send(std::string_view bytes) = 0;
  // Waits the given number of milliseconds (the polling pause).
  virtual void pause(int milliseconds) = 0;
  // Asks for the link to be closed (clear DTR, close the port) once the current call returns.
  virtual void disconnect() = 0;
};

enum class CaptureState { Disconnected, WaitingReady, Receiving, Finished };

struct CaptureCounters {
  std::uint64_t received = 0;  // every byte received from the exchange
  std::uint64_t stored = 0;    // bytes appended to the raw data file
  std::uint64_t lines = 0;     // lines completed in line mode
  std::uint64_t blocks = 0;    // blocks received
  std::uint64_t setAside = 0;  // pieces set aside in the bad file
  std::uint64_t held = 0;      // bytes held in memory because a file cannot be written
};

// Why a piece of line-mode data went to the bad file instead of the raw data file.
enum class CaptureSetAside {
  CutOff,     // the connection ended before the line did (or the run was killed)
  TooLong,    // longer than kMaxLineLength without a line end (only its beginning is kept)
  Uncertain,  // the first line after a run killed in the middle of a line: it may be that line's rest
};

struct CaptureEvents {
  // A line of the display, UTF-8: a line of the exchange in line mode, otherwise the data in lines
  // of at most 80 characters (control characters and the byte 0 shown as blanks).
  std::function<void(const std::string& line)> onDisplay;
  // A message of the capture window (the texts of capturetext); error marks the failures.
  std::function<void(std::string_view text, bool error)> onMessage;
  // After each block.
  std::function<void(const CaptureCounters&)> onCount;
  std::function<void(CaptureState)> onState;
  // A piece set aside (as received, Windows-1250, without its line end).
  std::function<void(CaptureSetAside why, std::string_view piece)> onSetAside;
  // A file cannot be written (the data are held and retried), or is written again.
  std::function<void(const CaptureFileTrouble&)> onFileTrouble;
};

class CaptureSession {
 public:
  CaptureSession(CaptureSettings settings, CaptureFiles files, CaptureLink& link, CaptureEvents events = {});

  // The port is open: sends the serial-printer character when asked for, then starts the polling
  // protocol or plain reception. A failure reports its message and asks the link to disconnect.
  void connected();
  // One block of bytes as the port delivered it.
  void received(std::string_view block);
  // The link has been closed (by either side). A line received in part is set aside in the bad
  // file with a line end of its own: what a later connection sends starts a new line.
  void disconnected();
  // The connection carries on the byte stream of the one before it (a serial line, whose system
  // buffer outlives the program). After a run that was killed in the middle of a line, the first
  // line such a connection gives may be the rest of that line: it is set aside, not stored as a call.
  void setStreamContinues(bool continues) { streamContinues_ = continues; }
  // Around reading a block: a block taken from the system and not yet handled is what a killed
  // run loses, so the trace of an open line (CaptureStore::markReading) covers that moment too.
  // afterEmptyRead is for a read that gave nothing; received() ends the moment itself.
  void beforeRead();
  void afterEmptyRead();
  // Tries again to write what the files refused; true when nothing is held any more.
  bool flushHeld();
  // Over the bound of held bytes: the caller should stop reading until flushHeld() succeeds.
  bool overLimit() const { return store_.overLimit(); }
  const CaptureStore& store() const { return store_; }

  CaptureState state() const { return state_; }
  const CaptureCounters& counters() const { return counters_; }
  const CaptureSettings& settings() const { return settings_; }
  // The display line being assembled (not yet shown by onDisplay).
  std::string pendingDisplay() const;
  // The line being assembled in line mode, as received (Windows-1250 bytes).
  const std::string& pendingLine() const { return line_; }

 private:
  enum class Reception { Lines, Characters, Polled };
  void setState(CaptureState s);
  void fail(std::string_view message);
  void message(std::string_view text, bool error);
  void startRequest();
  void finishPolling();
  void receiveLines(std::string_view block);
  // Ends the line being assembled: onto `out` (the lines of this block), or set aside.
  void endLine(std::string& out, std::vector<std::string>& finished);
  void setAside(CaptureSetAside why);
  // Queues data; commit() writes everything queued (once per block) and updates the counters.
  void store(std::string_view bytes);
  void commit();
  void display(std::string_view bytes, bool breakAtLineEnds);
  void flushDisplay();

  CaptureSettings settings_;
  CaptureStore store_;
  CaptureLink& link_;
  CaptureEvents events_;
  CaptureState state_ = CaptureState::Disconnected;
  Reception reception_ = Reception::Lines;
  CaptureCounters counters_;
  std::string line_;      // line mode: bytes of the line not yet ended (at most kKeptOfLongLine)
  bool afterCr_ = false;  // the last byte was a CR: an LF now completes that line end
  bool streamContinues_ = false;
  bool firstLineUncertain_ = false;
  std::string display_;  // display: bytes of the display line not yet shown
  // The tokens as they go on the line (Windows-1250).
  std::string hallo_, ready_, request_, empty_, finally_;
};

}  // namespace zunda
