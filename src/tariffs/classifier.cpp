#include "tariffs/classifier.h"

#include <cstring>
#include <optional>

#include "core/cp1250.h"
#include "core/strutil.h"
#include "tariffs/pricerules.h"
#include "tariffs/pricing.h"

namespace zunda {

namespace {

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

constexpr std::string_view kKindLabels[] = {
    "Chybné, neotarifovatelné", "Neznámá telef. čísla", "Místní hovory", "Komerční služby",
    "Dálkové hovory",           "Mezistátní hovory",    "Volání na Internet", "Příchozí hovory"};

std::string_view trafficName(int t) {
  switch (t) {
    case traffic::MeteringImpulses:
      return "metering impulses 16 kHz (T)";
    case traffic::Pseudotariff:
      return "pseudotariff (P)";
    case traffic::TimeImpulses:
      return "time impulses (C)";
    case traffic::StartImpulse:
      return "start impulse (S)";
    default:
      return "not stated";
  }
}

// Seconds spent dialling a number: 0.1 s per unit of each digit 1..9, 1.0 s for a 0, rounded to
// the nearest second with halves to the even second.
int dialingSeconds(std::string_view digits) {
  int tenths = 0;
  for (char c : digits) tenths += c == '0' ? 10 : c - '0';
  int whole = tenths / 10, rest = tenths % 10;
  if (rest > 5 || (rest == 5 && whole % 2 == 1)) ++whole;
  return whole;
}

// Whether `s` begins with `first` followed by `second`, without joining them.
bool startsWithBoth(std::string_view s, std::string_view first, std::string_view second) {
  return startsWith(s, first) && startsWith(s.substr(first.size()), second);
}

// Inserts "." + district into a description after the first "Praha". A description without
// "Praha" (the region text of the closed numbering) takes the district before its closing ">", or
// at its end, rather than in the middle of a word.
void insertDistrict(std::string& description, const std::string& district) {
  std::string insert = "." + district;
  auto at = description.find("Praha");
  if (at != std::string::npos) {
    description.insert(at + 5, insert);
    return;
  }
  auto close = description.rfind('>');
  if (close != std::string::npos)
    description.insert(close, insert);
  else
    description += insert;
}

}  // namespace

std::string callKindLabel(int kind, const std::array<std::string, 6>* operatorNames) {
  if (kind >= 0 && kind <= 7) return std::string(kKindLabels[kind]);
  switch (kind) {
    case 12:
      return "Mobilu do pevné sítě O2";
    case 13:
      return "Mobily mimo území státu";
    case 14:
      return "Mobily do lokálních sítí";
    case 15:
      return "Mobily do dálkových sítí";
    default:
      break;
  }
  int op = kind >= 8 && kind <= 11 ? kind - 8 : kind == 16 ? 4 : kind == 17 ? 5 : -1;
  if (op >= 0) return operatorNames ? (*operatorNames)[static_cast<std::size_t>(op)] : std::string();
  return {};
}

Classifier::Classifier(TConfig& config, const TzuDM2002& tables, const UserLists& lists)
    : config_(config), tables_(tables), lists_(lists) {}

bool Classifier::IsHoliday(DayNumber day) const { return lists_.holidays().IsHoliday(day); }

bool Classifier::IsStrongPeriod(DayNumber day, DaySeconds time) const {
  return zunda::IsStrongPeriod(config_, lists_.holidays(), day, time);
}

TStLinTmpPrm Classifier::lineParams(std::string_view lineId) const {
  return lists_.outsideLines().paramsOf(lineId, config_);
}

NumberDescription Classifier::DescribeNumber(std::string_view number) const {
  return tables_.DescribeNumber(number, config_.fiIdNations, config_.syCallerUTO, config_.fiIdForeign);
}

bool Classifier::ClassifyRecord(TPhoneX& record, PriceTrace* trace) {
  const DayNumber date = record.date();

  // 1. A number moved to another operator: the number list's first entry naming an operator.
  if (date > kLastDayBeforePorting) {
    bool prefix = (config_.optParameters & opt::UserListPrefixes) != 0;
    if (const NumberEntry* e = lists_.numbers().portedMatch(record.numberView(), prefix)) {
      std::string op = utf8Left(e->operatorPrefix, 3);
      if (op != record.ported()) record.setPorted(op);
    }
  }

  // 2. The numbering era of the call decides the national prefix.
  const bool closed = date > kLastDayOfOldNumbering;
  const char* national = closed ? "" : "0";
  if (config_.fiIdNations != national) config_.fiIdNations = national;
  if (trace) trace->add(closed ? "closed numbering (after 21 September 2002)" : "old numbering, national prefix 0");

  // 3. A national number too short for the closed numbering is rejected.
  if (closed && record.kind() != callkind::Incoming) {
    std::string_view n = record.numberView();
    if (!n.empty() && n[0] >= '2' && n[0] <= '9' && n.size() < 9) {
      record.setKind(callkind::Erroneous);
      record.setPrice(0);
      record.setDescription(classtext::WrongLength);
      if (trace) trace->add("rejected: a national number needs 9 digits");
      return false;
    }
  }

  // 4. The outside line's parameters (an ASCII identifier is the same in UTF-8 and needs no
  // conversion).
  std::string_view lineBytes = record.lineBytes();
  std::string lineText;
  if (!isAscii(lineBytes)) {
    lineText = record.line();
    lineBytes = lineText;
  }
  const TStLinTmpPrm* entry = lists_.outsideLines().find(lineBytes);
  std::optional<TStLinTmpPrm> defaults;
  if (!entry) defaults = defaultLineParams(config_);
  const TStLinTmpPrm& line = entry ? *entry : *defaults;
  if (trace)
    trace->add(std::string(entry ? "outside line " + line.lineId : "no outside-line entry: exchange defaults") +
               ": traffic " + std::string(trafficName(line.trafficType)) + ", program " +
               std::string(tariffProgramName(programIndex(line.tariffGroup, line.programNumber))));

  // 5. A mobile gateway prices the call by its operator.
  bool priced = false;
  if (line.mobile && mobileGateway_) {
    priced = mobileGateway_(record, line, trace);
    if (priced && trace) trace->add("priced by the mobile operator " + line.phoneNumber);
  }

  // 6. The fixed line; a ported number is dialled with its operator's prefix.
  if (!priced) {
    std::string number(record.numberView());
    if (date > kLastDayBeforePorting && record.data()[TPhoneX::oPorted] != 0) {
      std::string op = record.ported();
      if (!op.empty()) {
        if (number.size() < op.size())
          number = op;
        else
          number.replace(0, op.size(), op);
        if (trace) trace->add("ported to operator " + op + ": priced as " + number);
      }
    }
    // The results are kept from call to call, so that their descriptions' storage is reused.
    FixedLineClassification& r = classified_;
    classifyFixedLineInto(r, fixedLine_, number, line, record.duration(), record.impulses(), date, record.time(),
                          trace, &localArea());
    record.setKind(static_cast<std::uint8_t>(r.kind));
    record.setPrice(r.kind == callkind::Erroneous ? 0 : r.price);
    record.setBand(static_cast<std::uint8_t>(r.band));
    setDescription(record, r.description);
  }

  // 7. An empty description is filled with the number's description.
  if (record.data()[TPhoneX::oDescription] == 0) record.setDescription(DescribeNumber(record.numberView()).text);
  return true;
}

void Classifier::setDescription(TPhoneX& record, std::string_view text) {
  // The slot by the length and the first and last eight bytes (descriptions of one table differ
  // mostly at their start, towns and regions at their end).
  std::uint64_t head = 0, tail = 0;
  if (text.size() >= 8) {
    std::memcpy(&head, text.data(), 8);
    std::memcpy(&tail, text.data() + text.size() - 8, 8);
  } else if (!text.empty()) {
    std::memcpy(&head, text.data(), text.size());
  }
  std::uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ text.size()) * 0xFF51AFD7ED558CCDull;
  DescriptionField& d = descriptions_[(h >> 56) % descriptions_.size()];
  if (!d.used || d.text != text) {
    le::putString(d.field.data(), d.field.size(), text);
    d.text.assign(text);
    d.used = true;
  }
  std::memcpy(record.data() + TPhoneX::oDescription, d.field.data(), d.field.size());
}

const TzuDM2002::LocalCallArea& Classifier::localArea() {
  LocalAreaKey& k = localAreaKey_;
  if (!k.valid || k.nationalPrefix != config_.fiIdNations || k.ownArea != config_.syCallerUTO) {
    k.nationalPrefix = config_.fiIdNations;
    k.ownArea = config_.syCallerUTO;
    k.valid = false;
    localArea_ = tables_.LocalArea(k.nationalPrefix, k.ownArea);
    k.valid = true;
  }
  return localArea_;
}

FixedLineClassification Classifier::ClassifyFixedLine(std::string_view receivedNumber, const TStLinTmpPrm& line,
                                                      std::int32_t duration, std::int32_t impulses, DayNumber date,
                                                      DaySeconds time, PriceTrace* trace,
                                                      const TzuDM2002::LocalCallArea* local) const {
  FixedLineClassification r;
  FixedLineResult f;
  classifyFixedLineInto(r, f, receivedNumber, line, duration, impulses, date, time, trace, local);
  return r;
}

void Classifier::classifyFixedLineInto(FixedLineClassification& r, FixedLineResult& f,
                                       std::string_view receivedNumber, const TStLinTmpPrm& line,
                                       std::int32_t duration, std::int32_t impulses, DayNumber date, DaySeconds time,
                                       PriceTrace* trace, const TzuDM2002::LocalCallArea* local) const {
  const TConfig& c = config_;
  r.kind = callkind::Erroneous;
  r.price = 0;
  r.band = 3;
  r.description.clear();
  r.matchedLength = 0;
  const std::string& national = c.fiIdNations;
  const std::string& intl = c.fiIdForeign;
  const int type = line.trafficType;
  const int group = line.tariffGroup, programNumber = line.programNumber;

  // 14. The final step, also after an early stop; every path ends with it.
  auto finish = [&]() {
    if (r.kind == callkind::Erroneous) {
      bool impulseLine = type == traffic::MeteringImpulses || type == traffic::TimeImpulses ||
                         type == traffic::StartImpulse;
      if ((impulses > 0 && impulseLine) || (impulses == 0 && type == traffic::StartImpulse)) {
        r.kind = callkind::Unknown;
        if (r.description.empty()) r.description = classtext::UnknownOrWrong;
      } else if (r.description.empty()) {
        r.description = classtext::Wrong;
      }
    }
    if (type == traffic::Pseudotariff && (c.optParameters & opt::PseudoTariffWidth) &&
        !(receivedNumber.size() > r.matchedLength + c.fiSizeNum)) {
      r.description = classtext::WrongWidth;
      r.kind = callkind::Erroneous;
      if (trace) trace->add("number width: not longer than the matched prefix + fiSizeNum");
    }
    if (r.kind == callkind::Erroneous) r.price = 0;
  };

  // 1.
  if (receivedNumber.empty()) return finish();

  // 2. Dispatch by the line's traffic type.
  bool impulseStarted = false;
  if (type == traffic::MeteringImpulses) {
    if (impulses <= 0) return finish();
    NumberDescription d = DescribeNumber(receivedNumber);
    r.description = std::move(d.text);
    r.price = impulses * c.fiPayImpuls;
    auto ownArea = [&]() {
      AreaResult a = national.empty() ? tables_.LookupArea(receivedNumber, national)
                                      : tables_.LookupArea("0" + c.syCallerNumber, national);
      if (a.found) r.description = std::move(a.text);
    };
    switch (d.roughKind) {
      case 1:
        r.kind = callkind::Local;
        ownArea();
        break;
      case 2:
        r.kind = callkind::Service;
        break;
      case 4:
        r.kind = callkind::LongDistance;
        r.price = impulses * c.fiPayImpulsFar;
        if ((c.optParameters & 0x800) && !national.empty() && startsWithBoth(receivedNumber, national, c.syCallerUTO)) {
          r.kind = callkind::Local;
          r.price = impulses * c.fiPayImpuls;
          ownArea();
        }
        break;
      case 5:
        r.kind = callkind::International;
        r.price = impulses * c.fiPayImpulsExt;
        break;
      case 7:
        r.kind = callkind::Internet;
        break;
      default:
        r.kind = callkind::Unknown;
        r.description = classtext::NotRecognised;
        break;
    }
    if (trace) trace->add(std::to_string(impulses) + " metering impulses priced by the impulse price of the kind");
    return finish();
  }
  if (type == traffic::TimeImpulses || type == traffic::StartImpulse) {
    if (impulses == 0) return finish();
    impulseStarted = true;
  }

  // 3. Only the digits count (usually the number is nothing else).
  std::string number = isDigits(receivedNumber) ? std::string(receivedNumber) : digitsOnly(receivedNumber);
  // 4.
  if (duration <= 0 || number.empty()) return finish();

  // 5. Dialling time.
  if (c.optParameters & opt::SubtractDialTime) {
    int dial = dialingSeconds(number);
    duration = std::max(0, duration - dial);
    if (trace) trace->add("dialling time " + std::to_string(dial) + " s subtracted");
  }

  // 6. The billed duration of a branch, or nothing when the call is too short for its delay.
  const bool subtractDelays = (c.optParameters & opt::SubtractDelays) && !impulseStarted;
  auto billed = [&](int delay, std::string_view delayName) -> std::optional<int> {
    if (!subtractDelays) return duration;
    int d = duration - delay;
    if (d <= 0) {
      r.description = classtext::Short;
      r.kind = callkind::Erroneous;
      if (trace) trace->add("short: " + std::to_string(duration) + " s within the delay " + std::string(delayName));
      return std::nullopt;
    }
    if (trace && delay) trace->add("delay " + std::string(delayName) + " " + std::to_string(delay) + " s subtracted");
    return d;
  };

  // The day's facts, once for every step that asks for them.
  const bool holiday = IsHoliday(date);
  const int wd = weekday(date);

  // 7. Internet.
  auto other = billed(c.fiOtherDelay, "fiOtherDelay");
  if (!other) return finish();
  {
    bool nonWorking = wd == 0 || wd == 6 || holiday;
    TariffResult in = tables_.PriceInternet(number, national, *other, &lists_.internet(), programNumber, group, time,
                                            nonWorking, c.fiICallMinValue, trace);
    if (in.found) {
      r.description = std::move(in.description);
      r.price = in.price;
      r.matchedLength = in.matchedLength;
      r.kind = number.size() >= in.matchedLength + c.fiSizeNum ? callkind::Internet : callkind::Erroneous;
      return finish();
    }
  }

  // 8. X-Call.
  const std::string& access = national.empty() ? c.fiXCallID : c.fiXCallOldID;
  if (!access.empty() && startsWithBoth(number, national, access)) {
    bool allowed = wd >= 1 && wd <= 5 && (time >= c.fiXCallFrom || time <= c.fiXCallTo);
    if (c.fiXCallWeekends && (wd == 0 || wd == 6 || holiday)) allowed = true;
    std::string rest = number.substr(national.size() + access.size());
    // Under the closed numbering the country may be dialled with the international prefix after the
    // access code; it is taken off both for an X-Call and for a call priced as international.
    if (national.empty() && !intl.empty() && startsWith(rest, intl)) rest.erase(0, intl.size());
    if (allowed) {
      auto d = billed(c.fiForeignDelay, "fiForeignDelay");
      if (!d) return finish();
      TariffResult x = tables_.PriceXCall(rest, *d, &lists_.xcall(), trace);
      if (x.found) {
        r.description = std::string(classtext::XCallPrefix) + x.description;
        r.price = x.price;
        r.matchedLength = x.matchedLength;
        r.kind = callkind::International;
        return finish();
      }
    }
    if (trace) trace->add(allowed ? "X-Call: no X-Call tariff, priced as international" : "X-Call outside its hours: priced as international");
    number = intl + rest;
  }

  // 9. International.
  if (!intl.empty() && startsWith(number, intl)) {
    auto d = billed(c.fiForeignDelay, "fiForeignDelay");
    if (!d) return finish();
    bool strong = zunda::IsStrongPeriod(c, wd, holiday, time);
    TariffResult w = tables_.PriceWorld(std::string_view(number).substr(intl.size()), *d, &lists_.world(), strong,
                                        programNumber, group, trace);
    if (w.found) {
      r.kind = callkind::International;
      r.description = std::move(w.description);
      r.price = w.price;
      r.matchedLength = w.matchedLength;
    } else {
      r.kind = callkind::Unknown;
      r.description = classtext::UnknownAbroad;
    }
    return finish();
  }

  // 10. Services.
  {
    auto d = billed(c.fiOtherDelay, "fiOtherDelay");
    if (!d) return finish();
    bool strong = zunda::IsStrongPeriod(c, wd, holiday, time);
    TariffResult s = tables_.PriceService(number, national, *d, &lists_.services(), strong, programNumber, group, trace);
    if (s.found) {
      r.kind = callkind::Service;
      r.description = std::move(s.description);
      r.price = s.price;
      r.matchedLength = s.matchedLength;
      return finish();
    }
  }

  // 11. A national number that repeats the own area code.
  if ((c.optParameters & 0x800) && !national.empty() && startsWithBoth(number, national, c.syCallerUTO))
    number.erase(0, national.size() + c.syCallerUTO.size());

  // 12. Local or long distance.
  auto d = billed(c.fiCityDelay, "fiCityDelay");
  if (!d) return finish();
  tables_.PriceFixedLineInto(f, number, national, c.syCallerUTO, *d, holiday, date, time, programNumber, group, trace,
                             local);
  if (!f.found) {
    r.kind = callkind::Unknown;
    r.description = classtext::UnknownNational;
    return finish();
  }
  r.kind = f.local ? callkind::Local : callkind::LongDistance;
  r.price = f.price;
  r.band = f.band;
  r.description.swap(f.description);
  r.matchedLength = f.matchedLength;

  // 13. Prague districts.
  std::string district;
  if (f.local && c.syCallerUTO == "2") {
    district = tables_.PragueDistrict(startsWith(number, "2") ? number : "2" + number);
  } else if (!f.local && f.matchedLength == 1) {
    std::string_view rest = number;
    if (startsWith(rest, national)) rest.remove_prefix(national.size());
    if (startsWith(rest, "2")) district = tables_.PragueDistrict(rest);
  }
  if (!district.empty()) insertDistrict(r.description, district);
  return finish();
}

bool setClientPlace(TConfig& config, const TzuDM2002& tables, std::string_view number) {
  if (today() > kLastDayOfOldNumbering) config.fiIdNations.clear();
  std::string n = trim(number);
  const std::string& national = config.fiIdNations;
  if (!national.empty() && startsWith(n, national)) n.erase(0, national.size());
  AreaResult a = tables.LookupArea(national + n, national);
  if (!a.found) return false;
  config.syCallerNumber = n;
  config.syCallerUTO = n.substr(0, a.matchedLength);
  return true;
}

std::string renumberOwnNumber(const TzuDM2002& tables, std::string_view ownNumber) {
  std::string own = trim(ownNumber);
  if (tables.LookupArea(own, "").found) return own;
  std::string converted = tables.renumbering().convertOldNumber("0" + own);
  return !converted.empty() && converted != own ? converted : own;
}

DirectResult priceDirectCall(Classifier& classifier, const DirectCall& call, PriceTrace* trace) {
  TConfig& c = classifier.config();
  struct Restore {
    TConfig& c;
    std::uint8_t traffic, group, program;
    bool digital;
    ~Restore() {
      c.fiPreferencesTariff = traffic;
      c.defaultTariffGroup = group;
      c.defaultProgramNumber = program;
      c.syDigitalStL = digital;
    }
  } restore{c, c.fiPreferencesTariff, c.defaultTariffGroup, c.defaultProgramNumber, c.syDigitalStL};
  c.fiPreferencesTariff = call.trafficType;
  c.defaultTariffGroup = call.tariffGroup;
  c.defaultProgramNumber = call.programNumber;
  c.syDigitalStL = true;

  DirectResult out;
  TPhoneX& rec = out.record;
  rec.setNumber(utf8Left(trim(call.number), 24));
  rec.setDuration(call.duration);
  rec.setImpulses(call.impulses);
  rec.setDate(call.date);
  rec.setTime(call.time);
  rec.setLine(call.line);
  out.accepted = classifier.ClassifyRecord(rec, trace);
  return out;
}

}  // namespace zunda
