/*
 * Turns listing columns into typed spreadsheet cells. The constructor fixes one TableColumn per
 * layout column, with caption, cell kind and width. row() then fills a caller's reused cell vector
 * for one priced call. spreadsheetDay converts the program's day numbers to spreadsheet serials.
 */
#include "output/calltable.h"

#include "core/strutil.h"

namespace zunda {

namespace {

TableColumn tableColumn(ColumnId id) {
  switch (id) {
    case ColumnId::Sequence:
      return {id, "Poř.", CellKind::Count, 7};
    case ColumnId::Extension:
      return {id, "Pobočka", CellKind::Text, 9};
    case ColumnId::Line:
      return {id, "Vnější linka", CellKind::Text, 12};
    case ColumnId::Number:
      return {id, "Číslo", CellKind::Text, 18};
    case ColumnId::Impulses:
      return {id, "Impulsy", CellKind::Count, 9};
    case ColumnId::Duration:
      return {id, "Délka", CellKind::Duration, 10};
    case ColumnId::Time:
      return {id, "Čas", CellKind::Time, 9};
    case ColumnId::Date:
      return {id, "Datum", CellKind::Date, 11};
    case ColumnId::Price:
      return {id, "Cena", CellKind::Money, 13};
    case ColumnId::PlaceName:
      return {id, "Místo/Jméno", CellKind::Text, 40};
  }
  // An id not handled above gets an untitled text column ten characters wide.
  return {id, "", CellKind::Text, 10};
}

// Control characters mean nothing in a cell, and XML (which XLSX is) cannot hold most of them.
std::string cellText(std::string_view s) {
  // Trims first, then turns each byte below 0x20 into a space. The bytes of UTF-8 multibyte
  // characters are all 0x80 or above, so they stay as they are.
  std::string t = trim(s);
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return t;
}

}  // namespace

double spreadsheetDay(DayNumber day) {
  // 30 December 1899 gives 0 and 31 December 1899 gives 1.
  return static_cast<double>(day - dayNumber(1899, 12, 30));
}

CallTable::CallTable(const ListingLayout& layout) : layout_(layout) {
  const auto& cols = layout.columns();
  for (const auto& c : cols) columns_.push_back(tableColumn(c.id));
}

void CallTable::row(long seq, const PricedCall& call, std::vector<TableCell>& cells) const {
  const TPhoneX& r = call.record;
  // resize keeps the existing strings so their buffers are reused. Every field is reset below
  // because a cell may still hold the previous call's values.
  cells.resize(columns_.size());
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    TableCell& c = cells[i];
    c.kind = columns_[i].kind;
    c.empty = false;
    c.number = 0;
    c.text.clear();
    switch (columns_[i].id) {
      case ColumnId::Sequence:
        c.number = static_cast<double>(seq);
        break;
      case ColumnId::Extension:
        c.text = cellText(r.extension());
        break;
      case ColumnId::Line:
        c.text = cellText(r.line());
        break;
      case ColumnId::Number:
        c.text = cellText(r.numberView());
        break;
      case ColumnId::Impulses:
        c.number = r.impulses();
        break;
      case ColumnId::Duration:
        // A negative duration is written as 0.
        c.number = r.duration() < 0 ? 0 : r.duration();
        break;
      case ColumnId::Time:
        // A negative time (or date, below) means it is unset: the cell is flagged empty and its
        // number is 0.
        c.empty = r.time() < 0;
        c.number = c.empty ? 0 : r.time();
        break;
      case ColumnId::Date:
        c.empty = r.date() < 0;
        c.number = c.empty ? 0 : r.date();
        break;
      case ColumnId::Price:
        c.number = call.summedPrice;
        break;
      case ColumnId::PlaceName:
        c.text = cellText(layout_.placeNameText(r));
        break;
    }
  }
}

}  // namespace zunda
