/*
 * Reads and writes the customer, address and invoice record files that belong to a folder and base
 * name. Each file is a FixedRecordFile of fixed-size records. Reads decode the whole file into
 * records whose record number equals their position. Single-record changes write in place, appends
 * add at the end, and removals, renames and deletions rewrite the whole file through replaceAll.
 * Because removals shift positions, record numbers taken before a removal are stale after it.
 */
#include "billing/invoicestore.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/programfiles.h"
#include "core/strutil.h"

namespace zunda {

namespace {

// The record number given to decode is the zero-based position in the file; writeAt and readAt
// later use that same number.
template <typename Record>
std::vector<Record> decodeAll(const FixedRecordFile& file) {
  std::vector<Record> out;
  const auto raw = file.readAll();
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) out.push_back(Record::decode(raw[i], static_cast<std::int32_t>(i)));
  return out;
}

template <typename Record>
std::vector<std::string> encodeAll(const std::vector<Record>& records) {
  std::vector<std::string> out;
  out.reserve(records.size());
  for (const auto& r : records) out.push_back(r.encode());
  return out;
}

}  // namespace

// Members are initialized in declaration order, so `report` is copied into the first two files
// before it is moved into the last. The three file names differ only in their extension.
InvoiceStore::InvoiceStore(fs::path folder, std::string baseName, TornFileReport report)
    : customers_(folder / (baseName + ".zff"), CustomerRecord::kSize, report),
      addresses_(folder / (baseName + ".zaf"), AddressRecord::kSize, report),
      invoices_(folder / (baseName + ".zfk"), InvoiceRecord::kSize, std::move(report)) {}

InvoiceStore InvoiceStore::ofProgram(const ProgramFiles& files, TornFileReport report) {
  return InvoiceStore(files.WorkFolder(), files.baseName(), std::move(report));
}

// For example, "x.zfk" becomes "x.~zfk".
fs::path InvoiceStore::invoiceBackupFile() const {
  fs::path p = invoices_.path();
  p.replace_extension(".~zfk");
  return p;
}

std::vector<CustomerRecord> InvoiceStore::customers() const { return decodeAll<CustomerRecord>(customers_); }
std::vector<AddressRecord> InvoiceStore::addresses() const { return decodeAll<AddressRecord>(addresses_); }
std::vector<InvoiceRecord> InvoiceStore::invoices() const { return decodeAll<InvoiceRecord>(invoices_); }

bool InvoiceStore::customerExists(std::string_view name) const {
  const auto all = customers();
  return std::any_of(all.begin(), all.end(), [&](const CustomerRecord& c) { return c.name == name; });
}

int InvoiceStore::countAddresses(std::string_view name) const {
  const auto all = addresses();
  return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const AddressRecord& a) { return a.name == name; }));
}

int InvoiceStore::countInvoices(std::string_view name) const {
  const auto all = invoices();
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [&](const InvoiceRecord& i) { return i.customer == name; }));
}

// The loop does not stop at the first match, so when a name appears more than once the last
// customer record wins. Addresses are cleared even when the customer is not found, so the caller
// never sees leftover entries.
bool InvoiceStore::readCustomer(std::string_view name, CustomerRecord& customer,
                                std::vector<AddressRecord>& addresses) const {
  bool found = false;
  for (auto& c : customers()) {
    if (c.name == name) {
      customer = std::move(c);
      found = true;
    }
  }
  addresses.clear();
  if (!found) return false;
  for (auto& a : this->addresses())
    if (a.name == name) addresses.push_back(std::move(a));
  return true;
}

// The lookup finds the first record with that name. In edit mode the new data goes to that
// record's position; in add mode any existing record with that name blocks the append.
bool InvoiceStore::saveCustomer(bool edit, const CustomerRecord& customer) {
  const auto all = customers();
  auto it = std::find_if(all.begin(), all.end(), [&](const CustomerRecord& c) { return c.name == customer.name; });
  if (edit) {
    if (it == all.end()) return false;
    customers_.writeAt(it->recordNumber, customer.encode());
    return true;
  }
  if (it != all.end()) return false;
  customers_.append(customer.encode());
  return true;
}

bool InvoiceStore::createCustomer(const CustomerRecord& customer, const AddressRecord& firstAddress) {
  if (!saveCustomer(false, customer)) return false;
  // The address's name is forced to the customer's name so that readCustomer and countAddresses
  // link the two.
  AddressRecord a = firstAddress;
  a.name = customer.name;
  appendAddress(a);
  return true;
}

bool InvoiceStore::appendAddress(const AddressRecord& address) {
  // Existence is checked before the append, because the append itself creates the file.
  const bool created = !addresses_.exists();
  addresses_.append(address.encode());
  return created;
}

bool InvoiceStore::writeAddress(std::int32_t recordNumber, const AddressRecord& address) {
  if (recordNumber == -1) return appendAddress(address);
  addresses_.writeAt(recordNumber, address.encode());
  // An overwrite never creates the file, so it reports false.
  return false;
}

std::optional<AddressRecord> InvoiceStore::readAddress(std::int32_t recordNumber) const {
  auto raw = addresses_.readAt(recordNumber);
  if (!raw) return std::nullopt;
  return AddressRecord::decode(*raw, recordNumber);
}

bool InvoiceStore::deleteAddress(std::int32_t recordNumber) {
  auto all = addresses_.readAll();
  // Out-of-range numbers, including negative ones, are rejected before the erase. Afterwards,
  // every later address moves down one position.
  if (recordNumber < 0 || static_cast<std::size_t>(recordNumber) >= all.size()) return false;
  all.erase(all.begin() + recordNumber);
  addresses_.replaceAll(all);
  return true;
}

void InvoiceStore::renameCustomer(std::string_view oldName, std::string_view newName) {
  // Each file is rewritten whole (beside the old one), so a failure never leaves a file half renamed.
  auto cs = customers();
  bool changed = false;
  for (auto& c : cs)
    if (c.name == oldName) c.name = newName, changed = true;
  // A file is rewritten only when it held the old name, so files that need no change keep their
  // contents and timestamps.
  if (changed) customers_.replaceAll(encodeAll(cs));
  auto as = addresses();
  changed = false;
  for (auto& a : as)
    if (a.name == oldName) a.name = newName, changed = true;
  if (changed) addresses_.replaceAll(encodeAll(as));
  auto is = invoices();
  changed = false;
  for (auto& i : is)
    if (i.customer == oldName) i.customer = newName, changed = true;
  if (changed) invoices_.replaceAll(encodeAll(is));
}

void InvoiceStore::deleteCustomer(std::string_view name) {
  // `records` is taken by value and returned together with a flag showing whether anything was
  // removed; only files that lost records are rewritten.
  auto without = [&](auto records, auto key) {
    const auto before = records.size();
    records.erase(std::remove_if(records.begin(), records.end(), [&](const auto& r) { return key(r) == name; }),
                  records.end());
    return std::pair{records, records.size() != before};
  };
  if (auto [cs, changed] = without(customers(), [](const CustomerRecord& c) { return c.name; }); changed)
    customers_.replaceAll(encodeAll(cs));
  if (auto [as, changed] = without(addresses(), [](const AddressRecord& a) { return a.name; }); changed)
    addresses_.replaceAll(encodeAll(as));
  if (auto [is, changed] = without(invoices(), [](const InvoiceRecord& i) { return i.customer; }); changed)
    invoices_.replaceAll(encodeAll(is));
}

void InvoiceStore::appendInvoice(const InvoiceRecord& invoice) { invoices_.append(invoice.encode()); }

std::optional<InvoiceRecord> InvoiceStore::readInvoice(std::int32_t recordNumber) const {
  auto raw = invoices_.readAt(recordNumber);
  if (!raw) return std::nullopt;
  return InvoiceRecord::decode(*raw, recordNumber);
}

bool InvoiceStore::recordPayment(std::int32_t recordNumber, DayNumber paymentDate, std::string_view document) {
  // The document must be non-blank after trimming, and the date must not be negative. The
  // untrimmed document text is what gets stored.
  if (trimView(document).empty() || paymentDate < 0) return false;
  auto inv = readInvoice(recordNumber);
  if (!inv) return false;
  inv->paymentDate = paymentDate;
  inv->paymentDocument = document;
  invoices_.writeAt(recordNumber, inv->encode());
  return true;
}

bool InvoiceStore::cancelInvoice(std::int32_t recordNumber) {
  auto all = invoices_.readAll();
  if (recordNumber < 0 || static_cast<std::size_t>(recordNumber) >= all.size()) return false;
  // Later invoices shift down one position, so any record numbers held by callers must be reread.
  // The backup option keeps the previous file as invoiceBackupFile().
  all.erase(all.begin() + recordNumber);
  SaveOptions options;
  options.backup = invoiceBackupFile();
  invoices_.replaceAll(all, options);
  return true;
}

double InvoiceStore::customerFlatFee(std::string_view name) const {
  for (const auto& c : customers())
    if (c.name == name) return c.flatFee;
  return 0;
}

// Starts at 0, so an empty file, or numbers that parse to 0 or below, give 0. For example,
// "12/0007" and "3/0007" give 12.
int InvoiceStore::highestInvoiceNumber() const {
  int highest = 0;
  for (const auto& i : invoices()) highest = std::max(highest, invoiceNumberValue(i.invoiceNumber));
  return highest;
}

// The address and invoice files are each read once and then counted per customer, rather than
// being reread for every customer.
std::vector<std::string> InvoiceStore::customerListRows() const {
  const auto as = addresses();
  const auto is = invoices();
  std::vector<std::string> rows;
  for (const auto& c : customers()) {
    const auto na = std::count_if(as.begin(), as.end(), [&](const AddressRecord& a) { return a.name == c.name; });
    const auto ni = std::count_if(is.begin(), is.end(), [&](const InvoiceRecord& i) { return i.customer == c.name; });
    rows.push_back(std::to_string(c.recordNumber) + "\t" + c.name + "\t" + std::to_string(na) + "\t" +
                   std::to_string(ni));
  }
  return rows;
}

// For example, " 42/0007" gives 42, "-5x" gives -5, "abc" and "+" give 0 because no digit follows,
// and "2147483648" gives 0 because it exceeds int.
int invoiceNumberValue(std::string_view text) {
  std::string_view s = trimView(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long v = 0;
  std::size_t digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
    v = v * 10 + (s[i] - '0');
    // The check runs after each digit, so v never grows past one digit beyond int's range and
    // cannot overflow long long.
    if (v > std::numeric_limits<int>::max()) return 0;
  }
  if (digits == 0) return 0;
  return static_cast<int>(negative ? -v : v);
}

std::string nextInvoiceNumber(int highest, int year) {
  char buf[40];
  // Widening before the +1 keeps highest = INT_MAX from overflowing. The year is zero-padded, so
  // 12 and 7 give "13/0007".
  std::snprintf(buf, sizeof buf, "%lld/%04d", static_cast<long long>(highest) + 1, year);
  return buf;
}

}  // namespace zunda
