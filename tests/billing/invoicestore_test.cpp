// The three typed files: record layouts at their byte offsets, strings cut to their fields, the
// invoice text field, the storage operations across the files, safe removal and torn files.
#include <gtest/gtest.h>

#include "billing/invoicestore.h"
#include "billing_fixture.h"
#include "core/binary.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "test_support.h"
#include "file_faults.h"

namespace zunda {
namespace {

using test::sampleAddress;
using test::sampleCustomer;

// The le:: readers take unsigned bytes. The pointer is valid only while the string lives
// unchanged.
const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// A customer record is 449 bytes. It starts with a 4-byte record number, and its strings lie in
// fixed fields holding a length byte and the characters, such as the name in 129 bytes at offset
// 4. It ends with the VAT-payer byte at 440 and the flat fee as an 8-byte double at 441, and 441 +
// 8 = 449.
TEST(BillingRecords, FieldsLieAtTheirOffsets) {
  CustomerRecord c = sampleCustomer("Dvořák");
  c.recordNumber = 7;
  c.bankCode = "0800";
  c.bankPhone = "123";
  c.vatPayer = true;
  c.flatFee = 250.5;
  const std::string b = c.encode();
  ASSERT_EQ(b.size(), 449u);
  EXPECT_EQ(le::i32(bytesOf(b)), 0) << "the record number is written as 0";
  EXPECT_EQ(le::getString(bytesOf(b) + 4, 129), "Dvořák");
  // The name takes 6 bytes in Windows-1250, while its UTF-8 form has 8, because ř and á take two
  // bytes each there.
  EXPECT_EQ(static_cast<unsigned char>(b[4]), 6u) << "length byte counts Windows-1250 bytes";
  EXPECT_EQ(le::getString(bytesOf(b) + 196, 5), "0800");
  EXPECT_EQ(le::getString(bytesOf(b) + 415, 25), "123");
  EXPECT_EQ(b[440], 1);
  EXPECT_EQ(le::f64(bytesOf(b) + 441), 250.5);
  // The record number comes from the position passed to decode, here 3.
  EXPECT_EQ(CustomerRecord::decode(b, 3).recordNumber, 3);

  // An address record is 852 bytes. The three-letter country code sits in a 4-byte field at 410,
  // and the title fills the last 17 bytes from 835.
  AddressRecord a = sampleAddress();
  a.countryCode = "SVK";
  a.title = "Doc.";
  const std::string ab = a.encode();
  ASSERT_EQ(ab.size(), 852u);
  EXPECT_EQ(le::getString(bytesOf(ab) + 410, 4), "SVK");
  EXPECT_EQ(le::getString(bytesOf(ab) + 835, 17), "Doc.");
  const AddressRecord back = AddressRecord::decode(ab, 0);
  EXPECT_EQ(back.countryName, a.countryName);
  EXPECT_EQ(back.contactPerson, a.contactPerson);

  // An invoice record is 4838 bytes. Dates are 4-byte integers, with -1 kept as written, and the
  // amount is a double at 726. The text starts at 742 as raw Windows-1250 bytes with no length
  // byte, ended by 0x1a: the 16 characters here plus the terminator make 17 bytes.
  InvoiceRecord i;
  i.customer = "Novák";
  i.storedDate = 150000;
  i.paymentDate = -1;
  i.vat = true;
  i.invoiceNumber = "12/2024";
  i.paymentDocument = "PD-1";
  i.amount = 121;
  i.text = "Řádek 1\r\nŘádek 2";
  const std::string ib = i.encode();
  ASSERT_EQ(ib.size(), 4838u);
  EXPECT_EQ(le::i32(bytesOf(ib) + 137), 150000);
  EXPECT_EQ(le::i32(bytesOf(ib) + 153), -1);
  EXPECT_EQ(ib[337], 1);
  EXPECT_EQ(le::getString(bytesOf(ib) + 371, 33), "12/2024");
  EXPECT_EQ(le::getString(bytesOf(ib) + 437, 33), "PD-1");
  EXPECT_EQ(le::f64(bytesOf(ib) + 726), 121.0);
  EXPECT_EQ(ib.substr(742, 17), toCp1250("Řádek 1\r\nŘádek 2") + '\x1a');
  const InvoiceRecord ibBack = InvoiceRecord::decode(ib, 0);
  EXPECT_EQ(ibBack.text, i.text);
  EXPECT_EQ(ibBack.paymentDocument, "PD-1");
}

// Decoding after encoding shows the caps: name 128, IČ 20, country code 3 and e-mail 240
// characters. A cut value does not spill into the next field.
TEST(BillingRecords, StringsAreCutToTheirFields) {
  CustomerRecord c;
  c.name = std::string(200, 'x');
  c.ico = "123456789012345678901234567890";
  const CustomerRecord back = CustomerRecord::decode(c.encode(), 0);
  EXPECT_EQ(back.name, std::string(128, 'x'));
  EXPECT_EQ(back.ico.size(), 20u);

  AddressRecord a;
  a.countryCode = "CZECH";
  a.email = std::string(300, 'e');
  const AddressRecord ab = AddressRecord::decode(a.encode(), 0);
  EXPECT_EQ(ab.countryCode, "CZE");
  EXPECT_EQ(ab.email.size(), 240u);
  EXPECT_EQ(ab.contactPerson, "") << "the field after the e-mail is untouched";
}

TEST(BillingRecords, InvoiceTextField) {
  // 5000 characters are stored as the first 4095, then the terminator and nothing after it.
  InvoiceRecord i;
  i.text = std::string(4990, 'a') + "ěščřž";
  const std::string b = i.encode();
  // 4995 characters go in. The first 4095 fill offsets 742 to 742 + 4094, so the terminator lands
  // at 742 + 4095.
  EXPECT_EQ(static_cast<unsigned char>(b[742 + 4095]), 26u);
  EXPECT_EQ(InvoiceRecord::decode(b, 0).text, std::string(4095, 'a'));
  // Czech letters count as one character each.
  i.text = std::string(4090, 'a') + "ěščřžýá";
  // 4090 + 7 = 4097 characters. Each Czech letter is one byte in Windows-1250, so exactly 5 of
  // them fit in the 4095.
  EXPECT_EQ(InvoiceRecord::decode(i.encode(), 0).text, std::string(4090, 'a') + "ěščřž");
  // A text handed in with its terminator ends there.
  i.text = std::string("Úhrada\x1a za nic");
  EXPECT_EQ(InvoiceRecord::decode(i.encode(), 0).text, "Úhrada");
  // A record written without the terminator reads up to its first zero byte.
  std::string raw = InvoiceRecord{}.encode();
  std::string text(InvoiceRecord::kTextSize, '\0');
  text.replace(0, 5, "Ahoj!");
  // The text field is overwritten with zeros and a short text.
  raw.replace(742, text.size(), text);
  EXPECT_EQ(InvoiceRecord::decode(raw, 0).text, "Ahoj!");
  // A field full to its last byte without either reads whole.
  raw.replace(742, InvoiceRecord::kTextSize, std::string(InvoiceRecord::kTextSize, 'b'));
  // With neither a terminator nor a zero byte, all kTextSize bytes are read.
  EXPECT_EQ(InvoiceRecord::decode(raw, 0).text.size(), InvoiceRecord::kTextSize);
}

// The value is the leading integer after skipping spaces and control characters, with an optional
// sign, so 0008/2024 gives 8 and +3x gives 3. Text with no leading digits (A5, empty, /2024), or a
// number too big for an int, gives 0. The next number is that value plus one, a slash and the
// year.
TEST(InvoiceNumbering, LeadingIntegerAndProposal) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"12/2003", 12}, {"  7/2004 ", 7}, {"A5", 0},       {"", 0},          {"+3x", 3},
               {"-4/1", -4},    {"\t\x01 42", 42}, {"99999999999", 0}, {"0008/2024", 8}, {"/2024", 0}};
  for (const auto& c : cases) EXPECT_EQ(invoiceNumberValue(c.text), c.value) << c.text;
  EXPECT_EQ(nextInvoiceNumber(0, 2003), "1/2003");
  EXPECT_EQ(nextInvoiceNumber(41, 2004), "42/2004");
}

// Each call to store() opens a fresh InvoiceStore on the same folder and stem. Every torn-file
// report it raises is collected in torn_.
class StoreTest : public test::TempFolderTest {
 protected:
  InvoiceStore store() {
    return InvoiceStore(folder(), "Zunda", [this](const TornRecordFile& t) { torn_.push_back(t); });
  }
  void addInvoice(InvoiceStore& s, const std::string& customer, const std::string& number) {
    InvoiceRecord i;
    i.customer = customer;
    i.invoiceNumber = number;
    s.appendInvoice(i);
  }
  std::vector<TornRecordFile> torn_;
};

// The highest value is taken over all records regardless of year, so 12 from 2003 beats 7 from
// 2004, and A5 counts as 0.
TEST_F(StoreTest, HighestInvoiceNumberAcrossYears) {
  InvoiceStore s = store();
  EXPECT_EQ(s.highestInvoiceNumber(), 0) << "no file: the first invoice gets 1";
  for (const char* n : {"12/2003", "7/2004", "A5"}) addInvoice(s, "x", n);
  EXPECT_EQ(s.highestInvoiceNumber(), 12);
  EXPECT_EQ(nextInvoiceNumber(s.highestInvoiceNumber(), 2024), "13/2024");
}

// createCustomer writes the customer and its first address, giving the address the customer's
// name. Both it and saveCustomer with false refuse a name already present. saveCustomer with true
// only edits an existing customer, and an unknown customer has a flat fee of 0.
TEST_F(StoreTest, CustomersAddressesAndInvoices) {
  InvoiceStore s = store();
  EXPECT_FALSE(s.customerExists("Novák"));
  ASSERT_TRUE(s.createCustomer(sampleCustomer("Novák"), sampleAddress("ignored")));
  EXPECT_FALSE(s.createCustomer(sampleCustomer("Novák"), sampleAddress("Novák"))) << "a second of the name is refused";
  EXPECT_FALSE(s.saveCustomer(false, sampleCustomer("Novák")));
  EXPECT_TRUE(s.saveCustomer(false, sampleCustomer("novák"))) << "names compare case-sensitively";
  EXPECT_EQ(s.countAddresses("Novák"), 1) << "the first address carries the customer's name";

  CustomerRecord edited = sampleCustomer("Novák");
  edited.flatFee = 333;
  EXPECT_TRUE(s.saveCustomer(true, edited));
  EXPECT_FALSE(s.saveCustomer(true, sampleCustomer("Nikdo")));
  EXPECT_EQ(s.customerFlatFee("Novák"), 333);
  EXPECT_EQ(s.customerFlatFee("Nikdo"), 0);
  EXPECT_EQ(s.customers().size(), 2u);

  // A negative address index is rejected.
  EXPECT_FALSE(s.writeAddress(-1, sampleAddress("Novák")));
  addInvoice(s, "Novák", "1/2024");
  addInvoice(s, "novák", "2/2024");
  CustomerRecord c;
  std::vector<AddressRecord> addresses;
  ASSERT_TRUE(s.readCustomer("Novák", c, addresses));
  EXPECT_EQ(c.flatFee, 333);
  ASSERT_EQ(addresses.size(), 2u);
  EXPECT_EQ(addresses[0].recordNumber, 0);
  EXPECT_EQ(addresses[1].recordNumber, 1);
  // Each row holds the record index, the name, the number of addresses and the number of invoices.
  // That gives 2 and 1 for the first customer, and 0 and 1 for the lowercase one.
  EXPECT_EQ(s.customerListRows(), (std::vector<std::string>{"0\tNovák\t2\t1", "1\tnovák\t0\t1"}));

  // Rename reaches all three files; delete removes all three kinds of records.
  s.renameCustomer("Novák", "Novák a.s.");
  EXPECT_FALSE(s.customerExists("Novák"));
  EXPECT_EQ(s.countAddresses("Novák a.s."), 2);
  EXPECT_EQ(s.countInvoices("Novák a.s."), 1);
  // The rename leaves the lowercase name's invoice alone because names match case-sensitively.
  // After the delete, that invoice is the only one left and its customer becomes the first record.
  EXPECT_EQ(s.countInvoices("novák"), 1);
  s.deleteCustomer("Novák a.s.");
  EXPECT_FALSE(s.customerExists("Novák a.s."));
  EXPECT_EQ(s.countAddresses("Novák a.s."), 0);
  EXPECT_EQ(s.invoices().size(), 1u);
  EXPECT_EQ(s.customers().front().name, "novák");
}

// The foreign address is record 0 and the customer's address is record 1. Index 5 lies past the
// end. Deleting record 1 leaves the customer record in place and shrinks the address file to one
// record, so index 1 no longer reads.
TEST_F(StoreTest, DeletingTheOnlyAddressLeavesTheCustomer) {
  InvoiceStore s = store();
  EXPECT_TRUE(s.appendAddress(sampleAddress("Jiný"))) << "the first address creates the file";
  ASSERT_TRUE(s.createCustomer(sampleCustomer("Novák"), sampleAddress("Novák")));
  EXPECT_FALSE(s.deleteAddress(5));
  EXPECT_TRUE(s.deleteAddress(1));
  EXPECT_EQ(s.countAddresses("Novák"), 0);
  EXPECT_TRUE(s.customerExists("Novák"));
  ASSERT_TRUE(s.readAddress(0));
  EXPECT_EQ(s.readAddress(0)->name, "Jiný");
  EXPECT_FALSE(s.readAddress(1));
}

// Writes are made to fail, with an argument equal to one customer record's 449 bytes, while the
// deletion rewrites the file. The deletion throws Error and the customer file keeps its bytes and
// all five customers. Only the customer and address files remain in the folder.
TEST_F(StoreTest, RemovalKeepsTheOldFileWholeWhenWritingFails) {
  InvoiceStore s = store();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.createCustomer(sampleCustomer("K" + std::to_string(i)), sampleAddress()));
  const auto before = readFileBytes(s.customerFile());
  test::FailingWrites fullDisk(449);
  EXPECT_THROW(s.deleteCustomer("K3"), Error);
  fullDisk.end();
  EXPECT_EQ(readFileBytes(s.customerFile()), before) << "the customer file is untouched";
  EXPECT_EQ(s.customers().size(), 5u);
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& e : fs::directory_iterator(folder())) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
}

// A payment needs a document number with more than spaces, a valid date and an existing index.
// Cancelling copies the previous file to the .~zfk backup and removes the record, so later records
// move up one index. A second cancellation overwrites the backup with the two-record file, and
// index 3 fails with one record left.
TEST_F(StoreTest, PaymentAndCancellation) {
  InvoiceStore s = store();
  EXPECT_FALSE(s.invoiceFileExists());
  for (const char* n : {"1/2024", "2/2024", "3/2024"}) addInvoice(s, "Novák", n);
  EXPECT_FALSE(s.recordPayment(1, dayNumber(2024, 5, 1), "  ")) << "no document number";
  EXPECT_FALSE(s.recordPayment(1, kNoDate, "V-1")) << "no valid date";
  EXPECT_FALSE(s.recordPayment(9, dayNumber(2024, 5, 1), "V-1"));
  EXPECT_TRUE(s.recordPayment(1, dayNumber(2024, 5, 1), "V-1"));
  EXPECT_EQ(s.readInvoice(1)->paymentDate, dayNumber(2024, 5, 1));
  EXPECT_EQ(s.readInvoice(1)->paymentDocument, "V-1");

  const auto before = readFileBytes(s.invoiceFile());
  ASSERT_TRUE(s.cancelInvoice(0));
  EXPECT_EQ(readFileBytes(s.invoiceBackupFile()), before) << "the previous file is kept as .~zfk";
  EXPECT_EQ(s.invoiceBackupFile().filename(), "Zunda.~zfk");
  ASSERT_EQ(s.invoices().size(), 2u);
  EXPECT_EQ(s.invoices()[0].invoiceNumber, "2/2024");
  ASSERT_TRUE(s.cancelInvoice(1));
  EXPECT_EQ(readFileBytes(s.invoiceBackupFile())->size(), 2 * InvoiceRecord::kSize) << "replacing the older backup";
  EXPECT_FALSE(s.cancelInvoice(3));
}

// Two whole records take 898 bytes. The 100 bytes after them are skipped on reading and reported
// once, with the path, the whole-record count and the torn byte count. The next append cuts the
// file back to 898 bytes before writing, so the file ends at 3 × 449 bytes.
TEST_F(StoreTest, TornFileIsReadToItsLastWholeRecordAndReported) {
  InvoiceStore s = store();
  ASSERT_TRUE(s.createCustomer(sampleCustomer("A"), sampleAddress()));
  ASSERT_TRUE(s.saveCustomer(false, sampleCustomer("B")));
  appendToFile(s.customerFile(), std::string(100, 'z'));
  EXPECT_EQ(s.customers().size(), 2u);
  ASSERT_EQ(torn_.size(), 1u);
  EXPECT_EQ(torn_[0].wholeRecords, 2);
  EXPECT_EQ(torn_[0].tornBytes, 100u);
  EXPECT_EQ(torn_[0].file, s.customerFile());
  // The next append cuts the torn tail off, so the new record lies at its own position.
  ASSERT_TRUE(s.saveCustomer(false, sampleCustomer("C")));
  EXPECT_EQ(fs::file_size(s.customerFile()), 3 * CustomerRecord::kSize);
  EXPECT_EQ(s.customers()[2].name, "C");
}

}  // namespace
}  // namespace zunda
