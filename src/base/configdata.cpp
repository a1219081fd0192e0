/*
 * Holds each section of the configuration data file as a list of lines, loads them from disk,
 * rebuilds and saves the file, and answers queries on the extension list INT. LoadConfigData
 * splits the text at section headers up to [END] and keeps each known section's lines. It checks
 * ICL before taking it, then passes the CFG lines to ReadConfig. buildLines and SaveAllDat write
 * the lists back, with CFG always generated fresh from the record. The INT helpers parse each
 * "extension=group,name" line on every call, so changes to INT show at once.
 */
#include "base/configdata.h"

#include <algorithm>
#include <set>

#include "core/error.h"
#include "core/safefile.h"
#include "core/sections.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

namespace {
// Sections written even when empty.
bool alwaysWritten(std::string_view name) {
  // Every other section is left out of the written file when its list is empty.
  return name == "DEF" || name == "INT" || name == "EXT" || name == "SV" || name == "RCP" || name == "SLZ";
}
}  // namespace

const std::array<std::string_view, 15>& ConfigData::sectionNames() {
  // This order is the order of sections in the written file, and it must stay in step with the
  // pointer array in section().
  static constexpr std::array<std::string_view, 15> names = {"DEF", "INT", "EXT", "SV",  "UZL", "MSC", "SPC", "XCL",
                                                             "SC",  "RCP", "SLZ", "ICL", "USR", "MJT", "CFG"};
  return names;
}

Lines* ConfigData::section(std::string_view n) {
  // Indexed in the same order as sectionNames(). Names compare with case, and an unknown name
  // gives nullptr.
  Lines* all[] = {&DEF, &INT, &EXT, &SV, &UZL, &MSC, &SPC, &XCL, &SC, &RCP, &SLZ, &ICL, &USR, &MJT, &CFG};
  for (std::size_t i = 0; i < sectionNames().size(); ++i)
    if (sectionNames()[i] == n) return all[i];
  return nullptr;
}

// The non-const lookup only reads, so the const overload reuses it rather than repeating the
// table.
const Lines* ConfigData::section(std::string_view n) const { return const_cast<ConfigData*>(this)->section(n); }

void ConfigData::clear() {
  // Every name in sectionNames() has a list, so section() never returns null here.
  for (auto n : sectionNames()) section(n)->clear();
}

ConfigData::LoadResult ConfigData::LoadConfigData(const fs::path& file, TConfig& config, const fs::path& executable) {
  LoadResult r;
  auto lines = readTextLines(file);
  if (!lines) return r;  // no file: lists empty, the record untouched until an installation writes one
  r.found = true;
  std::error_code ec;
  auto fileTime = fs::last_write_time(file, ec);
  bool haveFileTime = !ec;

  // Reading stops at the first [END]; anything after it is never looked at.
  for (auto& s : splitSections(*lines, "[END]")) {
    if (s.header == "[END]") {
      r.hadEnd = true;
      break;
    }
    // An unknown section is reported in droppedSections, and its lines are not kept, so the next
    // save leaves it out.
    Lines* target = section(s.name);
    if (!target) {
      r.droppedSections.push_back(s.name);
      continue;
    }
    if (s.name == "ICL") {
      // Taken only when its first line has exactly 26 comma-separated fields.
      if (s.lines.empty() || std::count(s.lines[0].begin(), s.lines[0].end(), ',') != 25) {
        ICL.clear();
        r.iclRejected = true;
        continue;
      }
    }
    if (s.name == "CFG") r.hadCfg = true;
    *target = std::move(s.lines);
  }
  // Without a [CFG] section the record gets every default, whatever the CFG list held before.
  ReadConfig(config, r.hadCfg ? CFG : Lines{});

  // The check runs only when both modification times were read. A data file older than the
  // executable sets syFirstTime to 255.
  if (haveFileTime && !executable.empty()) {
    auto exeTime = fs::last_write_time(executable, ec);
    if (!ec && fileTime < exeTime) {
      r.olderThanExecutable = true;
      config.syFirstTime = 255;
    }
  }
  return r;
}

Lines ConfigData::buildLines(const TConfig& config) const {
  Lines out;
  for (auto name : sectionNames()) {
    Lines cfg;
    const Lines* list = section(name);
    if (name == "CFG") {
      cfg = WriteConfig(config);
      list = &cfg;
    }
    // A CFG generated from the record passes this check whenever WriteConfig returns any lines.
    if (list->empty() && !alwaysWritten(name)) continue;
    out.push_back("[" + std::string(name) + "]");
    out.insert(out.end(), list->begin(), list->end());
  }
  out.emplace_back("[END]");
  return out;
}

// Returns the bytes with the value of each fiUserPalmes line under [CFG] removed; the key and the
// line ending stay. For example, "fiUserPalmes=AB12\r\n" becomes "fiUserPalmes=\r\n". It gives
// nullopt when no such line had a value, so the caller can tell that nothing changed.
std::optional<std::string> withoutStoredPassword(std::string_view bytes) {
  constexpr std::string_view kKey = "fiUserPalmes=";
  std::string out;
  out.reserve(bytes.size());
  bool inCfg = false, changed = false;
  for (std::size_t from = 0; from < bytes.size();) {
    std::size_t end = bytes.find('\n', from);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view line = bytes.substr(from, end - from);
    from = end;
    std::string_view text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // Any line starting with '[' resets the state, so only lines under a [CFG] header, compared
    // trimmed and without case, are changed.
    if (!text.empty() && text.front() == '[') inCfg = iequals(trim(text), "[CFG]");
    if (inCfg && text.size() > kKey.size() && istartsWith(text, kKey)) {
      out.append(text.substr(0, kKey.size()));
      out.append(line.substr(text.size()));  // the line end as it was
      changed = true;
      continue;
    }
    out.append(line);
  }
  if (!changed) return std::nullopt;
  return out;
}

bool ConfigData::SaveAllDat(const fs::path& file, const TConfig& config, std::string& error) const {
  try {
    SaveOptions options;
    options.backup = fs::path(file.string() + ".bak");
    // The file about to become the backup may be of a version that kept the last user's password
    // in a reversible form: the backup is then written without it, instead of keeping the file.
    if (auto old = readFileBytes(file))
      if (auto clean = withoutStoredPassword(*old)) {
        writeFileAtomic(options.backup, *clean);
        // With the backup path cleared, writeTextLines is given no backup, and the cleaned copy
        // written above is left as the backup.
        options.backup.clear();
      }
    writeTextLines(file, buildLines(config), options);
    return true;
  } catch (const Error&) {
    error = "Chyba při uložení dat konfigurace do souboru " + file.string();
    return false;
  }
}

// "12=A,Jan" gives extension "12", group "A" and name "Jan". A line without '=' sets only the
// extension, and the name keeps any later commas.
ExtensionEntry parseExtensionLine(std::string_view line) {
  ExtensionEntry e;
  auto eq = line.find('=');
  if (eq == std::string_view::npos) {
    e.extension = std::string(line);
    return e;
  }
  e.extension = std::string(line.substr(0, eq));
  std::string_view rest = line.substr(eq + 1);
  auto comma = rest.find(',');
  if (comma == std::string_view::npos) {
    e.group = std::string(rest);
  } else {
    e.group = std::string(rest.substr(0, comma));
    e.name = std::string(rest.substr(comma + 1));
  }
  return e;
}

// Both separators are always written, so a bare "12" comes back as "12=,".
std::string formatExtensionLine(const ExtensionEntry& e) { return e.extension + "=" + e.group + "," + e.name; }

OutsideLineEntry parseOutsideLine(std::string_view text) {
  ExtensionEntry e = parseExtensionLine(text);
  return OutsideLineEntry{e.extension, e.group, e.name};
}

std::string ConfigData::ExtensionName(std::string_view extension) const {
  for (const auto& line : INT) {
    ExtensionEntry e = parseExtensionLine(line);
    if (e.extension == extension) {
      // The name is the raw text after the line's first comma, or empty when the line has no
      // comma.
      auto comma = line.find(',');
      return comma == std::string::npos ? std::string() : line.substr(comma + 1);
    }
  }
  return {};
}

bool ConfigData::InGroup(std::string_view group, std::string_view extension) const {
  for (const auto& line : INT) {
    ExtensionEntry e = parseExtensionLine(line);
    if (e.extension == extension && e.group == group) return true;
  }
  return false;
}

std::string ConfigData::GroupList() const {
  std::set<std::string> groups;
  for (const auto& line : INT) {
    // Groups are trimmed, and std::set removes duplicates and sorts them. Each group is followed
    // by a newline.
    std::string g = trim(parseExtensionLine(line).group);
    if (!g.empty()) groups.insert(g);
  }
  std::string out;
  for (const auto& g : groups) out += g + "\n";
  return out;
}

void ConfigData::RenameGroupOrName(std::string_view newText, std::string_view oldText) {
  for (auto& line : INT) {
    if (line.find('=') == std::string::npos) continue;
    ExtensionEntry e = parseExtensionLine(line);
    // Group and name are matched separately, so a text equal to both changes both. Every line with
    // an '=' is rewritten in the standard form.
    if (e.group == oldText) e.group = std::string(newText);
    if (e.name == oldText) e.name = std::string(newText);
    line = formatExtensionLine(e);
  }
}

void ConfigData::SetCallerName(std::string_view extension, std::string_view name) {
  for (auto& line : INT) {
    ExtensionEntry e = parseExtensionLine(line);
    if (e.extension != extension) continue;
    // Only the first line with this extension is looked at. A name already set, other than
    // kUnassignedExtension, is kept.
    if (e.name.empty() || e.name == kUnassignedExtension) {
      e.name = std::string(name);
      line = formatExtensionLine(e);
    }
    return;
  }
}

}  // namespace zunda
