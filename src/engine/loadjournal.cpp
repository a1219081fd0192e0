#include "engine/loadjournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/fileenv.h"
#include "core/safefile.h"
#include "core/strutil.h"

namespace zunda {

namespace {

constexpr std::string_view kHeading = "Zunda load journal 1";

// Paths may hold any byte but NUL: "%", CR and LF are written as %25, %0D and %0A.
std::string encodePath(const fs::path& p) {
  std::string out;
  for (char c : p.string()) {
    if (c == '%') out += "%25";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

fs::path decodePath(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      std::string_view code = i + 2 < text.size() ? text.substr(i + 1, 2) : std::string_view();
      if (code == "25") out += '%';
      else if (code == "0D") out += '\r';
      else if (code == "0A") out += '\n';
      else throw Error("chybná náhrada v cestě");
      i += 2;
    } else {
      out += text[i];
    }
  }
  return fs::path(out);
}

std::uint64_t toCount(std::string_view text) {
  if (text.empty() || text.size() > 19) throw Error("chybné číslo");
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') throw Error("chybné číslo");
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return v;
}

}  // namespace

fs::path LoadJournal::pathFor(const fs::path& workingFile) { return fs::path(workingFile.string() + "-journal"); }

fs::path LoadJournal::lockPathFor(const fs::path& workingFile) { return fs::path(pathFor(workingFile).string() + ".lock"); }

void LoadJournal::save(const fs::path& path) const {
  std::string text(kHeading);
  text += "\n";
  auto line = [&](std::string_view key, const std::string& value) {
    text.append(key);
    text += "=";
    text += value;
    text += "\n";
  };
  line("state", state == State::Loading ? "loading" : "stored");
  line("input", encodePath(input));
  line("taken", encodePath(taken));
  line("working", encodePath(workingFile));
  line("backup", encodePath(backupFolder));
  line("records", std::to_string(records));
  line("stamp", std::to_string(stamp.day) + " " + std::to_string(stamp.seconds));
  if (state == State::Stored) {
    line("loaded", std::to_string(loadedBytes));
    line("rest", encodePath(rest));
  }
  if (!mergeFrom.empty()) {
    line("merge-from", encodePath(mergeFrom));
    line("merge-into", encodePath(mergeInto));
    line("merge-into-bytes", std::to_string(mergeIntoBytes));
  }
  text += "end\n";
  writeFileAtomic(path, text);
}

std::optional<LoadJournal> LoadJournal::read(const fs::path& path) {
  std::optional<std::string> bytes = readFileBytes(path);
  if (!bytes) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    throw FileError(path.string(), "deník načítání nelze číst");
  }
  auto bad = [&](const std::string& why) { return Error(path.string() + ": poškozený deník načítání (" + why + ")"); };
  std::vector<std::string> lines = split(*bytes, '\n');
  if (lines.empty() || lines[0] != kHeading) throw bad("neznámé záhlaví");
  LoadJournal j;
  bool ended = false, haveState = false, haveStamp = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l == "end") {
      ended = true;
      break;
    }
    auto eq = l.find('=');
    if (eq == std::string::npos) throw bad("řádek " + std::to_string(i + 1));
    const std::string key = l.substr(0, eq);
    const std::string_view value = std::string_view(l).substr(eq + 1);
    try {
      if (key == "state") {
        if (value == "loading") j.state = State::Loading;
        else if (value == "stored") j.state = State::Stored;
        else throw Error("neznámý stav");
        haveState = true;
      } else if (key == "input") {
        j.input = decodePath(value);
      } else if (key == "taken") {
        j.taken = decodePath(value);
      } else if (key == "working") {
        j.workingFile = decodePath(value);
      } else if (key == "backup") {
        j.backupFolder = decodePath(value);
      } else if (key == "records") {
        j.records = static_cast<std::int64_t>(toCount(value));
      } else if (key == "stamp") {
        auto blank = value.find(' ');
        if (blank == std::string_view::npos) throw Error("chybné razítko");
        j.stamp.day = static_cast<std::int32_t>(toCount(value.substr(0, blank)));
        j.stamp.seconds = static_cast<std::int32_t>(toCount(value.substr(blank + 1)));
        haveStamp = true;
      } else if (key == "loaded") {
        j.loadedBytes = toCount(value);
      } else if (key == "rest") {
        j.rest = decodePath(value);
      } else if (key == "merge-from") {
        j.mergeFrom = decodePath(value);
      } else if (key == "merge-into") {
        j.mergeInto = decodePath(value);
      } else if (key == "merge-into-bytes") {
        j.mergeIntoBytes = toCount(value);
      }
      // Unknown keys are left for newer versions.
    } catch (const Error& e) {
      throw bad(key + ": " + e.what());
    }
  }
  if (!ended) throw bad("chybí konec");
  if (!haveState || !haveStamp || j.input.empty() || j.taken.empty() || j.workingFile.empty())
    throw bad("chybí údaj");
  if (j.mergeFrom.empty() != j.mergeInto.empty()) throw bad("neúplné slučování");
  return j;
}

void LoadJournal::remove(const fs::path& path, bool durable) {
  if (FileEnv::current().unlink(path.c_str()) != 0 && errno != ENOENT)
    throw FileError(path.string(), std::string("deník načítání nelze odstranit: ") + std::strerror(errno));
  if (durable) syncFolder(path.parent_path());
}

std::optional<LoadLock> LoadLock::tryAcquire(const fs::path& workingFile) {
  const fs::path p = LoadJournal::lockPathFor(workingFile);
  int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw FileError(p.string(), std::string("zámek načítání nelze otevřít: ") + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return std::nullopt;
    throw FileError(p.string(), std::string("zámek načítání nelze získat: ") + std::strerror(e));
  }
  return LoadLock(fd);
}

LoadLock& LoadLock::operator=(LoadLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

LoadLock::~LoadLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zunda
