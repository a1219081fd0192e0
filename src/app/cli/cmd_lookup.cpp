// zunda-cli lookup: which table entry a number matches, table by table.
#include <iostream>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "core/strutil.h"
#include "tariffs/tzudm2002.h"
#include "tariffs/userlists.h"

namespace zunda::cli {
namespace {

struct Row {
  std::string table;  // "W2002", "MSC", ...
  int line = 0;
  std::size_t length = 0;
  std::string description;
  std::string entry;
};

std::string entryText(const Workspace& ws, const TzuDM2002& tables, const PriceTrace& t) {
  if (!t.entry.empty()) return t.entry;
  const Lines* user = ws.data.section(t.table);
  if (user && t.line >= 1 && static_cast<std::size_t>(t.line) <= user->size())
    return (*user)[static_cast<std::size_t>(t.line - 1)];
  const auto& builtin = tables.text(t.table);
  if (t.line >= 1 && static_cast<std::size_t>(t.line) <= builtin.size()) return builtin[static_cast<std::size_t>(t.line - 1)];
  return {};
}

int runLookup(Context& ctx) {
  std::string which = ctx.args.option("--table").value_or("all");
  std::string era = ctx.args.option("--era").value_or("closed");
  std::string format = ctx.args.option("--format").value_or("text");
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one NUMBER");
  if (era != "old" && era != "closed") throw UsageError("--era is old or closed");
  if (format != "text" && format != "tsv") throw UsageError("--format is text or tsv");
  static const std::vector<std::string> kTables = {"world", "xcall", "service", "internet", "area",
                                                   "district", "town", "numbers", "all"};
  if (std::find(kTables.begin(), kTables.end(), which) == kTables.end())
    throw UsageError("unknown table " + which);

  Workspace ws = Workspace::open();
  UserLists lists;
  lists.rebuild(ws.data);
  const TzuDM2002& tables = TzuDM2002::shared();
  const std::string number = trim(pos[0]);
  const std::string national = era == "old" ? "0" : "";
  const std::string& intl = ws.config.fiIdForeign;
  const std::string abroad = !intl.empty() && startsWith(number, intl) ? number.substr(intl.size()) : number;
  const bool international = abroad.size() != number.size();
  auto want = [&](std::string_view t) {
    // Without --table the world and X-Call tables are searched for international numbers only.
    if (which == "all") return (t != "world" && t != "xcall") || international;
    return which == t;
  };

  std::vector<Row> rows;
  auto addTraced = [&](const TariffResult& r, const PriceTrace& t) {
    if (r.found) rows.push_back({t.table, t.line, r.matchedLength, r.description, entryText(ws, tables, t)});
  };
  if (want("world")) {
    PriceTrace t;
    addTraced(tables.PriceWorld(abroad, 60, &lists.world(), true, 2, 0, &t), t);
  }
  if (want("xcall")) {
    PriceTrace t;
    addTraced(tables.PriceXCall(abroad, 60, &lists.xcall(), &t), t);
  }
  if (want("service")) {
    PriceTrace t;
    addTraced(tables.PriceService(number, national, 60, &lists.services(), true, 2, 0, &t), t);
  }
  if (want("internet")) {
    PriceTrace t;
    addTraced(tables.PriceInternet(number, national, 60, &lists.internet(), 2, 0, 36000, false,
                                   ws.config.fiICallMinValue, &t),
              t);
  }
  if (want("area")) {
    AreaResult a = tables.LookupArea(number, national);
    if (a.found) rows.push_back({national.empty() ? "NSC2002" : "C_UTO", 0, a.matchedLength, a.text, {}});
  }
  if (want("district")) {
    std::string d = tables.PragueDistrict(number);
    if (!d.empty()) rows.push_back({"PRG", 0, 0, d, {}});
  }
  if (want("town")) {
    std::string town = tables.renumbering().townOf(number);
    if (!town.empty()) rows.push_back({"Precislovani2002", 0, 0, town, {}});
  }
  if (want("numbers")) {
    bool prefix = (ws.config.optParameters & opt::UserListPrefixes) != 0;
    if (const NumberEntry* e = lists.numbers().match(number, prefix))
      rows.push_back({"SC", e->line, e->number.size(), e->name, formatNumberLine(*e)});
  }

  if (format == "tsv") {
    ctx.out << "table\tline\tlength\tdescription\tentry\n";
    for (const auto& r : rows)
      ctx.out << r.table << '\t' << r.line << '\t' << r.length << '\t' << r.description << '\t' << r.entry << '\n';
  } else {
    if (rows.empty()) ctx.out << "no table has an entry for " << number << "\n";
    for (const auto& r : rows) {
      ctx.out << padRight(r.table, 17) << r.description;
      if (r.length) ctx.out << "  (" << r.length << (r.length == 1 ? " digit" : " digits") << " matched)";
      ctx.out << "\n";
      if (!r.entry.empty()) ctx.out << padRight("", 17) << "line " << r.line << ": " << r.entry << "\n";
    }
  }
  for (const auto& p : lists.problems()) ctx.err << "zunda-cli lookup: skipped " << describeProblem(p) << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("lookup", "NUMBER [--table world|xcall|service|internet|area|district|town|numbers|all] "
                            "[--era closed|old] [--format text|tsv]",
                  "show which table entry a number matches (table, entry, matched length, description)",
                  "Searches the user lists of the work folder and the built-in 2002 tables the way pricing does:\n"
                  "world and X-Call (the international prefix fiIdForeign is taken off first), services,\n"
                  "internet, the area of a national number, the Prague district, the town of a number of the\n"
                  "closed numbering and the user's number list. --era old searches as before 22 September 2002\n"
                  "(national prefix \"0\").",
                  runLookup);

}  // namespace
}  // namespace zunda::cli
