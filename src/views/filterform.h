#pragma once
// The logic of the filter dialog: the values it shows when it opens, its aids (month and year,
// kind presets, normalising the number field, erasing the conditions) and the conversions it
// applies to the settings on OK. The window only shows these values and calls these functions.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"

namespace zunda {

struct TConfig;
class ConfigData;

// One item of the kind list: its kind code, text and check mark.
struct KindItem {
  int code = 0;
  std::string text;
  bool checked = false;
};

// The names of mobile operators 1 to 6 of the operator table; an empty name is an undefined
// operator, which the kind list leaves out.
using OperatorNames = std::array<std::string, 6>;

// The kind list in its order: 0 to 7, the defined operators (codes 8, 9, 10, 11, 16, 17), then
// 12 to 15; check marks from the kind set.
std::vector<KindItem> filterKindItems(std::uint32_t kinds, const OperatorNames& operators);

enum class KindPreset {
  Typical,         // "Typické druhy": 2 to 6, 8 to 11, 16 and 17
  FaultyUnknown,   // "Chybné, neznámé": 0 and 1
  MobilesOnly,     // "Jen mobily": exactly code 3
  AllValid,        // "Všechny platné druhy": 2 to 6
  Everything,      // "Všechno"
};
void applyKindPreset(std::vector<KindItem>& items, KindPreset preset);

// The dialog's values as the controls hold them.
struct FilterForm {
  std::string dateFrom, dateTo, timeFrom, timeTo;  // in the date and time formats
  std::string numbers, extensions, lines, group, mark;
  std::string clientIndex, callLength;
  double priceLimit = 0;
  // Condition switches in the order of their bits 1, 2, 4, ..., 64: price, numbers, extensions,
  // outside lines, group, length, client index.
  std::array<bool, 7> switches{};
  std::vector<KindItem> kinds;
  std::vector<std::string> groups;  // the group combo box: sorted distinct non-empty groups
};

// The picture texts of the date and time formats built from the separator characters.
std::string dateFormatOf(const TConfig& config);  // "dd" c "mm" c "yyyy"
std::string timeFormatOf(const TConfig& config);  // "hh" c "mm" c "ss"

// The form as the dialog opens it from the settings (FormCreate).
FilterForm openFilterForm(const TConfig& config, const ConfigData& data, const OperatorNames& operators);

// Writes the form into the settings as OK does: an invalid date or time leaves the stored value,
// an invalid integer becomes 0; the kind set and the condition bits are rebuilt.
void applyFilterForm(const FilterForm& form, TConfig& config);

// Leaving the number field: items that repeat the digits of a later item are deleted, the rest
// ordered by their number of digits (most first, stable), items without digits dropped; the
// result as comma text. "420,42,-420" gives "-420,42".
std::string normaliseNumberField(std::string_view text);

// "Vymaž": every condition switch off and the mark cleared; the texts stay.
void eraseConditions(FilterForm& form);

// The year combo box: the ten years from the current year - 9 to the current year, widened to
// take in the years `from` to `to` (the years of the data and of the stored dates; 0 for none)
// as far as fifty years back and one ahead.
std::vector<std::string> yearItems(int currentYear, int from = 0, int to = 0);

// Picking a month (1..12, or none) and/or a year sets the date range to that month of the year,
// or to the whole year when no month is chosen, and the times to the whole day. Nothing happens
// without a year.
void applyMonthYear(FilterForm& form, const TConfig& config, std::optional<int> month, std::optional<int> year);

// "an optional sign and the leading digits" of a trimmed text, 0 when there are none.
std::int32_t leadingInteger(std::string_view text);

}  // namespace zunda
