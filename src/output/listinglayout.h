#pragma once
// The column model of every listing: which columns are switched on (optDisplay), their captions
// and widths, and the three line forms built from one call: the fixed-width text line of the
// clipboard, text listing and printed listing; the tagged view line of the views and the HTML
// and XML files; and the description of the view headers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"
#include "output/listingservices.h"

namespace zunda {

struct TConfig;

// Bits of optDisplay.
namespace display {
inline constexpr std::uint32_t Extension = 0x01, Line = 0x02, Number = 0x04, Impulses = 0x08, Duration = 0x10,
                               Time = 0x20, Date = 0x40, Price = 0x80;
inline constexpr std::uint32_t PlaceName = 0x0100, NameAndPlace = 0x0200, WideNumber = 0x0400,
                               TimeSeconds = 0x0800, DurationHms = 0x1000, DayName = 0x2000, FillNumber = 0x4000,
                               FourDigitYear = 0x8000;
inline constexpr std::uint32_t Sequence = 0x10000, NameOnly = 0x20000;
}  // namespace display

enum class ColumnId { Sequence, Extension, Line, Number, Impulses, Duration, Time, Date, Price, PlaceName };

// A shown column: its caption (the variant shown, which also keys its stored width), the tag of
// its view cells, its index in the table of stored header widths (0 "Poř." ... 13 "Místo/Jméno")
// and its heading: the caption without the variant's marker ("DélkaR", "Datum+", "Čas+" and
// "Číslo.." head their columns as "Délka", "Datum", "Čas" and "Číslo").
struct ListingColumn {
  ColumnId id;
  std::string_view caption;
  char tag;
  int widthIndex;
  std::string_view heading;
};

// The kind of view a printed selection comes from.
enum class ViewKind { General, Extension, Line, Group };

class ListingLayout {
 public:
  ListingLayout(const TConfig& config, ListingServices services);

  const std::vector<ListingColumn>& columns() const { return columns_; }
  const ListingServices& services() const { return services_; }

  // The record passed through the listing price, with its line and summed prices.
  PricedCall price(const TPhoneX& record) const { return services_.price(record); }

  std::string ListingLine(long seq, const PricedCall& call) const;
  // The same line appended to `out`.
  void appendListingLine(std::string& out, long seq, const PricedCall& call) const;
  // Cells "tag BS text TAB"; with forHtml the name and place are HTML-escaped.
  std::string ViewLine(long seq, const PricedCall& call, bool forHtml) const;
  std::string HeaderLine() const;
  std::string HeaderSections() const;
  std::string DurationText(std::int32_t seconds, bool longForm) const { return services_.duration(seconds, longForm); }

  // The cell texts of the view line, untagged and unescaped, one per shown column (what the HTML
  // and XML writers put in their cells). The number cell holds the whole number.
  void viewCells(long seq, const PricedCall& call, std::vector<std::string>& cells) const;

  // The text of the place/name cell (as viewCells has it).
  std::string placeNameText(const TPhoneX& record) const {
    bool hasName = false;
    return placeName(record, false, hasName);
  }

  // A price as the listings write it: the money text, " ", the currency text and two spaces.
  std::string moneyWithCurrency(double price) const;
  std::string dateText(DayNumber day) const;  // the date format, "" when unset
  std::string timeText(DaySeconds t) const;   // the time format, "" when unset

  char dateChar() const { return dateChar_; }
  char timeChar() const { return timeChar_; }

 private:
  // The number padded to the column's width. In the fixed-width line the narrow column never
  // grows: a longer number shows its first nine characters and "…", so the cut is never silent.
  std::string numberCell(const TPhoneX& r, bool fixedWidth) const;
  std::string durationCell(std::int32_t seconds) const;
  std::string timeCell(DaySeconds t) const;
  std::string dateCell(DayNumber d) const;
  // The same cells appended to `out`.
  void appendTimeCell(std::string& out, DaySeconds t) const;
  void appendDateCell(std::string& out, DayNumber d) const;
  void appendMoneyWithCurrency(std::string& out, double price) const;
  // The place/name text and whether it holds a name.
  std::string placeName(const TPhoneX& r, bool forHtml, bool& hasName) const;

  ListingServices services_;
  std::vector<ListingColumn> columns_;
  std::uint32_t display_;
  std::size_t intsIdents_, extsIdents_;
  char dateChar_, timeChar_, fillChar_;
  std::string currency_;
  std::vector<int> widths_;  // the 14 stored header widths
};

// The title of a printed selection: the view's caption, the name, and " od %s do %s." with the
// filter dates in the date format, each followed by its time when the window is not whole days.
std::string ListTitle(ViewKind view, std::string_view name, const TConfig& config);

// The price line of a listing chosen by fiPreferencesTariff, with the sum already written as
// moneyWithCurrency and the sum of impulses.
std::string priceLine(int preferencesTariff, std::string_view sum, long long impulses);
// The same line as its label ("Cena spočtená:", "Koncová cena:", ...) and its value (the sum and,
// except for the computed price, the impulse text), for documents that put them in two places.
struct PriceLineParts {
  std::string label, value;
};
PriceLineParts priceLineParts(int preferencesTariff, std::string_view sum, long long impulses);

// Weekday label of the day-name column: the first two letters of the Czech weekday name.
std::string_view weekdayLabel(DayNumber day);

}  // namespace zunda
