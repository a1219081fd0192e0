// zunda-cli operators: the mobile operators whose SIM cards serve as GSM gateways: list them, show
// one operator's tariff, set a price, the selected program or the quantum, move an operator's data
// to and from its files, and make an outside line the gateway of an operator. The table lives in
// the work folder's mobile table file (the built-in operators while there is none); the
// international tariffs and the gateway lines in the configuration data file.
#include <cstdio>
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "base/programfiles.h"
#include "core/error.h"
#include "core/strutil.h"
#include "tariffs/mobileediting.h"
#include "tariffs/mobilestart.h"
#include "tariffs/outsidelines.h"

namespace zunda::cli {
namespace {

constexpr const char* kPeriods[] = {"strong", "weak", "night"};

// An operator by its number 1..6 or its name; the slot.
int findOperator(const TMobileTable& table, const std::string& which) {
  if (auto n = toInt(which); n && *n >= 1 && *n <= TMobileTable::kOperators && !table[*n - 1].empty()) return *n - 1;
  int slot = table.findByName(which);
  if (slot < 0) throw UsageError("no operator " + which + " (zunda-cli operators list)");
  return slot;
}

int period(const std::string& text) {
  for (int t = 0; t < 3; ++t)
    if (text == kPeriods[t] || text == std::to_string(t + 1)) return t + 1;
  throw UsageError("a period is strong, weak or night");
}

double priceValue(const std::string& text) {
  auto v = toDouble(text);
  if (!v || *v < 0) throw UsageError("a price is a number with \".\" as decimal point: " + text);
  return *v;
}

int program(const std::string& text) {
  auto k = toInt(text);
  if (!k || *k < 1 || *k > 5) throw UsageError("a program is 1..5");
  return *k;
}

std::string timeText(std::int32_t t) {
  if (t < 0) return "-";
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return b;
}

void show(std::ostream& out, const TMobileOperator& op, int slot, const std::vector<std::string>& mjt,
          const std::vector<std::string>& ext) {
  using Time = TMobileOperator::Time;
  using List = TMobileOperator::List;
  out << "operator\t" << slot + 1 << "\t" << op.name() << "\n"
      << "identification\t" << op.identification() << "\n"
      << "access code\t" << op.accessCode() << "\n"
      << "quantum\t" << op.quantum() << "\t" << op.quantumDelay() << "\n"
      << "prices per\t" << (op.pricesPerQuantum() ? "quantum" : "minute") << "\n"
      << "strong\t" << timeText(op.time(Time::StrongStart)) << "\t" << timeText(op.time(Time::StrongEnd)) << "\n"
      << "weak\t" << timeText(op.time(Time::WeakStart)) << "\t" << timeText(op.time(Time::WeakEnd)) << "\n"
      << "night\t" << timeText(op.time(Time::NightStart)) << "\t" << timeText(op.time(Time::NightEnd)) << "\n"
      << "local networks\t" << op.localNetworks() << "\t" << op.listQuantum(List::LocalNetworks) << "\t"
      << op.listDelay(List::LocalNetworks) << "\n"
      << "long networks\t" << op.longNetworks() << "\t" << op.listQuantum(List::LongNetworks) << "\t"
      << op.listDelay(List::LongNetworks) << "\n"
      << "international\t" << op.listQuantum(List::International) << "\t" << op.listDelay(List::International)
      << "\n";
  out << "program\tname\tfee\tperiod\tfixed\tfixed-long\top1\top2\top3\top4\top5\top6\tlocal-net\tlong-net\n";
  for (int k = 1; k <= 5; ++k) {
    if (op.programName(k).empty()) continue;
    for (int t = 1; t <= 3; ++t) {
      out << k << (op.programSelected(k) ? "*" : "") << "\t" << op.programName(k) << "\t" << formatDouble(op.programFee(k))
          << "\t" << kPeriods[t - 1] << "\t" << formatDouble(op.price(k, t, 0)) << "\t"
          << formatDouble(op.fixedLongPrice(k, t));
      for (int o = 1; o <= 6; ++o) out << "\t" << formatDouble(op.price(k, t, o));
      out << "\t" << formatDouble(op.localNetworkPrice(k, t)) << "\t" << formatDouble(op.longNetworkPrice(k, t)) << "\n";
    }
  }
  for (const auto& line : operatorMjtLines(mjt, slot + 1)) out << "mjt\t" << line << "\n";
  for (const auto& line : ext) {
    TStLinTmpPrm p = parseOutsideLineParams(line);
    if (p.mobile && iequals(trim(p.phoneNumber), trim(op.name())))
      out << "gateway\t" << p.lineId << "\t" << p.programNumber << "\n";
  }
}

int runOperators(Context& ctx) {
  const bool impulses = ctx.args.flag("--impulses");
  const bool notMobile = ctx.args.flag("--not-mobile");
  auto pos = ctx.args.positional();
  Workspace ws = Workspace::open();
  MobileTableState state = MobileTableState::open(ProgramFiles::instance().FileOfKind("mob"));
  if (!state.load.message.empty()) ctx.err << "zunda-cli operators: " << state.load.message << "\n";
  TMobileTable& table = state.table;
  const std::string sub = pos.empty() ? "list" : pos[0];
  auto need = [&](std::size_t n, const char* usage) {
    if (pos.size() != n) throw UsageError(std::string("expected ") + usage);
  };
  auto saveTable = [&] { writeMobileTable(state.file, table); };
  auto saveConfig = [&] {
    if (!ws.found) throw Error("no exchange is installed in " + ws.dataFile.parent_path().string());
    ws.save();
  };

  if (sub == "list") {
    need(pos.empty() ? 0 : 1, "list");
    for (int i = 0; i < TMobileTable::kOperators; ++i) {
      const TMobileOperator& op = table[i];
      if (op.empty()) continue;
      ctx.out << i + 1 << "\t" << op.name() << "\t" << op.identification() << "\t"
              << op.programName(op.selectedProgram()) << "\t" << op.quantum() << "\t" << op.quantumDelay() << "\t"
              << (op.pricesPerQuantum() ? "quantum" : "minute") << "\n";
    }
    return 0;
  }
  if (sub == "show") {
    need(2, "show OPERATOR");
    int slot = findOperator(table, pos[1]);
    show(ctx.out, table[slot], slot, ws.data.MJT, ws.data.EXT);
    return 0;
  }
  if (sub == "set") {
    if (pos.size() < 4) throw UsageError("expected set OPERATOR price|program|quantum ...");
    int slot = findOperator(table, pos[1]);
    TMobileOperator& op = table[slot];
    const std::string& what = pos[2];
    if (what == "program") {
      need(4, "set OPERATOR program K");
      op.selectProgram(program(pos[3]));
    } else if (what == "quantum") {
      if (pos.size() != 4 && pos.size() != 5) throw UsageError("expected set OPERATOR quantum Q [DELAY]");
      auto q = toInt(pos[3]);
      auto d = pos.size() == 5 ? toInt(pos[4]) : std::optional<int>(op.quantumDelay());
      if (!q || !d || *q < 0 || *d < 0 || *q > 32767 || *d > 32767) throw UsageError("a quantum and a delay are 0..32767 s");
      op.setQuantum(static_cast<std::int16_t>(*q));
      op.setQuantumDelay(static_cast<std::int16_t>(*d));
    } else if (what == "price") {
      need(7, "set OPERATOR price PROGRAM PERIOD DESTINATION VALUE");
      int k = program(pos[3]), t = period(pos[4]);
      const std::string& dest = pos[5];
      double v = priceValue(pos[6]);
      if (dest == "fixed") op.setPrice(k, t, 0, v);
      else if (dest == "fixed-long") op.setFixedLongPrice(k, t, v);
      else if (dest == "local-net") op.setLocalNetworkPrice(k, t, v);
      else if (dest == "long-net") op.setLongNetworkPrice(k, t, v);
      else if (auto o = toInt(dest); o && *o >= 1 && *o <= 6) op.setPrice(k, t, *o, v);
      else throw UsageError("a destination is fixed, fixed-long, local-net, long-net or an operator 1..6");
    } else {
      throw UsageError("set takes price, program or quantum");
    }
    saveTable();
    show(ctx.out, op, slot, ws.data.MJT, ws.data.EXT);
    return 0;
  }
  if (sub == "export") {
    need(3, "export OPERATOR FILE");
    int slot = findOperator(table, pos[1]);
    bool companion = saveOperatorData(pos[2], table, slot, ws.data.MJT);
    ctx.out << pos[2] << (companion ? "\t" + mjtCompanionOf(pos[2]).string() : "") << "\n";
    return 0;
  }
  if (sub == "import") {
    need(3, "import OPERATOR FILE");
    // An empty slot may be named by its number.
    auto n = toInt(pos[1]);
    int slot = n && *n >= 1 && *n <= TMobileTable::kOperators ? *n - 1 : findOperator(table, pos[1]);
    std::vector<std::string> mjt = ws.data.MJT;
    loadOperatorData(pos[2], table, slot, mjt);
    if (mjt != ws.data.MJT) {
      ws.data.MJT = mjt;
      saveConfig();
    }
    saveTable();
    ctx.out << slot + 1 << "\t" << table[slot].name() << "\n";
    return 0;
  }
  if (sub == "gateway") {
    need(3, "gateway LINE OPERATOR");
    int slot = findOperator(table, pos[2]);
    assignGateway(ws.data.EXT, pos[1], table[slot].name(), !notMobile, impulses);
    saveConfig();
    ctx.out << pos[1] << "\t" << table[slot].name() << "\n";
    return 0;
  }
  throw UsageError("expected list, show, set, export, import or gateway");
}

ZUNDA_CLI_COMMAND(
    "operators",
    "[list] | show OP | set OP price K PERIOD DEST VALUE | set OP program K | set OP quantum Q [DELAY] | "
    "export OP FILE | import OP FILE | gateway LINE OP [--impulses] [--not-mobile]",
    "the mobile operators of the GSM gateways: their tariffs, files and gateway lines",
    "OP is an operator's number 1..6 or its name. list prints number, name, identification, selected\n"
    "program, quantum, delay and price unit. show prints one operator's tariff (TSV), its international\n"
    "tariffs ([MJT]) and its gateway lines. set changes a price (PERIOD strong|weak|night; DEST fixed,\n"
    "fixed-long, 1..6 for an operator, local-net, long-net), the selected program or the quantum, and\n"
    "writes the mobile table file. export writes the operator's record (1936 bytes) and its [MJT]\n"
    "lines (FILE with .mjt); import reads them into the operator (an empty slot by its number).\n"
    "gateway makes an outside line the operator's gateway (mobile flag M; --impulses: the gateway\n"
    "gives 16 kHz impulses, a pseudotariff line becomes \"T\").",
    runOperators);

}  // namespace
}  // namespace zunda::cli
