#pragma once
// A small, fixed set of calls and settings for the window tests of the viewing windows (the
// filter, the layout, the listing preview and print, the notes, the working-file tools): the
// default settings with the identifier widths of a small exchange and March 2024 as the date
// range, an extension list with groups and names, outside lines, a few number notes, and
// `count` calls over March 2024 from extensions 21..27 and lines 91..94.
#include <string>
#include <vector>

#include "base/config.h"
#include "base/configdata.h"
#include "core/daynumber.h"
#include "views/filterform.h"
#include "views/recordstore.h"

namespace zunda::ui::test {


inline TConfig sampleViewConfig() {
  TConfig c;
  ReadConfig(c, {});
  c.exIntsIdents = 3;
  c.exExtsIdents = 2;
  c.optMask = 0xFF;
  c.fiDateFrom = dayNumber(2024, 3, 1);
  c.fiDateTo = dayNumber(2024, 3, 31);
  c.fiTimeFrom = 0;
  c.fiTimeTo = 86399;
  c.exCurrentType = "TLINE";
  return c;
}

inline ConfigData sampleViewData() {
  ConfigData d;
  d.INT = {"21=Recepce,Recepce přízemí", "22=Recepce,Recepce noční", "23=Kancelář,Ing. Šťastná",
           "24=Kancelář,Účtárna",       "25=Sklad,Sklad a dílna",    "26=,Zasedačka",
           "27=Pokoje & apartmá,Pokoj 27"};
  d.EXT = {"91=1,U", "92=1,U", "93=1,U", "94=1,U"};
  d.SC = {"224233322=0,Dodavatel Praha", "603123456=S50C20,Ředitel mobil", "800=I,Bezplatné linky"};
  return d;
}

inline OperatorNames sampleOperatorNames() { return {"T-Mobile", "O2 mobil", "Vodafone", "", "", ""}; }

inline RecordStore sampleCalls(int count) {
  static const char* const numbers[] = {"224233322", "603123456", "0049301234567", "800123456",
                                        "541212121", "777888999", "00421255667788", "596123456"};
  static const char* const places[] = {"Praha",   "T-Mobile",     "Německo",    "Bezplatná linka",
                                       "Brno",    "Vodafone",     "Slovensko",  "Ostrava"};
  static const int kinds[] = {2, 8, 5, 3, 4, 10, 5, 4};
  RecordStore store;
  for (int i = 0; i < count; ++i) {
    TPhoneX r;
    const int k = i % 8;
    r.setKind(static_cast<std::uint8_t>(kinds[k]));
    r.setExtension(std::to_string(21 + i % 7));
    r.setLine(std::to_string(91 + i % 4));
    r.setNumber(numbers[k]);
    r.setImpulses(1 + (i * 7) % 13);
    r.setDuration(15 + (i * 97) % 1500);
    r.setTime(7 * 3600 + (i * 1031) % (12 * 3600));
    r.setDate(dayNumber(2024, 3, 1 + (i / 3) % 31));
    r.setPrice(1.2 + ((i * 37) % 400) / 10.0);
    r.setDescription(places[k]);
    if (k == 0) r.setSecondText("Dodavatel Praha");
    if (i % 11 == 5) r.setMark("A");
    r.setLoadDate(dayNumber(2024, 4, 1));
    r.setLoadTime(8 * 3600);
    store.push_back(r);
  }
  return store;
}

}  // namespace zunda::ui::test
