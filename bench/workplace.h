#pragma once
// A work folder for the benchmarks: the Panasonic KX-TD 816 installed, an own number set, and an
// input file of a realistic mix of calls (local, mobile, long distance, abroad, X-Call, services,
// internet, incoming, a few lines that are not calls).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/cp1250.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "engine/tarificator.h"
#include "exchange/exchangedefinition.h"
#include "exchange/installation.h"

namespace zunda::bench {

namespace fs = std::filesystem;

// One call line of the Panasonic KX-TD 816 (mask "jj/dd/rr hh:mmbb  iii ee nnnn...").
inline std::string kxLine(std::mt19937& g, int day) {
  auto digits = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + g() % 10);
    return s;
  };
  static const char* mobiles[] = {"602", "603", "604", "720", "724", "731", "736", "739", "775", "777"};
  static const char* regions[] = {"541", "543", "596", "377", "466", "485", "387", "475"};
  static const char* abroad[] = {"00421", "0049", "0043", "0048", "0044", "0033", "0039", "0036"};
  static const char* services[] = {"800123456", "840111222", "900123456", "1180", "1188", "112"};
  int k = static_cast<int>(g() % 100);
  std::string number;
  if (k < 22)
    number = "2" + std::to_string(2 + g() % 7) + digits(7);
  else if (k < 40)
    number = std::string(mobiles[g() % 10]) + digits(6);
  else if (k < 55)
    number = std::string(regions[g() % 8]) + digits(6);
  else if (k < 70)
    number = std::string(abroad[g() % 8]) + digits(9);
  else if (k < 74)
    number = "970000049" + digits(7);
  else if (k < 82)
    number = services[g() % 6];
  else if (k < 85)
    number = "97112345" + digits(1);
  else if (k < 86)
    number = "2" + digits(6);  // too short: refused
  else if (k < 98)
    number = "<I>602" + digits(6);  // incoming
  else
    return "-------- page header, not a call --------";
  int t = 6 * 3600 + static_cast<int>(g() % (17 * 3600));
  int h = t / 3600, m = t / 60 % 60;
  int duration = 5 + static_cast<int>(g() % 900);
  char buf[128];
  std::snprintf(buf, sizeof buf, "11/%02d/26 %02d:%02d%s  %3d %02d %-16s     %02d:%02d'%02d\"", day, h % 12 ? h % 12 : 12,
                m, h < 12 ? "AM" : "PM", 11 + static_cast<int>(g() % 19), 1 + static_cast<int>(g() % 4),
                number.c_str(), duration / 3600, duration / 60 % 60, duration % 60);
  return padRight(buf, 80);
}

// A work folder with the exchange installed, a started engine and an input file of `lines` lines.
struct Workplace {
  fs::path folder;
  std::unique_ptr<ProgramFiles> files;
  std::unique_ptr<TTarificator> engine;
  fs::path input;

  explicit Workplace(std::size_t lines) {
    std::string pattern = (fs::temp_directory_path() / "zunda-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    ProgramFilesOptions o;
    o.executablePath = (folder / "zunda").string();
    o.workFolder = folder.string();
    files = std::make_unique<ProgramFiles>(o);
    InstallRequest r;
    r.definition = ExchangeDefinition::fromBuiltin(*findBuiltinExchange("KXTD816"));
    r.operation = 'P';
    InstallSources sources;
    sources.recordOperationCode = 1;
    std::vector<std::string> dt = buildInstallationLines(r, sources);
    dt.insert(dt.end() - 1, {"syCallerUTO=2", "syCallerNumber=224240000"});
    writeFileAtomic(files->FileOfKind("dt"), toCp1250(joinLinesCrlf(dt)));
    engine = std::make_unique<TTarificator>(*files);
    engine->InternalExchangeInit();

    std::mt19937 g(42);
    std::string text;
    text.reserve(lines * 82);
    for (std::size_t i = 0; i < lines; ++i) {
      text += kxLine(g, 1 + static_cast<int>(i * 30 / lines));
      text += "\r\n";
    }
    input = folder / "calls.zu";
    writeFileAtomic(input, text);
  }
  ~Workplace() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

}  // namespace zunda::bench
