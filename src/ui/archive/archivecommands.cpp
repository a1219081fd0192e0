#include "ui/archive/archivecommands.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "archive/backup.h"
#include "archive/datamanager.h"
#include "archive/dearchive.h"
#include "archive/managersettings.h"
#include "archive/recordarchive.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "engine/tarificator.h"
#include "exchange/linedecoder.h"
#include "ui/archive/archivedialog.h"
#include "ui/archive/backupdialog.h"
#include "ui/archive/datamanagerdialog.h"
#include "ui/archive/dearchivedialog.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/dialogs.h"
#include "ui/common/loadaccess.h"
#include "ui/common/viewaccess.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/previewwindow.h"
#include "ui/shell/shellcontext.h"
#include "ui/workfile/maintenanceevents.h"

namespace zunda::ui {

ArchiveCommands::ArchiveCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads)
    : ctx_(context), views_(views), loads_(loads) {}

bool ArchiveCommands::offered() const {
  return !ctx_.engine().config().syTypeLoading;
}

void ArchiveCommands::route(CommandRouter& r) {
  // Archiving works on the working file's calls shown in the general view.
  auto archivable = [this] {
    return offered() && views_.isViewOpen() && !views_.viewFromArchive() && views_.ActiveView() == 0;
  };
  for (const char* name : {"actionArchivace", "spiCompress", "popArchivovat"})
    r.route(
        name, [this] { archive(); }, archivable);
  for (const char* name : {"actionDearchivace", "spiDecompress"})
    r.route(
        name, [this] { dearchive(); }, [this] { return offered(); });
  for (const char* name : {"actionManazer", "spiManager"})
    r.route(
        name, [this] { manager(); }, [this] { return offered(); });
  r.route("actionZalohy", [this] { backups(); });
}

void ArchiveCommands::archive() {
  if (ctx_.busy() || !views_.isViewOpen() || views_.viewFromArchive()) return;
  if (!ctx_.ask(qs(archivetext::ConfirmArchive))) return;
  RecordViews& v = views_.views();
  QStringList stamps;
  for (const auto& s : v.loadStamps()) stamps << qs(s);
  ArchiveDialog dialog(stamps, v.general().checkedCount() > 0, ctx_.dialogParent());
  if (runDialog(dialog) != QDialog::Accepted) return;

  TTarificator& engine = ctx_.engine();
  const RecordArchiveFiles files = RecordArchiveFiles::of(engine.files());
  RecordChoice choice;
  choice.by = dialog.by();
  std::vector<std::size_t> positions;  // the checked calls' places in the store
  if (choice.by == RecordChoice::By::LoadStamps) {
    for (const auto& s : dialog.chosenStamps()) choice.stamps.push_back(ss(s));
    if (choice.stamps.empty()) return;
  } else if (choice.by == RecordChoice::By::Selection) {
    const CheckList& general = v.general();
    std::vector<TPhoneX> records;
    for (std::size_t i = 0; i < general.size(); ++i)
      if (general.checked(i)) positions.push_back(general.recordIndex(i));
    std::sort(positions.begin(), positions.end());
    for (std::size_t p : positions) records.push_back(v.store()[p]);
    if (records.empty()) {
      ctx_.message(QStringLiteral("WAVESND23"), qs(archivetext::NothingChecked), MessageKind::Information);
      return;
    }
    bool ok = runReportingErrors(ctx_.dialogParent(),
                                 [&] { choice.recordSlots = slotsOfRecords(files.workingFile, records); });
    if (!ok) return;
    if (choice.recordSlots.size() != records.size()) {
      // The view no longer matches the working file; archiving part of the checks would surprise.
      ctx_.message(QStringLiteral("WAVESND37"), qs(archivetext::MarkFailed), MessageKind::Error);
      return;
    }
  }
  const bool split = dialog.split();
  DesktopMaintenance events = desktopMaintenanceEvents(ctx_.dialogParent());
  RecordOperationResult result;
  const bool ran =
      runReportingErrors(ctx_.dialogParent(), [&] { result = ArchiveRecords(files, choice, split, events.events); });
  if (!ran || !result.ok) return;

  // The view loses the calls the working file lost.
  if (choice.by == RecordChoice::By::AllData) {
    views_.CloseView();
  } else if (result.records > 0) {
    std::size_t removed = 0;
    if (choice.by == RecordChoice::By::LoadStamps) {
      removed = v.removeRecords([&choice](const TPhoneX& r) {
        return std::find(choice.stamps.begin(), choice.stamps.end(), loadStampOf(r)) != choice.stamps.end();
      });
    } else {
      for (std::size_t i = 0; i < v.general().size(); ++i) v.general().setChecked(i, false);
      for (std::size_t p : positions) v.store()[p].setStatus(TPhoneX::kStatusArchived);
      removed = v.removeRecords([](const TPhoneX& r) { return r.status() == TPhoneX::kStatusArchived; });
    }
    if (removed > 0) {
      views_.recordsRemoved();
      if (!v.store().empty())
        loads_.Refilter();
      else
        views_.CloseView();
    }
  }
  ctx_.commandStatesChanged();
}

void ArchiveCommands::dearchive() {
  if (ctx_.busy()) return;
  TTarificator& engine = ctx_.engine();
  const RecordArchiveFiles files = RecordArchiveFiles::of(engine.files());
  std::vector<ArchiveMemberRow> members;
  if (!runReportingErrors(ctx_.dialogParent(), [&] { members = ArchiveMembers(files.archive); })) return;
  const std::vector<std::string> chosen = ChooseArchiveMembers(members, ctx_.dialogParent());
  if (chosen.empty()) return;
  DesktopMaintenance events = desktopMaintenanceEvents(ctx_.dialogParent());
  DearchiveResult result;
  if (!runReportingErrors(ctx_.dialogParent(), [&] {
        result = Dearchive(files.archive, chosen, engine.files().DataFolder(), events.events);
      }))
    return;
  if (result.recordFile.empty()) return;
  runReportingErrors(ctx_.dialogParent(), [&] {
    LoadDearchived(
        result.recordFile,
        [this](const std::vector<TPhoneX>& records) { loads_.OpenRecords(qs(dearchivetext::SourceName), records); },
        events.events);
  });
  ctx_.commandStatesChanged();
}

void ArchiveCommands::manager() {
  if (ctx_.busy()) return;
  TTarificator& engine = ctx_.engine();
  QWidget* parent = ctx_.dialogParent();
  ShellContext* shell = ShellContext::current();
  ManagerSettings settings = shell ? ReadManagerSettings(shell->settings) : ManagerSettings{};
  const fs::path capture = engine.files().FileOfKind("zu");
  std::unique_ptr<LineDecoder> decoder = engine.makeDecoder();
  DesktopMaintenance events = desktopMaintenanceEvents(parent);
  DataManagerServices services;
  services.list = [&](const fs::path& folder, const std::vector<RawFileType>& types) {
    std::vector<RawFileRow> rows = ListRawFiles(folder, types, capture);
    if (decoder)
      for (RawFileRow& r : rows) r.analysis = AnalyseRawFile(r.path, engine.config(), *decoder);
    return rows;
  };
  services.attach = [&](const std::vector<fs::path>& files, bool skipConfirmation) {
    AttachResult result;
    runReportingErrors(parent, [&] { result = AttachRawFiles(files, capture, skipConfirmation, events.events); });
    if (!result.attached.empty()) ctx_.commandStatesChanged();
    return result;
  };
  services.view = [parent](const fs::path& file) {
    if (auto lines = readTextLines(file)) ShowPreview(*lines, parent);
  };
  RunDataManager(settings, std::move(services), parent);
  if (shell) WriteManagerSettings(shell->settings, settings);
}

void ArchiveCommands::backups() {
  if (ctx_.busy()) return;
  TTarificator& engine = ctx_.engine();
  QWidget* parent = ctx_.dialogParent();
  DesktopMaintenance events = desktopMaintenanceEvents(parent);
  BackupServices services;
  services.backup = [&](const BackupRequest& asked) {
    BackupRequest request = asked;
    request.programFolder = engine.files().WorkFolder();
    BackupEvents backupEvents;
    static_cast<MaintenanceEvents&>(backupEvents) = events.events;
    backupEvents.chooseFolder = [parent](const std::string& caption) -> std::optional<fs::path> {
      FileDialogRequest r;
      r.mode = FileDialogRequest::Mode::Folder;
      r.title = qs(caption);
      const QString folder = chooseFile(parent, r);
      if (folder.isEmpty()) return std::nullopt;
      return fs::path(ss(folder));
    };
    BackupResult result;
    runReportingErrors(parent, [&] { result = RunBackup(engine.files(), request, backupEvents); });
    if (result.showProtocol && !result.protocol.empty()) ShowPreview(result.protocol, parent);
  };
  services.content = [](const fs::path& backup) {
    std::vector<std::string> lines;
    for (const ArchiveMemberRow& m : ArchiveMembers(backup))
      lines.push_back(m.name + "   " + std::to_string(m.size) + "   " + m.date + " " + m.time);
    return lines;
  };
  services.restore = [&](const fs::path& backup) {
    if (!ctx_.ask(qs(backuptext::RestoreQuestion))) return;
    // The restored files replace what the open view and the settings in memory came from.
    if (views_.isViewOpen()) views_.CloseView();
    RestoreResult result;
    runReportingErrors(parent, [&] { result = RestoreBackup(backup, engine.files().WorkFolder(), events.events); });
    keepRestoredConfiguration(result.restored);
    ctx_.commandStatesChanged();
  };
  services.service = [&](ServiceKind kind, const fs::path& folder, bool mail) {
    if (!ctx_.ask(qs(servicetext::Question))) return;
    ServiceResult made;
    runReportingErrors(parent, [&] { made = MakeServiceFile(kind, engine.files(), folder, events.events); });
    if (!made.ok) return;
    bool mailFailed = false;
    if (mail) {
      const ProgramResult run = RunProgram(serviceMailCommand(kind, made.zip, std::string()));
      mailFailed = !run.succeeded();
      if (mailFailed)
        ctx_.message(QStringLiteral("WAVESND22"),
                     qs(run.started ? servicetext::SendError : servicetext::CreateMailError), MessageKind::Warning);
    }
    ctx_.message(QStringLiteral("WAVESND23"), qs(serviceResultMessage(made.zip, mailFailed)), MessageKind::Information);
  };
  BackupDialog dialog(engine.files().WorkFolder().parent_path(), std::move(services), parent);
  runDialog(dialog);
}

// A restore that replaced the configuration data file must not be undone by the end of this run,
// which would write the settings of before the restore over it: this run no longer writes the
// file, and the restored settings take effect at the next start.
void ArchiveCommands::keepRestoredConfiguration(const std::vector<std::string>& restored) {
  TTarificator& engine = ctx_.engine();
  if (engine.FilenameConfig.empty()) return;
  const std::string name = fs::path(engine.FilenameConfig).filename().string();
  const bool replaced = std::any_of(restored.begin(), restored.end(), [&name](const std::string& member) {
    return iequals(fs::path(member).filename().string(), name);
  });
  if (!replaced) return;
  engine.FilenameConfig.clear();
  ctx_.message(QStringLiteral("WAVESND23"),
               QStringLiteral("Obnovená konfigurace se projeví po novém spuštění programu."), MessageKind::Information);
}

}  // namespace zunda::ui
