// zunda-cli customers: the customers of the invoice files with their addresses and invoices.
#include <algorithm>
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/command.h"
#include "billing/invoiceamounts.h"
#include "output/charpad.h"

namespace zunda::cli {
namespace {

// Both options are checked before the invoice store is opened; the three lists are each read once
// and shared by both formats.
int runCustomers(Context& ctx) {
  const std::string format = ctx.args.option("--format").value_or("text");
  if (format != "text" && format != "tsv") throw UsageError("--format must be text or tsv");
  const bool withAddresses = ctx.args.flag("--addresses");
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");
  InvoiceStore store = invoiceStore(ctx);
  const auto customers = store.customers();
  const auto addresses = store.addresses();
  const auto invoices = store.invoices();
  // Counts the records of a list whose key, taken by the given lambda, equals the name exactly:
  // addresses are matched on a.name and invoices on i.customer.
  auto count = [](const auto& list, const std::string& name, auto key) {
    return std::count_if(list.begin(), list.end(), [&](const auto& r) { return key(r) == name; });
  };
  // The TSV header is printed even when there are no customers; vat_payer is written as 1 or 0 and
  // the flat fee through fixed2.
  if (format == "tsv") {
    ctx.out << "record\tname\tico\tdic\taccount\tbank_code\tbank_name\tvat_payer\tflat_fee\taddresses\tinvoices\n";
    for (const auto& c : customers) {
      ctx.out << c.recordNumber << '\t' << tsvField(c.name) << '\t' << tsvField(c.ico) << '\t' << tsvField(c.dic) << '\t'
              << tsvField(c.account) << '\t' << tsvField(c.bankCode) << '\t' << tsvField(c.bankName) << '\t'
              << (c.vatPayer ? 1 : 0) << '\t' << fixed2(c.flatFee) << '\t'
              << count(addresses, c.name, [](const AddressRecord& a) { return a.name; }) << '\t'
              << count(invoices, c.name, [](const InvoiceRecord& i) { return i.customer; }) << '\n';
    }
    // The second table lists every address in store order, not grouped by customer, after an empty
    // line.
    if (withAddresses) {
      ctx.out << "\naddress_record\tname\tstreet\thouse\tquarter\ttown\tpostal_code\tcountry_code\tcountry\ttrunk\t"
                 "phone\temail\tcontact\ttitle\n";
      for (const auto& a : addresses) {
        ctx.out << a.recordNumber << '\t' << tsvField(a.name) << '\t' << tsvField(a.street) << '\t' << tsvField(a.houseNumber)
                << '\t' << tsvField(a.quarter) << '\t' << tsvField(a.town) << '\t' << tsvField(a.postalCode) << '\t'
                << tsvField(a.countryCode) << '\t' << tsvField(a.countryName) << '\t' << tsvField(a.trunkPrefix) << '\t'
                << tsvField(a.phone) << '\t' << tsvField(a.email) << '\t' << tsvField(a.contactPerson) << '\t'
                << tsvField(a.title) << '\n';
      }
    }
    return 0;
  }
  // Only text mode reports an empty customer list; TSV output then is just the header.
  if (customers.empty()) {
    ctx.out << "No customers in " << store.customerFile().string() << "\n";
    return 0;
  }
  // The column widths follow the header: name padded to 40, then counts right-aligned in 6
  // ("Adresy") and 7 ("Faktury"), and the fee in 7 (" Paušál").
  ctx.out << padRightChars("Odběratel (firma/ident.)", 40) << " Adresy Faktury  Paušál\n";
  for (const auto& c : customers) {
    ctx.out << padRightChars(c.name, 40) << ' '
            << padLeftChars(std::to_string(count(addresses, c.name, [](const AddressRecord& a) { return a.name; })), 6)
            << ' '
            << padLeftChars(std::to_string(count(invoices, c.name, [](const InvoiceRecord& i) { return i.customer; })), 7)
            << ' ' << padLeftChars(fixed2(c.flatFee), 7) << '\n';
    if (withAddresses) {
      // For each customer the whole address list is scanned, and only the addresses whose name
      // matches are printed under it.
      for (const auto& a : addresses) {
        if (a.name != c.name) continue;
        // The contact person is appended only when one is set.
        ctx.out << "    " << joinPresent(a.street, " ", a.houseNumber) << ", "
                << joinPresent(a.postalCode, " ", a.town) << (a.contactPerson.empty() ? "" : ", " + a.contactPerson)
                << "\n";
      }
    }
  }
  return 0;
}

ZUNDA_CLI_COMMAND("customers", "[--format text|tsv] [--addresses]",
                  "list the customers of the invoice files",
                  "The customers (.zff), their addresses (.zaf) and invoices (.zfk) of the work folder.\n"
                  "text (the default) shows name, number of addresses and invoices, and the flat fee;\n"
                  "tsv prints one row per customer: record, name, ico, dic, account, bank_code, bank_name,\n"
                  "vat_payer, flat_fee, addresses, invoices. --addresses adds the addresses (in tsv as a\n"
                  "second table after an empty line).",
                  runCustomers);

}  // namespace
}  // namespace zunda::cli
