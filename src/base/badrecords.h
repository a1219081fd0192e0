#pragma once
// The bad-records list: one entry per input line that is not a call record, "line number" TAB
// "line", kept by the engine from the start of a load and shown to the user for correction.
// Entries are UTF-8; the lines come in as the exchange's bytes (Windows-1250).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/daynumber.h"

namespace zunda {

namespace fs = std::filesystem;

class BadRecords {
 public:
  void clear();
  void add(std::int64_t lineNumber, std::string_view lineBytes);
  const std::vector<std::string>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  // The line number and the text of an entry (the text after the first TAB).
  static std::pair<std::string, std::string> splitEntry(std::string_view entry);
  // Replaces an entry's text by a corrected one, keeping its line number; marks the list changed.
  // Nothing happens for an empty text or an index outside the list.
  bool correct(std::size_t index, std::string_view text);
  bool changed() const { return changed_; }

  // Writes the list (line number, TAB, text per line) into the input file's folder as
  // "Oprava-" + yyyy-mm-dd + "." + hh.mm.ss + ".zu" for the given moment; returns its path.
  fs::path saveCorrections(const fs::path& inputFile, DayNumber day, DaySeconds time) const;
  // "Změněný text byl uložen do %s ." with the path.
  static std::string savedMessage(const fs::path& saved);
  // The window caption: "Chybné záznamy při převodu " and the input file's name, its folder
  // shortened so that folder and name fit in about 29 characters.
  static std::string caption(const fs::path& inputFile);

 private:
  std::vector<std::string> entries_;
  bool changed_ = false;
};

// A path shortened to about `width` characters: folders after the first are replaced by "..."
// from the front until it fits; the file name always stays whole.
std::string shortenPath(const std::string& path, std::size_t width);

// Appends one undecodable line to the "bad" file (created when missing), as the exchange printed it.
void appendBadLine(const fs::path& badFile, std::string_view lineBytes);

}  // namespace zunda
