#include "ui/shell/hostservices.h"

#include <QWidget>

#include "ui/shell/shellhost.h"

namespace zunda::ui::host {

void endCommand(ShellHost* host, QWidget* window, bool fromToolButton) {
  if (host) host->endCommand(fromToolButton);
  else if (window) window->close();
}

void showAbout(ShellHost* host) {
  if (host) host->showAbout();
}

void showInformation(ShellHost* host) {
  if (host) host->showInformation();
}

std::string readSetting(ShellHost* host, const std::string& section, const std::string& key,
                        const std::string& fallback) {
  return host ? host->settings().readString(section, key, fallback) : fallback;
}

bool readBoolSetting(ShellHost* host, const std::string& section, const std::string& key, bool fallback) {
  return host ? host->settings().readBool(section, key, fallback) : fallback;
}

void writeSetting(ShellHost* host, const std::string& section, const std::string& key, const std::string& value) {
  if (host) host->settings().writeString(section, key, value);
}

QString workFolder(ShellHost* host) { return host ? host->context().workFolder : QString(); }

bool hasSwitch(ShellHost* host, const std::string& name) { return host && host->commandLine().HasSwitch(name); }

}  // namespace zunda::ui::host
