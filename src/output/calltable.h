#pragma once
// The listing as a table of typed cells for spreadsheets: the columns the listing shows
// (optDisplay), each cell a text, a whole number, an amount of money, a date, a time of day or a
// duration, so that a spreadsheet can sort and sum them. Texts are whole (the called number is
// neither cut nor padded as in the fixed-width line); the price is the summed price, unrounded,
// so the sum of the column is the listing's total.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/listinglayout.h"

namespace zunda {

enum class CellKind { Text, Count, Money, Date, Time, Duration };

struct TableColumn {
  ColumnId id;
  std::string caption;  // the caption of a spreadsheet column ("Pobočka", "Cena", ...)
  CellKind kind;
  int width;  // a fitting column width in characters
};

struct TableCell {
  CellKind kind = CellKind::Text;
  bool empty = false;  // an unset date or time
  double number = 0;   // Count, Money; Date: the day number; Time, Duration: seconds
  std::string text;    // Text
};

class CallTable {
 public:
  explicit CallTable(const ListingLayout& layout);
  const std::vector<TableColumn>& columns() const { return columns_; }
  // The cells of one call (seq counting from 1), one per column, into a reused vector. Reads only
  // the table and the layout, so rows may be made on several threads.
  void row(long seq, const PricedCall& call, std::vector<TableCell>& cells) const;

 private:
  const ListingLayout& layout_;
  std::vector<TableColumn> columns_;
};

// The serial number of a day in spreadsheets (days since 30 December 1899).
double spreadsheetDay(DayNumber day);

}  // namespace zunda
