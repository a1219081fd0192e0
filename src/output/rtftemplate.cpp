#include "output/rtftemplate.h"

#include <algorithm>

#include "core/cp1250.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

namespace {

bool isNameChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

struct Found {
  std::size_t pos, len;
};

// Every placeholder of a line: "W_" or "S_" (any case) at the start of a word, over the name
// characters that follow.
std::vector<Found> scanLine(std::string_view line) {
  std::vector<Found> out;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const char p = static_cast<char>(line[i] & ~0x20);
    if ((p != 'W' && p != 'S') || line[i + 1] != '_') continue;
    if (i > 0 && isNameChar(line[i - 1])) continue;
    std::size_t end = i + 2;
    while (end < line.size() && isNameChar(line[end])) ++end;
    out.push_back({i, end - i});
    i = end - 1;
  }
  return out;
}

bool isRowName(std::string_view upperName) { return upperName[0] == 'S'; }

const char kHex[] = "0123456789abcdef";

}  // namespace

std::string rtfEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 8);
  appendRtfEscaped(out, s);
  return out;
}

void appendRtfEscaped(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      if (b == '\\' || b == '{' || b == '}') out += '\\';
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const char32_t c = nextUtf8(s, i);
    const int code = unicodeToCp1250(c);
    if (code >= 0x80) {
      out += "\\'";
      out += kHex[code >> 4];
      out += kHex[code & 15];
    } else if (c <= 0xFFFF) {
      out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(c))) + "?";
    } else {  // beyond the basic plane: a surrogate pair
      const char32_t v = c - 0x10000;
      const auto hi = static_cast<std::uint16_t>(0xD800 + (v >> 10));
      const auto lo = static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF));
      out += "\\u" + std::to_string(static_cast<std::int16_t>(hi)) + "?";
      out += "\\u" + std::to_string(static_cast<std::int16_t>(lo)) + "?";
    }
  }
}

void TemplateRowLine::append(std::string& out, std::string_view upperName, std::string_view rtf) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    out += texts_[i];
    if (names_[i] == upperName) out += rtf;
    else out += ' ';
  }
  out += texts_.back();
  out += "\r\n";
}

std::vector<std::string> templatePlaceholders(std::string_view line) {
  std::vector<std::string> names;
  for (const auto& f : scanLine(line)) names.emplace_back(line.substr(f.pos, f.len));
  return names;
}

std::vector<std::string> templateLines(std::string_view text) { return splitLines(text); }

TemplateTokens TemplateTokens::ScanTemplate(const std::vector<std::string>& lines) {
  TemplateTokens t;
  int k = 0;
  for (const auto& line : lines) {
    auto names = templatePlaceholders(line);
    bool rowLine = false;
    for (const auto& n : names) rowLine = rowLine || isRowName(upperAscii(n));
    if (rowLine) ++k;
    for (const auto& n : names) {
      const std::string key = upperAscii(n);
      if (isRowName(key)) {
        t.rowKeys_[key].push_back(k);
        t.rowNames_.emplace(key, n);
      } else {
        auto [it, inserted] = t.words_.emplace(key, Word{n, "", 1});
        if (!inserted) ++it->second.count;
      }
    }
  }
  return t;
}

void TemplateTokens::SetWord(std::string_view name, std::string_view value) {
  auto it = words_.find(upperAscii(name));
  if (it == words_.end() || !it->second.value.empty()) return;
  it->second.value = rtfEscape(value);
}

void TemplateTokens::SetWordRtf(std::string_view name, std::string_view rtf) {
  auto it = words_.find(upperAscii(name));
  if (it == words_.end() || !it->second.value.empty()) return;
  it->second.value = rtf;
}

void TemplateTokens::AddRow(std::string_view name, std::string_view value, int row, int key) {
  const std::string upper = upperAscii(name);
  if (row < 1 || !rowKeys_.count(upper)) return;
  RowSet& set = rows_[key];
  if (static_cast<std::size_t>(row) > set.values.size()) set.values.resize(row);
  auto& cells = set.values[row - 1];
  auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.first == upper; });
  if (it == cells.end()) cells.emplace_back(upper, rtfEscape(value));
  else it->second = rtfEscape(value);
  set.maxIndex = std::max(set.maxIndex, row);
}

std::vector<std::string> TemplateTokens::entries() const {
  std::vector<std::string> out;
  for (const auto& [key, w] : words_) {
    for (int i = 0; i < w.count; ++i) out.push_back(w.name + "=," + (i == 0 ? w.value : std::string()));
  }
  for (const auto& [key, keys] : rowKeys_) {
    for (int k : keys) out.push_back(rowNames_.at(key) + "=" + std::to_string(k) + ";0,");
  }
  for (const auto& [k, set] : rows_) {
    for (std::size_t r = 0; r < set.values.size(); ++r) {
      for (const auto& [name, value] : set.values[r]) {
        out.push_back(rowNames_.at(name) + "=" + std::to_string(k) + ";" + std::to_string(r + 1) + "," + value);
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> TemplateTokens::FillTemplate(const std::vector<std::string>& lines) const {
  std::vector<std::string> out;
  fill(lines, [&](std::string&& line) { out.push_back(std::move(line)); });
  return out;
}

bool TemplateTokens::fill(const std::vector<std::string>& lines, const std::function<void(std::string&&)>& emit,
                          const StreamedRows* streamed, const WriteBytes* out) const {
  int k = 0;
  bool streamedFound = false;
  for (const auto& line : lines) {
    const std::vector<Found> found = scanLine(line);
    if (found.empty()) {
      emit(std::string(line));
      continue;
    }
    // Only the first occurrence of each placeholder is replaced.
    std::vector<bool> first(found.size(), false);
    std::vector<std::string> upper(found.size());
    bool rowLine = false;
    for (std::size_t i = 0; i < found.size(); ++i) {
      upper[i] = upperAscii(std::string_view(line).substr(found[i].pos, found[i].len));
      first[i] = std::none_of(upper.begin(), upper.begin() + static_cast<long>(i),
                              [&](const std::string& u) { return u == upper[i]; });
      if (isRowName(upper[i])) rowLine = true;
    }
    auto build = [&](auto valueOf) {
      std::string s;
      std::size_t at = 0;
      for (std::size_t i = 0; i < found.size(); ++i) {
        if (!first[i]) continue;
        s.append(line, at, found[i].pos - at);
        s += valueOf(upper[i]);
        at = found[i].pos + found[i].len;
      }
      s.append(line, at, std::string::npos);
      return s;
    };
    if (rowLine) {
      ++k;
      if (streamed && k == streamed->key) {
        std::vector<std::string> texts, names;
        std::size_t at = 0;
        for (std::size_t i = 0; i < found.size(); ++i) {
          if (!first[i]) continue;
          texts.push_back(line.substr(at, found[i].pos - at));
          names.push_back(upper[i]);
          at = found[i].pos + found[i].len;
        }
        texts.push_back(line.substr(at));
        streamedFound = true;
        streamed->write(TemplateRowLine(std::move(texts), std::move(names)), *out);
        continue;
      }
      auto it = rows_.find(k);
      if (it == rows_.end()) continue;  // no rows: the line goes
      const RowSet& set = it->second;
      for (int r = 0; r < set.maxIndex; ++r) {
        const auto& values = set.values[r];
        emit(build([&](const std::string& u) -> std::string {
          for (const auto& [name, value] : values) {
            if (name == u) return value;
          }
          return std::string(" ");
        }));
      }
    } else {
      emit(build([&](const std::string& u) -> std::string {
        auto w = words_.find(u);
        return w == words_.end() ? std::string(" ") : w->second.value;
      }));
    }
  }
  return streamedFound;
}

void TemplateTokens::FillTemplate(const std::vector<std::string>& lines, const fs::path& path) const {
  save(lines, path, nullptr, nullptr);
}

bool TemplateTokens::FillTemplate(const std::vector<std::string>& lines, const fs::path& path,
                                  const StreamedRows& rows) {
  bool found = false;
  save(lines, path, &rows, &found);
  return found;
}

void TemplateTokens::save(const std::vector<std::string>& lines, const fs::path& path, const StreamedRows* streamed,
                          bool* streamedFound) const {
  // Template and values are plain ASCII (the values are escaped), so the bytes go out unchanged.
  AtomicFileWriter writer(path);
  std::string buffer;
  const WriteBytes out = [&](std::string_view bytes) {
    writer.write(buffer);
    buffer.clear();
    writer.write(bytes);
  };
  const bool found = fill(
      lines,
      [&](std::string&& line) {
        buffer += line;
        buffer += "\r\n";
        if (buffer.size() > (1 << 20)) {
          writer.write(buffer);
          buffer.clear();
        }
      },
      streamed, &out);
  if (streamedFound) *streamedFound = found;
  writer.write(buffer);
  writer.commit();
}

}  // namespace zunda
