#include "views/noteeditor.h"

#include <algorithm>

#include "core/cp1250.h"
#include "core/strutil.h"
#include "views/numbernotes.h"

namespace zunda {

namespace {

// The index of the first entry whose number equals the given one, or -1.
long findEntry(const std::vector<std::string>& sc, std::string_view number, bool trimmed) {
  for (std::size_t i = 0; i < sc.size(); ++i) {
    NumberNote n = parseNumberNote(sc[i]);
    if (trimmed ? trimView(n.number) == trimView(number) : n.number == number) return static_cast<long>(i);
  }
  return -1;
}

std::string codeOnly(std::string_view codePart) { return std::string(codePart.substr(0, codePart.find(';'))); }

}  // namespace

NoteOneForm openNoteOne(const std::vector<std::string>& sc, std::string_view number, std::string_view recordMark) {
  NoteOneForm f;
  f.caption = "Poznámka pro tel.č.: " + std::string(number);
  long i = findEntry(sc, number, false);
  if (i >= 0) f.name = parseNumberNote(sc[i]).name;
  f.mark = std::string(recordMark);
  return f;
}

NoteOneResult applyNoteOne(std::vector<std::string>& sc, std::string_view number, const NoteOneForm& form,
                           std::string_view recordMark) {
  NoteOneResult r;
  const std::string name = noteFieldText(form.name);
  if (!name.empty()) {
    NumberNote note;
    note.number = std::string(number);
    note.code = form.ignore ? "1" : "0";
    note.name = name;
    const std::string line = formatNumberNote(note);
    long i = findEntry(sc, number, false);
    if (i < 0) {
      sc.push_back(line);
      r.listChanged = true;
    } else if (sc[i] != line) {
      sc[i] = line;
      r.listChanged = true;
    }
  }
  const std::string mark = utf8Left(noteFieldText(form.mark), 3);
  if (mark != recordMark) {
    r.markChanged = true;
    r.mark = mark;
  }
  return r;
}

std::vector<NoteListItem> noteListItems(const std::vector<std::string>& numbers, const std::vector<std::string>& sc) {
  std::vector<NumberNote> notes;
  notes.reserve(sc.size());
  for (const auto& line : sc) notes.push_back(parseNumberNote(line));
  std::vector<NoteListItem> items;
  std::vector<std::string> seen;
  for (const auto& raw : numbers) {
    std::string number = trim(raw);
    if (std::find(seen.begin(), seen.end(), number) != seen.end()) continue;
    seen.push_back(number);
    NoteListItem item{number, "0", ""};
    for (const auto& n : notes) {
      if (trim(n.number) == number) {
        item.code = n.codePart();
        item.name = n.name;
        break;
      }
    }
    items.push_back(std::move(item));
  }
  std::stable_sort(items.begin(), items.end(), [](const NoteListItem& a, const NoteListItem& b) {
    return padLeft(a.number, 24) < padLeft(b.number, 24);
  });
  return items;
}

std::string noteReductionText(std::string_view codePart) {
  const std::string code = codeOnly(codePart);
  if (isIgnoreCode(code)) return "Ign.";
  NotePercentages p = notePercentages(code);
  std::vector<std::string> parts;
  if (p.strong > 0) parts.push_back("S:" + std::to_string(p.strong) + "%");
  if (p.other > 0) parts.push_back("C:" + std::to_string(p.other) + "%");
  return parts.empty() ? "--" : join(parts, "-");
}

NoteItemEditor loadNoteItem(const NoteListItem& item) {
  NoteItemEditor e;
  e.name = item.name;
  const std::string code = upperAscii(codeOnly(item.code));
  if (isIgnoreCode(code)) {
    e.action = NoteAction::Ignore;
  } else if (!code.empty() && (code[0] == 'S' || code[0] == 'C')) {
    e.action = NoteAction::Reduce;
    NotePercentages p = notePercentages(code);
    e.strongPercent = p.strong;
    e.otherPercent = p.other;
  }
  return e;
}

NoteListItem storeNoteItem(const NoteListItem& item, const NoteItemEditor& e) {
  NoteListItem out;
  out.number = item.number;
  out.name = noteFieldText(e.name);
  std::string code;
  switch (e.action) {
    case NoteAction::Ignore: code = "I"; break;
    case NoteAction::Reduce:
      if (e.strongPercent > 0) code += "S" + std::to_string(e.strongPercent);
      if (e.otherPercent > 0) code += "C" + std::to_string(e.otherPercent);
      if (code.empty()) code = " ";
      break;
    case NoteAction::Nothing: code = " "; break;
  }
  auto semi = item.code.find(';');
  if (semi != std::string::npos) code += item.code.substr(semi);
  out.code = code;
  return out;
}

bool applyNoteList(std::vector<std::string>& sc, const std::vector<NoteListItem>& items) {
  bool changed = false;
  for (const auto& item : items) {
    if (item.name.empty()) continue;
    const std::string line = item.number + "=" + item.code + "," + item.name;
    long i = findEntry(sc, item.number, true);
    if (i < 0) {
      sc.push_back(line);
      changed = true;
      continue;
    }
    NumberNote existing = parseNumberNote(sc[i]);
    if (existing.codePart() == item.code && existing.name == item.name) continue;
    sc[i] = line;
    changed = true;
  }
  reorderByNumberLength(sc);
  return changed;
}

}  // namespace zunda
