#pragma once
// The logic of the layout dialog ("Tiskový předtisk"): the 18 column switches with the bits of
// optDisplay they set, which of them the exchange's records allow, the separator and money fields,
// "&Výchozí", the money mask's ending, and the sample line drawn from fixed sample values.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "output/listingservices.h"

namespace zunda {

struct TConfig;

struct LayoutSwitch {
  std::string_view caption;
  std::uint32_t bit;        // of optDisplay
  std::uint8_t needsMask;   // the optMask presence flag the switch needs (0: always enabled)
};
const std::array<LayoutSwitch, 18>& layoutSwitches();
// Whether the records of the installed exchange carry the switch's field.
bool layoutSwitchEnabled(const LayoutSwitch& s, std::uint8_t optMask);

struct LayoutForm {
  std::uint32_t display = 0;
  std::string timeChar, dateChar, fillChar, currency, padding, moneyMask, thousandSep, decimalSep;
};
LayoutForm openLayoutForm(const TConfig& config);
// "&Výchozí": "%11.2n", a blank as fill, "Kč", ":", ".", position 80, a blank as thousand
// separator and "," as decimal separator.
void layoutDefaults(LayoutForm& form);
// Leaving the thousand-separator field: the mask ends in "n" when a separator is given, "f" when
// it is empty.
void fixMoneyMask(LayoutForm& form);
// OK: every value stored; an empty time, date or fill field gives ":", "." or a blank; the
// position is the leading digits of its field (0 otherwise).
void applyLayoutForm(const LayoutForm& form, TConfig& config);

// The sample line "Vzor": a fixed call in the fixed-width form of the configuration.
std::string layoutSampleLine(const TConfig& config, const ListingServices& services);

// Dragging a header section stores its width under the column's caption (the variant shown);
// the check-box column stays 18 pixels whatever is dragged. False for an unknown caption.
bool storeHeaderWidth(TConfig& config, std::string_view caption, int width);

}  // namespace zunda
