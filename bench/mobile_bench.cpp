// Calls of GSM gateway lines through the classification: priced by the default operators' tariffs,
// by destination (own operator, another operator, fixed network, abroad by [MJT] lines), beside a
// fixed line for comparison.
#include <benchmark/benchmark.h>

#include "base/configdata.h"
#include "tariffs/classifier.h"
#include "tariffs/holidays.h"
#include "tariffs/mobilegateway.h"

namespace {

using namespace zunda;

struct MobileSetup {
  TConfig config;
  ConfigData data;
  UserLists lists;
  MobileTariffs tariffs;
  MobileSetup() {
    ReadConfig(config, {});
    applyPostReadCorrections(config);
    config.syCallerUTO = "2";
    config.optMask = 0x60;
    config.gsmOznaceni = "GSM";
    data.EXT = {"01=0,PUM\"\".O2 GSM.", "02=1,P2M\"\".T-Mobile.", "03=2,P3M\"\".Vodafone.", "04=3,PU\"\".."};
    data.MJT = {"1,2.80;1.40,421;422;423", "1,9,USA;CAN", "1,12,49;43;44;33;39;34", "2,3,421", "3,3,421"};
    RebuildHolidays(data.SV, 2003);
    lists.rebuild(data);
    tariffs.assign(TMobileTable::builtinDefaults(), data.MJT);
  }
};

TPhoneX call(const char* number, const char* line, int duration, DayNumber date, DaySeconds time) {
  TPhoneX r;
  r.setNumber(number);
  r.setLine(line);
  r.setDuration(duration);
  r.setDate(date);
  r.setTime(time);
  return r;
}

std::vector<TPhoneX> calls(int which) {
  const DayNumber tue = dayNumber(2003, 5, 6), sat = dayNumber(2003, 5, 10);
  switch (which) {
    case 0:  // to the gateway's own or another operator
      return {call("601123456", "01", 95, tue, 36000), call("777123456", "02", 620, sat, 80000),
              call("603123456", "03", 45, tue, 3600)};
    case 1:  // to the fixed network
      return {call("224230030", "01", 95, tue, 36000), call("531234567", "02", 620, sat, 80000),
              call("465123456", "03", 45, tue, 3600)};
    case 2:  // abroad
      return {call("00421123456", "01", 95, tue, 36000), call("0012015551234", "01", 620, sat, 80000),
              call("004930123456", "01", 45, tue, 3600), call("00421123456", "02", 45, tue, 3600)};
    default:  // the same fixed numbers on a fixed line
      return {call("224230030", "04", 95, tue, 36000), call("531234567", "04", 620, sat, 80000),
              call("465123456", "04", 45, tue, 3600)};
  }
}

void BM_ClassifyGatewayCall(benchmark::State& state) {
  static const char* names[] = {"gateway to a mobile operator", "gateway to the fixed network", "gateway abroad",
                                "fixed line (comparison)"};
  state.SetLabel(names[state.range(0)]);
  static MobileSetup s;
  Classifier c(s.config, TzuDM2002::shared(), s.lists);
  attachMobileGateway(c, s.tariffs);
  auto list = calls(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    TPhoneX r = list[i];
    if (++i == list.size()) i = 0;
    benchmark::DoNotOptimize(c.ClassifyRecord(r));
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassifyGatewayCall)->DenseRange(0, 3);

}  // namespace
