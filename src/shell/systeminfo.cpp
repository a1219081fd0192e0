#include "shell/systeminfo.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "core/strutil.h"

namespace zunda {

std::string fullNameOfGecos(const std::string& gecos) { return trim(gecos.substr(0, gecos.find(','))); }

namespace {

std::string osReleaseName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (!startsWith(line, "PRETTY_NAME=")) continue;
    std::string v = line.substr(12);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    return v;
  }
  return "Linux";
}

}  // namespace

TSystemInfo::TSystemInfo() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) == 0) ComputerName = std::string(host).substr(0, 15);
  if (const passwd* pw = ::getpwuid(::getuid())) {
    UserName = pw->pw_name ? pw->pw_name : "";
    RegOwner = pw->pw_gecos ? fullNameOfGecos(pw->pw_gecos) : "";
  }
  if (RegOwner.empty()) RegOwner = UserName;
  utsname u{};
  if (::uname(&u) == 0) OSVersion = std::string(u.release) + " (" + u.version + ")";
  OSPlatform = osReleaseName();
}

}  // namespace zunda
