#pragma once
// Call records and working files for the archiving tests, and the real unzip's verdict on a zip.
#include <algorithm>
#include <string>
#include <vector>

#include "archive_support.h"
#include "base/phonex.h"
#include "base/workingfile.h"
#include "core/daynumber.h"
#include "exchange/maintenance.h"
#include "test_support.h"

namespace zunda::test {

inline TPhoneX call(const std::string& ext, DayNumber date, DayNumber loadDate, DaySeconds loadTime,
                    const std::string& number = "224230030", std::int32_t duration = 60) {
  TPhoneX r;
  r.setExtension(ext);
  r.setLine("91");
  r.setNumber(number);
  r.setDuration(duration);
  r.setDate(date);
  r.setTime(36000);
  r.setPrice(1.5);
  r.setDescription("Praha");
  r.setLoadDate(loadDate);
  r.setLoadTime(loadTime);
  return r;
}

inline std::vector<TPhoneX> recordsOf(const std::string& bytes) {
  std::vector<TPhoneX> out;
  for (std::size_t at = 0; at + TPhoneX::kSize <= bytes.size(); at += TPhoneX::kSize)
    out.push_back(TPhoneX::fromBytes(std::string_view(bytes).substr(at, TPhoneX::kSize)));
  return out;
}

inline std::vector<std::string> extensionsOf(const std::vector<TPhoneX>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.push_back(r.extension());
  return out;
}

// "ok" when unzip -t finds the archive sound (or unzip is missing), else its output.
inline std::string unzipVerdict(const fs::path& zip) {
  if (!haveProgram("unzip")) return "ok";
  auto r = runProgram({"unzip", "-t", zip.string()});
  return r.exitCode == 0 ? "ok" : r.out + r.err;
}

}  // namespace zunda::test

namespace zunda::test {

// Collects what an operation tells and logs; questions get a fixed answer.
struct Recorder {
  std::vector<std::string> messages, logs, questions;
  bool answer = true;
  MaintenanceEvents events() {
    MaintenanceEvents e;
    e.message = [this](const std::string& text, MessageKind) { messages.push_back(text); };
    e.log = [this](const std::string& text, const std::string&) { logs.push_back(text); };
    e.ask = [this](const std::string& q) {
      questions.push_back(q);
      return answer;
    };
    return e;
  }
  bool told(const std::string& text) const { return std::find(messages.begin(), messages.end(), text) != messages.end(); }
};

}  // namespace zunda::test
