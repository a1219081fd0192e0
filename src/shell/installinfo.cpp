#include "shell/installinfo.h"

#include <cstdlib>
#include <fstream>

#include "base/programfiles.h"
#include "base/settingsstore.h"
#include "core/safefile.h"
#include "core/strutil.h"

namespace zunda {

fs::path installInfoPath(bool besideExecutable, const fs::path& programFolder, const std::string& baseName) {
  if (besideExecutable) return programFolder / (baseName + ".ini");
  return xdgConfigHome() / "BRENAL" / "Zunda-install.ini";
}

InstallInfo readInstallInfo(const fs::path& file) {
  SettingsStore store(file);
  InstallInfo info;
  info.InCDskp = store.readString("InsUp", "InCDskp", "");
  info.firstRunAfterInstall = store.readBool("InsUp", "InUReF", true);
  if (info.firstRunAfterInstall) {
    store.writeBool("InsUp", "InUReF", false);
    try {
      store.sync();
    } catch (const std::exception&) {
      // Unwritable: the change list simply shows again next time.
    }
  }
  return info;
}

void writeDesktopShortcutAnswer(const fs::path& file, const std::string& inCDskp) {
  SettingsStore store(file);
  store.writeString("InsUp", "InCDskp", inCDskp);
  store.sync();
}

fs::path desktopFolder() {
  if (const char* d = std::getenv("XDG_DESKTOP_DIR"); d && *d) return d;
  const char* home = std::getenv("HOME");
  fs::path homeDir = home && *home ? home : "/tmp";
  std::ifstream in(xdgConfigHome() / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    if (!startsWith(line, "XDG_DESKTOP_DIR=")) continue;
    std::string v = line.substr(16);
    if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
    if (startsWith(v, "$HOME")) return homeDir / v.substr(v.size() > 5 && v[5] == '/' ? 6 : 5);
    if (!v.empty()) return v;
  }
  return homeDir / "Desktop";
}

fs::path createDesktopShortcut(const fs::path& folder, const std::string& name, const fs::path& executable,
                               const std::string& iconName) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path file = folder / (name + ".desktop");
  // Exec takes the path quoted, with the characters the desktop entry format reserves escaped.
  std::string exec = "\"";
  for (char c : executable.string()) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') exec += '\\';
    exec += c;
  }
  exec += "\"";
  std::string text = "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + " %F\nIcon=" + iconName +
                     "\nTerminal=false\nCategories=Office;Finance;\n";
  writeFileAtomic(file, text);
  fs::permissions(file, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, ec);
  return file;
}

}  // namespace zunda
