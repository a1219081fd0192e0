#include "views/datafileops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "core/error.h"
#include "core/safefile.h"
#include "core/textfile.h"

namespace zunda {

namespace {

std::string errnoText() { return std::strerror(errno); }

// Copies a file's bytes to the end of another in blocks, then forces them to the disk.
void appendBytes(const fs::path& source, const fs::path& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw FileError(source.string(), errnoText());
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (out < 0) {
    const std::string e = errnoText();
    ::close(in);
    throw FileError(target.string(), e);
  }
  std::string block(1 << 16, '\0');
  auto fail = [&](const fs::path& p) {
    const std::string e = errnoText();
    ::close(in);
    ::close(out);
    throw FileError(p.string(), e);
  };
  for (;;) {
    const ssize_t n = ::read(in, block.data(), block.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(source);
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, block.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        fail(target);
      }
      done += w;
    }
  }
  if (::fsync(out) != 0) fail(target);
  ::close(in);
  if (::close(out) != 0) throw FileError(target.string(), errnoText());
}

void renameOrThrow(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) throw FileError(from.string(), ec.message());
}

}  // namespace

void appendFileTo(const fs::path& source, const fs::path& target) { appendBytes(source, target); }

fs::path pendingOverflowName(const fs::path& buffer) {
  fs::path p = buffer;
  p.replace_extension(".RS$");
  return p;
}

std::uint64_t importOverflowBuffer(const fs::path& buffer, const fs::path& saveFile, const fs::path& dataFile) {
  const fs::path pending = pendingOverflowName(buffer);
  std::uint64_t bytes = 0;
  std::error_code ec;
  auto importPending = [&] {
    const auto size = fs::file_size(pending, ec);
    appendBytes(pending, saveFile);
    appendBytes(pending, dataFile);
    fs::remove(pending, ec);
    if (ec) throw FileError(pending.string(), ec.message());
    bytes += size;
  };
  if (fs::exists(pending, ec)) importPending();
  if (fs::exists(buffer, ec)) {
    renameOrThrow(buffer, pending);
    importPending();
  }
  return bytes;
}

fs::path tildeName(const fs::path& file) {
  std::string ext = file.extension().string();
  fs::path p = file;
  if (ext.empty()) return p.string() + ".~";
  p.replace_extension("." + std::string("~") + ext.substr(1));
  return p;
}

DuplicateLines removeDuplicateLines(const fs::path& chosen, const fs::path& rawDataFile, const fs::path& keptFile,
                                    const std::function<void(std::uint64_t)>& progress) {
  DuplicateLines r;
  auto bytes = readFileBytes(chosen);
  if (!bytes) throw FileError(chosen.string(), "soubor nelze otevřít");
  // Lines are compared exactly as the exchange printed them (code-page bytes).
  std::set<std::string> distinct;
  std::uint64_t read = 0;
  std::size_t start = 0;
  const std::string& text = *bytes;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    std::size_t next = end;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n') ++next;
    read += next - start;
    start = next;
    ++r.lines;
    if (!distinct.insert(std::move(line)).second) ++r.refused;
    if (progress && (r.lines % 4096) == 0) progress(read);
  }
  if (progress) progress(read);
  if (r.refused == 0) return r;

  std::string out;
  out.reserve(text.size());
  for (const auto& l : distinct) {
    out += l;
    out += "\r\n";
  }
  std::error_code ec;
  if (fs::equivalent(chosen, rawDataFile, ec)) {
    if (fs::exists(keptFile, ec)) {
      const fs::path older = tildeName(keptFile);
      fs::remove(older, ec);
      renameOrThrow(keptFile, older);
    }
    // The raw data file stays whole as the kept file until the distinct lines are written.
    writeFileAtomic(rawDataFile.string() + ".new", out);
    renameOrThrow(rawDataFile, keptFile);
    renameOrThrow(rawDataFile.string() + ".new", rawDataFile);
    r.kept = keptFile;
  } else {
    r.kept = tildeName(chosen);
    SaveOptions keep;
    keep.backup = r.kept;
    writeFileAtomic(chosen, out, keep);
  }
  r.rewritten = true;
  return r;
}

}  // namespace zunda
