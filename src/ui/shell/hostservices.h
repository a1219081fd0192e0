#pragma once
// The shell's services as the main window and the command objects use them. The window may run
// without a shell host (rendering, view tests): every helper then does the harmless thing (no log
// line, defaults from an empty settings store, a direct close).
#include <QString>
#include <string>

class QWidget;

namespace zunda::ui {
class ShellHost;
}

namespace zunda::ui::host {

void endCommand(ShellHost* host, QWidget* window, bool fromToolButton);
void showAbout(ShellHost* host);
void showInformation(ShellHost* host);
std::string readSetting(ShellHost* host, const std::string& section, const std::string& key,
                        const std::string& fallback = {});
bool readBoolSetting(ShellHost* host, const std::string& section, const std::string& key, bool fallback);
void writeSetting(ShellHost* host, const std::string& section, const std::string& key, const std::string& value);
// The work folder of this run, with a trailing separator.
QString workFolder(ShellHost* host);
// The command line's switch (without "/" or "--").
bool hasSwitch(ShellHost* host, const std::string& name);

}  // namespace zunda::ui::host
