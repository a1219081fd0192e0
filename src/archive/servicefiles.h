#pragma once
// Service files: a zip of the files a supporter needs to look into a problem (diagnostic) or to
// repair the data (repair), made in a chosen folder, and the mail that hands one to the desktop's
// mail program (xdg-email, run by the window: recipient, subject, body and the zip attached).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/externalroutine.h"
#include "exchange/maintenance.h"

namespace zunda {

class ProgramFiles;

enum class ServiceKind { Diagnostic, Repair };

namespace servicetext {
inline constexpr std::string_view Question = "Opravdu si přejete pokračovat?";
inline constexpr std::string_view DiagnosticButton = "Vytvořit diagnostický soubor v případě problémů";
inline constexpr std::string_view RepairButton = "Vytvořit soubor s daty k opravě";
inline constexpr std::string_view MailBox = "Kontaktovat pošt. klienta k odeslání (pokud je to možné)";
inline constexpr std::string_view DiagnosticSubject = "Zunda: Diagnostika souboru";
inline constexpr std::string_view RepairSubject = "Zunda: Oprava souboru";
inline constexpr std::string_view DiagnosticBody = "Zadame o diagnostiku souboru pri chybach";
inline constexpr std::string_view RepairBody = "Zadame o opravu souboru";
inline constexpr std::string_view Created = "Soubor byl vytvořen a je uložen zde %s.";
inline constexpr std::string_view MailFailed = "Operace neproběhla správně.\r\nSoubor byste měli nalézt zde %s";
inline constexpr std::string_view SendError = "Vyskytla se chyba během odesílání E-mailu";
inline constexpr std::string_view CreateMailError = "Chyba při zakládání E-mailu";
inline constexpr std::string_view SaveFailed = "Data se nepodařilo řádně uložit !";
}  // namespace servicetext

// "diag-yyyymmdd-hhmmss.zip" or "repair-yyyymmdd-hhmmss.zip" of the current moment.
std::string serviceZipName(ServiceKind kind);

// The existing files of a service zip. Diagnostic: every "*.mjt" and "*.mob", the logs (".LOG",
// ".ERR"), the installation info (".ini"), the configuration data file, the safety file, the
// parameter file and the working file. Repair: "*.mob", "*.mjt", the configuration data file, the
// working file, the safety file and the parameter file.
std::vector<std::filesystem::path> serviceFiles(ServiceKind kind, const ProgramFiles& files);

struct ServiceResult {
  bool ok = false;
  std::filesystem::path zip;
  std::vector<std::string> skipped;  // files that could not be packed
};

// Packs the service zip into the folder (names relative to the program folder). A failed save
// tells "Data se nepodařilo řádně uložit !". The "created" message is the caller's, after the mail.
ServiceResult MakeServiceFile(ServiceKind kind, const ProgramFiles& files, const std::filesystem::path& folder,
                              const MaintenanceEvents& events);

// The message after the service zip was made: "Soubor byl vytvořen ..." or, when the mail could
// not be handed over, "Operace neproběhla správně ...".
std::string serviceResultMessage(const std::filesystem::path& zip, bool mailFailed);

// The desktop mail program's command: xdg-email with subject, body and the zip attached, to the
// support address (a setting; without one the user fills in the recipient).
ProgramRun serviceMailCommand(ServiceKind kind, const std::filesystem::path& zip, const std::string& address);

}  // namespace zunda
