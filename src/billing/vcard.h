#pragma once
// The business card ("&Vcf") of a customer: a vCard 2.1 text file in Windows-1250.
//
// Lines: BEGIN, VERSION, N (surname;first name; the first and second word of the contact person),
// FN (contact person), ORG (customer name), TEL;HOME;VOICE or TEL;WORK;VOICE (country code + "+0"
// + trunk prefix without leading zeros ("0" when all zeros) + "/" + telephone), TEL;CELL;VOICE in
// the same form for a mobile trunk prefix (601..608, 72, 73, 77), ADR;HOME or ADR;WORK
// (";;" street and number;town;quarter;postal code;country), EMAIL;INTERNET, REV
// (yyyymmddThhmmssZ) and END. Each property name is followed directly by ":" (a reader takes
// anything after the colon as the value), values are escaped for vCard (";" inside a component,
// "\", line breaks), and a property with characters beyond ASCII names its character set.
#include <string>
#include <vector>

#include "core/daynumber.h"
#include "core/safefile.h"

namespace zunda {

struct CustomerRecord;
struct AddressRecord;
struct SupplierData;

// `utcDay` and `utcTime` stamp REV (the time of writing in UTC, as its "Z" says).
std::vector<std::string> businessCardLines(const CustomerRecord& customer, const AddressRecord& address,
                                           bool homeAddress, DayNumber utcDay, DaySeconds utcTime);
void writeBusinessCard(const fs::path& path, const std::vector<std::string>& lines);
// The supplier's own business card (the supplier dialog's "&Vcf", zunda-cli supplier vcard),
// stamped with the present moment.
std::vector<std::string> supplierCardLines(const SupplierData& supplier);

// The supplier's data read back from a business card (the supplier dialog's import): ORG the
// name, FN the contact person, the first TEL the trunk prefix and number ("CZE+0224/123456" as
// written above, or a plain number), ADR street and number, town, quarter, postal code, EMAIL.
// Fields the card lacks stay as they are in `base`.
SupplierData supplierFromCard(const std::vector<std::string>& lines, SupplierData base);
std::vector<std::string> readBusinessCard(const fs::path& path);

// The card dialog keeps the last 20 chosen file names, the newest first.
void rememberCardFile(std::vector<std::string>& names, const std::string& chosen);

}  // namespace zunda
