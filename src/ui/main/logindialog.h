#pragma once
// TPasswordDlg, the login at start ("Heslo programu"): the user name and the password (shown as
// "*"). OK with an empty password is refused in the dialog.
#include <QDialog>
#include <optional>
#include <string>

#include "users/login.h"

class QLineEdit;

namespace zunda::ui {

class LoginDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LoginDialog(const QString& name, QWidget* parent = nullptr);
  QString name() const;
  QString password() const;
  void setPassword(const QString& password);

 public slots:
  void accept() override;

 private:
  QLineEdit* name_;
  QLineEdit* password_;
};

// The login dialog as the start check asks it: the typed pair, or nothing for Cancel.
std::optional<Credentials> askCredentials(QWidget* parent, const std::string& prefilledName);

}  // namespace zunda::ui
