#pragma once
// The part of a load's work on one input line that depends on nothing but the line: decoding,
// the load's stamp, the parent exchange's prefix, the incoming test, classification and pricing.
// Its outcome is taken by the load in input order (tarificatorload.cpp), which alone counts,
// writes, fires the host's events and applies the error rule; so the work of many lines can be
// done on several threads at once, each with its own CallLineWork.
//
// A CallLineWork owns everything it changes while it works: its decoder (a reused line buffer),
// a copy of the settings (the classification sets the numbering era in it), a classifier over
// that copy, and the caller names a line printed, which the load hands to the extension list in
// input order. What it only reads (the built-in tables, the user lists, the mobile operators'
// tariffs) is shared and must not change while a load runs.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/config.h"
#include "base/phonex.h"
#include "engine/tarificatortypes.h"
#include "exchange/linedecoder.h"
#include "tariffs/classifier.h"

namespace zunda {

class MobileSide;

// What one input line came to.
struct LineOutcome {
  enum class Kind : std::uint8_t {
    Bad,       // not a call record (undecodable, or not as long as the mask when that is asked)
    Incoming,  // an incoming call: stored as it was decoded
    Refused,   // refused by the classification: handed to the host, not stored
    Call,      // classified and priced: stored
    Failed,    // the work threw `error`; the load rethrows it at this line
  };
  // The numbering era the classification set (fiIdNations), when the line reached it.
  enum class Era : std::uint8_t { Untouched, Closed, Old };

  Kind kind = Kind::Bad;
  Era era = Era::Untouched;
  TPhoneX record;
  // Extension and name of every "c" field decoded, in order (usually none).
  std::vector<std::pair<std::string, std::string>> callerNames;
  std::exception_ptr error;
};

// What every CallLineWork of a load is made from.
struct CallLineSetup {
  std::string mask;       // line 1 of [DEF], lower-cased
  const TConfig* config;  // copied by each work
  const TzuDM2002* tables;
  const UserLists* lists;
  const MobileSide* mobile;     // the gateway step's tariffs
  DateTimeRec stamp;            // the load's start, stamped into every record
  bool exactLength = false;     // optParameters bit 0x20
  bool parentPrefixes = false;  // some outside line names a parent exchange
};

class CallLineWork {
 public:
  explicit CallLineWork(const CallLineSetup& setup);
  CallLineWork(const CallLineWork&) = delete;
  CallLineWork& operator=(const CallLineWork&) = delete;

  // Works out one line (the view the load processes: trimmed when the settings ask). Never
  // throws: an exception is kept in the outcome.
  void process(std::string_view line, LineOutcome& out);

 private:
  void work(std::string_view line, LineOutcome& out);

  TConfig config_;
  const UserLists& lists_;
  const bool exactLength_, parentPrefixes_;
  const DateTimeRec stamp_;
  Classifier classifier_;
  LineDecoder decoder_;
  LineOutcome* current_ = nullptr;  // where the decoder's caller names go
  std::string rawNumber_;
};

// How many threads a load uses when the host does not say: one per processor the process may run
// on (its CPU affinity), at most kMaxLoadThreads.
inline constexpr int kMaxLoadThreads = 16;
int processorsForLoad();

}  // namespace zunda
