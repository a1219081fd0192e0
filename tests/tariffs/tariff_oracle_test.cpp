// The indexed lookups against plain scans of the tables in list order, written from the matching
// rules alone, on many random numbers built around the tables' own prefixes.
#include <gtest/gtest.h>

#include <random>

#include "core/strutil.h"
#include "tariffs/tariff_fixture.h"
#include "tariffs/tzudm2002.h"

namespace zunda {
namespace {

using test::fixtureTables;

const NamedPrefix* scanFirst(const NamedPrefixTable& t, std::string_view number) {
  for (const auto& e : t.entries())
    if (startsWith(number, e.prefix)) return &e;
  return nullptr;
}

// The world rules, entry by entry.
std::optional<std::pair<std::size_t, std::string>> scanWorld(const WorldList& list, std::string_view number,
                                                             const WorldSubTables& sub) {
  for (std::size_t i = 0; i < list.entries().size(); ++i) {
    const auto& e = list.entries()[i];
    auto city = [&](std::string_view country, std::string_view rest) -> std::string {
      const NamedPrefix* c = sub.wom.city(country, rest);
      return c ? "." + c->name : std::string();
    };
    switch (e.kind) {
      case 0:
        if (startsWith(number, e.prefix)) return std::pair{i, e.name + city(e.prefix, number.substr(e.prefix.size()))};
        break;
      case 1:
        if (startsWith(number, "1") && !isNonUsaNorthAmericanCode(number)) {
          const NamedPrefix* l = scanFirst(sub.usa, number);
          return std::pair{i, l ? l->name : e.name};
        }
        break;
      case 2:
        if (startsWith(number, "1"))
          if (const NamedPrefix* l = scanFirst(sub.canada, number)) return std::pair{i, l->name};
        break;
      case 3:
        if (startsWith(number, "7"))
          if (const NamedPrefix* l = scanFirst(sub.russia, number)) return std::pair{i, l->name + city("7", number.substr(1))};
        break;
      case 4:
        if (startsWith(number, "7"))
          if (const NamedPrefix* l = scanFirst(sub.kazakhstan, number)) return std::pair{i, l->name};
        break;
    }
  }
  return std::nullopt;
}

// A pattern with "X": the number has the pattern's length and begins with the pattern's other
// digits (the built-in patterns have their X at the end).
std::optional<std::size_t> scanService(const std::vector<TService_1_Tariff2002>& entries, std::string_view number,
                                       bool closed) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string p = entries[i].pattern;
    if (closed && !p.empty() && p[0] == '0') p.erase(0, 1);
    std::size_t full = p.size();
    bool hasX = p.find('X') != std::string::npos;
    std::erase(p, 'X');
    if (startsWith(number, p) && (!hasX || number.size() == full)) return i;
  }
  return std::nullopt;
}

std::string randomNumberNear(std::mt19937& rng, const std::vector<std::string>& prefixes) {
  std::uniform_int_distribution<std::size_t> pick(0, prefixes.size() - 1);
  std::uniform_int_distribution<int> digit(0, 9), extra(0, 8), cut(0, 2);
  std::string n = prefixes[pick(rng)];
  n.resize(n.size() - std::min<std::size_t>(n.size(), static_cast<std::size_t>(cut(rng))));
  for (int k = extra(rng); k > 0; --k) n += static_cast<char>('0' + digit(rng));
  return n;
}

TEST(TariffOracle, WorldListsAgreeWithTheRulesInListOrder) {
  const auto& t = fixtureTables();
  std::mt19937 rng(4915);
  std::vector<std::string> prefixes;
  for (const auto& e : t.world().entries()) prefixes.push_back(e.prefix);
  for (const auto* sub : {&t.subTables().usa, &t.subTables().canada, &t.subTables().russia, &t.subTables().kazakhstan})
    for (const auto& e : sub->entries()) prefixes.push_back(e.prefix);
  for (const auto& p : {"1242", "1264", "1199", "7100", "4930", "49368", "20", "9"}) prefixes.emplace_back(p);

  for (int round = 0; round < 20; ++round) {
    // A random user list of ordinary and special entries over the same prefixes.
    std::vector<std::string> lines;
    std::uniform_int_distribution<int> count(0, 6), kind(0, 4);
    for (int k = count(rng); k > 0; --k) {
      std::string p = randomNumberNear(rng, prefixes).substr(0, 4);
      if (p.empty()) p = "3";
      lines.push_back(p + ",U" + std::to_string(k) + "," + std::to_string(kind(rng) % 3 == 0 ? kind(rng) : 0) +
                      ",1,1,1,1");
    }
    WorldList user;
    user.assign(lines, "MSC");
    for (int q = 0; q < 500; ++q) {
      std::string number = randomNumberNear(rng, prefixes);
      for (const WorldList* list : {static_cast<const WorldList*>(&user), &t.world()}) {
        auto indexed = list->find(number, t.subTables());
        auto scanned = scanWorld(*list, number, t.subTables());
        ASSERT_EQ(indexed.has_value(), scanned.has_value()) << number;
        if (scanned) {
          ASSERT_EQ(indexed->index, scanned->first) << number;
          ASSERT_EQ(indexed->description, scanned->second) << number;
        }
      }
    }
  }
}

TEST(TariffOracle, ServiceAndAreaTablesAgreeWithPlainScans) {
  const auto& t = fixtureTables();
  std::mt19937 rng(800);
  std::vector<std::string> prefixes = {"0800", "800", "12845", "1241", "128", "844", "0900", "900", "090016"};
  for (const auto& e : t.areas().entries()) prefixes.push_back("0" + e.prefix);
  for (int q = 0; q < 5000; ++q) {
    std::string number = randomNumberNear(rng, prefixes);
    for (bool closed : {false, true}) {
      auto indexed = t.services1().findForm1(number, closed);
      auto scanned = scanService(t.services1().form1(), number, closed);
      ASSERT_EQ(indexed.has_value(), scanned.has_value()) << number << " closed " << closed;
      if (scanned) {
        ASSERT_EQ(indexed->index, *scanned) << number;
      }
    }
    std::string_view rest = startsWith(number, "0") ? std::string_view(number).substr(1) : std::string_view(number);
    ASSERT_EQ(t.areas().find(rest), scanFirst(t.areas(), rest)) << number;
  }
}

}  // namespace
}  // namespace zunda
