/*
 * Collects backup, restore and service choices on three pages and hands them to caller-supplied
 * callbacks. The dialog does no file work itself. Each button checks that its callback exists and
 * its folder or file field is non-empty, and does nothing otherwise. Backup groups live in a
 * checkable list whose items carry the group enum as an int. checkedGroups(), checkGroup() and
 * request() read and write through that list.
 */
#include "ui/archive/backupdialog.h"

#include <QApplication>

#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_backupdialog.h"

namespace zunda::ui {

namespace {
// An empty result means the user cancelled, so callers keep the old text.
QString chooseFolder(QWidget* parent, const QString& from) {
  FileDialogRequest r;
  r.mode = FileDialogRequest::Mode::Folder;
  r.title = QStringLiteral("Vyberte médium/adresář");
  r.folder = from;
  return chooseFile(parent, r);
}
}  // namespace

BackupDialog::BackupDialog(const std::filesystem::path& folder, BackupServices services, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::BackupDialog>()), services_(std::move(services)) {
  ui_->setupUi(this);
  for (const BackupGroupInfo& g : backupGroups()) {
    auto* item = new QListWidgetItem(qs(g.caption), ui_->lbGroups);
    // The enum is stored as an int; checkedGroups() and checkGroup() convert it back and compare
    // it.
    item->setData(Qt::UserRole, static_cast<int>(g.group));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(g.checkedByDefault ? Qt::Checked : Qt::Unchecked);
  }
  ui_->eTarget->setText(qs(folder.string()));
  ui_->eServiceFolder->setText(qs(folder.string()));
  connect(ui_->btnTarget, &QToolButton::clicked, this, [this] {
    const QString f = chooseFolder(this, ui_->eTarget->text());
    if (!f.isEmpty()) ui_->eTarget->setText(f);
  });
  connect(ui_->btnServiceFolder, &QToolButton::clicked, this, [this] {
    const QString f = chooseFolder(this, ui_->eServiceFolder->text());
    if (!f.isEmpty()) ui_->eServiceFolder->setText(f);
  });
  connect(ui_->btnBackup, &QPushButton::clicked, this, [this] {
    // Without a backup service or a non-blank target, the button does nothing.
    if (!services_.backup || ui_->eTarget->text().trimmed().isEmpty()) return;
    ui_->lcStatus->setText(QStringLiteral("Zálohuji..."));
    // The backup runs synchronously on the UI thread, so a wait cursor and status text cover its
    // duration.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    services_.backup(request());
    QApplication::restoreOverrideCursor();
    ui_->lcStatus->clear();
  });
  connect(ui_->btnBackupFile, &QToolButton::clicked, this, [this] {
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Open;
    r.title = QStringLiteral("Vyberte zálohu");
    // Browsing starts at the chosen backup file if there is one, otherwise at the backup target
    // folder.
    r.folder = ui_->eBackupFile->text().isEmpty() ? ui_->eTarget->text() : ui_->eBackupFile->text();
    r.filter = qtFileFilter(qs(backuptext::RestoreFilter));
    const QString f = chooseFile(this, r);
    // Going through chooseBackupFile() also refreshes the content listing.
    if (!f.isEmpty()) chooseBackupFile(ss(f));
  });
  connect(ui_->btnRestore, &QPushButton::clicked, this, [this] {
    if (services_.restore && !ui_->eBackupFile->text().trimmed().isEmpty())
      services_.restore(ss(ui_->eBackupFile->text().trimmed()));
  });
  // Both service buttons capture a copy of this lambda, which itself captures this. It reads the
  // folder and mail box at click time, not at connect time.
  auto service = [this](ServiceKind kind) {
    if (services_.service && !ui_->eServiceFolder->text().trimmed().isEmpty())
      services_.service(kind, ss(ui_->eServiceFolder->text().trimmed()), ui_->cbMail->isChecked());
  };
  connect(ui_->btnDiagnostic, &QPushButton::clicked, this, [service] { service(ServiceKind::Diagnostic); });
  connect(ui_->btnRepair, &QPushButton::clicked, this, [service] { service(ServiceKind::Repair); });
  connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::accept);
  resize(560, 440);
}

BackupDialog::~BackupDialog() = default;

void BackupDialog::showPage(int page) {
  ui_->pages->setCurrentIndex(page);
}

std::vector<BackupGroup> BackupDialog::checkedGroups() const {
  std::vector<BackupGroup> out;
  for (int i = 0; i < ui_->lbGroups->count(); ++i)
    if (ui_->lbGroups->item(i)->checkState() == Qt::Checked)
      out.push_back(static_cast<BackupGroup>(ui_->lbGroups->item(i)->data(Qt::UserRole).toInt()));
  return out;
}

void BackupDialog::checkGroup(BackupGroup group, bool on) {
  // Every item carrying that group is set; a group not in the list changes nothing.
  for (int i = 0; i < ui_->lbGroups->count(); ++i)
    if (ui_->lbGroups->item(i)->data(Qt::UserRole).toInt() == static_cast<int>(group))
      ui_->lbGroups->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

BackupRequest BackupDialog::request() const {
  BackupRequest r;
  // The target is trimmed, matching the blank check on the backup button.
  r.folder = ss(ui_->eTarget->text().trimmed());
  r.groups = checkedGroups();
  r.showProtocol = ui_->cbProtocol->isChecked();
  return r;
}

void BackupDialog::chooseBackupFile(const std::filesystem::path& file) {
  ui_->eBackupFile->setText(qs(file.string()));
  // The old listing is cleared before the new file is read, so a file that fails leaves no stale
  // lines.
  ui_->lbContent->clear();
  if (!services_.content) return;
  try {
    for (const auto& line : services_.content(file)) ui_->lbContent->addItem(qs(line));
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
  }
}

}  // namespace zunda::ui
