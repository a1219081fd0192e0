// Checks the built-in lists of the billing area under data/billing/ as data: postal codes, countries
// and bank codes split at ";" into their fields, keys are well formed and unique (a lookup takes the
// first matching line, so a repeated key would hide the later line), and the rows given by the
// invoice design are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/embedded.h"
#include "core/strutil.h"

namespace zunda {
namespace {

std::vector<std::vector<std::string>> listRows(const std::string& name) {
  auto bytes = data::find("billing/" + name + ".txt");
  if (!bytes) {
    ADD_FAILURE() << name << " is not embedded";
    return {};
  }
  std::vector<std::vector<std::string>> rows;
  for (const auto& line : split(*bytes, '\n'))
    if (!line.empty()) rows.push_back(split(line, ';'));
  return rows;
}

bool isUpperLetters(const std::string& s, std::size_t n) {
  return s.size() == n && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

TEST(BuiltinBillingLists, BankCodes) {
  auto rows = listRows("BNK");
  ASSERT_EQ(rows.size(), 40u);
  std::set<std::string> codes;
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].size() == 4 && isDigits(r[0])) << r[0];
    EXPECT_TRUE(isUpperLetters(r[1], 4)) << r[1];
    EXPECT_FALSE(r[2].empty());
    EXPECT_TRUE(codes.insert(r[0]).second) << "code twice: " << r[0];
  }
  // Names holding commas and the longest name stay whole.
  const std::vector<std::vector<std::string>> given = {
      {"0100", "KOMB", "Komerční banka a.s."},
      {"1900", "SOGE", "SOCIETE GENERALE BANKA, pob. Praha"},
      {"8030", "DRBW", "Raiffeisenbank im Stiftland eG pobočka Cheb, odštěpný závod"},
      {"8150", "MIDL", "Midland Banka plc - pobočka Praha"}};
  for (const auto& g : given) EXPECT_NE(std::find(rows.begin(), rows.end(), g), rows.end()) << g[0];
}

TEST(BuiltinBillingLists, Countries) {
  auto rows = listRows("TPP_Staty");
  ASSERT_EQ(rows.size(), 236u);
  const std::set<std::string> continents = {"EVROPA", "ASIE", "AFRIKA", "SEVERNÍ AMERIKA", "JIŽNÍ AMERIKA",
                                            "AUSTRÁLIE A OCEÁNIE", "ANTARKTIDA"};
  std::set<std::string> codes;
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 6u);
    EXPECT_TRUE(isUpperLetters(r[0], 3)) << r[0];
    EXPECT_TRUE(codes.insert(r[0]).second) << "code twice: " << r[0];
    EXPECT_FALSE(r[1].empty()) << r[0];  // "?" when the country has no vehicle code
    EXPECT_TRUE(!r[2].empty() && upperCz(r[2]) == r[2]) << r[2];
    EXPECT_TRUE(isUpperLetters(r[3], 3)) << r[0] << " currency " << r[3];
    EXPECT_TRUE(isDigits(r[4])) << r[0];
    EXPECT_TRUE(continents.count(r[5])) << r[0] << " " << r[5];
  }
  EXPECT_EQ(rows.front(), (std::vector<std::string>{"CZE", "CZ", "ČESKO (ČESKÁ REPUBLIKA)", "CZK", "420", "EVROPA"}));
  const std::vector<std::string> svk = {"SVK", "SK", "SLOVENSKO", "SVK", "421", "EVROPA"};
  EXPECT_NE(std::find(rows.begin(), rows.end(), svk), rows.end());
}

TEST(BuiltinBillingLists, PostalCodes) {
  auto rows = listRows("PSC");
  ASSERT_GT(rows.size(), 500u);
  int previous = 0;
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 2u);
    ASSERT_TRUE(r[0].size() == 5 && isDigits(r[0])) << r[0];
    int code = *toInt(r[0]);
    EXPECT_GT(code, previous) << "not ascending or twice: " << r[0];  // compared as integers by the lookup
    previous = code;
    EXPECT_FALSE(trim(r[1]).empty()) << r[0];
  }
  for (const auto& g : std::vector<std::vector<std::string>>{{"10000", "Praha 10"}, {"11000", "Praha 1"}})
    EXPECT_NE(std::find(rows.begin(), rows.end(), g), rows.end()) << g[0];
}

}  // namespace
}  // namespace zunda
