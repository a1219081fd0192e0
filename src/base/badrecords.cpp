/*
 * Keeps the list of bad input lines as UTF-8 strings of the form "number TAB text", lets the user
 * replace an entry's text, and saves the list beside the input file. splitEntry's rule that the
 * first TAB ends the number is what correct relies on. Long paths are shortened for the caption,
 * and raw lines are appended unconverted to the bad file.
 */
#include "base/badrecords.h"

#include "core/cp1250.h"
#include "core/picture.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

void BadRecords::clear() {
  entries_.clear();
  changed_ = false;
}

void BadRecords::add(std::int64_t lineNumber, std::string_view lineBytes) {
  entries_.push_back(std::to_string(lineNumber) + "\t" + fromCp1250(lineBytes));
}

std::pair<std::string, std::string> BadRecords::splitEntry(std::string_view entry) {
  auto tab = entry.find('\t');
  // With no TAB, the whole entry counts as the number and the text is empty, so correcting it
  // gives "entry TAB new text".
  if (tab == std::string_view::npos) return {std::string(entry), std::string()};
  return {std::string(entry.substr(0, tab)), std::string(entry.substr(tab + 1))};
}

bool BadRecords::correct(std::size_t index, std::string_view text) {
  if (index >= entries_.size() || text.empty()) return false;
  // For example "12\told" corrected with "new" becomes "12\tnew"; changed_ is set only when a
  // replacement was made.
  entries_[index] = splitEntry(entries_[index]).first + "\t" + std::string(text);
  changed_ = true;
  return true;
}

fs::path BadRecords::saveCorrections(const fs::path& inputFile, DayNumber day, DaySeconds time) const {
  fs::path name = "Oprava-" + formatDate(day, "yyyy-mm-dd") + "." + formatTime(time, "hh.nn.ss") + ".zu";
  fs::path target = inputFile.parent_path() / name;
  writeTextLines(target, entries_);
  return target;
}

std::string BadRecords::savedMessage(const fs::path& saved) {
  return "Změněný text byl uložen do " + saved.string() + " .";
}

std::string BadRecords::caption(const fs::path& inputFile) {
  return "Chybné záznamy při převodu " + shortenPath(inputFile.string(), 29);
}

std::string shortenPath(const std::string& path, std::size_t width) {
  // utf8Length counts characters, not bytes, so Czech folder names are measured as shown.
  if (utf8Length(path) <= width) return path;
  auto parts = split(path, '/');
  // A path of one or two components has no folder to drop and is returned as it is, even when too
  // long.
  if (parts.size() <= 2) return path;
  std::string name = parts.back();
  // Keep the first component (the root or the first folder), drop folders after it one by one.
  for (std::size_t drop = 1; drop + 1 < parts.size(); ++drop) {
    // For "/a/b/c/f.txt" the first part is empty: drop 1 tries "/.../b/c/f.txt", drop 2 tries
    // "/.../c/f.txt".
    std::string s = parts[0] + "/...";
    for (std::size_t i = drop + 1; i < parts.size(); ++i) s += "/" + parts[i];
    if (utf8Length(s) <= width) return s;
  }
  std::string s = ".../" + name;
  // When even ".../name" is too wide the bare name is returned, which may still exceed width.
  return utf8Length(s) <= width ? s : name;
}

void appendBadLine(const fs::path& badFile, std::string_view lineBytes) {
  std::string text(lineBytes);
  // The line keeps the exchange's bytes and gets a CRLF ending.
  text += "\r\n";
  appendToFile(badFile, text);
}

}  // namespace zunda
