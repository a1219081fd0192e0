#pragma once
// TStartParams: the start parameters dialog. It shows the start flags and the list of work
// configurations (logic in shell/startparams.h) and, on OK, writes them back to the settings
// store. RunStartParams is the one way to run it.
#include <QDialog>
#include <memory>
#include <string>

#include "shell/startparams.h"

namespace Ui {
class StartParamsDialog;
}
class QListWidgetItem;

namespace zunda::ui {

class StartParamsDialog : public QDialog {
  Q_OBJECT
 public:
  StartParamsDialog(StartParams& model, QWidget* parent = nullptr);
  ~StartParamsDialog() override;

  // The folder chosen on OK.
  const std::string& chosenFolder() const { return folder_; }

 public slots:
  void accept() override;

 private:
  void fillList();
  void onItemChanged(QListWidgetItem* item);
  void onItemClicked();
  void onItemDoubleClicked();
  void onNew();
  void onDelete();
  void onPut();
  void onBrowseBuffer();

  std::unique_ptr<Ui::StartParamsDialog> ui_;
  StartParams& model_;
  std::string folder_;
  bool filling_ = false;
};

// The flags the caller takes from a run of the dialog.
struct StartParamsOut {
  bool OvSave = false, OvReadOnly = false, OvLog = false, OvTest = false, OvStandard = false;
};

// RunStartParams: true when a work configuration was chosen; `path` receives its folder. The
// dialog is skipped under the skip rule unless `alwaysShow` (the options dialog's button).
bool RunStartParams(SettingsStore& store, const std::string& programFolder, std::string& path,
                    StartParamsOut& out, std::string_view preselected = {}, QWidget* parent = nullptr,
                    bool alwaysShow = false);

}  // namespace zunda::ui
