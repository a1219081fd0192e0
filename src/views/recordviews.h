#pragma once
// The records of one load and the views the main window shows over them.
//
// The store keeps every record a load delivered, in load order, as its 250 bytes; a record's
// position is its identity. The views hold positions only: the general view (every record that
// passed the selection filter, with the user's check marks), and one index list per entry of the
// extension list and of the outside-line list, made only for entries that received a record.
// Beside them the store collects the load stamps, the extension and line identifiers met, and the
// figures of the statistics memo.
//
// A load calls beginLoad (the engine's OnOpen), add for every record (OnSave) and finishLoad
// (OnDone). refilter runs the same steps over the stored records without reading any file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/daynumber.h"
#include "views/checklist.h"

namespace zunda {

class ConfigData;

// The selection test of a record (a working copy: the test may change its name and price).
using RecordFilter = std::function<bool(TPhoneX&)>;
// The summed price of a record (its listing price with the line-use fee).
using SummedPrice = std::function<double(const TPhoneX&)>;

// The extension and outside-line lists as the views read them.
struct ViewEntry {
  std::string key;    // the identifier shown on the tab
  std::string group;  // extensions: the text between "=" and the first ","
  std::string name;   // extensions: the text after the first ","
};
struct ViewLists {
  std::vector<ViewEntry> extensions;
  std::vector<ViewEntry> lines;
  static ViewLists of(const ConfigData& data);
};

// The figures of a load for the statistics memo.
struct ViewStatistics {
  static constexpr DayNumber kHighestDay = 876581;  // 31 December 3999: any real date is lower
  DayNumber dateFrom = kNoDate, dateTo = kNoDate;   // the smallest and largest call date
  DaySeconds timeFrom = kNoTime, timeTo = kNoTime;  // earliest time on the first, latest on the last day
  DayNumber dateLow = kHighestDay, dateHigh = -1;
  std::int64_t impulses = 0, pseudoImpulses = 0;
  std::int64_t duration = 0;  // seconds; 64 bits, so a million long calls cannot overflow it
  std::int64_t successful = 0, unknownOrFaulty = 0;
  // Compressed at the end of a load ("21..23,25"), and the identifiers not in the lists.
  std::string foundExtensions, foundLines, unknownExtensions, unknownLines;
};

// A group of extensions: its name and the number of records of its extensions in the views.
struct ViewGroup {
  std::string name;  // trimmed, as the extension entries give it
  std::size_t count = 0;
};

struct GroupTotals {
  std::size_t count = 0;
  double price = 0;
  DayNumber lastDate = kNoDate;
};

class RecordViews {
 public:
  using Index = std::uint32_t;

  // OnOpen: forgets the views, the store and the figures; takes the lists. `expectedRecords`
  // reserves room so that a large load does not copy the store while it grows.
  void beginLoad(ViewLists lists, std::size_t expectedRecords = 0);
  // OnSave: stores the record; when it passes the filter it enters the views.
  void add(const TPhoneX& record, const RecordFilter& filter);
  // OnDone: compresses the found identifiers and counts the groups.
  void finishLoad();
  // The same steps over the stored records with the current filter and lists; nothing is read.
  void refilter(ViewLists lists, const RecordFilter& filter);
  // Drops the views (the store stays until the next load).
  void closeViews();
  // Drops everything.
  void clear();

  const RecordStore& store() const { return store_; }
  RecordStore& store() { return store_; }
  CheckList& general() { return general_; }
  const CheckList& general() const { return general_; }
  const ViewLists& lists() const { return lists_; }
  const ViewStatistics& statistics() const { return stats_; }

  // The index list of an extension or outside-line entry; nullptr when no record reached it.
  const std::vector<Index>* extensionIndex(std::size_t entry) const;
  const std::vector<Index>* lineIndex(std::size_t entry) const;

  // The distinct load stamps "yyyymmddhhmmss", sorted.
  std::vector<std::string> loadStamps() const;
  // The distinct identifiers met, sorted as the platform's lists sort (case-insensitive).
  std::vector<std::string> foundExtensions() const;
  std::vector<std::string> foundLines() const;

  // The groups of the extension list, sorted, with their record counts (after finishLoad).
  const std::vector<ViewGroup>& groups() const { return groups_; }
  // The group computation: the records of every extension of the group (list order), their
  // summed prices and the largest call date; with `fill` their indexes are appended to it.
  GroupTotals groupTotals(std::string_view group, const SummedPrice& price, std::vector<Index>* fill) const;

  // Removes the records for which `remove` is true from the store; the views must be rebuilt
  // (refilter) afterwards. Returns the number removed.
  std::size_t removeRecords(const std::function<bool(const TPhoneX&)>& remove);

 private:
  void resetViews();
  void enter(Index index, const TPhoneX& record, const RecordFilter& filter);
  void countGroups();

  RecordStore store_;
  CheckList general_;
  ViewLists lists_;
  ViewStatistics stats_;
  std::vector<std::unique_ptr<std::vector<Index>>> extensionIndex_, lineIndex_;
  // Entry positions by key in the record's code page (first entry of a key wins).
  std::unordered_map<std::string, std::size_t> extensionByKey_, lineByKey_;
  std::unordered_set<std::string> foundExtensions_, foundLines_;  // code-page bytes
  std::unordered_set<std::int64_t> stamps_;
  std::int64_t lastStamp_ = -1;
  std::vector<ViewGroup> groups_;
};

// The text of a load stamp: "yyyymmdd" of the load date followed by "hhmmss" of its time.
std::string formatLoadStamp(DayNumber day, DaySeconds seconds);

// The found identifiers of the memo: runs of consecutive numbers (an item whose leading digits
// read as the previous item's plus one) become "first..last"; items are joined with ",".
// {21, 22, 23, 25} gives "21..23,25".
std::string compressIdentifiers(const std::vector<std::string>& items);

// The group names of the extension entries as the group tabs list them: empty groups skipped,
// trimmed, sorted as a sorted column is (numbered groups by value: "2" before "10"; named ones
// without regard to case), duplicates (also of case) dropped.
std::vector<std::string> groupNamesOf(const ViewLists& lists);

// The lines the memo gets at the end of a load: the figures of the selection (`selected` calls
// passed the filter) and those of all `loaded` calls, each under a heading that says which they
// are. `durationLong` writes a duration in the long form; `elapsed` is the load time as "hh:mm:ss".
std::vector<std::string> statisticsMemo(const ViewStatistics& stats, std::size_t selected, std::size_t loaded,
                                        const std::function<std::string(std::int64_t)>& durationLong,
                                        std::string_view elapsed);
// The lines the memo gets at the start of a load about the working file: its name, its size in
// records and the date and time of its last change; nothing when the file does not exist.
std::vector<std::string> workingFileMemo(const std::string& file);

}  // namespace zunda
