#include "ui/archive/archivecommands.h"

#include <algorithm>

#include "archive/dearchive.h"
#include "archive/recordarchive.h"
#include "engine/tarificator.h"
#include "ui/archive/archivedialog.h"
#include "ui/archive/dearchivedialog.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/dialogs.h"
#include "ui/common/loadaccess.h"
#include "ui/common/viewaccess.h"
#include "ui/filter/fieldaids.h"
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
  // Routes to come: "actionManazer" and "spiManager" (offered()), "actionZalohy".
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

void ArchiveCommands::manager() {}

void ArchiveCommands::backups() {}

}  // namespace zunda::ui
