#include "engine/calllinework.h"

#include <sched.h>

#include <algorithm>
#include <thread>

#include "core/strutil.h"
#include "engine/tarificatormobile.h"
#include "tariffs/userlists.h"

namespace zunda {

CallLineWork::CallLineWork(const CallLineSetup& setup)
    : config_(*setup.config),
      lists_(*setup.lists),
      exactLength_(setup.exactLength),
      parentPrefixes_(setup.parentPrefixes),
      stamp_(setup.stamp),
      classifier_(config_, *setup.tables, *setup.lists),
      decoder_(setup.mask, DecoderSettings::fromConfig(config_)) {
  if (setup.mobile) setup.mobile->attachTo(classifier_);
  decoder_.setCallerNameSink([this](const std::string& extension, const std::string& name) {
    if (current_) current_->callerNames.emplace_back(extension, name);
  });
  decoder_.setNumberNameLookup([this](std::string_view number) {
    return lists_.numbers().name(number, (config_.optParameters & opt::UserListPrefixes) != 0).value_or("");
  });
}

void CallLineWork::process(std::string_view line, LineOutcome& out) {
  out.era = LineOutcome::Era::Untouched;
  out.callerNames.clear();
  out.error = nullptr;
  current_ = &out;
  try {
    work(line, out);
  } catch (...) {
    out.kind = LineOutcome::Kind::Failed;
    out.error = std::current_exception();
  }
  current_ = nullptr;
}

void CallLineWork::work(std::string_view line, LineOutcome& out) {
  TPhoneX& rec = out.record;  // DecodeLine blanks it first
  bool ok = decoder_.DecodeLine(line, rec, rawNumber_);
  if (ok && exactLength_ && !decoder_.fitsMaskLength(line)) ok = false;
  if (!ok) {
    out.kind = LineOutcome::Kind::Bad;
    return;
  }

  rec.setLoadDate(stamp_.day);
  rec.setLoadTime(stamp_.seconds);

  // A number that begins with the parent exchange's prefix of its outside line loses it.
  if (const TStLinTmpPrm* params = parentPrefixes_ ? lists_.outsideLines().find(rec.line()) : nullptr) {
    if (!params->parentExchange.empty()) {
      std::string prefix = upperCz(params->parentExchange);
      std::string_view number = rec.numberView();
      if (startsWith(number, prefix)) rec.setNumber(std::string(number.substr(prefix.size())));
    }
  }

  if (decoder_.IsIncoming(line, rec)) {
    // An incoming number keeps exactly the digits the line shows (at most 24).
    char shown[24];
    std::size_t n = 0;
    for (char c : rawNumber_)
      if (c >= '0' && c <= '9' && n < sizeof shown) shown[n++] = c;
    char kept[TPhoneX::sNumber];
    std::size_t k = 0;
    for (char c : rec.numberView())
      if (c >= '0' && c <= '9') kept[k++] = c;
    if (std::string_view(kept, k) != std::string_view(shown, n)) rec.setNumber(std::string_view(shown, n));
    out.kind = LineOutcome::Kind::Incoming;
    return;
  }

  // The classification first sets the numbering era of the call's date in the settings ("" after
  // 21 September 2002, "0" before); the load carries it over to the engine's settings when it
  // takes this line.
  out.era = rec.date() > kLastDayOfOldNumbering ? LineOutcome::Era::Closed : LineOutcome::Era::Old;
  out.kind = classifier_.ClassifyRecord(rec) ? LineOutcome::Kind::Call : LineOutcome::Kind::Refused;
}

int processorsForLoad() {
  int n = 0;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) n = CPU_COUNT(&set);
  if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(n, 1, kMaxLoadThreads);
}

}  // namespace zunda
