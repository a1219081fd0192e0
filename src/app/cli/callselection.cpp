#include "app/cli/callselection.h"

#include <limits>

#include "app/cli/enginehost.h"
#include "base/programfiles.h"
#include "base/workingfile.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "engine/storedcalls.h"
#include "exchange/decodefile.h"
#include "output/listinglayout.h"
#include "views/filterform.h"
#include "views/selectionfilter.h"

namespace zunda::cli {

const char* const kFilterOptionsHelp =
    "The calls are those of the working file (--file WORKINGFILE, else the work folder's) that pass\n"
    "the selection filter stored in the configuration; these options change it for this run only:\n"
    "  --ignore-stored        start from no filter: every date, time and kind, no condition, no mark\n"
    "  --all                  let every call pass (no date, kind or condition test)\n"
    "  --from DATE            first day (YYYY-MM-DD or dd.mm.yyyy), from 00:00:00\n"
    "  --to DATE              last day, to its end (23:59:59)\n"
    "  --time-from HH:MM[:SS] earliest time on the first day (every day when both dates are equal)\n"
    "  --time-to HH:MM[:SS]   latest time on the last day\n"
    "  --kinds LIST           call kinds by code, e.g. 2,4..6 (0 faulty, 1 unknown, 2 local, 3 services,\n"
    "                         4 long distance, 5 international, 6 internet, 7 incoming, 8-17 mobile)\n"
    "  --numbers LIST         called numbers beginning with an item; items with \"-\" exclude: 2,-23\n"
    "  --extensions TEXT      extensions whose text occurs in TEXT (e.g. \"21,22\")\n"
    "  --lines TEXT           outside lines whose text occurs in TEXT\n"
    "  --group NAME           extensions of the group NAME (exact)\n"
    "  --min-length SECONDS   calls longer than SECONDS\n"
    "  --min-price KC         calls whose price is above KC (\".\" as the decimal point)\n"
    "  --client N             calls of client index N\n"
    "  --mark TEXT            calls whose own mark is TEXT (case-sensitive)\n"
    "  --title TEXT           the listing's title (default: the title of a printed general view)\n";

namespace {

DayNumber dateOption(const std::string& name, const std::string& text, const TConfig& config) {
  auto d = text.find('-') != std::string::npos ? parseDatePicture(text, "yyyy-mm-dd")
                                               : parseDatePicture(text, dateFormatOf(config));
  if (!d) throw UsageError(name + ": not a date: " + text);
  return *d;
}

DaySeconds timeOption(const std::string& name, const std::string& text) {
  auto t = parseTimePicture(text, text.size() <= 5 ? "hh:mm" : "hh:mm:ss");
  if (!t) throw UsageError(name + ": not a time: " + text);
  return t->seconds();
}

std::int32_t intOption(const std::string& name, const std::string& text) {
  auto v = toInt(text);
  if (!v) throw UsageError(name + ": not a whole number: " + text);
  return *v;
}

std::uint32_t kindsOption(const std::string& text) {
  std::uint32_t set = 0;
  for (const auto& raw : split(text, ',')) {
    std::string item = trim(raw);
    if (item.empty()) continue;
    auto dots = item.find("..");
    auto first = toInt(item.substr(0, dots));
    auto last = dots == std::string::npos ? first : toInt(item.substr(dots + 2));
    if (!first || !last || *first < 0 || *last > 31 || *first > *last) throw UsageError("--kinds: bad item " + item);
    for (int k = *first; k <= *last; ++k) set |= std::uint32_t{1} << k;
  }
  return set;
}

}  // namespace

std::string programAuthorName() {
  const std::string v = ZUNDA_VERSION;
  auto second = v.find('.', v.find('.') + 1);
  return "Zunda " + v.substr(0, second);
}

CallSelection selectCalls(Context& ctx) {
  CallSelection sel = prepareSelection(ctx);
  // The records as they are stored: the listing prices each once (reading never re-prices or writes).
  sel.records = storedCalls(ctx, &sel.workingFile);
  const SelectionFilter filter(FilterSettings::fromConfig(sel.ws.config), sel.ws.data, sel.lists);
  for (std::size_t i = 0; i < sel.records.size(); ++i) {
    TPhoneX copy = sel.records[i];
    if (filter.test(copy)) sel.selected.push_back(i);
  }
  return sel;
}

CallBlocks SelectedCallStream::blocks() {
  return CallBlocks([this](const CallBlocks::Visit& visit) {
    // Blocks of 8 MB: large enough for every core to format its share, small enough to stay in memory.
    constexpr std::size_t kBlock = 32768;
    const SelectionFilter filter(FilterSettings::fromConfig(sel_.ws.config), sel_.ws.data, sel_.lists);
    std::vector<TPhoneX> block;
    block.reserve(kBlock);
    live_ = selected_ = 0;
    bool inVisit = false;
    auto handOn = [&] {
      if (block.empty()) return;
      selected_ += block.size();
      inVisit = true;
      visit(CallSequence(block));
      inVisit = false;
      block.clear();
    };
    std::uint64_t torn = 0;
    readFailed_ = false;
    try {
      readStoredCalls(
          sel_.workingFile,
          [&](const TPhoneX& r) {
            ++live_;
            TPhoneX copy = r;
            if (!filter.test(copy)) return;
            block.push_back(r);
            if (block.size() == kBlock) handOn();
          },
          &torn);
    } catch (...) {
      readFailed_ = !inVisit;
      throw;
    }
    handOn();
    if (torn)
      ctx_.err << "zunda-cli: " << sel_.workingFile.string() << " ends with " << torn
               << " bytes of a cut-short record\n";
  });
}

CallSelection prepareSelection(Context& ctx) {
  CallSelection sel;
  sel.ws = Workspace::open();
  TConfig& c = sel.ws.config;
  // What the engine's start does with the record: the definition read back, and after a fresh
  // installation the exchange defaults and the mask flags (which say whether calls carry a date
  // and a time, and so whether the date range applies). Nothing is saved.
  if (sel.ws.found) applyFirstStart(sel.ws.data, c);
  Args& a = ctx.args;

  if (a.flag("--ignore-stored")) {
    c.fiDateFrom = 0;
    c.fiDateTo = std::numeric_limits<DayNumber>::max();
    c.fiTimeFrom = 0;
    c.fiTimeTo = kSecondsPerDay - 1;
    c.fiTimeToSet = false;
    c.optFiltr = 0xFFFFFFFF;
    c.optFilterType = 0;
    c.optFilterMark.clear();
  }
  // A day given here is a whole day unless a time is given with it: the stored times belong to
  // the stored dates.
  if (auto v = a.option("--from")) {
    c.fiDateFrom = dateOption("--from", *v, c);
    c.fiTimeFrom = 0;
  }
  if (auto v = a.option("--to")) {
    c.fiDateTo = dateOption("--to", *v, c);
    c.fiTimeToSet = false;
  }
  if (auto v = a.option("--time-from")) c.fiTimeFrom = timeOption("--time-from", *v);
  if (auto v = a.option("--time-to")) {
    c.fiTimeTo = timeOption("--time-to", *v);
    c.fiTimeToSet = true;
  }
  if (auto v = a.option("--kinds")) c.optFiltr = kindsOption(*v);
  auto condition = [&](const char* name, std::uint8_t bit, auto&& set) {
    if (auto v = a.option(name)) {
      set(*v);
      c.optFilterType = static_cast<std::uint8_t>((c.optFilterType & ~filterbit::Everything) | bit);
    }
  };
  condition("--numbers", filterbit::Numbers, [&](const std::string& v) { c.fiSearchNumbers = v; });
  condition("--extensions", filterbit::Extensions, [&](const std::string& v) { c.fiSearchPoboces = v; });
  condition("--lines", filterbit::Lines, [&](const std::string& v) { c.fiSearchStLines = v; });
  condition("--group", filterbit::Group, [&](const std::string& v) { c.fiSearchGroup = v; });
  condition("--min-length", filterbit::Length,
            [&](const std::string& v) { c.fiCallLengthAs = intOption("--min-length", v); });
  condition("--client", filterbit::ClientIndex, [&](const std::string& v) { c.fiQualificator = intOption("--client", v); });
  condition("--min-price", filterbit::Price, [&](const std::string& v) {
    auto d = toDouble(v);
    if (!d) throw UsageError("--min-price: not a number: " + v);
    c.fiCallLimitFin = *d;
  });
  if (auto v = a.option("--mark")) c.optFilterMark = *v;
  if (a.flag("--all")) c.optFilterType = filterbit::Everything;
  auto title = a.option("--title");
  auto file = a.option("--file");
  sel.workingFile = file ? std::filesystem::path(*file) : ProgramFiles::instance().FileOfKind("tf");
  if (file && !std::filesystem::exists(sel.workingFile)) throw UsageError("no such working file: " + *file);

  sel.lists.rebuild(sel.ws.data);
  sel.title = title ? *title : ListTitle(ViewKind::General, "", c);
  return sel;
}

}  // namespace zunda::cli
