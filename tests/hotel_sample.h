#pragma once
// The bundled hotel sample (samples/hotel) as scripts/demo.sh sets it up: the KX-TD 816 installed
// with pseudotariff lines and the own number 224 240 000, the extensions named from
// extensions.txt, and November 2025 loaded (743 calls of extensions 11 to 26). The set-up runs once
// per test program through zunda-cli; each test gets a copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/strutil.h"
#include "test_support.h"

namespace zunda::test {

class HotelSample {
 public:
  // Copies the loaded sample work folder to `work` (which must not exist yet).
  static void copyTo(const fs::path& work) {
    const fs::path& ready = instance().folder_;
    ASSERT_FALSE(ready.empty()) << instance().failure_;
    fs::copy(ready, work, fs::copy_options::recursive);
  }

 private:
  HotelSample() {
    std::string pattern = (fs::temp_directory_path() / "zunda-hotel-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    const fs::path work = root / "work";
    const fs::path sample = fs::path(ZUNDA_SOURCE_DIR) / "samples/hotel";
    auto z = [&](std::vector<std::string> args) {
      RunResult r = runCliIn(work, std::move(args));
      if (!r.ok() && failure_.empty()) {
        std::ostringstream s;
        s << "hotel sample set-up failed: " << r;
        failure_ = s.str();
      }
      return r.ok();
    };
    bool ok = z({"install", "KXTD816", "--kind", "P", "--digital", "--own-number", "224240000"});
    for (const auto& line : splitLines(slurp(sample / "extensions.txt"))) {
      const auto eq = line.find('=');
      if (ok && eq != std::string::npos) ok = z({"extensions", "name", line.substr(0, eq), line.substr(eq + 1)});
    }
    if (ok) {
      fs::copy_file(sample / "hotel.zu", work / "Zunda.zu");
      ok = z({"load", (work / "Zunda.zu").string()});
    }
    if (ok) folder_ = work;
    root_ = root;
  }
  ~HotelSample() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  static HotelSample& instance() {
    static HotelSample sample;
    return sample;
  }

  fs::path root_, folder_;
  std::string failure_;
};

}  // namespace zunda::test
