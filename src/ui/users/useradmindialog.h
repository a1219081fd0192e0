#pragma once
// TUserAdministrator: the administration of the users who may start the program and of the
// login switch. The edits stay in the window until OK writes the user store and fiAPActive.
#include <QDialog>
#include <memory>

#include "base/config.h"
#include "users/useradmin.h"

namespace Ui {
class UserAdminDialog;
}
class QCheckBox;
class QLineEdit;
class QListWidget;

namespace zunda::ui {

class UserAdminDialog : public QDialog {
  Q_OBJECT
 public:
  // Throws FileError when the store cannot be read.
  UserAdminDialog(UserStore& store, TConfig& config, QWidget* parent = nullptr);
  ~UserAdminDialog() override;

  void addUser();     // "Nový"
  void renameUser();  // "Změna"
  void removeUser();  // "Výmaz"
  void upperCase();   // "Velká písmena"
  void lowerCase();   // "Malá písmena"

 public slots:
  void accept() override;

 private:
  void fillList();

  std::unique_ptr<Ui::UserAdminDialog> ui_;
  TConfig& config_;
  UserAdministration admin_;
  QListWidget* list_;
  QLineEdit* editName_;
  QCheckBox* cbActive_;
};

// Runs the administration; true when the changes were written.
bool RunUserAdministration(UserStore& store, TConfig& config, QWidget* parent = nullptr);

}  // namespace zunda::ui
