/*
 * Turns marks on an edit line into a mask in legend letters. MaskBuilder keeps two strings of
 * equal length: edit_ holds what the user sees and legend_ holds, per position, the legend
 * character a mark put there or '\0'. mark writes both in one step, with legendOfForm translating
 * date, time and duration forms; the form lists bound what it accepts. result merges them: a
 * mark's legend character wins, otherwise an unmarked character of a mask is kept and one of a
 * sample line becomes "x".
 */
#include "exchange/maskbuilder.h"

#include "core/strutil.h"

namespace zunda {

const std::vector<std::string>& durationForms() {
  static const std::vector<std::string> forms = {"s", "h:mm", "h:mm:ss", "h:mm.u"};
  return forms;
}
const std::vector<std::string>& dateForms() {
  static const std::vector<std::string> forms = {"dd/mm/rrrr", "dd/mm/rr", "dd/mm"};
  return forms;
}
const std::vector<std::string>& timeForms() {
  static const std::vector<std::string> forms = {"hh:mm", "hh:mm:ss", "hh:mma", "hh:mmam"};
  return forms;
}

namespace {

bool listed(const std::vector<std::string>& forms, std::string_view form) {
  for (const auto& f : forms)
    if (f == form) return true;
  return false;
}

char letterOf(MaskComponent c) {
  switch (c) {
    case MaskComponent::Extension: return 'i';
    case MaskComponent::OutsideLine: return 'e';
    case MaskComponent::Number: return 'n';
    case MaskComponent::Impulses: return 't';
    case MaskComponent::ClientIndex: return 'v';
    default: return 0;
  }
}

}  // namespace

std::optional<std::string> legendOfForm(MaskComponent component, std::string_view form) {
  std::string out(form);
  switch (component) {
    case MaskComponent::Date:
      if (!listed(dateForms(), form)) return std::nullopt;
      for (char& c : out)
        if (c == 'm') c = 'j';
      return out;
    case MaskComponent::Time: {
      if (!listed(timeForms(), form)) return std::nullopt;
      // The designator "a" / "am" follows the minutes.
      auto a = out.find('a');
      // Everything from the "a" on becomes "b", so the "m" of "am" is taken with it and never read
      // as minutes: "hh:mma" -> "hh:mmb", "hh:mmam" -> "hh:mmbb".
      if (a != std::string::npos)
        for (std::size_t i = a; i < out.size(); ++i) out[i] = 'b';
      return out;
    }
    case MaskComponent::Duration:
      if (!listed(durationForms(), form)) return std::nullopt;
      // A single "z" only: mark does not use this text for "s" but repeats 'z' over the stretch
      // itself.
      if (form == "s") return std::string("z");
      for (char& c : out) {
        if (c == 'h') c = 'f';
        else if (c == 'm') c = 'g';
        else if (c == 's') c = 'k';
      }
      return out;
    default:
      return std::nullopt;
  }
}

MaskBuilder::MaskBuilder(std::string mask) { setMask(std::move(mask)); }

void MaskBuilder::loadSample(std::string line) {
  edit_ = std::move(line);
  legend_.assign(edit_.size(), '\0');
  fromSample_ = true;
}

void MaskBuilder::setMask(std::string mask) {
  edit_ = std::move(mask);
  legend_.assign(edit_.size(), '\0');
  fromSample_ = false;
}

bool MaskBuilder::mark(std::size_t start, std::size_t length, MaskComponent component, std::string_view form) {
  if (length == 0) return false;
  std::string shown, legend;
  // letterOf gives 0 for date, time and duration, so only those go on to the form check below.
  if (char l = letterOf(component)) {
    shown.assign(length, l);
    legend = shown;
  } else {
    auto translated = legendOfForm(component, form);
    if (!translated) return false;
    // Any length is accepted here: a stretch of 3 shows "sss" and hands back "zzz".
    if (component == MaskComponent::Duration && form == "s") {
      shown.assign(length, 's');
      legend.assign(length, 'z');
    } else {
      if (form.size() != length) return false;
      shown.assign(form);
      legend = *translated;
    }
  }
  // Both strings grow together so positions stay aligned; padding is blank in the edit line and
  // '\0' in the legend, so it comes out as a blank for a mask and "x" for a sample.
  if (start + length > edit_.size()) {
    edit_.resize(start + length, ' ');
    legend_.resize(start + length, '\0');
  }
  edit_.replace(start, length, shown);
  legend_.replace(start, length, legend);
  return true;
}

std::string MaskBuilder::result() const {
  // Example: sample "12 345" with 'n' marked over 3..5 gives "xxxnnn"; the same text loaded as a
  // mask gives "12 nnn".
  std::string out(edit_.size(), 'x');
  for (std::size_t i = 0; i < edit_.size(); ++i) {
    if (legend_[i] != '\0')
      out[i] = legend_[i];
    else if (!fromSample_)
      out[i] = edit_[i];
  }
  return lowerAscii(out);
}

std::string handEditorSample(std::string_view line) {
  std::string out(line);
  for (char& c : out)
    if (c == ' ') c = '_';
  return out;
}

std::string handEditorResult(std::string_view firstLine) { return lowerAscii(firstLine); }

bool isLegendLetter(char letter) {
  return letter != 0 && std::string_view("ientzukgfhmsbopqdjrvc").find(letter) != std::string_view::npos;
}

}  // namespace zunda
