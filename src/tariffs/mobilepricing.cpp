#include "tariffs/mobilepricing.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "base/config.h"
#include "core/strutil.h"

namespace zunda {

namespace {

using Time = TMobileOperator::Time;
using List = TMobileOperator::List;

// ⌈a / b⌉ for a ≥ 0, b > 0.
int ceilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

// The quantum a count of units is made in: a quantum that is not positive counts as 1 second.
int effectiveQuantum(int q) { return q > 0 ? q : 1; }

constexpr std::string_view kO2[] = {"601", "602", "606", "607", "720", "721", "722",
                                    "723", "724", "725", "726", "727", "728", "729"};
constexpr std::string_view kTMobile[] = {"603", "604", "605", "730", "731", "732", "733",
                                         "734", "735", "736", "737", "738", "739"};
constexpr std::string_view kVodafone[] = {"608", "774", "775", "776", "777", "771",
                                          "772", "773", "778", "779", "770"};
constexpr std::string_view k790[] = {"790"};
constexpr std::string_view k799[] = {"7997", "7999"};

std::span<const std::string_view> setPrefixes(MobileSet set) {
  switch (set) {
    case MobileSet::O2: return kO2;
    case MobileSet::TMobile: return kTMobile;
    case MobileSet::Vodafone: return kVodafone;
    case MobileSet::Range790: return k790;
    case MobileSet::Range799: return k799;
  }
  return {};
}

// "label:text", or either part alone when the other is empty.
std::string joinLabel(std::string_view label, std::string_view text) {
  if (label.empty()) return std::string(text);
  if (text.empty()) return std::string(label);
  std::string s(label);
  s += ':';
  s += text;
  return s;
}

const char* periodName(int t) {
  return t == mobileperiod::Strong ? "strong" : t == mobileperiod::Weak ? "weak" : "night";
}

template <typename... Parts>
void note(PriceTrace* trace, Parts&&... parts) {
  if (!trace) return;
  std::string s;
  (s += ... += std::string(parts));
  trace->add(std::move(s));
}

}  // namespace

int MobileUnits(int quantum, int delay, int duration) {
  int q = effectiveQuantum(quantum);
  if (delay <= 0) return ceilDiv(duration, q);
  int n = delay / q;
  if (duration > delay) n += ceilDiv(duration - delay, q);
  return n;
}

bool inMobileSet(MobileSet set, std::string_view number, std::string_view nationalPrefix) {
  if (!startsWith(number, nationalPrefix)) return false;
  std::string_view rest = number.substr(nationalPrefix.size());
  for (std::string_view p : setPrefixes(set))
    if (startsWith(rest, p)) return true;
  return false;
}

bool inAnyMobileSet(std::string_view number, std::string_view nationalPrefix) {
  for (MobileSet s : {MobileSet::O2, MobileSet::TMobile, MobileSet::Vodafone, MobileSet::Range790, MobileSet::Range799})
    if (inMobileSet(s, number, nationalPrefix)) return true;
  return false;
}

bool gatewayStrong(std::uint8_t optMask, DayNumber date, DaySeconds time, std::int32_t start, std::int32_t end,
                   bool holiday, bool* nonWorking) {
  if (optMask & 0x40) {
    int wd = weekday(date);
    if (wd == 0 || wd == 6 || holiday) {
      if (nonWorking) *nonWorking = true;
      return false;
    }
    return start <= time && time < end;
  }
  if (optMask & 0x20) return start <= time && time < end;
  return true;
}

MobileSettings MobileSettings::from(const TConfig& config, std::string_view nationalPrefix, int minNationalLength) {
  MobileSettings s;
  s.label = config.gsmOznaceni;
  s.strictLength = config.gsmStrictLength;
  s.pseudoImpulses = config.gsmPseudoImpAs;
  s.delay = config.gsmDelay;
  s.optMask = config.optMask;
  s.internationalPrefix = config.fiIdForeign;
  s.nationalPrefix = std::string(nationalPrefix);
  s.minNationalLength = minNationalLength;
  return s;
}

std::vector<std::string> splitPrefixList(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',' || text[i] == ';') {
      std::string item = trim(text.substr(start, i - start));
      if (!item.empty()) items.push_back(std::move(item));
      start = i + 1;
    }
  }
  return items;
}

void MobileTariffs::assign(const TMobileTable& table, const std::vector<std::string>& mjtLines) {
  table_ = table;
  for (int i = 0; i < TMobileTable::kOperators; ++i) {
    const TMobileOperator& rec = table_[i];
    Operator& op = ops_[static_cast<std::size_t>(i)];
    op = Operator{};
    if (rec.empty()) continue;
    op.nameKey = upperCz(trim(rec.name()));
    op.identificationText = rec.identification();
    op.identification = splitPrefixList(op.identificationText);
    op.localNetworks = splitPrefixList(rec.localNetworks());
    op.longNetworks = splitPrefixList(rec.longNetworks());
    op.accessCode = trim(rec.accessCode());
    // The O2 and T-Mobile rules of the night period look at the operator's identification:
    // national prefix + identification begins with a prefix of the set exactly when the
    // identification itself does, whatever the numbering era.
    op.o2 = inMobileSet(MobileSet::O2, op.identificationText, "");
    op.tMobile = inMobileSet(MobileSet::TMobile, op.identificationText, "");
    for (int k = 1; k <= TMobileOperator::kPrograms; ++k) {
      std::string program = rec.programName(k);
      op.tMobileNightProgram[static_cast<std::size_t>(k - 1)] = program == "Aktiv" || program == "Jistota";
    }
    op.name = trim(rec.name());
  }
  international_.assign(mjtLines);
}

int MobileTariffs::findOperator(std::string_view name) const {
  // The name as the operator spells it is the usual case and needs no case folding.
  std::string_view trimmed = trimView(name);
  if (trimmed.empty()) return -1;
  for (std::size_t i = 0; i < ops_.size(); ++i)
    if (!ops_[i].nameKey.empty() && ops_[i].name == trimmed) return static_cast<int>(i);
  std::string wanted = upperCz(trimmed);
  if (wanted.empty()) return -1;
  for (std::size_t i = 0; i < ops_.size(); ++i)
    if (ops_[i].nameKey == wanted) return static_cast<int>(i);
  return -1;
}

MobileResult MobileTariffs::PriceMobile(int slot, const MobileCall& call, const MobileSettings& s,
                                        const MobileEnvironment& env, PriceTrace* trace) const {
  MobileResult r;
  if (slot < 0 || slot >= TMobileTable::kOperators || ops_[static_cast<std::size_t>(slot)].nameKey.empty()) return r;
  const Operator& op = ops_[static_cast<std::size_t>(slot)];
  const TMobileOperator& e = table_[slot];
  if (trace) trace->table = "mobile operator " + std::to_string(slot + 1) + " \"" + e.name() + "\"";

  // The operator's code for reaching the fixed network is not part of the number.
  std::string number(call.number);
  if (!op.accessCode.empty() && startsWith(number, op.accessCode)) {
    number.erase(0, op.accessCode.size());
    if (trace) note(trace, "access code ", op.accessCode, " removed: ", number);
  }
  std::string label = joinLabel(s.label, env.describeNumber(number));

  // The line's program; a number outside 1..5 in the line's entry takes program 1.
  int k = call.lineProgram >= 1 && call.lineProgram <= TMobileOperator::kPrograms ? call.lineProgram : 1;
  int selected = e.selectedProgram();

  // Period.
  bool nonWorking = false;
  bool holiday = (s.optMask & 0x40) && env.isHoliday(call.date);
  int t = gatewayStrong(s.optMask, call.date, call.time, e.time(Time::StrongStart), e.time(Time::StrongEnd), holiday,
                        &nonWorking)
              ? mobileperiod::Strong
              : mobileperiod::Weak;
  const std::int32_t nightStart = e.time(Time::NightStart), nightEnd = e.time(Time::NightEnd);
  if (op.o2) {
    if (nonWorking) t = mobileperiod::Night;
  } else if (op.tMobile) {
    // The band runs over midnight; an operator without a night band has no night.
    if (op.tMobileNightProgram[static_cast<std::size_t>(k - 1)] && nightStart >= 0 &&
        (call.time >= nightStart || call.time < nightEnd))
      t = mobileperiod::Night;
  }
  if (nightStart > 0 && gatewayStrong(s.optMask, call.date, call.time, nightStart, nightEnd, holiday))
    t = mobileperiod::Night;
  if (trace) {
    trace->period = periodName(t);
    note(trace, "period: ", periodName(t), nonWorking ? " (non-working day)" : "");
  }

  auto invalid = [&](std::string description) {
    r = MobileResult{};
    r.description = std::move(description);
    return r;
  };

  // The gateway's own delay is free; a call no longer than it is no call, unless the exchange
  // reported an impulse and impulses are trusted.
  int D = call.duration;
  if (D > s.delay) {
    D -= s.delay;
  } else if (!(s.pseudoImpulses && call.impulses > 0)) {
    if (trace) note(trace, "duration ", std::to_string(call.duration), " s within the gateway delay of ",
         std::to_string(s.delay), " s");
    return invalid(std::string(kTextGsmInvalid));
  }

  // With pseudo-impulses a call without an impulse bills nothing, and a call with one bills at
  // least one unit; this holds for every count of units below.
  auto applyImpulses = [&](int n) {
    if (!s.pseudoImpulses) return n;
    if (call.impulses <= 0) return 0;
    return n == 0 ? 1 : n;
  };
  int quantum = effectiveQuantum(e.quantum());
  int n = applyImpulses(MobileUnits(e.quantum(), e.quantumDelay(), D));
  if (trace) note(trace, "units: ", std::to_string(n), " of ", std::to_string(quantum), " s (delay ",
       std::to_string(e.quantumDelay()), " s) for ", std::to_string(D), " s");

  // Destination.
  enum class Dest { Invalid, International, Operator, LocalNetworks, LongNetworks, Fixed };
  Dest dest = Dest::Fixed;
  int other = 0;  // operator number 1..6
  if (number.empty()) {
    dest = Dest::Invalid;
  } else if (s.strictLength && inAnyMobileSet(number, s.nationalPrefix) &&
             static_cast<int>(number.size()) < s.minNationalLength) {
    if (trace) note(trace, "mobile number shorter than ", std::to_string(s.minNationalLength), " digits");
    dest = Dest::Invalid;
  } else if (!s.internationalPrefix.empty() && startsWith(number, s.internationalPrefix)) {
    dest = Dest::International;
  } else {
    for (std::size_t j = 0; j < ops_.size() && other == 0; ++j) {
      if (ops_[j].nameKey.empty()) continue;
      for (const auto& item : ops_[j].identification)
        if (number.size() >= s.nationalPrefix.size() + item.size() && startsWith(number, s.nationalPrefix) &&
            number.compare(s.nationalPrefix.size(), item.size(), item) == 0) {
          other = static_cast<int>(j) + 1;
          break;
        }
    }
    if (other) dest = Dest::Operator;
    else if (std::any_of(op.localNetworks.begin(), op.localNetworks.end(),
                         [&](const std::string& p) { return startsWith(number, p); }))
      dest = Dest::LocalNetworks;
    else if (std::any_of(op.longNetworks.begin(), op.longNetworks.end(),
                         [&](const std::string& p) { return startsWith(number, p); }))
      dest = Dest::LongNetworks;
  }

  if (dest == Dest::Invalid) return invalid(label);

  std::string description;
  double p = 0;
  switch (dest) {
    case Dest::Operator:
      p = e.price(selected, t, other);
      r.kind = mobilekind::ofOperator(other);
      if (trace) note(trace, "to operator ", std::to_string(other), " \"", table_[other - 1].name(), "\", program ",
           std::to_string(selected), " \"", e.programName(selected), "\": ", formatDouble(p), " per unit");
      break;
    case Dest::Fixed: {
      p = e.price(k, t, 0);
      double longDistance = e.fixedLongPrice(k, t);
      bool local = env.isLocal(number);
      if (longDistance > 0 && !local) p = longDistance;
      r.kind = mobilekind::FixedNetwork;
      if (trace) note(trace, "to the fixed network (", local ? "local" : "long distance", "), program ", std::to_string(k),
           " \"", e.programName(k), "\": ", formatDouble(p), " per unit");
      break;
    }
    case Dest::LocalNetworks:
    case Dest::LongNetworks: {
      bool localList = dest == Dest::LocalNetworks;
      List list = localList ? List::LocalNetworks : List::LongNetworks;
      if (e.listQuantum(list) > 0) {
        quantum = e.listQuantum(list);
        n = applyImpulses(MobileUnits(quantum, e.listDelay(list), D));
        if (trace) note(trace, "units: ", std::to_string(n), " of the list's ", std::to_string(quantum), " s (delay ",
             std::to_string(e.listDelay(list)), " s)");
      }
      p = localList ? e.localNetworkPrice(k, t) : e.longNetworkPrice(k, t);
      r.kind = localList ? mobilekind::LocalNetworks : mobilekind::LongNetworks;
      label = joinLabel(s.label, localList ? kTextGsmLocalNetworks : kTextGsmLongNetworks);
      if (trace) note(trace, localList ? "to a listed local network" : "to a listed long-distance network", ", program ",
           std::to_string(k), ": ", formatDouble(p), " per unit");
      break;
    }
    case Dest::International: {
      int iq = e.listQuantum(List::International);
      if (iq > 0) {
        n = applyImpulses(MobileUnits(iq, e.listDelay(List::International), D));
        if (trace) note(trace, "units: ", std::to_string(n), " of the international ", std::to_string(iq), " s (delay ",
             std::to_string(e.listDelay(List::International)), " s)");
      }
      std::string rest = number.substr(s.internationalPrefix.size());
      const TOperTarifMSParam* tariff = international_.find(
          slot + 1, rest, [&](std::string_view code, std::string_view num) { return env.inSubTable(code, num); });
      r.kind = mobilekind::International;
      if (tariff) {
        double perMinute = t == mobileperiod::Strong ? tariff->strongPrice : tariff->weakPrice;
        int q = iq > 0 ? iq : quantum;
        r.price = perMinute / 60 * q * n;
        if (trace) note(trace, "international tariff ", formatMjtLine(*tariff), ": ", formatDouble(perMinute), " per minute × ",
             std::to_string(n), " × ", std::to_string(q), " s");
      } else {
        description = std::string(kTextGsmInternational);
        if (trace) note(trace, "no international tariff of the operator for ", rest);
      }
      break;
    }
    default:
      break;
  }
  if (dest != Dest::International) {
    if (!e.pricesPerQuantum()) {
      p = p / 60 * quantum;
      if (trace) note(trace, "per-minute price converted to ", formatDouble(p), " per ", std::to_string(quantum), " s");
    }
    r.price = n * p;
  }

  r.found = true;
  r.description = description.empty() ? label : label + " [" + description + "]";
  r.units = r.price != 0 ? n : 0;
  return r;
}

}  // namespace zunda
