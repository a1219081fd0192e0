/*
 * Drives the engine's start and finish and every load, each through one path. runJob enters the
 * loading state, which disables the pages and emits loadingChanged. It then rebuilds the layout
 * and the selection filter, starts the job on LoadRunner's worker and waits in a nested event loop
 * until finished arrives, then leaves the loading state. OpenForView and UpdateWorkingFileOnly go
 * through runLoad, which hands the file to InputIntake and then reports what the intake could not
 * do. OpenRecords feeds calls from memory to the views, and Refilter and RefreshNames rework the
 * stored calls. A 100 ms timer turns the runner's progress into thousandths and the window title,
 * and the load entry points do nothing while loading_ is set.
 */
#include "ui/main/loadcontroller.h"

#include <QTimer>
#include <cmath>

#include "shell/windowsettings.h"
#include "shell/versioninfo.h"
#include "engine/inputintake.h"
#include "exchange/inputkind.h"
#include "ui/common/commandcontext.h"
#include "ui/main/loadrunner.h"
#include "ui/main/viewcontroller.h"
#include "ui/shell/shellcontext.h"
#include "ui/shell/shellhost.h"
#include "views/recordviews.h"
#include "views/selectionfilter.h"

namespace zunda::ui {

namespace {

// fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QString LoadController::undecodableText(const QString& file) const {
  QString text = QStringLiteral("Žádný řádek souboru %1 není hovorem nainstalované ústředny, nic nebylo uloženo.").arg(file);
  // The sniffed kind picks the extra hint. A UTF-16 file always gets one, a binary file gets one
  // only when syTypeLoading is off, and a text file gets only the base sentence.
  switch (sniffInputFile(file.toStdString())) {
    case InputKind::Utf16:
      text += QStringLiteral("\r\nSoubor je text v kódování UTF-16; výstup ústředny je text ve Windows-1250 nebo ASCII. "
                             "Uložte jej znovu jako obyčejný text.");
      break;
    case InputKind::Binary:
      // Raw records are binary by nature; only text lines tell something by it.
      if (!engine_.config().syTypeLoading) text += QStringLiteral("\r\nSoubor obsahuje binární data, ne řádky textu.");
      break;
    case InputKind::Text:
      break;
  }
  return text;
}

LoadController::LoadController(CommandContext& context, ShellHost* host, ViewController& views, QObject* parent)
    : QObject(parent), ctx_(context), host_(host), engine_(context.engine()), views_(views) {
  // The runner gets this object as its window, so questions the worker hands over with onWindow()
  // are answered on this controller's thread.
  runner_ = std::make_unique<LoadRunner>(this);
  const TCompileInfo& c = programCompileInfo();
  appTitle_ = QStringLiteral("Zunda V%1.%2").arg(q(c.Major), q(c.Minor));
  // The handlers are attached before the poll timer starts, so every tick finds them in place.
  wireEngine();

  // The gauge follows the worker's progress a few times a second.
  poll_ = new QTimer(this);
  poll_->setObjectName(QStringLiteral("gaugePoll"));
  // Ten polls a second; the timer is never stopped, and ticks outside a load do nothing.
  poll_->setInterval(100);
  connect(poll_, &QTimer::timeout, this, [this] {
    if (!loading_) return;
    const LoadRunner::Progress p = runner_->progress();
    // The position is scaled to thousandths of the range and capped at 1000. For example, 250 of
    // 1000 gives 250, and 1200 of 1000 gives 1000. With no positive range the value is 0.
    const int value = p.max > 0 ? static_cast<int>(std::min<std::int64_t>(1000, p.position * 1000 / p.max)) : 0;
    // The percent is the thousandths divided by ten and rounded: 250 gives 25 %, and 995 gives 100
    // %.
    appTitle_ = QStringLiteral("Zunda %1%").arg(std::lround(value / 10.0));
    // It sends -1 rather than 0 when the engine has set no positive range, so "no range" can be
    // told from "nothing done yet".
    emit progressChanged(p.max > 0 ? value : -1, p.text);
  });
  poll_->start();
}

LoadController::~LoadController() {
  // The worker may still wait for an answer of the window: it ends before the handlers go.
  runner_.reset();
  // This runs only after the runner's destructor has waited out the worker, so no handler can fire
  // while it is being detached.
  detachEngine();
}

void LoadController::message(const QString& wave, const QString& text, MessageKind kind) {
  ctx_.message(wave, text, kind);
}

void LoadController::setLoading(bool loading, const QString& gaugeText) {
  // loading_ is set first, so a poll tick or a load entry point reached from the nested event loop
  // already sees the new state.
  loading_ = loading;
  views_.setPagesEnabled(!loading);
  emit loadingChanged(loading, gaugeText);
}

void LoadController::rebuildFilter() {
  // A new filter is built from the current configuration, data and lists each time, so a changed
  // setting counts from the next load or re-filter.
  filter_ = std::make_unique<SelectionFilter>(FilterSettings::fromConfig(engine_.config()), engine_.data(),
                                              engine_.lists());
  SelectionFilter* f = filter_.get();
  // SelectionTest holds a raw pointer into filter_, so it is valid until the next rebuild replaces
  // both.
  engine_.SelectionTest = [f](TPhoneX& d) { return f->test(d); };
}

bool LoadController::startEngine() {
  views_.views().clear();
  // The value is set to 5 before every init, so a value left by an earlier start does not carry
  // over.
  engine_.InstalledOperationKind = 5;
  bool ok = false;
  try {
    ok = engine_.InternalExchangeInit();
  } catch (const std::exception& ex) {
    // This marks the start as failed, so the finish saves nothing. A plain false from
    // InternalExchangeInit does not set it.
    startFailed_ = true;
    message(QStringLiteral("WAVESND37"),
            QStringLiteral("Program nedokázal správně nastartovat.\r\nMohl se vyskytnout problém v "
                           "definičním souboru !"),
            MessageKind::Error);
    if (auto* ctx = ShellContext::current()) ctx->handleException(QString::fromUtf8(ex.what()));
    return false;
  }
  if (!ok) return false;
  // Without a host, the shell's part of the start is skipped.
  if (host_) {
    host_->setConfiguration(&engine_.config());
    host_->placeOfOwnNumber = [this](const TConfig& c) {
      return engine_.tables().DescribeNumber(c.syCallerNumber, c.fiIdNations, c.syCallerUTO, c.fiIdForeign).text;
    };
    // A pending reset of the header widths is applied once, with the configuration just loaded,
    // and then cleared.
    if (host_->headerWidthsResetPending) {
      resetHeaderWidths(engine_.config());
      host_->headerWidthsResetPending = false;
    }
  }
  // The layout and the filter depend on the configuration, so they are rebuilt only once the init
  // has succeeded.
  views_.rebuildLayout();
  rebuildFilter();
  return true;
}

void LoadController::finishEngine(bool goNext) {
  // The view is closed before the finish, so no page still shows records when the engine ends.
  if (views_.isViewOpen()) views_.CloseView();
  // The bit is cleared before InternalExchangeDone runs, so the finish sees the configuration
  // without it.
  engine_.config().optParameters &= ~opt::Reception;  // the end of the program leaves reception mode
  engine_.InternalExchangeDone(goNext);
  // After the finish, the host no longer points at the engine's configuration.
  if (host_) host_->setConfiguration(nullptr);
}

bool LoadController::runJob(const QString& gaugeText, std::function<bool()> job) {
  setLoading(true, gaugeText);
  views_.rebuildLayout();
  rebuildFilter();
  loadClock_.start();
  bool ok = false;
  // ok is captured by reference. This is sound because finished is delivered on this thread inside
  // waitForEnd, and the connection is removed before runJob returns.
  auto connection = connect(runner_.get(), &LoadRunner::finished, this, [&ok](bool result) { ok = result; });
  runner_->start(std::move(job));
  // The nested loop keeps processing window events while it waits, including poll ticks and the
  // worker's onWindow requests. runJob returns only after the worker has ended.
  runner_->waitForEnd();
  // The connection is removed so that a later finished cannot write into the gone local ok.
  disconnect(connection);
  setLoading(false, {});
  return ok;
}

bool LoadController::runLoad(const QString& file, TLoadingMode mode, bool moveInput) {
  if (loading_) return false;
  engine_.LoadingMode = mode;
  const fs::path input = file.toStdString();
  // The core's intake takes the input over for the load, keeps what a capture appends to it
  // meanwhile, and moves it into the backup folder within the load's transaction.
  IntakeResult result;
  std::string refused;
  const bool ok = runJob(QStringLiteral("Čtení dat"), [this, input, moveInput, &result, &refused] {
    int count = 0;
    try {
      result = InputIntake(engine_).load(input, count, true, {.moveInput = moveInput});
    } catch (const std::exception& ex) {
      // A refused intake keeps its text for reportIntake, and the job reports failure.
      refused = ex.what();
      return false;
    }
    return result.loaded;
  });
  engine_.LoadingMode = TLoadingMode::lmFileOnly;
  // reportIntake reads result and refused only after the worker that wrote them has ended.
  reportIntake(result, refused);
  return ok;
}

void LoadController::reportIntake(const IntakeResult& r, const std::string& refused) {
  // A refusal outranks everything else and is the only thing reported.
  if (!refused.empty()) {
    message(QStringLiteral("WAVESND37"), QStringLiteral("Soubor nelze načíst.\r\n\r\n{%1}").arg(q(refused)),
            MessageKind::Error);
    return;
  }
  // Bytes added to the input during the load are only logged, never shown as a message.
  if (r.restBytes > 0)
    ctx_.log(QStringLiteral("Do souboru %1 bylo během načítání zapsáno dalších %2 B; zůstávají v něm k příštímu načtení.")
                 .arg(q(r.input.string()))
                 .arg(r.restBytes));
  if (r.problem.empty()) return;
  const QString where = q(r.inputNow.string());
  // A problem that remains after a successful load is a move into the backup that did not happen,
  // shown as a warning. After a failed load it is an input that was not put back, shown as an
  // error.
  if (r.loaded)
    message(QStringLiteral("WAVESND22"),
            QStringLiteral("Hovory jsou uloženy, ale soubor %1 se nepodařilo přesunout do zálohy.\r\n{%2}\r\n"
                           "Přesun dokončí příští start programu.")
                .arg(where, q(r.problem)),
            MessageKind::Warning);
  else
    message(QStringLiteral("WAVESND37"),
            QStringLiteral("Soubor %1 se nepodařilo vrátit pod jeho jméno.\r\n{%2}\r\n"
                           "Vrácení dokončí příští start programu.")
                .arg(where, q(r.problem)),
            MessageKind::Error);
}

bool LoadController::OpenForView(const QString& file, bool moveInput) {
  if (loading_) return false;
  if (views_.isViewOpen()) views_.CloseView();
  const bool ok = runLoad(file, TLoadingMode::lmFileOnly, moveInput);
  // The engine's summary of the load that runLoad just ran.
  const LoadSummary& s = engine_.lastLoad();
  std::error_code ec;
  bool opened = false;
  // Cancellation is checked first, so a cancelled load gets no failure message. cancelled() stays
  // true until the next start.
  if (runner_->cancelled()) {
    views_.views().clear();  // a stopped load shows nothing; the working file is as it was
  } else if (!ok) {
    // The failure text is chosen in this order: the engine's own error text, a file none of whose
    // lines is a call, a file that exists but was read only partly, and a missing file.
    if (s.end == LoadEnd::AbortedByError && !s.errorText.empty()) {
      message(QStringLiteral("WAVESND37"),
              QStringLiteral("Data se nepodařilo sestavit\r\n\r\n{%1}").arg(q(s.errorText)), MessageKind::Error);
    } else if (s.end == LoadEnd::AllLinesBad) {
      message(QStringLiteral("WAVESND37"), undecodableText(file), MessageKind::Error);
    } else if (fs::exists(file.toStdString(), ec)) {
      message(QStringLiteral("WAVESND37"),
              QStringLiteral("Soubor %1 se nepodařilo zcela načíst, zřejmě obsahuje chyby").arg(file),
              MessageKind::Error);
    } else {
      message(QStringLiteral("WAVESND22"), QStringLiteral("Soubor %1 nebyl nalezen v aktuálním adresáři").arg(file),
              MessageKind::Warning);
    }
  } else {
    // The note about bad records can come even when no view opens afterwards.
    if (!engine_.badRecords().empty())
      message(QStringLiteral("WAVESND23"),
              QStringLiteral("Soubor obsahuje nějaké chybné záznamy,\r\nkteré si můžete prohlédnout a opravit."),
              MessageKind::Information);
    if (views_.views().store().empty()) {
      message(QStringLiteral("WAVESND23"), QStringLiteral("Nebyl nalezen žádný vyhovující záznam."),
              MessageKind::Information);
    } else {
      // The memo describes the working file as the load left it, whatever file was read into it
      // (the raw input's size in 250-byte records would count nothing real).
      views_.showViews(file, workingFileLines(), loadClock_.elapsed());
      if (auto* ctx = ShellContext::current()) ctx->sounds.PlayWave(QStringLiteral("WAVESND23"));
      opened = true;
    }
  }
  // The command states are refreshed on every path, and loadFinished is emitted even when nothing
  // opened.
  ctx_.commandStatesChanged();
  emit loadFinished(opened);
  return opened;
}

QStringList LoadController::workingFileLines() const {
  QStringList lines;
  // The memo is built from the working file's path, not from the file that was read.
  for (const auto& line : workingFileMemo(engine_.workingFile().string())) lines << q(line);
  return lines;
}

bool LoadController::UpdateWorkingFileOnly(const QString& file) {
  if (loading_) return false;
  if (views_.isViewOpen()) views_.CloseView();
  // This always moves the input away, whatever the caller of OpenForView would choose.
  const bool ok = runLoad(file, TLoadingMode::lmFileUpdateOnly, true);
  // No view opens: the records the load handed over are not kept.
  views_.views().clear();
  // A failure is only logged. This method emits no loadFinished.
  if (!ok) ctx_.log(QStringLiteral("Soubor %1 nebyl nalezen v aktuálním adresáři").arg(file));
  ctx_.commandStatesChanged();
  return ok;
}

bool LoadController::OpenRecords(const QString& name, const std::vector<TPhoneX>& records) {
  if (loading_) return false;
  if (views_.isViewOpen()) views_.CloseView();
  // The memo describes the working file, as for a load whose file does not exist.
  const QStringList openingMemo = workingFileLines();
  // The lists are snapshotted on the window thread and captured by value for the worker.
  const ViewLists lists = ViewLists::of(engine_.data());
  // The calls go into the views as a load in memory hands them: every call that is not deleted,
  // re-priced by this run's lists, through the selection filter. Nothing is written.
  const bool ok = runJob(QStringLiteral("Čtení dat"), [this, lists, &records] {
    RecordViews& views = views_.views();
    // The count of given records is passed as the expected size, before deleted ones are skipped.
    views.beginLoad(lists, records.size());
    try {
      std::size_t handed = 0;
      for (const TPhoneX& r : records) {
        // Cancellation is checked once every 4096 records, at the 4096th, the 8192nd and so on.
        if ((++handed & 0xFFF) == 0) runner_->checkCancel();
        if (r.status() == TPhoneX::kStatusDeleted) continue;
        // Repricing works on a copy, so the caller's records stay unchanged.
        TPhoneX call = r;
        engine_.Reprice(true, call);
        views.add(call, [this](TPhoneX& c) { return engine_.Evaluate(c); });
      }
    } catch (const LoadCancelled&) {
      return false;
    }
    // The views are finished only after a full pass; a cancelled pass skips this.
    views.finishLoad();
    return true;
  });
  // A cancelled or empty result leaves nothing in the views. The "no matching record" message
  // comes only when the pass ran to its end, and this path emits neither the command-state change
  // nor loadFinished.
  if (!ok || views_.views().store().empty()) {
    views_.views().clear();
    if (ok)
      message(QStringLiteral("WAVESND23"), QStringLiteral("Nebyl nalezen žádný vyhovující záznam."),
              MessageKind::Information);
    return false;
  }
  views_.showViews(name, openingMemo, loadClock_.elapsed());
  ctx_.commandStatesChanged();
  emit loadFinished(true);
  return true;
}

void LoadController::Refilter() {
  if (!views_.isViewOpen() || loading_) return;
  // The models are detached before the worker rewrites the store under them.
  views_.detachModels();
  const ViewLists lists = ViewLists::of(engine_.data());
  runJob(QStringLiteral("Příprava"), [this, lists] {
    views_.views().refilter(lists, [this](TPhoneX& r) { return engine_.Evaluate(r); });
    return true;
  });
  // The source name stays the same, and the memo is passed empty.
  views_.showViews(views_.viewSource(), {}, loadClock_.elapsed());
}

void LoadController::RefreshNames() {
  if (!views_.isViewOpen() || loading_) return;
  // This goes around runJob: the layout, the filter and the load clock stay as they are, and the
  // job's result is not read.
  setLoading(true, {});
  runner_->start([this] {
    // Each stored call is repriced in place in the worker.
    for (TPhoneX& r : views_.views().store()) engine_.Reprice(true, r);
    return true;
  });
  runner_->waitForEnd();
  setLoading(false, {});
  views_.namesChanged();
}

void LoadController::cancelLoad() {
  // Outside a load this does nothing. During a load, the flag takes effect at the worker's next
  // checkCancel.
  if (loading_) runner_->cancel();
}

}  // namespace zunda::ui
