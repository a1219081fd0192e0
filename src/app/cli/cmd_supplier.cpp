// zunda-cli supplier: the supplier's own data (the program's user on every invoice and receipt):
// shown, set in the configuration data file's [USR] line and the user data file, and written as
// a business card.
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/command.h"
#include "base/programfiles.h"
#include "billing/billingrecords.h"
#include "billing/builtinlists.h"
#include "billing/vcard.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

struct Field {
  const char* option;
  std::string SupplierData::*member;
};
const Field kFields[] = {{"--name", &SupplierData::name},
                         {"--contact", &SupplierData::contactPerson},
                         {"--street", &SupplierData::street},
                         {"--house", &SupplierData::houseNumber},
                         {"--postal-code", &SupplierData::postalCode},
                         {"--town", &SupplierData::town},
                         {"--quarter", &SupplierData::quarter},
                         {"--trunk", &SupplierData::trunkPrefix},
                         {"--phone", &SupplierData::phone},
                         {"--dic", &SupplierData::dic},
                         {"--ico", &SupplierData::ico},
                         {"--bank-name", &SupplierData::bankName},
                         {"--bank-code", &SupplierData::bankCode},
                         {"--bank-street", &SupplierData::bankStreet},
                         {"--bank-house", &SupplierData::bankHouseNumber},
                         {"--bank-postal-code", &SupplierData::bankPostalCode},
                         {"--bank-town", &SupplierData::bankTown},
                         {"--account", &SupplierData::account},
                         {"--email", &SupplierData::email},
                         {"--web", &SupplierData::web},
                         {"--work-folder", &SupplierData::workFolder}};

int runSupplier(Context& ctx) {
  const std::vector<std::string> rest = ctx.args.remaining();
  const std::string sub = rest.empty() ? "show" : rest.front();
  ctx.args = Args(rest.empty() ? std::vector<std::string>{} : std::vector<std::string>(rest.begin() + 1, rest.end()));
  Workspace ws = Workspace::open();
  SupplierData d = supplierFromUsr(ws.data.USR).value_or(SupplierData{});
  if (sub == "show") {
    if (!ctx.args.positional().empty()) throw UsageError("unexpected argument " + ctx.args.positional().front());
    for (const auto& f : kFields) ctx.out << (f.option + 2) << "\t" << tsvField(d.*(f.member)) << "\n";
    ctx.out << "vat-payer\t" << (d.vatPayer ? 1 : 0) << "\n";
    return 0;
  }
  if (sub == "set") {
    // A business card first, then the fields given.
    if (auto card = ctx.args.option("--from-vcard")) d = supplierFromCard(readBusinessCard(*card), d);
    for (const auto& f : kFields)
      if (auto v = ctx.args.option(f.option)) d.*(f.member) = trim(*v);
    if (ctx.args.flag("--vat-payer")) d.vatPayer = true;
    if (ctx.args.flag("--no-vat-payer")) d.vatPayer = false;
    const std::string section = ctx.args.option("--section").value_or("OWN");
    if (!ctx.args.positional().empty()) throw UsageError("unexpected argument " + ctx.args.positional().front());
    for (const std::string* code : {&d.postalCode, &d.bankPostalCode})
      if (!code->empty() && !postOfficeOfPostalCode(*code)) ctx.err << "warning: " << billingmsg::BadPostalCode << "\n";
    if (!d.bankCode.empty()) {
      if (auto bank = bankNameOfCode(d.bankCode)) {
        if (d.bankName.empty()) d.bankName = *bank;
      } else {
        ctx.err << "warning: " << billingmsg::BadBankCode << "\n";
      }
    }
    setSupplierUsr(ws.data.USR, d);
    ws.save();
    writeUserData(ProgramFiles::instance().UserDataFile(), section, d);
    ctx.out << "Saved the supplier data\n";
    return 0;
  }
  if (sub == "vcard") {
    const auto file = ctx.args.option("--output");
    if (!file) throw UsageError("--output FILE is required");
    if (!ctx.args.positional().empty()) throw UsageError("unexpected argument " + ctx.args.positional().front());
    writeBusinessCard(*file, supplierCardLines(d));
    ctx.out << "Wrote " << *file << "\n";
    return 0;
  }
  throw UsageError("unknown subcommand " + sub + " (expected: show, set or vcard)");
}

ZUNDA_CLI_COMMAND("supplier", "[show] | set [--from-vcard FILE] [FIELDS] [--vat-payer|--no-vat-payer] [--section NAME] | vcard --output FILE",
                  "show or set the supplier's data printed on invoices and receipts",
                  "show: the 22 fields of the [USR] line, one per line (name TAB value).\n"
                  "set: changes the fields given and writes the [USR] line and the line of the section\n"
                  "(default OWN) in the user data file. FIELDS: --name --contact --street --house\n"
                  "--postal-code --town --quarter --trunk --phone --dic --ico --bank-name --bank-code\n"
                  "--bank-street --bank-house --bank-postal-code --bank-town --account --email --web\n"
                  "--work-folder. --from-vcard FILE takes the fields a business card gives first.\n"
                  "vcard: the supplier as a business card.\n",
                  runSupplier);

}  // namespace
}  // namespace zunda::cli
