#include "views/numbernotes.h"

#include <algorithm>

#include "core/strutil.h"
#include "engine/phonex.h"

namespace zunda {

NumberNote parseNumberNote(std::string_view line) {
  NumberNote n;
  auto eq = line.find('=');
  if (eq == std::string_view::npos) {
    n.number = std::string(line);
    return n;
  }
  n.number = std::string(line.substr(0, eq));
  std::string_view rest = line.substr(eq + 1);
  auto comma = rest.find(',');
  std::string_view codePart = rest.substr(0, comma);
  if (comma != std::string_view::npos) n.name = std::string(rest.substr(comma + 1));
  auto semi = codePart.find(';');
  if (semi != std::string_view::npos) {
    n.hasOperator = true;
    n.op = std::string(codePart.substr(semi + 1));
    codePart = codePart.substr(0, semi);
  }
  n.code = std::string(codePart);
  return n;
}

std::string formatNumberNote(const NumberNote& note) { return note.number + "=" + note.codePart() + "," + note.name; }

bool isIgnoreCode(std::string_view code) {
  std::string c = upperAscii(code);
  return c == "1" || c == "I";
}

namespace {
int leadingInt(std::string_view s) {
  s = trimView(s);
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') break;
    v = v * 10 + (ch - '0');
    if (v > 100000) break;  // a percentage; anything larger is nonsense and stays large
  }
  return v;
}
}  // namespace

NotePercentages notePercentages(std::string_view code) {
  NotePercentages p;
  std::string c = upperAscii(code);
  auto s = c.find('S');
  auto k = c.find('C');
  p.present = s != std::string::npos || k != std::string::npos;
  if (s != std::string::npos) {
    auto end = (k != std::string::npos && k > s) ? k : c.size();
    p.strong = leadingInt(std::string_view(c).substr(s + 1, end - s - 1));
  }
  if (k != std::string::npos) {
    auto end = (s != std::string::npos && s > k) ? s : c.size();
    p.other = leadingInt(std::string_view(c).substr(k + 1, end - k - 1));
  }
  return p;
}

std::string noteNameForKind(std::uint8_t kind, const NumberNote* note) {
  if (kind == TPhoneX::kKindIncoming) return note ? "== PŘÍCHOZÍ z " + note->name : std::string();
  return note ? note->name : std::string();
}

NumberNotes::NumberNotes(const std::vector<std::string>& scLines, bool prefixMode) : prefix_(prefixMode) {
  notes_.reserve(scLines.size());
  for (const auto& line : scLines) notes_.push_back(parseNumberNote(line));
  for (std::size_t i = 0; i < notes_.size(); ++i) {
    std::string key = trim(notes_[i].number);
    if (key.empty()) continue;  // an empty number would match every call in prefix mode
    longest_ = std::max(longest_, key.size());
    first_.emplace(std::move(key), i);  // emplace keeps the first index of a repeated number
  }
}

const NumberNote* NumberNotes::findExact(std::string_view number) const {
  auto it = first_.find(std::string(trimView(number)));
  return it == first_.end() ? nullptr : &notes_[it->second];
}

const NumberNote* NumberNotes::find(std::string_view number) const {
  if (first_.empty()) return nullptr;
  std::string_view n = trimView(number);
  if (!prefix_) return findExact(n);
  std::size_t best = notes_.size();
  std::string key;
  std::size_t maxLen = std::min(longest_, n.size());
  for (std::size_t len = 1; len <= maxLen; ++len) {
    key.assign(n.substr(0, len));
    auto it = first_.find(key);
    if (it != first_.end() && it->second < best) best = it->second;
  }
  return best < notes_.size() ? &notes_[best] : nullptr;
}

void NumberNotes::applyName(TPhoneX& record) const {
  const NumberNote* note = find(record.numberView());
  record.setSecondText(noteNameForKind(record.kind(), note));
}

void reorderByNumberLength(std::vector<std::string>& scLines) {
  std::stable_sort(scLines.begin(), scLines.end(), [](const std::string& a, const std::string& b) {
    return trim(parseNumberNote(a).number).size() > trim(parseNumberNote(b).number).size();
  });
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
