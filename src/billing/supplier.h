#pragma once
// The supplier's own data (the program's user, who stands on every invoice and receipt) and the
// address blocks printed on the documents.
//
// The supplier data are 22 fields kept as one comma-text line: the first line of the [USR]
// section of the configuration data file, and, keyed by a section name, a line
// "section=comma text" of the user data file (".own"). The section name is the settings store's
// value "OvUser" of "Start" (default "OWN"); that settings section also holds "DodFirma" and
// "DodPerson" (and "WDir" for sections other than "OWN").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/safefile.h"

namespace zunda {

class SettingsStore;
struct CustomerRecord;
struct AddressRecord;

struct SupplierData {
  std::string name, contactPerson, street, houseNumber, postalCode, town, quarter, trunkPrefix, phone, dic, ico,
      bankName, bankCode, bankStreet, bankHouseNumber, bankPostalCode, bankTown, account;
  bool vatPayer = false;  // field 18, "1" / "0"
  std::string email, web, workFolder;

  static constexpr std::size_t kFieldCount = 22;
  // Missing fields stay empty.
  static SupplierData fromFields(const std::vector<std::string>& fields);
  std::vector<std::string> fields() const;
  static SupplierData fromCommaText(std::string_view line);
  std::string toCommaText() const;
};

// The supplier data of the [USR] section (its first line); nothing when the section is empty.
std::optional<SupplierData> supplierFromUsr(const std::vector<std::string>& usr);
// Puts the data as the first line of the [USR] section (replacing it or inserting one).
void setSupplierUsr(std::vector<std::string>& usr, const SupplierData& data);

// The section name of the supplier data: "OvUser" of "Start", "OWN" when not set.
std::string supplierSection(const SettingsStore& store);

// The user data file: one line "section=comma text" per section. Section names compare without
// regard to case.
std::optional<SupplierData> readUserData(const fs::path& file, std::string_view section);
// Replaces the line of the section (or appends one), written safely.
void writeUserData(const fs::path& file, std::string_view section, const SupplierData& data);

// "DodFirma" and "DodPerson" of the section, when present, replace the name and contact person
// the supplier dialog shows.
void applySupplierOverrides(const SettingsStore& store, std::string_view section, SupplierData& data);
// What the supplier dialog's OK writes to the settings store: "DodFirma", "DodPerson" and, for
// sections other than "OWN", "WDir".
void storeSupplierSettings(SettingsStore& store, std::string_view section, const SupplierData& data);

// The supplier block of the documents (TgetDodDataRec). Empty parts are left out together with
// their separator.
struct TgetDodDataRec {
  std::string name, contact, streetLine, townLine, phone, ico, dic, web, email, account, bankName, bankStreetLine,
      bankTownLine;
  bool vatPayer = false;
};
inline constexpr std::string_view kUnknownSupplier = "neznámý";
// From the supplier data; without any, the name is "neznámý" and everything else empty.
TgetDodDataRec supplierBlock(const std::optional<SupplierData>& data);

// The customer block (TgetOdbDataRec): from the customer record and the chosen address.
struct TgetOdbDataRec {
  std::string name, contactLine, streetLine, townLine, ico, dic, phone;
};
TgetOdbDataRec customerBlock(const CustomerRecord& customer, const AddressRecord& address);

// "a" + sep + "b", leaving out an empty part together with the separator.
std::string joinPresent(std::string_view a, std::string_view sep, std::string_view b);
// A telephone with its trunk prefix: "(%s) %s" when both are given, else the number alone.
std::string phoneWithPrefix(std::string_view trunkPrefix, std::string_view number);

}  // namespace zunda
