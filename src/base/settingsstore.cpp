/*
 * Keeps INI-style settings in memory as ordered sections of key/value entries, with names matched
 * without regard to case. The constructor parses the file once, and reads fall back to the
 * caller's default. Writes set the dirty flag only when something changes. sync, which the
 * destructor also runs, writes the whole text atomically and clears the flag. Values escape
 * backslash, newline and carriage return, so each entry stays on one line.
 */
#include "base/settingsstore.h"

#include <algorithm>

#include "base/programfiles.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

namespace {

// Example: a value holding a backslash and a newline becomes "\\" and "\n". unescapeValue reverses
// this exactly.
std::string escapeValue(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (char c : v) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string unescapeValue(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    // A backslash before any other character yields that character, so "\t" reads as "t". A lone
    // trailing backslash is kept as it is.
    if (v[i] == '\\' && i + 1 < v.size()) {
      char n = v[++i];
      out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      out += v[i];
    }
  }
  return out;
}

}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
  // With an empty path the store lives only in memory, and sync writes nothing.
  if (file_.empty()) return;
  // Read defensively: a store that cannot be read leaves every setting at its default.
  try {
    if (auto bytes = readFileBytes(file_)) parse(*bytes);
  } catch (const std::exception&) {
    // A parse that throws midway could leave partial sections; clearing restores every default.
    sections_.clear();
  }
}

SettingsStore::~SettingsStore() {
  try {
    sync();
  } catch (...) {
    // A store that cannot be written at the end loses only remembered choices.
  }
}

fs::path SettingsStore::defaultPath(std::string_view baseName) {
  // Example: base name "Zunda" gives $XDG_CONFIG_HOME/BRENAL/Zunda.ini.
  return xdgConfigHome() / "BRENAL" / (std::string(baseName) + ".ini");
}

void SettingsStore::parse(std::string_view text) {
  Section* current = nullptr;
  for (const auto& raw : splitLines(text)) {
    std::string_view trimmed = trimView(raw);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
    // A repeated section header, in any case, reopens the first section of that name, so its
    // entries merge.
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      current = &findOrAdd(trimmed.substr(1, trimmed.size() - 2));
      continue;
    }
    // The value keeps its blanks: only the line's beginning is trimmed.
    std::string_view line = std::string_view(raw).substr(raw.find(trimmed[0]));
    auto eq = line.find('=');
    // Lines before any section header, lines without "=", and lines starting with "=" are dropped.
    if (!current || eq == std::string_view::npos || eq == 0) continue;
    std::string key(trimView(line.substr(0, eq)));
    std::string value = unescapeValue(line.substr(eq + 1));
    auto it = std::find_if(current->entries.begin(), current->entries.end(),
                           [&](const Entry& e) { return iequals(e.key, key); });
    // For a duplicate key the last value wins, while the first occurrence keeps its position and
    // spelling.
    if (it == current->entries.end()) current->entries.push_back({key, std::move(value)});
    else it->value = std::move(value);
  }
}

const SettingsStore::Section* SettingsStore::find(std::string_view section) const {
  for (const auto& s : sections_)
    if (iequals(s.name, section)) return &s;
  return nullptr;
}

SettingsStore::Section& SettingsStore::findOrAdd(std::string_view section) {
  for (auto& s : sections_)
    if (iequals(s.name, section)) return s;
  sections_.push_back({std::string(section), {}});
  return sections_.back();
}

std::optional<std::string> SettingsStore::value(std::string_view section, std::string_view key) const {
  if (const Section* s = find(section))
    for (const auto& e : s->entries)
      if (iequals(e.key, key)) return e.value;
  return std::nullopt;
}

bool SettingsStore::hasSection(std::string_view section) const { return find(section) != nullptr; }

std::vector<std::string> SettingsStore::sections() const {
  std::vector<std::string> out;
  for (const auto& s : sections_) out.push_back(s.name);
  return out;
}

std::vector<std::string> SettingsStore::keys(std::string_view section) const {
  std::vector<std::string> out;
  if (const Section* s = find(section))
    for (const auto& e : s->entries) out.push_back(e.key);
  return out;
}

std::string SettingsStore::readString(std::string_view section, std::string_view key, std::string_view def) const {
  auto v = value(section, key);
  return v ? *v : std::string(def);
}

// Accepts "1", "true", "0" or "false" in any case, with blanks trimmed; anything else, such as
// "yes", gives the default.
bool SettingsStore::readBool(std::string_view section, std::string_view key, bool def) const {
  auto v = value(section, key);
  if (!v) return def;
  std::string t = lowerAscii(trim(*v));
  if (t == "1" || t == "true") return true;
  if (t == "0" || t == "false") return false;
  return def;
}

// A value that toInt64 cannot read gives the default.
std::int64_t SettingsStore::readInt(std::string_view section, std::string_view key, std::int64_t def) const {
  auto v = value(section, key);
  if (!v) return def;
  auto n = toInt64(trim(*v));
  return n ? *n : def;
}

// A missing section or key is appended at the end. Writing an unchanged value returns early, so it
// never sets the dirty flag or causes a rewrite.
void SettingsStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
  Section& s = findOrAdd(section);
  auto it = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return iequals(e.key, key); });
  if (it == s.entries.end()) {
    s.entries.push_back({std::string(key), std::string(value)});
  } else if (it->value != value) {
    it->value = std::string(value);
  } else {
    return;
  }
  dirty_ = true;
}

void SettingsStore::writeBool(std::string_view section, std::string_view key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

void SettingsStore::writeInt(std::string_view section, std::string_view key, std::int64_t value) {
  writeString(section, key, std::to_string(value));
}

// Only an actual removal marks the store dirty.
void SettingsStore::eraseKey(std::string_view section, std::string_view key) {
  for (auto& s : sections_) {
    if (!iequals(s.name, section)) continue;
    auto n = std::erase_if(s.entries, [&](const Entry& e) { return iequals(e.key, key); });
    if (n) dirty_ = true;
  }
}

void SettingsStore::eraseSection(std::string_view section) {
  if (std::erase_if(sections_, [&](const Section& s) { return iequals(s.name, section); })) dirty_ = true;
}

// Sections are separated by an empty line, and a section without entries still writes its header.
// Only values are escaped.
std::string SettingsStore::text() const {
  std::string out;
  for (const auto& s : sections_) {
    if (!out.empty()) out += "\n";
    out += "[" + s.name + "]\n";
    for (const auto& e : s.entries) out += e.key + "=" + escapeValue(e.value) + "\n";
  }
  return out;
}

void SettingsStore::sync() {
  // The parent folder is created first, and its errors are ignored. The flag is cleared only after
  // writeFileAtomic returns, so if the write throws, the store stays dirty and a later sync tries
  // again.
  if (!dirty_ || file_.empty()) return;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  writeFileAtomic(file_, text());
  dirty_ = false;
}

}  // namespace zunda
