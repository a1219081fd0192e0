// The handlers of the engine's events: the start and finish, and the events of a load (the
// calls go into the views' store in the worker thread; questions and messages are handed to the
// window's thread).
#include <QApplication>
#include <QStringList>

#include "core/strutil.h"
#include "engine/inputintake.h"
#include "exchange/maintenance.h"
#include "shell/runprogram.h"
#include "tariffs/renumbering.h"
#include "tariffs/tzudm2002.h"
#include "ui/capture/texteditordialog.h"
#include "ui/common/commandcontext.h"
#include "ui/install/installdialog.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/loadrunner.h"
#include "ui/main/logindialog.h"
#include "ui/main/reportdialog.h"
#include "ui/main/viewcontroller.h"
#include "ui/shell/hostservices.h"
#include "ui/shell/shellcontext.h"
#include "ui/shell/shellhost.h"
#include "users/login.h"
#include "views/datafileops.h"

namespace zunda::ui {

namespace {

// Converts the engine's std::string values for Qt; fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Binds the engine's callbacks to this controller. Every handler captures this, which is why
// detachEngine clears them. The start handlers run in order (log on, define the exchange, init,
// password, finish). The load handlers run in the load's worker thread and reach the window only
// through runner_.
void LoadController::wireEngine() {
  TTarificator& e = engine_;
  e.SaveToTypeFile = true;
  e.EraseTFData = false;
  e.LoadingMode = TLoadingMode::lmFileOnly;

  // With no host, log-on always succeeds.
  e.OnLogOn = [this](std::string& path, bool& logged) { logged = host_ ? host_->OnLogOn(path) : true; };

  e.OnDefineExchange = [this](std::string& path, bool& defined) {
    if (host_) {
      defined = host_->defineWorkFolder(path);
    } else {
      // With no host, the DATA and BCKP folders are created, ignoring any errors, and the exchange
      // counts as defined only when the "dt" file exists.
      std::error_code ec;
      const fs::path work = engine_.files().WorkFolder();
      fs::create_directories(work / "DATA", ec);
      fs::create_directories(work / "BCKP", ec);
      defined = fs::exists(engine_.files().FileOfKind("dt"), ec);
    }
    if (defined) return;
    // No configuration data file: the exchange installation decides whether the program runs.
    std::uint8_t code = 5;
    defined = InstallExchange(ctx_.dialogParent(), true, engine_.files().FileOfKind("dt").string(), code);
    if (defined) engine_.InstalledOperationKind = code;
  };

  e.OnInit = [this](bool& goNext) {
    try {
      const TConfig& c = engine_.config();
      // The window's checks: the commands' states follow the settings just read (raw-byte
      // loading, the exchange family, the capture), and the overflow buffer is imported.
      emit engineInitialised();
      if (host_) {
        const TzuDM2002& tables = engine_.tables();
        // The number is accepted only when it is non-empty and the engine takes it as the client
        // place.
        auto accept = [this](const std::string& n) { return !n.empty() && engine_.setClientPlace(n); };
        // The number is looked up with a leading "0" (for example, "123" is looked up as "0123").
        // When the table has no new form, the number is returned unchanged.
        auto renumber = [&tables](const std::string& n) {
          const std::string renumbered = tables.renumbering().convertOldNumber("0" + n);
          return renumbered.empty() ? n : renumbered;
        };
        auto number = host_->askOwnNumber(c.syCallerNumber, accept, renumber, accept);
        // A missing own number stops the start.
        if (!number) goNext = false;
      }
    } catch (const std::exception& ex) {
      // Any std::exception during init is reported through the shell context, if there is one, and
      // stops the start.
      if (auto* ctx = ShellContext::current()) ctx->handleException(QString::fromUtf8(ex.what()));
      goNext = false;
    }
  };

  e.OnPassword = [this](bool& goNext) {
    std::string owner = accountFullName();
    // A non-empty registered owner replaces the account's full name.
    if (auto* ctx = ShellContext::current()) owner = ctx->system.RegOwner.empty() ? owner : ctx->system.RegOwner;
    StartCheckResult r;
    try {
      UserStore store(UserStore::defaultLocation(engine_.files().baseName()));
      r = startCheck(engine_.config(), store,
                     [this](const std::string& name) { return askCredentials(ctx_.dialogParent(), name); },
                     owner);
    } catch (const std::exception& ex) {
      if (auto* ctx = ShellContext::current()) ctx->handleException(QString::fromUtf8(ex.what()));
      r.allowed = false;
    }
    // A refusal also sets startFailed_, so OnFine later passes goNext = false as well.
    if (!r.allowed) {
      message(QStringLiteral("WAVESND37"), QString::fromUtf8(kAccessDeniedMessage.data()), MessageKind::Error);
      startFailed_ = true;
      goNext = false;
      return;
    }
    if (auto* ctx = ShellContext::current()) {
      // If the check gave no log user name, the log uses the registered owner.
      ctx->log.LogName = r.logUserName.empty() ? ctx->system.RegOwner : r.logUserName;
      ctx->errors.UserName = ctx->log.LogName;
      ctx->writeLog(QStringLiteral("Iniciace programu ..."));
    }
  };

  e.OnFine = [this](bool& goNext) {
    if (views_.isViewOpen()) views_.CloseView();
    // OnFine closes any open view and continues only if the password step did not fail.
    goNext = !startFailed_;
  };

  // The special log is attached only when the host has this switch. The line is formatted in the
  // calling thread and written in the window's thread.
  if (host::hasSwitch(host_, "SetSpecialLog"))
    e.OnLog = [this](TDateTime, const std::string& text, const std::string& operation) {
      const QString line = QStringLiteral("%1 [%2]").arg(q(text), q(operation));
      runner_->postToWindow([this, line] { ctx_.log(line); });
    };

  // ---- Events of a load (they fire in the load's worker thread).
  e.OnOpen = [this](const std::string& file) {
    std::error_code ec;
    // Room for the stored records and about as many lines as the input can hold.
    std::size_t expected = static_cast<std::size_t>(fs::file_size(engine_.workingFile(), ec) / TPhoneX::kSize);
    if (ec) expected = 0;
    const auto inputSize = fs::file_size(file, ec);
    if (!ec && engine_.config().exMaskSize > 0) expected += inputSize / (engine_.config().exMaskSize + 2u) + 16;
    views_.views().beginLoad(ViewLists::of(engine_.data()), expected);
  };
  e.OnSave = [this](const TPhoneX& data) {
    RecordViews& views = views_.views();
    // Cancellation is checked only when the store's size is a multiple of 4096, so once per 4096
    // records.
    if ((views.store().size() & 0xFFF) == 0) runner_->checkCancel();
    // Each record is evaluated by the engine as the views add it.
    views.add(data, [this](TPhoneX& r) { return engine_.Evaluate(r); });
  };
  e.OnDone = [this] { views_.views().finishLoad(); };
  e.OnProcessed = [this] { runner_->checkCancel(); };
  e.OnProgressSet = [this](std::int64_t, std::int64_t max, bool visible, TColor, const std::string& text,
                           std::int64_t position) {
    runner_->setRange(max, visible, q(text));
    runner_->setProgress(position);
  };
  e.OnProgress = [this](const std::string&, std::int64_t position) {
    runner_->setProgress(position);
    // Cancellation is checked only when the position is a multiple of 1024, for example at 2048.
    if ((position & 0x3FF) == 0) runner_->checkCancel();
  };
  e.OnSound = [this](TSoundType sound) {
    // Sounds, cursors and log lines are posted with captured copies, so the worker thread does not
    // wait for them.
    runner_->postToWindow([sound] {
      if (auto* ctx = ShellContext::current()) ctx->sounds.play(sound);
    });
  };
  e.OnCursor = [this](int cursor) {
    runner_->postToWindow([cursor] {
      // Any cursor value other than the busy one restores the cursor, and only if an override is
      // active.
      if (cursor == kBusyCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
      else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    });
  };
  e.OnRun = [](const std::string& exec, const std::string& parameters, bool& ok) {
    ok = RunProgram(exec, parameters, true);
  };
  e.OnEdit = [this](const std::string& file) {
    runner_->onWindow([this, file] {
      ctx_.log(QStringLiteral("Editace souboru: ") + q(file));
      ShowTextEditor(q(file), ctx_.dialogParent());  // the load reads the file when the editor closes
    });
  };
  e.OnError = [this](const std::string& own, const std::string&) {
    runner_->onWindow([this, own] {
      message(QStringLiteral("WAVESND37"), q(own), MessageKind::Error);
    });
  };
  e.OnAbortConfirm = [this](TAbortProcess why, bool& canAbort) {
    if (why != TAbortProcess::abBadLoading) return;  // other reasons never abort
    // canAbort is captured by reference and written by the window's question. The handler relies
    // on onWindow having run the lambda before it returns.
    runner_->onWindow([this, &canAbort] {
      canAbort =
          ctx_.ask(QStringLiteral("Při načítání dat dochází stále k chybám.\r\nPřejete si přerušit proces načítání?"));
    });
  };
  e.OnReport = [this](std::int64_t lines, std::int64_t done, std::int64_t size, bool& accept) {
    // accept is written by the report dialog in the window's thread through the captured
    // reference.
    runner_->onWindow(
        [this, lines, done, size, &accept] { showLoadReport(ctx_.dialogParent(), lines, done, size, accept); });
  };
  // Logs the start, then marks duplicates in the working file using the "$$$", "bad" and "del"
  // files. The maintenance messages are shown in the window, with the error sound only for errors.
  e.OnDuplicate = [this] {
    runner_->postToWindow([this] { ctx_.log(QStringLiteral("Odstraňování duplicit z prac. souboru")); });
    MaintenanceEvents events;
    events.message = [this](const std::string& text, MessageKind kind) {
      runner_->onWindow([this, text, kind] {
        message(kind == MessageKind::Error ? QStringLiteral("WAVESND37") : QStringLiteral("WAVESND23"), q(text), kind);
      });
    };
    MaintenanceFiles files{engine_.files().FileOfKind("$$$"), engine_.files().FileOfKind("bad"),
                           engine_.files().FileOfKind("del")};
    markWorkingFileDuplicates(engine_.workingFile(), files, events);
  };
  // A load that a kill or a power cut interrupted was finished by the engine's start (or before
  // a load): the user learns what became of its calls and its file. The move of a loaded input
  // into the backup folder is the intake's (runLoad), so OnRemoveFile stays unattached.
  e.OnLoadRecovered = [this](const IntakeResult& r) {
    QString text;
    // Three outcomes. A problem is an error, and the load is retried at the next start. A load
    // that had saved its calls is reported with the file's place in the backup. Otherwise the
    // number of removed records is reported and the user is asked to load the file again.
    if (!r.problem.empty())
      text = QStringLiteral("Přerušené načítání souboru %1 nelze dokončit:\r\n{%2}\r\nProgram to zkusí při příštím startu.")
                 .arg(q(r.input.string()), q(r.problem));
    else if (r.loaded)
      text = QStringLiteral("Načítání souboru %1 bylo přerušeno po uložení hovorů.\r\nNačítání bylo dokončeno, soubor je "
                            "v záloze:\r\n%2")
                 .arg(q(r.input.string()), q(r.inputNow.string()));
    else
      text = QStringLiteral("Načítání souboru %1 bylo přerušeno.\r\nJeho záznamy byly z pracovního souboru odebrány (%2) "
                            "a soubor je opět pod svým jménem: načtěte jej znovu.")
                 .arg(q(r.input.string()))
                 .arg(r.recordsRemoved);
    // Only a problem makes the message an error; both other outcomes are information.
    const MessageKind kind = r.problem.empty() ? MessageKind::Information : MessageKind::Error;
    runner_->postToWindow([this, text, kind] {
      ctx_.log(text);
      message(kind == MessageKind::Error ? QStringLiteral("WAVESND37") : QStringLiteral("WAVESND23"), text, kind);
    });
  };
  e.OnMessage = [this](const std::string& text, MessageKind kind) {
    runner_->onWindow([this, text, kind] {
      // The message kind chooses the sound name: error, warning, or anything else.
      const QString wave = kind == MessageKind::Error     ? QStringLiteral("WAVESND37")
                           : kind == MessageKind::Warning ? QStringLiteral("WAVESND22")
                                                          : QStringLiteral("WAVESND23");
      message(wave, q(text), kind);
    });
  };
  e.OnQuestion = [this](const std::string& question) {
    bool yes = false;
    // yes is read right after onWindow returns, so the answer is the one given in the window's
    // thread.
    runner_->onWindow([this, &question, &yes] { yes = ctx_.ask(q(question)); });
    return yes;
  };
  e.OnTornTail = [this](const std::string& file, std::uint64_t bytes, std::int64_t records) {
    // The text is the engine's torn-tail prefix, the file name, the byte count and the number of
    // whole records. It is logged in the window's thread as a 'W' entry, and any exception from
    // logging is dropped.
    const QString text = QStringLiteral("%1%2 (%3 B, %4 celých záznamů)")
                             .arg(q(std::string(enginelog::TornTail)), q(file))
                             .arg(bytes)
                             .arg(records);
    runner_->postToWindow([text] {
      if (auto* ctx = ShellContext::current()) {
        try {
          ctx->errors.LogError('W', text.toStdString());
        } catch (const std::exception&) {
        }
      }
    });
  };
}

// Sets to nullptr every callback that wireEngine binds, and also OnPushData, OnRemoveFile,
// OnGetItem and SelectionTest, so none keeps a pointer to this controller.
void LoadController::detachEngine() {
  TTarificator& e = engine_;
  e.OnLogOn = nullptr;
  e.OnDefineExchange = nullptr;
  e.OnInit = nullptr;
  e.OnPassword = nullptr;
  e.OnFine = nullptr;
  e.OnLog = nullptr;
  e.OnOpen = nullptr;
  e.OnEdit = nullptr;
  e.OnRun = nullptr;
  e.OnSound = nullptr;
  e.OnProgressSet = nullptr;
  e.OnProgress = nullptr;
  e.OnProcessed = nullptr;
  e.OnDuplicate = nullptr;
  e.OnSave = nullptr;
  e.OnPushData = nullptr;
  e.OnError = nullptr;
  e.OnAbortConfirm = nullptr;
  e.OnReport = nullptr;
  e.OnDone = nullptr;
  e.OnRemoveFile = nullptr;
  e.OnLoadRecovered = nullptr;
  e.OnGetItem = nullptr;
  e.OnCursor = nullptr;
  e.OnMessage = nullptr;
  e.OnQuestion = nullptr;
  e.OnTornTail = nullptr;
  e.SelectionTest = nullptr;
}

}  // namespace zunda::ui
