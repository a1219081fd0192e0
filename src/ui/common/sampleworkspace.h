#pragma once
// A work folder with an installed exchange and a month of generated calls, for rendering the main
// window with sample data, for the window tests and for the benchmarks. Extensions get names and
// groups as a hotel would give them.
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "base/programfiles.h"

namespace zunda::ui {

class SampleWorkspace {
 public:
  // Installs the exchange type `typeKey` (operation "P") into a fresh temporary folder and writes
  // `calls` sample lines as its default data file (kind "zu"). Throws zunda::Error.
  explicit SampleWorkspace(int calls = 120, std::uint32_t seed = 7, const std::string& typeKey = "TLINE");

  ProgramFiles& files() { return *files_; }
  std::filesystem::path folder() const { return std::filesystem::path(dir_.path().toStdString()); }
  std::filesystem::path dataFile() const { return files_->FileOfKind("zu"); }
  // Writes further sample lines as a file in the folder; returns its path.
  std::filesystem::path writeSample(const std::string& name, int calls, std::uint32_t seed) const;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<ProgramFiles> files_;
  std::string typeKey_;
};

}  // namespace zunda::ui
