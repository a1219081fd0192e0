#pragma once
// Helpers shared by the tests: temporary folders, pinned clock, Windows-1250 fixture files; running
// programs is in cli_support.h.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli_support.h"
#include "core/cp1250.h"
#include "core/daynumber.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda::test {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zunda-test-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

// Pins today() and the time of day for the scope.
struct PinnedClock {
  PinnedClock(DayNumber day, DaySeconds seconds) { setClockForTesting(day, seconds); }
  ~PinnedClock() { setClockForTesting(-1, 0); }
};

inline void writeCp1250(const fs::path& file, const std::vector<std::string>& lines) {
  writeFileAtomic(file, toCp1250(joinLinesCrlf(lines)));
}

inline std::vector<std::string> readCp1250(const fs::path& file) {
  auto lines = readTextLines(file);
  return lines ? *lines : std::vector<std::string>{};
}

// The bytes of a file, empty when it cannot be read.
inline std::string slurp(const fs::path& file) { return readFileBytes(file).value_or(""); }

// Runs of blanks and line breaks as one blank: text read back from a PDF only approximates the
// width of a blank run.
inline std::string squeezed(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace zunda::test

namespace zunda {
// Sort key of a [CFG] line: its key, upper-cased.
inline std::string upperAsciiKey(const std::string& line) { return upperAscii(line.substr(0, line.find('='))); }
}  // namespace zunda
