#pragma once
// The storage operations of the customer, address and invoice files: the program's base name with
// the extensions ".zff", ".zaf" and ".zfk" in the work folder. A missing file reads as empty; the
// first write creates it. Names compare exactly (case-sensitive).
//
// Removing records (deleting an address or a customer, cancelling an invoice) writes the remaining
// records to a new file beside the old one and renames it over it; the old file stays whole until
// then. Cancelling keeps the previous invoice file as ".~zfk".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "billing/billingrecords.h"
#include "billing/recordfile.h"

namespace zunda {

class ProgramFiles;

class InvoiceStore {
 public:
  // The three files of `baseName` in `folder`. Torn files are reported through `report`.
  InvoiceStore(fs::path folder, std::string baseName, TornFileReport report = {});
  // The files of the program's work folder.
  static InvoiceStore ofProgram(const ProgramFiles& files, TornFileReport report = {});

  fs::path customerFile() const { return customers_.path(); }
  fs::path addressFile() const { return addresses_.path(); }
  fs::path invoiceFile() const { return invoices_.path(); }
  // The copy of the invoice file kept by the last cancellation.
  fs::path invoiceBackupFile() const;
  bool invoiceFileExists() const { return invoices_.exists(); }
  bool addressFileExists() const { return addresses_.exists(); }

  // Every record of a file, with its record number set.
  std::vector<CustomerRecord> customers() const;
  std::vector<AddressRecord> addresses() const;
  std::vector<InvoiceRecord> invoices() const;

  bool customerExists(std::string_view name) const;
  int countAddresses(std::string_view name) const;
  int countInvoices(std::string_view name) const;
  // The last customer record of the name and its addresses in file order (TAddressesArr).
  bool readCustomer(std::string_view name, CustomerRecord& customer, std::vector<AddressRecord>& addresses) const;
  // With `edit`, overwrites the first record of the same name in place (false when there is none);
  // without it, refuses (false) when the name exists, else appends.
  bool saveCustomer(bool edit, const CustomerRecord& customer);
  // A new customer together with its first address; false (nothing written) when the name exists.
  bool createCustomer(const CustomerRecord& customer, const AddressRecord& firstAddress);

  // Appends an address; true when the address file had to be created.
  bool appendAddress(const AddressRecord& address);
  // recordNumber -1 appends, any other overwrites that position. True when the file was created.
  bool writeAddress(std::int32_t recordNumber, const AddressRecord& address);
  std::optional<AddressRecord> readAddress(std::int32_t recordNumber) const;
  // Removes one address; false when there is no such record.
  bool deleteAddress(std::int32_t recordNumber);

  // Renames the customer in all three files.
  void renameCustomer(std::string_view oldName, std::string_view newName);
  // Removes the customer's records from all three files.
  void deleteCustomer(std::string_view name);

  void appendInvoice(const InvoiceRecord& invoice);
  std::optional<InvoiceRecord> readInvoice(std::int32_t recordNumber) const;
  // Records a payment in place ("&Ulož"): nothing happens (false) when the document number is
  // empty, the date is not set or there is no such invoice.
  bool recordPayment(std::int32_t recordNumber, DayNumber paymentDate, std::string_view document);
  // Removes one invoice ("&Zruš fakturu"), keeping the previous file as ".~zfk"; false when there
  // is no such record.
  bool cancelInvoice(std::int32_t recordNumber);

  // The flat fee of the first customer of that name, 0 when none.
  double customerFlatFee(std::string_view name) const;
  // The largest leading integer of the invoice numbers, 0 when there are none.
  int highestInvoiceNumber() const;

  // The customer page of the invoice wizard: per customer its record number, name, address count
  // and invoice count, separated by TAB.
  std::vector<std::string> customerListRows() const;

 private:
  FixedRecordFile customers_, addresses_, invoices_;
};

// The leading integer of an invoice number: blanks and control characters trimmed at both ends,
// an optional sign and the decimal digits up to the first non-digit; 0 when there is none or it
// does not fit.
int invoiceNumberValue(std::string_view text);
// The proposal for a new invoice: highest + 1, "/", the year in four digits.
std::string nextInvoiceNumber(int highest, int year);

}  // namespace zunda
