/*
 * Converts the three billing record types between their in-memory structs and fixed-size byte
 * images. Each small namespace lists a layout as offset and size pairs, and a static_assert ties
 * the end of its last field to the type's kSize. encode starts from a buffer of kSize zero bytes
 * and writes every field through the put helpers. decode reads the fields back through the get
 * helpers and takes recordNumber from the caller's position, not from the bytes. The invoice text
 * is handled by its own three functions, which bound it with the terminator byte 26.
 */
#include "billing/billingrecords.h"

#include <cstring>

#include "core/binary.h"
#include "core/cp1250.h"

namespace zunda {

namespace {

// A field of a record layout: its offset and size in bytes.
struct Field {
  // The helpers below add only off to the buffer start, so every off + size must lie inside the
  // record; only the last field of each layout is checked against kSize.
  std::size_t off, size;
};

// Customer record.
namespace cu {
// Each field starts where the previous one ends, e.g. Name 4 + 129 = 133 = Ico.off. String sizes
// follow the header's N + 1 rule, so Name holds a string of up to 128 characters.
constexpr Field Number{0, 4}, Name{4, 129}, Ico{133, 21}, Dic{154, 21}, Account{175, 21}, BankCode{196, 5},
    BankName{201, 33}, BankStreet{234, 65}, BankHouse{299, 17}, BankTown{316, 65}, BankPostal{381, 17},
    BankTrunk{398, 17}, BankPhone{415, 25}, Vat{440, 1}, Fee{441, 8};
// 441 + 8 = 449. Changing a size without moving the later offsets and kSize stops the build here,
// but a gap or overlap between two inner fields is not caught.
static_assert(Fee.off + Fee.size == CustomerRecord::kSize, "customer record layout must fill 449 bytes");
}  // namespace cu

// Address record.
namespace ad {
constexpr Field Number{0, 4}, Name{4, 129}, Street{133, 65}, House{198, 17}, Quarter{215, 65}, Town{280, 65},
    Country{345, 65}, CountryCode{410, 4}, Postal{414, 17}, Trunk{431, 9}, Phone{440, 25}, Email{465, 241},
    Contact{706, 129}, Title{835, 17};
static_assert(Title.off + Title.size == AddressRecord::kSize, "address record layout must fill 852 bytes");
}  // namespace ad

// Invoice record.
namespace in {
// Number and Reserved1 are always written as 0, and decode never reads them. The five date fields
// are int32 day numbers.
constexpr Field Number{0, 4}, Customer{4, 129}, Reserved1{133, 4}, Stored{137, 4}, Due{141, 4}, Ordered{145, 4},
    Issued{149, 4}, Paid{153, 4}, IssuedBy{157, 65}, Sheets{222, 17}, Delivery{239, 65}, OrderNo{304, 33},
    Vat{337, 1}, Constant{338, 33}, InvoiceNo{371, 33}, Variable{404, 33}, Document{437, 33}, Reserved2{470, 256},
    Amount{726, 8}, Reserved3{734, 8}, Text{742, 4096};
static_assert(Text.off + Text.size == InvoiceRecord::kSize, "invoice record layout must fill 4838 bytes");
// readInvoiceText and writeInvoiceText take a bare pointer and work on kTextSize bytes, so this
// keeps them inside the Text field.
static_assert(Text.size == InvoiceRecord::kTextSize);
// The reserved stretches keep their bytes as read; they sit between the fields around them.
static_assert(Reserved2.off + Reserved2.size == Amount.off && Reserved3.off + Reserved3.size == Text.off);
}  // namespace in

// The mutable overload serves encode on a std::string; the const one serves decode on a
// string_view.
unsigned char* at(std::string& buf, Field f) { return reinterpret_cast<unsigned char*>(buf.data()) + f.off; }
const unsigned char* at(std::string_view buf, Field f) {
  return reinterpret_cast<const unsigned char*>(buf.data()) + f.off;
}

void putStr(std::string& buf, Field f, std::string_view utf8) { le::putString(at(buf, f), f.size, utf8); }
std::string getStr(std::string_view buf, Field f) { return le::getString(at(buf, f), f.size); }
void putInt(std::string& buf, Field f, std::int32_t v) { le::store(at(buf, f), v); }
std::int32_t getInt(std::string_view buf, Field f) { return le::i32(at(buf, f)); }
void putBool(std::string& buf, Field f, bool v) { *at(buf, f) = v ? 1 : 0; }
// Any nonzero byte reads as true, while putBool writes only 1 or 0.
bool getBool(std::string_view buf, Field f) { return *at(buf, f) != 0; }
void putDouble(std::string& buf, Field f, double v) { le::putF64(at(buf, f), v); }
double getDouble(std::string_view buf, Field f) { return le::f64(at(buf, f)); }

}  // namespace

// Bytes that no put touches stay zero. The Number field is written as 0 whatever recordNumber
// holds.
std::string CustomerRecord::encode() const {
  std::string b(kSize, '\0');
  putInt(b, cu::Number, 0);
  putStr(b, cu::Name, name);
  putStr(b, cu::Ico, ico);
  putStr(b, cu::Dic, dic);
  putStr(b, cu::Account, account);
  putStr(b, cu::BankCode, bankCode);
  putStr(b, cu::BankName, bankName);
  putStr(b, cu::BankStreet, bankStreet);
  putStr(b, cu::BankHouse, bankHouseNumber);
  putStr(b, cu::BankTown, bankTown);
  putStr(b, cu::BankPostal, bankPostalCode);
  putStr(b, cu::BankTrunk, bankTrunkPrefix);
  putStr(b, cu::BankPhone, bankPhone);
  putBool(b, cu::Vat, vatPayer);
  putDouble(b, cu::Fee, flatFee);
  return b;
}

// b must hold at least kSize bytes. The stored number is ignored, and recordNumber is the position
// given by the caller.
CustomerRecord CustomerRecord::decode(std::string_view b, std::int32_t position) {
  CustomerRecord r;
  r.recordNumber = position;
  r.name = getStr(b, cu::Name);
  r.ico = getStr(b, cu::Ico);
  r.dic = getStr(b, cu::Dic);
  r.account = getStr(b, cu::Account);
  r.bankCode = getStr(b, cu::BankCode);
  r.bankName = getStr(b, cu::BankName);
  r.bankStreet = getStr(b, cu::BankStreet);
  r.bankHouseNumber = getStr(b, cu::BankHouse);
  r.bankTown = getStr(b, cu::BankTown);
  r.bankPostalCode = getStr(b, cu::BankPostal);
  r.bankTrunkPrefix = getStr(b, cu::BankTrunk);
  r.bankPhone = getStr(b, cu::BankPhone);
  r.vatPayer = getBool(b, cu::Vat);
  r.flatFee = getDouble(b, cu::Fee);
  return r;
}

std::string AddressRecord::encode() const {
  std::string b(kSize, '\0');
  putInt(b, ad::Number, 0);
  putStr(b, ad::Name, name);
  putStr(b, ad::Street, street);
  putStr(b, ad::House, houseNumber);
  putStr(b, ad::Quarter, quarter);
  putStr(b, ad::Town, town);
  putStr(b, ad::Country, countryName);
  putStr(b, ad::CountryCode, countryCode);
  putStr(b, ad::Postal, postalCode);
  putStr(b, ad::Trunk, trunkPrefix);
  putStr(b, ad::Phone, phone);
  putStr(b, ad::Email, email);
  putStr(b, ad::Contact, contactPerson);
  putStr(b, ad::Title, title);
  return b;
}

AddressRecord AddressRecord::decode(std::string_view b, std::int32_t position) {
  AddressRecord r;
  r.recordNumber = position;
  r.name = getStr(b, ad::Name);
  r.street = getStr(b, ad::Street);
  r.houseNumber = getStr(b, ad::House);
  r.quarter = getStr(b, ad::Quarter);
  r.town = getStr(b, ad::Town);
  r.countryName = getStr(b, ad::Country);
  r.countryCode = getStr(b, ad::CountryCode);
  r.postalCode = getStr(b, ad::Postal);
  r.trunkPrefix = getStr(b, ad::Trunk);
  r.phone = getStr(b, ad::Phone);
  r.email = getStr(b, ad::Email);
  r.contactPerson = getStr(b, ad::Contact);
  r.title = getStr(b, ad::Title);
  return r;
}

// Reserved2 and Reserved3 are never written here, so they keep the zeros of the initial fill.
std::string InvoiceRecord::encode() const {
  std::string b(kSize, '\0');
  putInt(b, in::Number, 0);
  putStr(b, in::Customer, customer);
  putInt(b, in::Reserved1, 0);
  putInt(b, in::Stored, storedDate);
  putInt(b, in::Due, dueDate);
  putInt(b, in::Ordered, orderDate);
  putInt(b, in::Issued, issueDate);
  putInt(b, in::Paid, paymentDate);
  putStr(b, in::IssuedBy, issuedBy);
  putStr(b, in::Sheets, attachmentSheets);
  putStr(b, in::Delivery, deliveryMethod);
  putStr(b, in::OrderNo, orderNumber);
  putBool(b, in::Vat, vat);
  putStr(b, in::Constant, constantSymbol);
  putStr(b, in::InvoiceNo, invoiceNumber);
  putStr(b, in::Variable, variableSymbol);
  putStr(b, in::Document, paymentDocument);
  putDouble(b, in::Amount, amount);
  writeInvoiceText(at(b, in::Text), text);
  return b;
}

InvoiceRecord InvoiceRecord::decode(std::string_view b, std::int32_t position) {
  InvoiceRecord r;
  r.recordNumber = position;
  r.customer = getStr(b, in::Customer);
  r.storedDate = getInt(b, in::Stored);
  r.dueDate = getInt(b, in::Due);
  r.orderDate = getInt(b, in::Ordered);
  r.issueDate = getInt(b, in::Issued);
  r.paymentDate = getInt(b, in::Paid);
  r.issuedBy = getStr(b, in::IssuedBy);
  r.attachmentSheets = getStr(b, in::Sheets);
  r.deliveryMethod = getStr(b, in::Delivery);
  r.orderNumber = getStr(b, in::OrderNo);
  r.vat = getBool(b, in::Vat);
  r.constantSymbol = getStr(b, in::Constant);
  r.invoiceNumber = getStr(b, in::InvoiceNo);
  r.variableSymbol = getStr(b, in::Variable);
  r.paymentDocument = getStr(b, in::Document);
  r.amount = getDouble(b, in::Amount);
  // The text field is read through readInvoiceText, which stops at the terminator, not through the
  // length-prefixed getStr.
  r.text = readInvoiceText(at(b, in::Text));
  return r;
}

// A byte 26 inside the 4096 bytes ends the text first. Without one, the first zero ends it, and
// without either all 4096 bytes count. Example: 'A', 'B', 26, 0 … gives "AB" after the conversion
// from Windows-1250.
std::string readInvoiceText(const unsigned char* field) {
  const char* p = reinterpret_cast<const char*>(field);
  const void* end = std::memchr(p, InvoiceRecord::kTextTerminator, InvoiceRecord::kTextSize);
  // When no terminator is found, the 0 here is only a placeholder that the branch below replaces.
  std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - p) : 0;
  if (!end) {
    const void* zero = std::memchr(p, 0, InvoiceRecord::kTextSize);
    n = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - p) : InvoiceRecord::kTextSize;
  }
  return fromCp1250(std::string_view(p, n));
}

// Example: "abc", byte 26, "def" gives "abc". The result is then limited to kTextCapacity by
// utf8Left.
std::string storableInvoiceText(std::string_view utf8) {
  const std::size_t stop = utf8.find(InvoiceRecord::kTextTerminator);
  if (stop != std::string_view::npos) utf8 = utf8.substr(0, stop);
  return utf8Left(utf8, InvoiceRecord::kTextCapacity);
}

// The whole field is zeroed first, so every byte after the terminator is 0. Example: "Hi" becomes
// 'H', 'i', 26 and 4093 zeros.
void writeInvoiceText(unsigned char* field, std::string_view utf8) {
  std::string bytes = toCp1250(storableInvoiceText(utf8));
  // The cut in storableInvoiceText counts in UTF-8, so the byte count is bounded again here. This
  // keeps field[bytes.size()] at index 4095 at most, the last byte of the field.
  if (bytes.size() > InvoiceRecord::kTextCapacity) bytes.resize(InvoiceRecord::kTextCapacity);
  std::memset(field, 0, InvoiceRecord::kTextSize);
  std::memcpy(field, bytes.data(), bytes.size());
  field[bytes.size()] = InvoiceRecord::kTextTerminator;
}

}  // namespace zunda
