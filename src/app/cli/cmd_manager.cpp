// zunda-cli manager: the data manager. Lists the raw data files of a folder with what each holds,
// and appends chosen ones to the program's capture file for the next load.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"
#include "archive/datamanager.h"
#include "archive/managersettings.h"
#include "base/settingsstore.h"
#include "base/programfiles.h"
#include "core/picture.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

// The types the window's data manager remembers (its checked rows), or the defaults.
std::vector<RawFileType> rememberedTypes(const ManagerSettings& remembered) {
  std::vector<RawFileType> types;
  for (const auto& t : remembered.types)
    if (t.checked && !t.extension.empty()) types.push_back(t);
  return types.empty() ? defaultRawFileTypes() : types;
}

std::vector<RawFileType> typeOption(const std::optional<std::string>& text, const ManagerSettings& remembered) {
  if (!text) return rememberedTypes(remembered);
  std::vector<RawFileType> types;
  for (const auto& raw : split(*text, ','))
    if (!trim(raw).empty()) types.push_back({true, trim(raw)});
  if (types.empty()) throw UsageError("--types names no extension");
  return types;
}

int runManager(Context& ctx) {
  auto types = ctx.args.option("--types");
  std::vector<std::string> attach = ctx.args.options("--attach");
  bool attachAll = ctx.args.flag("--attach-all");
  bool yes = ctx.args.flag("--yes");
  // What the window's data manager remembers: its types and its no-confirmation box.
  const SettingsStore settings(SettingsStore::defaultPath(ProgramFiles::instance().baseName()));
  const ManagerSettings remembered = ReadManagerSettings(settings);
  bool noConfirm = ctx.args.flag("--no-confirm") || remembered.skipConfirmation;
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected the FOLDER to look into");
  const fs::path capture = ProgramFiles::instance().FileOfKind("zu");
  std::vector<RawFileRow> rows = ListRawFiles(pos[0], typeOption(types, remembered), capture);

  if (!attach.empty() || attachAll) {
    std::vector<fs::path> chosen;
    if (attachAll)
      for (const auto& r : rows) chosen.push_back(r.path);
    for (const auto& a : attach) {
      auto it = std::find_if(rows.begin(), rows.end(), [&](const RawFileRow& r) { return r.path.filename() == a; });
      if (it == rows.end()) throw UsageError(a + " is not among the listed files of " + pos[0]);
      chosen.push_back(it->path);
    }
    AttachResult r = AttachRawFiles(chosen, capture, noConfirm, consoleEvents(ctx, yes));
    for (const auto& f : r.attached) ctx.out << "attached " << f.string() << " to " << capture.string() << "\n";
    return r.failed.empty() && r.declined.empty() ? 0 : 1;
  }

  ExchangeSetup setup = loadExchange(std::nullopt);
  ctx.out << "name\tsize\tdate\ttime\trecords\tfirst\tlast\tdays\ttotal\tbad\n";
  for (auto& row : rows) {
    row.analysis = AnalyseRawFile(row.path, setup.config, *setup.decoder);
    auto texts = analysisTexts(row.analysis);
    ctx.out << row.path.filename().string() << '\t' << row.size << '\t' << formatDate(row.date) << '\t'
            << formatTime(row.time) << '\t' << join(texts, "\t") << '\t'
            << (row.analysis.done ? std::to_string(row.analysis.badLines) : row.analysis.error) << '\n';
  }
  return 0;
}

ZUNDA_CLI_COMMAND("manager", "FOLDER [--types ZU,SAV,...] [--attach NAME... | --attach-all [--yes] [--no-confirm]]",
                  "list older raw data files of a folder, or append chosen ones to the capture file",
                  "Lists the files of the checked types (those the window's data manager remembers, by default\n"
                  "ZU; --types names others) in FOLDER, never the\n"
                  "program's own capture file, each decoded with the installed exchange: records, first and last\n"
                  "date, distinct days, total call time and undecodable lines.\n"
                  "--attach NAME (repeatable) or --attach-all appends the files byte for byte to the capture\n"
                  "file (<base>.zu) so that the next load processes them; each is confirmed unless --no-confirm,\n"
                  "and the questions are answered by --yes (default no).",
                  runManager);

}  // namespace
}  // namespace zunda::cli
