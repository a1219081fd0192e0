#pragma once
// The logic of the two note editors: the note of one number with the record's own mark, and the
// note list of all numbers of a view. Both work on the [SC] lines; the windows only show the
// values and return the user's choices.
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

// The note of one number (double-click on a row).
struct NoteOneForm {
  std::string caption;  // "Poznámka pro tel.č.: " + number
  std::string name;     // "Poznámka/identifikátor:"
  std::string mark;     // "Vlastní značka:" (at most 3 characters)
  bool ignore = false;  // "Ignoruj v účtu"
};
NoteOneForm openNoteOne(const std::vector<std::string>& scLines, std::string_view number, std::string_view recordMark);

struct NoteOneResult {
  bool listChanged = false;
  bool markChanged = false;
  std::string mark;  // the record's new mark when markChanged
  bool changed() const { return listChanged || markChanged; }
};
// OK ("&Uprav"): with a non-empty name the number's entry becomes number "=" code "," name with
// code "1" (ignore) or "0", replacing the first entry of that number in place (its reduction code
// and operator are dropped) or appended; "," and "=" typed in the fields are stored as ";" and "-".
NoteOneResult applyNoteOne(std::vector<std::string>& scLines, std::string_view number, const NoteOneForm& form,
                           std::string_view recordMark);

// One row of the note list.
struct NoteListItem {
  std::string number;
  std::string code;  // as stored ("0", "I", "S50C20", ...)
  std::string op;    // the ported operator of the entry, kept as it was
  std::string name;
};

// The rows for the distinct numbers of a view: each number takes the code and name of its [SC]
// entry when one has the same (trimmed) number, else code "0" and no name. Sorted by number
// (right-aligned, so shorter numbers come first).
std::vector<NoteListItem> noteListItems(const std::vector<std::string>& numbers,
                                        const std::vector<std::string>& scLines);

// The middle column "Ignor.Slev.": "Ign." for the codes I and 1; "S:50%", "C:20%" or both joined
// by "-" for percentages above 0; otherwise "--".
std::string noteReductionText(std::string_view code);

// Reorders the [SC] lines by decreasing length of their number; lines of equal length keep their
// order, so the first matching entry is the most specific one. Done after the note list closes.
void reorderByNumberLength(std::vector<std::string>& scLines);

// Typing filter of the note fields: "," becomes ";" and "=" becomes "-", so that the stored entry
// keeps its format.
std::string noteFieldText(std::string_view typed);

// The editor of one row: "Nic", "Ignorovat na účtu" or "Snížit cenu o:" with two percentages.
enum class NoteAction { Nothing, Ignore, Reduce };
struct NoteItemEditor {
  std::string name;
  NoteAction action = NoteAction::Nothing;
  int strongPercent = 0;
  int otherPercent = 0;
};
NoteItemEditor loadNoteItem(const NoteListItem& item);
// "&Vlož": the row written back from the editor (enabled only for a non-empty name). A ported
// operator the row carried is kept.
NoteListItem storeNoteItem(const NoteListItem& item, const NoteItemEditor& editor);

// OK of the note list: rows with a name replace a differing entry of the same number or are
// appended; rows without a name are not stored. Then the list is reordered by decreasing
// number length. Returns whether any entry changed.
bool applyNoteList(std::vector<std::string>& scLines, const std::vector<NoteListItem>& items);

}  // namespace zunda
