/*
 * Lists raw data files of a folder, lets the user tick some and attaches them through
 * caller-supplied services. The dialog keeps rows_ parallel to the tree's top-level items:
 * showRows() builds both in the same order, and attachTicked() removes from both at the same
 * index. Row numbers from the view can therefore index rows_. settings() reads the current type
 * boxes, confirmation box and column widths back. RunDataManager() uses that to persist them.
 */
#include "ui/archive/datamanagerdialog.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>

#include "core/picture.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_datamanagerdialog.h"

namespace zunda::ui {

namespace {
// i must be 0..3; there are exactly four type boxes and four edits.
QCheckBox* typeBox(Ui::DataManagerDialog& ui, int i) {
  QCheckBox* boxes[] = {ui.cbType0, ui.cbType1, ui.cbType2, ui.cbType3};
  return boxes[i];
}
QLineEdit* typeEdit(Ui::DataManagerDialog& ui, int i) {
  QLineEdit* edits[] = {ui.eType0, ui.eType1, ui.eType2, ui.eType3};
  return edits[i];
}
}  // namespace

DataManagerDialog::DataManagerDialog(const ManagerSettings& settings, DataManagerServices services, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::DataManagerDialog>()), services_(std::move(services)) {
  ui_->setupUi(this);
  // At most four types are shown; any extra entries in settings are ignored.
  for (int i = 0; i < 4 && i < static_cast<int>(settings.types.size()); ++i) {
    typeBox(*ui_, i)->setChecked(settings.types[static_cast<std::size_t>(i)].checked);
    typeEdit(*ui_, i)->setText(qs(settings.types[static_cast<std::size_t>(i)].extension));
  }
  ui_->cbNoConfirm->setChecked(settings.skipConfirmation);
  const int defaults[] = {150, 70, 80, 60, 60, 80, 80, 40, 90};
  // There are nine columns, each taking its stored width if one exists, else its default. Stored
  // widths {200, 50} give column 0 200, column 1 50, and column 2 onward 80, 60, and so on.
  for (int c = 0; c < 9; ++c) {
    const int w = c < static_cast<int>(settings.columnWidths.size())
                      ? settings.columnWidths[static_cast<std::size_t>(c)]
                      : defaults[c];
    ui_->lvFiles->header()->resizeSection(c, w);
  }
  auto* view = new QAction(QStringLiteral("Prohlédni obsah souboru"), ui_->lvFiles);
  view->setObjectName(QStringLiteral("popProhlednout"));
  ui_->lvFiles->addAction(view);
  connect(view, &QAction::triggered, this, [this] {
    const int row = ui_->lvFiles->currentIndex().row();
    // The bounds check covers an invalid current index (row -1) and a missing view service.
    if (row >= 0 && row < static_cast<int>(rows_.size()) && services_.view)
      services_.view(rows_[static_cast<std::size_t>(row)].path);
  });
  connect(ui_->btnFolder, &QToolButton::clicked, this, [this] {
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Folder;
    r.title = QStringLiteral("Vyberte adresář");
    r.folder = ui_->eFolder->text();
    const QString folder = chooseFile(this, r);
    if (folder.isEmpty()) return;
    ui_->eFolder->setText(folder);
    showFolder(ss(folder));
  });
  connect(ui_->btnList, &QPushButton::clicked, this, [this] {
    if (!ui_->eFolder->text().trimmed().isEmpty()) showFolder(ss(ui_->eFolder->text().trimmed()));
  });
  connect(ui_->btnAttach, &QPushButton::clicked, this, &DataManagerDialog::attachTicked);
  connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::accept);
  resize(820, 460);
}

DataManagerDialog::~DataManagerDialog() = default;

void DataManagerDialog::showFolder(const std::filesystem::path& folder) {
  // Without a list service nothing happens, and even the folder field is left unchanged.
  if (!services_.list) return;
  ui_->eFolder->setText(qs(folder.string()));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<RawFileRow> rows;
  try {
    // The types come from the current check boxes and edits through settings(), so edits apply
    // without reopening.
    rows = services_.list(folder, settings().types);
  } catch (const std::exception& e) {
    // The cursor is restored before the message box, so the box is not shown under a wait cursor.
    QApplication::restoreOverrideCursor();
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
    return;
  }
  QApplication::restoreOverrideCursor();
  showRows(rows);
}

void DataManagerDialog::showRows(const std::vector<RawFileRow>& rows) {
  // A copy is kept so that row indices map back to file paths later.
  rows_ = rows;
  ui_->lvFiles->clear();
  for (const RawFileRow& r : rows_) {
    QStringList cells{qs(r.path.filename().string()), QString::number(r.size), qs(formatDate(r.date)),
                      qs(formatTime(r.time))};
    // The analysis texts follow the four file columns.
    for (const auto& t : analysisTexts(r.analysis)) cells << qs(t);
    auto* item = new QTreeWidgetItem(ui_->lvFiles, cells);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    // A row whose analysis did not finish shows its error as a tooltip on the name.
    if (!r.analysis.done) item->setToolTip(0, qs(r.analysis.error));
  }
}

void DataManagerDialog::tickRow(int row, bool on) {
  if (QTreeWidgetItem* item = ui_->lvFiles->topLevelItem(row)) item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

int DataManagerDialog::rowCount() const {
  return ui_->lvFiles->topLevelItemCount();
}

void DataManagerDialog::attachTicked() {
  if (!services_.attach) return;
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < rowCount(); ++i)
    if (ui_->lvFiles->topLevelItem(i)->checkState(0) == Qt::Checked)
      files.push_back(rows_[static_cast<std::size_t>(i)].path);
  // The attach service is not called when nothing is ticked.
  if (files.empty()) return;
  const AttachResult result = services_.attach(files, ui_->cbNoConfirm->isChecked());
  // Attached rows leave the list; declined ones are unticked.
  for (int i = rowCount() - 1; i >= 0; --i) {
    const auto& path = rows_[static_cast<std::size_t>(i)].path;
    if (std::find(result.attached.begin(), result.attached.end(), path) != result.attached.end()) {
      delete ui_->lvFiles->takeTopLevelItem(i);
      rows_.erase(rows_.begin() + i);
    } else if (std::find(result.declined.begin(), result.declined.end(), path) != result.declined.end()) {
      tickRow(i, false);
    }
  }
}

ManagerSettings DataManagerDialog::settings() const {
  // Only as many types as a default ManagerSettings holds, up to four, are read back.
  ManagerSettings s;
  for (int i = 0; i < 4 && i < static_cast<int>(s.types.size()); ++i) {
    s.types[static_cast<std::size_t>(i)].checked = typeBox(*ui_, i)->isChecked();
    s.types[static_cast<std::size_t>(i)].extension = ss(typeEdit(*ui_, i)->text().trimmed());
  }
  s.skipConfirmation = ui_->cbNoConfirm->isChecked();
  // All header sections are saved, not just the nine sized in the constructor.
  for (int c = 0; c < ui_->lvFiles->header()->count(); ++c)
    s.columnWidths.push_back(ui_->lvFiles->header()->sectionSize(c));
  return s;
}

void RunDataManager(ManagerSettings& settings, DataManagerServices services, QWidget* parent) {
  DataManagerDialog dialog(settings, std::move(services), parent);
  runDialog(dialog);
  // Settings are written back however the dialog was closed.
  settings = dialog.settings();
}

}  // namespace zunda::ui
