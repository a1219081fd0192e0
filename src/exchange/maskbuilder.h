#pragma once
// The logic of the guided mask builder and of the hand mask editor.
//
// The builder starts from a text (a mask, or a line of a data file) and lets the user mark
// stretches of it as components. Its edit line shows what the user chose: component letters
// repeated over the stretch, and date, time and duration forms as they stand ("dd/mm/rrrr",
// "hh:mma", "h:mm:ss"). The mask it hands back uses the decoder's legend instead: the forms are
// translated into legend letters (date d j r, time h m s b, duration z or f g k u), and the
// characters of a data line that were not marked become the ignored letter "x". A text that was
// already a mask keeps its unmarked characters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

enum class MaskComponent {
  Extension,    // "Pobočka": i
  OutsideLine,  // "Vnější linka": e
  Number,       // "Číslo volaného": n
  Impulses,     // "Tarifní impulsy": t
  ClientIndex,  // "Kvalifikovaný index klienta": v
  Duration,     // "Délka volání (%s)": a duration form
  Date,         // "Datum (%dd/mm/rrrr)": a date form
  Time,         // "Čas (%hh:mm)": a time form
};

const std::vector<std::string>& durationForms();  // "s", "h:mm", "h:mm:ss", "h:mm.u"
const std::vector<std::string>& dateForms();      // "dd/mm/rrrr", "dd/mm/rr", "dd/mm"
const std::vector<std::string>& timeForms();      // "hh:mm", "hh:mm:ss", "hh:mma", "hh:mmam"

// The legend letters of a form ("dd/mm/rr" -> "dd/jj/rr", "hh:mmam" -> "hh:mmbb",
// "h:mm:ss" -> "f:gg:kk"); nothing for a text that is not one of the forms of the component.
std::optional<std::string> legendOfForm(MaskComponent component, std::string_view form);

class MaskBuilder {
 public:
  // Starts from a mask (the installation's or the current one): unmarked characters stay.
  explicit MaskBuilder(std::string mask = {});

  // Puts a line of a data file into the edit line; earlier marks are forgotten and unmarked
  // characters will become "x".
  void loadSample(std::string line);
  // Puts the hand mask editor's result into the edit line (a mask again).
  void setMask(std::string mask);

  // Marks a stretch as a component; date, time and duration take a form, which must be exactly as
  // long as the stretch (the duration form "s" is repeated over it instead). A stretch beyond the
  // end of the line extends the line with blanks first. False, changing nothing, when the form
  // does not fit or is not one of the component's forms, or the stretch is empty.
  bool mark(std::size_t start, std::size_t length, MaskComponent component, std::string_view form = {});

  // The edit line as the builder shows it.
  const std::string& editLine() const { return edit_; }
  // The mask handed back, in legend letters, lower-cased.
  std::string result() const;

 private:
  std::string edit_;
  std::string legend_;  // per position: the legend character of a mark, or '\0'
  bool fromSample_ = false;
};

// The hand mask editor's second line: the sample with every blank shown as "_".
std::string handEditorSample(std::string_view line);
// What the hand mask editor hands back: its first line lower-cased (a capital "X" of a predefined
// mask becomes the ignored "x"; "_" stays and is ignored as well).
std::string handEditorResult(std::string_view firstLine);
// Whether a letter is one of the decoder's legend letters (i e n t z u k g f h m s b o p q d j r v c).
bool isLegendLetter(char letter);

}  // namespace zunda
