#include "output/xlsxexport.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/config.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/strutil.h"
#include "output/calltable.h"

#if ZUNDA_HAVE_XLSX
#include <xlsxwriter.h>
#endif

namespace zunda {

std::string xlsxSheetName(std::string_view text) {
  std::string name;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size() && chars < 31;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    len = std::min(len, text.size() - i);
    if (len == 1 && std::string_view("[]:*?/\\").find(text[i]) != std::string_view::npos)
      name += '_';
    else
      name.append(text.substr(i, len));
    i += len;
    ++chars;
  }
  name = trim(name);
  if (name.empty() || name.front() == '\'' || name.back() == '\'') name = "_" + name + "_";
  return name;
}

#if ZUNDA_HAVE_XLSX

namespace {

std::string columnLetters(std::size_t col) {
  std::string s;
  ++col;
  while (col > 0) {
    s.insert(s.begin(), static_cast<char>('A' + (col - 1) % 26));
    col = (col - 1) / 26;
  }
  return s;
}

class Workbook {
 public:
  Workbook(const fs::path& file, const XlsxOptions& options, const TConfig& config) {
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    o.use_zip64 = LXW_TRUE;
    wb_ = workbook_new_opt(file.c_str(), &o);
    if (!wb_) throw FileError(file.string(), "sešit nelze založit");
    title_ = std::string(options.title);
    author_ = std::string(options.author);
    lxw_doc_properties props{};
    props.title = title_.data();
    props.author = author_.data();
    workbook_set_properties(wb_, &props);

    header_ = workbook_add_format(wb_);
    format_set_bold(header_);
    format_set_bottom(header_, LXW_BORDER_THIN);
    format_set_text_wrap(header_);
    total_ = workbook_add_format(wb_);
    format_set_bold(total_);
    format_set_top(total_, LXW_BORDER_THIN);
    const std::string currency(trimView(config.fiTypeFin));
    moneyFormat_ = "#,##0.00" + (currency.empty() ? std::string() : " \"" + currency + "\"");
    money_ = numbered(moneyFormat_, false);
    moneyTotal_ = numbered(moneyFormat_, true);
    count_ = numbered("0", false);
    countTotal_ = numbered("0", true);
    callsTotal_ = numbered("0\" hov.\"", true);
    date_ = numbered("d.m.yyyy", false);
    time_ = numbered("hh:mm:ss", false);
    duration_ = numbered("[h]:mm:ss", false);
    durationTotal_ = numbered("[h]:mm:ss", true);
  }
  ~Workbook() {
    // A workbook not closed on purpose (an error on the way) is closed to release its memory;
    // its file is the temporary one, removed by the caller's writer.
    if (wb_) workbook_close(wb_);
  }

  void sheet(std::string_view name, const CallTable& table, const ListingLayout& layout, const CallSequence& calls,
             const std::vector<std::size_t>* subset) {
    const std::size_t n = subset ? subset->size() : calls.size();
    if (n > kXlsxMaxCallsPerSheet)
      throw Error("List sešitu pojme nejvýše " + std::to_string(kXlsxMaxCallsPerSheet) + " hovorů, vybráno je " +
                  std::to_string(n) + "; rozdělte výběr po pobočkách nebo po obdobích.");
    lxw_worksheet* ws = workbook_add_worksheet(wb_, uniqueName(name).c_str());
    if (!ws) throw Error("list sešitu nelze založit: " + std::string(name));
    const auto& cols = table.columns();
    for (std::size_t k = 0; k < cols.size(); ++k)
      worksheet_set_column(ws, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k), cols[k].width, nullptr);
    worksheet_freeze_panes(ws, 1, 0);
    // The filter covers the calls, not the totals row; set before the rows are streamed.
    if (n > 0) worksheet_autofilter(ws, 0, 0, static_cast<lxw_row_t>(n), static_cast<lxw_col_t>(cols.size() - 1));
    for (std::size_t k = 0; k < cols.size(); ++k)
      worksheet_write_string(ws, 0, static_cast<lxw_col_t>(k), cols[k].caption.c_str(), header_);

    std::vector<TableCell> cells;
    std::vector<double> sums(cols.size(), 0.0);
    for (std::size_t i = 0; i < n; ++i) {
      const TPhoneX& record = calls[subset ? (*subset)[i] : i];
      table.row(static_cast<long>(i + 1), layout.price(record), cells);
      const auto row = static_cast<lxw_row_t>(i + 1);
      for (std::size_t k = 0; k < cells.size(); ++k) {
        const TableCell& c = cells[k];
        const auto col = static_cast<lxw_col_t>(k);
        if (c.empty) continue;
        sums[k] += c.number;
        switch (c.kind) {
          case CellKind::Text:
            if (!c.text.empty()) worksheet_write_string(ws, row, col, c.text.c_str(), nullptr);
            break;
          case CellKind::Count:
            worksheet_write_number(ws, row, col, c.number, count_);
            break;
          case CellKind::Money:
            worksheet_write_number(ws, row, col, c.number, money_);
            break;
          case CellKind::Date:
            worksheet_write_number(ws, row, col, spreadsheetDay(static_cast<DayNumber>(c.number)), date_);
            break;
          case CellKind::Time:
            worksheet_write_number(ws, row, col, c.number / 86400.0, time_);
            break;
          case CellKind::Duration:
            worksheet_write_number(ws, row, col, c.number / 86400.0, duration_);
            break;
        }
      }
    }
    // The totals row: "Celkem", the number of calls under the first text column after it, and
    // the sums of impulses, durations and prices.
    const auto totalRow = static_cast<lxw_row_t>(n + 1);
    worksheet_write_string(ws, totalRow, 0, "Celkem", total_);
    bool countWritten = false;
    for (std::size_t k = 1; k < cols.size(); ++k) {
      const auto col = static_cast<lxw_col_t>(k);
      const std::string range =
          n == 0 ? std::string() : columnLetters(k) + "2:" + columnLetters(k) + std::to_string(n + 1);
      auto sum = [&](lxw_format* f, double value) {
        if (n == 0)
          worksheet_write_number(ws, totalRow, col, 0, f);
        else
          worksheet_write_formula_num(ws, totalRow, col, ("=SUM(" + range + ")").c_str(), f, value);
      };
      switch (cols[k].kind) {
        case CellKind::Money:
          sum(moneyTotal_, sums[k]);
          break;
        case CellKind::Duration:
          sum(durationTotal_, sums[k] / 86400.0);
          break;
        case CellKind::Count:
          if (cols[k].id == ColumnId::Impulses) sum(countTotal_, sums[k]);
          break;
        case CellKind::Text:
          if (!countWritten) {
            worksheet_write_number(ws, totalRow, col, static_cast<double>(n), callsTotal_);
            countWritten = true;
          }
          break;
        default:
          break;
      }
    }
  }

  void close(const fs::path& file) {
    lxw_error e = workbook_close(wb_);
    wb_ = nullptr;
    if (e != LXW_NO_ERROR) throw FileError(file.string(), lxw_strerror(e));
  }

 private:
  lxw_format* numbered(const std::string& format, bool bold) {
    lxw_format* f = workbook_add_format(wb_);
    format_set_num_format(f, format.c_str());
    if (bold) {
      format_set_bold(f);
      format_set_top(f, LXW_BORDER_THIN);
    }
    return f;
  }
  // Sheet names are unique regardless of case.
  std::string uniqueName(std::string_view wanted) {
    std::string base = xlsxSheetName(wanted);
    std::string name = base;
    for (int k = 2; used_.count(upperCz(name)); ++k) {
      const std::string suffix = " (" + std::to_string(k) + ")";
      std::string cut = base;
      while (!cut.empty() && utf8Length(cut) + suffix.size() > 31) {
        char last;
        do {
          last = cut.back();
          cut.pop_back();
        } while (!cut.empty() && (static_cast<unsigned char>(last) & 0xC0) == 0x80);
      }
      name = cut + suffix;
    }
    used_.insert(upperCz(name));
    return name;
  }

  lxw_workbook* wb_ = nullptr;
  std::string title_, author_, moneyFormat_;
  std::set<std::string> used_;
  lxw_format *header_, *total_, *money_, *moneyTotal_, *count_, *countTotal_, *callsTotal_, *date_, *time_, *duration_,
      *durationTotal_;
};

}  // namespace

bool xlsxAvailable() {
  return true;
}

void WriteXlsx(const ListingLayout& layout, const TConfig& config, const CallSequence& calls, const fs::path& path,
               const XlsxOptions& options) {
  const CallTable table(layout);
  // The workbook is written into the safe writer's temporary file, which then replaces the target.
  AtomicFileWriter writer(path);
  Workbook wb(writer.temporaryPath(), options, config);
  if (!options.sheetPerExtension) {
    wb.sheet("Hovory", table, layout, calls, nullptr);
  } else {
    std::map<std::string, std::vector<std::size_t>> byExtension;
    for (std::size_t i = 0; i < calls.size(); ++i) byExtension[trim(calls[i].extension())].push_back(i);
    if (byExtension.empty()) wb.sheet("Hovory", table, layout, calls, nullptr);
    // Extensions in numeric order where they are numbers ("9" before "10").
    std::vector<const std::string*> order;
    for (const auto& [ext, _] : byExtension) order.push_back(&ext);
    std::stable_sort(order.begin(), order.end(), [](const std::string* a, const std::string* b) {
      return a->size() != b->size() ? a->size() < b->size() : *a < *b;
    });
    for (const std::string* ext : order)
      wb.sheet(ext->empty() ? "(bez pobočky)" : "Pobočka " + *ext, table, layout, calls, &byExtension[*ext]);
  }
  wb.close(path);
  writer.commit();
}

#else

bool xlsxAvailable() {
  return false;
}

void WriteXlsx(const ListingLayout&, const TConfig&, const CallSequence&, const fs::path&, const XlsxOptions&) {
  throw Error("Tato sestava programu neumí zapsat soubor XLSX (chybí knihovna libxlsxwriter).");
}

#endif

}  // namespace zunda
