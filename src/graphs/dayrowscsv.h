#pragma once
// The numbers of the load graph as a table file: one line per day row (every day, not only the
// first 100 the chart draws), separated by ";" so that a spreadsheet of a Czech desktop splits
// the columns, "." as the decimal point as in every stored number.
#include <string>

#include "graphs/loadgraph.h"

namespace zunda {

// "Datum;Počet;Cena;Délka (s);Délka (min)" and one line "dd.mm.yyyy;count;price;seconds;minutes"
// per day, each line ended by CR LF; UTF-8 (the caller converts at the file's edge).
std::string dayRowsCsv(const DayRows& rows);

}  // namespace zunda
