/*
 * Lets the user pick a working file and a cut-off date, and shows how many of its records fall on
 * or before that date; RunArchiveUpTo then passes the file and date to archiveUpToDate. openFile
 * reads the whole file into records_ and lists the dates that datesOfRecords gives. Choosing a
 * listed date copies it into the date field, and each change of that field recounts. file_ stays
 * empty until a file has been read, and both updateCount and accept test for that. choice() parses
 * the date field afresh on each call.
 */
#include "ui/workfile/archiveuptodialog.h"

#include "base/workingfile.h"
#include "core/picture.h"
#include "exchange/archiveupto.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/shell/shellcontext.h"
#include "ui/workfile/maintenanceevents.h"
#include "ui_archiveuptodialog.h"

namespace zunda::ui {

namespace {
constexpr char kDateFormat[] = "dd.mm.yyyy";
constexpr char kWorkingFileFilter[] = "Pracovní soubory (*.tf *.TF)|*.tf;*.TF|Všechny soubory (*.*)|*";
}  // namespace

ArchiveUpToDialog::ArchiveUpToDialog(const std::filesystem::path& workingFile, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ArchiveUpToDialog>()) {
  ui_->setupUi(this);
  // One dd.mm.yyyy picture serves the calendar pop-up and the parsing in updateCount and choice
  // alike.
  addCalendarPopup(ui_->eDate, kDateFormat);
  ui_->eDate->setPlaceholderText(QStringLiteral("dd.mm.rrrr"));
  // The chooser starts at the current file_. A chosen file that fails to read leaves the previous
  // file_ and records_ in place.
  connect(ui_->btnOpen, &QPushButton::clicked, this, [this] {
    FileDialogRequest r;
    r.title = QStringLiteral("Otevření pracovního souboru");
    r.folder = qs(file_.string());
    r.filter = qtFileFilter(QString::fromUtf8(kWorkingFileFilter));
    const QString chosen = chooseFile(this, r);
    if (!chosen.isEmpty()) openFile(ss(chosen));
  });
  // Picking a date in the list fills the date field, whose textChanged then recounts.
  connect(ui_->lbDates, &QListWidget::currentTextChanged, this, [this](const QString& text) {
    if (!text.isEmpty()) ui_->eDate->setText(text);
  });
  connect(ui_->eDate, &QLineEdit::textChanged, this, &ArchiveUpToDialog::updateCount);
  connect(ui_->btnOK, &QPushButton::clicked, this, &ArchiveUpToDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // An empty or missing path skips reading, and updateCount then asks the user to open a file.
  if (!workingFile.empty() && std::filesystem::exists(workingFile)) openFile(workingFile);
  else updateCount();
}

ArchiveUpToDialog::~ArchiveUpToDialog() = default;

bool ArchiveUpToDialog::openFile(const std::filesystem::path& file) {
  try {
    // records_ is assigned only when reading succeeds. On failure the earlier file's records and
    // file_ therefore still belong together.
    records_ = readWorkingFile(file);
  } catch (const std::exception& e) {
    ShowMessageWithSound(TSoundType::sndErr, qs(e.what()), MessageKind::Error, false, this);
    return false;
  }
  file_ = file;
  ui_->eFile->setText(qs(file.string()));
  ui_->lbDates->clear();
  // The list entries use the same picture as the date field, so a picked entry parses back with
  // it.
  for (DayNumber d : datesOfRecords(records_)) ui_->lbDates->addItem(qs(formatDate(d, kDateFormat)));
  updateCount();
  return true;
}

void ArchiveUpToDialog::updateCount() {
  if (file_.empty()) {
    ui_->lcCount->setText(QStringLiteral("Otevřete pracovní soubor."));
    return;
  }
  // An empty or unreadable date shows only the total. For example, with 120 records of which 40
  // are dated on or before 15.03.2024, typing that date shows "K archivaci: 40 z 120 záznamů".
  const auto upTo = parseDatePicture(ss(ui_->eDate->text().trimmed()), kDateFormat);
  if (!upTo) {
    ui_->lcCount->setText(QStringLiteral("Záznamů v souboru: %1").arg(records_.size()));
    return;
  }
  std::size_t count = 0;
  for (const auto& r : records_) {
    // The comparison is <=, so records on the cut-off day itself count.
    if (r.date() <= *upTo) ++count;
  }
  ui_->lcCount->setText(QStringLiteral("K archivaci: %1 z %2 záznamů").arg(count).arg(records_.size()));
}

ArchiveUpToChoice ArchiveUpToDialog::choice() const {
  ArchiveUpToChoice c;
  c.file = file_;
  // An unreadable date leaves upTo at kNoDate, which accept checks for.
  if (auto d = parseDatePicture(ss(ui_->eDate->text().trimmed()), kDateFormat)) c.upTo = *d;
  return c;
}

void ArchiveUpToDialog::accept() {
  if (file_.empty()) {
    ShowMessageWithSound(TSoundType::sndWarn, QStringLiteral("Otevřete pracovní soubor."), MessageKind::Warning, false,
                         this);
    return;
  }
  // choice() parses the text again, so a half-typed date is caught here.
  if (choice().upTo == kNoDate) {
    ShowMessageWithSound(TSoundType::sndWarn, QStringLiteral("Zadejte platné datum ve tvaru dd.mm.rrrr."),
                         MessageKind::Warning, false, this);
    ui_->eDate->setFocus();
    return;
  }
  QDialog::accept();
}

// Returns false on Cancel. Otherwise it runs the archiving with the desktop's question and message
// events, and the result's done flag is returned. If archiveUpToDate throws, result keeps its
// default-constructed value.
bool RunArchiveUpTo(const std::filesystem::path& workingFile, QWidget* parent) {
  ArchiveUpToDialog dialog(workingFile, parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  const ArchiveUpToChoice c = dialog.choice();
  DesktopMaintenance m = desktopMaintenanceEvents(parent);
  ArchiveResult result;
  runReportingErrors(parent, [&] { result = archiveUpToDate(c.file, c.upTo, m.events); });
  return result.done;
}

}  // namespace zunda::ui
