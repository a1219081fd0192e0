#include "shell/filetypes.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <regex>
#include <vector>

#include "core/safefile.h"
#include "core/strutil.h"

extern char** environ;

namespace zunda {

namespace {

bool isSafeName(std::string_view s) {
  if (s.empty() || s.size() > 100 || s.front() == '.' || s.front() == '-') return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '+' && c != '.') return false;
  return true;
}

// The extension without its dot, in lower case; empty when it is not a plain extension.
std::string extensionKey(std::string_view extension) {
  if (extension.size() < 2 || extension.front() != '.') return {};
  std::string key = lowerAscii(extension.substr(1));
  return isSafeName(key) ? key : std::string();
}

fs::path packageFile(const fs::path& dataHome, const std::string& key) {
  return dataHome / "mime" / "packages" / ("zunda-" + key + ".xml");
}
fs::path desktopFile(const fs::path& dataHome, std::string_view typeName) {
  return dataHome / "applications" / ("zunda-" + lowerAscii(typeName) + ".desktop");
}

std::string xmlEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    }
  }
  return out;
}

// A value of a desktop entry: one line, backslashes doubled.
std::string desktopValue(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\\') out += "\\\\";
    else out += static_cast<unsigned char>(c) < 32 ? ' ' : c;
  }
  return out;
}

// The program path as the first argument of an Exec line: quoted, with the characters the
// desktop entry rules reserve escaped, and "%" doubled so that it is no field code.
std::string execArgument(std::string_view path) {
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return desktopValue(quoted);
}

}  // namespace

std::string mimeTypeOf(std::string_view typeName) { return "application/x-" + lowerAscii(typeName); }

bool RegisterFileType(const FileTypeRegistration& r, const fs::path& dataHome, std::string* error) {
  std::string key = extensionKey(r.extension);
  if (key.empty() || !isSafeName(r.typeName)) {
    if (error) *error = "neplatná přípona nebo název typu souboru";
    return false;
  }
  const std::string mime = mimeTypeOf(r.typeName);
  fs::path package = packageFile(dataHome, key);
  fs::path desktop = desktopFile(dataHome, r.typeName);
  try {
    fs::create_directories(package.parent_path());
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + xmlEscape(mime) + "\">\n"
        "    <comment>" + xmlEscape(r.description) + "</comment>\n" +
        (r.icon.empty() ? std::string() : "    <icon name=\"" + xmlEscape(r.icon) + "\"/>\n") +
        "    <glob pattern=\"*." + xmlEscape(key) + "\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    writeFileAtomic(package, xml);
    if (r.withOpenCommand) {
      fs::create_directories(desktop.parent_path());
      std::string entry = "[Desktop Entry]\nType=Application\nName=" + desktopValue(r.description) +
                          "\nExec=" + execArgument(r.programPath) + " %f\n" +
                          (r.icon.empty() ? std::string() : "Icon=" + desktopValue(r.icon) + "\n") +
                          "MimeType=" + mime + ";\nNoDisplay=true\nTerminal=false\n";
      writeFileAtomic(desktop, entry);
    }
    return true;
  } catch (const std::exception& e) {
    std::error_code ec;
    fs::remove(package, ec);
    if (r.withOpenCommand) fs::remove(desktop, ec);
    if (error) *error = e.what();
    return false;
  }
}

bool UnregisterFileType(std::string_view extension, const fs::path& dataHome) {
  std::string key = extensionKey(extension);
  if (key.empty()) return false;
  fs::path package = packageFile(dataHome, key);
  auto xml = readFileBytes(package);
  if (!xml) return false;
  static const std::regex typePattern("type=\"application/x-([^\"]+)\"");
  std::smatch m;
  std::error_code ec;
  if (std::regex_search(*xml, m, typePattern) && isSafeName(m[1].str())) fs::remove(desktopFile(dataHome, m[1].str()), ec);
  fs::remove(package, ec);
  return true;
}

namespace {

// Runs a program by its argument vector and waits; nothing when it is not installed.
std::optional<int> runTool(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool refreshDesktopDatabases(const fs::path& dataHome) {
  bool ok = true;
  std::error_code ec;
  if (fs::is_directory(dataHome / "mime", ec)) {
    auto rc = runTool({"update-mime-database", (dataHome / "mime").string()});
    if (rc && *rc != 0) ok = false;
  }
  if (fs::is_directory(dataHome / "applications", ec)) {
    auto rc = runTool({"update-desktop-database", "-q", (dataHome / "applications").string()});
    if (rc && *rc != 0) ok = false;
  }
  return ok;
}

}  // namespace zunda
