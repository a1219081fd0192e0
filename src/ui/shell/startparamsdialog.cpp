#include "ui/shell/startparamsdialog.h"

#include <QApplication>
#include <QListWidgetItem>
#include <QPushButton>

#include "ui/common/dialogs.h"
#include "ui/shell/shellcontext.h"
#include "ui_startparamsdialog.h"

namespace zunda::ui {

namespace {
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
}  // namespace

StartParamsDialog::StartParamsDialog(StartParams& model, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::StartParamsDialog>()), model_(model) {
  ui_->setupUi(this);
  ui_->buttonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  ui_->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  const StartFlags& f = model_.flags;
  ui_->cbOvSave->setChecked(f.OvSave);
  ui_->cbOvReadOnly->setChecked(f.OvReadOnly);
  ui_->cbOvStandard->setChecked(f.OvStandard);
  ui_->cbOvBuff->setChecked(f.OvBuff);
  ui_->editBName->setText(QString::fromStdString(f.OvBName));
  ui_->cbOvTest->setChecked(f.OvTest);
  ui_->cbOvLog->setChecked(f.OvLog);
  ui_->cbOvNoShow->setChecked(f.OvNoShow);
  fillList();
  connect(ui_->listUsers, &QListWidget::itemChanged, this, &StartParamsDialog::onItemChanged);
  connect(ui_->listUsers, &QListWidget::itemClicked, this, &StartParamsDialog::onItemClicked);
  connect(ui_->listUsers, &QListWidget::itemDoubleClicked, this, &StartParamsDialog::onItemDoubleClicked);
  connect(ui_->btnNew, &QPushButton::clicked, this, &StartParamsDialog::onNew);
  connect(ui_->btnDelete, &QPushButton::clicked, this, &StartParamsDialog::onDelete);
  connect(ui_->btnPut, &QPushButton::clicked, this, &StartParamsDialog::onPut);
  connect(ui_->btnBName, &QToolButton::clicked, this, &StartParamsDialog::onBrowseBuffer);
  connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &StartParamsDialog::accept);
  connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &StartParamsDialog::reject);
}

StartParamsDialog::~StartParamsDialog() = default;

void StartParamsDialog::fillList() {
  filling_ = true;
  int current = ui_->listUsers->currentRow();
  ui_->listUsers->clear();
  const auto& entries = model_.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(StartParams::displayText(entries[i])), ui_->listUsers);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(static_cast<int>(i) == model_.checked() ? Qt::Checked : Qt::Unchecked);
    item->setToolTip(QString::fromStdString(model_.folderOf(static_cast<int>(i))));
  }
  if (current >= 0 && current < ui_->listUsers->count()) ui_->listUsers->setCurrentRow(current);
  filling_ = false;
}

void StartParamsDialog::onItemChanged(QListWidgetItem* item) {
  if (filling_) return;
  int row = ui_->listUsers->row(item);
  // One configuration at a time: checking an entry unchecks the others.
  if (item->checkState() == Qt::Checked) model_.setChecked(row);
  else if (model_.checked() == row) model_.setChecked(-1);
  fillList();
}

void StartParamsDialog::onItemClicked() {
  ui_->editFolder->clear();
  ui_->editFolder->setEnabled(false);
  ui_->btnPut->setEnabled(false);
}

void StartParamsDialog::onItemDoubleClicked() {
  int row = ui_->listUsers->currentRow();
  if (row < 0) return;
  ui_->editFolder->setText(QString::fromStdString(model_.folderOf(row)));
  ui_->editFolder->setEnabled(true);
  ui_->btnPut->setEnabled(true);
  ui_->editFolder->setFocus();
}

void StartParamsDialog::onNew() {
  if (model_.addNew()) {
    fillList();
    ui_->listUsers->setCurrentRow(ui_->listUsers->count() - 1);
  }
}

void StartParamsDialog::onDelete() {
  int row = ui_->listUsers->currentRow();
  if (row < 0) return;
  if (model_.isBasic(row)) {
    ShowMessageWithSound(TSoundType::sndWarn, q(startparamsmsg::BasicUndeletable), MessageKind::Warning, false, this);
    return;
  }
  if (!AskWithSound(q(startparamsmsg::ConfirmDelete), this)) return;
  model_.remove(row);
  fillList();
}

void StartParamsDialog::onPut() {
  int row = ui_->listUsers->currentRow();
  if (row < 0) return;
  model_.setFolder(row, ui_->editFolder->text().toStdString());
  fillList();
}

void StartParamsDialog::onBrowseBuffer() {
  FileDialogRequest r;
  r.title = ui_->cbOvBuff->text();
  r.folder = ui_->editBName->text();
  r.filter = qtFileFilter(QStringLiteral("Vnější soubory (*.Rs)|*.Rs|Všechny soubory (*.*)|*"));
  QString file = chooseFile(this, r);
  if (!file.isEmpty()) ui_->editBName->setText(file);
}

void StartParamsDialog::accept() {
  if (model_.entries().size() > 1 && model_.checked() < 0) {
    ShowMessageWithSound(TSoundType::sndWarn, q(startparamsmsg::NoneChecked), MessageKind::Warning, false, this);
    return;
  }
  StartFlags& f = model_.flags;
  f.OvSave = ui_->cbOvSave->isChecked();
  f.OvReadOnly = ui_->cbOvReadOnly->isChecked();
  f.OvStandard = ui_->cbOvStandard->isChecked();
  f.OvBuff = ui_->cbOvBuff->isChecked();
  f.OvBName = ui_->editBName->text().toStdString();
  f.OvTest = ui_->cbOvTest->isChecked();
  f.OvLog = ui_->cbOvLog->isChecked();
  f.OvNoShow = ui_->cbOvNoShow->isChecked();
  auto folder = model_.accept();
  if (!folder) return;
  folder_ = *folder;
  QDialog::accept();
}

bool RunStartParams(SettingsStore& store, const std::string& programFolder, std::string& path, StartParamsOut& out,
                    std::string_view preselected, QWidget* parent, bool alwaysShow) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StartParams model(store, programFolder, preselected);
  auto copy = [&](const StartFlags& f) {
    out.OvSave = f.OvSave;
    out.OvReadOnly = f.OvReadOnly;
    out.OvLog = f.OvLog;
    out.OvTest = f.OvTest;
    out.OvStandard = f.OvStandard;
  };
  copy(model.flags);
  if (!alwaysShow && model.shouldSkip()) {
    QApplication::restoreOverrideCursor();
    path = model.skip();
    return true;
  }
  StartParamsDialog dialog(model, parent);
  QApplication::restoreOverrideCursor();
  bool chosen = dialog.exec() == QDialog::Accepted;
  // A deleted configuration is gone even when the dialog is cancelled afterwards.
  try {
    store.sync();
  } catch (const std::exception& e) {
    if (ShellContext* ctx = ShellContext::current()) ctx->handleException(QString::fromStdString(e.what()));
  }
  if (!chosen) return false;
  copy(model.flags);
  path = dialog.chosenFolder();
  return true;
}

}  // namespace zunda::ui
