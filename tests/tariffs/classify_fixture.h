#pragma once
// A classifier over the fixture tables with default settings, an own place in Prague and no
// options, for pricing calls worked out by hand.
#include <gtest/gtest.h>

#include "base/configdata.h"
#include "tariffs/classifier.h"
#include "tariffs/tariff_fixture.h"

namespace zunda::test {

inline DayNumber day(int y, int m, int d) { return dayNumber(y, m, d); }
inline DaySeconds at(int h, int m, int s = 0) { return secondsOfDay(h, m, s); }

class ClassifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReadConfig(config, {});
    applyPostReadCorrections(config);
    config.optParameters = 0;
    config.syCallerUTO = "2";
    config.syCallerNumber = "24230030";
    data.SV = {"28/10/2003=,Den vzniku samostatného československého státu"};
    lists.rebuild(data);
  }
  void relist() { lists.rebuild(data); }

  // One call priced on a line of the given traffic type, group and program number.
  TPhoneX price(std::string number, int duration, DayNumber date, DaySeconds time, char traffic = 'P', int group = 0,
                int program = 2, int impulses = 0) {
    DirectCall call;
    call.number = std::move(number);
    call.duration = duration;
    call.date = date;
    call.time = time;
    call.impulses = impulses;
    call.trafficType = traffic == 'T' ? 0 : traffic == 'P' ? 1 : traffic == 'C' ? 3 : traffic == 'S' ? 4 : 5;
    call.tariffGroup = static_cast<std::uint8_t>(group);
    call.programNumber = static_cast<std::uint8_t>(program);
    DirectResult r = priceDirectCall(classifier, call);
    accepted = r.accepted;
    return r.record;
  }

  TConfig config;
  ConfigData data;
  UserLists lists;
  Classifier classifier{config, fixtureTables(), lists};
  bool accepted = true;
};

}  // namespace zunda::test
