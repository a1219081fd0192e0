#include "output/listinglayout.h"

#include <algorithm>
#include <charconv>

#include "base/config.h"
#include "core/cp1250.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/charpad.h"
#include "output/markupescape.h"
#include "views/selectionfilter.h"

namespace zunda {

namespace {

char separatorOr(std::uint8_t c, char fallback) { return c == 0 ? fallback : static_cast<char>(c); }

void put2(std::string& out, int v) {
  out += static_cast<char>('0' + (v / 10) % 10);
  out += static_cast<char>('0' + v % 10);
}

// "%.4d": at least four digits, zero-padded, the sign before them.
void appendZeroPadded4(std::string& out, std::int32_t v) {
  char digits[16];
  const std::int64_t a = v < 0 ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
  const auto end = std::to_chars(digits, digits + sizeof digits, a).ptr;
  const std::size_t n = static_cast<std::size_t>(end - digits);
  if (v < 0) out += '-';
  if (n < 4) out.append(4 - n, '0');
  out.append(digits, n);
}

void appendNumber(std::string& out, long long v) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

// trim() of the text itself.
void trimInPlace(std::string& s) {
  const std::string_view t = trimView(s);
  const std::size_t lead = static_cast<std::size_t>(t.data() - s.data());
  s.erase(lead + t.size());
  s.erase(0, lead);
}

// padLeftChars appended: the text after blanks up to `width` characters.
void appendPaddedLeft(std::string& out, std::string_view s, std::size_t width) {
  const std::size_t n = asciiPrefix(s) == s.size() ? s.size() : utf8Length(s);
  if (n < width) out.append(width - n, ' ');
  out += s;
}

constexpr std::string_view kWeekdays[] = {"Ne", "Po", "Út", "St", "Čt", "Pá", "So"};

}  // namespace

std::string_view weekdayLabel(DayNumber day) { return kWeekdays[weekday(day)]; }

ListingLayout::ListingLayout(const TConfig& c, ListingServices services)
    : services_(std::move(services)),
      display_(c.optDisplay),
      intsIdents_(c.exIntsIdents),
      extsIdents_(c.exExtsIdents),
      dateChar_(separatorOr(c.fiDateChar, '.')),
      timeChar_(separatorOr(c.fiTimeChar, ':')),
      fillChar_(separatorOr(c.fiLongChar, ' ')),
      currency_(c.fiTypeFin) {
  widths_.assign(c.headerSectionWidths.begin(), c.headerSectionWidths.end());
  const std::uint32_t d = display_;
  auto on = [d](std::uint32_t bit) { return (d & bit) != 0; };
  if (on(display::Sequence)) columns_.push_back({ColumnId::Sequence, "Poř.", 'R', 0, "Poř."});
  if (on(display::Extension)) columns_.push_back({ColumnId::Extension, "Pb", 'C', 1, "Pb"});
  if (on(display::Line)) columns_.push_back({ColumnId::Line, "VnL", 'C', 2, "VnL"});
  if (on(display::Number)) {
    if (on(display::WideNumber)) columns_.push_back({ColumnId::Number, "Číslo..", 'L', 3, "Číslo"});
    else columns_.push_back({ColumnId::Number, "Číslo", 'L', 4, "Číslo"});
  }
  if (on(display::Impulses)) columns_.push_back({ColumnId::Impulses, "Imp.", 'R', 5, "Imp."});
  if (on(display::Duration)) {
    if (on(display::DurationHms)) columns_.push_back({ColumnId::Duration, "DélkaR", 'R', 7, "Délka"});
    else columns_.push_back({ColumnId::Duration, "Délka", 'R', 6, "Délka"});
  }
  if (on(display::Time)) {
    if (on(display::TimeSeconds)) columns_.push_back({ColumnId::Time, "Čas+", 'C', 9, "Čas"});
    else columns_.push_back({ColumnId::Time, "Čas", 'C', 8, "Čas"});
  }
  if (on(display::Date)) {
    if (on(display::DayName)) columns_.push_back({ColumnId::Date, "Datum+", 'C', 10, "Datum"});
    else columns_.push_back({ColumnId::Date, "Datum", 'C', 11, "Datum"});
  }
  if (on(display::Price)) columns_.push_back({ColumnId::Price, "Cena", 'U', 12, "Cena"});
  if (on(display::PlaceName) || on(display::NameOnly)) columns_.push_back({ColumnId::PlaceName, "Místo/Jméno", 'X', 13, "Místo/Jméno"});
}

std::string ListingLayout::dateText(DayNumber day) const {
  if (day < 0) return {};
  CivilDate cd = civilDate(day);
  std::string s;
  s.reserve(10);
  put2(s, cd.day);
  s += dateChar_;
  put2(s, cd.month);
  s += dateChar_;
  put2(s, cd.year / 100);
  put2(s, cd.year % 100);
  return s;
}

std::string ListingLayout::timeText(DaySeconds t) const {
  if (t < 0) return {};
  std::string s;
  s.reserve(8);
  put2(s, (t / 3600) % 24);
  s += timeChar_;
  put2(s, (t / 60) % 60);
  s += timeChar_;
  put2(s, t % 60);
  return s;
}

std::string ListingLayout::moneyWithCurrency(double price) const {
  std::string s;
  appendMoneyWithCurrency(s, price);
  return s;
}

void ListingLayout::appendMoneyWithCurrency(std::string& out, double price) const {
  out += services_.money(price);
  out += ' ';
  out += currency_;
  out += "  ";
}

std::string ListingLayout::numberCell(const TPhoneX& r, bool fixedWidth) const {
  std::string n(trimView(r.numberView()));
  const bool wide = display_ & display::WideNumber;
  const std::size_t width = wide ? 16 : 10;
  if (fixedWidth && !wide && n.size() > width) {
    n.resize(width - 1);
    n += "…";
  }
  return padRightChars(n, width, (display_ & display::FillNumber) ? fillChar_ : ' ');
}

std::string ListingLayout::durationCell(std::int32_t seconds) const {
  if (!(display_ & display::DurationHms)) return std::to_string(seconds);
  std::int64_t s = seconds < 0 ? 0 : seconds;
  std::string t = std::to_string(s / 3600);
  t += timeChar_;
  put2(t, static_cast<int>((s / 60) % 60));
  t += timeChar_;
  put2(t, static_cast<int>(s % 60));
  for (char& c : t) {
    if (c != '0' && c != timeChar_) break;
    c = ' ';
  }
  return t;
}

std::string ListingLayout::timeCell(DaySeconds t) const {
  std::string s;
  appendTimeCell(s, t);
  return s;
}

void ListingLayout::appendTimeCell(std::string& out, DaySeconds t) const {
  const bool seconds = display_ & display::TimeSeconds;
  if (t < 0) {
    out.append(seconds ? 8 : 5, ' ');
    return;
  }
  put2(out, (t / 3600) % 24);
  out += timeChar_;
  put2(out, (t / 60) % 60);
  if (!seconds) return;
  out += timeChar_;
  put2(out, t % 60);
}

std::string ListingLayout::dateCell(DayNumber d) const {
  std::string s;
  appendDateCell(s, d);
  return s;
}

void ListingLayout::appendDateCell(std::string& out, DayNumber d) const {
  const bool fullYear = display_ & display::FourDigitYear;
  if (display_ & display::DayName) {
    if (d < 0) {
      out.append(3, ' ');
    } else {
      const std::string_view label = weekdayLabel(d);
      out += label;
      const std::size_t n = utf8Length(label);
      if (n < 3) out.append(3 - n, ' ');
    }
  }
  if (d < 0) {
    out.append(fullYear ? 10 : 8, ' ');
    return;
  }
  // Listed calls come mostly in date order: the last day's date is kept.
  thread_local DayNumber lastDay = -1;
  thread_local CivilDate last{};
  if (d != lastDay) {
    last = civilDate(d);
    lastDay = d;
  }
  put2(out, last.day);
  out += dateChar_;
  put2(out, last.month);
  out += dateChar_;
  if (fullYear) put2(out, last.year / 100);  // "dd.mm.yy" without the century
  put2(out, last.year % 100);
}

std::string ListingLayout::placeName(const TPhoneX& r, bool forHtml, bool& hasName) const {
  std::string name = r.secondText();
  std::string place = r.description();
  if (forHtml) {
    name = htmlEscape(name);
    place = htmlEscape(place);
  }
  hasName = !name.empty();
  if (display_ & display::NameOnly) return hasName ? " [" + name + "]" : place;
  if (!hasName) return place;
  std::string s = " [" + name + "]";
  if (display_ & display::NameAndPlace) s += " " + place;
  return s;
}

std::string ListingLayout::ListingLine(long seq, const PricedCall& call) const {
  std::string line;
  line.reserve(128);
  appendListingLine(line, seq, call);
  return line;
}

void ListingLayout::appendListingLine(std::string& line, long seq, const PricedCall& call) const {
  const TPhoneX& r = call.record;
  thread_local std::string text;
  for (const auto& col : columns_) {
    switch (col.id) {
      case ColumnId::Sequence:
        appendPaddedLeft(line, std::to_string(seq), 5);
        line += '.';
        break;
      case ColumnId::Extension:
        text.clear();
        appendFromCp1250(text, r.extensionBytes());
        appendPaddedLeft(line, text, intsIdents_);
        line += '-';
        break;
      case ColumnId::Line:
        text.clear();
        appendFromCp1250(text, r.lineBytes());
        appendPaddedLeft(line, text, extsIdents_);
        line += '-';
        break;
      case ColumnId::Number: line += numberCell(r, true); line += '='; break;
      case ColumnId::Impulses: appendZeroPadded4(line, r.impulses()); line += ' '; break;
      case ColumnId::Duration:
        if (display_ & display::DurationHms) appendPaddedLeft(line, durationCell(r.duration()), 6);
        else appendZeroPadded4(line, r.duration());
        line += ' ';
        break;
      case ColumnId::Time: appendTimeCell(line, r.time()); line += ' '; break;
      case ColumnId::Date: appendDateCell(line, r.date()); line += ' '; break;
      case ColumnId::Price:
        text.clear();
        appendMoneyWithCurrency(text, call.linePrice);
        appendPaddedLeft(line, text, 12);
        break;
      case ColumnId::PlaceName: {
        bool hasName = false;
        line += placeName(r, false, hasName);
        break;
      }
    }
  }
}

void ListingLayout::viewCells(long seq, const PricedCall& call, std::vector<std::string>& cells) const {
  const TPhoneX& r = call.record;
  // The cells are rewritten in place, so a reused vector makes no new strings.
  cells.resize(columns_.size());
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    std::string& cell = cells[k];
    cell.clear();
    switch (columns_[k].id) {
      case ColumnId::Sequence: appendNumber(cell, seq); break;
      case ColumnId::Extension: appendFromCp1250(cell, r.extensionBytes()); break;
      case ColumnId::Line: appendFromCp1250(cell, r.lineBytes()); break;
      case ColumnId::Number: cell = numberCell(r, false); break;
      case ColumnId::Impulses: appendNumber(cell, r.impulses()); break;
      case ColumnId::Duration: cell = durationCell(r.duration()); break;
      case ColumnId::Time:
        appendTimeCell(cell, r.time());
        trimInPlace(cell);
        break;
      case ColumnId::Date:
        appendDateCell(cell, r.date());
        trimInPlace(cell);
        break;
      case ColumnId::Price: appendMoneyWithCurrency(cell, call.linePrice); break;
      case ColumnId::PlaceName: {
        bool hasName = false;
        cell = placeName(r, false, hasName);
        break;
      }
    }
  }
}

std::string ListingLayout::ViewLine(long seq, const PricedCall& call, bool forHtml) const {
  std::vector<std::string> cells;
  viewCells(seq, call, cells);
  std::string line;
  line.reserve(160);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    line += columns_[i].tag;
    line += '\b';
    if (columns_[i].id == ColumnId::PlaceName) {
      bool hasName = false;
      line += placeName(call.record, forHtml, hasName);
      if (!hasName) line += '\t';
      continue;
    }
    line += cells[i];
    line += '\t';
  }
  return line;
}

std::string ListingLayout::HeaderLine() const {
  std::string h;
  for (const auto& col : columns_) {
    switch (col.id) {
      case ColumnId::Sequence: h += "Poř.  "; break;
      case ColumnId::Extension: h += padRightChars("Pb", intsIdents_) + " "; break;
      case ColumnId::Line: h += padRightChars("VnL", extsIdents_); break;
      case ColumnId::Number: h += padRightChars(" Číslo", (display_ & display::WideNumber) ? 17 : 11); break;
      case ColumnId::Impulses: h += " Imp."; break;
      case ColumnId::Duration: h += (display_ & display::DurationHms) ? " Délka  " : " Délka"; break;
      case ColumnId::Time: h += (display_ & display::TimeSeconds) ? padRightChars(" Čas  ", 8) : " Čas  "; break;
      case ColumnId::Date:
        if (display_ & display::DayName) h += "   ";
        h += " Datum " + std::string(8, ' ');
        break;
      case ColumnId::Price: h += "Cena " + std::string(5, ' '); break;
      case ColumnId::PlaceName: h += " Místo/Jméno"; break;
    }
  }
  return h;
}

std::string ListingLayout::HeaderSections() const {
  std::string s = "18\b";
  for (const auto& col : columns_) {
    int w = col.widthIndex < static_cast<int>(widths_.size()) ? widths_[col.widthIndex] : 0;
    s += "\t" + std::to_string(w) + "\b" + std::string(col.caption);
  }
  return s;
}

std::string ListTitle(ViewKind view, std::string_view name, const TConfig& config) {
  std::string t;
  switch (view) {
    case ViewKind::General: t = "Tisk všech záznamů o hovorech ve výběru "; break;
    case ViewKind::Extension: t = "Tisk záznamů o hovorech výčtem pro pobočku "; break;
    case ViewKind::Line: t = "Tisk záznamů o hovorech výčtem pro vn. linku "; break;
    case ViewKind::Group: t = "Tisk záznamů o hovorech výčtem pro skupinu "; break;
  }
  const char d = separatorOr(config.fiDateChar, '.');
  const std::string format = std::string("dd") + d + "mm" + d + "yyyy";
  std::string from = formatDate(config.fiDateFrom, format), to = formatDate(config.fiDateTo, format);
  // A window that is not whole days says where it starts and ends.
  if (!filterCoversWholeDays(config)) {
    const char c = separatorOr(config.fiTimeChar, ':');
    const std::string timeFormat = std::string("hh") + c + "mm" + c + "ss";
    from += " " + formatTime(std::max<DaySeconds>(config.fiTimeFrom, 0), timeFormat);
    to += " " + formatTime(filterTimeTo(config), timeFormat);
  }
  return t + std::string(name) + " od " + from + " do " + to + ".";
}

PriceLineParts priceLineParts(int preferencesTariff, std::string_view sum, long long impulses) {
  const std::string imp = impulses >= 1 ? " {" + std::to_string(impulses) + " tarifních impulsů}" : std::string();
  const std::string s(sum);
  switch (preferencesTariff) {
    case 0: return {"Cena z tarifních imp.:", s + imp};
    case 2: return {"Koncová cena:", s + imp};
    case 3: return {"Cena z časových imp.:", s + imp};
    case 4: return {"Cena ze spouštěcího imp.:", s + imp};
    default: return {"Cena spočtená:", s};
  }
}

std::string priceLine(int preferencesTariff, std::string_view sum, long long impulses) {
  const std::string imp = impulses >= 1 ? " {" + std::to_string(impulses) + " tarifních impulsů}" : std::string();
  const std::string s(sum);
  switch (preferencesTariff) {
    case 0: return "Cena z tarifních imp.: " + s + imp;
    case 2: return padRightChars("Koncová cena: ", 23) + s + imp;
    case 3: return "Cena z časových imp.:  " + s + imp;
    case 4: return "Cena ze spouštěcího imp.: " + s + imp;
    default: return padRightChars("Cena spočtená:", 23) + s;
  }
}

}  // namespace zunda
