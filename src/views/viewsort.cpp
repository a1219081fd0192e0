#include "views/viewsort.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/strutil.h"
#include "views/collation.h"

namespace zunda {

namespace {

// Equal keys: the row that was later comes first.
template <typename Key>
void orderRows(std::vector<std::pair<Key, std::size_t>>& keyed) {
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first < b.first) return true;
    if (b.first < a.first) return false;
    return a.second > b.second;
  });
}

void applyOrder(CheckList& list, const std::vector<std::size_t>& order) {
  std::vector<std::size_t> records(list.size());
  std::vector<char> checks(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    records[i] = list.recordIndex(order[i]);
    checks[i] = list.checked(i) ? 1 : 0;
  }
  list.clear();
  for (std::size_t i = 0; i < records.size(); ++i) list.add(records[i], checks[i] != 0);
}

template <typename Key>
std::vector<std::size_t> orderOf(std::vector<std::pair<Key, std::size_t>>& keyed) {
  orderRows(keyed);
  std::vector<std::size_t> order;
  order.reserve(keyed.size());
  for (const auto& k : keyed) order.push_back(k.second);
  return order;
}

// The order of rows by text keys, as orderOf gives it: `keys` holds the distinct keys, `keyOf`
// the key of every row. The distinct keys are sorted once and the rows placed by the rank of their
// key (equal keys, equal rank), the later row first among equal ones.
std::vector<std::size_t> orderOfTexts(const std::vector<std::string>& keys, const std::vector<std::uint32_t>& keyOf) {
  std::vector<std::uint32_t> byKey(keys.size());
  for (std::uint32_t d = 0; d < byKey.size(); ++d) byKey[d] = d;
  std::sort(byKey.begin(), byKey.end(), [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  std::vector<std::uint32_t> rank(keys.size());
  std::uint32_t r = 0;
  for (std::size_t j = 0; j < byKey.size(); ++j) {
    if (j > 0 && keys[byKey[j]] != keys[byKey[j - 1]]) ++r;
    rank[byKey[j]] = r;
  }
  // Counting sort by rank; walking the rows from the last keeps the later row first.
  std::vector<std::size_t> start(keys.size() + 1, 0);
  for (std::uint32_t k : keyOf) ++start[rank[k] + 1];
  for (std::size_t j = 1; j < start.size(); ++j) start[j] += start[j - 1];
  std::vector<std::size_t> order(keyOf.size());
  for (std::size_t i = keyOf.size(); i-- > 0;) order[start[rank[keyOf[i]]]++] = i;
  return order;
}

}  // namespace

SortKeyKind sortKeyKindOf(std::string_view caption) {
  if (startsWith(caption, "Datum")) return SortKeyKind::DateTime;
  if (startsWith(caption, "Čas")) return SortKeyKind::TimeDate;
  if (startsWith(caption, "Délka")) return SortKeyKind::Duration;
  return SortKeyKind::Cell;
}

std::string cellSortKey(std::string_view cell) {
  if (cell.empty()) return std::string(1, '\0');
  if (cell.front() >= '0' && cell.front() <= '9') {
    std::size_t end = 0;
    while (end < cell.size() && cell[end] >= '0' && cell[end] <= '9') ++end;
    std::string_view digits = cell.substr(0, end);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // By value: a shorter number is smaller, numbers of one length compare digit by digit.
    std::string key = "\1";
    key += static_cast<char>(digits.size());
    key += digits;
    return key;
  }
  return "\2" + collationKey(cell);
}

bool sortView(CheckList& list, const RecordStore& store, SortKeyKind kind, const SortCell& cell, bool descending) {
  const std::size_t n = list.size();
  bool ok = true;
  std::vector<std::size_t> order;
  if (kind == SortKeyKind::Cell) {
    // A column repeats its texts: each distinct text gets its key once. Key 0 is the empty key of
    // a row whose cell failed (or of every row when there is no cell function).
    std::vector<std::string> keys{std::string()};
    std::vector<std::uint32_t> keyOf(n, 0);
    std::unordered_map<std::string, std::uint32_t> keyOfText;
    for (std::size_t i = 0; i < n && cell; ++i) {
      try {
        std::string text = cell(i, store[list.recordIndex(i)]);
        auto [it, added] = keyOfText.try_emplace(std::move(text), static_cast<std::uint32_t>(keys.size()));
        if (added) keys.push_back(cellSortKey(it->first));
        keyOf[i] = it->second;
      } catch (const std::exception&) {
        ok = false;  // the row keeps an empty key
      }
    }
    order = orderOfTexts(keys, keyOf);
  } else {
    std::vector<std::pair<std::int64_t, std::size_t>> keyed(n);
    for (std::size_t i = 0; i < n; ++i) {
      const TPhoneX& r = store[list.recordIndex(i)];
      const std::int64_t date = r.date() < 0 ? -1 : r.date();
      const std::int64_t time = r.time() < 0 ? -1 : r.time();
      std::int64_t key = 0;
      switch (kind) {
        case SortKeyKind::DateTime: key = date * 100000 + time + 1; break;
        case SortKeyKind::TimeDate: key = (time + 1) * 10000000 + date + 1; break;
        default: key = r.duration(); break;
      }
      keyed[i] = {key, i};
    }
    order = orderOf(keyed);
  }
  if (descending) std::reverse(order.begin(), order.end());
  applyOrder(list, order);
  return ok;
}

}  // namespace zunda
