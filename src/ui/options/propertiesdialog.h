#pragma once
// TVlastnostiPrgDlg: the program properties dialog. Its switches edit a working copy of the
// settings and three values of the settings store, written back only on OK. The commands of its
// tabs act at once: resetting the window layout, the file associations, the password change and
// the user administration. ShowProperties is the one way to run it.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/config.h"
#include "users/userstore.h"

namespace Ui {
class PropertiesDialog;
}
class QCheckBox;
class QLineEdit;
class QToolButton;

namespace zunda::ui {

// The values of the settings store the dialog edits.
struct PropertiesStoreValues {
  bool OvStateSave = false;
  bool OvNoTips = false;
  bool OvNoShow = false;
};

struct PropertiesHost {
  UserStore* users = nullptr;      // the user store of the "Heslo" tab (nullptr: the tab is disabled)
  std::string loggedInName;        // pre-fills "Identifikátor uživatele:"
  std::filesystem::path dataHome;  // where the file types are registered ($XDG_DATA_HOME)
  std::string programPath;         // the program the file types open with
  std::function<void()> resetWindows;  // "Resetuj okna teď"
  std::function<void(int tab)> showHelp;
};

class PropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  PropertiesDialog(TConfig& config, PropertiesStoreValues& values, PropertiesHost host, QWidget* parent = nullptr);
  ~PropertiesDialog() override;

  void registerFileTypes();  // "Asociace souborů"
  void changePassword();     // "Aktualizuj heslo"
  void administerUsers();    // "Administrátor"

 public slots:
  void accept() override;

 private:
  void buildGeneral();
  void buildPassword();
  void buildConverter();
  void buildMonitoring();
  void onBrowseConverter();

  std::unique_ptr<Ui::PropertiesDialog> ui_;
  TConfig& config_;
  TConfig work_;
  PropertiesStoreValues& values_;
  PropertiesHost host_;

  QCheckBox *cbResetLayout_, *cbShowTip_, *cbShowStartPanel_, *cbPlaySounds_, *cbSystemHints_, *cbNoLoadReport_,
      *cbOwnCursor_;
  QLineEdit *editUserId_, *editOldPassword_, *editNewPassword_, *editNewPassword2_;
  QCheckBox* cbConverter_;
  QLineEdit* editConverterPath_;
  QToolButton* btnBrowseConverter_;
  QCheckBox* cbEditAfter_;
  QLineEdit* editMonitoredLine_;
};

// ShowProperties: true on OK (the settings and the store values have then been written back).
bool ShowProperties(TConfig& config, PropertiesStoreValues& values, PropertiesHost host, QWidget* parent = nullptr);

}  // namespace zunda::ui
