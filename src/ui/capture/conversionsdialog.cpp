/*
 * Lets the user pick one of four built-in converters or a plug-in and run it on an input file. The
 * output is the file that convertedFileName derives from the input. The combo box lists kBuiltIn
 * first and the plug-ins after it, so an index below 4 names a built-in and index minus 4 is a
 * position in plugins_. updateControls recomputes the output name whenever the input edit changes
 * and enables Convert and View from it. convert() adds its outcome to the message list and also
 * shows an error box on failure.
 */
#include "ui/capture/conversionsdialog.h"

#include <QFileInfo>

#include "exchange/converters.h"
#include "ui/capture/texteditordialog.h"
#include "ui/common/dialogs.h"
#include "ui/shell/shellcontext.h"
#include "ui_conversionsdialog.h"

namespace zunda::ui {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// This order is the combo box order, which convert() and the preselection loop rely on by index.
const std::pair<const char*, ConverterKind> kBuiltIn[] = {
    {"TELCOM25: tištěný výpis", ConverterKind::Telcom25},
    {"ATLANTD8: řádky s tabulátory", ConverterKind::AtlantisD8},
    {"WELL5: export s čárkami", ConverterKind::Well5},
    {"BOSCHI3E: binární záznamy", ConverterKind::BoschI3E},
};

}  // namespace

ConversionsDialog::ConversionsDialog(TConfig& config, std::filesystem::path indexFile,
                                     std::vector<TPluginsInfo> plugins, const QString& input, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::ConversionsDialog>()),
      config_(config),
      indexFile_(std::move(indexFile)),
      plugins_(std::move(plugins)) {
  ui_->setupUi(this);
  for (const auto& [name, kind] : kBuiltIn) ui_->cmbConverter->addItem(QString::fromUtf8(name));
  for (const auto& p : plugins_)
    ui_->cmbConverter->addItem(
        QStringLiteral("Modul %1 (%2)").arg(q(p.name()), q(fs::path(p.fileName).filename().string())));
  // The converter of the installed exchange comes first.
  const ConverterKind own = converterFor(config.exCurrentType);
  // If several entries matched, the last one would stay selected. If the installed type matches
  // none, the combo box keeps its first entry, which became current when it was added.
  for (int i = 0; i < 4; ++i)
    if (kBuiltIn[i].second == own) ui_->cmbConverter->setCurrentIndex(i);
  ui_->editInput->setText(input);
  connect(ui_->editInput, &QLineEdit::textChanged, this, &ConversionsDialog::updateControls);
  connect(ui_->btnInput, &QToolButton::clicked, this, [this] {
    FileDialogRequest r;
    r.title = QStringLiteral("Vstupní soubor");
    r.folder = QFileInfo(ui_->editInput->text()).absolutePath();
    r.filter = qtFileFilter(QStringLiteral("Všechny soubory (*.*)|*"));
    const QString chosen = chooseFile(this, r);
    if (!chosen.isEmpty()) ui_->editInput->setText(chosen);
  });
  connect(ui_->btnConvert, &QPushButton::clicked, this, &ConversionsDialog::convert);
  // The viewer gets the derived output name. The button is enabled only while that file exists.
  connect(ui_->btnView, &QPushButton::clicked, this, [this] { ShowFileViewer(output(), this); });
  connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::reject);
  // Run once so the buttons match the initial input before any edit.
  updateControls();
}

ConversionsDialog::~ConversionsDialog() = default;

QString ConversionsDialog::output() const {
  const QString in = ui_->editInput->text().trimmed();
  // A blank input gives an empty output, which disables both buttons in updateControls.
  return in.isEmpty() ? QString() : q(convertedFileName(in.toStdString()).string());
}

void ConversionsDialog::updateControls() {
  const QString out = output();
  ui_->lbOutput->setText(out);
  ui_->btnConvert->setEnabled(!out.isEmpty());
  // View needs the file to exist, which is why convert() calls this again after writing it.
  ui_->btnView->setEnabled(!out.isEmpty() && QFileInfo(out).isFile());
}

bool ConversionsDialog::convert() {
  const fs::path input = ui_->editInput->text().trimmed().toStdString();
  const int index = ui_->cmbConverter->currentIndex();
  // A blank input or an empty combo box (index -1) returns false without a message.
  if (input.empty() || index < 0) return false;
  bool ok = false;
  std::string error;
  if (index < 4) {
    // Built-ins get the engine config by reference, so a converter's changes to it persist.
    ok = runConverter(kBuiltIn[index].second, input, indexFile_, config_, {}, &error);
  } else {
    // index - 4 maps the combo position onto plugins_; for example, index 5 is the second plug-in.
    const fs::path library = plugins_[static_cast<std::size_t>(index - 4)].fileName;
    TPluginParams params;
    // When params.set refuses the names, the manager is not created and the fixed message below
    // becomes the error.
    if (params.set(input, convertedFileName(input), config_.exCurrentType)) {
      // The manager covers only the library's folder, and the converter is then named by its bare
      // file name within it.
      TPluginManager manager({library.parent_path()});
      ok = manager.RunConverter(library.filename().string(), params);
      // The manager's messages are joined with newlines into one error text, which is used only if
      // the conversion failed.
      for (const auto& m : manager.Messages()) error += (error.empty() ? "" : "\n") + m;
    } else {
      error = "Jméno souboru je pro převodní modul příliš dlouhé.";
    }
  }
  if (ok) {
    ui_->lbMessages->addItem(QStringLiteral("Převedeno do %1").arg(output()));
  } else {
    const QString text = QStringLiteral("Převod souboru %1 se nezdařil.").arg(q(input.string())) +
                         (error.empty() ? QString() : QStringLiteral("\n") + q(error));
    ui_->lbMessages->addItem(text);
    // On failure the text goes both to the list and to an error box with a sound.
    ShowMessageWithSound(TSoundType::sndErr, text, MessageKind::Error, false, this);
  }
  updateControls();
  return ok;
}

}  // namespace zunda::ui
