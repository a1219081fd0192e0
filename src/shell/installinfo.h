#pragma once
// The installation info file: section "InsUp", written by an installer. The program reads
// "InCDskp" (the desktop shortcut's full path, "?" when the user declined one, empty when not asked
// yet) and "InUReF" (true on the first start after an installation or update; the program writes
// false as soon as it has read true), and writes "InCDskp".
//
// With the switch "CFGRATEXE" the file is <base name>.ini in the program's own folder; otherwise
// $XDG_CONFIG_HOME/BRENAL/Zunda-install.ini (the system-wide "Zunda.ini" of the original, kept
// apart from the settings store that has the same folder).
#include <filesystem>
#include <string>

namespace zunda {

namespace fs = std::filesystem;

struct InstallInfo {
  std::string InCDskp;
  bool firstRunAfterInstall = false;  // "InUReF" as read
};

fs::path installInfoPath(bool besideExecutable, const fs::path& programFolder, const std::string& baseName);

// Reads the file and, when "InUReF" was true, writes it back as false at once.
InstallInfo readInstallInfo(const fs::path& file);
void writeDesktopShortcutAnswer(const fs::path& file, const std::string& inCDskp);

// The desktop question's text and the shortcut's name.
inline constexpr const char* kDesktopQuestion = "Přejete si umístit zástupce programu na plochu ?";
inline constexpr const char* kShortcutName = "Zunda pro Windows";

// The user's desktop folder: $XDG_DESKTOP_DIR, else the DESKTOP entry of
// $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Desktop.
fs::path desktopFolder();
// Writes a desktop shortcut (a .desktop launcher) to the executable; returns its full path.
// Throws FileError when it cannot be written.
fs::path createDesktopShortcut(const fs::path& folder, const std::string& name, const fs::path& executable,
                               const std::string& iconName = "zunda");

}  // namespace zunda
