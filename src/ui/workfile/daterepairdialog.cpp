/*
 * Lets the user shift the dates and times in a raw data file by the difference between the stamp
 * of its first dated line and a new date and time typed in. readFile runs again on each change of
 * the file field; it stores the first stamp in old_ and copies it into the new-value fields.
 * shift() turns those fields into a day difference and a second difference against old_. accept
 * requires both old_ and a shift, and RunDateRepair passes that shift to repairPexaDates.
 */
#include "ui/workfile/daterepairdialog.h"

#include "core/picture.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/shell/shellcontext.h"
#include "ui/workfile/maintenanceevents.h"
#include "ui_daterepairdialog.h"

namespace zunda::ui {

namespace {
constexpr char kDateFormat[] = "dd.mm.yyyy";
constexpr char kTimeFormat[] = "hh:mm";
constexpr char kRawFileFilter[] = "Pracovní (*.ZU)|*.ZU;*.zu|Všechny soubory (*.*)|*";
}  // namespace

DateRepairDialog::DateRepairDialog(const std::filesystem::path& rawFile, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::DateRepairDialog>()) {
  ui_->setupUi(this);
  addCalendarPopup(ui_->eNewDate, kDateFormat);
  ui_->eNewDate->setPlaceholderText(QStringLiteral("dd.mm.rrrr"));
  ui_->eNewTime->setPlaceholderText(QStringLiteral("hh:mm"));
  // The path is set before the textChanged connection is made, so it triggers no read; the
  // constructor calls readFile itself at the end.
  ui_->eFile->setText(qs(rawFile.string()));
  connect(ui_->btnFile, &QToolButton::clicked, this, [this] {
    FileDialogRequest r;
    r.title = QStringLiteral("Oprava chybných datumů");
    r.folder = ui_->eFile->text();
    r.filter = qtFileFilter(QString::fromUtf8(kRawFileFilter));
    const QString chosen = chooseFile(this, r);
    if (!chosen.isEmpty()) ui_->eFile->setText(chosen);
  });
  // Every edit of the path, whether typed or chosen, rereads the file, so the shown old stamp
  // follows the current path.
  connect(ui_->eFile, &QLineEdit::textChanged, this, &DateRepairDialog::readFile);
  connect(ui_->btnOK, &QPushButton::clicked, this, &DateRepairDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  readFile();
}

DateRepairDialog::~DateRepairDialog() = default;

void DateRepairDialog::readFile() {
  // old_ is cleared first, so any failure below leaves no stamp and accept refuses.
  old_.reset();
  const std::filesystem::path file = ss(ui_->eFile->text().trimmed());
  std::error_code ec;
  // An empty path, a directory or a missing file gives no stamp, and the error_code overload does
  // not throw. Exceptions from firstPexaStamp end in the same message.
  if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
    try {
      old_ = firstPexaStamp(file);
    } catch (const std::exception&) {
      old_.reset();
    }
  }
  if (!old_) {
    ui_->lcOld->setText(QStringLiteral("(soubor nemá řádek s platným datem)"));
    return;
  }
  const QString date = qs(formatDate(old_->date, kDateFormat)), time = qs(formatTime(old_->time, kTimeFormat));
  ui_->lcOld->setText(date + QStringLiteral("  ") + time);
  // The new values start from the old ones, so the user changes only what is wrong.
  ui_->eNewDate->setText(date);
  ui_->eNewTime->setText(time);
}

std::optional<DateShift> DateRepairDialog::shift() const {
  if (!old_) return std::nullopt;
  const auto date = parseDatePicture(ss(ui_->eNewDate->text().trimmed()), kDateFormat);
  const auto time = parseTimePicture(ss(ui_->eNewTime->text().trimmed()), kTimeFormat);
  if (!date || !time) return std::nullopt;
  // Days and seconds are separate differences, and either may be negative. For example, old
  // 31.12.2023 23:50 and new 01.01.2024 00:10 give days 1 and seconds 600 − 85800 = −85200. The
  // path is taken from the field at the time of the call.
  return DateShift{ss(ui_->eFile->text().trimmed()), *date - old_->date, time->seconds() - old_->time};
}

void DateRepairDialog::accept() {
  // Without a stamp there is nothing to shift from, so the window stays open with its own message.
  if (!old_) {
    ShowMessageWithSound(TSoundType::sndWarn, QStringLiteral("Vybraný soubor neobsahuje žádný řádek s platným datem."),
                         MessageKind::Warning, false, this);
    return;
  }
  if (!shift()) {
    ShowMessageWithSound(TSoundType::sndWarn,
                         QStringLiteral("Zadejte platný datum ve tvaru dd.mm.rrrr a čas ve tvaru hh:mm."),
                         MessageKind::Warning, false, this);
    return;
  }
  QDialog::accept();
}

bool RunDateRepair(const std::filesystem::path& rawFile, QWidget* parent) {
  DateRepairDialog dialog(rawFile, parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  // accept closes with Accepted only when shift() has a value, so it has one here.
  const DateShift s = *dialog.shift();
  DesktopMaintenance m = desktopMaintenanceEvents(parent);
  // The tool's result is what runReportingErrors returns for the repair.
  return runReportingErrors(parent, [&] { repairPexaDates(s.file, s.days, s.seconds, m.events); });
}

}  // namespace zunda::ui
