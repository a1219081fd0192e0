/*
 * Looks up a post office by postal code, a country name by country code and a bank name by bank
 * code in three lists compiled into the program. The lists are parsed once on first use into rows
 * of ";"-separated fields, and every lookup scans them in order and returns the first match.
 */
#include "billing/builtinlists.h"

#include <vector>

#include "core/embedded.h"
#include "core/strutil.h"

namespace zunda {

namespace {

// The lines of an embedded list, each split at ";" (the lists are UTF-8, one entry per line).
const std::vector<std::vector<std::string>>& listRows(std::string_view name) {
  struct Lists {
    std::vector<std::vector<std::string>> psc, countries, banks;
  };
  // The lambda runs once, on the first call. A missing embedded file leaves its list empty, so
  // every lookup in it finds nothing. A trailing CR is dropped so CR LF files split cleanly, and
  // empty lines are skipped.
  static const Lists lists = [] {
    auto load = [](std::string_view path) {
      std::vector<std::vector<std::string>> rows;
      if (auto bytes = data::find(path)) {
        for (auto line : split(*bytes, '\n')) {
          if (!line.empty() && line.back() == '\r') line.pop_back();
          if (!line.empty()) rows.push_back(split(line, ';'));
        }
      }
      return rows;
    };
    return Lists{load("billing/PSC.txt"), load("billing/TPP_Staty.txt"), load("billing/BNK.txt")};
  }();
  if (name == "PSC") return lists.psc;
  if (name == "TPP_Staty") return lists.countries;
  // Any name other than "PSC" and "TPP_Staty" gives the bank list.
  return lists.banks;
}

std::optional<std::string> exactLookup(std::string_view list, std::string_view key) {
  for (const auto& row : listRows(list))
    if (row.size() >= 3 && row[0] == key) return row[2];
  return std::nullopt;
}

}  // namespace

std::optional<std::string> postOfficeOfPostalCode(std::string_view postalCode) {
  std::string digits;
  for (char c : postalCode)
    if (c != ' ') digits += c;
  // Example: "110 00" becomes "11000" and is compared as a number with the first field of each PSC
  // row read as a number. Rows whose first field is not a number never match.
  const auto code = toInt(digits);
  if (!code) return std::nullopt;
  for (const auto& row : listRows("PSC"))
    if (row.size() >= 2 && toInt(row[0]) == code) return row[1];
  return std::nullopt;
}

std::optional<std::string> countryNameOfCode(std::string_view countryCode) {
  return exactLookup("TPP_Staty", countryCode);
}

std::optional<std::string> bankNameOfCode(std::string_view bankCode) { return exactLookup("BNK", bankCode); }

}  // namespace zunda
