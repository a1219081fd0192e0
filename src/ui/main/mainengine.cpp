// The main window as the engine's host: the start and finish, the handlers of the engine's
// events, and the loads that run in a worker thread.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <cmath>

#include "core/strutil.h"
#include "engine/inputbackup.h"
#include "exchange/maintenance.h"
#include "shell/runprogram.h"
#include "shell/windowsettings.h"
#include "tariffs/renumbering.h"
#include "tariffs/tzudm2002.h"
#include "ui/install/installdialog.h"
#include "ui/main/hostservices.h"
#include "ui/main/listframe.h"
#include "ui/main/loadrunner.h"
#include "ui/main/logindialog.h"
#include "ui/main/mainwindow.h"
#include "ui/main/recordtableview.h"
#include "ui/main/reportdialog.h"
#include "ui/shell/shellcontext.h"
#include "ui/shell/shellhost.h"
#include "users/login.h"
#include "views/datafileops.h"
#include "views/selectionfilter.h"

namespace zunda::ui {

namespace {

// fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Gauge texts are padded to 23 characters, as the status bar showed them.
QString gaugeText(const QString& t) { return t.leftJustified(23, QLatin1Char(' ')); }

}  // namespace

void MainWindow::wireEngine() {
  TTarificator& e = engine_;
  // These start settings of the engine are fixed each time the handlers are attached.
  e.SaveToTypeFile = true;
  e.EraseTFData = false;
  e.LoadingMode = TLoadingMode::lmFileOnly;

  // Without a host, every logon counts as accepted.
  e.OnLogOn = [this](std::string& path, bool& logged) { logged = host_ ? host_->OnLogOn(path) : true; };

  e.OnDefineExchange = [this](std::string& path, bool& defined) {
    if (host_) {
      defined = host_->defineWorkFolder(path);
    } else {
      // Without a host, the work folder gets DATA and BCKP subfolders, with errors ignored. The
      // step succeeds only if the configuration data file already exists.
      std::error_code ec;
      const fs::path work = engine_.files().WorkFolder();
      fs::create_directories(work / "DATA", ec);
      fs::create_directories(work / "BCKP", ec);
      defined = fs::exists(engine_.files().FileOfKind("dt"), ec);
    }
    if (defined) return;
    // No configuration data file: the exchange installation decides whether the program runs.
    std::uint8_t code = 5;
    // The installer may write its own code. The code replaces InstalledOperationKind only when the
    // installation succeeded.
    defined = InstallExchange(this, true, engine_.files().FileOfKind("dt").string(), code);
    if (defined) engine_.InstalledOperationKind = code;
  };

  e.OnInit = [this](bool& goNext) {
    try {
      const TConfig& c = engine_.config();
      if (c.syTypeLoading) {
        // These actions are disabled when syTypeLoading is set, and are left as they are
        // otherwise.
        for (const char* name : {"actionTesty", "actionArchivace", "actionDearchivace", "actionManazer", "popVymazat"})
          if (QAction* a = action(QString::fromLatin1(name))) a->setEnabled(false);
      }
      // The exchange type is matched by prefix, ignoring case. Visibility is set in both
      // directions, so these actions also hide for other types.
      const bool pexa = istartsWith(c.exCurrentType, "PEXA") || istartsWith(c.exCurrentType, "TLINE") ||
                        istartsWith(c.exCurrentType, "CTLINE");
      for (const char* name : {"separatorPexa", "actionOpravaDatumu", "actionSlouceniDat"})
        if (QAction* a = action(QString::fromLatin1(name))) a->setVisible(pexa);
      runOverflowImport();
      captureAllowed_ = c.comCanOpen || c.fiExternalRoutineLoading;
      updateMenuStates();
      if (host_) {
        const TzuDM2002& tables = engine_.tables();
        // A number is accepted only when it is non-empty and setClientPlace takes it.
        auto accept = [this](const std::string& n) { return !n.empty() && engine_.setClientPlace(n); };
        auto renumber = [&tables](const std::string& n) {
          // The number is converted with a leading "0". If "123" converts to an empty string,
          // "123" itself is kept.
          const std::string renumbered = tables.renumbering().convertOldNumber("0" + n);
          return renumbered.empty() ? n : renumbered;
        };
        auto number = host_->askOwnNumber(c.syCallerNumber, accept, renumber, accept);
        // A dialog for the own number that returns nothing stops the start.
        if (!number) goNext = false;
      }
    } catch (const std::exception& ex) {
      if (auto* ctx = ShellContext::current()) ctx->handleException(QString::fromUtf8(ex.what()));
      goNext = false;
    }
  };

  e.OnPassword = [this](bool& goNext) {
    std::string owner = accountFullName();
    // The registered owner, when set, replaces the account's full name.
    if (auto* ctx = ShellContext::current()) owner = ctx->system.RegOwner.empty() ? owner : ctx->system.RegOwner;
    StartCheckResult r;
    try {
      UserStore store(UserStore::defaultLocation(engine_.files().baseName()));
      r = startCheck(engine_.config(), store, [this](const std::string& name) { return askCredentials(this, name); },
                     owner);
    } catch (const std::exception& ex) {
      if (auto* ctx = ShellContext::current()) ctx->handleException(QString::fromUtf8(ex.what()));
      // An exception in the check counts as a refused login.
      r.allowed = false;
    }
    if (!r.allowed) {
      ShowMessageWithSound(QStringLiteral("WAVESND37"), QString::fromUtf8(kAccessDeniedMessage.data()),
                           MessageKind::Error, true, this);
      // Marking the start as failed makes OnFine answer no, so the finish saves nothing.
      startFailed_ = true;
      goNext = false;
      return;
    }
    if (auto* ctx = ShellContext::current()) {
      // With no logged-on user name, the log names the registered owner.
      ctx->log.LogName = r.logUserName.empty() ? ctx->system.RegOwner : r.logUserName;
      ctx->errors.UserName = ctx->log.LogName;
      ctx->writeLog(QStringLiteral("Iniciace programu ..."));
    }
  };

  e.OnFine = [this](bool& goNext) {
    if (viewOpen_) CloseView();
    // A failed start stops the finish from going on.
    goNext = !startFailed_;
  };

  if (host::hasSwitch(host_, "SetSpecialLog"))
    e.OnLog = [this](TDateTime, const std::string& text, const std::string& operation) {
      const QString line = QStringLiteral("%1 [%2]").arg(q(text), q(operation));
      // The handler may fire in the worker, so the line is posted to the window.
      runner_->postToWindow([this, line] { log(line); });
    };

  // ---- Events of a load (they fire in the load's worker thread).
  e.OnOpen = [this](const std::string& file) {
    std::error_code ec;
    std::string memoFile = file;
    // The memo describes the input file when it exists, and the working file otherwise.
    if (!fs::exists(memoFile, ec)) memoFile = engine_.workingFile().string();
    QStringList memo;
    for (const auto& line : workingFileMemo(memoFile)) memo << q(line);
    openingMemo_ = memo;
    // Room for the stored records and about as many lines as the input can hold.
    std::size_t expected = static_cast<std::size_t>(fs::file_size(engine_.workingFile(), ec) / TPhoneX::kSize);
    // An unreadable working file counts as 0 records.
    if (ec) expected = 0;
    const auto inputSize = fs::file_size(file, ec);
    // The input adds its size divided by the mask size plus 2, plus 16. For example, 10000 bytes
    // with a mask of 48 add 10000/50 + 16 = 216.
    if (!ec && engine_.config().exMaskSize > 0) expected += inputSize / (engine_.config().exMaskSize + 2u) + 16;
    // The expected count only reserves room; the store grows beyond it.
    views_.beginLoad(ViewLists::of(engine_.data()), expected);
  };
  e.OnSave = [this](const TPhoneX& data) {
    // Cancellation is checked when the store's size is a multiple of 4096. This includes 0, so the
    // first record is checked too.
    if ((views_.store().size() & 0xFFF) == 0) runner_->checkCancel();
    views_.add(data, [this](TPhoneX& r) { return engine_.Evaluate(r); });
  };
  e.OnDone = [this] { views_.finishLoad(); };
  e.OnProcessed = [this] { runner_->checkCancel(); };
  e.OnProgressSet = [this](std::int64_t, std::int64_t max, bool visible, TColor, const std::string& text,
                           std::int64_t position) {
    // The range and the text are set before the position, so a poll does not scale a new position
    // against an old range.
    runner_->setRange(max, visible, q(text));
    runner_->setProgress(position);
  };
  e.OnProgress = [this](const std::string&, std::int64_t position) {
    runner_->setProgress(position);
    // Cancellation is checked only at positions exactly divisible by 1024. Positions that step
    // over such a value are not checked here.
    if ((position & 0x3FF) == 0) runner_->checkCancel();
  };
  e.OnSound = [this](TSoundType sound) {
    // Sounds and cursors are posted without waiting, so the worker is not held up by them.
    runner_->postToWindow([sound] {
      if (auto* ctx = ShellContext::current()) ctx->sounds.play(sound);
    });
  };
  e.OnCursor = [this](int cursor) {
    runner_->postToWindow([cursor] {
      // The wait cursor is pushed only for the busy cursor. Any other value pops one only if one
      // is set.
      if (cursor == kBusyCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
      else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    });
  };
  e.OnRun = [](const std::string& exec, const std::string& parameters, bool& ok) {
    // This runs in the thread that fires the event, without going to the window.
    ok = RunProgram(exec, parameters, true);
  };
  e.OnEdit = [this](const std::string& file) {
    runner_->postToWindow([this, file] { log(QStringLiteral("Editace souboru: ") + q(file)); });
  };
  e.OnError = [this](const std::string& own, const std::string&) {
    // The worker blocks until the message has been shown. The second text is ignored.
    runner_->onWindow([this, own] {
      ShowMessageWithSound(QStringLiteral("WAVESND37"), q(own), MessageKind::Error, true, this);
    });
  };
  e.OnAbortConfirm = [this](TAbortProcess why, bool& canAbort) {
    // For other reasons, canAbort is left as the engine set it.
    if (why != TAbortProcess::abBadLoading) return;  // other reasons never abort
    // canAbort is written through a reference. That holds because onWindow waits for the window to
    // answer.
    runner_->onWindow([this, &canAbort] {
      canAbort = ask(QStringLiteral("Při načítání dat dochází stále k chybám.\r\nPřejete si přerušit proces načítání?"));
    });
  };
  e.OnReport = [this](std::int64_t lines, std::int64_t done, std::int64_t size, bool& accept) {
    // The report dialog runs on the window's thread, and its answer returns to the worker through
    // accept.
    runner_->onWindow([this, lines, done, size, &accept] { showLoadReport(this, lines, done, size, accept); });
  };
  e.OnDuplicate = [this] {
    runner_->postToWindow([this] { log(QStringLiteral("Odstraňování duplicit z prac. souboru")); });
    MaintenanceEvents events;
    events.message = [this](const std::string& text, MessageKind kind) {
      runner_->onWindow([this, text, kind] {
        message(kind == MessageKind::Error ? QStringLiteral("WAVESND37") : QStringLiteral("WAVESND23"), q(text), kind);
      });
    };
    MaintenanceFiles files{engine_.files().FileOfKind("$$$"), engine_.files().FileOfKind("bad"),
                           engine_.files().FileOfKind("del")};
    // The duplicate check runs in the thread that fires the event. Only its messages go to the
    // window, one by one and blocking.
    markWorkingFileDuplicates(engine_.workingFile(), files, events);
  };
  e.OnRemoveFile = [this](const std::string& file, DateTimeRec when) {
    // The input is moved only when runLoad was asked to move it and the engine names a file.
    if (!moveInput_ || file.empty()) return;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;
    try {
      moveToBackup(file, file, engine_.files().BackupFolder(), when);
    } catch (const std::exception& ex) {
      const QString text = QString::fromUtf8(ex.what());
      // A failed move does not stop the load; the error is handed to the window without waiting.
      runner_->postToWindow([text] {
        if (auto* ctx = ShellContext::current()) ctx->handleException(text);
      });
    }
  };
  e.OnMessage = [this](const std::string& text, MessageKind kind) {
    runner_->onWindow([this, text, kind] {
      // The sound follows the kind: error, warning, and anything else.
      const QString wave = kind == MessageKind::Error     ? QStringLiteral("WAVESND37")
                           : kind == MessageKind::Warning ? QStringLiteral("WAVESND22")
                                                          : QStringLiteral("WAVESND23");
      message(wave, q(text), kind);
    });
  };
  e.OnQuestion = [this](const std::string& question) {
    bool yes = false;
    // The question is held by reference while the worker waits for the answer.
    runner_->onWindow([this, &question, &yes] { yes = ask(q(question)); });
    return yes;
  };
  e.OnTornTail = [this](const std::string& file, std::uint64_t bytes, std::int64_t records) {
    const QString text = QStringLiteral("%1%2 (%3 B, %4 celých záznamů)")
                             .arg(q(std::string(enginelog::TornTail)), q(file))
                             .arg(bytes)
                             .arg(records);
    runner_->postToWindow([text] {
      if (auto* ctx = ShellContext::current()) {
        try {
          // An error while writing the log is swallowed, so a torn tail never breaks the posted
          // call.
          ctx->errors.LogError('W', text.toStdString());
        } catch (const std::exception&) {
        }
      }
    });
  };

  // The gauge follows the worker's progress a few times a second.
  auto* poll = new QTimer(this);
  poll->setObjectName(QStringLiteral("gaugePoll"));
  poll->setInterval(100);
  connect(poll, &QTimer::timeout, this, [this] {
    if (!loading_) return;
    const LoadRunner::Progress p = runner_->progress();
    // Past the early return, loading_ is true, so the gauge is shown on every tick.
    gauge_->setVisible(p.visible || loading_);
    // With no positive range the gauge spans 0 to 0; otherwise it spans thousandths.
    const int max = p.max > 0 ? 1000 : 0;
    gauge_->setRange(0, max);
    const int value = p.max > 0 ? static_cast<int>(std::min<std::int64_t>(1000, p.position * 1000 / p.max)) : 0;
    gauge_->setValue(value);
    // An empty text keeps the last one, such as the "Čtení dat" set by runLoad.
    if (!p.text.isEmpty()) gaugeText_->setText(gaugeText(p.text));
    setAppTitle(QStringLiteral("Zunda %1%").arg(std::lround(value / 10.0)));
  });
  poll->start();
}

bool MainWindow::startEngine() {
  views_.clear();
  // The value is set to 5 before every init, so the installer's code from an earlier start does
  // not carry over.
  engine_.InstalledOperationKind = 5;
  bool ok = false;
  try {
    ok = engine_.InternalExchangeInit();
  } catch (const std::exception& ex) {
    startFailed_ = true;
    ShowMessageWithSound(QStringLiteral("WAVESND37"),
                         QStringLiteral("Program nedokázal správně nastartovat.\r\nMohl se vyskytnout problém v "
                                        "definičním souboru !"),
                         MessageKind::Error, true, this);
    if (auto* ctx = ShellContext::current()) ctx->handleException(QString::fromUtf8(ex.what()));
    return false;
  }
  if (!ok) return false;
  if (host_) {
    host_->setConfiguration(&engine_.config());
    host_->placeOfOwnNumber = [this](const TConfig& c) {
      return engine_.tables().DescribeNumber(c.syCallerNumber, c.fiIdNations, c.syCallerUTO, c.fiIdForeign).text;
    };
    if (host_->headerWidthsResetPending) {
      resetHeaderWidths(engine_.config());
      host_->headerWidthsResetPending = false;
    }
  }
  rebuildLayout();
  rebuildFilter();
  // After a successful start, the tool bar gets preset 0 and then the saved layout. The idle timer
  // starts, and one idle pass runs at once.
  applyToolBarPreset(0);
  restoreToolBarLayout();
  idleTimer_->start();
  idleProcessing();
  return true;
}

void MainWindow::finishEngine(bool goNext) {
  // The view is closed before the finish, so no page still shows records when the engine ends.
  if (viewOpen_) CloseView();
  engine_.InternalExchangeDone(goNext);
  if (host_) host_->setConfiguration(nullptr);
}

bool MainWindow::runLoad(const QString& file, TLoadingMode mode, bool moveInput) {
  if (loading_) return false;
  // OnRemoveFile reads this flag in the worker to decide whether the input goes to the backup.
  moveInput_ = moveInput;
  setLoadingState(true);
  gaugeText_->setText(gaugeText(QStringLiteral("Čtení dat")));
  // Overflow handling is suppressed for the length of the load and turned back on afterwards.
  setOverflowSuppressed(true);
  rebuildLayout();
  rebuildFilter();
  engine_.LoadingMode = mode;
  loadClock_.start();
  const std::string name = file.toStdString();
  bool ok = false;
  bool finished = false;
  // ok is set through a reference. That holds because finished is delivered inside waitForEnd and
  // the connection is removed before return.
  auto connection = connect(runner_.get(), &LoadRunner::finished, this, [&ok, &finished](bool result) {
    ok = result;
    finished = true;
  });
  runner_->start([this, name] {
    int count = 0;
    return engine_.LoadFromData(name, count, true);
  });
  runner_->waitForEnd();
  disconnect(connection);
  (void)finished;
  setOverflowSuppressed(false);
  setLoadingState(false);
  engine_.LoadingMode = TLoadingMode::lmFileOnly;
  return ok;
}

bool MainWindow::OpenForView(const QString& file, bool moveInput) {
  if (loading_) return false;
  if (viewOpen_) CloseView();
  const bool ok = runLoad(file, TLoadingMode::lmFileOnly, moveInput);
  const LoadSummary& s = engine_.lastLoad();
  std::error_code ec;
  bool opened = false;
  if (runner_->cancelled()) {
    views_.clear();  // a stopped load shows nothing; the working file is as it was
  } else if (!ok) {
    // The failure text is chosen in this order: the engine's error text, a file that exists, and a
    // missing file.
    if (s.end == LoadEnd::AbortedByError && !s.errorText.empty()) {
      message(QStringLiteral("WAVESND37"),
              QStringLiteral("Data se nepodařilo sestavit\r\n\r\n{%1}").arg(q(s.errorText)), MessageKind::Error);
    } else if (fs::exists(file.toStdString(), ec)) {
      message(QStringLiteral("WAVESND37"),
              QStringLiteral("Soubor %1 se nepodařilo zcela načíst, zřejmě obsahuje chyby").arg(file), MessageKind::Error);
    } else {
      message(QStringLiteral("WAVESND22"), QStringLiteral("Soubor %1 nebyl nalezen v aktuálním adresáři").arg(file),
              MessageKind::Warning);
    }
  } else {
    if (!engine_.badRecords().empty())
      message(QStringLiteral("WAVESND23"),
              QStringLiteral("Soubor obsahuje nějaké chybné záznamy,\r\nkteré si můžete prohlédnout a opravit."),
              MessageKind::Information);
    if (views_.store().empty()) {
      message(QStringLiteral("WAVESND23"), QStringLiteral("Nebyl nalezen žádný vyhovující záznam."),
              MessageKind::Information);
    } else {
      // The models are attached before the memo and the tabs are filled from the new store.
      attachViews();
      fillMemoAfterLoad();
      buildTabs();
      viewOpened(file);
      if (auto* ctx = ShellContext::current()) ctx->sounds.PlayWave(QStringLiteral("WAVESND23"));
      opened = true;
    }
  }
  updateMenuStates();
  emit loadFinished(opened);
  // A close asked for during the load is carried out afterwards, from the event loop.
  if (closing_) QTimer::singleShot(0, this, &QWidget::close);
  return opened;
}

bool MainWindow::UpdateWorkingFileOnly(const QString& file) {
  if (loading_) return false;
  if (viewOpen_) CloseView();
  const bool ok = runLoad(file, TLoadingMode::lmFileUpdateOnly, true);
  // No view opens: the records the load handed over are not kept.
  views_.clear();
  if (!ok) log(QStringLiteral("Soubor %1 nebyl nalezen v aktuálním adresáři").arg(file));
  if (closing_) QTimer::singleShot(0, this, &QWidget::close);
  return ok;
}

bool MainWindow::OpenRecords(const QString& name, const std::vector<TPhoneX>& records) {
  if (loading_) return false;
  if (viewOpen_) CloseView();
  std::size_t next = 0;
  // Each call hands out the next record and reports the total as max. With 3 records, calls
  // deliver records 0, 1 and 2, and the fourth reports valid as false.
  engine_.OnGetItem = [&records, &next](TPhoneX& data, bool& valid, int& max) {
    max = static_cast<int>(records.size());
    valid = next < records.size();
    if (valid) data = records[next++];
  };
  // records and next are captured by reference. That holds because runLoad waits for the worker,
  // and the handler is removed right after.
  const bool ok = runLoad(name, TLoadingMode::lmMemoryOnly, false);
  engine_.OnGetItem = nullptr;
  // A failed or empty load leaves nothing in the views. "No matching record" is shown only when
  // the load succeeded.
  if (!ok || views_.store().empty()) {
    views_.clear();
    if (ok)
      message(QStringLiteral("WAVESND23"), QStringLiteral("Nebyl nalezen žádný vyhovující záznam."),
              MessageKind::Information);
    return false;
  }
  attachViews();
  fillMemoAfterLoad();
  buildTabs();
  viewOpened(name);
  emit loadFinished(true);
  return true;
}

void MainWindow::Refilter() {
  if (!viewOpen_ || loading_) return;
  // The header widths are saved before the models are detached, so the rebuilt pages keep them.
  storeHeaderWidths();
  setLoadingState(true);
  gaugeText_->setText(gaugeText(QStringLiteral("Příprava")));
  rebuildLayout();
  rebuildFilter();
  loadClock_.start();
  // Every model is detached and every check list emptied before the worker rewrites the store
  // under them.
  general_->recordModel()->detach();
  for (ListFrame* f : frames_) {
    f->table()->recordModel()->detach();
    f->list().clear();
  }
  const ViewLists lists = ViewLists::of(engine_.data());
  runner_->start([this, lists] {
    views_.refilter(lists, [this](TPhoneX& r) { return engine_.Evaluate(r); });
    return true;
  });
  runner_->waitForEnd();
  setLoadingState(false);
  // The memo is cleared, so fillMemoAfterLoad does not repeat the lines of the earlier load.
  openingMemo_.clear();
  attachViews();
  fillMemoAfterLoad();
  buildTabs();
  viewOpened(viewSource_);
}

void MainWindow::RefreshNames() {
  if (!viewOpen_ || loading_) return;
  setLoadingState(true);
  // This goes around runLoad: the layout and the filter stay as they are, and the job's result is
  // not read.
  runner_->start([this] {
    for (TPhoneX& r : views_.store()) engine_.Reprice(true, r);
    return true;
  });
  runner_->waitForEnd();
  setLoadingState(false);
  // Cached prices and drawn cells are dropped, so every page shows the new names and prices.
  priceCache_.clear();
  general_->recordModel()->invalidateCells();
  for (ListFrame* f : frames_) f->table()->recordModel()->invalidateCells();
}

}  // namespace zunda::ui
