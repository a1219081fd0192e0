/*
 * Builds the semicolon-separated day table: a fixed header, then for each day its date, count,
 * two-decimal price, seconds and whole minutes (150 s gives 2).
 */
#include "graphs/dayrowscsv.h"

#include "base/moneytext.h"
#include "core/picture.h"

namespace zunda {

std::string dayRowsCsv(const DayRows& rows) {
  std::string out = "Datum;Počet;Cena;Délka (s);Délka (min)\r\n";
  for (const DayRow& r : rows.rows) {
    out += formatDate(r.day, "dd.mm.yyyy");
    out += ';' + std::to_string(r.count) + ';' + moneyFixed2(r.price) + ';' + std::to_string(r.seconds) + ';' +
           std::to_string(r.seconds / 60) + "\r\n";
  }
  return out;
}

}  // namespace zunda
