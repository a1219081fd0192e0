#include "output/xmlrecords.h"

#include <set>

#include "core/cp1250.h"
#include "core/strutil.h"
#include "output/markupescape.h"

namespace zunda {

namespace {
constexpr std::u32string_view kAccented = U"ŠŤŽŹšťžźńňďĽĹľĺÁÄČĆÉĚÍĎŇŃÓÔÖŘŮÚÜÝáäčćéěíďňóôöőřŕůúüűý";
constexpr std::string_view kPlain = "STZZstzznndLLllAACCEEIDNNOOORUUUYaacceeidnoooorruuuuy";
static_assert(kAccented.size() == kPlain.size());
}  // namespace

std::string xmlAttributeName(std::string_view caption) {
  std::string t;
  for (std::size_t i = 0; i < caption.size();) {
    char32_t c = nextUtf8(caption, i);
    if (c == U' ') {
      t += '_';
      continue;
    }
    auto pos = kAccented.find(c);
    if (pos != std::u32string_view::npos) t += kPlain[pos];
    else appendUtf8(t, c);
  }
  std::string name;
  for (char c : trim(t)) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) name += c;
  }
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') name.insert(0, "_");
  return name;
}

XmlRecordsWriter::XmlRecordsWriter(const fs::path& path, std::string_view headerTitle, std::string_view title,
                                   const std::vector<std::string>& captions)
    : sink_(path) {
  std::set<std::string> used;
  for (const auto& c : captions) {
    std::string n = xmlAttributeName(c);
    if (!n.empty() && !used.insert(n).second) {
      // Two columns with the same name would make the record ill-formed.
      int k = 2;
      while (!used.insert(n + "_" + std::to_string(k)).second) ++k;
      n += "_" + std::to_string(k);
    }
    names_.push_back(n);
  }
  sink_.line("<?xml version=\"1.0\" encoding=\"windows-1250\"?>");
  sink_.line("<tisk>");
  sink_.line("<title>" + xmlEscape(headerTitle) + "</title>");
  sink_.line("<nazev>" + xmlEscape(title) + "</nazev>");
  sink_.line("<records>");
}

namespace {

// "<record" and ` name="value"` for every column with a name and a non-blank cell, then "/>".
void recordLine(std::string& line, const std::vector<std::string>& names, const std::vector<std::string>& cells) {
  line.assign("<record");
  for (std::size_t j = 0; j < cells.size() && j < names.size(); ++j) {
    if (names[j].empty()) continue;
    std::string_view v = trimView(cells[j]);
    if (v.empty()) continue;
    line += ' ';
    line += names[j];
    line += "=\"";
    appendXmlEscaped(line, v);
    line += '"';
  }
  line += "/>";
}

}  // namespace

void XmlRecordsWriter::record(const std::vector<std::string>& cells) {
  recordLine(line_, names_, cells);
  sink_.line(line_);
}

void XmlRecordsWriter::appendRecord(std::string& out, const std::vector<std::string>& cells) const {
  thread_local std::string line;
  recordLine(line, names_, cells);
  appendCp1250(out, line);
  out += "\r\n";
}

void XmlRecordsWriter::finish() {
  sink_.line("</records>");
  sink_.line("</tisk>");
  sink_.commit();
}

}  // namespace zunda
