// The lookups of TzuDM2002 over the built-in tables and the user lists.
#include <algorithm>

#include "core/strutil.h"
#include "tariffs/pricerules.h"
#include "tariffs/tzudm2002.h"

namespace zunda {

namespace {

template <class Record>
void traceEntry(PriceTrace* trace, std::string_view table, const CountryList<Record>& list, std::size_t index,
                const std::vector<std::string>* lines) {
  if (!trace) return;
  trace->table = std::string(table);
  trace->line = list.lineOf(index);
  if (lines && trace->line >= 1 && static_cast<std::size_t>(trace->line) <= lines->size())
    trace->entry = (*lines)[static_cast<std::size_t>(trace->line - 1)];
}

void traceLine(PriceTrace* trace, std::string_view table, int line, const std::vector<std::string>* lines) {
  if (!trace) return;
  trace->table = std::string(table);
  trace->line = line;
  if (lines && line >= 1 && static_cast<std::size_t>(line) <= lines->size())
    trace->entry = (*lines)[static_cast<std::size_t>(line - 1)];
}

}  // namespace

bool isLocalNumber(std::string_view number, std::string_view nationalPrefix, std::string_view ownArea) {
  if (!nationalPrefix.empty()) return !startsWith(number, nationalPrefix);
  return startsWith(number, ownArea);
}

namespace {

// The entry of the user list or of the built-in table: the user's entry wins, unless the built-in
// table matches with a longer prefix (a mobile range such as 4915 under the user's 49), so that a
// user's country price does not swallow the ranges the built-in table prices apart.
template <class Record>
std::pair<const CountryList<Record>*, std::optional<CountryMatch>> findCountry(const CountryList<Record>* user,
                                                                                const CountryList<Record>& builtin,
                                                                                std::string_view number,
                                                                                const WorldSubTables& sub) {
  std::optional<CountryMatch> u = user ? user->find(number, sub) : std::nullopt;
  std::optional<CountryMatch> b = builtin.find(number, sub);
  if (u && (!b || builtin.entries()[b->index].prefix.size() <= user->entries()[u->index].prefix.size()))
    return {user, std::move(u)};
  return {&builtin, std::move(b)};
}

}  // namespace

TariffResult TzuDM2002::PriceWorld(std::string_view number, int duration, const WorldList* user, bool strong,
                                   int programNumber, int tariffGroup, PriceTrace* trace) const {
  TariffResult r;
  auto [list, m] = findCountry(user, world_, number, sub_);
  if (!m) {
    r.description = std::string(kTextUnknownNumber);
    return r;
  }
  if (trace) {
    traceEntry(trace, list == &world_ ? "W2002" : "MSC", *list, m->index, list == &world_ ? &text("W2002") : nullptr);
    trace->period = strong ? "strong" : "weak";
  }
  r.found = true;
  r.description = std::move(m->description);
  r.matchedLength = m->length;
  r.price = worldPrice(list->entries()[m->index], duration, strong, tariffGroup, programNumber, trace);
  return r;
}

TariffResult TzuDM2002::PriceXCall(std::string_view number, int duration, const XCallList* user,
                                   PriceTrace* trace) const {
  TariffResult r;
  auto [list, m] = findCountry(user, xcall_, number, sub_);
  if (!m) {
    r.description = std::string(kTextUnknownNumber);
    return r;
  }
  if (trace)
    traceEntry(trace, list == &xcall_ ? "XCall2002" : "XCL", *list, m->index,
               list == &xcall_ ? &text("XCall2002") : nullptr);
  r.found = true;
  r.description = std::move(m->description);
  r.matchedLength = m->length;
  r.price = xcallPrice(list->entries()[m->index], duration, trace);
  return r;
}

TariffResult TzuDM2002::PriceService(std::string_view number, std::string_view nationalPrefix, int duration,
                                     const ServiceList* user, bool strong, int programNumber, int tariffGroup,
                                     PriceTrace* trace) const {
  TariffResult r;
  if (duration == 0) return r;  // a call of no billed time is never a service call
  const bool closed = nationalPrefix.empty();
  const int program = programIndex(tariffGroup, programNumber);
  // Form 1 entries (user list, then built-in) before form 2 entries (user list, then built-in).
  struct Source {
    const ServiceList* list;
    int form;
    std::string_view table;
  };
  const Source sources[] = {{user, 1, "SPC"}, {&services1_, 1, "Sluzby2002_1"}, {user, 2, "SPC"},
                            {&services2_, 2, "Sluzby2002_2"}};
  for (const Source& s : sources) {
    if (!s.list) continue;
    auto m = s.form == 1 ? s.list->findForm1(number, closed) : s.list->findForm2(number, closed);
    if (!m) continue;
    bool builtin = s.list == &services1_ || s.list == &services2_;
    if (trace) traceLine(trace, s.table, s.list->lineOf(s.form, m->index), builtin ? &text(s.table) : nullptr);
    if (trace) trace->period = strong ? "strong" : "weak";
    r.found = true;
    r.matchedLength = m->length;
    if (s.form == 1) {
      const auto& e = s.list->form1()[m->index];
      r.description = e.name;
      r.price = service1Price(e, duration, strong, trace);
    } else {
      const auto& e = s.list->form2()[m->index];
      r.description = e.name;
      r.price = service2Price(e, duration, strong, program, trace);
    }
    return r;
  }
  return r;
}

TariffResult TzuDM2002::PriceInternet(std::string_view number, std::string_view nationalPrefix, int duration,
                                      const InternetList* user, int programNumber, int tariffGroup, DaySeconds time,
                                      bool nonWorkingDay, const std::array<std::int32_t, 12>& minimums,
                                      PriceTrace* trace) const {
  TariffResult r;
  const bool useUser = user && !user->empty();
  const InternetList& list = useUser ? *user : internet_;
  auto m = list.find(number, nationalPrefix);
  if (!m) return r;
  const InternetPair& pair = list.pairs()[m->pair];
  if (trace) traceLine(trace, useUser ? "ICL" : "Internet2002", pair.line, useUser ? nullptr : &text("Internet2002"));
  const int program = programIndex(tariffGroup, programNumber);
  int minimum = pair.position < minimums.size() ? minimums[pair.position] : 0;
  r.found = true;
  r.description = pair.day.name;
  r.matchedLength = m->length;
  r.price = internetPrice(pair, duration, minimum, program, time, nonWorkingDay, trace);
  return r;
}

AreaResult TzuDM2002::LookupArea(std::string_view number, std::string_view nationalPrefix) const {
  AreaResult r;
  if (!nationalPrefix.empty()) {
    if (startsWith(number, nationalPrefix)) number.remove_prefix(nationalPrefix.size());
    if (const NamedPrefix* e = areas_.find(number)) {
      r.found = true;
      r.text = e->name;
      r.matchedLength = e->prefix.size();
    }
    return r;
  }
  const NamedPrefix* region = regions_.find(number);
  std::string town = renumbering_.townOf(number);
  if (region) {
    r.text = region->name;
    r.matchedLength = region->prefix.size();
    if (!town.empty()) r.text += " TO:" + town;
  } else {
    r.text = town;
  }
  r.found = region || !town.empty();
  return r;
}

TzuDM2002::LocalCallArea TzuDM2002::LocalArea(std::string_view nationalPrefix, std::string_view ownArea) const {
  LocalCallArea l;
  std::string ownAreaNumber = std::string(nationalPrefix) + std::string(ownArea);
  AreaResult area = LookupArea(ownAreaNumber, nationalPrefix);
  if (area.found) {
    l.found = true;
    l.description = "místní <" + std::string(nationalPrefix.empty() ? "" : "UTO:") + area.text + ">";
    l.matchedLength = area.matchedLength;
  }
  return l;
}

FixedLineResult TzuDM2002::PriceFixedLine(std::string_view number, std::string_view nationalPrefix,
                                          std::string_view ownArea, int duration, bool holiday, DayNumber date,
                                          DaySeconds time, int programNumber, int tariffGroup, PriceTrace* trace,
                                          const LocalCallArea* local) const {
  FixedLineResult r;
  PriceFixedLineInto(r, number, nationalPrefix, ownArea, duration, holiday, date, time, programNumber, tariffGroup,
                     trace, local);
  return r;
}

void TzuDM2002::PriceFixedLineInto(FixedLineResult& r, std::string_view number, std::string_view nationalPrefix,
                                   std::string_view ownArea, int duration, bool holiday, DayNumber date,
                                   DaySeconds time, int programNumber, int tariffGroup, PriceTrace* trace,
                                   const LocalCallArea* local) const {
  r.found = false;
  r.price = 0;
  r.description.clear();
  r.matchedLength = 0;
  r.local = false;
  r.band = 3;
  const int program = programIndex(tariffGroup, programNumber);
  const int wd = weekday(date);
  const bool workingDay = wd != 0 && wd != 6 && !holiday;
  if (isLocalNumber(number, nationalPrefix, ownArea)) {
    if (local_.empty()) return;
    const TMistniTariff2002& t = local_.front();
    if (trace) traceLine(trace, "Mistni2002", 1, &text("Mistni2002"));
    r.found = true;
    r.local = true;
    LocalCallArea looked;
    if (!local) {
      looked = LocalArea(nationalPrefix, ownArea);
      local = &looked;
    }
    if (local->found) {
      r.description = local->description;
      r.matchedLength = local->matchedLength;
    } else {
      r.description = t.name;
    }
    r.band = localBand(t, workingDay, time);
    if (trace) {
      trace->period = std::string(bandName(r.band));
      trace->add(std::string("local call on a ") + (workingDay ? "working day" : "non-working day"));
    }
    r.price = localPrice(t, r.band, program, duration, trace);
    return;
  }
  AreaResult area = LookupArea(number, nationalPrefix);
  if (!area.found || longDistance_.empty()) return;
  const TMezimestskyTariff2002& t = longDistance_.front();
  if (trace) traceLine(trace, "Mezimestske2002", 1, &text("Mezimestske2002"));
  r.found = true;
  r.local = false;
  r.description.swap(area.text);
  r.matchedLength = area.matchedLength;
  r.band = longDistanceBand(t, workingDay, time);
  if (trace) {
    trace->period = std::string(bandName(r.band));
    trace->add("long-distance call to " + r.description + " on a " + (workingDay ? "working day" : "non-working day"));
  }
  r.price = longDistancePrice(t, r.band, program, duration, trace);
}

std::string TzuDM2002::PragueDistrict(std::string_view number) const {
  const NamedPrefix* e = prague_.find(number);
  return e ? e->name : std::string();
}

NumberDescription TzuDM2002::DescribeNumber(std::string_view number, std::string_view nationalPrefix,
                                            std::string_view ownArea,
                                            std::string_view internationalPrefix) const {
  NumberDescription d{std::string(kTextUnknownNumber), 0};
  if (number.empty()) {
    d.text = std::string(kTextNoNumber);
    return d;
  }
  if (!internationalPrefix.empty() && startsWith(number, internationalPrefix)) {
    d.roughKind = 5;
    if (auto m = world_.find(number.substr(internationalPrefix.size()), sub_)) d.text = std::move(m->description);
    return d;
  }
  const bool closed = nationalPrefix.empty();
  if (auto m = services1_.findForm1(number, closed)) return {services1_.form1()[m->index].name, 2};
  if (auto m = services2_.findForm2(number, closed)) return {services2_.form2()[m->index].name, 2};
  if (auto m = internet_.find(number, nationalPrefix)) return {internet_.pairs()[m->pair].day.name, 7};
  if (isLocalNumber(number, nationalPrefix, ownArea)) return {std::string(kTextLocal), 1};
  d.roughKind = 4;
  AreaResult area = LookupArea(number, nationalPrefix);
  if (area.found) d.text = area.text;
  return d;
}

}  // namespace zunda
