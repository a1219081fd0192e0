/*
 * Keeps the records of a load and builds the views over them. add appends a record and hands its
 * position to enter. enter files passing records into the general view and the per-entry index
 * lists, and counts every record into the statistics. finishLoad derives the memo texts and group
 * counts from what enter gathered. refilter repeats enter over the stored records after resetViews
 * has rebuilt the key maps for the current lists. The index lists hold store positions, so
 * removing records makes them stale until refilter runs.
 */
#include "views/recordviews.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>
#include <sys/stat.h>
#include <ctime>

#include "base/configdata.h"
#include "core/cp1250.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "views/collation.h"
#include "views/viewsort.h"

namespace zunda {

namespace {

// Appends the value zero-padded to at least `digits` digits. A negative value is written as 0 and
// a longer one is not cut: put(s, 7, 2) adds "07" and put(s, 123, 2) adds "123".
void put(std::string& out, int value, int digits) {
  std::string d = std::to_string(value < 0 ? 0 : value);
  if (static_cast<int>(d.size()) < digits) out.append(static_cast<std::size_t>(digits) - d.size(), '0');
  out += d;
}

// Packs the load date into the high 32 bits and the load time, as unsigned, into the low ones.
// Sorting the keys therefore orders by date, then by non-negative time.
std::int64_t stampKey(const TPhoneX& r) {
  return (static_cast<std::int64_t>(r.loadDate()) << 32) | static_cast<std::uint32_t>(r.loadTime());
}

// Identifiers sorted as the platform's sorted lists sort them (case-insensitive).
std::vector<std::string> sortedIdentifiers(const std::unordered_set<std::string>& raw) {
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(raw.size());
  for (const auto& bytes : raw) {
    // A call the exchange printed without an identifier names none.
    if (bytes.find_first_not_of(' ') == std::string::npos) continue;
    std::string text = fromCp1250(bytes);
    keyed.emplace_back(collationKey(text), std::move(text));
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> out;
  out.reserve(keyed.size());
  for (auto& k : keyed) out.push_back(std::move(k.second));
  return out;
}

// The found identifiers that are not the key of any entry, joined with ",".
std::string unknownOf(const std::vector<std::string>& found, const std::vector<ViewEntry>& entries) {
  std::unordered_set<std::string> keys;
  for (const auto& e : entries) keys.insert(e.key);
  std::vector<std::string> unknown;
  for (const auto& f : found)
    if (!keys.count(f)) unknown.push_back(f);
  return join(unknown, ",");
}

// Leading digits of an identifier as an integer; nothing when it does not begin with a digit.
std::optional<std::int64_t> leadingNumber(std::string_view s) {
  // At most 18 digits are read, so the value always fits std::stoll's signed 64-bit range. "21a"
  // gives 21 and "a21" gives nothing.
  std::size_t n = 0;
  while (n < s.size() && n < 18 && s[n] >= '0' && s[n] <= '9') ++n;
  if (n == 0) return std::nullopt;
  return std::stoll(std::string(s.substr(0, n)));
}

}  // namespace

// Outside-line entries take only their line identifier; group and name stay empty.
ViewLists ViewLists::of(const ConfigData& data) {
  ViewLists l;
  l.extensions.reserve(data.INT.size());
  for (const auto& line : data.INT) {
    ExtensionEntry e = parseExtensionLine(line);
    l.extensions.push_back({e.extension, e.group, e.name});
  }
  l.lines.reserve(data.EXT.size());
  for (const auto& line : data.EXT) {
    OutsideLineEntry e = parseOutsideLine(line);
    l.lines.push_back({e.line, {}, {}});
  }
  return l;
}

void RecordViews::resetViews() {
  general_.clear();
  stats_ = ViewStatistics{};
  foundExtensions_.clear();
  foundLines_.clear();
  groups_.clear();
  extensionIndex_.clear();
  lineIndex_.clear();
  // Each list entry gets one null slot. enter allocates an entry's list on its first record, which
  // is why extensionIndex can return nullptr.
  extensionIndex_.resize(lists_.extensions.size());
  lineIndex_.resize(lists_.lines.size());
  extensionByKey_.clear();
  lineByKey_.clear();
  // Keys are converted to the record's code page so that enter can look up the raw record bytes
  // directly. emplace keeps the first entry of a repeated key.
  for (std::size_t i = 0; i < lists_.extensions.size(); ++i)
    extensionByKey_.emplace(toCp1250(lists_.extensions[i].key), i);
  for (std::size_t i = 0; i < lists_.lines.size(); ++i) lineByKey_.emplace(toCp1250(lists_.lines[i].key), i);
}

void RecordViews::beginLoad(ViewLists lists, std::size_t expectedRecords) {
  lists_ = std::move(lists);
  store_.clear();
  // Room that is reserved but never written costs no memory; it spares copying a large store.
  store_.reserve(expectedRecords);
  general_.reserve(expectedRecords);
  stamps_.clear();
  lastStamp_ = -1;
  resetViews();
}

void RecordViews::add(const TPhoneX& record, const RecordFilter& filter) {
  const auto index = static_cast<Index>(store_.size());
  store_.push_back(record);
  const std::int64_t stamp = stampKey(record);
  // Comparing with the previous record's stamp skips the set insertion for a run of equal stamps.
  // A stamp that returns after another one is still held once by the set.
  if (stamp != lastStamp_) {
    stamps_.insert(stamp);
    lastStamp_ = stamp;
  }
  enter(index, record, filter);
}

void RecordViews::enter(Index index, const TPhoneX& record, const RecordFilter& filter) {
  // The filter gets a copy because it may change the name and price; the store keeps the record as
  // loaded.
  TPhoneX copy = record;
  if (!filter || filter(copy)) {
    // A record enters an entry's list only when its bytes equal the key exactly. Records with
    // unlisted identifiers still reach the general view.
    if (auto it = lineByKey_.find(std::string(record.lineBytes())); it != lineByKey_.end()) {
      auto& list = lineIndex_[it->second];
      if (!list) list = std::make_unique<std::vector<Index>>();
      list->push_back(index);
    }
    if (auto it = extensionByKey_.find(std::string(record.extensionBytes())); it != extensionByKey_.end()) {
      auto& list = extensionIndex_[it->second];
      if (!list) list = std::make_unique<std::vector<Index>>();
      list->push_back(index);
    }
    general_.add(index);
  }

  // The figures count every record, passing or not.
  ViewStatistics& s = stats_;
  s.impulses += record.impulses();
  const DayNumber date = record.date();
  const DaySeconds time = record.time();
  // dateLow starts at kHighestDay and dateHigh at -1, so the first record sets both ends. Later, a
  // call on the same low day at 09:00 after one at 10:00 only lowers timeFrom to 09:00.
  if (date < s.dateLow) {
    s.dateLow = date;
    s.dateFrom = date;
    s.timeFrom = time;
  } else if (date == s.dateLow && time < s.timeFrom) {
    s.timeFrom = time;
  }
  if (date > s.dateHigh) {
    s.dateHigh = date;
    s.dateTo = date;
    s.timeTo = time;
  } else if (date == s.dateHigh && time > s.timeTo) {
    s.timeTo = time;
  }
  s.duration += record.duration();
  // Kinds 0 and 1 count as unknown or faulty; every higher kind counts as successful.
  if (record.kind() > 1) ++s.successful;
  else ++s.unknownOrFaulty;
  // Identifiers are short enough to stay inside the string object: looking one up allocates nothing.
  if (std::string line(record.lineBytes()); !foundLines_.count(line)) foundLines_.insert(std::move(line));
  if (std::string ext(record.extensionBytes()); !foundExtensions_.count(ext)) foundExtensions_.insert(std::move(ext));
}

void RecordViews::finishLoad() {
  const auto exts = foundExtensions();
  const auto lines = foundLines();
  // The compressed texts and the unknown lists are built from the sorted identifiers, so runs are
  // found only between neighbours in that order.
  stats_.foundExtensions = compressIdentifiers(exts);
  stats_.foundLines = compressIdentifiers(lines);
  stats_.unknownExtensions = unknownOf(exts, lists_.extensions);
  stats_.unknownLines = unknownOf(lines, lists_.lines);
  countGroups();
}

void RecordViews::refilter(ViewLists lists, const RecordFilter& filter) {
  lists_ = std::move(lists);
  // The statistics and found identifiers are recounted from zero over the whole store, against the
  // new lists.
  resetViews();
  general_.reserve(store_.size());
  for (std::size_t i = 0; i < store_.size(); ++i) enter(static_cast<Index>(i), store_[i], filter);
  finishLoad();
}

void RecordViews::closeViews() {
  // The key maps, found identifiers and stamps stay, so loadStamps and foundExtensions still
  // answer until clear or the next load.
  general_.clear();
  extensionIndex_.clear();
  lineIndex_.clear();
  groups_.clear();
  stats_ = ViewStatistics{};
}

void RecordViews::clear() {
  closeViews();
  store_.clear();
  // shrink_to_fit releases the room reserved by beginLoad, which clear alone keeps.
  store_.shrink_to_fit();
  stamps_.clear();
  lastStamp_ = -1;
  foundExtensions_.clear();
  foundLines_.clear();
}

const std::vector<RecordViews::Index>* RecordViews::extensionIndex(std::size_t entry) const {
  return entry < extensionIndex_.size() ? extensionIndex_[entry].get() : nullptr;
}

const std::vector<RecordViews::Index>* RecordViews::lineIndex(std::size_t entry) const {
  return entry < lineIndex_.size() ? lineIndex_[entry].get() : nullptr;
}

std::vector<std::string> RecordViews::loadStamps() const {
  std::vector<std::int64_t> keys(stamps_.begin(), stamps_.end());
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> out;
  out.reserve(keys.size());
  std::set<std::string> seen;
  for (auto k : keys) {
    std::string text = formatLoadStamp(static_cast<DayNumber>(k >> 32), static_cast<DaySeconds>(k & 0xFFFFFFFF));
    if (seen.insert(text).second) out.push_back(std::move(text));
  }
  // The texts are sorted again as strings; with fixed-width digits this keeps date-then-time
  // order. The set drops keys that format alike, such as all negative days written as "00000000".
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> RecordViews::foundExtensions() const { return sortedIdentifiers(foundExtensions_); }
std::vector<std::string> RecordViews::foundLines() const { return sortedIdentifiers(foundLines_); }

void RecordViews::countGroups() {
  groups_.clear();
  for (auto& name : groupNamesOf(lists_)) groups_.push_back({std::move(name), 0});
  std::unordered_map<std::string, std::size_t> byName;
  for (std::size_t g = 0; g < groups_.size(); ++g) byName.emplace(groups_[g].name, g);
  for (std::size_t e = 0; e < lists_.extensions.size(); ++e) {
    const auto* index = extensionIndex(e);
    if (!index) continue;
    // The group is trimmed to match the trimmed names. An extension with an empty group finds no
    // slot, since groupNamesOf skips empty groups.
    auto it = byName.find(trim(lists_.extensions[e].group));
    if (it != byName.end()) groups_[it->second].count += index->size();
  }
}

GroupTotals RecordViews::groupTotals(std::string_view group, const SummedPrice& price,
                                     std::vector<Index>* fill) const {
  GroupTotals t;
  const std::string wanted = trim(group);
  for (std::size_t e = 0; e < lists_.extensions.size(); ++e) {
    // Entries match by their trimmed group text, compared exactly.
    if (trim(lists_.extensions[e].group) != wanted) continue;
    const auto* index = extensionIndex(e);
    if (!index) continue;
    for (Index i : *index) {
      const TPhoneX& r = store_[i];
      if (price) t.price += price(r);
      ++t.count;
      if (r.date() > t.lastDate) t.lastDate = r.date();
      if (fill) fill->push_back(i);
    }
  }
  return t;
}

std::size_t RecordViews::removeRecords(const std::function<bool(const TPhoneX&)>& remove) {
  const std::size_t before = store_.size();
  // remove_if keeps the remaining records in order, so each later position shifts down by the
  // number removed before it. The stamps are then rebuilt from what is left.
  store_.erase(std::remove_if(store_.begin(), store_.end(), remove), store_.end());
  stamps_.clear();
  for (const auto& r : store_) stamps_.insert(stampKey(r));
  lastStamp_ = -1;
  return before - store_.size();
}

std::string formatLoadStamp(DayNumber day, DaySeconds seconds) {
  std::string s;
  s.reserve(14);
  // A negative day writes eight zeros and negative seconds count as 0. For the time, 3725 seconds
  // give 01, 62 % 60 = 02 and 05, so "010205".
  if (day >= 0) {
    CivilDate cd = civilDate(day);
    put(s, cd.year, 4);
    put(s, cd.month, 2);
    put(s, cd.day, 2);
  } else {
    s += "00000000";
  }
  const DaySeconds t = seconds < 0 ? 0 : seconds;
  put(s, t / 3600, 2);
  put(s, (t / 60) % 60, 2);
  put(s, t % 60, 2);
  return s;
}

std::string compressIdentifiers(const std::vector<std::string>& items) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < items.size()) {
    std::size_t j = i;
    // j advances while the next item's leading number is exactly one more, and items without
    // leading digits stand alone. For {"21","22","23","25"}, j stops at "23" because 25 is not 24,
    // giving "21..23" and then "25".
    while (j + 1 < items.size()) {
      auto a = leadingNumber(items[j]);
      auto b = leadingNumber(items[j + 1]);
      if (!a || !b || *b != *a + 1) break;
      ++j;
    }
    parts.push_back(j == i ? items[i] : items[i] + ".." + items[j]);
    i = j + 1;
  }
  return join(parts, ",");
}

std::vector<std::string> groupNamesOf(const ViewLists& lists) {
  // Keyed as a sorted column is: numbered groups by their value ("2" before "10"), then the named
  // ones without regard to case.
  std::vector<std::tuple<std::string, std::string, std::string>> keyed;
  std::unordered_set<std::string> seen;
  for (const auto& e : lists.extensions) {
    std::string g = trim(e.group);
    if (g.empty()) continue;
    std::string key = collationKey(g);
    // Duplicates are found by collation key, so of "Sales" and "SALES" the first in list order is
    // kept as written.
    if (!seen.insert(key).second) continue;
    keyed.emplace_back(cellSortKey(g), std::move(key), std::move(g));
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> out;
  for (auto& k : keyed) out.push_back(std::move(std::get<2>(k)));
  return out;
}

std::vector<std::string> statisticsMemo(const ViewStatistics& s, std::size_t selected, std::size_t loaded,
                                        const std::function<std::string(std::int64_t)>& durationLong,
                                        std::string_view elapsed) {
  std::vector<std::string> m;
  const std::string n = std::to_string(selected);
  m.push_back("Výběr podle filtru:");
  m.push_back("Výběrová množina má = " + n + " vět.");
  m.push_back("Počet jednotkových hovorů = " + n + ".");
  // The figures below count every loaded call, whether it passed the filter or not.
  m.push_back("Všechny načtené záznamy (" + std::to_string(loaded) + "):");
  // When no record was loaded, dateLow is still kHighestDay and dateHigh is still -1, so both date
  // lines are left out.
  if (s.dateLow > 0 && s.dateLow < ViewStatistics::kHighestDay)
    m.push_back("První datumový den = " + formatDate(s.dateLow, "dd.mm.yyyy"));
  if (s.dateHigh > 0 && s.dateHigh < ViewStatistics::kHighestDay)
    m.push_back("Poslední datumový den = " + formatDate(s.dateHigh, "dd.mm.yyyy"));
  m.push_back("Celkový čas hovorů = " + (durationLong ? durationLong(s.duration) : std::to_string(s.duration)));
  m.push_back("Počet úspěšných hovorů = " + std::to_string(s.successful) + ".");
  m.push_back("Počet neznámých nebo chybných hovorů = " + std::to_string(s.unknownOrFaulty) + ".");
  m.push_back("Nalezené pobočky = " + s.foundExtensions);
  m.push_back("Nalezené vn.linky = " + s.foundLines);
  if (!s.unknownExtensions.empty()) m.push_back("Nalezené neznámé pobočky = " + s.unknownExtensions);
  if (!s.unknownLines.empty()) m.push_back("Nalezené neznámé vn.linky = " + s.unknownLines);
  m.push_back("Počet tarifních impulsů = " + std::to_string(s.impulses) + ".");
  m.push_back("Počet tarifních pseudoimpulsů = " + std::to_string(s.pseudoImpulses) + ".");
  m.push_back("Doba načtení = " + std::string(elapsed));
  m.push_back("--------------------------");
  return m;
}

std::vector<std::string> workingFileMemo(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A missing, non-regular or unsizable file gives no lines; the error_code overloads keep these
  // checks from throwing.
  if (file.empty() || !fs::is_regular_file(file, ec)) return {};
  const auto size = fs::file_size(file, ec);
  if (ec) return {};
  std::vector<std::string> m;
  m.push_back("Jméno pracovního souboru = " + file);
  m.push_back("Velikost pracovního souboru = " + std::to_string(size / TPhoneX::kSize) + " záznamů");
  struct stat st {};
  // The modification time from stat is converted to local time, then to the day number and seconds
  // that formatDate and formatTime take. When stat fails, both lines are omitted.
  if (::stat(file.c_str(), &st) == 0) {
    const std::time_t t = st.st_mtime;
    std::tm local{};
    localtime_r(&t, &local);
    const DayNumber day = dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const DaySeconds sec = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    m.push_back("Datum posledního přístupu = " + formatDate(day, "dd.mm.yyyy"));
    m.push_back("Čas posledního přístupu = " + formatTime(sec, "hh:mm:ss"));
  }
  return m;
}

}  // namespace zunda
