#pragma once
// The RTF template engine of listings, invoices and receipts. A template is an RTF document whose
// text holds placeholders: words beginning with "W_" (replaced by one value) and "S_" (row
// placeholders: the template line holding them is repeated once per added row). Placeholders
// are found case-insensitively and run from the prefix over 0-9, A-Z, a-z and "_".
//
// Token list entries, in their text form: NAME "=" [key ";" index] "," value, where words have
// key and index 0 and the template's own entry of a row placeholder has index 0.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/safefile.h"

namespace zunda {

// RTF form of a text in the document's code page (Windows-1250): characters of 128 and above
// become "\'" and two lower-case hexadecimal digits ("č" gives "\'e8"); a character the code page
// lacks becomes a Unicode escape "\uN?"; "\", "{" and "}" are escaped so that a value can never
// change the document's structure.
std::string rtfEscape(std::string_view utf8);
// The same appended to `out`.
void appendRtfEscaped(std::string& out, std::string_view utf8);

// The placeholders of one template line in order of appearance, as written.
std::vector<std::string> templatePlaceholders(std::string_view line);

// A row line of a template cut at its placeholders, for rows made one at a time: each row is the
// line with the first occurrence of each placeholder replaced, as FillTemplate replaces them.
class TemplateRowLine {
 public:
  TemplateRowLine() = default;
  TemplateRowLine(std::vector<std::string> texts, std::vector<std::string> names)
      : texts_(std::move(texts)), names_(std::move(names)) {}
  // Appends one row with its CR LF: the placeholder `upperName` takes `rtf` (already escaped),
  // every other placeholder a space.
  void append(std::string& out, std::string_view upperName, std::string_view rtf) const;

 private:
  std::vector<std::string> texts_;  // the text before each placeholder, and after the last
  std::vector<std::string> names_;  // the replaced placeholders in upper case
};

class TemplateTokens {
 public:
  // ScanTemplate: one entry per placeholder of every line; a row placeholder's key is the number
  // of its line among the lines holding row placeholders (from 1).
  static TemplateTokens ScanTemplate(const std::vector<std::string>& lines);

  // SetWord: the word receives the escaped value (a word keeps its first non-empty value); an
  // unknown name is ignored.
  void SetWord(std::string_view name, std::string_view value);
  // The same with a value that is already RTF (paragraph breaks between escaped lines); the
  // caller escapes every text in it.
  void SetWordRtf(std::string_view name, std::string_view rtf);
  // AddRow: when the template has the row placeholder, the escaped value becomes that
  // placeholder's value in row `row` (from 1) of the row lines with `key`.
  void AddRow(std::string_view name, std::string_view value, int row, int key);

  // The token list in its sorted text form.
  std::vector<std::string> entries() const;

  // FillTemplate: each line without placeholders is kept; a row line is repeated once per row
  // of its key (and removed when there are none), every placeholder taking that row's value or a
  // space; any other line takes the words' values. Only the first occurrence of each placeholder
  // in a line is replaced, and a value inserted is never searched for placeholders again.
  std::vector<std::string> FillTemplate(const std::vector<std::string>& lines) const;
  // The same, saved to the path (lines joined with CR LF, written safely).
  void FillTemplate(const std::vector<std::string>& lines, const fs::path& path) const;

  // Rows that the caller writes as the file is filled, in place of those added with AddRow: the
  // rows of the row line with `key`. When that line is reached, `write` receives its line cut at
  // the placeholders and writes the rows' bytes (each with its CR LF) through `out`. The lines
  // after it are filled only then, so `write` may still set the words they hold.
  using WriteBytes = std::function<void(std::string_view bytes)>;
  struct StreamedRows {
    int key = 0;
    std::function<void(const TemplateRowLine& line, const WriteBytes& out)> write;
  };
  // FillTemplate saved to the path with the streamed rows. Returns whether the template has the
  // row line (else `write` was never called).
  bool FillTemplate(const std::vector<std::string>& lines, const fs::path& path, const StreamedRows& rows);

 private:
  // `streamed` and `out`: the streamed rows and where their bytes go; none for FillTemplate.
  bool fill(const std::vector<std::string>& lines, const std::function<void(std::string&&)>& emit,
            const StreamedRows* streamed = nullptr, const WriteBytes* out = nullptr) const;
  void save(const std::vector<std::string>& lines, const fs::path& path, const StreamedRows* streamed,
            bool* streamedFound) const;
  struct Word {
    std::string name;  // as written in the template
    std::string value;
    int count = 1;     // occurrences in the template
  };
  struct RowSet {
    int maxIndex = 0;
    // values[index - 1]: (NAME, value) pairs of the row; rows hold a few placeholders at most
    std::vector<std::vector<std::pair<std::string, std::string>>> values;
  };
  std::map<std::string, Word> words_;               // by upper-case name
  std::map<std::string, std::vector<int>> rowKeys_;  // upper-case row name -> keys of its lines
  std::map<std::string, std::string> rowNames_;      // upper-case row name -> name as written
  std::map<int, RowSet> rows_;
};

// Splits text into lines at CR LF, LF or CR (the template's line structure).
std::vector<std::string> templateLines(std::string_view text);

}  // namespace zunda
