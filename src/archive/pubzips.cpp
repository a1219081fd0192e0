#include "archive/pubzips.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "archive/memberpath.h"
#include "archive/shrink.h"
#include "core/error.h"
#include "core/safefile.h"
#include "core/strutil.h"

namespace zunda {

namespace fs = std::filesystem;
using zip::ZipEntry;

namespace {

std::string twoDigits(int v) { return padLeft(std::to_string(v), 2, '0'); }

// Wildcards of file names: "*" any run of characters, "?" one character; "*.*" (the old
// spelling of "every file") matches names without a dot as well.
bool matchesMask(std::string_view name, std::string_view mask) {
  if (mask == "*.*" || mask == "*") return true;
  std::size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string_view::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool hasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

std::time_t modificationTime(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::time(nullptr);
  return st.st_mtime;
}

void setModificationTime(const fs::path& path, std::time_t t) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = t;
  times[1].tv_nsec = 0;
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

struct Found {
  fs::path path;
  bool folder;
};

// The files of a folder matching the mask, in name order; with `recursive` every subfolder
// follows (as a folder entry, then its own files). Linked folders are not entered.
void collect(const fs::path& folder, const std::string& mask, bool recursive, std::vector<Found>& out) {
  std::vector<fs::directory_entry> items;
  for (const auto& item : fs::directory_iterator(folder)) items.push_back(item);
  std::sort(items.begin(), items.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& item : items) {
    std::error_code ec;
    if (item.is_directory(ec)) {
      if (!recursive || item.is_symlink(ec)) continue;
      out.push_back({item.path(), true});
      collect(item.path(), mask, recursive, out);
    } else if (item.is_regular_file(ec) && matchesMask(item.path().filename().string(), mask)) {
      out.push_back({item.path(), false});
    }
  }
}

fs::path normalised(const std::string& path) { return fs::absolute(fs::path(path)).lexically_normal(); }

// Whether `path` begins with the folder `base` (both normalised).
bool isBelow(const fs::path& path, const fs::path& base) {
  auto b = base.begin(), p = path.begin();
  for (; b != base.end(); ++b, ++p) {
    if (b->empty() && std::next(b) == base.end()) break;
    if (p == path.end() || *p != *b) return false;
  }
  return p != path.end();
}

std::string format(std::string_view text, std::string_view value) {
  std::string out(text);
  auto pos = out.find("%s");
  if (pos != std::string::npos) out.replace(pos, 2, value);
  return out;
}

}  // namespace

void TPubZips::SetZipFileName(const std::string& fileName) {
  Close();
  zipFileName_ = fileName;
  std::error_code ec;
  if (!fileName.empty() && fs::exists(fileName, ec)) Open(fileName, false);
}

void TPubZips::SetDefaultDirectory(const std::string& folder) {
  defaultDirectory_ = folder;
  for (char& c : defaultDirectory_)
    if (c == '\\') c = '/';
  if (!defaultDirectory_.empty() && defaultDirectory_.back() != '/') defaultDirectory_ += '/';
}

const ZipEntry* TPubZips::Find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

void TPubZips::Close() {
  entries_.clear();
  entries_.shrink_to_fit();
  Comment.clear();
  loadedComment_.clear();
  loadedRawComment_.clear();
  absurd_.clear();
  open_ = forWriting_ = modified_ = false;
}

bool TPubZips::Open(const std::string& fileName, bool forWriting) {
  Close();
  zipFileName_ = fileName;
  open_ = true;
  forWriting_ = forWriting;
  std::error_code ec;
  if (!fs::exists(fileName, ec)) return false;
  try {
    std::string bytes = readFileOrThrow(fileName);
    zip::ZipImage image = zip::parseArchive(bytes);
    absurd_ = zip::absurdArchive(image.entries, bytes.size());
    entries_ = std::move(image.entries);
    loadedRawComment_ = std::move(image.rawComment);
    loadedComment_ = zip::storedTextToUtf8(loadedRawComment_, false);
    Comment = loadedComment_;
  } catch (const FileError&) {
    Close();
    throw;
  } catch (const std::exception& e) {
    Close();
    throw FileError(fileName, e.what());
  }
  return true;
}

void TPubZips::error(const std::string& text) {
  if (OnError) OnError(*this, text);
}

bool TPubZips::refuseAbsurd(const ZipEntry& e) {
  std::string why = !absurd_.empty() ? absurd_ : zip::absurdMember(e);
  if (why.empty()) return true;
  error(why);
  if (OnLog) OnLog(*this, why);
  return false;
}

bool TPubZips::writable() {
  if (open_ && forWriting_) return true;
  error(format("Archiv %s není otevřen pro zápis.", zipFileName_));
  return false;
}

ZipEntry TPubZips::makeEntry(const std::string& name, std::string_view data, std::time_t modified,
                             const std::string& comment, bool folder) {
  ZipEntry e;
  e.rawName = name;
  for (char& c : e.rawName)
    if (c == '\\') c = '/';
  if (folder && (e.rawName.empty() || e.rawName.back() != '/')) e.rawName += '/';
  e.name = e.rawName;
  e.rawComment = comment;
  // Names and comments beyond ASCII are stored as UTF-8 and flagged so. Such a member is marked
  // as made on a Unix system (with the usual permissions), since Info-ZIP's unzip would otherwise
  // translate the name of a DOS member from the DOS code page and garble it.
  if (!zip::isAscii(e.rawName) || !zip::isAscii(e.rawComment)) {
    e.header.flags |= zip::kFlagUtf8;
    std::uint32_t mode = folder ? 040755 : 0100644;
    e.central = zip::CentralFields{zip::kUnixMadeBy, 0, (mode << 16) | (folder ? 0x10u : zip::kArchiveAttribute), {}};
  }
  zip::toDosDateTime(modified, e.header.date, e.header.time);
  e.header.size = static_cast<std::uint32_t>(data.size());
  e.header.crc = zip::crc32(data);
  if (folder) {
    e.header.method = zip::kStored;
  } else {
    zip::Progress progress;
    if (OnProgress) progress = [this](std::uint64_t pos, std::uint64_t total) { OnProgress(*this, pos, total); };
    if (ForceDeflate) {
      e.data = zip::deflateRaw(data, progress);
      e.header.method = zip::kDeflated;
      if (e.data.size() >= data.size()) {
        e.data = std::string(data);
        e.header.method = zip::kStored;
      }
    } else {
      e.data = zip::shrink(data, progress);
      e.header.method = zip::kShrunk;
    }
  }
  e.header.compressedSize = static_cast<std::uint32_t>(e.data.size());
  return e;
}

void TPubZips::put(ZipEntry entry) {
  modified_ = true;
  for (auto& e : entries_)
    if (e.name == entry.name) {
      e = std::move(entry);
      return;
    }
  entries_.push_back(std::move(entry));
}

bool TPubZips::AddData(const std::string& name, std::string_view data, std::time_t modified, const std::string& comment) {
  if (!writable()) return false;
  if (data.size() > 0xFFFFFFFFull) {
    error(format("Soubor %s je pro archiv zip příliš velký.", name));
    return false;
  }
  try {
    put(makeEntry(name, data, modified, comment, false));
    return true;
  } catch (const std::exception& e) {
    error(format("Soubor %s nelze zabalit: ", name) + e.what());
    return false;
  }
}

bool TPubZips::addPath(const std::string& path, const std::string& name, bool folder, const std::string& comment) {
  std::error_code ec;
  if (!zipFileName_.empty() && fs::equivalent(path, zipFileName_, ec)) {
    error(format("Archiv %s nelze přidat sám do sebe.", zipFileName_));
    return false;
  }
  if (folder) {
    put(makeEntry(name, {}, modificationTime(path), comment, true));
    return true;
  }
  if (fs::file_size(path, ec) > 0xFFFFFFFFull && !ec) {
    error(format("Soubor %s je pro archiv zip příliš velký.", path));
    return false;
  }
  auto bytes = readFileBytes(path);
  if (!bytes || bytes->size() > 0xFFFFFFFFull) {
    error(format("Soubor %s nelze číst.", path));
    return false;
  }
  try {
    put(makeEntry(name, *bytes, modificationTime(path), comment, false));
  } catch (const std::exception& e) {
    error(format("Soubor %s nelze zabalit: ", path) + e.what());
    return false;
  }
  return true;
}

// Stored names are relative to BasePath when the file lies below it; otherwise relative to the
// folder the pattern named (a single file keeps only its own name).
std::string TPubZips::storedName(const std::string& path, const std::string& root, bool folder) const {
  fs::path full = normalised(path);
  fs::path rel;
  if (!BasePath.empty() && isBelow(full, normalised(BasePath)))
    rel = full.lexically_relative(normalised(BasePath));
  else if (!root.empty())
    rel = full.lexically_relative(normalised(root));
  else
    rel = full.filename();
  std::string name = rel.generic_string();
  if (folder) name += '/';
  return name;
}

bool TPubZips::Add(const std::string& pattern, const std::string& comment, bool recursive) {
  if (!writable()) return false;
  try {
    fs::path p(pattern);
    std::vector<Found> found;
    std::string root;
    std::error_code ec;
    if (hasWildcard(p.filename().string())) {
      fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
      root = folder.string();
      if (fs::is_directory(folder, ec)) collect(folder, p.filename().string(), recursive, found);
    } else if (fs::is_directory(p, ec)) {
      // A folder is added with its own entry and its files (and subfolders when recursive).
      fs::path folder = p.lexically_normal();
      if (folder.filename().empty()) folder = folder.parent_path();
      root = folder.parent_path().empty() ? "." : folder.parent_path().string();
      found.push_back({folder, true});
      collect(folder, "*", recursive, found);
    } else if (fs::exists(p, ec)) {
      found.push_back({p, false});
    } else {
      error(format("Soubor %s nebyl nalezen.", pattern));
      return false;
    }
    if (found.empty()) {
      error(format("Žádný soubor neodpovídá masce %s.", pattern));
      return false;
    }
    std::size_t added = 0;
    for (const auto& f : found) {
      if (!f.folder && !zipFileName_.empty() && fs::equivalent(f.path, zipFileName_, ec) && found.size() > 1) continue;
      if (addPath(f.path.string(), storedName(f.path.string(), root, f.folder), f.folder, comment)) ++added;
    }
    return added > 0;
  } catch (const std::exception& e) {
    error(e.what());
    return false;
  }
}

bool TPubZips::AddList(const std::vector<std::string>& patterns, const std::string& comment) {
  bool any = false;
  for (const auto& p : patterns) any = Add(p, comment, false) || any;
  return any;
}

bool TPubZips::OpenAndAdd(const std::string& archive, const std::vector<std::string>& patterns,
                          const std::string& comment) {
  Open(archive, true);
  return AddList(patterns, comment);
}

bool TPubZips::OpenOrCreateAndAdd(const std::string& archive, const std::string& pattern, const std::string& comment) {
  Open(archive, true);
  return Add(pattern, comment, false);
}

bool TPubZips::Remove(const std::string& name) {
  if (!writable()) return false;
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const ZipEntry& e) { return e.name == name; });
  if (it == entries_.end()) {
    error(format("Soubor %s v archivu není.", name));
    return false;
  }
  entries_.erase(it);
  modified_ = true;
  return true;
}

bool TPubZips::Extract(const std::string& name, const std::string& folder) {
  const ZipEntry* e = Find(name);
  if (!e) {
    error(format("Soubor %s v archivu není.", name));
    return false;
  }
  if (!zip::isSupportedMethod(e->header.method)) {
    char text[128];
    std::snprintf(text, sizeof text, "Kompresní metoda [%d] je nezajištěna. Překračuji...", e->header.method);
    error(text);
    return false;
  }
  if (e->header.flags & zip::kFlagEncrypted) {
    error(format("Soubor %s je zašifrován. Překračuji...", name));
    return false;
  }
  if (!refuseAbsurd(*e)) return false;
  auto relative = zip::safeMemberPath(e->name);
  fs::path base = !folder.empty() ? fs::path(folder) : !defaultDirectory_.empty() ? fs::path(defaultDirectory_) : fs::path(".");
  if (!relative || !zip::staysInside(base, base / *relative)) {
    error(format("Soubor %s by byl uložen mimo cílovou složku. Překračuji...", name));
    return false;
  }
  fs::path target = base / *relative;
  try {
    if (e->isFolder()) {
      fs::create_directories(target);
      setModificationTime(target, zip::fromDosDateTime(e->header.date, e->header.time));
      return true;
    }
    fs::create_directories(target.parent_path());
    if (!zip::staysInside(base, target)) {
      error(format("Soubor %s by byl uložen mimo cílovou složku. Překračuji...", name));
      return false;
    }
    AtomicFileWriter out(target);
    std::uint32_t crc = 0;
    std::uint64_t done = 0;
    zip::unpack(e->header.method, e->data, e->header.size, [&](std::string_view piece) {
      crc = zip::crc32(piece, crc);
      out.write(piece);
      done += piece.size();
      if (OnProgress) OnProgress(*this, done, e->header.size);
    });
    if (crc != e->header.crc) {
      // The writer is dropped uncommitted: no file is left behind.
      std::string text = format("Soubor %s má chybné CRC !", name);
      error(text);
      if (OnLog) OnLog(*this, text);
      return false;
    }
    out.commit();
    setModificationTime(target, zip::fromDosDateTime(e->header.date, e->header.time));
    return true;
  } catch (const zip::DataError& x) {
    error(format("Soubor %s je poškozen: ", name) + x.what());
  } catch (const std::exception& x) {
    error(x.what());
  }
  return false;
}

std::optional<std::string> TPubZips::ExtractToString(const std::string& name) {
  const ZipEntry* e = Find(name);
  if (!e || e->isFolder()) {
    error(format("Soubor %s v archivu není.", name));
    return std::nullopt;
  }
  if (!zip::isSupportedMethod(e->header.method)) {
    char text[128];
    std::snprintf(text, sizeof text, "Kompresní metoda [%d] je nezajištěna. Překračuji...", e->header.method);
    error(text);
    return std::nullopt;
  }
  if (e->header.flags & zip::kFlagEncrypted) {
    error(format("Soubor %s je zašifrován. Překračuji...", name));
    return std::nullopt;
  }
  if (!refuseAbsurd(*e)) return std::nullopt;
  try {
    std::string data;
    std::uint32_t crc = 0;
    zip::unpack(e->header.method, e->data, e->header.size, [&](std::string_view piece) {
      crc = zip::crc32(piece, crc);
      data.append(piece);
      if (OnProgress) OnProgress(*this, data.size(), e->header.size);
    });
    if (crc != e->header.crc) {
      std::string text = format("Soubor %s má chybné CRC !", name);
      error(text);
      if (OnLog) OnLog(*this, text);
      return std::nullopt;
    }
    return data;
  } catch (const zip::DataError& x) {
    error(format("Soubor %s je poškozen: ", name) + x.what());
  } catch (const std::exception& x) {
    error(x.what());
  }
  return std::nullopt;
}

bool TPubZips::ExtractList(const std::vector<std::string>& names, const std::string& folder) {
  bool all = true;
  for (const auto& n : names) all = Extract(n, folder) && all;
  return all;
}

bool TPubZips::OpenAndExtract(const std::string& archive, const std::string& folder,
                              const std::vector<std::string>& names) {
  if (!Open(archive, false)) {
    error(format("Archiv %s nebyl nalezen.", archive));
    return false;
  }
  return ExtractList(names, folder);
}

bool TPubZips::Save() {
  if (!open_ || !forWriting_ || (!modified_ && Comment == loadedComment_)) return true;
  fs::path target(zipFileName_);
  fs::path backup(zipFileName_ + ".bak");
  if (entries_.empty()) {
    // An archive without members is not written; the old one becomes the backup.
    std::error_code ec;
    if (fs::exists(target, ec)) {
      fs::rename(target, backup, ec);
      if (ec) throw FileError(target.string(), "archiv nelze přejmenovat na zálohu: " + ec.message());
    }
  } else {
    std::string rawComment = Comment == loadedComment_ ? loadedRawComment_ : Comment;
    AtomicFileWriter out(target, {backup});
    try {
      zip::writeArchive(entries_, rawComment, [&](std::string_view piece) { out.write(piece); });
    } catch (const zip::ArchiveError& e) {
      throw FileError(target.string(), e.what());
    }
    out.commit();
    std::time_t newest = 0;
    for (const auto& e : entries_)
      if (!e.data.empty()) newest = std::max(newest, zip::fromDosDateTime(e.header.date, e.header.time));
    if (newest > 0) setModificationTime(target, newest);
  }
  Close();
  return true;
}

std::string TPubZips::ListingLine(const ZipEntry& e) {
  const auto& h = e.header;
  long ratio = 0;
  if (h.size > 0)
    ratio = static_cast<long>(std::nearbyint(static_cast<double>(h.compressedSize) / h.size * 100.0 - 100.0));
  std::string date = twoDigits(h.date & 0x1F) + "." + twoDigits((h.date >> 5) & 0x0F) + "." +
                     std::to_string(1980 + (h.date >> 9));
  std::string time = twoDigits(h.time >> 11) + ":" + twoDigits((h.time >> 5) & 0x3F) + ":" + twoDigits((h.time & 0x1F) * 2);
  return e.name + "\t" + std::to_string(h.size) + "\t" + std::to_string(h.compressedSize) + "\t" +
         std::to_string(ratio) + "%\t" + date + " " + time;
}

std::vector<std::string> TPubZips::Listing() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const auto& e : entries_) lines.push_back(ListingLine(e));
  return lines;
}

std::optional<std::string> TPubZips::PackString(std::string_view data, std::uint16_t method) {
  try {
    return zip::pack(method, data);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> TPubZips::UnpackString(std::string_view packed, std::uint16_t method, std::uint64_t size) {
  return zip::unpackToString(method, packed, size);
}

}  // namespace zunda
