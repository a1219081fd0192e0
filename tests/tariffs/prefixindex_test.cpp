// The prefix index against a plain scan of the entries in list order, on random tables and numbers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tariffs/prefixindex.h"

namespace zunda {
namespace {

struct Entry {
  std::string pattern;
  bool wild;
};

// The literal rule: a pattern with "X" matches a text of its length whose other characters agree;
// any other pattern matches a text that begins with it.
bool matches(const Entry& e, std::string_view text, bool wholeText) {
  bool hasX = e.wild && e.pattern.find('X') != std::string::npos;
  if (hasX || wholeText) {
    if (text.size() != e.pattern.size()) return false;
  } else if (text.size() < e.pattern.size()) {
    return false;
  }
  for (std::size_t i = 0; i < e.pattern.size(); ++i) {
    char p = e.pattern[i];
    if (e.wild && p == 'X') {
      if (text[i] < '0' || text[i] > '9') return false;
    } else if (p != text[i]) {
      return false;
    }
  }
  return true;
}

std::string randomDigits(std::mt19937& rng, int minLen, int maxLen, std::string_view alphabet = "0123456789") {
  std::uniform_int_distribution<int> len(minLen, maxLen);
  std::uniform_int_distribution<std::size_t> ch(0, alphabet.size() - 1);
  std::string s;
  for (int n = len(rng); n > 0; --n) s += alphabet[ch(rng)];
  return s;
}

TEST(PrefixIndex, AgreesWithALinearScanOnRandomTables) {
  std::mt19937 rng(20020922);
  for (int round = 0; round < 200; ++round) {
    bool withWildcards = round % 2 == 1;
    std::vector<Entry> entries;
    PrefixIndex index;
    int count = std::uniform_int_distribution<int>(1, 60)(rng);
    for (int i = 0; i < count; ++i) {
      // Short patterns over few digits, so that prefixes overlap and repeat.
      std::string p = randomDigits(rng, 0, 5, withWildcards ? "0123X" : "0123*");
      entries.push_back({p, withWildcards});
      index.add(p, static_cast<std::uint32_t>(i), withWildcards);
    }
    for (int q = 0; q < 200; ++q) {
      std::string number = randomDigits(rng, 0, 8, "01234*");
      std::optional<std::uint32_t> first, last, exact;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (matches(entries[i], number, false)) {
          if (!first) first = static_cast<std::uint32_t>(i);
          last = static_cast<std::uint32_t>(i);
        }
        if (!exact && matches(entries[i], number, true)) exact = static_cast<std::uint32_t>(i);
      }
      auto f = index.first(number), l = index.last(number), e = index.exact(number);
      ASSERT_EQ(f.has_value(), first.has_value()) << number;
      ASSERT_EQ(l.has_value(), last.has_value()) << number;
      ASSERT_EQ(e.has_value(), exact.has_value()) << number;
      if (first) {
        ASSERT_EQ(f->id, *first) << number;
        ASSERT_EQ(l->id, *last) << number;
        bool hasX = entries[*first].wild && entries[*first].pattern.find('X') != std::string::npos;
        ASSERT_EQ(f->length, hasX ? number.size() : entries[*first].pattern.size());
      }
      if (exact) {
        ASSERT_EQ(e->id, *exact) << number;
      }
    }
  }
}

}  // namespace
}  // namespace zunda
