/*
 * Builds the support zips and the mail command that sends one. serviceFiles collects the existing
 * program files of the chosen kind through ProgramFileSet. MakeServiceFile packs them with
 * TPubZips, under names relative to the home folder, into a zip named after the current moment.
 * serviceResultMessage and serviceMailCommand then produce the user's message and the xdg-email
 * run.
 */
#include "archive/servicefiles.h"

#include "archive/programfileset.h"
#include "archive/pubzips.h"
#include "base/programfiles.h"
#include "core/daynumber.h"
#include "core/strutil.h"

namespace zunda {

namespace fs = std::filesystem;

std::string serviceZipName(ServiceKind kind) {
  CivilDate c = civilDate(today());
  int h = 0, m = 0, s = 0;
  splitSeconds(timeOfDayNow(), h, m, s);
  char text[48];
  // A diagnostic zip made on 21 March 2003 at 10:15:00 is named "diag-20030321-101500.zip".
  std::snprintf(text, sizeof text, "%s-%04d%02d%02d-%02d%02d%02d.zip", kind == ServiceKind::Diagnostic ? "diag" : "repair",
                c.year, c.month, c.day, h, m, s);
  return text;
}

std::vector<fs::path> serviceFiles(ServiceKind kind, const ProgramFiles& files) {
  ProgramFileSet set(files);
  if (kind == ServiceKind::Diagnostic) {
    set.pattern("mjt").pattern("mob");
    set.beside("LOG").kind("log").beside("ini").beside("ERR").kind("err");
    set.kind("dt").kind("sav").beside("prms").kind("tf");
  } else {
    set.pattern("mob").pattern("mjt");
    set.kind("dt").kind("tf").kind("sav").beside("prms");
  }
  return set.files();
}

ServiceResult MakeServiceFile(ServiceKind kind, const ProgramFiles& files, const fs::path& folder,
                              const MaintenanceEvents& events) {
  ServiceResult result;
  result.zip = folder / serviceZipName(kind);
  std::string problem;
  try {
    TPubZips zips;
    zips.OnError = [&](TPubZips&, const std::string& text) { problem = text; };
    // Stored names lose the home-folder prefix, so members hold paths relative to the program
    // folder.
    zips.BasePath = files.HomeFolder().string();
    zips.Open(result.zip.string(), true);
    for (const auto& f : serviceFiles(kind, files))
      if (!zips.Add(f.string())) result.skipped.push_back(problem);
    // With no members, no zip is saved and ok stays false.
    if (zips.Entries().empty()) throw Error("no file to pack");
    zips.Save();
    result.ok = true;
  } catch (const std::exception& e) {
    events.logLine(std::string(servicetext::SaveFailed) + " " + e.what(), "Service");
    events.tell(std::string(servicetext::SaveFailed), MessageKind::Error);
  }
  return result;
}

std::string serviceResultMessage(const fs::path& zip, bool mailFailed) {
  // The single "%s" of the text is replaced by the zip's path.
  return replaceAll(std::string(mailFailed ? servicetext::MailFailed : servicetext::Created), "%s", zip.string());
}

ProgramRun serviceMailCommand(ServiceKind kind, const fs::path& zip, const std::string& address) {
  bool diag = kind == ServiceKind::Diagnostic;
  ProgramRun run;
  run.program = "xdg-email";
  run.arguments = {"--subject", std::string(diag ? servicetext::DiagnosticSubject : servicetext::RepairSubject),
                   "--body",    std::string(diag ? servicetext::DiagnosticBody : servicetext::RepairBody),
                   "--attach",  zip.string()};
  // The address is trimmed; when empty, no recipient argument is passed, leaving the recipient to
  // the user.
  if (!trim(address).empty()) run.arguments.push_back(trim(address));
  run.wait = true;
  return run;
}

}  // namespace zunda
