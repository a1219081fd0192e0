/*
 * Checks the helpers behind the filter window on plain values. openFilterForm turns a TConfig into
 * text fields, switches and kind items, and applyFilterForm writes them back while skipping input
 * that does not parse. The other helpers normalise the number field, apply kind presets, fill
 * month or year ranges and clear conditions.
 */
#include "views/filterform.h"

#include <gtest/gtest.h>

#include "base/config.h"
#include "base/configdata.h"
#include "core/daynumber.h"

namespace zunda {
namespace {

// ReadConfig is run on no lines, so the fields hold what it sets without any stored text.
TConfig defaults() {
  TConfig c;
  ReadConfig(c, {});
  return c;
}

// Negative items come before positive ones, items that are not numbers are dropped, and a positive
// item is dropped when its negative is also typed, as 420 is in the first row.
TEST(FilterForm, NumberFieldNormalisation) {
  struct {
    const char* typed;
    const char* result;
  } cases[] = {
      {"420,42,-420", "-420,42"},
      {"2,-23,-24", "-23,-24,2"},
      {"abc,12,x", "12"},
      {"603 111,602", "603,111,602"},  // blanks separate items as in comma text
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(normaliseNumberField(c.typed), c.result) << c.typed;
}

TEST(FilterForm, KindListAndPresets) {
  OperatorNames ops{"T-Mobile", "", "Vodafone", "", "", "Šestý"};
  // Mask 2046 sets bits 1 to 10, so code 0 starts unchecked and code 1 checked; the operator items
  // take codes 8 to 11, 16 and 17 in the order of ops, and those with empty names are left out,
  // which is why 9, 11 and 16 are missing and item 10 is code 17, "Šestý".
  auto items = filterKindItems(2046, ops);
  std::vector<int> codes;
  for (const auto& i : items) codes.push_back(i.code);
  EXPECT_EQ(codes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 17, 12, 13, 14, 15}));
  EXPECT_EQ(items[0].text, "Chybné, neotarifovatelné");
  EXPECT_FALSE(items[0].checked);
  EXPECT_TRUE(items[1].checked);
  EXPECT_EQ(items[10].text, "Šestý");

  auto checked = [&] {
    std::uint32_t set = 0;
    for (const auto& i : items) set |= i.checked ? (1u << i.code) : 0;
    return set;
  };
  applyKindPreset(items, KindPreset::Typical);
  // 2..6 and the listed operators among 8..11, 16, 17; 12 to 15 unchecked
  EXPECT_EQ(checked(), 0x7Cu | (1u << 8) | (1u << 10) | (1u << 17));
  // FaultyUnknown keeps codes 0 and 1, MobilesOnly code 3 and AllValid codes 2 to 6 only; each
  // preset clears every other item.
  applyKindPreset(items, KindPreset::FaultyUnknown);
  EXPECT_EQ(checked(), 0b11u);
  applyKindPreset(items, KindPreset::MobilesOnly);
  EXPECT_EQ(checked(), 1u << 3);
  applyKindPreset(items, KindPreset::AllValid);
  EXPECT_EQ(checked(), 0b111'1100u);
}

TEST(FilterForm, OpenAndApplyRoundTripWithInvalidInputIgnored) {
  TConfig c = defaults();
  c.fiDateFrom = dayNumber(2024, 3, 1);
  c.fiDateTo = dayNumber(2024, 3, 31);
  c.fiTimeFrom = 8 * 3600;
  c.fiTimeTo = 17 * 3600;
  c.fiTimeToSet = true;
  c.optFilterType = 2 | 32;
  ConfigData data;
  // INT lines give groups by the name before the comma: duplicates merge, an empty name is skipped
  // and the result is sorted. optFilterType bit i drives switch i, so 2|32 sets switches 1 and 5.
  data.INT = {"21=Sklad,A", "22=,B", "23=Obchod,C", "24=Sklad,D"};
  FilterForm f = openFilterForm(c, data, {});
  EXPECT_EQ(f.dateFrom, "01.03.2024");
  EXPECT_EQ(f.timeTo, "17:00:00");
  EXPECT_EQ(f.groups, (std::vector<std::string>{"Obchod", "Sklad"}));
  EXPECT_FALSE(f.switches[0]);
  EXPECT_TRUE(f.switches[1]);
  EXPECT_TRUE(f.switches[5]);

  f.dateFrom = "31.02.2024";  // not a real date: ignored
  f.dateTo = "";              // empty: unchanged
  f.timeFrom = "7:xx:00";     // does not parse: unchanged
  f.timeTo = "18:30:00";
  f.clientIndex = " -12abc";
  f.callLength = "abc";
  f.switches = {true, false, false, false, false, false, true};
  for (auto& k : f.kinds) k.checked = k.code == 3 || k.code == 15;
  // After applying, the unparsable date and time keep their values, " -12abc" is read as -12 and
  // "abc" as 0, switches 0 and 6 give 1|64, and the checked kinds 3 and 15 form optFiltr.
  applyFilterForm(f, c);
  EXPECT_EQ(c.fiDateFrom, dayNumber(2024, 3, 1));
  EXPECT_EQ(c.fiDateTo, dayNumber(2024, 3, 31));
  EXPECT_EQ(c.fiTimeFrom, 8 * 3600);
  EXPECT_EQ(c.fiTimeTo, 18 * 3600 + 1800);
  EXPECT_EQ(c.fiQualificator, -12);
  EXPECT_EQ(c.fiCallLengthAs, 0);
  EXPECT_EQ(c.optFilterType, 1 | 64);
  EXPECT_EQ(c.optFiltr, (1u << 3) | (1u << 15));

  // Opening shows no date for a stored day number below 1.
  c.fiDateFrom = 0;
  EXPECT_EQ(openFilterForm(c, data, {}).dateFrom, "");

  // An end time that was not chosen shows as the end of the day; confirming 23:59:59 chooses none,
  // any other time is chosen.
  c.fiTimeToSet = false;
  f = openFilterForm(c, data, {});
  EXPECT_EQ(f.timeTo, "23:59:59");
  applyFilterForm(f, c);
  EXPECT_FALSE(c.fiTimeToSet);
  f.timeTo = "07:02:16";
  applyFilterForm(f, c);
  EXPECT_TRUE(c.fiTimeToSet);
  // 07:02:16 is 7*3600 + 2*60 + 16 seconds.
  EXPECT_EQ(c.fiTimeTo, 7 * 3600 + 136);
}

TEST(FilterForm, MonthYearAidsAndErase) {
  TConfig c = defaults();
  c.fiDateChar = '/';
  FilterForm f;
  // February 2024 ends on the 29th, and the fields use fiDateChar as separator; without a month
  // the range is the whole year.
  applyMonthYear(f, c, 2, 2024);
  EXPECT_EQ(f.dateFrom, "01/02/2024");
  EXPECT_EQ(f.dateTo, "29/02/2024");
  EXPECT_EQ(f.timeFrom, "00:00:00");
  EXPECT_EQ(f.timeTo, "23:59:59");
  applyMonthYear(f, c, std::nullopt, 2023);
  EXPECT_EQ(f.dateFrom, "01/01/2023");
  EXPECT_EQ(f.dateTo, "31/12/2023");
  // Without data years the list runs over the ten years up to the given one; years outside the
  // accepted range, such as 1601 and 2999, leave it unwidened.
  EXPECT_EQ(yearItems(2024).front(), "2015");
  EXPECT_EQ(yearItems(2024).back(), "2024");
  // The years of older data widen the list back; implausible ones are left out.
  EXPECT_EQ(yearItems(2024, 2003, 2025).front(), "2003");
  EXPECT_EQ(yearItems(2024, 2003, 2025).back(), "2025");
  EXPECT_EQ(yearItems(2024, 1601, 2999).front(), "2015");
  EXPECT_EQ(yearItems(2024, 1601, 2999).back(), "2024");

  f.switches.fill(true);
  f.mark = "#";
  f.numbers = "602";
  // eraseConditions clears the switches and the mark but leaves the number field.
  eraseConditions(f);
  EXPECT_EQ(f.switches, (std::array<bool, 7>{}));
  EXPECT_EQ(f.mark, "");
  EXPECT_EQ(f.numbers, "602");
}

}  // namespace
}  // namespace zunda
