#pragma once
// The mobile table: the six operator records, kept in the mobile table file (file kind "mob" in the
// work folder: the six records of 1936 bytes, 11616 bytes, nothing else). The engine loads it at
// start (the built-in default table when there is no file) and writes it at the finish when it was
// changed.
//
// The older file layout holds six records of the first 1668 bytes each (10008 bytes); reading it
// fills those bytes of each record and keeps the defaults of the rest.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "tariffs/mobileoperator.h"

namespace zunda {

namespace fs = std::filesystem;

class TMobileTable {
 public:
  static constexpr int kOperators = 6;
  static constexpr std::size_t kFileSize = kOperators * TMobileOperator::kSize;        // 11616
  static constexpr std::size_t kOldFileSize = kOperators * TMobileOperator::kOldSize;  // 10008

  // Six empty slots. Use builtinDefaults() for the table of a first start.
  TMobileTable() = default;
  // The built-in default table: "O2 GSM", "T-Mobile" and "Vodafone" with their 2002 programs and
  // prices, slots 4..6 empty.
  static const TMobileTable& builtinDefaults();

  // Operators by slot index 0..5; operator number n (kinds, [MJT] lines) is slot n - 1.
  TMobileOperator& operator[](int index) { return ops_.at(static_cast<std::size_t>(index)); }
  const TMobileOperator& operator[](int index) const { return ops_.at(static_cast<std::size_t>(index)); }

  // The slot of the first operator whose name equals the text, ignoring letter case and
  // surrounding blanks; -1 when none does. Empty names never match.
  int findByName(std::string_view name) const;
  // How many slots hold an operator (a non-blank name).
  int count() const;
  // The first empty slot, or -1 when all six are used.
  int firstEmptySlot() const;
  // The names of the six operators (empty for an empty slot): the labels of call kinds 8..11, 16, 17.
  std::array<std::string, kOperators> names() const;

  // The 11616 bytes of the file.
  std::string bytes() const;

  friend bool operator==(const TMobileTable& a, const TMobileTable& b) { return a.ops_ == b.ops_; }

 private:
  std::array<TMobileOperator, kOperators> ops_{};
};

// The outcome of loading the mobile table file.
struct MobileTableLoad {
  enum class Status {
    NoFile,       // no file: the built-in defaults
    Whole,        // 11616 bytes read whole
    OlderLayout,  // 10008 bytes: six records of the older layout
    OddSize,      // another size: the whole 1668-byte blocks it holds were read as the older layout
    Unreadable,   // the file exists but could not be read: the built-in defaults
  };
  Status status = Status::NoFile;
  int blocksRead = 0;   // records (or older-layout blocks) taken from the file
  std::string message;  // what was done, for the log; empty for NoFile and Whole
};

// Loads the table from the file: starts from the built-in defaults; a file of exactly 11616 bytes
// is read whole; any other file is read as the older layout, but never past its end: only whole
// 1668-byte blocks are taken (at most six), and the records they do not reach keep their defaults.
MobileTableLoad loadMobileTable(const fs::path& file, TMobileTable& table);

// The save at the finish of the engine. The table is written when it differs from its state at
// start, unless it equals the built-in defaults and no file exists (a missing file loads as the
// defaults). A failed write leaves the old file whole.
enum class MobileSave { NotNeeded, Written, Failed };
// `error` receives "Chyba ukládání tabulky mobilů (<file>)" when writing fails (the log line of the
// operation "SaveMobiles").
MobileSave SaveMobiles(const fs::path& file, const TMobileTable& table, const TMobileTable& atStart,
                       std::string& error);
// Writes the 11616 bytes safely; throws FileError on failure.
void writeMobileTable(const fs::path& file, const TMobileTable& table);

}  // namespace zunda
