/*
 * Wraps the designer form of the new-number dialog: OK accepts and Cancel rejects, and afterwards
 * the getters read the fields, with number and label trimmed of surrounding spaces.
 */
#include "ui/tools/newnumberdialog.h"

#include "ui_newnumberdialog.h"

namespace zunda::ui {

NewNumberDialog::NewNumberDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::NewNumberDialog>()) {
  ui_->setupUi(this);
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

NewNumberDialog::~NewNumberDialog() = default;

std::string NewNumberDialog::number() const {
  return ui_->eCislo->text().trimmed().toStdString();
}
std::string NewNumberDialog::label() const {
  return ui_->ePopisek->text().trimmed().toStdString();
}
bool NewNumberDialog::insertIntoList() const {
  return ui_->cbVlozit->isChecked();
}

}  // namespace zunda::ui
