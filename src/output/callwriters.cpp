#include "output/callwriters.h"

#include <charconv>
#include <cstdio>

#include "base/config.h"
#include "core/binary.h"
#include "core/cp1250.h"
#include "core/embedded.h"
#include "core/error.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/htmltable.h"
#include "output/listingrows.h"
#include "output/markupescape.h"
#include "output/orderedformat.h"
#include "output/rtftemplate.h"
#include "output/textlisting.h"
#include "output/xmlrecords.h"

namespace zunda {

std::vector<std::string> listingTemplateLines() {
  auto bytes = data::find("templates/VYCERTF001.rtf");
  if (!bytes) throw Error("the listing template VYCERTF001 is missing from the program");
  return templateLines(*bytes);
}

void WriteRtfListing(const ListingLayout& layout, const TConfig& config, std::string_view title,
                     const CallBlocks& calls, const fs::path& path, const DocumentAuthor& author) {
  const std::vector<std::string> lines = listingTemplateLines();
  TemplateTokens tokens = TemplateTokens::ScanTemplate(lines);
  const std::string header = layout.HeaderLine();
  tokens.SetWord("W_FILETITLE", "Výčetka");
  tokens.SetWord("W_AUTHOR", author.program);
  tokens.SetWord("W_OPERATOR", author.operatorName);
  tokens.SetWord("W_VYTITLE", title);
  tokens.SetWord("W_VYCETTITLE", header);
  tokens.SetWord("W_ODDELOVAC1", std::string(utf8Length(header), '='));
  // The count and the price line stand below the rows: they are set once the rows are written.
  // The template holds the label and the value of the price line in two places.
  auto setTotals = [&](const ListingTotals& t) {
    tokens.SetWord("W_POCETRADKU", std::to_string(t.count));
    const PriceLineParts price =
        priceLineParts(config.fiPreferencesTariff, layout.moneyWithCurrency(t.price), t.impulses);
    tokens.SetWord("W_CENANAZEV", price.label);
    tokens.SetWord("W_CENAKC", price.value);
  };
  TemplateTokens::StreamedRows rows;
  rows.key = 1;
  rows.write = [&](const TemplateRowLine& row, const TemplateTokens::WriteBytes& out) {
    setTotals(formatListingRows(
        layout, calls,
        [&](long seq, const PricedCall& p, std::string& text) {
          thread_local std::string line, rtf;
          line.clear();
          rtf.clear();
          layout.appendListingLine(line, seq, p);
          appendRtfEscaped(rtf, line);
          row.append(text, "S_VYCETDATA", rtf);
        },
        out));
  };
  // A template without the row line lists no calls but still counts them.
  if (!tokens.FillTemplate(lines, path, rows)) {
    setTotals(listingTotals(layout, calls));
    tokens.FillTemplate(lines, path);
  }
}

std::vector<std::string> columnCaptions(const ListingLayout& layout) {
  std::vector<std::string> captions;
  for (const auto& c : layout.columns()) captions.emplace_back(c.caption);
  return captions;
}

void WriteHtml(const ListingLayout& layout, const CallBlocks& calls, const fs::path& path,
               std::string_view headerTitle, std::string_view title, int preferencesTariff) {
  std::vector<std::string> headings, alignments;
  for (const auto& c : layout.columns()) {
    headings.emplace_back(c.heading);
    alignments.emplace_back(c.tag == 'R' || c.tag == 'U' ? "right" : c.tag == 'C' ? "center" : "left");
  }
  HtmlTableWriter html(path, headerTitle, title, headings, std::move(alignments));
  // The rows are made on every core and written in call order.
  const ListingTotals t = formatListingRows(
      layout, calls,
      [&](long seq, const PricedCall& p, std::string& out) {
        thread_local std::vector<std::string> cells;
        layout.viewCells(seq, p, cells);
        for (auto& c : cells) {
          const std::string_view t = trimView(c);
          const std::size_t lead = static_cast<std::size_t>(t.data() - c.data());
          c.erase(lead + t.size());
          c.erase(0, lead);
        }
        html.appendRow(out, cells);
      },
      [&html](std::string_view rows) { html.writeRows(rows); });
  // The totals as the text listing words them, the blank runs of its fixed columns squeezed.
  const PriceLineParts price = priceLineParts(preferencesTariff, layout.moneyWithCurrency(t.price), t.impulses);
  std::string value;
  for (char ch : trim(price.value))
    if (ch != ' ' || value.empty() || value.back() != ' ') value += ch;
  html.finish({"<p><b>Počet hovorů: " + std::to_string(t.count) + "<br>",
               htmlEscape(price.label) + " " + htmlEscape(value) + "</b></p>"});
}

const std::vector<DbfField>& callDbfFields() {
  static const std::vector<DbfField> fields = {
      {"INT", 'N', 8, 0},  {"EXT", 'N', 8, 0},  {"NUM", 'C', 24, 0},  {"IMP", 'N', 8, 0},   {"LEN", 'N', 8, 0},
      {"TIME", 'C', 8, 0}, {"DATE", 'D', 8, 0}, {"CENA", 'F', 10, 2}, {"NOTE", 'C', 64, 0}, {"NAME", 'C', 64, 0},
  };
  return fields;
}

void WriteDbf(const ListingLayout& layout, const CallBlocks& calls, const fs::path& path, DayNumber today) {
  // Calls read as they are written are counted when the last is written.
  TDBase3Plus dbf(path, callDbfFields(),
                  calls.sizeKnown() ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(calls.knownSize()))
                                    : std::nullopt,
                  today);
  // The records are made on every core and written in call order.
  formatListingRows(
      layout, calls,
      [&dbf](long, const PricedCall& p, std::string& out) {
        thread_local std::string record, text;
        thread_local DayNumber lastDay = -1;
        thread_local char lastDate[8];
        const TPhoneX& r = p.record;
        auto number = [&](std::size_t field, long long v) {
          char digits[24];
          dbf.setBytesIn(record, field, std::string_view(digits, std::to_chars(digits, digits + sizeof digits, v).ptr - digits));
        };
        // The stored texts are Windows-1250 already; the number goes through the conversion as
        // the settings' texts do (its bytes are digits).
        dbf.blankRecord(record);
        dbf.setBytesIn(record, 0, r.extensionBytes());
        dbf.setBytesIn(record, 1, r.lineBytes());
        dbf.setIn(record, 2, r.numberView());
        number(3, r.impulses());
        number(4, r.duration());
        if (r.time() >= 0) {
          text.clear();
          appendIsoTime(text, r.time());
          dbf.setIn(record, 5, text);
        }
        if (r.date() >= 0) {
          if (r.date() != lastDay) {
            const CivilDate d = civilDate(r.date());  // a day number of 0 or more: years 1600 on
            const int digits[] = {d.year % 10000 / 1000, d.year % 1000 / 100, d.year % 100 / 10, d.year % 10,
                                  d.month / 10,          d.month % 10,        d.day / 10,         d.day % 10};
            for (int k = 0; k < 8; ++k) lastDate[k] = static_cast<char>('0' + digits[k]);
            lastDay = r.date();
          }
          dbf.setBytesIn(record, 6, std::string_view(lastDate, 8));
        }
        dbf.setIn(record, 7, dbfNumber(formatFixed(p.summedPrice, 2), 10));
        dbf.setBytesIn(record, 8, le::rawString(r.data() + TPhoneX::oDescription, TPhoneX::sDescription));
        dbf.setBytesIn(record, 9, le::rawString(r.data() + TPhoneX::oSecondText, TPhoneX::sSecondText));
        out += record;
      },
      [&dbf](std::string_view records) { dbf.postRecords(records); });
  dbf.close();
}

void WriteXml(const ListingLayout& layout, const CallBlocks& calls, const fs::path& path,
              std::string_view headerTitle, std::string_view title) {
  XmlRecordsWriter xml(path, headerTitle, title, columnCaptions(layout));
  // The records are made on every core and written in call order.
  formatListingRows(
      layout, calls,
      [&](long seq, const PricedCall& p, std::string& out) {
        thread_local std::vector<std::string> cells;
        layout.viewCells(seq, p, cells);
        xml.appendRecord(out, cells);
      },
      [&xml](std::string_view lines) { xml.writeRecords(lines); });
  xml.finish();
}

}  // namespace zunda
