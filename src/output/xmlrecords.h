#pragma once
// An XML file of records, written in Windows-1250:
//   <?xml version="1.0" encoding="windows-1250"?>
//   <tisk> <title>header title</title> <nazev>title</nazev> <records>
//   <record Name="value" .../>   (one per record)
//   </records> </tisk>
// The attribute names are made from column captions (xmlAttributeName); every value is escaped
// (xmlEscape), so the file is well-formed whatever the texts hold.
#include <string>
#include <string_view>
#include <vector>

#include "core/safefile.h"
#include "output/textsink.h"

namespace zunda {

// The attribute name of a caption: blanks become "_", Czech letters lose their accents, the text
// is trimmed and reduced to 0-9, A-Z and a-z ("Poř." gives "Por", "Místo/Jméno" gives
// "MistoJmeno"). A name that would begin with a digit gets a leading "_", since an XML name
// cannot; an empty result means the column is left out.
std::string xmlAttributeName(std::string_view caption);

class XmlRecordsWriter {
 public:
  XmlRecordsWriter(const fs::path& path, std::string_view headerTitle, std::string_view title,
                   const std::vector<std::string>& captions);
  // One record from its cell texts (plain, unescaped), cell j under caption j. Cells are
  // trimmed; an empty cell and a cell without a name contribute nothing.
  void record(const std::vector<std::string>& cells);
  // The same record line as Windows-1250 with its CR LF, appended to `out` (for records made on
  // several threads and passed on in order with writeRecords); reads only the writer's names.
  void appendRecord(std::string& out, const std::vector<std::string>& cells) const;
  // Record lines made by appendRecord.
  void writeRecords(std::string_view lines) { sink_.raw(lines); }
  void finish();

  const std::vector<std::string>& attributeNames() const { return names_; }

 private:
  TextSink sink_;
  std::vector<std::string> names_;  // per column; empty = left out; repeated names get a suffix
  std::string line_;                // the record line, reused for every record
};

}  // namespace zunda
