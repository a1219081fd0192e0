/*
 * Resolves the program's folders and file names from the executable path, the options and the
 * environment. The constructor picks a work folder and a "tf" folder, fixes the home folder at the
 * initial work folder, and passes the base name and work folder to the configuration environment.
 * SetWorkFolder later moves only the work folder and passes it on again. One instance lives in a
 * static slot; init must run before instance, which throws otherwise.
 */
#include "base/programfiles.h"

#include <cstdlib>
#include <memory>

#include "base/config.h"
#include "core/error.h"
#include "core/strutil.h"

namespace zunda {

namespace {

// The function-local static holds the single instance; each init replaces it.
std::unique_ptr<ProgramFiles>& slot() {
  static std::unique_ptr<ProgramFiles> p;
  return p;
}

// Uses the variable when it is set and not empty, otherwise HOME plus the fallback, with "/tmp"
// when HOME is unset or empty. Example: with no XDG_DATA_HOME and HOME=/home/u, this gives
// /home/u/.local/share.
fs::path envPath(const char* name, const char* fallbackUnderHome) {
  const char* v = std::getenv(name);
  if (v && *v) return fs::path(v);
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / fallbackUnderHome;
}

// Creates a folder when missing; an empty path when it cannot be had.
fs::path ensureFolder(const fs::path& folder) {
  // Creation errors are absorbed by the error code; only the final directory check decides the
  // result.
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return {};
  return folder;
}

}  // namespace

fs::path xdgDataHome() { return envPath("XDG_DATA_HOME", ".local/share"); }
fs::path xdgConfigHome() { return envPath("XDG_CONFIG_HOME", ".config"); }

// Example: "/usr/bin/zunda-cli" has the stem "zunda-cli". The "-cli" suffix is stripped in any
// case, giving "zunda", and then "Zunda". Only an ASCII lower-case first letter is raised.
std::string baseNameOfExecutable(std::string_view executablePath) {
  std::string name = fs::path(std::string(executablePath)).stem().string();
  if (endsWith(lowerAscii(name), "-cli")) name.resize(name.size() - 4);
  if (name.empty()) name = "Zunda";
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
  return name;
}

ProgramFiles::ProgramFiles(const ProgramFilesOptions& options) {
  executable_ = options.executablePath;
  baseName_ = options.baseName.empty() ? baseNameOfExecutable(options.executablePath) : options.baseName;
  // An explicit folder is made absolute and normalised and also serves as the "tf" folder.
  if (!options.workFolder.empty()) {
    workFolder_ = fs::absolute(options.workFolder).lexically_normal();
    std::error_code ec;
    fs::create_directories(workFolder_, ec);
    tfFolder_ = workFolder_;
  } else if (options.sharedMode) {
    workFolder_ = ensureFolder(xdgDataHome() / baseName_);
    const char* shared = std::getenv("ZUNDA_SHARED_DIR");
    tfFolder_ = ensureFolder(shared && *shared ? fs::path(shared) : fs::path("/var/lib") / lowerAscii(baseName_));
  } else {
    workFolder_ = ensureFolder(xdgDataHome() / baseName_);
    tfFolder_ = workFolder_;
  }
  // The home folder stays at the initial work folder, so files placed beside the executable do not
  // follow SetWorkFolder.
  homeFolder_ = workFolder_;
  ConfigEnvironment env = configEnvironment();
  env.baseName = baseName_;
  // Appending "" gives a trailing separator, e.g. ".../Zunda/". The value is empty when no work
  // folder could be had.
  env.workFolder = workFolder_.empty() ? std::string() : (workFolder_ / "").string();
  setConfigEnvironment(env);
}

ProgramFiles& ProgramFiles::instance() {
  if (!slot()) throw Error("program files are not initialised");
  return *slot();
}

void ProgramFiles::init(const ProgramFilesOptions& options) { slot() = std::make_unique<ProgramFiles>(options); }
bool ProgramFiles::initialised() { return slot() != nullptr; }

const std::vector<std::string>& ProgramFiles::kinds() {
  static const std::vector<std::string> k = {"",    "dt",  "zu",  "tf",  "sav", "bad", "idx", "mjt", "lst",
                                             "dbf", "html", "mob", "zff", "zfk", "zaf", "$$$", "tel", "px",
                                             "rs",  "ddx", "zl",  "zip", "del", "rtf", "xml", "err", "log"};
  return k;
}

// Returns the table's spelling, so "TF" gives "tf". Empty text returns empty before it could match
// the table's empty first kind.
std::string ProgramFiles::KindOfExtension(std::string_view text) {
  if (text.empty()) return {};
  for (const auto& k : kinds())
    if (iequals(k, text)) return k;
  return {};
}

bool ProgramFiles::IsRawDataKind(std::string_view text) {
  for (const char* k : {"sav", "zu", "tel", "px", "rs"})
    if (iequals(k, text)) return true;
  return false;
}

// An empty path, or one equal to the current folder after normalising, changes nothing and is not
// passed on again.
void ProgramFiles::SetWorkFolder(const fs::path& folder) {
  if (folder.empty()) return;
  fs::path f = fs::absolute(folder).lexically_normal();
  if (f == workFolder_) return;
  workFolder_ = f;
  ConfigEnvironment env = configEnvironment();
  env.workFolder = (workFolder_ / "").string();
  setConfigEnvironment(env);
}

fs::path ProgramFiles::FileOfKind(std::string_view kind) const {
  if (kind.empty()) return {};
  // Only "tf" uses the "tf" folder. Example: "dt" gives <work folder>/Zunda.dt.
  const fs::path& folder = kind == "tf" ? tfFolder_ : workFolder_;
  return folder / (baseName_ + "." + std::string(kind));
}

// The extension carries its own dot, as ".own".
fs::path ProgramFiles::BesideExecutable(std::string_view extension) const {
  return homeFolder_ / (baseName_ + std::string(extension));
}

// The folder is created on each call; the result is an empty path when creation fails.
fs::path ProgramFiles::subfolder(const char* name) const { return ensureFolder(workFolder_ / name); }

}  // namespace zunda
