// The built-in default mobile table: the three Czech operators of 2002 with their programs and
// prices per quantum. Used when no mobile table file exists and as the base of an older-layout file.
#include <array>
#include <initializer_list>
#include <string_view>

#include "tariffs/mobiletable.h"

namespace zunda {

namespace {

using Time = TMobileOperator::Time;

constexpr std::int32_t hms(int h, int m, int s) { return h * 3600 + m * 60 + s; }

struct Program {
  std::string_view name;
  double fee;
};

// One filled row of the price table: program, period, and the prices to the fixed network and to
// operators 1..3. Filled elements carry the flag byte 1.
struct PriceRow {
  int program;
  int period;
  std::array<double, 4> prices;
};

struct OperatorDefaults {
  std::string_view name, identification;
  std::initializer_list<Program> programs;
  std::int16_t quantum, delay;
  std::array<std::int32_t, 6> times;  // strong, weak, night: start and end
  std::string_view bonusA, bonusB;
  std::initializer_list<PriceRow> prices;
};

constexpr int S = mobileperiod::Strong, W = mobileperiod::Weak, N = mobileperiod::Night;

TMobileOperator build(const OperatorDefaults& d) {
  TMobileOperator op;
  op.setName(d.name);
  op.setIdentification(d.identification);
  int k = 1;
  for (const Program& p : d.programs) {
    op.setProgramName(k, p.name);
    op.setProgramFee(k, p.fee);
    ++k;
  }
  op.selectProgram(1);
  op.setQuantum(d.quantum);
  op.setQuantumDelay(d.delay);
  for (int i = 0; i < 6; ++i) op.setTime(static_cast<Time>(i), d.times[static_cast<std::size_t>(i)]);
  op.setBonusAText(d.bonusA);
  op.setBonusBText(d.bonusB);
  op.setPricesPerQuantum(true);
  for (const PriceRow& row : d.prices)
    for (int o = 0; o < 4; ++o) {
      op.setPrice(row.program, row.period, o, row.prices[static_cast<std::size_t>(o)]);
      op.setPriceFlag(row.program, row.period, o, 1);
    }
  return op;
}

TMobileTable makeDefaults() {
  TMobileTable t;
  t[0] = build({"O2 GSM",
                "601,602,606,607,72",
                {{"Start", 0}, {"Global", 0}, {"Business", 0}, {"Tip", 0}},
                30,
                0,
                {hms(8, 0, 0), hms(19, 59, 59), hms(20, 0, 0), hms(7, 43, 19), -1, -1},
                "Služba Týden",
                "Služba Víkend",
                {
                    {1, S, {4.7, 4.7, 4.7, 4.7}},
                    {1, W, {2.0, 2.0, 2.0, 2.0}},
                    {1, N, {2.0, 2.0, 2.0, 2.0}},
                    {2, S, {3.25, 3.25, 3.25, 3.25}},
                    {2, W, {2.0, 2.0, 2.0, 2.0}},
                    {2, N, {2.0, 2.0, 2.0, 2.0}},
                    {3, S, {2.0, 2.0, 2.0, 2.0}},
                    {3, W, {2.0, 2.0, 2.0, 2.0}},
                    {3, N, {0.5, 0.5, 0.5, 0.5}},
                    {4, S, {3.75, 3.75, 3.75, 3.75}},
                    {4, W, {1.5, 1.5, 1.5, 1.5}},
                    {4, N, {1.5, 1.5, 1.5, 1.5}},
                }});
  t[1] = build({"T-Mobile",
                "603,604,605,73",
                {{"Aktiv", 0}, {"Manažer", 0}, {"Diamant", 0}, {"Jistota", 0}},
                30,
                0,
                {hms(7, 0, 0), hms(18, 59, 59), hms(19, 0, 0), hms(6, 59, 59), hms(22, 0, 0), hms(6, 59, 59)},
                "Nonstop",
                "",
                {
                    {1, S, {4.7, 2.5, 1.5, 2.5}},
                    {1, W, {2.0, 2.5, 1.5, 2.5}},
                    {1, N, {1.0, 2.5, 1.5, 2.5}},
                    {2, S, {2.75, 2.5, 1.25, 2.5}},
                    {2, W, {1.65, 2.5, 1.25, 2.5}},
                    {3, S, {1.95, 2.5, 1.25, 2.5}},
                    {3, W, {1.95, 2.5, 1.25, 2.5}},
                    {4, S, {4.75, 4.75, 1.25, 4.75}},
                    {4, W, {2.0, 2.5, 1.25, 2.5}},
                    {4, N, {1.0, 2.5, 1.25, 2.5}},
                }});
  t[2] = build({"Vodafone",
                "608,77",
                {{"Volám málo", 150},
                 {"Volám často", 500},
                 {"Volám stále", 1000},
                 {"Slyším Vás", 10},
                 {"Dohoda s Oskarem", 550}},
                1,
                60,
                {hms(8, 0, 0), hms(17, 59, 59), hms(18, 0, 0), hms(7, 59, 59), -1, -1},
                "",
                "",
                {
                    {1, S, {0.01, 0.01, 0.01, 0.01}},
                    {1, W, {0.01, 0.01, 0.01, 0.01}},
                    {2, S, {0.075, 0.075, 0.075, 0.075}},
                    {2, W, {0.075, 0.075, 0.075, 0.075}},
                    {3, S, {0.0583333, 0.0583333, 0.0583333, 0.0583333}},
                    {3, W, {0.0583333, 0.0583333, 0.0583333, 0.0583333}},
                    {4, S, {0.4666666, 0.4666666, 0.4666666, 0.2333333}},
                    {4, W, {0.4666666, 0.4666666, 0.4666666, 0.175}},
                    {4, N, {1.0, 2.5, 1.25, 0}},
                    {5, S, {0.0833333, 0.0833333, 0.0833333, 0.05}},
                    {5, W, {0.05, 0.05, 0.05, 0.05}},
                    {5, N, {1.0, 2.5, 1.25, 0}},
                }});
  return t;
}

}  // namespace

const TMobileTable& TMobileTable::builtinDefaults() {
  static const TMobileTable table = makeDefaults();
  return table;
}

}  // namespace zunda
