/*
 * Shows the current highlight word and bold flag in the form's edit and check box and reads both
 * back as a Highlight; ChooseHighlight runs the dialog and returns a value only when it ends
 * accepted, so a cancel leaves the caller's highlight as it was.
 */
#include "ui/marks/highlightdialog.h"

#include "ui/common/dialogs.h"
#include "ui_highlightdialog.h"

namespace zunda::ui {

HighlightDialog::HighlightDialog(const Highlight& current, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::HighlightDialog>()) {
  ui_->setupUi(this);
  ui_->eWord->setText(current.word);
  ui_->cbBold->setChecked(current.bold);
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

HighlightDialog::~HighlightDialog() = default;

Highlight HighlightDialog::highlight() const { return {ui_->eWord->text(), ui_->cbBold->isChecked()}; }

std::optional<Highlight> ChooseHighlight(const Highlight& current, QWidget* parent) {
  HighlightDialog dialog(current, parent);
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.highlight();
}

}  // namespace zunda::ui
