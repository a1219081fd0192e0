#pragma once
// Number notes: the entries of the user number list [SC] that give a dialled number a name, mark
// it as ignored in accounting or reduce its price. An entry is
//   number "=" code [";" operator] "," name
// Codes: "0" or " " nothing; "I" or "1" ignore; "S" and/or "C" each followed by a whole percentage:
// the price of local and long-distance calls is reduced to that percentage ("S" in strong
// traffic, "C" otherwise).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zunda {

class TPhoneX;

struct NumberNote {
  std::string number;    // text before the first "="
  std::string code;      // text between "=" and the first "," or ";"
  std::string op;        // ported operator after ";" (may be empty)
  std::string name;      // text after the first ","
  bool hasOperator = false;  // the code part held a ";"

  // The code part as stored: code, and ";" operator when there was one.
  std::string codePart() const { return hasOperator ? code + ";" + op : code; }
};

NumberNote parseNumberNote(std::string_view line);
std::string formatNumberNote(const NumberNote& note);

// Whether the code (read in upper case) is "1" or "I": calls to the number are ignored.
bool isIgnoreCode(std::string_view code);

// The two reduction percentages of a code: "S" for strong traffic, "C" otherwise. Each number runs
// from its letter to the other letter (or the end); a missing one is 0.
struct NotePercentages {
  bool present = false;  // the code has "S" or "C"
  int strong = 0;
  int other = 0;
};
NotePercentages notePercentages(std::string_view code);

// The name a call to the number shows: for an incoming call (kind 7) "== PŘÍCHOZÍ z " + name, or
// empty when no note matched; for every other kind the name itself (empty when none).
std::string noteNameForKind(std::uint8_t kind, const NumberNote* note);

// Finds the first [SC] entry matching a dialled number. An entry matches when its number equals
// the dialled number, or, in prefix mode (option 0x10000 of optParameters), when the dialled
// number begins with it. The list is indexed once, so a lookup costs a few hash probes whatever
// its length; the first entry in list order always wins.
class NumberNotes {
 public:
  NumberNotes() = default;
  NumberNotes(const std::vector<std::string>& scLines, bool prefixMode);

  const NumberNote* find(std::string_view number) const;
  // The first entry whose number equals the given one exactly (the note editors).
  const NumberNote* findExact(std::string_view number) const;
  const std::vector<NumberNote>& notes() const { return notes_; }
  bool prefixMode() const { return prefix_; }

  // Refreshes the record's name (second text) from the notes, as every view, filter and listing
  // does before it shows the record.
  void applyName(TPhoneX& record) const;

 private:
  std::vector<NumberNote> notes_;
  std::unordered_map<std::string, std::size_t> first_;  // number -> first index in list order
  std::size_t longest_ = 0;
  bool prefix_ = false;
};

// Reorders the [SC] lines by decreasing length of their number; lines of equal length keep their
// order, so the first matching entry is the most specific one.
void reorderByNumberLength(std::vector<std::string>& scLines);

// Typing filter of the note fields: "," becomes ";" and "=" becomes "-", so that the stored entry
// keeps its format.
std::string noteFieldText(std::string_view typed);

}  // namespace zunda
