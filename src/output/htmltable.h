#pragma once
// An HTML page holding one table, written in Windows-1250: the page head with the header title,
// the centred title, a row of column captions and one row per record. Every text is escaped
// (htmlEscape) so that names and places can never break the markup.
#include <string>
#include <string_view>
#include <vector>

#include "core/safefile.h"
#include "output/textsink.h"

namespace zunda {

class HtmlTableWriter {
 public:
  // `alignments` holds the align value of each column's cells ("left", "center", "right"); a
  // column without one is centred.
  HtmlTableWriter(const fs::path& path, std::string_view headerTitle, std::string_view title,
                  const std::vector<std::string>& captions, std::vector<std::string> alignments = {});
  // One row of plain (unescaped) cell texts.
  void row(const std::vector<std::string>& cells);
  // The same row as Windows-1250, appended to `out` (for rows made on several threads and passed
  // on in order with writeRows); reads only the writer's column starts.
  void appendRow(std::string& out, const std::vector<std::string>& cells) const;
  // Rows made by appendRow.
  void writeRows(std::string_view rows) { sink_.raw(rows); }
  // Ends the page and puts the file in place; `afterTable` are markup lines (already escaped)
  // put between the table and the end of the page.
  void finish(const std::vector<std::string>& afterTable = {});

 private:
  TextSink sink_;
  std::vector<std::string> cellStarts_;  // "<td align=...>" of each column, in Windows-1250
};

}  // namespace zunda
