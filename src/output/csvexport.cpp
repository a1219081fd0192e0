#include "output/csvexport.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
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
  std::string out;
  appendCsvField(out, text, separator, always);
  return out;
}

void appendCsvField(std::string& out, std::string_view text, char separator, bool always) {
  bool quote = always;
  for (std::size_t i = 0; !quote && i < text.size(); ++i) {
    const char c = text[i];
    quote = c == separator || c == '"' || c == '\r' || c == '\n';
  }
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

namespace {

// A cell's text appended to `out`.
void appendCellText(std::string& out, const TableCell& c, const CsvDialect& d) {
  if (c.empty) return;
  char buf[64];
  switch (c.kind) {
    case CellKind::Text:
      out += c.text;
      return;
    case CellKind::Count:
    case CellKind::Duration:
      out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(c.number)).ptr);
      return;
    // To the millionth of a crown: the column still adds up to the listing's total, without the
    // binary noise of "1.9999999999999996".
    case CellKind::Money: {
      const std::size_t from = out.size();
      const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::round(c.number * 1e6) / 1e6);
      if (ec != std::errc()) out += '0';
      else out.append(buf, end);
      if (d.decimal != '.')
        for (std::size_t k = from; k < out.size(); ++k)
          if (out[k] == '.') out[k] = d.decimal;
      return;
    }
    case CellKind::Date:
      appendIsoDate(out, static_cast<DayNumber>(c.number));
      return;
    case CellKind::Time:
      appendIsoTime(out, static_cast<DaySeconds>(c.number));
      return;
  }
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
        thread_local std::string text;
        table.row(seq, p, cells);
        for (std::size_t k = 0; k < cells.size(); ++k) {
          if (k) out += d.separator;
          text.clear();
          appendCellText(text, cells[k], d);
          appendCsvField(out, text, d.separator, cols[k].id == ColumnId::Number);
        }
        out += "\r\n";
      },
      [&writer](std::string_view rows) { writer.write(rows); });
  writer.commit();
}

}  // namespace zunda
