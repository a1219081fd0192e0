#include "views/recordviews.h"

#include <gtest/gtest.h>

#include "core/daynumber.h"
#include "views/checksummary.h"
#include "views/headersections.h"

namespace zunda {
namespace {

TPhoneX call(std::string ext, std::string line, DayNumber date, DaySeconds time, int duration = 60, int kind = 2,
             double price = 1.0, int impulses = 1) {
  TPhoneX r;
  r.setExtension(ext);
  r.setLine(line);
  r.setNumber("224111222");
  r.setDate(date);
  r.setTime(time);
  r.setDuration(duration);
  r.setKind(static_cast<std::uint8_t>(kind));
  r.setPrice(price);
  r.setImpulses(impulses);
  r.setLoadDate(dayNumber(2024, 4, 2));
  r.setLoadTime(8 * 3600);
  return r;
}

ViewLists hotelLists() {
  ViewLists l;
  l.extensions = {{"21", "Recepce", "Přepážka"}, {"22", "Recepce", "Zázemí"}, {"23", "", "Ředitelka"},
                  {"24", "Kuchyně & bar", "Bar"}, {"25", "recepce", "Noční"}};
  l.lines = {{"91", {}, {}}, {"92", {}, {}}};
  return l;
}

const DayNumber kMar1 = dayNumber(2024, 3, 1);

TEST(RecordViews, LoadFillsGeneralViewIndexesAndFigures) {
  RecordViews v;
  v.beginLoad(hotelLists());
  // Records that fail the filter are stored and counted, but enter no view.
  auto passOddDuration = [](TPhoneX& r) { return r.duration() != 13; };
  v.add(call("21", "91", kMar1 + 2, 3600), passOddDuration);
  v.add(call("22", "91", kMar1, 7200), passOddDuration);
  v.add(call("22", "92", kMar1, 600), passOddDuration);
  v.add(call("99", "93", kMar1 + 5, 100, 13), passOddDuration);  // unknown, filtered out
  v.add(call("99", "92", kMar1 + 5, 50000, 40, 1), passOddDuration);  // unknown extension, passes
  v.add(call("23", "91", kMar1 + 5, 40000, 5, 0), passOddDuration);
  v.finishLoad();

  EXPECT_EQ(v.store().size(), 6u);
  EXPECT_EQ(v.general().size(), 5u);
  ASSERT_NE(v.extensionIndex(1), nullptr);
  EXPECT_EQ(*v.extensionIndex(1), (std::vector<RecordViews::Index>{1, 2}));
  EXPECT_EQ(v.extensionIndex(3), nullptr);  // no record reached it
  ASSERT_NE(v.lineIndex(1), nullptr);
  EXPECT_EQ(*v.lineIndex(1), (std::vector<RecordViews::Index>{2, 4}));

  const ViewStatistics& s = v.statistics();
  EXPECT_EQ(s.dateLow, kMar1);
  EXPECT_EQ(s.timeFrom, 600);  // the earliest time of the first day
  EXPECT_EQ(s.dateHigh, kMar1 + 5);
  EXPECT_EQ(s.timeTo, 50000);
  EXPECT_EQ(s.duration, 60 * 3 + 13 + 40 + 5);
  EXPECT_EQ(s.successful, 4);
  EXPECT_EQ(s.unknownOrFaulty, 2);
  EXPECT_EQ(s.foundExtensions, "21..23,99");
  EXPECT_EQ(s.unknownExtensions, "99");
  EXPECT_EQ(s.foundLines, "91..93");
  EXPECT_EQ(s.unknownLines, "93");
  EXPECT_EQ(v.loadStamps(), (std::vector<std::string>{"20240402080000"}));
}

// A call the exchange printed without an extension or line adds no empty item to the memo's lists.
TEST(RecordViews, CallsWithoutIdentifiersNameNone) {
  RecordViews v;
  v.beginLoad(hotelLists());
  v.add(call("", "", kMar1, 600), {});
  v.add(call("21", "91", kMar1, 600), {});
  v.add(call("22", "91", kMar1, 600), {});
  v.finishLoad();
  EXPECT_EQ(v.statistics().foundExtensions, "21..22");
  EXPECT_EQ(v.statistics().foundLines, "91");
  EXPECT_EQ(v.statistics().unknownExtensions, "");
}

TEST(RecordViews, CompressIdentifiers) {
  struct {
    std::vector<std::string> items;
    const char* text;
  } cases[] = {
      {{"21", "22", "23", "25"}, "21..23,25"},
      {{"21"}, "21"},
      {{"I1", "I2", "01", "02"}, "I1,I2,01..02"},
      {{"8", "9", "10"}, "8..10"},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(compressIdentifiers(c.items), c.text);
}

// The installation numbers the groups 0, 1, 2, ...: they are listed by value, named groups after
// them without regard to case.
TEST(RecordViews, GroupNamesAreOrderedByValueThenByName) {
  ViewLists l;
  for (const char* g : {"10", "2", "bar", "0", "Aula", "1", "02", " 18 "}) l.extensions.push_back({"x", g, ""});
  EXPECT_EQ(groupNamesOf(l), (std::vector<std::string>{"0", "1", "02", "2", "10", "18", "Aula", "bar"}));
}

TEST(RecordViews, GroupsAndTheirTotals) {
  RecordViews v;
  v.beginLoad(hotelLists());
  v.add(call("21", "91", kMar1, 100, 60, 2, 2.5), {});
  v.add(call("22", "91", kMar1 + 3, 100, 60, 2, 4.0), {});
  v.add(call("24", "91", kMar1 + 1, 100, 60, 2, 10.0), {});
  v.add(call("25", "91", kMar1 + 9, 100, 60, 2, 100.0), {});
  v.finishLoad();

  // Empty groups are skipped; "recepce" is the same group name as "Recepce" for the tabs.
  ASSERT_EQ(v.groups().size(), 2u);
  EXPECT_EQ(v.groups()[0].name, "Kuchyně & bar");
  EXPECT_EQ(v.groups()[0].count, 1u);
  EXPECT_EQ(v.groups()[1].name, "Recepce");
  EXPECT_EQ(v.groups()[1].count, 2u);

  std::vector<RecordViews::Index> fill;
  const GroupTotals t = v.groupTotals("Recepce", [](const TPhoneX& r) { return r.price(); }, &fill);
  EXPECT_EQ(t.count, 2u);
  EXPECT_DOUBLE_EQ(t.price, 6.5);
  EXPECT_EQ(t.lastDate, kMar1 + 3);
  EXPECT_EQ(fill, (std::vector<RecordViews::Index>{0, 1}));
  // A name with "&" finds its extensions (the tab shows it with the "&" doubled).
  EXPECT_EQ(v.groupTotals("Kuchyně & bar", {}, nullptr).count, 1u);
}

TEST(RecordViews, RefilterKeepsTheStoreAndRebuildsTheViews) {
  RecordViews v;
  v.beginLoad(hotelLists());
  for (int i = 0; i < 10; ++i) v.add(call(i % 2 ? "21" : "22", "91", kMar1 + i, 100), {});
  v.finishLoad();
  ASSERT_EQ(v.general().size(), 10u);
  v.general().setChecked(0, true);

  v.refilter(hotelLists(), [](TPhoneX& r) { return r.extension() == "21"; });
  EXPECT_EQ(v.store().size(), 10u);
  EXPECT_EQ(v.general().size(), 5u);
  EXPECT_EQ(v.general().checkedCount(), 0u);
  EXPECT_EQ(v.extensionIndex(1), nullptr);
  EXPECT_EQ(v.statistics().successful, 10);  // the figures count every stored record

  EXPECT_EQ(v.removeRecords([](const TPhoneX& r) { return r.extension() == "22"; }), 5u);
  v.refilter(hotelLists(), {});
  EXPECT_EQ(v.general().size(), 5u);
}

TEST(RecordViews, StatisticsMemo) {
  ViewStatistics s;
  s.dateLow = dayNumber(2024, 3, 1);
  s.dateHigh = dayNumber(2024, 3, 31);
  s.duration = 3725;
  s.successful = 7;
  s.unknownOrFaulty = 1;
  s.foundExtensions = "21..23";
  s.foundLines = "91";
  s.unknownLines = "95";
  s.impulses = 12;
  const auto memo = statisticsMemo(s, 8, 10, [](std::int64_t d) { return std::to_string(d) + "s"; }, "00:00:02");
  EXPECT_EQ(memo, (std::vector<std::string>{
                      "Výběr podle filtru:", "Výběrová množina má = 8 vět.", "Počet jednotkových hovorů = 8.",
                      "Všechny načtené záznamy (10):",
                      "První datumový den = 01.03.2024", "Poslední datumový den = 31.03.2024",
                      "Celkový čas hovorů = 3725s", "Počet úspěšných hovorů = 7.",
                      "Počet neznámých nebo chybných hovorů = 1.", "Nalezené pobočky = 21..23",
                      "Nalezené vn.linky = 91", "Nalezené neznámé vn.linky = 95", "Počet tarifních impulsů = 12.",
                      "Počet tarifních pseudoimpulsů = 0.", "Doba načtení = 00:00:02", "--------------------------"}));
  // Without any dated record the date lines are left out.
  ViewStatistics none;
  const auto empty = statisticsMemo(none, 0, 0, {}, "00:00:00");
  EXPECT_EQ(empty[4], "Celkový čas hovorů = 0");
}

TEST(CheckSummary, CountsSumsAndPie) {
  RecordStore store;
  for (int i = 0; i < 4; ++i) store.push_back(call("21", "91", kMar1, 0, 60, 2, 1.0 + i));
  CheckList list;
  for (std::size_t i = 0; i < 4; ++i) list.add(i);
  auto price = [&store](std::size_t i) { return store[i].price(); };

  struct {
    std::vector<int> checked;
    std::size_t selected;
    std::size_t count;
    double sum;
    int pie;
    bool ofSelection;
  } cases[] = {
      {{}, 10, 4, 10.0, 60, true},         // nothing checked: the list within the selection
      {{0, 2}, 10, 2, 4.0, 50, false},     // some: the checked within the list
      {{0, 1, 2, 3}, 8, 4, 10.0, 50, true},  // all: the list within the selection
      {{}, 0, 4, 10.0, 100, true},         // an empty selection cannot divide
  };
  for (const auto& c : cases) {
    list.ClearChecks();
    for (int i : c.checked) list.setChecked(static_cast<std::size_t>(i), true);
    const CheckSummary s = checkSummary(list, store, c.selected, price);
    EXPECT_EQ(s.count, c.count);
    EXPECT_DOUBLE_EQ(s.price, c.sum);
    EXPECT_EQ(s.pie, c.pie);
    EXPECT_EQ(s.shareOfSelection, c.ofSelection);
  }
}

TEST(HeaderSections, WidthsCaptionsAndTheFixedCheckColumn) {
  const auto s = parseHeaderSections("25\b\t30\bPoř.\t 20 \b  Pb \tx\bVnL\tNoBackspace");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].width, 18);  // the check-box column is always 18
  EXPECT_EQ(s[0].caption, "");
  EXPECT_EQ(s[1].width, 30);
  EXPECT_EQ(s[1].caption, "Poř.");
  EXPECT_EQ(s[2].width, 0);  // the width is the leading run of digits
  EXPECT_EQ(s[2].caption, "Pb");
  EXPECT_EQ(s[3].width, 0);
  EXPECT_EQ(s[4].caption, "NoBackspace");
}

}  // namespace
}  // namespace zunda
