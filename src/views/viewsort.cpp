#include "views/viewsort.h"

#include <algorithm>
#include <cstdint>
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
    std::vector<std::pair<std::string, std::size_t>> keyed(n);
    for (std::size_t i = 0; i < n; ++i) {
      keyed[i].second = i;
      try {
        if (cell) keyed[i].first = cellSortKey(cell(i, store[list.recordIndex(i)]));
      } catch (const std::exception&) {
        ok = false;  // the row keeps an empty key
      }
    }
    order = orderOf(keyed);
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
