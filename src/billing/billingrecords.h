#pragma once
// The three typed files of invoicing: customers (".zff", 449-byte records), their postal addresses
// (".zaf", 852 bytes) and the issued invoices (".zfk", 4838 bytes). Each file is an array of
// fixed-size records without a header; record n starts at n x record size.
//
// On disk: strings are length-prefixed Windows-1250 fields (string[N] takes N+1 bytes), booleans
// one byte, amounts little-endian IEEE-754 doubles, integers and day numbers little-endian int32.
// In memory every string is UTF-8; encode() cuts a string to its field, so nothing is ever
// written past it. The layouts are in docs/formats.md.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/daynumber.h"

namespace zunda {

struct CustomerRecord {
  static constexpr std::size_t kSize = 449;
  std::int32_t recordNumber = 0;  // position in the file, set when read; written as 0
  std::string name;               // "Jméno/Firma": the key of addresses and invoices (exact)
  std::string ico, dic;
  std::string account;  // digits only
  std::string bankCode, bankName, bankStreet, bankHouseNumber, bankTown, bankPostalCode, bankTrunkPrefix, bankPhone;
  bool vatPayer = false;
  double flatFee = 0;  // "Paušální poplatek"

  std::string encode() const;
  // From exactly kSize bytes.
  static CustomerRecord decode(std::string_view bytes, std::int32_t position);
};

struct AddressRecord {
  static constexpr std::size_t kSize = 852;
  std::int32_t recordNumber = 0;
  std::string name;  // customer name (key)
  std::string street, houseNumber, quarter, town;
  std::string countryName;
  std::string countryCode = "CZE";
  std::string postalCode, trunkPrefix, phone, email, contactPerson, title;

  std::string encode() const;
  static AddressRecord decode(std::string_view bytes, std::int32_t position);
};

struct InvoiceRecord {
  static constexpr std::size_t kSize = 4838;
  static constexpr std::size_t kTextSize = 4096;
  static constexpr std::size_t kTextCapacity = 4095;  // characters before the terminator
  static constexpr char kTextTerminator = 26;         // Ctrl-Z

  std::int32_t recordNumber = 0;
  std::string customer;  // key; empty means no invoice
  DayNumber storedDate = kNoDate, dueDate = kNoDate, orderDate = kNoDate, issueDate = kNoDate,
            paymentDate = kNoDate;  // paymentDate -1: unpaid
  std::string issuedBy, attachmentSheets, deliveryMethod, orderNumber;
  bool vat = false;
  std::string constantSymbol, invoiceNumber, variableSymbol, paymentDocument;
  double amount = 0;  // including VAT
  std::string text;   // at most 4095 characters, lines separated by CR LF

  std::string encode() const;
  static InvoiceRecord decode(std::string_view bytes, std::int32_t position);
};

// A record of the invoice file is an invoice only when it names a customer: an empty name marks a
// deleted record, which no list shows.
inline bool isIssuedInvoice(const InvoiceRecord& record) {
  return record.customer.find_first_not_of(' ') != std::string::npos;
}

// The invoice text field: the characters before the first byte 26, or before the first byte 0
// when there is none; written as at most 4095 characters, the byte 26 and zeros. A text handed
// in with a byte 26 ends there.
std::string readInvoiceText(const unsigned char* field);
void writeInvoiceText(unsigned char* field, std::string_view utf8);
// The text as it will be stored: cut at a byte 26 and to 4095 characters.
std::string storableInvoiceText(std::string_view utf8);

}  // namespace zunda
