#pragma once
// The direct computation ("Přímý výpočet", TDirectAccount): one hypothetical call typed in by the
// user, priced by the engine's classification with the outside-line defaults set for it and
// restored afterwards (even when pricing fails).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tariffs/classifier.h"

namespace zunda {

// The box "Provoz na lince:" and the traffic type each item puts into fiPreferencesTariff.
struct LineKindItem {
  std::string_view caption;
  std::uint8_t trafficType;
};
const std::array<LineKindItem, 4>& directLineKinds();

// The box "Tarifní program": tariff group and program number of each item.
struct TariffProgramItem {
  std::string_view caption;
  std::uint8_t group;
  std::uint8_t program;
};
const std::array<TariffProgramItem, 10>& directTariffPrograms();

// What the dialog holds.
struct DirectAccountForm {
  std::string number;
  std::string duration = "60";  // seconds, or tariff impulses on a metering-impulse line
  std::string date;             // the configured date format; empty or invalid: no date
  std::string time;             // "hh:mm:ss"; invalid: no time
  int lineKind = 0;             // index into directLineKinds()
  int program = -1;             // index into directTariffPrograms(); -1 none (group 0, program 2)
};

// Whether the duration box counts tariff impulses ("Tar.Imp.:") rather than seconds
// ("Délka [s]:"): on a metering-impulse line.
bool countsImpulses(int lineKind);
std::string_view durationCaption(int lineKind);
// The spin buttons: ±10 within 0..1000.
int spinDuration(int value, int delta);
// The keypad: "0".."9" add a digit (at most 24), "C" clears, "B" removes the last one.
void keypad(std::string& number, char key);

struct DirectAccountResult {
  bool computed = false;  // false when the number was empty
  TPhoneX record;
  std::string priceText;  // two decimals, trimmed, " " + currency label
  std::string place;      // the record's description
  std::string identifier;  // the call kind, or the number's description when there is none
};

// "&Spočti": an empty duration counts as 60 s; with an empty number nothing is computed (the
// price shows "0 " + currency).
DirectAccountResult computeDirectAccount(Classifier& classifier, const DirectAccountForm& form);

// The header "Výchozí místo": the own number (syCallerNumber, or syCallerUTO when it is empty) and
// its place in the 2002 tables.
struct OwnPlace {
  std::string number;
  std::string place;
};
OwnPlace directAccountOwnPlace(const TConfig& config, const TzuDM2002& tables);

}  // namespace zunda
