/*
 * Supports the dialog that prices one typed-in call. It holds the tables of line kinds and tariff
 * programs that the dialog offers by index, and provides keypad and spin editing of the input
 * fields. computeDirectAccount turns the form into a DirectCall, prices it through the classifier
 * and formats the price, place and call identifier. directAccountOwnPlace looks up the area of the
 * configured caller number.
 */
#include "billing/directaccount.h"

#include <algorithm>

#include "billing/invoiceamounts.h"
#include "core/cp1250.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "views/filterform.h"

namespace zunda {

const std::array<LineKindItem, 4>& directLineKinds() {
  static const std::array<LineKindItem, 4> items = {{{"Pseudotarif", traffic::Pseudotariff},
                                                     {"Tarif. impulsy 16 kHz", traffic::MeteringImpulses},
                                                     {"Tarif. časové impulsy", traffic::TimeImpulses},
                                                     {"Spouštěcí impuls", traffic::StartImpulse}}};
  return items;
}

const std::array<TariffProgramItem, 10>& directTariffPrograms() {
  static const std::array<TariffProgramItem, 10> items = {{{"Home Mini", 0, 1},
                                                           {"Home Standard", 0, 2},
                                                           {"Home Maxi", 0, 3},
                                                           {"Home Maxi Plus", 0, 4},
                                                           {"Home Internet", 0, 5},
                                                           {"Business Standard", 1, 1},
                                                           {"Business Standard Plus", 1, 2},
                                                           {"Business Maxi", 1, 3},
                                                           {"Business Maxi Plus", 1, 4},
                                                           {"Business Profit", 1, 5}}};
  return items;
}

namespace {
// An index outside the table falls back to pseudotariff.
std::uint8_t trafficOf(int lineKind) {
  const auto& kinds = directLineKinds();
  return lineKind >= 0 && lineKind < static_cast<int>(kinds.size()) ? kinds[lineKind].trafficType
                                                                     : traffic::Pseudotariff;
}
}  // namespace

bool countsImpulses(int lineKind) { return trafficOf(lineKind) == traffic::MeteringImpulses; }

std::string_view durationCaption(int lineKind) { return countsImpulses(lineKind) ? "Tar.Imp.:" : "Délka [s]:"; }

// Example: 995 + 10 gives 1000 and 5 − 10 gives 0.
int spinDuration(int value, int delta) { return std::clamp(value + delta, 0, 1000); }

// Digits are appended up to 24 characters, C or c clears the number, B or b deletes the last
// digit, and any other key does nothing.
void keypad(std::string& number, char key) {
  if (key >= '0' && key <= '9') {
    if (number.size() < 24) number += key;
  } else if (key == 'C' || key == 'c') {
    number.clear();
  } else if ((key == 'B' || key == 'b') && !number.empty()) {
    number.pop_back();
  }
}

// An empty number returns the default result: computed false and a price text of "0" and the
// currency. An empty duration counts as 60. A negative or unreadable one counts as 0. On
// metering-impulse lines that amount is the impulse count, not seconds.
DirectAccountResult computeDirectAccount(Classifier& classifier, const DirectAccountForm& form) {
  DirectAccountResult out;
  const TConfig& config = classifier.config();
  out.priceText = "0 " + config.fiTypeFin;
  const std::string number = utf8Left(trim(form.number), 24);
  if (number.empty()) return out;

  std::string durationText = trim(form.duration);
  if (durationText.empty()) durationText = "60";
  const int amount = std::max(0, toInt(durationText).value_or(0));

  DirectCall call;
  call.number = number;
  call.trafficType = trafficOf(form.lineKind);
  if (call.trafficType == traffic::MeteringImpulses) {
    call.impulses = amount;
    call.duration = 0;
  } else {
    call.duration = amount;
    // Time-impulse and start-impulse lines price a call only when it carries an impulse.
    call.impulses = call.trafficType == traffic::Pseudotariff ? 0 : 1;
  }
  const auto& programs = directTariffPrograms();
  // An index outside the table gives the Home group with program 2, the same values as the "Home
  // Standard" entry.
  if (form.program >= 0 && form.program < static_cast<int>(programs.size())) {
    call.tariffGroup = programs[form.program].group;
    call.programNumber = programs[form.program].program;
  } else {
    call.tariffGroup = tariffgroup::Home;
    call.programNumber = 2;
  }
  // An empty date and a date that does not parse both give kNoDate. The time is always read as
  // "hh:mm:ss", and failing that it is kNoTime.
  call.date = trimView(form.date).empty() ? kNoDate
                                          : parseDatePicture(trim(form.date), dateFormatOf(config)).value_or(kNoDate);
  const auto t = parseTimePicture(trim(form.time), "hh:mm:ss");
  call.time = t ? t->seconds() : kNoTime;

  DirectResult r = priceDirectCall(classifier, call);
  out.computed = true;
  out.record = r.record;
  out.priceText = fixed2(r.record.price()) + " " + config.fiTypeFin;
  out.place = r.record.description();
  out.identifier = callKindLabel(r.record.kind());
  // When the call kind has no label, the description of the number itself is shown.
  if (out.identifier.empty()) out.identifier = classifier.DescribeNumber(number).text;
  return out;
}

OwnPlace directAccountOwnPlace(const TConfig& config, const TzuDM2002& tables) {
  OwnPlace p;
  // The caller number wins over the UTO number. When both are empty, the place stays empty. The
  // area is looked up with the national prefix put in front of the number.
  p.number = config.syCallerNumber.empty() ? config.syCallerUTO : config.syCallerNumber;
  if (p.number.empty()) return p;
  const std::string national = config.fiIdNations;
  const AreaResult a = tables.LookupArea(national + p.number, national);
  if (a.found) p.place = a.text;
  return p;
}

}  // namespace zunda
