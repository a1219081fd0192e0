// zunda-cli price: the direct computation of one call with the work folder's settings and lists,
// explained: the table entry, the traffic period, the billing steps and the adjustments.
#include <iostream>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "base/moneytext.h"
#include "base/programfiles.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "tariffs/classifier.h"
#include "tariffs/holidays.h"
#include "tariffs/mobilegateway.h"
#include "tariffs/mobilestart.h"
#include "tariffs/pricerules.h"
#include "tariffs/pricing.h"

namespace zunda::cli {
namespace {

std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

DayNumber parseDate(const std::string& text) {
  auto parts = split(text, '-');
  if (parts.size() == 3)
    if (auto y = toInt(parts[0]), m = toInt(parts[1]), d = toInt(parts[2]); y && m && d)
      if (auto day = tryDayNumber(*y, *m, *d)) return *day;
  throw UsageError("--date expects YYYY-MM-DD, not " + text);
}

DaySeconds parseTime(const std::string& text) {
  auto parts = split(text, ':');
  if (parts.size() == 3)
    if (auto h = toInt(parts[0]), m = toInt(parts[1]), s = toInt(parts[2]); h && m && s)
      if (*h >= 0 && *h < 24 && *m >= 0 && *m < 60 && *s >= 0 && *s < 60) return secondsOfDay(*h, *m, *s);
  throw UsageError("--time expects HH:MM:SS, not " + text);
}

std::string dateText(DayNumber d) {
  static constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  CivilDate c = civilDate(d);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d (%s)", c.year, c.month, c.day, kDays[weekday(d)]);
  return buf;
}

std::string timeText(DaySeconds t) {
  int h = 0, m = 0, s = 0;
  splitSeconds(t, h, m, s);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
  return buf;
}

// The adjustments between the base price and the listing price, in order.
struct Adjustments {
  double base = 0, discounted = 0, adjusted = 0, listing = 0;
  std::vector<std::string> notes;
};

Adjustments adjust(const TPhoneX& priced, const TConfig& config, const UserLists& lists, TPhoneX& listed) {
  Adjustments a;
  a.base = priced.price();
  listed = priced;
  a.listing = ListingPrice(listed, config, lists);
  a.discounted = listed.price();
  a.adjusted = AdjustedPrice(config, listed.date(), a.discounted);
  if (a.discounted != a.base)
    a.notes.push_back("number-list discount: " + formatDouble(a.base) + " → " + formatDouble(a.discounted));
  if (civilDate(listed.date()).year >= 2004) a.notes.push_back("from 2004: × 20/21");
  if (config.fiPayUpTop != 0) a.notes.push_back("surcharge " + formatDouble(config.fiPayUpTop) + " %");
  if (config.fiPayFinalTop != 0) a.notes.push_back("tax " + formatDouble(config.fiPayFinalTop) + " %");
  if (a.listing != a.adjusted) a.notes.push_back("line-use fee " + formatDouble(a.listing - a.adjusted));
  return a;
}

int runPrice(Context& ctx) {
  auto durationText = ctx.args.option("--duration");
  auto impulsesText = ctx.args.option("--impulses");
  auto dateArg = ctx.args.option("--date");
  auto timeArg = ctx.args.option("--time");
  auto trafficArg = ctx.args.option("--traffic");
  std::string groupArg = ctx.args.option("--group").value_or("home");
  std::string programArg = ctx.args.option("--program").value_or("2");
  auto lineArg = ctx.args.option("--line");
  std::string format = ctx.args.option("--format").value_or("text");
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one NUMBER");
  if (durationText && impulsesText) throw UsageError("give --duration or --impulses, not both");
  if (format != "text" && format != "tsv" && format != "json") throw UsageError("--format is text, tsv or json");

  DirectCall call;
  call.number = pos[0];
  if (durationText) {
    auto d = toInt(*durationText);
    if (!d || *d < 0) throw UsageError("--duration expects seconds");
    call.duration = *d;
  }
  if (impulsesText) {
    auto n = toInt(*impulsesText);
    if (!n || *n < 0) throw UsageError("--impulses expects a count");
    call.impulses = *n;
  }
  std::string traffic = trafficArg.value_or(impulsesText ? "T" : "P");
  if (traffic == "P" || traffic == "p")
    call.trafficType = traffic::Pseudotariff;
  else if (traffic == "T" || traffic == "t")
    call.trafficType = traffic::MeteringImpulses;
  else if (traffic == "C" || traffic == "c")
    call.trafficType = traffic::TimeImpulses;
  else if (traffic == "S" || traffic == "s")
    call.trafficType = traffic::StartImpulse;
  else
    throw UsageError("--traffic is P, T, C or S");
  if (groupArg == "home")
    call.tariffGroup = tariffgroup::Home;
  else if (groupArg == "business")
    call.tariffGroup = tariffgroup::Business;
  else if (groupArg == "isdn")
    call.tariffGroup = tariffgroup::Isdn;
  else
    throw UsageError("--group is home, business or isdn");
  auto program = toInt(programArg);
  if (!program || *program < 1 || *program > 5) throw UsageError("--program is 1 to 5");
  call.programNumber = static_cast<std::uint8_t>(*program);
  call.date = dateArg ? parseDate(*dateArg) : today();
  call.time = timeArg ? parseTime(*timeArg) : timeOfDayNow();

  Workspace ws = Workspace::open();
  if (ws.found) RebuildHolidays(ws.data.SV);  // as after every load of the configuration data file
  UserLists lists;
  lists.rebuild(ws.data);
  for (const auto& p : lists.problems()) ctx.err << "zunda-cli price: skipped " << describeProblem(p) << "\n";
  if (lineArg) {
    if (!lists.outsideLines().find(*lineArg)) {
      ctx.err << "zunda-cli price: the outside-line list has no line " << *lineArg << "\n";
      return 1;
    }
    call.line = *lineArg;
  }

  Classifier classifier(ws.config, TzuDM2002::shared(), lists);
  // Calls of a gateway line (flag "M", an operator's name as its number) take the operator's tariff.
  MobileTableState mobile = MobileTableState::open(ProgramFiles::instance().FileOfKind("mob"));
  if (!mobile.load.message.empty()) ctx.err << "zunda-cli price: " << mobile.load.message << "\n";
  MobileTariffs mobileTariffs(mobile.table, ws.data.MJT);
  for (const auto& p : mobileTariffs.international().problems())
    ctx.err << "zunda-cli price: skipped MJT line " << p.line << ": " << p.message << ": " << p.text << "\n";
  attachMobileGateway(classifier, mobileTariffs);
  const auto operatorNames = mobile.table.names();
  PriceTrace trace;
  DirectResult result = priceDirectCall(classifier, call, &trace);
  const TPhoneX& rec = result.record;
  TPhoneX listed;
  Adjustments adj = adjust(rec, ws.config, lists, listed);
  const std::string kindLabel = callKindLabel(rec.kind(), &operatorNames);
  const MoneyFormat money = moneyFormatOf(ws.config);

  if (format == "tsv") {
    ctx.out << "kind\tband\tprice\tlisting_price\tdescription\n"
            << int(rec.kind()) << '\t' << int(rec.band()) << '\t' << formatDouble(rec.price()) << '\t'
            << formatDouble(adj.listing) << '\t' << rec.description() << '\n';
    return 0;
  }
  if (format == "json") {
    ctx.out << "{\"number\": " << jsonString(rec.number()) << ", \"kind\": " << int(rec.kind())
            << ", \"kind_label\": " << jsonString(kindLabel) << ", \"band\": " << int(rec.band())
            << ", \"period\": " << jsonString(trace.period) << ", \"price\": " << formatDouble(rec.price())
            << ", \"listing_price\": " << formatDouble(adj.listing)
            << ", \"description\": " << jsonString(rec.description())
            << ", \"second_text\": " << jsonString(listed.secondText())
            << ", \"accepted\": " << (result.accepted ? "true" : "false") << ", \"entry\": {\"table\": "
            << jsonString(trace.table) << ", \"line\": " << trace.line << ", \"text\": " << jsonString(trace.entry)
            << "}, \"steps\": [";
    for (std::size_t i = 0; i < trace.steps.size(); ++i) ctx.out << (i ? ", " : "") << jsonString(trace.steps[i]);
    ctx.out << "], \"adjustments\": [";
    for (std::size_t i = 0; i < adj.notes.size(); ++i) ctx.out << (i ? ", " : "") << jsonString(adj.notes[i]);
    ctx.out << "]}\n";
    return 0;
  }

  const std::string& currency = ws.config.fiTypeFin;
  ctx.out << "number        " << rec.number() << "\n"
          << "call          " << dateText(rec.date()) << " " << timeText(rec.time()) << ", "
          << (call.impulses && call.trafficType != traffic::Pseudotariff ? std::to_string(call.impulses) + " impulses, "
                                                                           : std::string())
          << rec.duration() << " s\n"
          << "kind          " << int(rec.kind()) << " " << kindLabel << "\n"
          << "description   " << rec.description() << "\n";
  if (!listed.secondText().empty()) ctx.out << "name          " << listed.secondText() << "\n";
  if (!trace.table.empty()) {
    ctx.out << "entry         " << trace.table << (trace.line ? " line " + std::to_string(trace.line) : std::string());
    if (!trace.entry.empty()) ctx.out << ": " << trace.entry;
    ctx.out << "\n";
  }
  // The gateway path leaves the band alone; its period is the operator's.
  const bool gateway = trace.table.rfind("mobile operator", 0) == 0;
  if (rec.band() != band::Undetermined && !gateway)
    ctx.out << "tariff band   " << int(rec.band()) << " " << bandName(rec.band()) << "\n";
  else if (!trace.period.empty())
    ctx.out << "period        " << trace.period << "\n";
  for (const auto& s : trace.steps) ctx.out << "  - " << s << "\n";
  ctx.out << "price         " << trim(moneyText(rec.price(), money)) << " " << currency << "\n";
  for (const auto& n : adj.notes) ctx.out << "  - " << n << "\n";
  ctx.out << "listing price " << trim(moneyText(adj.listing, money)) << " " << currency << "\n";
  if (!result.accepted) ctx.out << "not accepted: such a call is not stored\n";
  if (ws.config.syCallerUTO.empty())
    ctx.out << "note: the own area code (syCallerUTO) is not set, so under the closed numbering every national\n"
               "      number counts as local; set the own number to price long-distance calls\n";
  return 0;
}

ZUNDA_CLI_COMMAND("price",
                  "NUMBER [--duration S | --impulses N] [--date YYYY-MM-DD] [--time HH:MM:SS] [--traffic P|T|C|S] "
                  "[--group home|business|isdn] [--program 1-5] [--line ID] [--format text|tsv|json]",
                  "price one call as the direct account does, and explain the price",
                  "Prices one call with the settings and lists of the work folder (built-in tables otherwise):\n"
                  "the call has no outside line, so it is priced on a line of the given traffic type (P\n"
                  "pseudotariff, T metering impulses, C time impulses, S start impulse; T when --impulses is\n"
                  "given), tariff group and program (defaults: P, home, 2 = Home standard); --line ID prices\n"
                  "it on that line of the outside-line list instead; a gateway line (flag M, a mobile\n"
                  "operator's name as its number) prices it by that operator's tariff (the mobile table\n"
                  "file and the [MJT] lines). --duration defaults to 60 s, --date and\n"
                  "--time to now. The text form shows the table entry, the period, the billing steps and the\n"
                  "adjustments to the listing price; tsv prints the columns kind, band, price,\n"
                  "listing_price and description with full precision.",
                  runPrice);

}  // namespace
}  // namespace zunda::cli
