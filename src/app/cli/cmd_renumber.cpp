// zunda-cli renumber: the new number of a number of the numbering before 22 September 2002.
#include <iostream>

#include "app/cli/command.h"
#include "tariffs/tzudm2002.h"

namespace zunda::cli {
namespace {

int runRenumber(Context& ctx) {
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one OLD_NUMBER");
  const RenumberingTable& table = TzuDM2002::shared().renumbering();
  std::string converted = table.convertOldNumber(pos[0]);
  if (converted.empty()) {
    ctx.err << "Staré telefonní číslo není patrně správné.\n";
    return 1;
  }
  ctx.out << converted;
  std::string town = table.townOf(converted);
  if (!town.empty()) ctx.out << '\t' << town;
  ctx.out << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("renumber", "OLD_NUMBER", "convert a number of the old numbering to the closed numbering of 2002",
                  "OLD_NUMBER is the ten-digit number with its leading zero (e.g. 0183645123); the new\n"
                  "nine-digit number is printed, followed by a TAB and its town when the table knows it.\n"
                  "Service numbers (beginning with 1) come back unchanged. A number that cannot be\n"
                  "converted ends with exit code 1.",
                  runRenumber);

}  // namespace
}  // namespace zunda::cli
