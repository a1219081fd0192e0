#pragma once
// What a priced call costs when it is shown, printed or summed: the traffic period of world and
// service calls, the adjusted price (conversion from 2004, surcharge and tax), and the listing price
// (the number list's name, the per-number discount, the node names, the line-use fee).
#include <string_view>

#include "base/config.h"
#include "base/phonex.h"
#include "core/daynumber.h"

namespace zunda {

class HolidayList;
class UserLists;

// Whether a day is a working day: not Saturday, Sunday or a holiday.
bool isWorkingDay(DayNumber day, const HolidayList& holidays);

// Strong traffic for world and service calls by the per-weekday table fiDayType: with optMask 0x40
// a day whose working-day flag is off, or a holiday, is weak; with 0x40 or 0x20 the call is strong
// when start ≤ time < end of its weekday's entry; with neither bit every call is strong.
bool IsStrongPeriod(const TConfig& config, const HolidayList& holidays, DayNumber day, DaySeconds time);
// The same for a day whose weekday (0 = Sunday) and holiday are known.
bool IsStrongPeriod(const TConfig& config, int weekday, bool holiday, DaySeconds time);

// The price shown, printed and summed for a base price: from 2004 on × 20/21, then the surcharge
// fiPayUpTop and the tax fiPayFinalTop, both percentages of the same amount.
double AdjustedPrice(const TConfig& config, DayNumber day, double basePrice);

// One impulse price by call kind, added with the option "Připočítat poplatek za užití linky."
double lineUseFee(const TConfig& config, int kind);

// Second text from the number list: the name of the first matching [SC] entry; for an incoming
// call "== PŘÍCHOZÍ z <name>", or empty when no entry matches.
void applyNumberName(TPhoneX& record, const TConfig& config, const UserLists& lists);

// The listing price of a record: second text, discount of local and long-distance calls ("S"
// percentage in strong traffic, "C" otherwise), node names, AdjustedPrice, line-use fee. Changes the
// record (second text, discounted base price, description): callers apply it once to a freshly
// decoded record, never twice to the same one.
double ListingPrice(TPhoneX& record, const TConfig& config, const UserLists& lists);

// Whether the number list asks to ignore a number in accounting (code "I" or "1").
bool isIgnoredNumber(std::string_view number, const TConfig& config, const UserLists& lists);

}  // namespace zunda
