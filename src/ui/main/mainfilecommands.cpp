// The file menu's commands ("&Soubory") and idle processing.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>

#include "base/startsettings.h"
#include "core/commatext.h"
#include "ui/badrecords/badrecordswindow.h"
#include "ui/common/dialogs.h"
#include "ui/main/hostservices.h"
#include "ui/main/mainwindow.h"
#include "ui/shell/shellcontext.h"
#include "views/datafileops.h"

namespace zunda::ui {

namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8; every path and setting
// read in this file passes through it.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Patterns of the original filters, also in lower case: file names on this system are
// case-sensitive.
QString bothCases(const QString& pipeFilter) {
  // A filter here is a run of pipe-separated "caption|patterns" pairs, so only the odd indices (1,
  // 3, ...) hold patterns and the captions at even indices stay untouched. Example: "Pracovní
  // (*.ZU)|*.ZU" splits into {"Pracovní (*.ZU)", "*.ZU"}, and only "*.ZU" is expanded.
  QStringList parts = pipeFilter.split(QLatin1Char('|'));
  for (int i = 1; i < parts.size(); i += 2) {
    QStringList patterns = parts[i].split(QLatin1Char(';'));
    QStringList out;
    for (const auto& p : patterns) {
      out << p;
      // A lower-case copy is added only when it differs, so "*" and patterns already in lower case
      // are not doubled; "*.ZU;*.SAV" becomes "*.ZU;*.zu;*.SAV;*.sav".
      if (p.toLower() != p) out << p.toLower();
    }
    parts[i] = out.join(QLatin1Char(';'));
  }
  return parts.join(QLatin1Char('|'));
}

// Two paths count as one file when the filesystem reports them equivalent. Otherwise the absolute
// path strings are compared case-insensitively, which also covers a file that does not exist yet.
bool sameFile(const fs::path& a, const fs::path& b) {
  // Passing the error_code keeps exists, equivalent and absolute from throwing; a failed query
  // simply counts as false.
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec)) return true;
  return QString::fromStdString(fs::absolute(a, ec).string())
             .compare(QString::fromStdString(fs::absolute(b, ec).string()), Qt::CaseInsensitive) == 0;
}

// The number of history slots, keys H0 to H9 in the "HistOtvZuSoub" section.
constexpr int kHistorySize = 10;

}  // namespace

// With fromToolButton the default data file is opened without a dialog. The menu path lets the
// user choose a file and records it in the history. Both paths then go through the selection
// filter, close the view and open the file.
void MainWindow::commandOpen(bool fromToolButton) {
  // Ignored while a load is running, like every command in this file.
  if (loading_) return;
  log(QStringLiteral("Zahájení otevírání souboru"));
  const fs::path dataFile = engine_.files().FileOfKind("zu");
  QString file;
  if (fromToolButton) {
    file = q(dataFile.string());
  } else {
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Open;
    r.title = QStringLiteral("Otevření pracovního souboru");
    // The dialog starts at the newest history entry (H0), or at the work folder when there is none
    // yet.
    r.folder = host::readSetting(host_, "HistOtvZuSoub", "H0").empty()
                   ? q(engine_.files().WorkFolder().string())
                   : q(host::readSetting(host_, "HistOtvZuSoub", "H0"));
    r.filter = qtFileFilter(bothCases(
        QStringLiteral("Pracovní (*.ZU,SAV,RS)|*.ZU;*.SAV;*.RS|Odložené (*.ZU?)|*.ZU?|Všechny soubory (*.*)|*")));
    file = chooseFile(this, r);
    if (file.isEmpty()) {
      log(QStringLiteral("Ukončeno otevírání souboru"));
      return;
    }
    // The history of opened files, newest first.
    QStringList history{file};
    // The chosen file comes first and the old entries H0..H9 follow in their order, skipping empty
    // and already listed names, so reopening a file moves it to the front. Example: H0=A, H1=B,
    // choosing B stores B, A.
    for (int i = 0; i < kHistorySize; ++i) {
      const QString h = q(host::readSetting(host_, "HistOtvZuSoub", "H" + std::to_string(i)));
      if (!h.isEmpty() && !history.contains(h)) history << h;
    }
    // The list can reach eleven names; only the first kHistorySize are written, so the oldest
    // entry falls off.
    for (int i = 0; i < std::min<int>(kHistorySize, history.size()); ++i)
      host::writeSetting(host_, "HistOtvZuSoub", "H" + std::to_string(i), history[i].toStdString());
  }
  // The selection filter comes first; Cancel leaves the open view as it is.
  if (!askSelectionFilter()) {
    log(QStringLiteral("Ukončeno otevírání souboru"));
    return;
  }
  // The view is closed only after the filter is accepted.
  CloseView();
  log(QStringLiteral("Otevřen soubor ") + file);
  // A file the user opens stays where it is; the default data file moves on into the backup
  // folder, or its calls would be appended to the working file again at the next open.
  OpenForView(file, sameFile(file.toStdString(), dataFile));
  log(QStringLiteral("Ukončeno otevírání souboru"));
}

void MainWindow::commandAddData() {
  if (loading_) return;
  // The view is closed before the dialog, so it stays closed even when the user cancels.
  CloseView();
  FileDialogRequest r;
  r.mode = FileDialogRequest::Mode::Open;
  r.title = QStringLiteral("Přičtení dat k pracovnímu souboru");
  r.folder = q(engine_.files().WorkFolder().string());
  r.filter = qtFileFilter(bothCases(QStringLiteral(
      "Pracovní (*.ZU,SAV,RS)|*.ZU;*.SAV;*.RS|Odložené (*.ZU?)|*.ZU?|Staré (*.PX)|*.PX|Obecné (*.TEL)|*.TEL|"
      "Textové (*.TXT)|*.TXT")));
  const QString file = chooseFile(this, r);
  if (file.isEmpty()) return;
  const fs::path dataFile = engine_.files().FileOfKind("zu");
  // sameFile catches the data file under another casing or a relative path as well.
  if (sameFile(file.toStdString(), dataFile)) {
    message(QStringLiteral("WAVESND37"), QStringLiteral("Vybraný soubor nelze připojit k souboru pracovnímu."),
            MessageKind::Error);
    return;
  }
  if (!ask(QStringLiteral("Opravdu si přejete připojit soubor\r\n%1\r\nk pracovnímu souboru ?").arg(file))) return;
  // appendFileTo reports failure by exception, and its text is shown as is; the success message
  // and log entry are reached only when it returns.
  try {
    appendFileTo(file.toStdString(), dataFile);
  } catch (const std::exception& e) {
    message(QStringLiteral("WAVESND37"), QString::fromUtf8(e.what()), MessageKind::Error);
    return;
  }
  message(QStringLiteral("WAVESND23"), QStringLiteral("Vybraný soubor byl připojen k souboru pracovnímu."),
          MessageKind::Information);
  log(QStringLiteral("Připojen soubor ") + file);
}

void MainWindow::commandTestFile() {
  if (loading_) return;
  FileDialogRequest r;
  r.mode = FileDialogRequest::Mode::Open;
  r.title = QStringLiteral("Otestování pracovního souboru");
  r.folder = q(engine_.files().WorkFolder().string());
  r.filter = qtFileFilter(bothCases(QStringLiteral("Pracovní (*.ZU)|*.ZU")));
  const QString file = chooseFile(this, r);
  if (file.isEmpty()) return;
  if (!ask(QStringLiteral("Test udělá zásah do souboru.\r\nOpravdu si přejete zahájit test pracovního souboru ?")))
    return;
  log(QStringLiteral("Zahájen test pracovního souboru"));
  if (ask(QStringLiteral("Přejete si odstranit duplicitní záznamy ?"))) {
    log(QStringLiteral("Zahájeno odstraňování duplicit"));
    try {
      // There is no guard object, so the catch restores the cursor itself; both paths must restore
      // it once.
      QApplication::setOverrideCursor(Qt::WaitCursor);
      removeDuplicateLines(file.toStdString(), engine_.files().FileOfKind("zu"), engine_.files().FileOfKind("zl"));
      QApplication::restoreOverrideCursor();
      message(QStringLiteral("WAVESND23"), QStringLiteral("Test a odstranění duplicit bylo provedeno."),
              MessageKind::Information);
    } catch (const std::exception& e) {
      QApplication::restoreOverrideCursor();
      message(QStringLiteral("WAVESND37"), QString::fromUtf8(e.what()), MessageKind::Error);
    }
    log(QStringLiteral("Ukončeno odstraňování duplicit"));
  }
  // The test runs whether or not duplicates were removed. The menus are refreshed only when it
  // fails and leaves bad records behind.
  const bool clean = engine_.TestFile(file.toStdString());
  if (!clean && !engine_.badRecords().empty()) updateMenuStates();
  log(QStringLiteral("Ukončen test pracovního souboru"));
}

void MainWindow::commandPack() {
  if (loading_) return;
  // The wait cursor covers the whole Pack call.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  engine_.Pack();
  QApplication::restoreOverrideCursor();
}

void MainWindow::commandInformation() { host::showInformation(host_); }

// Called at idle moments: it refreshes the user label, the Open button and the help items, then
// tries the overflow import.
void MainWindow::idleProcessing() {
  if (loading_) return;
  // The name of the supplier data: the first field of its line.
  QString user;
  // The label shows the first comma field of the first USR line; an empty USR or an empty line
  // leaves it blank.
  if (!engine_.data().USR.empty()) {
    const auto fields = parseCommaText(engine_.data().USR.front());
    if (!fields.empty()) user = q(fields.front());
  }
  // Text is set only when it changes, so idle calls do not repaint the label needlessly.
  if (currentUser_->text() != user) currentUser_->setText(user);
  std::error_code ec;
  // Open is enabled when either the default data file or the engine's working file exists; errors
  // count as missing.
  const bool dataExists = fs::exists(engine_.files().FileOfKind("zu"), ec) || fs::exists(engine_.workingFile(), ec);
  if (QAction* open = action(QStringLiteral("spiOpen"))) open->setEnabled(dataExists);
  const fs::path home = engine_.files().HomeFolder();
  // These help items are built hidden and appear only while the matching .HLP file is in the home
  // folder.
  if (QAction* a = action(QStringLiteral("actionNavod"))) a->setVisible(fs::exists(home / "ZUMAN.HLP", ec));
  if (QAction* a = action(QStringLiteral("actionInstalace"))) a->setVisible(fs::exists(home / "ZUINST.HLP", ec));
  // Once a failed import has set overflowSuppressed_, idle processing stops calling the import.
  if (!overflowSuppressed_) runOverflowImport();
}

void MainWindow::runOverflowImport() {
  // Runs only when the OvBuff start setting is true. The buffer name comes from OvBName,
  // "Zunda.Rs" by default, and a relative name is taken inside the work folder.
  if (loading_ || !host::readBoolSetting(host_, std::string(startkey::Section), std::string(startkey::OvBuff), false))
    return;
  const std::string name = host::readSetting(host_, std::string(startkey::Section), std::string(startkey::OvBName), "Zunda.Rs");
  fs::path buffer = name;
  if (buffer.is_relative()) buffer = engine_.files().WorkFolder() / buffer;
  std::error_code ec;
  // Does nothing unless the buffer or its pending name exists.
  if (!fs::exists(buffer, ec) && !fs::exists(pendingOverflowName(buffer), ec)) return;
  try {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto bytes =
        importOverflowBuffer(buffer, engine_.files().FileOfKind("sav"), engine_.files().FileOfKind("zu"));
    QApplication::restoreOverrideCursor();
    // A beep signals that bytes were imported; a result of zero stays silent.
    if (bytes > 0) QApplication::beep();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    // Told once: the ".RS$" file stays for the next start instead of a message at every idle moment.
    overflowSuppressed_ = true;
    // The error reaches the handler only when a current ShellContext exists.
    if (auto* ctx = ShellContext::current()) ctx->handleException(QString::fromUtf8(e.what()));
  }
}

// The bad lines of the last load or test, with the file they came from.
void MainWindow::commandBadRecords() {
  // Without bad records there is nothing to show.
  if (loading_ || engine_.badRecords().empty()) return;
  // The records belong to the file the view was loaded from, or to the default data file when
  // viewSource_ is empty.
  const QString input = viewSource_.isEmpty() ? q(engine_.files().FileOfKind("zu").string()) : viewSource_;
  ShowBadRecords(engine_.badRecords(), fs::path(input.toStdString()), this);
  // The menu states are refreshed after the window returns.
  updateMenuStates();
}

}  // namespace zunda::ui
