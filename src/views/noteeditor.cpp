#include "views/noteeditor.h"

#include <algorithm>

#include "core/cp1250.h"
#include "core/strutil.h"
#include "tariffs/numberlist.h"

namespace zunda {

namespace {

// The index of the first entry whose number (trimmed) equals the given one, or -1.
long findEntry(const std::vector<std::string>& sc, std::string_view number) {
  const std::string_view wanted = trimView(number);
  for (std::size_t i = 0; i < sc.size(); ++i) {
    if (parseNumberLine(sc[i]).number == wanted) return static_cast<long>(i);
  }
  return -1;
}

std::string numberOf(const std::string& line) { return parseNumberLine(line).number; }

}  // namespace

NoteOneForm openNoteOne(const std::vector<std::string>& sc, std::string_view number, std::string_view recordMark) {
  NoteOneForm f;
  f.caption = "Poznámka pro tel.č.: " + std::string(number);
  long i = findEntry(sc, number);
  if (i >= 0) f.name = parseNumberLine(sc[i]).name;
  f.mark = std::string(recordMark);
  return f;
}

NoteOneResult applyNoteOne(std::vector<std::string>& sc, std::string_view number, const NoteOneForm& form,
                           std::string_view recordMark) {
  NoteOneResult r;
  const std::string name = noteFieldText(form.name);
  if (!name.empty()) {
    NumberEntry note;
    note.number = trim(number);
    note.code = form.ignore ? "1" : "0";
    note.name = name;
    const std::string line = formatNumberLine(note);
    long i = findEntry(sc, number);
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
  std::vector<NumberEntry> notes;
  notes.reserve(sc.size());
  for (const auto& line : sc) notes.push_back(parseNumberLine(line));
  std::vector<NoteListItem> items;
  std::vector<std::string> seen;
  for (const auto& raw : numbers) {
    std::string number = trim(raw);
    if (std::find(seen.begin(), seen.end(), number) != seen.end()) continue;
    seen.push_back(number);
    NoteListItem item{number, "0", "", ""};
    for (const auto& n : notes) {
      if (n.number == number) {
        item.code = n.code;
        item.op = n.operatorPrefix;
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

namespace {
NumberEntry entryOfCode(std::string_view code) { return parseNumberLine("=" + std::string(code) + ","); }
}  // namespace

std::string noteReductionText(std::string_view code) {
  const NumberEntry e = entryOfCode(code);
  if (e.ignored) return "Ign.";
  std::vector<std::string> parts;
  if (e.strongPercent.value_or(0) > 0) parts.push_back("S:" + std::to_string(*e.strongPercent) + "%");
  if (e.weakPercent.value_or(0) > 0) parts.push_back("C:" + std::to_string(*e.weakPercent) + "%");
  return parts.empty() ? "--" : join(parts, "-");
}

NoteItemEditor loadNoteItem(const NoteListItem& item) {
  NoteItemEditor e;
  e.name = item.name;
  const NumberEntry entry = entryOfCode(item.code);
  const std::string code = upperAscii(trim(item.code));
  if (entry.ignored) {
    e.action = NoteAction::Ignore;
  } else if (!code.empty() && (code[0] == 'S' || code[0] == 'C')) {
    e.action = NoteAction::Reduce;
    e.strongPercent = entry.strongPercent.value_or(0);
    e.otherPercent = entry.weakPercent.value_or(0);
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
  out.code = code;
  out.op = item.op;
  return out;
}

bool applyNoteList(std::vector<std::string>& sc, const std::vector<NoteListItem>& items) {
  bool changed = false;
  for (const auto& item : items) {
    if (item.name.empty()) continue;
    NumberEntry entry;
    entry.number = item.number;
    entry.code = item.code;
    entry.operatorPrefix = item.op;
    entry.name = item.name;
    const std::string line = formatNumberLine(entry);
    long i = findEntry(sc, item.number);
    if (i < 0) {
      sc.push_back(line);
      changed = true;
      continue;
    }
    NumberEntry existing = parseNumberLine(sc[i]);
    if (existing.code == item.code && existing.operatorPrefix == item.op && existing.name == item.name) continue;
    sc[i] = line;
    changed = true;
  }
  reorderByNumberLength(sc);
  return changed;
}

void reorderByNumberLength(std::vector<std::string>& scLines) {
  std::vector<std::size_t> lengths;
  lengths.reserve(scLines.size());
  for (const auto& line : scLines) lengths.push_back(numberOf(line).size());
  std::vector<std::size_t> order(scLines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lengths[a] > lengths[b]; });
  std::vector<std::string> sorted;
  sorted.reserve(scLines.size());
  for (auto i : order) sorted.push_back(std::move(scLines[i]));
  scLines = std::move(sorted);
}

std::string noteFieldText(std::string_view typed) {
  std::string s(typed);
  for (char& c : s) {
    if (c == ',') c = ';';
    else if (c == '=') c = '-';
  }
  return s;
}

}  // namespace zunda
