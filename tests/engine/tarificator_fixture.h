#pragma once
// A work folder with a small installed exchange (Ateus 420: two-digit extensions, one-digit outside
// lines, twelve-digit numbers, duration in seconds, impulses, date and time) and an engine over it
// whose events are recorded in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/programfiles.h"
#include "base/workingfile.h"
#include "core/strutil.h"
#include "engine/tarificator.h"
#include "test_support.h"

namespace zunda::test {

// "ii-e-nnnnnnnnnnnn-zzzz-tttt- dd.jj.rr hh:mm:ss"
inline std::string ateusLine(const std::string& ext, const std::string& line, const std::string& number, int seconds,
                             int impulses = 0, const std::string& date = "05.03.24",
                             const std::string& time = "10:15:00") {
  return padRight(ext, 2) + "-" + line + "-" + padRight(number, 12) + "-" + padLeft(std::to_string(seconds), 4, '0') +
         "-" + padLeft(std::to_string(impulses), 4, '0') + "- " + date + " " + time;
}

// A line the decoder refuses: its date does not parse. `noise` goes into the day's place.
inline std::string garbledLine(const std::string& noise = "xx") {
  return ateusLine("20", "4", "541234567", 30, 0, noise.substr(0, 2) + ".03.24");
}

class EngineFixture : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ProgramFilesOptions o;
    o.executablePath = (folder() / "bin" / "zunda").string();
    o.workFolder = folder().string();
    files = std::make_unique<ProgramFiles>(o);
  }

  // The configuration data file of the installation, with extra [CFG] lines.
  void install(const std::vector<std::string>& cfg = {}, const std::vector<std::string>& ext = {}) {
    std::vector<std::string> lines = {"[DEF]",
                                      "ii-e-nnnnnnnnnnnn-zzzz-tttt- dd.jj.rr hh:mm:ss",
                                      ",,,,",
                                      "ATEUS;20..39;4..9;",
                                      "[INT]",
                                      "20=0,Recepce",
                                      "21=1,Kancelář",
                                      "22=2,** NEOBSAZENO **",
                                      "[EXT]"};
    if (ext.empty()) {
      lines.push_back("4=0,PU\"\"..");
      lines.push_back("5=1,PU\"\"..");
    } else {
      lines.insert(lines.end(), ext.begin(), ext.end());
    }
    lines.insert(lines.end(), {"[SV]", "[SC]", "224111222=,Pizzerie U Karla", "[RCP]", "[SLZ]", "[CFG]"});
    // The first line of a key counts: the test's own values come before the defaults.
    lines.insert(lines.end(), cfg.begin(), cfg.end());
    lines.insert(lines.end(), {"syFirstTime=254", "syCallerUTO=2", "syCallerNumber=224240000",
                               "optParameters=" + std::to_string(0x1628 & ~0x20 & ~0x400), "[END]"});
    writeCp1250(files->FileOfKind("dt"), lines);
  }

  // A started engine with every event recorded.
  TTarificator& start() {
    engine = std::make_unique<TTarificator>(*files);
    TTarificator& e = *engine;
    e.OnOpen = [this](const std::string& f) { events.push_back("open " + fs::path(f).filename().string()); };
    e.OnDone = [this] { events.push_back("done"); };
    e.OnClose = [this] { events.push_back("close"); };
    e.OnAbort = [this] { events.push_back("abort"); };
    e.OnRemoveFile = [this](const std::string& f, DateTimeRec when) {
      events.push_back("remove " + fs::path(f).filename().string());
      removedAt = when;
    };
    e.OnSave = [this](const TPhoneX& r) { saved.push_back(r); };
    e.OnPushData = [this](const TPhoneX& r, bool accepted) {
      if (!accepted) refused.push_back(r);
    };
    e.OnError = [this](const std::string& own, const std::string&) { errors.push_back(own); };
    e.OnLog = [this](TDateTime, const std::string& m, const std::string& op) { logged.push_back(op + ": " + m); };
    EXPECT_TRUE(e.InternalExchangeInit());
    return e;
  }

  fs::path input(const std::string& name, const std::vector<std::string>& lines) {
    fs::path p = folder() / name;
    writeCp1250(p, lines);
    return p;
  }

  bool load(const fs::path& file, int* count = nullptr) {
    int n = -1;
    bool ok = engine->LoadFromData(file.string(), n, false);
    if (count) *count = n;
    return ok;
  }

  std::vector<TPhoneX> stored() const { return readWorkingFile(files->FileOfKind("tf")); }
  std::string workingBytes() const { return readFileBytes(files->FileOfKind("tf")).value_or("<none>"); }
  void clearEvents() {
    events.clear();
    saved.clear();
    refused.clear();
    errors.clear();
  }

  std::unique_ptr<ProgramFiles> files;
  std::unique_ptr<TTarificator> engine;
  std::vector<std::string> events, errors, logged;
  std::vector<TPhoneX> saved, refused;
  DateTimeRec removedAt;
};

}  // namespace zunda::test
