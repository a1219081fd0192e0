#pragma once
// TPasswordDlg: the login dialog of the start ("Heslo programu"). It collects a user name and a
// password; an empty password is refused in the dialog. The check against the user store is the
// caller's (users/login.h); askCredentialsByDialog wires the dialog into it.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "users/login.h"

namespace Ui {
class PasswordDialog;
}
class QLineEdit;

namespace zunda::ui {

class PasswordDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PasswordDialog(const std::string& prefilledName, QWidget* parent = nullptr);
  ~PasswordDialog() override;

  Credentials credentials() const;

 public slots:
  void accept() override;

 private:
  std::unique_ptr<Ui::PasswordDialog> ui_;
  QLineEdit* editUser_;
  QLineEdit* editPassword_;
};

// The dialog as the login's question: the typed pair, or nothing for Cancel.
AskCredentials askCredentialsByDialog(QWidget* parent = nullptr);

}  // namespace zunda::ui
