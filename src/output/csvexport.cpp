#include "output/csvexport.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>

#include "base/config.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/calltable.h"
#include "output/listingrows.h"

namespace zunda {

char localeDecimalMark() {
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, loc);
  const char mark = radix && radix[0] && !radix[1] ? radix[0] : '.';
  freelocale(loc);
  return mark;
}

CsvDialect csvDialect(char decimalMark, std::optional<char> separator) {
  CsvDialect d;
  d.decimal = decimalMark == ',' ? ',' : '.';
  d.separator = separator ? *separator : (d.decimal == ',' ? ';' : ',');
  return d;
}

std::string csvField(std::string_view text, char separator, bool always) {
  const bool quote = always || text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos;
  if (!quote) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

namespace {

std::string numberText(double v, char decimal) {
  std::string s = formatDouble(v);
  if (decimal != '.')
    for (char& c : s)
      if (c == '.') c = decimal;
  return s;
}

std::string cellText(const TableCell& c, const CsvDialect& d) {
  if (c.empty) return {};
  switch (c.kind) {
    case CellKind::Text:
      return c.text;
    case CellKind::Count:
    case CellKind::Duration:
      return std::to_string(static_cast<long long>(c.number));
    // To the millionth of a crown: the column still adds up to the listing's total, without the
    // binary noise of "1.9999999999999996".
    case CellKind::Money:
      return numberText(std::round(c.number * 1e6) / 1e6, d.decimal);
    case CellKind::Date:
      return isoDate(static_cast<DayNumber>(c.number));
    case CellKind::Time:
      return isoTime(static_cast<DaySeconds>(c.number));
  }
  return {};
}

}  // namespace

void WriteCsv(const ListingLayout& layout, const TConfig& config, const CallBlocks& calls, const fs::path& path,
              const CsvDialect& d) {
  const CallTable table(layout);
  AtomicFileWriter writer(path);
  std::string buf = "\xEF\xBB\xBF";
  const auto& cols = table.columns();
  for (std::size_t k = 0; k < cols.size(); ++k) {
    std::string caption = cols[k].caption;
    if (cols[k].kind == CellKind::Duration) caption += " [s]";
    if (cols[k].kind == CellKind::Money) caption += " [" + std::string(trimView(config.fiTypeFin)) + "]";
    if (k) buf += d.separator;
    buf += csvField(caption, d.separator);
  }
  buf += "\r\n";
  writer.write(buf);
  // The rows are made on every core and written in call order.
  formatListingRows(
      layout, calls,
      [&](long seq, const PricedCall& p, std::string& out) {
        thread_local std::vector<TableCell> cells;
        table.row(seq, p, cells);
        for (std::size_t k = 0; k < cells.size(); ++k) {
          if (k) out += d.separator;
          out += csvField(cellText(cells[k], d), d.separator, cols[k].id == ColumnId::Number);
        }
        out += "\r\n";
      },
      [&writer](std::string_view rows) { writer.write(rows); });
  writer.commit();
}

}  // namespace zunda
