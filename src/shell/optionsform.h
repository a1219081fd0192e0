#pragma once
// The logic behind the program options and program properties dialogs: the choices they offer,
// what their buttons "&Výchozí" and "&Opravit" do to the settings, the checks of their fields and
// their texts. The dialogs only lay the controls out over a working copy of the settings.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/config.h"
#include "core/daynumber.h"

namespace zunda {

// Bits of optParameters that only the options dialog names.
inline constexpr std::uint32_t kOptRenameExtensions = 0x40;     // "Přejmenování poboček."
inline constexpr std::uint32_t kOptDataMatchesProgram = 0x800;  // "Shoda dat a programu v TO."

// "Provoz na lince:": the choices in their order and the fiPreferencesTariff each stands for.
inline constexpr std::array<std::string_view, 4> kLineTrafficNames = {"Pseudotarif", "Tarif. impulsy 16 kHz",
                                                                      "Tarif. časové impulsy", "Spouštěcí impuls"};
inline constexpr std::array<std::uint8_t, 4> kLineTrafficValues = {1, 0, 3, 4};
// The choice showing a stored value, or -1 when none does (2, the mixed traffic, has no choice).
int lineTrafficChoice(std::uint8_t fiPreferencesTariff);

// "Typ stanice:" ("Bytová", "Nebytová" for the tariff groups 0 and 1).
inline constexpr std::array<std::string_view, 2> kStationTypeNames = {"Bytová", "Nebytová"};
// "Tarifní program:": the five program names of a tariff group (0 HOME, 1 BUSINESS, 2 ISDN); the
// default program number is the position + 1. Another group gives the HOME names.
const std::array<std::string_view, 5>& tariffProgramNames(int group);

// "&Výchozí": the switches, delays, number width and national prefixes get their recommended values;
// every other setting keeps its value.
void applyOptionsDefaults(TConfig& config);

// "&Opravit": each of the five output paths becomes what writing the settings would make of it
// (empty: "Zunda" and the target's extension; a folder that does not exist: the file name alone).
void repairOutputPaths(TConfig& config);

// A weekday time field of the "Dny" tab may be left empty or holding a time "hh:mm:ss". Gives the
// seconds of day to store (-1 for an empty field), or nothing when the text is neither.
std::optional<DaySeconds> weekdayTimeField(std::string_view text);
// The field's text for a stored time (empty for a time that is not set).
std::string weekdayTimeText(DaySeconds seconds);

// A number field whose text that is not a number gives 0 ("Pevná délka na pozici:", "Na pozici:").
int numberFieldValue(std::string_view text, int maximum);

// The weekday rows of the "Dny" tab, Monday first, and the index of each in fiDayType (Sunday 0).
inline constexpr std::array<std::string_view, 7> kWeekdayNames = {"Pondělí", "Úterý",  "Středa", "Čtvrtek",
                                                                  "Pátek",   "Sobota", "Neděle"};
inline constexpr std::array<int, 7> kWeekdayDayTypeIndex = {1, 2, 3, 4, 5, 6, 0};

// The default title of the listing header.
inline constexpr std::string_view kDefaultHeaderTitle = "Tarifikační program Zunda";
// The default national prefixes.
inline constexpr std::string_view kDefaultNationalPrefixes = "+420;00420";

namespace optionstext {
inline constexpr std::string_view OptionsCaption = "Možnosti programu";
inline constexpr std::string_view PropertiesCaption = "Vlastnosti programu";
inline constexpr std::string_view OptionsLog = "Přednastavení parametrů";
inline constexpr std::string_view NoConfigurationFile =
    "Chybí jméno souboru, do kterého\rbude uložena nová konfigurace";
inline constexpr std::string_view ConfirmMaskChange =
    "Opravdu si přejete změnit aktuální masku pro načítání dat ?\rVolba bude mít vliv na veškeré zpracování dat !";
inline constexpr std::string_view ConfirmReally = "Jste si opravdu jist ?";
inline constexpr std::string_view ConfirmExchangeDefaults = "Opravdu si přejete nastavit výchozí parametry?";
inline constexpr std::string_view BadOwnNumber = "Toto Vaše volací číslo se jeví jako chybné.";
inline constexpr std::string_view OwnNumberMissing = "Vaše telefonní číslo (s volačkou UTO) musí být zadáno.";
inline constexpr std::string_view OwnNumberRefused = "Vaše volačka UTO není zadána dobře.";
inline constexpr std::string_view ConfigurationFilter = "Datové soubory (*.DT)|*.DT|Všechny soubory (*.*)|*.*";
inline constexpr std::string_view ProgramFilter = "Spustitelné programy (*.EXE)|*.EXE|Všechny soubory (*.*)|*.*";
inline constexpr std::string_view AskRegisterTypes = "Přejete si zaregistrovat pracovní soubory ?";
inline constexpr std::string_view TypesRegistered = "Registrace pracovních souborů byla provedena. ";
}  // namespace optionstext

}  // namespace zunda
