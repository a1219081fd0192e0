#include "billing/vcard.h"

#include <algorithm>
#include <ctime>
#include <cctype>

#include "billing/billingrecords.h"
#include "billing/builtinlists.h"
#include "billing/supplier.h"
#include "core/error.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

namespace {

// A value (or one component of a compound value) escaped for vCard: backslash and semicolon are
// escaped, line breaks and other control characters become blanks, so a value never ends its line
// or splits into further components.
std::string escapeValue(std::string_view v) {
  std::string out;
  for (char c : v) {
    if (c == '\\' || c == ';') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string property(std::string_view name, const std::string& value) {
  std::string line(name);
  if (!isAscii(value)) line += ";CHARSET=WINDOWS-1250";
  return line + ":" + value;
}

// The trunk prefix without its leading zeros, "0" when it is all zeros.
std::string shortPrefix(const AddressRecord& a) {
  const std::string prefix = trim(a.trunkPrefix);
  const auto nonZero = prefix.find_first_not_of('0');
  return nonZero == std::string::npos ? "0" : prefix.substr(nonZero);
}

std::string phoneValue(const AddressRecord& a) {
  return escapeValue(a.countryCode) + "+0" + escapeValue(shortPrefix(a)) + "/" + escapeValue(a.phone);
}

bool isMobilePrefix(std::string_view prefix) {
  static constexpr std::string_view kMobile[] = {"601", "602", "603", "604", "605", "606",
                                                 "607", "608", "72",  "73",  "77"};
  return std::any_of(std::begin(kMobile), std::end(kMobile), [&](std::string_view m) { return startsWith(prefix, m); });
}

}  // namespace

std::vector<std::string> businessCardLines(const CustomerRecord& customer, const AddressRecord& a, bool homeAddress,
                                           DayNumber utcDay, DaySeconds utcTime) {
  const std::vector<std::string> words = [&] {
    std::vector<std::string> w;
    for (auto& part : split(trim(a.contactPerson), ' '))
      if (!part.empty()) w.push_back(part);
    return w;
  }();
  auto word = [&](std::size_t i) { return i < words.size() ? escapeValue(words[i]) : std::string(); };
  std::vector<std::string> lines;
  lines.emplace_back("BEGIN:VCARD");
  lines.emplace_back("VERSION:2.1");
  lines.push_back(property("N", word(0) + ";" + word(1) + ";"));
  lines.push_back(property("FN", escapeValue(a.contactPerson)));
  lines.push_back(property("ORG", escapeValue(customer.name)));
  lines.push_back(property(homeAddress ? "TEL;HOME;VOICE" : "TEL;WORK;VOICE", phoneValue(a)));
  if (isMobilePrefix(shortPrefix(a))) lines.push_back(property("TEL;CELL;VOICE", phoneValue(a)));
  lines.push_back(property(homeAddress ? "ADR;HOME" : "ADR;WORK",
                           ";;" + escapeValue(joinPresent(a.street, " ", a.houseNumber)) + ";" + escapeValue(a.town) + ";" +
                               escapeValue(a.quarter) + ";" + escapeValue(a.postalCode) + ";" +
                               escapeValue(a.countryName)));
  lines.push_back(property("EMAIL;INTERNET", escapeValue(a.email)));
  lines.push_back("REV:" + formatDate(utcDay, "yyyymmdd") + "T" + formatTime(utcTime, "hhnnss") + "Z");
  lines.emplace_back("END:VCARD");
  return lines;
}

void writeBusinessCard(const fs::path& path, const std::vector<std::string>& lines) { writeTextLines(path, lines); }

namespace {

// The components of a value split at the semicolons that are not escaped, each unescaped.
std::vector<std::string> components(std::string_view value) {
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\' && i + 1 < value.size()) {
      const char n = value[++i];
      out.back() += (n == 'n' || n == 'N') ? ' ' : n;
    } else if (c == ';') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  for (auto& part : out) part = trim(part);
  return out;
}

}  // namespace

SupplierData supplierFromCard(const std::vector<std::string>& lines, SupplierData d) {
  bool phoneTaken = false;
  for (const std::string& line : lines) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string kind = name.substr(0, name.find(';'));
    const auto parts = components(std::string_view(line).substr(colon + 1));
    const std::string& first = parts.front();
    if (kind == "ORG" && !first.empty()) d.name = first;
    else if (kind == "FN" && !first.empty()) d.contactPerson = first;
    else if (kind == "EMAIL" && !first.empty()) d.email = first;
    else if (kind == "URL" && !first.empty()) d.web = first;
    else if (kind == "TEL" && !phoneTaken && !first.empty()) {
      phoneTaken = true;
      const auto plus = first.find("+0"), slash = first.find('/');
      if (plus != std::string::npos && slash != std::string::npos && slash > plus) {
        const std::string prefix = first.substr(plus + 2, slash - plus - 2);
        d.trunkPrefix = prefix == "0" ? std::string() : prefix;
        d.phone = trim(first.substr(slash + 1));
      } else {
        d.phone = first;
      }
    } else if (kind == "ADR" && parts.size() >= 3) {
      // The street line "Street 12": a last word with a digit is the house number.
      std::string street = parts[2];
      const auto blank = street.rfind(' ');
      if (blank != std::string::npos &&
          std::any_of(street.begin() + static_cast<long>(blank), street.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        d.houseNumber = street.substr(blank + 1);
        street = trim(street.substr(0, blank));
      }
      d.street = street;
      if (parts.size() > 3) d.town = parts[3];
      if (parts.size() > 4) d.quarter = parts[4];
      if (parts.size() > 5) d.postalCode = parts[5];
    }
  }
  return d;
}

std::vector<std::string> readBusinessCard(const fs::path& path) {
  auto lines = readTextLines(path);
  if (!lines) throw FileError(path.string(), "cannot be read");
  return *lines;
}

void rememberCardFile(std::vector<std::string>& names, const std::string& chosen) {
  names.erase(std::remove(names.begin(), names.end(), chosen), names.end());
  names.insert(names.begin(), chosen);
  if (names.size() > 20) names.resize(20);
}

std::vector<std::string> supplierCardLines(const SupplierData& d) {
  CustomerRecord c;
  c.name = d.name;
  c.ico = d.ico;
  c.dic = d.dic;
  AddressRecord a;
  a.name = d.name;
  a.street = d.street;
  a.houseNumber = d.houseNumber;
  a.quarter = d.quarter;
  a.town = d.town;
  a.postalCode = d.postalCode;
  a.countryName = countryNameOfCode(a.countryCode).value_or("");
  a.trunkPrefix = d.trunkPrefix;
  a.phone = d.phone;
  a.email = d.email;
  a.contactPerson = d.contactPerson;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return businessCardLines(c, a, false, dayNumber(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday),
                           utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec);
}

}  // namespace zunda
