/*
 * Carries out the commands of the view pop-up menus on the views held by ViewAccess. route
 * registers each handler with the CommandRouter. The close, copy, check, note and font commands
 * are registered twice, once under a "pop" name and once under an "fpop" name. Handlers that
 * change data tell ViewAccess afterwards, through checksChanged, recordsRemoved or setHighlight,
 * or ask LoadAccess to refresh names or refilter. remove keeps the store and the working file
 * alike by taking out of the store only records that were first marked in the file.
 */
#include "ui/marks/viewcommands.h"

#include <QClipboard>
#include <QDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QStringList>
#include <set>

#include "base/workingfile.h"
#include "engine/tarificator.h"
#include "engine/tarificatormobile.h"
#include "tariffs/mobiletable.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/dialogs.h"
#include "ui/common/loadaccess.h"
#include "ui/common/viewaccess.h"
#include "ui/filter/filterdialog.h"
#include "ui/marks/checkcommands.h"
#include "ui/marks/highlightdialog.h"
#include "ui/marks/notelistdialog.h"
#include "ui/marks/noteonedialog.h"
#include "ui/marks/subsetdialog.h"
#include "ui/output/clipboardcopy.h"
#include "ui/workfile/deletedialog.h"
#include "views/filterform.h"
#include "views/recorddeletion.h"
#include "views/recordmark.h"

namespace zunda::ui {

namespace {
const QString kNoRecords = QStringLiteral("Soubor neobsahuje žádné záznamy.");
const QString kNoChecked = QStringLiteral("Soubor neobsahuje žádné označené záznamy.");
}  // namespace

ViewCommands::ViewCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads)
    : ctx_(context), views_(views), loads_(loads) {}

void ViewCommands::route(CommandRouter& r) {
  // The general view's pop-up menu ("pop...") and the frames' ("fpop...") share the commands.
  for (const char* prefix : {"pop", "fpop"}) {
    // For example, the "pop" prefix and "Kopirovat" give the command name "popKopirovat".
    const QString p = QString::fromLatin1(prefix);
    r.route(p + QStringLiteral("Zavrit"), [this] { close(); });
    r.route(p + QStringLiteral("Kopirovat"), [this] { copy(); });
    r.route(p + QStringLiteral("OznacitVse"), [this] { checkAll(); });
    r.route(p + QStringLiteral("SmazatZnacky"), [this] { clearChecks(); });
    r.route(p + QStringLiteral("Prohodit"), [this] { invertChecks(); });
    r.route(p + QStringLiteral("Poznamka"), [this] { noteList(); });
    r.route(p + QStringLiteral("Pismo"), [this] { font(); });
  }
  r.route("popJenNeco", [this] { checkSubset(); });
  // Deleting changes the working file: not for calls from an archive, not with raw-byte loading.
  r.route("popVymazat", [this] { remove(); }, [this] {
    return views_.isViewOpen() && !views_.viewFromArchive() && !ctx_.engine().config().syTypeLoading;
  });
  r.route("spiFiltr", [this] { filter(); });
  r.route("spiSelect", [this] { highlight(); });
}

void ViewCommands::close() {
  if (!views_.isViewOpen()) return;
  if (!ctx_.ask(QStringLiteral("Přejete si zavřít tento panel ?"))) return;
  views_.CloseView();
  // Closing the loaded data ends reception mode.
  if (ctx_.engine().config().optParameters & opt::Reception) {
    ctx_.engine().config().optParameters &= ~opt::Reception;
    ctx_.log(QStringLiteral("Ukončení práce funkce Recepce"));
    ctx_.commandStatesChanged();
  }
}

void ViewCommands::copy() {
  CheckList* list = views_.ActiveCheckList();
  // Copying needs an active check list that has records and a layout. Without any of these, the
  // user gets the "no records" message instead.
  if (!list || list->empty() || !views_.layout()) {
    ctx_.message(QStringLiteral("WAVESND23"), kNoRecords, MessageKind::Information);
    return;
  }
  ctx_.log(QStringLiteral("Kopie do schránky"));
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(checkedListingText(*list, views_.views().store(), *views_.layout())));
}

void ViewCommands::checkCommand(bool (CheckList::*command)()) {
  CheckList* list = views_.ActiveCheckList();
  // The member function is called through the pointer. If it returns false, or there is no active
  // list, the user gets the "no records" message and no view is told of a change.
  if (!list || !(list->*command)()) {
    ctx_.message(QStringLiteral("WAVESND23"), kNoRecords, MessageKind::Information);
    return;
  }
  views_.checksChanged(views_.ActiveView());
}

void ViewCommands::checkAll() { checkCommand(&CheckList::CheckAll); }
void ViewCommands::clearChecks() { checkCommand(&CheckList::ClearChecks); }
void ViewCommands::invertChecks() { checkCommand(&CheckList::InvertChecks); }

void ViewCommands::checkSubset() {
  if (ctx_.busy()) return;
  RecordViews& v = views_.views();
  const ViewStatistics& st = v.statistics();
  SubsetStart start;
  start.dateFrom = st.dateFrom;
  start.dateTo = st.dateTo;
  start.timeFrom = st.timeFrom;
  start.timeTo = st.timeTo;
  start.extensions = st.foundExtensions;
  start.lines = st.foundLines;
  const TConfig& c = ctx_.engine().config();
  // A negative result from RunCheckSubset means nothing was applied. Otherwise the general view,
  // view 0, is told that its checks changed.
  if (RunCheckSubset(v.general(), v.store(), start, dateFormatOf(c), timeFormatOf(c), ctx_.dialogParent()) >= 0)
    views_.checksChanged(0);
}

void ViewCommands::noteList() {
  if (ctx_.busy() || !views_.isViewOpen()) return;
  TTarificator& engine = ctx_.engine();
  const RecordStore& store = views_.views().store();
  // The distinct numbers: of the frame's list on a lower tab, of the whole working file on the
  // general tab (of the store when the view came from an archive).
  std::set<std::string> distinct;
  const int view = views_.ActiveView();
  // A positive view number is a frame on a lower tab, and view 0 is the general tab. The set
  // removes duplicate numbers and keeps them sorted.
  if (view > 0) {
    const CheckList& list = *views_.checkList(view);
    for (std::size_t i = 0; i < list.size(); ++i) distinct.insert(store[list.recordIndex(i)].number());
  } else if (views_.viewFromArchive()) {
    for (const TPhoneX& r : store) distinct.insert(r.number());
  } else {
    try {
      for (const TPhoneX& r : readWorkingFile(engine.workingFile())) distinct.insert(r.number());
    } catch (const std::exception& e) {
      ctx_.message(QStringLiteral("WAVESND37"), QString::fromUtf8(e.what()), MessageKind::Error);
      // If the working file cannot be read, the note list is not opened at all.
      return;
    }
  }
  const std::vector<std::string> numbers(distinct.begin(), distinct.end());
  // The lists are rebuilt and the names refreshed only when EditNoteList reports a change to SC.
  if (EditNoteList(engine.data().SC, numbers, ctx_.dialogParent())) {
    engine.rebuildLists();
    loads_.RefreshNames();
  }
}

void ViewCommands::numberNote(int view, int row) {
  if (ctx_.busy() || !views_.isViewOpen()) return;
  CheckList* list = views_.checkList(view);
  // Invalid views or rows are ignored without a message. The row is a position in the check list,
  // and recordIndex maps it to the record's position in the store.
  if (!list || row < 0 || static_cast<std::size_t>(row) >= list->size()) return;
  TTarificator& engine = ctx_.engine();
  RecordStore& store = views_.views().store();
  const std::size_t index = list->recordIndex(static_cast<std::size_t>(row));
  TPhoneX& record = store[index];
  const auto result = EditNumberNote(engine.data().SC, record.number(), record.mark(), ctx_.dialogParent());
  if (!result || !result->changed()) return;
  // Only the parts that changed are applied: the list rebuild for a note change, and the record
  // and the file for a mark change.
  if (result->listChanged) engine.rebuildLists();
  if (result->markChanged) {
    record.setMark(result->mark);
    // The working file keeps the mark too (a view of archived calls has no working file).
    if (!views_.viewFromArchive()) {
      try {
        writeStoreRecordMark(engine.workingFile(), store, index, result->mark);
      } catch (const std::exception& e) {
        // When writing to the file fails, the mark already set on the record in memory stays.
        ctx_.message(QStringLiteral("WAVESND37"), QString::fromUtf8(e.what()), MessageKind::Error);
      }
    }
  }
  loads_.RefreshNames();
}

void ViewCommands::highlight() {
  const auto chosen = ChooseHighlight(views_.highlight(), ctx_.dialogParent());
  if (chosen) views_.setHighlight(*chosen);
}

void ViewCommands::font() {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, views_.viewFont(), ctx_.dialogParent(), QStringLiteral("Písmo"));
  if (ok) views_.setViewFont(font);
}

void ViewCommands::filter() {
  if (ctx_.busy()) return;
  TTarificator& e = ctx_.engine();
  // Nothing is refiltered if the filter dialog is cancelled or no view is open. The dialog is
  // still shown when no view is open, and its settings still go into the config.
  if (!ShowFilterDialog(e.config(), e.data(), e.mobile().table().names(), ctx_.dialogParent(),
                        dataYearsOf(views_.views().statistics())) ||
      !views_.isViewOpen())
    return;
  loads_.Refilter();
  // An empty general view after refiltering means no record matched the new filter.
  if (views_.views().general().empty())
    ctx_.message(QStringLiteral("WAVESND23"), QStringLiteral("Nebyl nalezen žádný vyhovující záznam."),
                 MessageKind::Information);
}

void ViewCommands::remove() {
  if (!views_.isViewOpen() || views_.viewFromArchive()) return;
  if (!ctx_.ask(QStringLiteral("Operace udělá zásah do souboru. Opravdu si přejete odstranit záznamy ?"))) return;
  RecordViews& v = views_.views();
  QStringList stamps;
  for (const auto& s : v.loadStamps()) stamps << QString::fromStdString(s);
  // The second argument says whether any record of the general view is checked, which the dialog
  // uses to decide whether deletion by selection can be offered.
  DeleteDialog dialog(stamps, v.general().checkedCount() > 0, ctx_.dialogParent());
  if (runDialog(dialog) != QDialog::Accepted) return;

  TTarificator& engine = ctx_.engine();
  const fs::path workingFile = engine.workingFile();
  const QString notMarked = QStringLiteral("Data na disku se nepodařilo označit. \r\nOperace skončila neúspěšně.");
  std::size_t removed = 0;
  bool failed = false;
  // Deleting by load stamp works on the stamps the user chose. Stamps that do not parse are
  // dropped, and if none parse the command ends without a message.
  if (!dialog.bySelection()) {
    std::vector<std::pair<DayNumber, DaySeconds>> chosen;
    for (const auto& s : dialog.chosenStamps())
      if (auto p = parseStampText(s.toStdString())) chosen.push_back(*p);
    if (chosen.empty()) return;
    try {
      markStampsDeleted(workingFile, chosen);
    } catch (const std::exception&) {
      ctx_.message(QStringLiteral("WAVESND37"), notMarked, MessageKind::Error);
      return;  // nothing leaves the store: it still matches the file
    }
    // A record leaves the store when its load date and load time equal those of a chosen stamp.
    removed = v.removeRecords([&chosen](const TPhoneX& r) {
      for (const auto& s : chosen)
        if (r.loadDate() == s.first && r.loadTime() == s.second) return true;
      return false;
    });
  } else {
    CheckList& general = v.general();
    if (general.checkedCount() == 0) {
      ctx_.message(QStringLiteral("WAVESND23"), kNoChecked, MessageKind::Information);
      return;
    }
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < general.size(); ++i)
      if (general.checked(i)) positions.push_back(general.recordIndex(i));
    // The store positions are sorted into ascending order before being passed to
    // markStoreRecordsDeleted.
    std::sort(positions.begin(), positions.end());
    std::vector<std::size_t> marked;
    try {
      marked = markStoreRecordsDeleted(workingFile, v.store(), positions);
    } catch (const std::exception&) {
      ctx_.message(QStringLiteral("WAVESND37"), notMarked, MessageKind::Error);
      return;
    }
    // A partial result counts as a failure. Only the returned positions are treated as deleted,
    // and only this path can set failed.
    failed = marked.size() != positions.size();
    // Only records whose file record was marked leave the store, so store and file stay alike.
    for (std::size_t i = 0; i < general.size(); ++i) general.setChecked(i, false);
    for (std::size_t p : marked) v.store()[p].setStatus(TPhoneX::kStatusDeleted);
    // The records just marked get the deleted status and are then removed by that status.
    removed = v.removeRecords([](const TPhoneX& r) { return r.status() == TPhoneX::kStatusDeleted; });
  }
  ctx_.log(QStringLiteral("Vymazávání záznamů"));
  if (removed > 0) {
    views_.recordsRemoved();
    // If no records remain, the view is closed instead of being refiltered.
    if (!v.store().empty()) loads_.Refilter();
    else views_.CloseView();
    engine.Pack();  // a failure tells the user itself; the marked records go at the next packing
  }
  if (!failed)
    ctx_.message(QStringLiteral("WAVESND23"), QStringLiteral("Vymazávání bylo úspěšně ukončeno."),
                 MessageKind::Information);
  else
    ctx_.message(QStringLiteral("WAVESND22"), QStringLiteral("Vymazávání nebylo úspěšně dokončeno."),
                 MessageKind::Warning);
}

}  // namespace zunda::ui
