/*
 * Maps the keys of the [CFG] section onto TConfig fields through one table of key, kind, member
 * pointer and default text, used both to read lines into the record and to write it back sorted.
 * Reading decides once from syVersion whether the lines are in the old format, which changes how
 * impulse prices and hex-coded user fields are read. Machine-dependent defaults (today, locale
 * separators, work folder, base name) come from a shared environment at read time, so
 * setConfigEnvironment must run before ReadConfig for them to take effect. setConfigValue checks
 * one value by its kind, then reads it through the same path as a file line.
 */
#include "base/config.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <locale.h>
#include <variant>

#include "base/strlstini.h"
#include "core/cp1250.h"
#include "core/hexform.h"
#include "core/picture.h"
#include "core/strutil.h"

namespace zunda {

namespace {

// How a key is read and written.
enum class Kind {
  Bool,
  Int,         // integers and flag sets: a value that does not convert gives the default
  Str,
  Float,
  Date,
  Time,
  Control,     // control text (#9, #13#10, #35)
  Hex,         // shifted user fields, hex-coded
  Version,     // syVersion: read for the format rules, written with the program's version
  GenDate,     // build stamp, written only
  GenTime,     // build stamp, written only
  OutPath,     // output paths with their write rule
  Impulse,     // impulse prices: floats, or thousandths in old configurations
  Thousandths, // fiCallLimitFin
  XCallId,     // fiXCallID with its replacement rule
  MinValues,   // fiICallMinValue
  DayTypes,    // fiDayType
  Headers,     // fiHeaderSections
};

using Ref = std::variant<std::monostate, bool TConfig::*, std::uint8_t TConfig::*, std::uint16_t TConfig::*,
                         std::int32_t TConfig::*, std::uint32_t TConfig::*, double TConfig::*, std::string TConfig::*>;

// One key of the table: its kind picks the conversion in readEntry and entryText.
struct Entry {
  const char* key;
  Kind kind;
  // Empty (monostate) for the list kinds, which write their fixed fields directly rather than
  // through a member pointer.
  Ref ref;
  const char* def;  // default as written text; see defaultText() for the ones that depend on the machine
};

// Shorthand for the pointer to a TConfig member, so each row names its field once.
#define F(field) &TConfig::field

// Every key of the [CFG] section, in the order of the record's fields.
const std::vector<Entry>& table() {
  // The row order is the order in which readEntry runs and configKeys lists the keys; WriteConfig
  // sorts, so the written order differs.
  static const std::vector<Entry> t = {
      {"syFirstTime", Kind::Int, F(syFirstTime), "255"},
      {"syVersion", Kind::Version, F(syVersion), ""},
      {"syIDState", Kind::Str, F(syIDState), "420"},
      {"syCallerUTO", Kind::Str, F(syCallerUTO), ""},
      {"syCallerNumber", Kind::Str, F(syCallerNumber), ""},
      {"fiTypeFin", Kind::Str, F(fiTypeFin), "Kč"},
      {"fiUserName", Kind::Hex, F(fiUserName), ""},
      {"fiUserPalmes", Kind::Hex, F(fiUserPalmes), ""},
      {"fiAPActive", Kind::Bool, F(fiAPActive), "0"},
      {"fiExternalRoutinePath", Kind::Str, F(fiExternalRoutinePath), ""},
      {"fiExternalRoutineActive", Kind::Bool, F(fiExternalRoutineActive), "0"},
      {"fiExternalRoutineLoading", Kind::Bool, F(fiExternalRoutineLoading), "0"},
      {"syTypeLoading", Kind::Bool, F(syTypeLoading), "0"},
      {"tlSeparator", Kind::Bool, F(tlSeparator), "0"},
      {"tlSeparatorStr", Kind::Control, F(tlSeparatorStr), "#9"},
      {"tlIgnoreStr", Kind::Control, F(tlIgnoreStr), ""},
      {"tlBeganStr", Kind::Control, F(tlBeganStr), ""},
      {"tlFixSize", Kind::Bool, F(tlFixSize), "1"},
      {"tlFixSizeCount", Kind::Int, F(tlFixSizeCount), "80"},
      {"tlPreferredExtrRout", Kind::Bool, F(tlPreferredExtrRout), "1"},
      {"hiSystemHints", Kind::Bool, F(hiSystemHints), "0"},
      {"hiShapeHint", Kind::Int, F(hiShapeHint), "2"},
      {"hiHintColor", Kind::Int, F(hiHintColor), "1"},
      {"hiShapeTypHint", Kind::Int, F(hiShapeTypHint), "1"},
      {"hiEnableHints", Kind::Bool, F(hiEnableHints), "1"},
      {"sySkipErrorsOnLoading", Kind::Bool, F(sySkipErrorsOnLoading), "1"},
      {"fiOwnCursor", Kind::Bool, F(fiOwnCursor), "0"},
      {"comLoadAsCharOnly", Kind::Bool, F(comLoadAsCharOnly), "0"},
      {"comShowSetupPanelInTelephon", Kind::Bool, F(comShowSetupPanelInTelephon), "0"},
      {"fiPreferencesTariff", Kind::Int, F(fiPreferencesTariff), "1"},
      {"syDigitalStL", Kind::Bool, F(syDigitalStL), "0"},
      {"exCurrentType", Kind::Str, F(exCurrentType), ""},
      {"exMaskSize", Kind::Int, F(exMaskSize), "0"},
      {"exExtsLines", Kind::Int, F(exExtsLines), "0"},
      {"exIntsLines", Kind::Int, F(exIntsLines), "0"},
      {"exIntsIdents", Kind::Int, F(exIntsIdents), "0"},
      {"exExtsIdents", Kind::Int, F(exExtsIdents), "0"},
      {"exIntsDefs", Kind::Str, F(exIntsDefs), ""},
      {"exExtsDefs", Kind::Str, F(exExtsDefs), ""},
      {"syOutputCzechCode", Kind::Int, F(syOutputCzechCode), "0"},
      {"gsmOznaceni", Kind::Str, F(gsmOznaceni), ""},
      {"tiLeftTabelatorBy", Kind::Int, F(tiLeftTabelatorBy), "8"},
      {"tiMakePageFeet", Kind::Bool, F(tiMakePageFeet), "1"},
      {"tiPrintToRTF", Kind::Bool, F(tiPrintToRTF), "0"},
      {"tiPrintToFile", Kind::Bool, F(tiPrintToFile), "0"},
      {"tiPrintToPrinter", Kind::Bool, F(tiPrintToPrinter), "1"},
      {"tiLptRightMargin", Kind::Int, F(tiLptRightMargin), "72"},
      {"tiPageNumbering", Kind::Bool, F(tiPageNumbering), "1"},
      {"tiWriteHeader", Kind::Bool, F(tiWriteHeader), "1"},
      {"tiPrintHeaderTitle", Kind::Str, F(tiPrintHeaderTitle), "Tarifikační program Zunda"},
      {"tiPrintRTFPath", Kind::OutPath, F(tiPrintRTFPath), ".rtf|.rtf"},
      {"tiPrintFilePath", Kind::OutPath, F(tiPrintFilePath), ".lst|.lst"},
      {"tiPrintHtmlPath", Kind::OutPath, F(tiPrintHtmlPath), ".html|.htm"},
      {"tiPrintDbfPath", Kind::OutPath, F(tiPrintDbfPath), ".dbf|.dbf"},
      {"tiPrintXmlPath", Kind::OutPath, F(tiPrintXmlPath), ".xml|.xml"},
      {"tiPrintToCSV", Kind::Bool, F(tiPrintToCSV), "0"},
      {"tiPrintToXLSX", Kind::Bool, F(tiPrintToXLSX), "0"},
      {"tiPrintToPDF", Kind::Bool, F(tiPrintToPDF), "0"},
      {"tiPrintCsvPath", Kind::OutPath, F(tiPrintCsvPath), ".csv|.csv"},
      {"tiPrintXlsxPath", Kind::OutPath, F(tiPrintXlsxPath), ".xlsx|.xlsx"},
      {"tiPrintPdfPath", Kind::OutPath, F(tiPrintPdfPath), ".pdf|.pdf"},
      {"wiWavesPath", Kind::Str, F(wiWavesPath), ""},
      {"wiWavesLookForSx", Kind::Str, F(wiWavesLookForSx), ""},
      {"wiDispersion", Kind::Int, F(wiDispersion), "30"},
      {"wiWavesPlaying", Kind::Bool, F(wiWavesPlaying), "0"},
      {"syModemLogFileName", Kind::Str, F(syModemLogFileName), ""},
      {"syModemPort", Kind::Int, F(syModemPort), "1"},
      {"syModemTone", Kind::Bool, F(syModemTone), "0"},
      {"syModemGetMsgs", Kind::Bool, F(syModemGetMsgs), "0"},
      {"syModemStoreFiles", Kind::Bool, F(syModemStoreFiles), "0"},
      {"syModemInitStr", Kind::Str, F(syModemInitStr), ""},
      {"syModemCallNumb", Kind::Str, F(syModemCallNumb), ""},
      {"syModemWithDelay", Kind::Bool, F(syModemWithDelay), "0"},
      {"syModemNumbPermanent", Kind::Str, F(syModemNumbPermanent), ""},
      {"syModemDevice", Kind::Str, F(syModemDevice), ""},
      {"tiCopyCount", Kind::Int, F(tiCopyCount), "1"},
      {"comCanOpen", Kind::Bool, F(comCanOpen), "0"},
      {"comPortNo", Kind::Int, F(comPortNo), "1"},
      {"comBaudRate", Kind::Int, F(comBaudRate), "2400"},
      {"comParity", Kind::Int, F(comParity), "78"},
      {"comByteSize", Kind::Int, F(comByteSize), "8"},
      {"comStopBits", Kind::Int, F(comStopBits), "72"},
      {"comHandShaking", Kind::Int, F(comHandShaking), "8"},
      {"fiSearchNumbers", Kind::Str, F(fiSearchNumbers), ""},
      {"fiSearchPoboces", Kind::Str, F(fiSearchPoboces), ""},
      {"fiSearchStLines", Kind::Str, F(fiSearchStLines), ""},
      {"fiLocalDelay", Kind::Int, F(fiLocalDelay), "15"},
      {"fiCityDelay", Kind::Int, F(fiCityDelay), "15"},
      {"fiForeignDelay", Kind::Int, F(fiForeignDelay), "15"},
      {"fiOtherDelay", Kind::Int, F(fiOtherDelay), "0"},
      {"optFiltr", Kind::Int, F(optFiltr), "2046"},
      {"optDisplay", Kind::Int, F(optDisplay), "46079"},
      {"optMask", Kind::Int, F(optMask), "0"},
      {"optParameters", Kind::Int, F(optParameters), "5672"},
      {"fiSearchGroup", Kind::Str, F(fiSearchGroup), ""},
      {"tiLstOverWrite", Kind::Bool, F(tiLstOverWrite), "0"},
      {"fiDateFrom", Kind::Date, F(fiDateFrom), "01.01.2011"},
      {"fiDateTo", Kind::Date, F(fiDateTo), "@today"},
      {"fiTimeFrom", Kind::Time, F(fiTimeFrom), "00:00:00"},
      {"fiTimeTo", Kind::Time, F(fiTimeTo), "23:59:59"},
      {"fiTimeToSet", Kind::Bool, F(fiTimeToSet), "0"},
      {"fiPadding", Kind::Int, F(fiPadding), "80"},
      {"fiLongChar", Kind::Int, F(fiLongChar), "46"},
      {"fiTimeChar", Kind::Int, F(fiTimeChar), "58"},
      {"fiDateChar", Kind::Int, F(fiDateChar), "46"},
      {"fiSizeNum", Kind::Int, F(fiSizeNum), "2"},
      {"fiWriteHTM", Kind::Bool, F(fiWriteHTM), "0"},
      {"fiWriteDBF", Kind::Bool, F(fiWriteDBF), "0"},
      {"fiWriteXML", Kind::Bool, F(fiWriteXML), "0"},
      {"optFilterType", Kind::Int, F(optFilterType), "0"},
      {"optFilterMark", Kind::Str, F(optFilterMark), ""},
      {"fiDayType", Kind::DayTypes, {}, ""},
      {"syRunCount", Kind::Int, F(syRunCount), "0"},
      {"fiRunTime", Kind::Int, F(fiRunTime), "0"},
      {"fiCallLengthAs", Kind::Int, F(fiCallLengthAs), "360"},
      {"tiPrinterPageHide", Kind::Bool, F(tiPrinterPageHide), "0"},
      {"fiIDIncomingStr", Kind::Str, F(fiIDIncomingStr), ""},
      {"fiIncomingSwitch", Kind::Bool, F(fiIncomingSwitch), "0"},
      {"fiIncomingPosition", Kind::Int, F(fiIncomingPosition), "0"},
      {"fiIdNations", Kind::Str, F(fiIdNations), "0"},
      {"fiIdForeign", Kind::Str, F(fiIdForeign), "00"},
      {"fiNatioSign", Kind::Str, F(fiNatioSign), "+420;00420"},
      {"syEditAfterLoadingFromexternamRoutine", Kind::Bool, F(syEditAfterLoadingFromexternamRoutine), "0"},
      {"fiCallLimitFin", Kind::Thousandths, F(fiCallLimitFin), "0"},
      {"pingActive", Kind::Bool, F(pingActive), "0"},
      {"pingSimple", Kind::Bool, F(pingSimple), "0"},
      {"pingHallo", Kind::Str, F(pingHallo), "%"},
      {"pingReady", Kind::Str, F(pingReady), "B"},
      {"pingSend", Kind::Str, F(pingSend), "!!"},
      {"pingEmpty", Kind::Str, F(pingEmpty), "!"},
      {"pingFinally", Kind::Str, F(pingFinally), "_"},
      {"pingSleep", Kind::Int, F(pingSleep), "500"},
      {"fiPayImpuls", Kind::Impulse, F(fiPayImpuls), "2.9"},
      {"fiPayImpulsFar", Kind::Impulse, F(fiPayImpulsFar), "2.9"},
      {"fiPayImpulsExt", Kind::Impulse, F(fiPayImpulsExt), "2.9"},
      {"fiPayImpulsMob", Kind::Impulse, F(fiPayImpulsMob), "2.9"},
      {"fiPayUpTop", Kind::Impulse, F(fiPayUpTop), "0"},
      {"fiPayFinalTop", Kind::Impulse, F(fiPayFinalTop), "0"},
      {"fiXCallFrom", Kind::Time, F(fiXCallFrom), "17:00:00"},
      {"fiXCallTo", Kind::Time, F(fiXCallTo), "07:00:00"},
      {"fiXCallID", Kind::XCallId, F(fiXCallID), "97000"},
      {"fiXCallOldID", Kind::Str, F(fiXCallOldID), "52"},
      {"fiICallMinValue", Kind::MinValues, {}, "120,120,120,120,0,0,0,0,0,0,0,0"},
      {"gsmStrictLength", Kind::Bool, F(gsmStrictLength), "0"},
      {"gsmPseudoImpAs", Kind::Bool, F(gsmPseudoImpAs), "0"},
      {"gsmDelay", Kind::Int, F(gsmDelay), "0"},
      {"fontSizeTitle", Kind::Int, F(fontSizeTitle), "11"},
      {"fontSizeHeader", Kind::Int, F(fontSizeHeader), "8"},
      {"fontSizeList", Kind::Int, F(fontSizeList), "8"},
      {"fontSizeFooter", Kind::Int, F(fontSizeFooter), "9"},
      {"comAsSerialPrinter", Kind::Bool, F(comAsSerialPrinter), "0"},
      {"comAsSerialPrinterChar", Kind::Int, F(comAsSerialPrinterChar), "17"},
      {"syGenDate", Kind::GenDate, F(syGenDate), ""},
      {"syGenTime", Kind::GenTime, F(syGenTime), ""},
      {"fiHeaderSections", Kind::Headers, {}, "0"},
      {"syForceActualization", Kind::Bool, F(syForceActualization), "0"},
      {"syCorrectBadComputerDate", Kind::Bool, F(syCorrectBadComputerDate), "0"},
      {"fiQualificator", Kind::Int, F(fiQualificator), "0"},
      {"syInternalKcMask", Kind::Str, F(syInternalKcMask), "%11.2n"},
      {"syThousandKcSep", Kind::Str, F(syThousandKcSep), "@thousands"},
      {"syDotKcFloat", Kind::Str, F(syDotKcFloat), "@decimal"},
      {"fiXCallWeekends", Kind::Bool, F(fiXCallWeekends), "1"},
  };
  return t;
}

#undef F

ConfigEnvironment& environment() {
  // Built once with the locale's separators; workFolder and baseName stay empty until
  // setConfigEnvironment replaces the whole environment.
  static ConfigEnvironment env = [] {
    ConfigEnvironment e;
    localeSeparators(e.thousandsSeparator, e.decimalSeparator);
    return e;
  }();
  return env;
}

// The build stamp of the program, for syGenDate and syGenTime.
DayNumber buildDate() {
  // Computed once from the compiler's __DATE__, whose day is space-padded for single digits, so
  // trim turns the two characters at offset 4 into a number.
  static const DayNumber d = [] {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* stamp = __DATE__;  // "Mmm dd yyyy"
    int month = 1;
    // An unrecognised month name leaves month 1; unreadable day or year fall back to the defaults
    // passed to toIntDef.
    for (int i = 0; i < 12; ++i)
      if (std::strncmp(stamp, kMonths[i], 3) == 0) month = i + 1;
    int day = toIntDef(trim(std::string_view(stamp + 4, 2)), 1);
    int year = toIntDef(std::string_view(stamp + 7, 4), 2000);
    return dayNumber(year, month, day);
  }();
  return d;
}

DaySeconds buildTime() {
  // __TIME__ has the form "hh:mm:ss", which parseStoredTime reads.
  static const DaySeconds t = parseStoredTime(__TIME__);
  return t;
}

// The configuration counts as new when syVersion is empty, its second component is not 0, or its
// third is greater than 3.
bool isNewFormat(std::string_view version) {
  // Examples: "5.0.3" is old, "5.0.4" and "5.1" are new, "5" is old; components that are not
  // numbers count as 0.
  if (version.empty()) return true;
  auto parts = split(version, '.');
  if (parts.size() > 1 && toIntDef(parts[1], 0) != 0) return true;
  if (parts.size() > 2 && toIntDef(parts[2], 0) > 3) return true;
  return false;
}

std::string defaultText(const Entry& e) {
  std::string_view d = e.def;
  // Markers beginning with '@' are resolved now, so a date default follows the day the
  // configuration is read.
  if (d == "@today") return formatDate(today());
  if (d == "@thousands") return environment().thousandsSeparator;
  if (d == "@decimal") return environment().decimalSeparator;
  if (e.kind == Kind::OutPath) {
    // An output path's default holds two extensions split by '|'; the one before it builds the
    // default, e.g. ".html|.htm" gives workFolder + baseName + ".html".
    std::string ext(d.substr(0, d.find('|')));
    return environment().workFolder + environment().baseName + ext;
  }
  return std::string(d);
}

template <typename T>
constexpr std::pair<std::int64_t, std::int64_t> rangeOf() {
  // For example std::uint8_t gives {0, 255}; every integer field type's range fits in
  // std::int64_t.
  return {static_cast<std::int64_t>(std::numeric_limits<T>::min()),
          static_cast<std::int64_t>(std::numeric_limits<T>::max())};
}

// Integer fields of every width share one reader and writer.
template <typename Fn>
bool withIntField(TConfig& c, const Ref& ref, Fn fn) {
  // Passes the field's current value and its type's limits to fn and stores fn's result back, cast
  // to the field's type.
  return std::visit(
      [&](auto member) -> bool {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, std::uint8_t TConfig::*> || std::is_same_v<M, std::uint16_t TConfig::*> ||
                      std::is_same_v<M, std::int32_t TConfig::*> || std::is_same_v<M, std::uint32_t TConfig::*>) {
          using T = std::remove_reference_t<decltype(c.*member)>;
          auto [lo, hi] = rangeOf<T>();
          std::int64_t v = fn(static_cast<std::int64_t>(c.*member), lo, hi);
          c.*member = static_cast<T>(v);
          return true;
        } else {
          // Bool, double, string and monostate references return false without calling fn.
          return false;
        }
      },
      ref);
}

std::int64_t intValue(const TConfig& c, const Ref& ref) {
  std::int64_t out = 0;
  // The callback returns the value it got, so the write-back leaves the field as it was; a
  // non-integer reference leaves out at 0.
  withIntField(const_cast<TConfig&>(c), ref, [&](std::int64_t v, std::int64_t, std::int64_t) {
    out = v;
    return v;
  });
  return out;
}

void readMinValues(TConfig& c, std::string_view text) {
  // Zeroing first means a shorter list leaves the later minimum values at 0; items beyond the
  // array are ignored and unreadable items become 0.
  c.fiICallMinValue.fill(0);
  auto items = split(text, ',');
  for (std::size_t i = 0; i < items.size() && i < c.fiICallMinValue.size(); ++i)
    c.fiICallMinValue[i] = toIntDef(trim(items[i]), 0);
}

void readDayTypes(TConfig& c, std::string_view text) {
  // Starts from the defaults, so a missing key or an unreadable from/to keeps the default value
  // for that day.
  c.fiDayType = defaultDayTypes();
  auto items = split(text, ',');
  for (std::size_t i = 0; i < items.size() && i < 21; ++i) {
    // 21 items are 7 days of (from, to, working); item 7, for example, goes to day 2 as its "to"
    // value.
    DayType& d = c.fiDayType[i / 3];
    std::string item = trim(items[i]);
    switch (i % 3) {
      case 0:
        if (auto v = toInt(item)) d.from = *v;
        break;
      case 1:
        if (auto v = toInt(item)) d.to = *v;
        break;
      default:
        // Only "1" marks a working day, so an empty or other third item makes the day non-working.
        d.workingDay = item == "1";
    }
  }
}

void readHeaders(TConfig& c, std::string_view text) {
  // The first list item is the check-box column, written as 18 and never read back: it is always
  // reset to 18.
  c.checkBoxColumnWidth = 18;
  c.headerSectionWidths = kDefaultHeaderSectionWidths;
  auto items = split(text, ',');
  if (items.size() <= 1) return;  // the default "0" keeps the built-in widths
  // Item i fills width i-1, so the list holds one more item than there are widths; items past the
  // last width are ignored.
  for (std::size_t i = 1; i < items.size() && i <= c.headerSectionWidths.size(); ++i) {
    auto v = toInt(trim(items[i]));
    if (!v || *v < 0 || *v > 65535) return;  // a malformed list keeps what was read so far
    c.headerSectionWidths[i - 1] = static_cast<std::uint16_t>(*v);
  }
}

void readEntry(TConfig& c, const TStrLstIni& ini, const Entry& e, bool newFormat) {
  std::string def = defaultText(e);
  switch (e.kind) {
    case Kind::Bool:
      // The text default "1" gives true, anything else false.
      c.*std::get<bool TConfig::*>(e.ref) = ini.ReadBool(e.key, def == "1");
      break;
    case Kind::Int:
      withIntField(c, e.ref, [&](std::int64_t, std::int64_t lo, std::int64_t hi) {
        // The field type's limits go to ReadInt; a default that is not a number becomes 0.
        return ini.ReadInt(e.key, toInt64(def).value_or(0), lo, hi);
      });
      break;
    case Kind::Str:
    case Kind::OutPath:
    case Kind::Version:
      c.*std::get<std::string TConfig::*>(e.ref) = ini.ReadString(e.key, def);
      break;
    case Kind::XCallId: {
      std::string v = ini.ReadString(e.key, def);
      // Once the date test holds, any stored value other than "97000" is replaced by it, including
      // one set through setConfigValue.
      if (today() > dayNumber(2010, 1, 1) && v != "97000") v = "97000";
      c.*std::get<std::string TConfig::*>(e.ref) = v;
      break;
    }
    case Kind::Float:
      c.*std::get<double TConfig::*>(e.ref) = ini.ReadFloat(e.key, toDouble(def).value_or(0));
      break;
    case Kind::Impulse: {
      double& field = c.*std::get<double TConfig::*>(e.ref);
      std::string_view key = e.key;
      if (newFormat) {
        field = ini.ReadFloat(key, toDouble(def).value_or(0));
      } else if (key == "fiPayImpuls") {
        // Old configurations stored the basic price in thousandths under the key "fiPayImp"; its
        // default 2900 reads as 2.9.
        field = static_cast<double>(ini.ReadInt("fiPayImp", 2900)) / 1000.0;
      } else if (key == "fiPayUpTop" || key == "fiPayFinalTop") {
        // The two limits used the same key in thousandths in old configurations, e.g. 1500 reads
        // as 1.5.
        field = static_cast<double>(ini.ReadInt(key, 0)) / 1000.0;
      }
      // In an old configuration the other impulse prices keep the record's values.
      break;
    }
    case Kind::Date:
      c.*std::get<std::int32_t TConfig::*>(e.ref) = ini.ReadDate(e.key, parseStoredDate(def));
      break;
    case Kind::Time:
      c.*std::get<std::int32_t TConfig::*>(e.ref) = ini.ReadTime(e.key, parseStoredTime(def));
      break;
    case Kind::Control:
      c.*std::get<std::string TConfig::*>(e.ref) = ini.ReadControlText(e.key, decodeControlText(def));
      break;
    case Kind::Hex: {
      std::string v = ini.value(e.key);
      std::string& field = c.*std::get<std::string TConfig::*>(e.ref);
      if (!newFormat) {
        // An old configuration holds the shifted text itself, converted here from UTF-8 to
        // Windows-1250 bytes.
        field = toCp1250(v);  // versions up to x.0.3 hold the shifted text as it stands
      } else {
        auto bytes = fromHex(v);
        // Text that is not valid hex leaves the field empty.
        field = bytes ? *bytes : std::string();
      }
      break;
    }
    case Kind::GenDate:
      // The stored stamp is ignored; the build stamp of the running program is taken instead.
      c.*std::get<std::int32_t TConfig::*>(e.ref) = buildDate();
      break;
    case Kind::GenTime:
      c.*std::get<std::int32_t TConfig::*>(e.ref) = buildTime();
      break;
    case Kind::Thousandths:
      // The value is stored as an integer in thousandths, so 250 reads as 0.25.
      c.*std::get<double TConfig::*>(e.ref) = static_cast<double>(ini.ReadInt(e.key, 0)) / 1000.0;
      break;
    case Kind::MinValues:
      readMinValues(c, ini.ReadString(e.key, def));
      break;
    case Kind::DayTypes:
      // Read with no default, so a missing key keeps defaultDayTypes.
      readDayTypes(c, ini.value(e.key));
      break;
    case Kind::Headers:
      readHeaders(c, ini.ReadString(e.key, def));
      break;
  }
}

// The written form of an output path: empty gives "Zunda" and the target's extension; a path
// whose folder does not exist is reduced to its file name.
std::string outputPathText(const std::string& path, const Entry& e) {
  std::string_view d = e.def;
  // The written extension is the part after '|', e.g. an empty HTML path writes "Zunda.htm".
  if (path.empty()) return "Zunda" + std::string(d.substr(d.find('|') + 1));
  std::filesystem::path p(path);
  std::error_code ec;
  // A folder that cannot be checked counts as missing; a bare name with no folder is written as it
  // is.
  if (p.has_parent_path() && !std::filesystem::is_directory(p.parent_path(), ec)) return p.filename().string();
  return path;
}

std::string entryText(const TConfig& c, const Entry& e) {
  switch (e.kind) {
    case Kind::Bool:
      return c.*std::get<bool TConfig::*>(e.ref) ? "1" : "0";
    case Kind::Int:
      return std::to_string(intValue(c, e.ref));
    case Kind::Str:
    case Kind::XCallId:
      return c.*std::get<std::string TConfig::*>(e.ref);
    case Kind::Version:
      // The value read from the file is not written back; the running program's version replaces
      // it.
      return programVersionText();
    case Kind::OutPath:
      return outputPathText(c.*std::get<std::string TConfig::*>(e.ref), e);
    case Kind::Float:
    case Kind::Impulse:
      return formatDouble(c.*std::get<double TConfig::*>(e.ref));
    case Kind::Date:
      return formatDate(c.*std::get<std::int32_t TConfig::*>(e.ref));
    case Kind::Time:
      return formatTime(c.*std::get<std::int32_t TConfig::*>(e.ref));
    case Kind::Control:
      return encodeControlText(c.*std::get<std::string TConfig::*>(e.ref));
    case Kind::Hex:
      // The last user's password is never written: the user store keeps only password hashes.
      if (std::get<std::string TConfig::*>(e.ref) == &TConfig::fiUserPalmes) return "";
      return toHex(c.*std::get<std::string TConfig::*>(e.ref));
    case Kind::GenDate:
      return formatDate(buildDate());
    case Kind::GenTime:
      return formatTime(buildTime());
    case Kind::Thousandths:
      // Written as an integer in thousandths, truncated: 1.5 gives 1500.
      return std::to_string(static_cast<std::int64_t>(std::trunc(c.fiCallLimitFin * 1000.0)));
    case Kind::MinValues: {
      std::vector<std::string> items;
      for (auto v : c.fiICallMinValue) items.push_back(std::to_string(v));
      return join(items, ",");
    }
    case Kind::DayTypes: {
      std::vector<std::string> items;
      for (const auto& d : c.fiDayType) {
        items.push_back(std::to_string(d.from));
        items.push_back(std::to_string(d.to));
        items.push_back(d.workingDay ? "1" : "0");
      }
      return join(items, ",");
    }
    case Kind::Headers: {
      // The leading 18 is the check-box column that readHeaders skips on reading.
      std::vector<std::string> items{"18"};
      for (auto w : c.headerSectionWidths) items.push_back(std::to_string(w));
      return join(items, ",");
    }
  }
  return {};
}

const Entry* findEntry(std::string_view key) {
  // Case-insensitive linear search; the first matching row wins.
  for (const auto& e : table())
    if (iequals(e.key, key)) return &e;
  return nullptr;
}

// Short kind codes shown beside each key by configKeys.
std::string_view kindName(Kind k) {
  switch (k) {
    case Kind::Bool: return "B";
    case Kind::Int: return "I";
    case Kind::Str: case Kind::XCallId: case Kind::OutPath: return "S";
    case Kind::Float: case Kind::Impulse: return "F";
    case Kind::Date: return "D";
    case Kind::Time: return "T";
    case Kind::Control: return "C";
    case Kind::Hex: return "hex";
    case Kind::Version: return "version";
    case Kind::GenDate: return "D (written only)";
    case Kind::GenTime: return "T (written only)";
    case Kind::Thousandths: return "I (thousandths)";
    case Kind::MinValues: return "list of 12";
    case Kind::DayTypes: return "list of 21";
    case Kind::Headers: return "list of 15";
  }
  return "?";
}

}  // namespace

std::array<DayType, 7> defaultDayTypes() {
  std::array<DayType, 7> t{};
  // Indexes 1 to 5 are working days; 0 and 6 are not.
  for (int i = 0; i < 7; ++i) t[static_cast<std::size_t>(i)].workingDay = i >= 1 && i <= 5;
  return t;
}

std::string programVersionText() {
  // The second component must stay non-zero (or the third above 3): readers take a version
  // x.0.0 ... x.0.3 for the old configuration format.
  return std::string(ZUNDA_VERSION) + ".0";
}

void ReadConfig(TConfig& config, const std::vector<std::string>& cfgLines) {
  TStrLstIni ini(cfgLines);
  // The format is decided once from the raw syVersion text, before any key is read; an empty
  // syVersion counts as new.
  bool newFormat = isNewFormat(ini.value("syVersion"));
  for (const auto& e : table()) readEntry(config, ini, e, newFormat);
}

std::vector<std::string> WriteConfig(const TConfig& config) {
  TStrLstIni ini;
  // Sorted output, so keys are written in alphabetical order, not in the table's order.
  ini.setSorted(true);
  for (const auto& e : table()) ini.WriteString(e.key, entryText(config, e));
  return ini.lines();
}

// Runs separately after ReadConfig: a stored zero in these fields is replaced by the same value
// the table gives as default.
void applyPostReadCorrections(TConfig& c) {
  if (c.fontSizeTitle == 0) c.fontSizeTitle = 11;
  if (c.fontSizeHeader == 0) c.fontSizeHeader = 8;
  if (c.fontSizeList == 0) c.fontSizeList = 8;
  if (c.fontSizeFooter == 0) c.fontSizeFooter = 9;
  // No copies and a line of no characters print nothing: a stored zero means the default.
  if (c.tiCopyCount == 0) c.tiCopyCount = 1;
  if (c.tiLptRightMargin == 0) c.tiLptRightMargin = 72;
  // A zero impulse price becomes the table default 2.9.
  for (double* p : {&c.fiPayImpuls, &c.fiPayImpulsFar, &c.fiPayImpulsExt, &c.fiPayImpulsMob})
    if (*p == 0) *p = 2.9;
}

void setConfigEnvironment(const ConfigEnvironment& env) { environment() = env; }
const ConfigEnvironment& configEnvironment() { return environment(); }

void localeSeparators(std::string& thousands, std::string& decimal) {
  thousands.clear();
  decimal = ".";
  // Uses the locale named by the environment for numbers; if it cannot be made, the separators
  // stay empty and ".".
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (!loc) return;
  // uselocale changes only the calling thread's locale, and the previous one is restored before
  // freeing.
  locale_t old = uselocale(loc);
  const lconv* lc = localeconv();
  if (lc) {
    thousands = lc->thousands_sep ? lc->thousands_sep : "";
    // An empty decimal point keeps ".".
    if (lc->decimal_point && *lc->decimal_point) decimal = lc->decimal_point;
  }
  uselocale(old);
  freelocale(loc);
}

const std::vector<ConfigKeyInfo>& configKeys() {
  // Built once from the table, in table order.
  static const std::vector<ConfigKeyInfo> keys = [] {
    std::vector<ConfigKeyInfo> k;
    for (const auto& e : table()) k.push_back({e.key, kindName(e.kind)});
    return k;
  }();
  return keys;
}

std::optional<std::string> configValueText(const TConfig& config, std::string_view key) {
  const Entry* e = findEntry(key);
  if (!e) return std::nullopt;
  // Gives the value in the form WriteConfig would write it; an unknown key gives nullopt.
  return entryText(config, *e);
}

bool setConfigValue(TConfig& config, std::string_view key, std::string_view text, std::string& error) {
  const Entry* e = findEntry(key);
  if (!e) {
    error = "neznámý klíč " + std::string(key);
    return false;
  }
  // The value is trimmed before it is checked and before it is stored.
  std::string value = trim(text);
  bool ok = true;
  switch (e->kind) {
    case Kind::Version:
    case Kind::GenDate:
    case Kind::GenTime:
      error = std::string(e->key) + " se pouze zapisuje";
      return false;
    case Kind::Bool:
      ok = value == "0" || value == "1";
      break;
    case Kind::Int:
    case Kind::Thousandths:
      // The callback only checks range and returns the field's own value, so the field is
      // unchanged; e.g. "300" fails for a std::uint8_t field.
      withIntField(config, e->ref, [&](std::int64_t v, std::int64_t lo, std::int64_t hi) {
        auto n = toInt64(value);
        ok = n && *n >= lo && *n <= hi;
        return v;
      });
      // A thousandths field is a double, so withIntField skips it and only integer form is
      // checked: "1500" later reads as 1.5.
      if (e->kind == Kind::Thousandths) ok = toInt64(value).has_value();
      break;
    case Kind::Float:
    case Kind::Impulse:
      ok = toDouble(value).has_value();
      break;
    case Kind::Date:
      // A negative result from the parser counts as unreadable.
      ok = parseStoredDate(value) >= 0;
      break;
    case Kind::Time:
      ok = parseStoredTime(value) >= 0;
      break;
    case Kind::Hex:
      ok = fromHex(value).has_value();
      break;
    // Strings, control texts, output paths and the lists are accepted as they are; the list
    // readers handle bad items.
    default:
      break;
  }
  if (!ok) {
    error = "hodnota \"" + value + "\" neodpovídá klíči " + std::string(e->key);
    return false;
  }
  // The key is written with the table's spelling, so the lookup in readEntry finds it however the
  // caller cased it.
  TStrLstIni ini({std::string(e->key) + "=" + value});
  // Read as new format, so a hex field needs hex text and an impulse price a plain float.
  readEntry(config, ini, *e, true);
  return true;
}

}  // namespace zunda
