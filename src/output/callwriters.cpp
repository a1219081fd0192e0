#include "output/callwriters.h"

#include <cstdio>

#include "base/config.h"
#include "core/cp1250.h"
#include "core/embedded.h"
#include "core/error.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/htmltable.h"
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
                     const CallSequence& calls, const fs::path& path, const DocumentAuthor& author) {
  const std::vector<std::string> lines = listingTemplateLines();
  TemplateTokens tokens = TemplateTokens::ScanTemplate(lines);
  const std::string header = layout.HeaderLine();
  tokens.SetWord("W_FILETITLE", "Výčetka");
  tokens.SetWord("W_AUTHOR", author.program);
  tokens.SetWord("W_OPERATOR", author.operatorName);
  tokens.SetWord("W_VYTITLE", title);
  tokens.SetWord("W_VYCETTITLE", header);
  tokens.SetWord("W_ODDELOVAC1", std::string(utf8Length(header), '='));
  tokens.SetWord("W_POCETRADKU", std::to_string(calls.size()));
  double sum = 0;
  long long impulses = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    PricedCall p = layout.price(calls[i]);
    sum += p.summedPrice;
    impulses += p.record.impulses();
    tokens.AddRow("S_VYCETDATA", layout.ListingLine(static_cast<long>(i + 1), p), static_cast<int>(i + 1), 1);
  }
  // The template holds the label and the value of the price line in two places.
  const PriceLineParts price = priceLineParts(config.fiPreferencesTariff, layout.moneyWithCurrency(sum), impulses);
  tokens.SetWord("W_CENANAZEV", price.label);
  tokens.SetWord("W_CENAKC", price.value);
  tokens.FillTemplate(lines, path);
}

std::vector<std::string> columnCaptions(const ListingLayout& layout) {
  std::vector<std::string> captions;
  for (const auto& c : layout.columns()) captions.emplace_back(c.caption);
  return captions;
}

void WriteHtml(const ListingLayout& layout, const CallSequence& calls, const fs::path& path,
               std::string_view headerTitle, std::string_view title, int preferencesTariff) {
  std::vector<std::string> headings, alignments;
  for (const auto& c : layout.columns()) {
    headings.emplace_back(c.heading);
    alignments.emplace_back(c.tag == 'R' || c.tag == 'U' ? "right" : c.tag == 'C' ? "center" : "left");
  }
  HtmlTableWriter html(path, headerTitle, title, headings, std::move(alignments));
  std::vector<std::string> cells;
  double sum = 0;
  long long impulses = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const PricedCall p = layout.price(calls[i]);
    sum += p.summedPrice;
    impulses += p.record.impulses();
    layout.viewCells(static_cast<long>(i + 1), p, cells);
    for (auto& c : cells) c = trim(c);
    html.row(cells);
  }
  // The totals as the text listing words them, the blank runs of its fixed columns squeezed.
  const PriceLineParts price = priceLineParts(preferencesTariff, layout.moneyWithCurrency(sum), impulses);
  std::string value;
  for (char ch : trim(price.value))
    if (ch != ' ' || value.empty() || value.back() != ' ') value += ch;
  html.finish({"<p><b>Počet hovorů: " + std::to_string(calls.size()) + "<br>",
               htmlEscape(price.label) + " " + htmlEscape(value) + "</b></p>"});
}

const std::vector<DbfField>& callDbfFields() {
  static const std::vector<DbfField> fields = {
      {"INT", 'N', 8, 0},  {"EXT", 'N', 8, 0},  {"NUM", 'C', 24, 0},  {"IMP", 'N', 8, 0},   {"LEN", 'N', 8, 0},
      {"TIME", 'C', 8, 0}, {"DATE", 'D', 8, 0}, {"CENA", 'F', 10, 2}, {"NOTE", 'C', 64, 0}, {"NAME", 'C', 64, 0},
  };
  return fields;
}

void WriteDbf(const ListingLayout& layout, const CallSequence& calls, const fs::path& path, DayNumber today) {
  TDBase3Plus dbf(path, callDbfFields(), static_cast<std::uint32_t>(calls.size()), today);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const PricedCall p = layout.price(calls[i]);
    const TPhoneX& r = p.record;
    dbf.set(0, r.extension());
    dbf.set(1, r.line());
    dbf.set(2, r.numberView());
    dbf.set(3, std::to_string(r.impulses()));
    dbf.set(4, std::to_string(r.duration()));
    if (r.time() >= 0) dbf.set(5, isoTime(r.time()));
    if (r.date() >= 0) {
      const CivilDate d = civilDate(r.date());
      char text[16];
      std::snprintf(text, sizeof text, "%04d%02d%02d", d.year % 10000, d.month, d.day);
      dbf.set(6, text);
    }
    dbf.set(7, dbfNumber(formatFixed(p.summedPrice, 2), 10));
    dbf.set(8, r.description());
    dbf.set(9, r.secondText());
    dbf.post();
  }
  dbf.close();
}

void WriteXml(const ListingLayout& layout, const CallSequence& calls, const fs::path& path,
              std::string_view headerTitle, std::string_view title) {
  XmlRecordsWriter xml(path, headerTitle, title, columnCaptions(layout));
  // The records are made on every core and written in call order.
  formatInOrder(
      calls.size(),
      [&](std::size_t i, std::string& out) {
        thread_local std::vector<std::string> cells;
        layout.viewCells(static_cast<long>(i + 1), layout.price(calls[i]), cells);
        xml.appendRecord(out, cells);
      },
      [&xml](std::string_view lines) { xml.writeRecords(lines); });
  xml.finish();
}

}  // namespace zunda
