// The 2002 renumbering: old ten-digit numbers to the closed numbering, and the town of a number.
#include <gtest/gtest.h>

#include "tariffs/tariff_fixture.h"

namespace zunda {
namespace {

TEST(Renumbering, OldToNew) {
  const RenumberingTable& t = test::fixtureTables().renumbering();
  struct Case {
    const char* old;
    const char* expected;
  } cases[] = {
      {"0183645123", "374625123"},
      {"0183649000", "374629000"},
      {"0203657111", "321672111"},
      {"0224230030", "224230030"},   // Prague, whole area
      {"0531234567", "531234567"},   // Brno
      {"0601234567", "601234567"},   // catch-all entry 60
      {"0183 645123", ""},           // 11 characters
      {"018364512", ""},             // 9 characters
      {"0483456789", ""},            // no key begins it
      {"1188", "1188"},              // services are not renumbered
      {" 0183645123 ", "374625123"},
  };
  for (const auto& c : cases) EXPECT_EQ(t.convertOldNumber(c.old), c.expected) << c.old;
}

TEST(Renumbering, TownOfANewNumber) {
  const RenumberingTable& t = test::fixtureTables().renumbering();
  EXPECT_EQ(t.townOf("374625123"), "Stříbro");
  EXPECT_EQ(t.townOf("321672000"), "Český Brod");
  EXPECT_EQ(t.townOf("601234567"), "");  // the catch-all entry 60 has no town
  EXPECT_EQ(t.townOf("123"), "");
}

TEST(Renumbering, SemicolonLinesAndBadLines) {
  RenumberingTable t;
  std::vector<TableProblem> problems;
  t.assign({"183;645xxx;374625xxx;Stříbro;", "abc,1,2,x", "", "312, 220xxx, 312820xxx, \"Kladno\""}, &problems);
  ASSERT_EQ(t.entries().size(), 2u);
  EXPECT_EQ(t.entries()[0].town, "Stříbro");
  EXPECT_EQ(t.entries()[1].town, "Kladno");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 2);
}

}  // namespace
}  // namespace zunda
