/*
 * Implements the File commands of the main window and registers them with the command router, some
 * with a condition function and the PEXA tools with a visibility test. Most commands return at
 * once while ctx_.busy() holds, and several close the open view before touching files. Files are
 * chosen through chooseFile with filters that bothCases widens to lower-case patterns. open keeps
 * a history of up to ten paths under the HistOtvZuSoub settings and runs the selection filter
 * before loading. Archiving, date repair and merge hand off to their own dialogs.
 */
#include "ui/workfile/filecommands.h"

#include <QApplication>
#include <QWidget>

#include "engine/tarificator.h"
#include "engine/tarificatormobile.h"
#include "tariffs/mobiletable.h"
#include "ui/badrecords/badrecordswindow.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/dialogs.h"
#include "ui/common/loadaccess.h"
#include "ui/common/viewaccess.h"
#include "ui/filter/filterdialog.h"
#include "ui/shell/hostservices.h"
#include "ui/workfile/archiveuptodialog.h"
#include "ui/workfile/daterepairdialog.h"
#include "ui/workfile/pexamergedialog.h"
#include "views/datafileops.h"

namespace zunda::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Patterns of the original filters, also in lower case: file names on this system are
// case-sensitive.
QString bothCases(const QString& pipeFilter) {
  // A pipe filter alternates labels and patterns, so the odd indices hold patterns. For example,
  // "Pracovní (*.ZU)|*.ZU" becomes "Pracovní (*.ZU)|*.ZU;*.zu". A pattern already in lower case,
  // such as "*", is not doubled, and labels keep their case.
  QStringList parts = pipeFilter.split(QLatin1Char('|'));
  for (int i = 1; i < parts.size(); i += 2) {
    QStringList patterns = parts[i].split(QLatin1Char(';'));
    QStringList out;
    for (const auto& p : patterns) {
      out << p;
      if (p.toLower() != p) out << p.toLower();
    }
    parts[i] = out.join(QLatin1Char(';'));
  }
  return parts.join(QLatin1Char('|'));
}

// Two paths are the same file when both exist and the filesystem reports them equivalent.
// Otherwise their absolute paths are compared ignoring case, so paths that differ only in letter
// case count as the same.
bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec)) return true;
  return QString::fromStdString(fs::absolute(a, ec).string())
             .compare(QString::fromStdString(fs::absolute(b, ec).string()), Qt::CaseInsensitive) == 0;
}

// Number of entries, H0 to H9, kept in the open history.
constexpr int kHistorySize = 10;

}  // namespace

FileCommands::FileCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads)
    : ctx_(context), views_(views), loads_(loads) {}

void FileCommands::route(CommandRouter& r) {
  r.route("actionOtevreni", [this] { open(false); });
  // Each name is an action's object name, and the optional second function is that command's
  // condition. Here it holds only while the default data file or the working file exists.
  r.route("spiOpen", [this] { open(true); }, [this] {
    // The default data file or the working file is there to open.
    const ProgramFiles& files = ctx_.engine().files();
    std::error_code ec;
    return fs::exists(files.FileOfKind("zu"), ec) || fs::exists(ctx_.engine().workingFile(), ec);
  });
  r.route("actionPricteniDat", [this] { addData(); });
  r.route("spiJoinData", [this] { addData(); });
  r.route("actionOdmazaniDat", [this] { archiveUpTo(); });
  // Testing is not offered while syTypeLoading is set.
  r.route("actionTesty", [this] { testFile(); }, [this] { return !rawByteLoading(); });
  r.route("spiTestFile", [this] { testFile(); }, [this] { return !rawByteLoading(); });
  r.route("actionPakovani", [this] { pack(); });
  r.route("actionInformace", [this] { information(); });
  r.route("actionKonec", [this] { end(false); });
  r.route("spiEnd", [this] { end(true); });
  r.route("actionChybne", [this] { badRecords(); }, [this] { return !ctx_.engine().badRecords().empty(); });
  // The tools of the PEXA family are shown for those exchange types only.
  auto pexa = [this] { return pexaToolsOffered(ctx_.engine().config().exCurrentType); };
  r.route("actionOpravaDatumu", [this] { dateRepair(); });
  r.route("actionSlouceniDat", [this] { dataMerge(); });
  // The two PEXA tools are routed unconditionally but, with their separator, are shown only while
  // pexaToolsOffered accepts the current exchange type.
  for (const char* name : {"separatorPexa", "actionOpravaDatumu", "actionSlouceniDat"}) r.showWhen(name, pexa);
}

bool FileCommands::rawByteLoading() const { return ctx_.engine().config().syTypeLoading; }

// Returns the filter dialog's answer, and open takes false as Cancel. The data years come from the
// open view's statistics, and open calls this before closing that view.
bool FileCommands::askSelectionFilter() {
  TTarificator& e = ctx_.engine();
  return ShowFilterDialog(e.config(), e.data(), e.mobile().table().names(), ctx_.dialogParent(),
                          dataYearsOf(views_.views().statistics()));
}

void FileCommands::open(bool fromToolButton) {
  if (ctx_.busy()) return;
  ctx_.log(QStringLiteral("Zahájení otevírání souboru"));
  ShellHost* host = ctx_.host();
  const fs::path dataFile = ctx_.engine().files().FileOfKind("zu");
  QString file;
  // The tool button opens the default data file directly, with no chooser and no history entry.
  if (fromToolButton) {
    file = q(dataFile.string());
  } else {
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Open;
    r.title = QStringLiteral("Otevření pracovního souboru");
    // The chooser starts at the newest history entry, H0, or at the work folder when that entry is
    // empty.
    const std::string last = host::readSetting(host, "HistOtvZuSoub", "H0");
    r.folder = last.empty() ? q(ctx_.engine().files().WorkFolder().string()) : q(last);
    r.filter = qtFileFilter(bothCases(
        QStringLiteral("Pracovní (*.ZU,SAV,RS)|*.ZU;*.SAV;*.RS|Odložené (*.ZU?)|*.ZU?|Všechny soubory (*.*)|*")));
    file = chooseFile(ctx_.dialogParent(), r);
    if (file.isEmpty()) {
      ctx_.log(QStringLiteral("Ukončeno otevírání souboru"));
      return;
    }
    // The history of opened files, newest first.
    QStringList history{file};
    // The new file goes first, then the old entries H0 to H9 without duplicates, and the first ten
    // are written back. For example, choosing the current H3 puts it at H0, moves the old H0 to H2
    // down one place each, and leaves H4 onward where they were.
    for (int i = 0; i < kHistorySize; ++i) {
      const QString h = q(host::readSetting(host, "HistOtvZuSoub", "H" + std::to_string(i)));
      if (!h.isEmpty() && !history.contains(h)) history << h;
    }
    for (int i = 0; i < std::min<int>(kHistorySize, history.size()); ++i)
      host::writeSetting(host, "HistOtvZuSoub", "H" + std::to_string(i), history[i].toStdString());
  }
  // The selection filter comes first; Cancel leaves the open view as it is.
  if (!askSelectionFilter()) {
    ctx_.log(QStringLiteral("Ukončeno otevírání souboru"));
    return;
  }
  views_.CloseView();
  ctx_.log(QStringLiteral("Otevřen soubor ") + file);
  // A file the user opens stays where it is; the default data file moves on into the backup
  // folder, or its calls would be appended to the working file again at the next open.
  loads_.OpenForView(file, sameFile(file.toStdString(), dataFile));
  ctx_.log(QStringLiteral("Ukončeno otevírání souboru"));
}

void FileCommands::addData() {
  if (ctx_.busy()) return;
  // The view closes before anything is chosen, even if the user then cancels.
  views_.CloseView();
  FileDialogRequest r;
  r.mode = FileDialogRequest::Mode::Open;
  r.title = QStringLiteral("Přičtení dat k pracovnímu souboru");
  r.folder = q(ctx_.engine().files().WorkFolder().string());
  r.filter = qtFileFilter(bothCases(QStringLiteral(
      "Pracovní (*.ZU,SAV,RS)|*.ZU;*.SAV;*.RS|Odložené (*.ZU?)|*.ZU?|Staré (*.PX)|*.PX|Obecné (*.TEL)|*.TEL|"
      "Textové (*.TXT)|*.TXT")));
  const QString file = chooseFile(ctx_.dialogParent(), r);
  if (file.isEmpty()) return;
  const fs::path dataFile = ctx_.engine().files().FileOfKind("zu");
  // The default data file cannot be appended to itself, and sameFile also matches it when written
  // in another letter case.
  if (sameFile(file.toStdString(), dataFile)) {
    ctx_.message(QStringLiteral("WAVESND37"), QStringLiteral("Vybraný soubor nelze připojit k souboru pracovnímu."),
                 MessageKind::Error);
    return;
  }
  if (!ctx_.ask(QStringLiteral("Opravdu si přejete připojit soubor\r\n%1\r\nk pracovnímu souboru ?").arg(file))) return;
  try {
    // Appends the chosen file to the default data file. On an exception its text is shown and no
    // success is logged.
    appendFileTo(file.toStdString(), dataFile);
  } catch (const std::exception& e) {
    ctx_.message(QStringLiteral("WAVESND37"), QString::fromUtf8(e.what()), MessageKind::Error);
    return;
  }
  ctx_.message(QStringLiteral("WAVESND23"), QStringLiteral("Vybraný soubor byl připojen k souboru pracovnímu."),
               MessageKind::Information);
  ctx_.log(QStringLiteral("Připojen soubor ") + file);
}

// "Odmazání dat": archiving a working file up to a date; the view closes first, as the file may
// be rewritten under it.
void FileCommands::archiveUpTo() {
  if (ctx_.busy()) return;
  views_.CloseView();
  RunArchiveUpTo(ctx_.engine().workingFile(), ctx_.dialogParent());
}

void FileCommands::testFile() {
  if (ctx_.busy()) return;
  TTarificator& engine = ctx_.engine();
  FileDialogRequest r;
  r.mode = FileDialogRequest::Mode::Open;
  r.title = QStringLiteral("Otestování pracovního souboru");
  r.folder = q(engine.files().WorkFolder().string());
  r.filter = qtFileFilter(bothCases(QStringLiteral("Pracovní (*.ZU)|*.ZU")));
  const QString file = chooseFile(ctx_.dialogParent(), r);
  if (file.isEmpty()) return;
  if (!ctx_.ask(QStringLiteral("Test udělá zásah do souboru.\r\nOpravdu si přejete zahájit test pracovního souboru ?")))
    return;
  ctx_.log(QStringLiteral("Zahájen test pracovního souboru"));
  // Removing duplicates is optional and runs before the test. It takes the chosen file and the
  // engine's "zu" and "zl" files.
  if (ctx_.ask(QStringLiteral("Přejete si odstranit duplicitní záznamy ?"))) {
    ctx_.log(QStringLiteral("Zahájeno odstraňování duplicit"));
    try {
      // The override cursor is restored on both the normal path and the exception path, because Qt
      // stacks override cursors.
      QApplication::setOverrideCursor(Qt::WaitCursor);
      removeDuplicateLines(file.toStdString(), engine.files().FileOfKind("zu"), engine.files().FileOfKind("zl"));
      QApplication::restoreOverrideCursor();
      ctx_.message(QStringLiteral("WAVESND23"), QStringLiteral("Test a odstranění duplicit bylo provedeno."),
                   MessageKind::Information);
    } catch (const std::exception& e) {
      QApplication::restoreOverrideCursor();
      ctx_.message(QStringLiteral("WAVESND37"), QString::fromUtf8(e.what()), MessageKind::Error);
    }
    ctx_.log(QStringLiteral("Ukončeno odstraňování duplicit"));
  }
  // The test runs whether duplicate removal was skipped, succeeded or failed.
  const bool clean = engine.TestFile(file.toStdString());
  if (!clean && !engine.badRecords().empty()) ctx_.commandStatesChanged();  // "&Chybné záznamy" comes on
  ctx_.log(QStringLiteral("Ukončen test pracovního souboru"));
}

void FileCommands::pack() {
  if (ctx_.busy()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ctx_.engine().Pack();
  QApplication::restoreOverrideCursor();
}

void FileCommands::information() { host::showInformation(ctx_.host()); }

void FileCommands::end(bool fromToolButton) { host::endCommand(ctx_.host(), ctx_.dialogParent(), fromToolButton); }

// The bad lines of the last load or test, with the file they came from.
void FileCommands::badRecords() {
  TTarificator& engine = ctx_.engine();
  if (ctx_.busy() || engine.badRecords().empty()) return;
  // The bad lines are shown against the view's source file while a view has one, and otherwise
  // against the default data file.
  const QString source = views_.viewSource();
  const QString input = source.isEmpty() ? q(engine.files().FileOfKind("zu").string()) : source;
  ShowBadRecords(engine.badRecords(), fs::path(input.toStdString()), ctx_.dialogParent());
  // Lets the router check the command conditions again, including that of actionChybne.
  ctx_.commandStatesChanged();
}

// The two tools of the raw data file of some exchange families; they rewrite the default data
// file, so no load may be running.
void FileCommands::dateRepair() {
  if (ctx_.busy()) return;
  RunDateRepair(ctx_.engine().files().FileOfKind("zu"), ctx_.dialogParent());
}

void FileCommands::dataMerge() {
  if (ctx_.busy()) return;
  RunPexaMerge(ctx_.engine().files().FileOfKind("zu"), ctx_.dialogParent());
}

}  // namespace zunda::ui
