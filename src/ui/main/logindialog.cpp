/*
 * Builds the login dialog: a group box with the user name, prefilled as given, and a masked
 * password, plus OK and Cancel. The overridden accept keeps the dialog open and warns when the
 * password is empty. Cancel closes it through QDialog::reject. askCredentials runs the dialog and
 * turns an accepted dialog into the typed pair. Cancel, or any other result of runDialog than
 * Accepted, becomes an empty optional.
 */
#include "ui/main/logindialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/dialogs.h"
#include "ui/shell/shellcontext.h"

namespace zunda::ui {

LoginDialog::LoginDialog(const QString& name, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TPasswordDlg"));
  setWindowTitle(QStringLiteral("Heslo programu"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral(" Heslo uživatele: "), this);
  auto* form = new QFormLayout(group);
  name_ = new QLineEdit(name, group);
  name_->setObjectName(QStringLiteral("editUser"));
  password_ = new QLineEdit(group);
  password_->setObjectName(QStringLiteral("editPassword"));
  password_->setEchoMode(QLineEdit::Password);
  password_->setMinimumWidth(200);
  form->addRow(QStringLiteral("Uživatel:"), name_);
  form->addRow(QStringLiteral("Vložte heslo:"), password_);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Zrušit"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  // OK goes to the overridden accept, so the empty-password check runs. Cancel goes straight to
  // QDialog::reject.
  connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // With a prefilled name, the cursor starts in the password field.
  if (!name.isEmpty()) password_->setFocus();
}

QString LoginDialog::name() const { return name_->text(); }
QString LoginDialog::password() const { return password_->text(); }
void LoginDialog::setPassword(const QString& password) { password_->setText(password); }

void LoginDialog::accept() {
  // Only the password is checked; an empty user name passes.
  if (password_->text().isEmpty()) {
    ShowMessageWithSound(QStringLiteral("WAVESND37"), QString::fromUtf8(kEmptyPasswordMessage.data()),
                         MessageKind::Warning, false, this);
    // Returning without QDialog::accept keeps the dialog open with its fields as typed.
    return;
  }
  QDialog::accept();
}

std::optional<Credentials> askCredentials(QWidget* parent, const std::string& prefilledName) {
  LoginDialog dialog(QString::fromStdString(prefilledName), parent);
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  // The name and password are returned as typed, converted to std::string as UTF-8.
  return Credentials{dialog.name().toStdString(), dialog.password().toStdString()};
}

}  // namespace zunda::ui
