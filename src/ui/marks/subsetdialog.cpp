/*
 * Shows the subset-check dialog and reads back what the user set. The constructor turns the start
 * range into text using the date and time format strings it was given. choice() parses the fields
 * back with the same strings, which is why the dialog keeps them in dateFormat_ and timeFormat_.
 * ChooseSubset runs the dialog and returns the choice only when it is accepted.
 */
#include "ui/marks/subsetdialog.h"

#include "core/picture.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_subsetdialog.h"

namespace zunda::ui {

SubsetDialog::SubsetDialog(const SubsetStart& start, std::string dateFormat, std::string timeFormat, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::SubsetDialog>()),
      dateFormat_(std::move(dateFormat)),
      timeFormat_(std::move(timeFormat)) {
  ui_->setupUi(this);
  // Both calendar pop-ups use the same dateFormat_ as the text fields, so a date picked from the
  // calendar parses again in choice().
  addCalendarPopup(ui_->eDateFrom, dateFormat_);
  addCalendarPopup(ui_->eDateTo, dateFormat_);
  ui_->eDateFrom->setText(qs(formatDate(start.dateFrom, dateFormat_)));
  ui_->eDateTo->setText(qs(formatDate(start.dateTo, dateFormat_)));
  ui_->eTimeFrom->setText(qs(formatTime(start.timeFrom, timeFormat_)));
  ui_->eTimeTo->setText(qs(formatTime(start.timeTo, timeFormat_)));
  ui_->eExtensions->setText(qs(start.extensions));
  ui_->eLines->setText(qs(start.lines));
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

SubsetDialog::~SubsetDialog() = default;

SubsetChoice SubsetDialog::choice() const {
  SubsetChoice c;
  c.dateFrom = subsetDate(ss(ui_->eDateFrom->text()), dateFormat_);
  c.dateTo = subsetDate(ss(ui_->eDateTo->text()), dateFormat_);
  c.timeFrom = subsetTime(ss(ui_->eTimeFrom->text()), timeFormat_);
  c.timeTo = subsetTime(ss(ui_->eTimeTo->text()), timeFormat_);
  // The extension and line lists are only trimmed here. Dates and times instead go through
  // subsetDate and subsetTime.
  c.extensions = ss(ui_->eExtensions->text().trimmed());
  c.lines = ss(ui_->eLines->text().trimmed());
  // The check box state is copied as it is. The dialog itself does nothing with it.
  c.linesOnly = ui_->LinesOnly->isChecked();
  return c;
}

std::optional<SubsetChoice> ChooseSubset(const SubsetStart& start, const std::string& dateFormat,
                                         const std::string& timeFormat, QWidget* parent) {
  SubsetDialog dialog(start, dateFormat, timeFormat, parent);
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

}  // namespace zunda::ui
