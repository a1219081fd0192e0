#pragma once
// Small tariff tables for the tests (tests/data/tariffs/<name>.txt): the rows the tables are known
// by, a few more, and nothing that depends on the full built-in data.
#include <filesystem>
#include <string>
#include <vector>

#include "core/textfile.h"
#include "tariffs/tzudm2002.h"

namespace zunda::test {

inline TzuDM2002::TableTexts fixtureTableTexts() {
  TzuDM2002::TableTexts texts;
  for (auto name : TzuDM2002::tableNames()) {
    auto file = std::filesystem::path(ZUNDA_TEST_DATA) / "tariffs" / (std::string(name) + ".txt");
    if (auto lines = readTextLines(file)) texts.emplace(std::string(name), *lines);
  }
  return texts;
}

inline const TzuDM2002& fixtureTables() {
  static const TzuDM2002 tables(fixtureTableTexts());
  return tables;
}

}  // namespace zunda::test
