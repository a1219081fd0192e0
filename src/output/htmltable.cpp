#include "output/htmltable.h"

#include "output/markupescape.h"

namespace zunda {

HtmlTableWriter::HtmlTableWriter(const fs::path& path, std::string_view headerTitle, std::string_view title,
                                 const std::vector<std::string>& captions, std::vector<std::string> alignments)
    : sink_(path) {
  // Kept in Windows-1250, as the rows are written.
  for (auto& a : alignments) {
    cellStarts_.emplace_back();
    appendCp1250(cellStarts_.back(), "<td align=\"" + a + "\" bgcolor=\"#EFEFEF\">");
  }
  sink_.line("<html>");
  sink_.line("<META http-equiv=Content-Type content=\"text/html; charset=windows-1250\">");
  sink_.line("<head>");
  sink_.line("<title>" + htmlEscape(headerTitle) + "</title>");
  sink_.line("</head>");
  sink_.line("<body>");
  sink_.line("<center>");
  sink_.line("<b><font size=4 color=\"#0000ff\">" + htmlEscape(title) + "</font></b><br>");
  sink_.line("<table border=\"0\" width=\"95%\" font size=3>");
  sink_.line("<tr>");
  for (const auto& c : captions) {
    sink_.line("<th bgcolor=\"#EFA529\"><font color=\"#FFFFFF\">" + htmlEscape(c) + "</font></th>");
  }
  sink_.line("</tr>");
}

void HtmlTableWriter::row(const std::vector<std::string>& cells) {
  std::string rows;
  appendRow(rows, cells);
  sink_.raw(rows);
}

void HtmlTableWriter::appendRow(std::string& out, const std::vector<std::string>& cells) const {
  // The markup is ASCII and goes straight into the Windows-1250 text; only the cells are converted.
  thread_local std::string cell;
  out += "<tr>\r\n";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out += i < cellStarts_.size() ? cellStarts_[i] : "<td align=\"center\" bgcolor=\"#EFEFEF\">";
    cell.clear();
    appendHtmlEscaped(cell, cells[i]);
    appendCp1250(out, cell);
    out += "</td>\r\n";
  }
  out += "</tr>\r\n";
}

void HtmlTableWriter::finish(const std::vector<std::string>& afterTable) {
  sink_.line("</table>");
  for (const auto& l : afterTable) sink_.line(l);
  sink_.line("</center>");
  sink_.line("</body>");
  sink_.line("</html>");
  sink_.commit();
}

}  // namespace zunda
