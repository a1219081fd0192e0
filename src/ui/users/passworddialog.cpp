/*
 * Shows a modal login dialog with a user-name field and a masked password field, built in code
 * inside the form's content area, and hands the typed pair back to the login flow. accept turns
 * down an empty password with a warning and keeps the window open. askCredentialsByDialog wraps a
 * fresh dialog for each question in the callback type the login code expects, and returns nothing
 * on Cancel.
 */
#include "ui/users/passworddialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/shellcontext.h"
#include "ui_passworddialog.h"

namespace zunda::ui {

// Builds both fields by hand inside ui_->content. When prefilledName is empty the user field gets
// the focus; otherwise the password field does, so a returning user types only the password.
PasswordDialog::PasswordDialog(const std::string& prefilledName, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PasswordDialog>()) {
  ui_->setupUi(this);
  ui_->buttonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  ui_->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  auto* outer = new QVBoxLayout(ui_->content);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = new QGroupBox(QStringLiteral(" Heslo uživatele: "), ui_->content);
  auto* form = new QFormLayout(box);
  editUser_ = new QLineEdit(QString::fromStdString(prefilledName), box);
  editUser_->setObjectName(QStringLiteral("editUser"));
  editPassword_ = new QLineEdit(box);
  editPassword_->setObjectName(QStringLiteral("editPassword"));
  editPassword_->setEchoMode(QLineEdit::Password);
  editUser_->setMinimumWidth(220);
  form->addRow(QStringLiteral("Uživatel:"), editUser_);
  form->addRow(QStringLiteral("Vložte heslo:"), editPassword_);
  outer->addWidget(box);
  (prefilledName.empty() ? editUser_ : editPassword_)->setFocus();
  connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &PasswordDialog::accept);
  connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &PasswordDialog::reject);
}

PasswordDialog::~PasswordDialog() = default;

// Reads both fields at the moment of the call, so it is meant for after exec() returns Accepted.
// The name is neither trimmed nor checked here.
Credentials PasswordDialog::credentials() const {
  return {editUser_->text().toStdString(), editPassword_->text().toStdString()};
}

void PasswordDialog::accept() {
  // Only the password is checked here, so an empty user name goes on to the caller's check.
  if (editPassword_->text().isEmpty()) {
    ShowMessageWithSound(QStringLiteral("WAVESND37"),
                         QString::fromUtf8(kEmptyPasswordMessage.data(), static_cast<int>(kEmptyPasswordMessage.size())),
                         MessageKind::Warning, false, this);
    // Returning without QDialog::accept keeps the dialog open for another try.
    editPassword_->setFocus();
    return;
  }
  QDialog::accept();
}

AskCredentials askCredentialsByDialog(QWidget* parent) {
  // Each call of the returned function builds a new modal dialog on the stack with the given
  // prefilled name. parent is captured as a raw pointer, so the widget it points to must still
  // exist whenever the function is called.
  return [parent](const std::string& prefilledName) -> std::optional<Credentials> {
    PasswordDialog dialog(prefilledName, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.credentials();
  };
}

}  // namespace zunda::ui
