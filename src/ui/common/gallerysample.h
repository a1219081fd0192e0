#pragma once
// The one sample work folder that every window of the gallery draws from, so that the pictures
// agree with each other: a small hotel's exchange installed (extension names and groups as a
// hotel gives them), a month of its calls loaded into the working file the way a user's first
// load does it (the raw data file then lies in the backup folder), the own number set and the
// settings saved. The windows show its settings, lists, calls, files and load figures.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/tarificator.h"
#include "ui/common/sampleworkspace.h"
#include "views/recordviews.h"

namespace zunda::ui {

class GallerySample {
 public:
  // Made at the first use; lives until the program ends. Throws zunda::Error when the folder
  // cannot be made.
  static GallerySample& instance();

  static constexpr int kCalls = 160;
  static constexpr const char* kOwnNumber = "224901234";

  ProgramFiles& files() { return workspace_.files(); }
  std::filesystem::path folder() const { return workspace_.folder(); }
  // An engine started over the folder (no events attached): its settings, lists and tables.
  TTarificator& engine() { return *engine_; }
  // The calls of the working file, as the load priced them.
  const RecordStore& calls() const { return calls_; }
  // Those calls in the views' index lists, every call selected: statistics, load stamps, groups.
  const RecordViews& views() const { return views_; }
  // The figures of the load that brought them in.
  const LoadSummary& firstLoad() const { return firstLoad_; }
  // The raw data file that was loaded, now in the backup folder, and its first line.
  const std::filesystem::path& rawFile() const { return rawFile_; }
  const std::string& firstRawLine() const { return firstRawLine_; }

 private:
  GallerySample();
  SampleWorkspace workspace_;
  std::unique_ptr<TTarificator> engine_;
  RecordStore calls_;
  RecordViews views_;
  LoadSummary firstLoad_;
  std::filesystem::path rawFile_;
  std::string firstRawLine_;
};

}  // namespace zunda::ui
