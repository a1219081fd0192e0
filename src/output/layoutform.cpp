#include "output/layoutform.h"

#include "base/config.h"
#include "core/daynumber.h"
#include "core/strutil.h"
#include "output/listinglayout.h"

namespace zunda {

const std::array<LayoutSwitch, 18>& layoutSwitches() {
  static const std::array<LayoutSwitch, 18> items = {{
      {"Pořadové číslo záznamu", display::Sequence, 0},
      {"Pobočka", display::Extension, 1},
      {"Vnější linka", display::Line, 2},
      {"Číslo volaného", display::Number, 4},
      {"Číslo volaného ukázat na 16 znaků", display::WideNumber, 0},
      {"Číslo volaného vyplňovat znakem", display::FillNumber, 0},
      {"Počet tarifních impulsů", display::Impulses, 8},
      {"Délka hovoru", display::Duration, 16},
      {"Časovou délku rozložit", display::DurationHms, 0},
      {"Čas uskutečnění hovoru", display::Time, 32},
      {"Čas uskutečnění ukázat i s vteřinami", display::TimeSeconds, 0},
      {"Datum uskutečnění hovoru", display::Date, 64},
      {"Rok vypsat čtyřmístně (s tisíciletím)", display::FourDigitYear, 0},
      {"Vložit označení dne (Po..Ne)", display::DayName, 0},
      {"Ukázat vypočítanou cenu", display::Price, 0},
      {"Zobrazit popisku hovoru", display::PlaceName, 0},
      {"V popisce zahrnout i název se seznamu", display::NameAndPlace, 0},
      {"Preferuj jméno z uživ.seznamu", display::NameOnly, 0},
  }};
  return items;
}

bool layoutSwitchEnabled(const LayoutSwitch& s, std::uint8_t optMask) { return s.needsMask == 0 || (optMask & s.needsMask); }

namespace {
std::string charText(std::uint8_t c) { return c ? std::string(1, static_cast<char>(c)) : std::string(); }
std::uint8_t firstChar(const std::string& text, char fallback) {
  return static_cast<std::uint8_t>(text.empty() ? fallback : text[0]);
}
}  // namespace

LayoutForm openLayoutForm(const TConfig& c) {
  LayoutForm f;
  f.display = c.optDisplay;
  f.timeChar = charText(c.fiTimeChar);
  f.dateChar = charText(c.fiDateChar);
  f.fillChar = charText(c.fiLongChar);
  f.currency = c.fiTypeFin;
  f.padding = std::to_string(c.fiPadding);
  f.moneyMask = c.syInternalKcMask;
  f.thousandSep = c.syThousandKcSep;
  f.decimalSep = c.syDotKcFloat;
  return f;
}

void layoutDefaults(LayoutForm& f) {
  f.moneyMask = "%11.2n";
  f.fillChar = " ";
  f.currency = "Kč";
  f.timeChar = ":";
  f.dateChar = ".";
  f.padding = "80";
  f.thousandSep = " ";
  f.decimalSep = ",";
}

void fixMoneyMask(LayoutForm& f) {
  if (f.moneyMask.empty()) return;
  char& last = f.moneyMask.back();
  if (last == 'n' || last == 'f' || last == 'N' || last == 'F') last = f.thousandSep.empty() ? 'f' : 'n';
}

void applyLayoutForm(const LayoutForm& f, TConfig& c) {
  c.optDisplay = f.display;
  c.fiTimeChar = firstChar(f.timeChar, ':');
  c.fiDateChar = firstChar(f.dateChar, '.');
  c.fiLongChar = firstChar(f.fillChar, ' ');
  c.fiTypeFin = f.currency;
  std::string digits;
  for (char ch : trim(f.padding)) {
    if (ch < '0' || ch > '9') break;
    digits += ch;
  }
  auto padding = digits.empty() || digits.size() > 3 ? std::optional<int>(0) : toInt(digits);
  c.fiPadding = static_cast<std::uint8_t>(padding && *padding <= 255 ? *padding : 0);
  c.syInternalKcMask = f.moneyMask;
  c.syThousandKcSep = f.thousandSep;
  c.syDotKcFloat = f.decimalSep;
}

std::string layoutSampleLine(const TConfig& c, const ListingServices& services) {
  TPhoneX r;
  r.setKind(4);
  r.setExtension("21");
  r.setLine("91");
  r.setNumber("0224233322");
  r.setImpulses(3);
  r.setDuration(185);
  r.setTime(10 * 3600 + 15 * 60 + 30);
  r.setDate(dayNumber(2024, 3, 5));
  r.setPrice(12.5);
  r.setDescription("Praha");
  r.setSecondText("Novák");
  ListingLayout layout(c, services);
  return layout.ListingLine(1, PricedCall{r, r.price(), r.price()});
}

bool storeHeaderWidth(TConfig& c, std::string_view caption, int width) {
  static constexpr std::string_view kCaptions[] = {"Poř.",  "Pb",   "VnL",    "Číslo..", "Číslo",  "Imp.",  "Délka",
                                                   "DélkaR", "Čas", "Čas+",   "Datum+",  "Datum",  "Cena",  "Místo/Jméno"};
  if (trimView(caption).empty()) {  // the check-box column
    c.checkBoxColumnWidth = 18;
    return true;
  }
  for (std::size_t i = 0; i < std::size(kCaptions); ++i) {
    if (kCaptions[i] == trimView(caption)) {
      c.headerSectionWidths[i] = static_cast<std::uint16_t>(width < 0 ? 0 : width > 65535 ? 65535 : width);
      return true;
    }
  }
  return false;
}

}  // namespace zunda
