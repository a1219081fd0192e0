#include "exchange/sampleoutput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>

#include "core/daynumber.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "exchange/decodefile.h"
#include "exchange/definitionmask.h"
#include "exchange/installation.h"
#include "exchange/ranges.h"

namespace zunda {

namespace {

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : g_(seed) {}
  // The engine's output is the same on every platform; the standard distributions are not.
  int between(int lo, int hi) { return lo + static_cast<int>(g_() % static_cast<std::uint32_t>(hi - lo + 1)); }
  bool chance(int percent) { return between(0, 99) < percent; }
  template <typename T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(between(0, static_cast<int>(v.size()) - 1))];
  }
  std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + between(0, 9));
    return s;
  }

 private:
  std::mt19937 g_;
};

std::string zeros(long long value, std::size_t width) { return padLeft(std::to_string(value), width, '0'); }

int pow10(std::size_t n) {
  int v = 1;
  for (std::size_t i = 0; i < n && v < 100000000; ++i) v *= 10;
  return v;
}

// One call as the generator means it, and as decoding must give it back.
struct Call {
  std::string ext, line;
  std::string printedNumber, number, mark;
  int impulses = 0;
  bool impulsesOverflow = false;
  int duration = 0;
  bool durationOverflow = false;
  DayNumber date = kNoDate;
  DaySeconds time = 0;
  bool incoming = false;
};

// What a mask can carry, found once.
struct Layout {
  DefinitionMask m;
  std::string type;
  bool pexa = false, omega = false, bosch = false, kx = false;
  bool exact = false;  // lines keep the mask's full length
  std::vector<std::string> extensions, lines;
  int durationUnit = 1;
  int durationMax = 7200;

  Layout(const ExchangeDefinition& d) : m(d.mask), type(upperAscii(d.typeKey)) {
    pexa = isPexaFamily(type);
    omega = startsWith(type, "OMEGA");
    bosch = startsWith(type, "BOSCHI3E");
    kx = type.find("KXTD816") != std::string::npos;
    exact = pexa || startsWith(type, "ALPH60");
    for (auto& e : expandRanges(d.extensionRanges))
      if (e.size() <= m.span('i').length) extensions.push_back(e);
    for (auto& l : expandRanges(d.outsideLineRanges))
      if (l.size() <= m.span('e').length) lines.push_back(l);
    if (m.has('z')) {
      durationMax = std::min(7200, pow10(m.span('z').length) - 1);
    } else if (m.has('u')) {
      durationUnit = 6;
    } else if (m.has('f') || m.has('g') || m.has('k')) {
      durationUnit = m.has('k') ? 1 : 60;
      if (!m.has('f')) durationMax = std::min(7200, (pow10(m.span('g').length) - 1) * 60);
    } else if (m.has('p')) {
      durationUnit = m.has('q') && m.has('s') ? 1 : 60;
    } else {
      durationMax = 0;
    }
  }
  int numberWidth() const { return static_cast<int>(m.span('n').length); }
};

const std::vector<std::string> kMobile = {"601", "602", "603", "604", "605", "606", "607", "608", "702",
                                          "704", "720", "721", "723", "724", "725", "728", "731", "732",
                                          "736", "737", "739", "773", "775", "777", "792", "799"};
const std::vector<std::string> kRegional = {"541", "543", "596", "597", "377", "378", "466", "485",
                                            "387", "475", "581", "585", "519", "353", "495"};
const std::vector<std::string> kShort = {"1188", "1180", "112", "150", "155", "158", "1181"};

// A Czech dialled number fitting the field: its printed form and the number decoding keeps.
void chooseNumber(Rng& rng, int width, bool dated, Call& c) {
  // The generator draws the subscriber digits before the prefix: the order the fixtures were made
  // in. Each draw is a statement of its own, as the operands of one "+" are drawn in an order that
  // differs between compilers.
  std::string base;
  bool national = false;
  int kind = rng.between(0, 99);
  if (kind < 35) {
    const std::string digits = rng.digits(6);
    base = rng.pick(kMobile) + digits;
    national = true;
  } else if (kind < 55) {
    const std::string digits = rng.digits(7);
    base = "2" + std::to_string(rng.between(2, 8)) + digits;  // Prague
    national = true;
  } else if (kind < 72) {
    const std::string digits = rng.digits(6);
    base = rng.pick(kRegional) + digits;
    national = true;
  } else if (kind < 78) {
    static const std::vector<std::string> services = {"800", "840", "844", "900", "906"};
    const std::string digits = rng.digits(6);
    base = rng.pick(services) + digits;
    national = true;
  } else if (kind < 81) {
    base = "971" + rng.digits(6);  // internet dial-up
    national = true;
  } else if (kind < 84) {
    base = "97000" + rng.digits(9);  // X-Call
  } else if (kind < 94) {
    static const std::vector<std::string> world = {"00421", "0049", "0043", "0044", "001", "0048"};
    const std::string& cc = rng.pick(world);
    base = cc + (cc == "00421" ? "9" + rng.digits(8) : cc == "001" ? "212" + rng.digits(7) : rng.digits(9));
  } else {
    base = rng.pick(kShort);
  }
  if (static_cast<int>(base.size()) > width) base = rng.pick(kShort);
  c.printedNumber = base;
  c.number = base;
  // Some exchanges print the national prefix, which decoding removes.
  if (national && width >= 14 && rng.chance(15)) {
    c.printedNumber = "00420" + base;
    c.number = dated ? base : "0" + base;
  }
  if (static_cast<int>(c.printedNumber.size()) < width && rng.chance(4)) {
    c.printedNumber += "#";
    c.mark = "#";
  }
}

// Marks a call incoming the way the exchange shows it: OMEGA and Bosch by a code in the line, the
// KX-TD by "<I>" before the caller's number. Other types print no incoming calls.
bool canMarkIncoming(const Layout& L, const Call& c) {
  return L.omega || L.bosch || (L.kx && c.printedNumber.size() + 3 <= static_cast<std::size_t>(L.numberWidth()));
}

void makeIncoming(const Layout& L, Call& c) {
  if (!canMarkIncoming(L, c)) return;
  c.incoming = true;
  if (L.kx) c.printedNumber = "<I>" + c.printedNumber;
}

// A month of calls from the day `window` of the year on.
Call makeCall(Rng& rng, const Layout& L, int year, int window) {
  Call c;
  if (!L.extensions.empty()) c.ext = rng.pick(L.extensions);
  if (!L.lines.empty()) c.line = rng.pick(L.lines);
  bool dated = L.m.has('j');
  chooseNumber(rng, L.numberWidth(), dated, c);
  DayNumber first = dayNumber(year, 1, 1) + window;
  c.date = first + rng.between(0, std::min(30, dayNumber(year, 12, 31) - first));
  int hour = rng.chance(85) ? rng.between(7, 19) : rng.between(0, 23);
  int second = L.m.has('s') ? rng.between(0, 59) : 0;
  c.time = hour * 3600 + rng.between(0, 59) * 60 + second;
  if (c.time == 0) c.time = 60;  // a start at midnight exactly reads as "no start" with end times

  int roll = rng.between(0, 99);
  int d = roll < 30 ? rng.between(1, 59) : roll < 80 ? rng.between(60, 600) : rng.between(600, 3600);
  d = std::min(d, L.durationMax);
  d -= d % L.durationUnit;
  c.duration = L.durationMax == 0 ? 0 : d;
  if (L.m.has('t')) {
    int max = pow10(L.m.span('t').length) - 1;
    c.impulses = std::min(max, c.duration / 60 + rng.between(0, 3));
  }
  if (L.pexa) {
    c.impulsesOverflow = L.m.has('t') && rng.chance(3);
    c.durationOverflow = L.m.has('z') && rng.chance(3);
  }
  if (rng.chance(15)) makeIncoming(L, c);
  return c;
}

// Writes a text into a field: numbers to the right, the dialled number to the left.
void put(std::string& line, const DefinitionMask& m, char letter, const std::string& text, bool left = false) {
  FieldSpan s = m.span(letter);
  if (!s.present()) return;
  if (text.size() > s.length) throw std::logic_error(std::string("sample field too wide: ") + letter + " " + text);
  std::size_t at = left ? s.begin : s.begin + s.length - text.size();
  line.replace(at, text.size(), text);
}

std::string renderLine(const Layout& L, const Call& c) {
  const DefinitionMask& m = L.m;
  const std::string& mask = m.text();
  std::string line(mask.size(), ' ');
  for (std::size_t i = 0; i < mask.size(); ++i)
    if (!(mask[i] >= 'a' && mask[i] <= 'z')) line[i] = mask[i];
  // What the exchanges print where the mask ignores the text.
  if (auto at = mask.find("xxrr"); at != std::string::npos) line.replace(at, 2, "20");
  if (L.omega) {
    line[0] = '$';
    line.replace(15, 4, c.incoming ? "IN  " : "PUBL");
  }
  if (L.bosch) {
    line[0] = '1';
    line[39] = c.incoming ? '2' : '1';
  }
  if (L.type == "UE10") {
    // The Ue10 labels its fields; the labels stand where the mask has runs of "x".
    static const char* labels[] = {"Hovor", "Zac.", "Pob.  ", "sec", "imp", "Cislo"};
    std::size_t at = 0;
    for (const char* label : labels) {
      at = mask.find('x', at);
      if (at == std::string::npos) break;
      line.replace(at, std::strlen(label), label);
      while (at < mask.size() && mask[at] == 'x') ++at;
    }
  }

  put(line, m, 'i', c.ext);
  put(line, m, 'e', c.line);
  put(line, m, 'n', c.printedNumber, true);
  if (m.has('t')) {
    std::size_t w = m.span('t').length;
    put(line, m, 't', c.impulsesOverflow ? "****" : L.pexa ? zeros(c.impulses, w) : std::to_string(c.impulses));
  }
  int dur = c.duration;
  if (m.has('z')) {
    std::size_t w = m.span('z').length;
    put(line, m, 'z', c.durationOverflow ? "****" : L.pexa || L.bosch ? zeros(dur, w) : std::to_string(dur));
    if (m.has('k')) put(line, m, 'k', zeros(dur % 60, m.span('k').length));
  } else if (m.has('u')) {
    int hours = m.has('f') ? dur / 3600 : 0;
    int minutes = m.has('f') ? (dur % 3600) / 60 : dur / 60;
    put(line, m, 'f', zeros(hours, m.span('f').length));
    put(line, m, 'g', zeros(minutes, m.span('g').length));
    put(line, m, 'u', std::to_string((dur % 60) / 6));
  } else if (m.has('f') || m.has('g') || m.has('k')) {
    int hours = m.has('f') ? dur / 3600 : 0;
    int minutes = m.has('f') ? (dur % 3600) / 60 : dur / 60;
    put(line, m, 'f', zeros(hours, m.span('f').length));
    put(line, m, 'g', zeros(minutes, m.span('g').length));
    put(line, m, 'k', zeros(dur % 60, m.span('k').length));
  } else if (m.has('p')) {
    DaySeconds end = (c.time + dur) % kSecondsPerDay;
    put(line, m, 'o', zeros(end / 3600, 2));
    put(line, m, 'p', zeros(end / 60 % 60, 2));
    put(line, m, 'q', zeros(end % 60, 2));
  }

  int hour = c.time / 3600;
  if (m.has('b')) {
    bool pm = hour >= 12;
    int h12 = hour % 12 == 0 ? 12 : hour % 12;
    put(line, m, 'h', zeros(h12, 2));
    put(line, m, 'b', m.span('b').length >= 2 ? (pm ? "PM" : "AM") : (pm ? "P" : "A"));
  } else {
    put(line, m, 'h', zeros(hour, 2));
  }
  put(line, m, 'm', zeros(c.time / 60 % 60, 2));
  put(line, m, 's', zeros(c.time % 60, 2));
  if (m.has('j')) {
    CivilDate cd = civilDate(c.date);
    put(line, m, 'd', zeros(cd.day, 2));
    put(line, m, 'j', zeros(cd.month, 2));
    if (m.has('r')) put(line, m, 'r', m.span('r').length >= 4 ? zeros(cd.year, 4) : zeros(cd.year % 100, 2));
  }
  if (!L.exact) line = trimRight(line);
  return line;
}

// The record decoding must give for a call.
TPhoneX expectedRecord(const Layout& L, const Call& c) {
  TPhoneX r;
  r.setExtension(c.ext);
  r.setLine(c.line);
  r.setNumber(c.number);
  r.setMark(c.mark);
  r.setImpulses(c.impulsesOverflow ? TPhoneX::kOverflow : c.impulses);
  r.setDuration(c.durationOverflow ? TPhoneX::kOverflow : c.duration);
  r.setTime(L.m.has('m') ? c.time : kNoTime);
  r.setDate(L.m.has('j') ? c.date : kNoDate);
  return r;
}

std::vector<Call> makeCalls(const Layout& L, const SampleOptions& o) {
  // Each type draws its own calls from the seed.
  std::uint32_t seed = o.seed;
  for (char ch : L.type) seed = seed * 31 + static_cast<unsigned char>(ch);
  Rng rng(seed);
  int window = rng.between(0, 300);
  std::vector<Call> calls;
  for (int i = 0; i < o.calls; ++i) calls.push_back(makeCall(rng, L, o.year, window));
  // A sample of a type that shows incoming calls holds at least one.
  if (std::none_of(calls.begin(), calls.end(), [](const Call& c) { return c.incoming; }))
    for (auto& c : calls)
      if (canMarkIncoming(L, c)) {
        makeIncoming(L, c);
        break;
      }
  if (!calls.empty()) {
    // The PEXA family prints "****" when a counter overflows.
    if (L.pexa && std::none_of(calls.begin(), calls.end(), [](const Call& c) { return c.impulsesOverflow; }))
      calls.front().impulsesOverflow = L.m.has('t');
    // A call that runs over midnight, where the mask gives start and end times.
    if (L.m.has('p') && L.m.has('q') && calls.size() > 1) {
      Call& late = calls.back();
      late.time = 23 * 3600 + 59 * 60 + 50;
      late.duration = 20;
    }
  }
  std::stable_sort(calls.begin(), calls.end(),
                   [](const Call& a, const Call& b) { return a.date != b.date ? a.date < b.date : a.time < b.time; });
  return calls;
}

struct Builder {
  SampleOutput out;
  std::int64_t row = 0;
  void call(const std::string& line, const Layout& L, const Call& c) {
    out.bytes += line + "\r\n";
    out.expected.push_back(decodedTsvRow(++row, true, expectedRecord(L, c)));
  }
  void rejected(const std::string& line) {
    out.bytes += line + "\r\n";
    out.expected.push_back(decodedTsvRow(++row, false, TPhoneX()));
  }
};

std::string ddmmyy(DayNumber d, char sep) {
  CivilDate c = civilDate(d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", c.day, sep, c.month, sep, c.year % 100);
  return buf;
}

}  // namespace

ExchangeDefinition well5Definition() {
  ExchangeDefinition d;
  d.mask = "iiiii-eeeee-nnnnnnnnnnnnnnnn=tttttt zzzzzz hh:mm:ss dd/jj/rrrr";
  d.serialLine = ",,,,";
  d.typeKey = "WELL5";
  d.extensionRanges = "201..230";
  d.outsideLineRanges = "T1 T2 T3 T4";
  return d;
}

std::vector<std::string> sampleLines(const ExchangeDefinition& definition, const SampleOptions& options) {
  Layout L(definition);
  std::vector<std::string> lines;
  for (const auto& c : makeCalls(L, options)) lines.push_back(renderLine(L, c));
  return lines;
}

SampleOutput generateSamples(const ExchangeDefinition& definition, const SampleOptions& options) {
  Layout L(definition);
  std::vector<Call> calls = makeCalls(L, options);
  Builder b;
  b.out.expected.push_back(decodedTsvHeader());
  const std::string& type = L.type;
  b.out.fileName = definition.typeKey + ".zu";

  if (startsWith(type, "TELCOM25")) {
    // A printed report: each day under its heading; the converter appends the heading's date.
    b.out.fileName = definition.typeKey + ".txt";
    DayNumber day = kNoDate;
    for (const auto& c : calls) {
      if (c.date != day) {
        day = c.date;
        b.rejected("RELEVE DE COMMUNICATIONS    " + ddmmyy(day, '-') + "   Page 1");
        b.rejected(std::string(46, '-'));
      }
      std::string line = renderLine(L, c);
      line = padRight(line, 39).substr(0, 39);
      b.out.bytes += line + "\r\n";
      b.out.expected.push_back(decodedTsvRow(++b.row, true, expectedRecord(L, c)));
    }
    return b.out;
  }

  if (startsWith(type, "ATLANTD8")) {
    // Tab-separated export of seven fields; other lines are left out by the converter.
    b.out.fileName = definition.typeKey + ".txt";
    b.out.bytes += "Vypis hovoru ATLANTIS D8\r\n";
    int seq = 0;
    for (Call c : calls) {
      // The export fills the number with dots, so a "#" the caller dialled is no longer last.
      if (c.mark == "#") {
        c.printedNumber.pop_back();
        c.mark.clear();
      }
      char dur[16];
      std::snprintf(dur, sizeof dur, "%d:%02d:%02d", c.duration / 3600, c.duration / 60 % 60, c.duration % 60);
      b.out.bytes += std::to_string(++seq) + "\tOUT\t" + c.ext + "/" + c.line + "\t" + ddmmyy(c.date, '/') + " " +
                     formatTime(c.time, "hh:nn:ss") + "\t" + c.printedNumber + "\t" + dur + "\t" +
                     std::to_string(c.impulses) + ",00\r\n";
      b.out.expected.push_back(decodedTsvRow(++b.row, true, expectedRecord(L, c)));
    }
    return b.out;
  }

  if (startsWith(type, "WELL5")) {
    // Comma-separated export; only answered outbound calls become lines.
    b.out.fileName = definition.typeKey + ".csv";
    b.out.bytes +=
        "\"Time\",\"Caller\",\"Callee\",\"Source Trunk\",\"Destination Trunk\",\"Duration\",\"Billing Duration\","
        "\"Disposition\",\"Communication Type\"\r\n";
    Rng rng(options.seed ^ 0x5eed);
    for (const auto& c : calls) {
      std::string stamp = isoDate(c.date) + " " + formatTime(c.time, "hh:nn:ss");
      int roll = rng.between(0, 9);
      if (roll == 0) {
        b.out.bytes += "\"" + stamp + "\",\"" + c.ext + "\",\"" + c.printedNumber + "\",\"\",\"" + c.line +
                       "\",\"12\",\"0\",\"NO ANSWER\",\"Outbound\"\r\n";
        continue;
      }
      if (roll == 1) {
        b.out.bytes += "\"" + stamp + "\",\"" + c.printedNumber + "\",\"" + c.ext + "\",\"" + c.line +
                       "\",\"\",\"40\",\"35\",\"ANSWERED\",\"Inbound\"\r\n";
        continue;
      }
      b.out.bytes += "\"" + stamp + "\",\"" + c.ext + "\",\"" + c.printedNumber + "\",\"\",\"" + c.line + "\",\"" +
                     std::to_string(c.duration + 5) + "\",\"" + std::to_string(c.duration) +
                     "\",\"ANSWERED\",\"Outbound\"\r\n";
      Call expected = c;
      expected.impulses = 0;
      b.out.expected.push_back(decodedTsvRow(++b.row, true, expectedRecord(L, expected)));
    }
    return b.out;
  }

  if (L.bosch) {
    // Binary records: STX, the line, ETX, CR LF.
    b.out.fileName = definition.typeKey + ".bin";
    for (const auto& c : calls) {
      std::string line = renderLine(L, c).substr(0, 58);
      b.out.bytes += "\x02" + line + "\x03\r\n";
      b.out.expected.push_back(decodedTsvRow(++b.row, true, expectedRecord(L, c)));
    }
    return b.out;
  }

  Rng noise(options.seed ^ 0xabcd);
  for (const auto& c : calls) {
    // The OMEGA prints other reports on the same line; they start with "$" too.
    if (L.omega && noise.chance(8)) b.rejected("$SYSTEM RESTART " + ddmmyy(c.date, '/'));
    b.call(renderLine(L, c), L, c);
  }
  return b.out;
}

}  // namespace zunda
