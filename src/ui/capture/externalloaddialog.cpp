/*
 * Builds the source controls in code inside the designer's group box. It then runs either an
 * external program on a separate QThread or a plug-in converter on the window's thread. thread_ is
 * non-null exactly while a program runs, and updateControls reads it to lock every control in
 * controls_ together with Run and Load. The program's result is posted back to the window's
 * thread, where the thread is joined and deleted. cancel_ is shared with the running program
 * through keepWaiting; reject() and the destructor set it instead of closing at once.
 * currentOutput gives the file Load would return.
 */
#include "ui/capture/externalloaddialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QToolButton>

#include "exchange/converters.h"
#include "exchange/externalroutine.h"
#include "ui/common/dialogs.h"
#include "ui/shell/shellcontext.h"
#include "ui_externalloaddialog.h"

namespace zunda::ui {

namespace {
QString q(const std::string& s) {
  return QString::fromStdString(s);
}
std::string s(const QString& t) {
  return t.toStdString();
}
}  // namespace

ExternalLoadDialog::ExternalLoadDialog(const ExternalLoadValues& values, std::vector<TPluginsInfo> plugins,
                                       std::string exchangeType, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::ExternalLoadDialog>()),
      plugins_(std::move(plugins)),
      exchangeType_(std::move(exchangeType)) {
  ui_->setupUi(this);
  auto* grid = new QGridLayout(ui_->groupSource);
  // Each edit gets the given object name and a minimum width of 320 pixels.
  auto edit = [this](const char* name, const std::string& text) {
    auto* e = new QLineEdit(q(text), ui_->groupSource);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(320);
    return e;
  };
  // Each browse button writes the chosen file into its target edit, starting in the folder of that
  // edit's current text. The button is added to controls_, so it is locked while a program runs.
  auto browse = [this](QLineEdit* target, const char* title, const char* filter) {
    auto* b = new QToolButton(ui_->groupSource);
    b->setText(QStringLiteral("..."));
    connect(b, &QToolButton::clicked, this, [this, target, title, filter] {
      FileDialogRequest r;
      r.title = QString::fromUtf8(title);
      r.folder = QFileInfo(target->text()).absolutePath();
      r.filter = qtFileFilter(QString::fromUtf8(filter));
      const QString chosen = chooseFile(this, r);
      if (!chosen.isEmpty()) target->setText(chosen);
    });
    controls_ << b;
    return b;
  };
  rbProgram_ = new QRadioButton(QStringLiteral("Externí program"), ui_->groupSource);
  rbProgram_->setObjectName(QStringLiteral("rbProgram"));
  rbPlugin_ = new QRadioButton(QStringLiteral("Převodní modul (plug-in)"), ui_->groupSource);
  rbPlugin_->setObjectName(QStringLiteral("rbPlugin"));
  editProgram_ = edit("editProgram", values.program);
  editParameters_ = edit("editParameters", values.parameters);
  cbHide_ = new QCheckBox(QStringLiteral("Schovat"), ui_->groupSource);
  cbHide_->setObjectName(QStringLiteral("cbHide"));
  cbHide_->setChecked(values.hidden);
  editOutput_ = edit("editOutput", values.output);
  cmbPlugin_ = new QComboBox(ui_->groupSource);
  cmbPlugin_->setObjectName(QStringLiteral("cmbPlugin"));
  for (const auto& p : plugins_) {
    const QString name = q(fs::path(p.fileName).filename().string());
    // The item data holds the library's file name, which values() returns and which is compared
    // with values.plugin to preselect an item. If file names repeat, the last match wins.
    cmbPlugin_->addItem(QStringLiteral("%1 (%2, ústředna %3)").arg(q(p.name()), name, q(p.exchangeType())), name);
    if (s(name) == values.plugin) cmbPlugin_->setCurrentIndex(cmbPlugin_->count() - 1);
  }
  editInput_ = edit("editInput", values.input);

  int row = 0;
  // Rows, top to bottom: the program radio across three columns; the program with its browse
  // button; the parameters with Hide; the output with its browse button; the plug-in radio; the
  // plug-in combo across two columns; the input with its browse button.
  grid->addWidget(rbProgram_, row++, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Jméno externího programu:"), ui_->groupSource), row, 0);
  grid->addWidget(editProgram_, row, 1);
  grid->addWidget(browse(editProgram_, "Jméno externího programu", "Spustitelné soubory|*|Všechny soubory (*.*)|*"),
                  row++, 2);
  grid->addWidget(new QLabel(QStringLiteral("Parametry:"), ui_->groupSource), row, 0);
  grid->addWidget(editParameters_, row, 1);
  grid->addWidget(cbHide_, row++, 2);
  grid->addWidget(new QLabel(QStringLiteral("Soubor k načtení:"), ui_->groupSource), row, 0);
  grid->addWidget(editOutput_, row, 1);
  grid->addWidget(browse(editOutput_, "Soubor k načtení", "Pracovní (*.ZU)|*.ZU;*.zu|Všechny soubory (*.*)|*"), row++,
                  2);
  grid->addWidget(rbPlugin_, row++, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Převodní modul:"), ui_->groupSource), row, 0);
  grid->addWidget(cmbPlugin_, row++, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Vstupní soubor:"), ui_->groupSource), row, 0);
  grid->addWidget(editInput_, row, 1);
  grid->addWidget(browse(editInput_, "Vstupní soubor", "Všechny soubory (*.*)|*"), row++, 2);
  controls_ << rbProgram_ << rbPlugin_ << editProgram_ << editParameters_ << cbHide_ << editOutput_ << cmbPlugin_
            << editInput_;

  (values.usePlugin && !plugins_.empty() ? rbPlugin_ : rbProgram_)->setChecked(true);
  // Plug-in mode is chosen only when it was asked for and some plug-in exists. With none found,
  // the plug-in radio stays disabled and program mode is used.
  rbPlugin_->setEnabled(!plugins_.empty());
  if (plugins_.empty()) addMessage(QStringLiteral("Nebyl nalezen žádný převodní modul."));
  // One connection covers both radios, because checking either one unchecks the other in the same
  // group box.
  connect(rbProgram_, &QRadioButton::toggled, this, &ExternalLoadDialog::updateControls);
  // The parameters edit is not connected, because neither Run nor Load depends on it.
  for (QLineEdit* e : {editProgram_, editOutput_, editInput_})
    connect(e, &QLineEdit::textChanged, this, &ExternalLoadDialog::updateControls);
  connect(ui_->btnRun, &QPushButton::clicked, this, &ExternalLoadDialog::run);
  connect(ui_->btnLoad, &QPushButton::clicked, this, [this] {
    // The output is stored before accept(), so fileToLoad() can return it after the dialog closes.
    fileToLoad_ = currentOutput();
    accept();
  });
  connect(ui_->btnClose, &QPushButton::clicked, this, &ExternalLoadDialog::reject);
  updateControls();
}

ExternalLoadDialog::~ExternalLoadDialog() {
  // A running program is asked to stop through cancel_, and the thread is joined before the dialog
  // goes away.
  if (thread_) {
    cancel_ = true;
    thread_->wait();
  }
}

ExternalLoadValues ExternalLoadDialog::values() const {
  ExternalLoadValues v;
  // Every text except the parameters is trimmed; the parameters keep their spaces as typed.
  v.usePlugin = rbPlugin_->isChecked();
  v.program = s(editProgram_->text().trimmed());
  v.parameters = s(editParameters_->text());
  v.hidden = cbHide_->isChecked();
  v.plugin = s(cmbPlugin_->currentData().toString());
  v.input = s(editInput_->text().trimmed());
  v.output = s(editOutput_->text().trimmed());
  return v;
}

QString ExternalLoadDialog::currentOutput() const {
  // In plug-in mode a blank input gives an empty name. Otherwise the name is the one derived from
  // the input, which runPlugin also writes to.
  if (rbPlugin_->isChecked())
    return editInput_->text().trimmed().isEmpty() ? QString()
                                                  : q(convertedFileName(s(editInput_->text().trimmed())).string());
  return editOutput_->text().trimmed();
}

void ExternalLoadDialog::updateControls() {
  const bool busy = thread_ != nullptr;
  // First, busy locks or unlocks every control. When idle, the mode then enables only its own
  // side.
  for (QWidget* w : controls_) w->setEnabled(!busy);
  if (!busy) {
    const bool program = rbProgram_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(editProgram_), static_cast<QWidget*>(editParameters_),
                       static_cast<QWidget*>(cbHide_), static_cast<QWidget*>(editOutput_)})
      w->setEnabled(program);
    cmbPlugin_->setEnabled(!program);
    editInput_->setEnabled(!program);
    // Set again because the loop above re-enabled the plug-in radio even when no plug-ins exist.
    rbPlugin_->setEnabled(!plugins_.empty());
  }
  // Run needs the field that the mode uses: the program name or the input file.
  ui_->btnRun->setEnabled(!busy && (rbProgram_->isChecked() ? !editProgram_->text().trimmed().isEmpty()
                                                            : !editInput_->text().trimmed().isEmpty()));
  const QString out = currentOutput();
  // Load needs the output file to exist, for example after a successful plug-in conversion.
  ui_->btnLoad->setEnabled(!busy && !out.isEmpty() && QFileInfo(out).isFile());
}

void ExternalLoadDialog::addMessage(const QString& text) {
  ui_->lbMessages->addItem(text);
  ui_->lbMessages->scrollToBottom();
}

void ExternalLoadDialog::run() {
  // A second Run while a program is still running is ignored.
  if (thread_) return;
  if (rbProgram_->isChecked())
    runProgram();
  else
    runPlugin();
}

void ExternalLoadDialog::runProgram() {
  ProgramRun r;
  r.program = s(editProgram_->text().trimmed());
  r.arguments = splitParameters(s(editParameters_->text()));
  r.hidden = cbHide_->isChecked();
  // keepWaiting reads cancel_ atomically from the worker thread. Setting cancel_ is how reject()
  // and the destructor ask the wait to end.
  r.keepWaiting = [this] { return !cancel_.load(); };
  addMessage(QStringLiteral("Spuštěn program %1").arg(q(r.program)));
  // Reset before the thread starts, so an earlier cancel cannot end this run at once.
  cancel_ = false;
  thread_ = QThread::create([this, r] {
    const ProgramResult result = RunProgram(r);
    // The result is posted to this dialog's thread. There, wait() joins the worker, whose lambda
    // is finishing, before the thread is deleted and thread_ is cleared.
    QMetaObject::invokeMethod(this, [this, result] {
      thread_->wait();
      delete thread_;
      thread_ = nullptr;
      // There are three outcomes: the program never started (error box), it was ended by a signal,
      // or it exited with a code.
      if (!result.started) {
        addMessage(q(result.error));
        ShowMessageWithSound(TSoundType::sndErr, q(std::string(externaltext::StartFailed)), MessageKind::Error, false,
                             this);
      } else if (result.signal) {
        addMessage(QStringLiteral("Program byl ukončen signálem %1.").arg(result.signal));
      } else {
        addMessage(QStringLiteral("Program skončil s kódem %1.").arg(result.exitCode));
      }
      updateControls();
    });
  });
  // thread_ is already set here, so this call locks the controls before the program starts.
  updateControls();
  thread_->start();
  updateControls();
}

void ExternalLoadDialog::runPlugin() {
  const int index = cmbPlugin_->currentIndex();
  // The index is checked so an empty or stale combo box cannot index past plugins_.
  if (index < 0 || index >= static_cast<int>(plugins_.size())) return;
  const fs::path input = s(editInput_->text().trimmed());
  const fs::path output = convertedFileName(input);
  TPluginParams params;
  if (!params.set(input, output, exchangeType_)) {
    addMessage(QStringLiteral("Jméno souboru je pro převodní modul příliš dlouhé."));
    return;
  }
  // The manager is made over the plug-in's own folder, so the library runs from where it was found.
  const fs::path library = plugins_[static_cast<std::size_t>(index)].fileName;
  TPluginManager manager({library.parent_path()});
  std::error_code ec;
  // The error_code overload means a missing old output is not treated as an error.
  fs::remove(output, ec);  // an old output never passes for this conversion
  const bool ok = manager.RunConverter(library.filename().string(), params);
  for (const auto& m : manager.Messages()) addMessage(q(m));
  // Success requires both the manager's result and the output file existing afterwards.
  if (ok && fs::exists(output, ec))
    addMessage(QStringLiteral("Převod byl úspěšný: %1").arg(q(output.string())));
  else
    ShowMessageWithSound(TSoundType::sndErr, QStringLiteral("Převod souboru %1 se nezdařil.").arg(q(input.string())),
                         MessageKind::Error, false, this);
  updateControls();
}

void ExternalLoadDialog::reject() {
  // While the program runs, closing ends it (SIGTERM); the window closes at the next request.
  if (thread_) {
    cancel_ = true;
    return;
  }
  // When idle, the dialog closes as usual; fileToLoad_ is set only by Load.
  QDialog::reject();
}

}  // namespace zunda::ui
