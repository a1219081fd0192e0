#pragma once
// Coordination with the sibling capture program and with a second start of this program.
//
// The original posted registered window messages; here each program listens on a local socket
// and a message is one line "name TAB wParam [TAB text]" (UTF-8, LF-terminated; a backslash, TAB,
// CR and LF in the text are escaped as "\\", "\t", "\r", "\n"). The names are the original
// message names. The running program listens under the instance message's name; the sibling is
// found by its window class name, under which it listens.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda::sibling {

inline constexpr std::string_view InstanceMessage = "Instance tarifikačního programu Zunda";
inline constexpr std::string_view AnnounceMessage = "Registrace letmo pro program Vorka x Zunda";
inline constexpr std::string_view DataMessage = "Instance pro program Vorka - D.Mode";
inline constexpr std::string_view SiblingWindowClass = "TBrenalLoadingExchangeForm";
// A second start hands the files named on its command line to the running program, one message
// per file (text = the file's absolute path).
inline constexpr std::string_view OpenFileMessage = "Instance tarifikačního programu Zunda - soubor";

inline constexpr std::string_view IndicatorText = "Čtení dat z ústředny.";

struct Message {
  std::string name;
  std::int64_t wParam = 0;
  std::string text;
  friend bool operator==(const Message&, const Message&) = default;
};

std::string encode(const Message& m);

// Splits a byte stream into messages. Malformed lines are dropped; a line longer than the limit
// is dropped whole, so a peer cannot make the reader hold unbounded data.
class MessageReader {
 public:
  static constexpr std::size_t kMaxLine = 8192;
  std::vector<Message> feed(std::string_view bytes);

 private:
  std::string pending_;
  bool discarding_ = false;
};

// What the main window does on the messages and when it signs on and off.
class Coordinator {
 public:
  struct Hooks {
    // Whether the sibling is there (its socket answers).
    std::function<bool()> siblingExists;
    // Sends a message to the sibling.
    std::function<void(const Message&)> sendToSibling;
    // Enables or disables the exchange capture commands ("Ú&středna" and the tool button).
    std::function<void(bool)> setCaptureEnabled;
    // Shows and starts, or hides, the indicator "Čtení dat z ústředny.".
    std::function<void(bool)> showIndicator;
    std::function<void()> focusMainWindow;
    // Whether the overflow-buffer import is switched on ("OvBuff").
    std::function<bool()> overflowImportOn;
    // Posts the overflow-buffer import (application message 1132).
    std::function<void()> postOverflowImport;
    // Opens a file handed over by a second start.
    std::function<void(const std::string&)> openFile;
  };

  explicit Coordinator(Hooks hooks) : hooks_(std::move(hooks)) {}

  // AnnounceToLoader: when the sibling is there, remembers it, disables the capture commands,
  // shows the indicator and sends the announcement with wParam 1 (on) or 0 (off).
  void AnnounceToLoader(bool on);
  // Reacts to one received message; unknown names are ignored.
  void handle(const Message& m);

  bool siblingPresent() const { return siblingPresent_; }
  bool siblingReading() const { return siblingReading_; }

 private:
  Hooks hooks_;
  bool siblingPresent_ = false;
  bool siblingReading_ = false;
};

}  // namespace zunda::sibling
