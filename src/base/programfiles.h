#pragma once
// Program files and folders: every file the program keeps for itself is the base name plus a
// file kind, in the work folder (or, for the working file, in the "tf" folder).
//
// On this system: the base name is the executable's name without a "-cli" suffix and with its
// first letter upper-cased, so `zunda` and `zunda-cli` both use "Zunda.dt", "Zunda.tf", ...; the
// work folder is $XDG_DATA_HOME/<base name>/ unless the command line names one ("/WDIR:DIR" or
// "--workdir DIR"), in which case the "tf" folder is that folder too. The shared mode
// ("/NTMACHINE" or "/XPMACHINE") keeps the working file in a folder shared by all users.
// Files that the original kept beside the executable (user data ".own", logs ".ERR" and ".LOG",
// parameter file ".prms", installation info ".ini") live in the initial work folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

namespace fs = std::filesystem;

struct ProgramFilesOptions {
  std::string executablePath;  // argv[0] or /proc/self/exe
  std::string workFolder;      // from --workdir or /WDIR:; empty for the default
  bool sharedMode = false;     // /NTMACHINE or /XPMACHINE
  std::string baseName;        // overrides the rule above when not empty
};

class ProgramFiles {
 public:
  explicit ProgramFiles(const ProgramFilesOptions& options);

  // The process-wide instance, set up once at start by init().
  static ProgramFiles& instance();
  static void init(const ProgramFilesOptions& options);
  static bool initialised();

  // The kinds in their table order (the first is the empty kind).
  static const std::vector<std::string>& kinds();
  // The kind whose text equals the given text without regard to case; empty when none.
  static std::string KindOfExtension(std::string_view text);
  // Whether the text is one of the raw data kinds "sav", "zu", "tel", "px", "rs" (any case).
  static bool IsRawDataKind(std::string_view text);

  const std::string& baseName() const { return baseName_; }
  const fs::path& WorkFolder() const { return workFolder_; }
  const fs::path& TfFolder() const { return tfFolder_; }
  // Replaces the work folder (a chosen work configuration); the "tf" folder stays.
  void SetWorkFolder(const fs::path& folder);

  // Work folder + base name + "." + kind ("tf" in the "tf" folder); empty for the empty kind.
  fs::path FileOfKind(std::string_view kind) const;
  fs::path BackupFolder() const { return subfolder("BCKP"); }
  fs::path OutputFolder() const { return subfolder("WORK"); }
  fs::path DataFolder() const { return subfolder("DATA"); }
  // Files the original kept beside the executable: the home folder + base name + extension.
  fs::path BesideExecutable(std::string_view extension) const;
  fs::path UserDataFile() const { return BesideExecutable(".own"); }
  const fs::path& executablePath() const { return executable_; }
  // The folder of the program's files beside the executable (the initial work folder).
  const fs::path& HomeFolder() const { return homeFolder_; }

 private:
  fs::path subfolder(const char* name) const;
  std::string baseName_;
  fs::path executable_;
  fs::path homeFolder_;
  fs::path workFolder_;
  fs::path tfFolder_;
};

// The base name for an executable path by the rule above.
std::string baseNameOfExecutable(std::string_view executablePath);
// $XDG_DATA_HOME (or ~/.local/share), $XDG_CONFIG_HOME (or ~/.config).
fs::path xdgDataHome();
fs::path xdgConfigHome();

}  // namespace zunda
