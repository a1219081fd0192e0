#pragma once
// TConfig: every setting of the program in one record, stored as the [CFG] section of the
// configuration data file. The keys, their kinds and defaults are one table (config.cpp); the
// reader, the writer and the command-line tool all work from it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"

namespace zunda {

// Bits of optParameters used by the engine.
namespace opt {
inline constexpr std::uint32_t SubtractDelays = 0x01;
inline constexpr std::uint32_t SubtractDialTime = 0x02;
inline constexpr std::uint32_t LineUseFee = 0x04;
inline constexpr std::uint32_t AppendBadFile = 0x08;
inline constexpr std::uint32_t KeepBadRecords = 0x10;
inline constexpr std::uint32_t ExactLineLength = 0x20;
inline constexpr std::uint32_t DetectDuplicates = 0x100;
inline constexpr std::uint32_t PseudoTariffWidth = 0x200;
inline constexpr std::uint32_t ReportStatistics = 0x400;
inline constexpr std::uint32_t ShowTip = 0x1000;
inline constexpr std::uint32_t PlaySounds = 0x2000;
inline constexpr std::uint32_t OwnCursors = 0x4000;
inline constexpr std::uint32_t UserListPrefixes = 0x10000;
inline constexpr std::uint32_t TrimInputLine = 0x20000;
// Remembered by the billing windows: "Jen výpisy" of the bulk pick list, and reception mode.
inline constexpr std::uint32_t ListingsOnly = 0x40000;
inline constexpr std::uint32_t Reception = 0x80000;
}  // namespace opt

// One weekday of the strong-traffic table: strong traffic from `from` to `to` (seconds of day)
// on working days.
struct DayType {
  std::int32_t from = 25200;
  std::int32_t to = 68399;
  bool workingDay = false;
  friend bool operator==(const DayType&, const DayType&) = default;
};

struct TConfig {
  std::uint8_t syFirstTime = 0;
  std::string syVersion;  // the version that wrote the configuration (read only for the format rules)
  std::string syIDState, syCallerUTO, syCallerNumber, fiTypeFin;
  // The last user's name and password as stored: the shifted bytes (not UTF-8), hex-coded on disk.
  // The password is read from older configurations but never written (the user store keeps hashes).
  std::string fiUserName, fiUserPalmes;
  bool fiAPActive = false;
  std::string fiExternalRoutinePath;
  bool fiExternalRoutineActive = false, fiExternalRoutineLoading = false, syTypeLoading = false, tlSeparator = false;
  std::string tlSeparatorStr, tlIgnoreStr, tlBeganStr;
  bool tlFixSize = false;
  std::uint16_t tlFixSizeCount = 0;
  bool tlPreferredExtrRout = false, hiSystemHints = false;
  std::uint8_t hiShapeHint = 0, hiHintColor = 0, hiShapeTypHint = 0;
  bool hiEnableHints = false, sySkipErrorsOnLoading = false, fiOwnCursor = false, comLoadAsCharOnly = false,
       comShowSetupPanelInTelephon = false;
  std::uint8_t fiPreferencesTariff = 0;
  bool syDigitalStL = false;
  std::string exCurrentType;
  std::uint16_t exMaskSize = 0, exExtsLines = 0, exIntsLines = 0;
  std::uint8_t exIntsIdents = 0, exExtsIdents = 0;
  std::string exIntsDefs, exExtsDefs;
  std::uint8_t syOutputCzechCode = 0;
  std::string gsmOznaceni;
  std::uint8_t tiLeftTabelatorBy = 0;
  bool tiMakePageFeet = false, tiPrintToRTF = false, tiPrintToFile = false, tiPrintToPrinter = false;
  std::uint8_t tiLptRightMargin = 0;
  bool tiPageNumbering = false, tiWriteHeader = false;
  std::string tiPrintHeaderTitle, tiPrintRTFPath, tiPrintFilePath, tiPrintHtmlPath, tiPrintDbfPath, tiPrintXmlPath,
      wiWavesPath, wiWavesLookForSx;
  // The spreadsheet and PDF targets of the output-target dialog, beside its five older files.
  bool tiPrintToCSV = false, tiPrintToXLSX = false, tiPrintToPDF = false;
  std::string tiPrintCsvPath, tiPrintXlsxPath, tiPrintPdfPath;
  std::uint16_t wiDispersion = 0;
  bool wiWavesPlaying = false;
  std::string syModemLogFileName;
  std::uint8_t syModemPort = 0;
  bool syModemTone = false, syModemGetMsgs = false, syModemStoreFiles = false;
  std::string syModemInitStr, syModemCallNumb;
  bool syModemWithDelay = false;
  std::string syModemNumbPermanent;
  // The modem's serial device as picked from the system's list; empty: the device of syModemPort.
  std::string syModemDevice;
  std::uint8_t tiCopyCount = 0;
  bool comCanOpen = false;
  std::uint8_t comPortNo = 0;
  std::int32_t comBaudRate = 0;
  std::uint8_t comParity = 0;  // a character code: N O E M S
  std::uint16_t comByteSize = 0;
  std::uint8_t comStopBits = 0;  // a character code: "1", "H" (one and a half), "2"
  std::uint8_t comHandShaking = 0;
  std::string fiSearchNumbers, fiSearchPoboces, fiSearchStLines;
  std::uint16_t fiLocalDelay = 0, fiCityDelay = 0, fiForeignDelay = 0, fiOtherDelay = 0;
  std::uint32_t optFiltr = 0, optDisplay = 0;
  std::uint8_t optMask = 0;
  std::uint32_t optParameters = 0;
  std::string fiSearchGroup;
  bool tiLstOverWrite = false;
  DayNumber fiDateFrom = 0, fiDateTo = 0;
  DaySeconds fiTimeFrom = 0, fiTimeTo = 0;
  // Whether fiTimeTo was chosen: without it the filter's last day is taken whole (to 23:59:59).
  bool fiTimeToSet = false;
  std::uint8_t fiPadding = 0, fiLongChar = 0, fiTimeChar = 0, fiDateChar = 0, fiSizeNum = 0;
  bool fiWriteHTM = false, fiWriteDBF = false, fiWriteXML = false;
  std::uint8_t optFilterType = 0;
  std::string optFilterMark;  // the mark-filter text
  std::array<DayType, 7> fiDayType{};  // Sunday, Monday, ..., Saturday
  std::int32_t syRunCount = 0, fiRunTime = 0, fiCallLengthAs = 0;
  bool tiPrinterPageHide = false;
  std::string fiIDIncomingStr;
  bool fiIncomingSwitch = false;
  std::uint8_t fiIncomingPosition = 0;
  std::string fiIdNations, fiIdForeign, fiNatioSign;
  bool syEditAfterLoadingFromexternamRoutine = false;
  double fiCallLimitFin = 0;
  bool pingActive = false, pingSimple = false;
  std::string pingHallo, pingReady, pingSend, pingEmpty, pingFinally;
  std::int32_t pingSleep = 0;
  double fiPayImpuls = 0, fiPayImpulsFar = 0, fiPayImpulsExt = 0, fiPayImpulsMob = 0, fiPayUpTop = 0,
         fiPayFinalTop = 0;
  DaySeconds fiXCallFrom = 0, fiXCallTo = 0;
  std::string fiXCallID, fiXCallOldID;
  std::array<std::int32_t, 12> fiICallMinValue{};
  bool gsmStrictLength = false, gsmPseudoImpAs = false;
  std::uint16_t gsmDelay = 0, fontSizeTitle = 0, fontSizeHeader = 0, fontSizeList = 0, fontSizeFooter = 0;
  bool comAsSerialPrinter = false;
  std::uint8_t comAsSerialPrinterChar = 0;
  DayNumber syGenDate = 0;
  DaySeconds syGenTime = 0;
  std::uint8_t checkBoxColumnWidth = 0;
  std::array<std::uint16_t, 14> headerSectionWidths{};
  bool syForceActualization = false, syCorrectBadComputerDate = false;
  std::int32_t fiQualificator = 0;
  std::string syInternalKcMask, syThousandKcSep, syDotKcFloat;
  bool fiXCallWeekends = false;
  // Exchange defaults for outside lines without an entry in the outside-line list; never stored,
  // 0 at every start (group HOME, program 0).
  std::uint8_t defaultTariffGroup = 0;
  std::uint8_t defaultProgramNumber = 0;
};

// Built-in values that other parts refer to.
inline constexpr std::array<std::uint16_t, 14> kDefaultHeaderSectionWidths = {30, 20, 20, 80, 60, 30, 25,
                                                                               35, 40, 50, 75, 60, 56, 160};
std::array<DayType, 7> defaultDayTypes();

// The program's version text written as syVersion.
std::string programVersionText();

// Fills every field from the [CFG] lines, with the defaults and reading rules of the key table.
// An empty list gives every default.
void ReadConfig(TConfig& config, const std::vector<std::string>& cfgLines);
// The [CFG] lines of the record, sorted by key.
std::vector<std::string> WriteConfig(const TConfig& config);

// Corrections the engine applies after reading: zero font sizes and zero impulse prices take
// their defaults.
void applyPostReadCorrections(TConfig& config);

// What the defaults depend on outside the record: the base name and work folder (output paths)
// and the locale's separators (money texts). Set once at start by the program-files unit.
struct ConfigEnvironment {
  std::string baseName = "Zunda";
  std::string workFolder;  // with a trailing "/"; empty means the current folder
  std::string thousandsSeparator;
  std::string decimalSeparator = ".";
};
void setConfigEnvironment(const ConfigEnvironment& env);
const ConfigEnvironment& configEnvironment();
// The thousands and decimal separators of the user's locale (LC_NUMERIC).
void localeSeparators(std::string& thousands, std::string& decimal);

// The keys of the [CFG] section with a short name of their kind ("B", "I", "S", "F", "D", "T",
// "C", or a word for the composite ones), in the order of the record.
struct ConfigKeyInfo {
  std::string_view key;
  std::string_view kind;
};
const std::vector<ConfigKeyInfo>& configKeys();
// The text a key is written with; nothing for an unknown key (keys compare without regard to case).
std::optional<std::string> configValueText(const TConfig& config, std::string_view key);
// Sets a key from its written text as the reader would; false with a message when the key is
// unknown, written only, or the text does not convert.
bool setConfigValue(TConfig& config, std::string_view key, std::string_view text, std::string& error);

}  // namespace zunda
