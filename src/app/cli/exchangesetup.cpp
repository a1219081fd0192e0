/*
 * Builds the decoding setup from a built-in exchange type or from the installed workspace, and
 * answers maintenance events on the console. loadExchange first fills data and config, then
 * applies the first-start settings, and only then creates the decoder. The decoder needs the first
 * DEF line and the finished config.
 */
#include "app/cli/exchangesetup.h"

#include "app/cli/workspace.h"
#include "base/programfiles.h"
#include "core/error.h"
#include "core/strutil.h"
#include "exchange/decodefile.h"
#include "exchange/exchangedefinition.h"
#include "exchange/installation.h"
#include "tariffs/numberlist.h"

namespace zunda::cli {

ExchangeSetup loadExchange(const std::optional<std::string>& key) {
  ExchangeSetup s;
  if (key) {
    const BuiltinExchange* b = findBuiltinExchange(*key);
    if (!b) throw UsageError("unknown exchange type " + *key + " (see zunda-cli exchanges)");
    InstallRequest r;
    r.definition = ExchangeDefinition::fromBuiltin(*b);
    r.operation = 'P';
    // The installation lines are built as for an install and parsed back, so a built-in type gets
    // its ConfigData the same way an installation does; its config stays at defaults.
    s.data = configDataFromLines(buildInstallationLines(r, {}));
    ReadConfig(s.config, {});
  } else {
    Workspace ws = Workspace::open();
    // A data file whose DEF list is empty counts as no installation, which also keeps the DEF[0]
    // read below in range.
    if (!ws.found || ws.data.DEF.empty())
      throw Error("no exchange is installed in " + ws.dataFile.parent_path().string() +
                  " (zunda-cli install KEY, or --exchange KEY)");
    s.data = std::move(ws.data);
    s.config = ws.config;
  }
  s.usable = applyFirstStart(s.data, s.config);
  s.decoder = std::make_unique<LineDecoder>(lowerAscii(s.data.DEF[0]), DecoderSettings::fromConfig(s.config));
  // Incoming calls name the caller from the number list.
  auto numbers = std::make_shared<NumberList>();
  numbers->assign(s.data.SC);
  bool prefixMatch = s.config.optParameters & opt::UserListPrefixes;
  s.decoder->setNumberNameLookup(
      [numbers, prefixMatch](std::string_view number) { return numbers->name(number, prefixMatch).value_or(""); });
  return s;
}

MaintenanceEvents consoleEvents(Context& ctx, bool yes) {
  MaintenanceEvents e;
  e.message = [&ctx](const std::string& text, MessageKind kind) {
    const char* prefix = kind == MessageKind::Error ? "error: " : kind == MessageKind::Warning ? "warning: " : "";
    // The program's own texts end lines with CR or CR LF; the console wants LF.
    ctx.out << prefix << consoleText(text) << "\n";
  };
  e.ask = [&ctx, yes](const std::string& question) {
    ctx.out << consoleText(question) << " -> " << (yes ? "yes" : "no (--yes)")
            << "\n";
    // Every question gets the same answer: yes with --yes, otherwise no, and the printed line
    // shows which.
    return yes;
  };
  return e;
}

MaintenanceFiles workFolderFiles() {
  const ProgramFiles& files = ProgramFiles::instance();
  return {files.FileOfKind("$$$"), files.FileOfKind("bad"), files.FileOfKind("del")};
}

}  // namespace zunda::cli
