// zunda-cli customer: creating and editing the customers of the invoice files and their addresses,
// and writing a customer's business card.
#include <cmath>
#include <ctime>
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/command.h"
#include "billing/builtinlists.h"
#include "billing/invoicewizard.h"
#include "billing/vcard.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

// Sets a field from an option when it is given.
void take(Args& args, const char* option, std::string& field) {
  // An absent option leaves the field as it was; a given option replaces it with its trimmed
  // value.
  if (auto v = args.option(option)) field = trim(*v);
}

// Reads the address options, then fills the derived fields, and only after that checks the
// required ones.
void takeAddress(Context& ctx, AddressRecord& a) {
  take(ctx.args, "--street", a.street);
  take(ctx.args, "--house", a.houseNumber);
  take(ctx.args, "--quarter", a.quarter);
  take(ctx.args, "--town", a.town);
  take(ctx.args, "--postal-code", a.postalCode);
  take(ctx.args, "--country", a.countryCode);
  take(ctx.args, "--trunk", a.trunkPrefix);
  take(ctx.args, "--phone", a.phone);
  take(ctx.args, "--email", a.email);
  take(ctx.args, "--contact", a.contactPerson);
  take(ctx.args, "--title", a.title);
  // Any empty country code ends up as CZE, whether or not --country was given.
  if (a.countryCode.empty()) a.countryCode = "CZE";
  // An unknown code keeps the country name the record already had.
  a.countryName = countryNameOfCode(a.countryCode).value_or(a.countryName);
  if (!a.postalCode.empty()) {
    // A known postal code fills the town only when none was given. An unknown one only warns, and
    // the address is still accepted.
    if (auto office = postOfficeOfPostalCode(a.postalCode)) {
      if (a.town.empty()) a.town = *office;
    } else {
      ctx.err << "warning: " << billingmsg::BadPostalCode << "\n";
    }
  }
  // This is checked after the lookups, so a known postal code can supply the town that --town left
  // out.
  if (a.street.empty() || a.town.empty() || a.postalCode.empty())
    throw UsageError("--street, --town and --postal-code are required for an address");
}

void takeCustomer(Context& ctx, CustomerRecord& c) {
  take(ctx.args, "--ico", c.ico);
  take(ctx.args, "--dic", c.dic);
  // Only the digits of --account are kept, so "123-456/0100" is stored as "1234560100"; an option
  // with no digits empties the account.
  if (auto v = ctx.args.option("--account")) {
    c.account.clear();
    for (char ch : *v)
      if (ch >= '0' && ch <= '9') c.account += ch;
  }
  take(ctx.args, "--bank-code", c.bankCode);
  take(ctx.args, "--bank-name", c.bankName);
  if (!c.bankCode.empty()) {
    // As with postal codes, the bank name is filled only when empty, and an unknown bank code only
    // warns.
    if (auto bank = bankNameOfCode(c.bankCode)) {
      if (c.bankName.empty()) c.bankName = *bank;
    } else {
      ctx.err << "warning: " << billingmsg::BadBankCode << "\n";
    }
  }
  if (ctx.args.flag("--vat-payer")) c.vatPayer = true;
  // When both flags are given, --no-vat-payer is applied second and wins.
  if (ctx.args.flag("--no-vat-payer")) c.vatPayer = false;
  if (auto v = ctx.args.option("--flat-fee")) {
    auto fee = toDouble(trim(*v));
    // Refuses text that is not a number, NaN, infinity and negative values; 0 is accepted.
    if (!fee || !std::isfinite(*fee) || *fee < 0) throw UsageError("--flat-fee expects a number of 0 or more");
    c.flatFee = *fee;
  }
}

// Exactly one word that is not blank after trimming is accepted as the name.
std::string nameArgument(const std::vector<std::string>& words) {
  if (words.size() != 1 || trim(words[0]).empty()) throw UsageError("give the customer's name");
  return trim(words[0]);
}

int runCustomer(Context& ctx) {
  const std::vector<std::string> rest = ctx.args.remaining();
  if (rest.empty()) throw UsageError("expected: add, edit, add-address, rename or vcard");
  const std::string sub = rest.front();
  std::vector<std::string> words;
  std::size_t first = 1;
  // The item after the subcommand is taken as the name only if it does not begin with "--"; "edit
  // --ico 1" therefore has no name and fails in nameArgument below.
  if (rest.size() > 1 && rest[1].rfind("--", 0) != 0) {
    words.push_back(rest[1]);
    first = 2;
  }
  // ctx.args is rebuilt from the items after the subcommand and name, so the option and positional
  // helpers below see only those.
  ctx.args = Args(std::vector<std::string>(rest.begin() + static_cast<long>(first), rest.end()));
  InvoiceStore store = invoiceStore(ctx);
  // The name is checked before the subcommand is, so every subcommand, including an unknown one,
  // needs it.
  const std::string name = nameArgument(words);

  if (sub == "add") {
    CustomerRecord c;
    c.name = name;
    AddressRecord a;
    a.name = name;
    takeCustomer(ctx, c);
    takeAddress(ctx, a);
    if (!ctx.args.positional().empty()) throw UsageError("unexpected argument " + ctx.args.positional().front());
    // createCustomer returns false when the customer cannot be created, and this is reported as an
    // existing customer.
    if (!store.createCustomer(c, a)) {
      ctx.err << invoicemsg::CustomerExists << "\n";
      return 1;
    }
    ctx.out << "Created customer " << name << "\n";
    return 0;
  }
  CustomerRecord c;
  std::vector<AddressRecord> addresses;
  // Every subcommand except add needs an existing customer together with its addresses.
  if (!store.readCustomer(name, c, addresses)) throw UsageError("no customer named " + name);
  if (sub == "edit") {
    takeCustomer(ctx, c);
    if (!ctx.args.positional().empty()) throw UsageError("unexpected argument " + ctx.args.positional().front());
    store.saveCustomer(true, c);
    ctx.out << "Saved customer " << name << "\n";
    return 0;
  }
  if (sub == "add-address") {
    AddressRecord a;
    a.name = name;
    takeAddress(ctx, a);
    if (!ctx.args.positional().empty()) throw UsageError("unexpected argument " + ctx.args.positional().front());
    store.appendAddress(a);
    // The number is taken from the list read before the append, so a customer with 2 addresses
    // reports "Added address 3".
    ctx.out << "Added address " << addresses.size() + 1 << " of " << name << "\n";
    return 0;
  }
  if (sub == "rename") {
    const auto to = ctx.args.option("--to");
    if (!to || trim(*to).empty()) throw UsageError("--to NEW is required");
    if (!ctx.args.positional().empty()) throw UsageError("unexpected argument " + ctx.args.positional().front());
    // Renaming onto a name that is already in use is refused.
    if (store.customerExists(trim(*to))) {
      ctx.err << invoicemsg::CustomerExists << "\n";
      return 1;
    }
    store.renameCustomer(name, trim(*to));
    ctx.out << "Renamed " << name << " to " << trim(*to) << " in the customer, address and invoice files\n";
    return 0;
  }
  if (sub == "vcard") {
    const auto file = ctx.args.option("--output");
    const bool home = ctx.args.flag("--home");
    // --address defaults to "1"; text that is not a number gives 0, which fails the range check
    // below as "no such address". The index is 1-based.
    const int index = toInt(ctx.args.option("--address").value_or("1")).value_or(0);
    if (!file) throw UsageError("--output FILE is required");
    if (!ctx.args.positional().empty()) throw UsageError("unexpected argument " + ctx.args.positional().front());
    if (index < 1 || index > static_cast<int>(addresses.size())) throw UsageError("no such address");
    // The current UTC time is passed as a day number plus seconds since midnight, e.g. 14:05:30
    // gives 14*3600 + 5*60 + 30 = 50730.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    writeBusinessCard(*file, businessCardLines(c, addresses[static_cast<std::size_t>(index - 1)], home,
                                               dayNumber(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday),
                                               utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec));
    ctx.out << "Wrote " << *file << "\n";
    return 0;
  }
  throw UsageError("unknown subcommand " + sub + " (expected: add, edit, add-address, rename or vcard)");
}

ZUNDA_CLI_COMMAND("customer",
                  "add NAME --street S --town T --postal-code P [ADDRESS] [CUSTOMER] | edit NAME [CUSTOMER] | "
                  "add-address NAME --street S --town T --postal-code P [ADDRESS] | rename NAME --to NEW | "
                  "vcard NAME --output FILE [--address N] [--home]",
                  "create and edit the customers of the invoice files and their addresses",
                  "add: a new customer with its first address (a name that exists is refused).\n"
                  "edit: the customer's data; add-address: a further address; rename: the name in the\n"
                  "customer, address and invoice files; vcard: the address as a business card.\n"
                  "ADDRESS:  --house N --quarter Q --country CODE (default CZE) --trunk PREFIX --phone N\n"
                  "          --email E --contact \"SURNAME FIRST\" --title T (the town is filled from the\n"
                  "          built-in postal codes when it is not given)\n"
                  "CUSTOMER: --ico N --dic N --account N --bank-code N --bank-name T --vat-payer|--no-vat-payer\n"
                  "          --flat-fee X\n",
                  runCustomer);

}  // namespace
}  // namespace zunda::cli
