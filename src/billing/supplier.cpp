/*
 * Converts supplier data between a 22-field comma text, the first line of the USR list,
 * "section=comma text" lines of a user data file and a settings store. It also builds the supplier
 * and customer address blocks used in documents. fromFields and fields must keep the same field
 * order for the round trip through the comma text.
 */
#include "billing/supplier.h"

#include "base/settingsstore.h"
#include "base/startsettings.h"
#include "billing/billingrecords.h"
#include "core/commatext.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

SupplierData SupplierData::fromFields(const std::vector<std::string>& f) {
  // A missing field reads as empty, and fields beyond index 21 are ignored.
  auto at = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
  SupplierData d;
  d.name = at(0);
  d.contactPerson = at(1);
  d.street = at(2);
  d.houseNumber = at(3);
  d.postalCode = at(4);
  d.town = at(5);
  d.quarter = at(6);
  d.trunkPrefix = at(7);
  d.phone = at(8);
  d.dic = at(9);
  d.ico = at(10);
  d.bankName = at(11);
  d.bankCode = at(12);
  d.bankStreet = at(13);
  d.bankHouseNumber = at(14);
  d.bankPostalCode = at(15);
  d.bankTown = at(16);
  d.account = at(17);
  // Only exactly "1" marks a VAT payer; fields() writes it back as "1" or "0".
  d.vatPayer = at(18) == "1";
  d.email = at(19);
  d.web = at(20);
  d.workFolder = at(21);
  return d;
}

std::vector<std::string> SupplierData::fields() const {
  return {name,     contactPerson, street,     houseNumber,     postalCode,     town,     quarter,
          trunkPrefix, phone,      dic,        ico,             bankName,       bankCode, bankStreet,
          bankHouseNumber, bankPostalCode, bankTown, account, vatPayer ? "1" : "0", email, web, workFolder};
}

SupplierData SupplierData::fromCommaText(std::string_view line) { return fromFields(parseCommaText(line)); }
std::string SupplierData::toCommaText() const { return zunda::toCommaText(fields()); }

std::optional<SupplierData> supplierFromUsr(const std::vector<std::string>& usr) {
  // Only the first line is used; a blank first line means no data.
  if (usr.empty() || trimView(usr.front()).empty()) return std::nullopt;
  return SupplierData::fromCommaText(usr.front());
}

void setSupplierUsr(std::vector<std::string>& usr, const SupplierData& data) {
  // Replaces only the first line and leaves the rest; an empty list gets one line.
  if (usr.empty())
    usr.push_back(data.toCommaText());
  else
    usr.front() = data.toCommaText();
}

std::string supplierSection(const SettingsStore& store) {
  std::string s = store.readString(startkey::Section, startkey::OvUser, workconf::Basic);
  // An empty stored value falls back to workconf::Basic as well.
  return s.empty() ? std::string(workconf::Basic) : s;
}

namespace {

// The section name of a user data line (before the first "="); nothing for a line without one.
std::optional<std::string_view> lineSection(std::string_view line) {
  // The section ends at the first "=", so any "=" inside the comma text after it does not matter.
  // The name is returned untrimmed, and callers trim it.
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return line.substr(0, eq);
}

}  // namespace

std::optional<SupplierData> readUserData(const fs::path& file, std::string_view section) {
  auto lines = readTextLines(file);
  if (!lines) return std::nullopt;
  for (const auto& line : *lines) {
    auto s = lineSection(line);
    // The first matching line wins. Sections compare trimmed and case-insensitively, and size + 1
    // skips the "=".
    if (s && iequals(trimView(*s), section)) return SupplierData::fromCommaText(line.substr(s->size() + 1));
  }
  return std::nullopt;
}

void writeUserData(const fs::path& file, std::string_view section, const SupplierData& data) {
  // A missing file is treated as empty. Only the first matching line is replaced, otherwise the
  // entry is appended, and the whole file is written again.
  std::vector<std::string> lines = readTextLines(file).value_or(std::vector<std::string>{});
  const std::string entry = std::string(section) + "=" + data.toCommaText();
  bool replaced = false;
  for (auto& line : lines) {
    auto s = lineSection(line);
    if (s && iequals(trimView(*s), section)) {
      line = entry;
      replaced = true;
      break;
    }
  }
  if (!replaced) lines.push_back(entry);
  writeTextLines(file, lines);
}

void applySupplierOverrides(const SettingsStore& store, std::string_view section, SupplierData& data) {
  // Only the name and the contact person are overridden, and each only when the store has a value.
  if (auto v = store.value(section, workconf::DodFirma)) data.name = *v;
  if (auto v = store.value(section, workconf::DodPerson)) data.contactPerson = *v;
}

void storeSupplierSettings(SettingsStore& store, std::string_view section, const SupplierData& data) {
  store.writeString(section, workconf::DodFirma, data.name);
  store.writeString(section, workconf::DodPerson, data.contactPerson);
  // The work folder is not stored for the basic section, compared case-insensitively.
  if (!iequals(section, workconf::Basic)) store.writeString(section, workconf::WDir, data.workFolder);
}

// The separator appears only when both parts are present. For example, postal code "110 00", town
// "Praha" and an empty quarter give "110 00 Praha".
std::string joinPresent(std::string_view a, std::string_view sep, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  out += sep;
  out += b;
  return out;
}

std::string phoneWithPrefix(std::string_view trunkPrefix, std::string_view number) {
  const std::string_view p = trimView(trunkPrefix), n = trimView(number);
  // No number gives an empty result even with a prefix. For example, (" 02", "123 ") gives "(02)
  // 123".
  if (n.empty()) return {};
  if (p.empty()) return std::string(n);
  return "(" + std::string(p) + ") " + std::string(n);
}

TgetDodDataRec supplierBlock(const std::optional<SupplierData>& data) {
  TgetDodDataRec b;
  if (!data) {
    // Without data only the name is set; every other field keeps its default.
    b.name = kUnknownSupplier;
    return b;
  }
  const SupplierData& d = *data;
  b.name = d.name;
  b.contact = d.contactPerson;
  b.streetLine = joinPresent(d.street, " ", d.houseNumber);
  b.townLine = joinPresent(joinPresent(d.postalCode, " ", d.town), " - ", d.quarter);
  b.phone = phoneWithPrefix(d.trunkPrefix, d.phone);
  b.ico = d.ico;
  b.dic = d.dic;
  b.web = d.web;
  b.email = d.email;
  // For example, account "123" and bank code "0800" give "123/0800".
  b.account = joinPresent(d.account, "/", d.bankCode);
  b.bankName = d.bankName;
  b.bankStreetLine = joinPresent(d.bankStreet, " ", d.bankHouseNumber);
  b.bankTownLine = joinPresent(d.bankPostalCode, " ", d.bankTown);
  b.vatPayer = d.vatPayer;
  return b;
}

// The name and the IČO and DIČ come from the customer record; contact, address and phone come from
// the address record.
TgetOdbDataRec customerBlock(const CustomerRecord& customer, const AddressRecord& address) {
  TgetOdbDataRec b;
  b.name = customer.name;
  b.contactLine = joinPresent(address.title, " ", address.contactPerson);
  b.streetLine = joinPresent(address.street, " ", address.houseNumber);
  b.townLine = joinPresent(address.postalCode, " ", address.town);
  b.ico = customer.ico;
  b.dic = customer.dic;
  b.phone = phoneWithPrefix(address.trunkPrefix, address.phone);
  return b;
}

}  // namespace zunda
