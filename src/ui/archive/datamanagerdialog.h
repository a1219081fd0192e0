#pragma once
// "Připojovač jiných souborů" (the data manager): the raw data files of a folder of the checked
// types (four check boxes with editable extensions), each with what it holds (records, first and
// last date, days, total call time); "Př&ipoj" appends the ticked ones to the capture file, each
// confirmed unless "Nezobrazovat potvrzovací dialog" is checked, and attached rows leave the list.
// The pop-up item "Prohlédni obsah souboru" shows a file. The window works through the services
// its caller gives (listing with the analysis, attaching, viewing); settings() returns what it
// remembers.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "archive/datamanager.h"
#include "archive/managersettings.h"

namespace Ui {
class DataManagerDialog;
}

namespace zunda::ui {

struct DataManagerServices {
  // The files of the folder of the checked types, analysed.
  std::function<std::vector<RawFileRow>(const std::filesystem::path& folder, const std::vector<RawFileType>& types)>
      list;
  std::function<AttachResult(const std::vector<std::filesystem::path>& files, bool skipConfirmation)> attach;
  std::function<void(const std::filesystem::path& file)> view;
};

class DataManagerDialog : public QDialog {
  Q_OBJECT
 public:
  DataManagerDialog(const ManagerSettings& settings, DataManagerServices services, QWidget* parent = nullptr);
  ~DataManagerDialog() override;

  // Lists (and analyses) the files of the folder.
  void showFolder(const std::filesystem::path& folder);
  // The rows as they are (for the gallery).
  void showRows(const std::vector<RawFileRow>& rows);
  void tickRow(int row, bool on);
  // "Př&ipoj".
  void attachTicked();
  int rowCount() const;
  ManagerSettings settings() const;

 private:
  std::unique_ptr<Ui::DataManagerDialog> ui_;
  DataManagerServices services_;
  std::vector<RawFileRow> rows_;
};

// Runs the data manager; the settings it remembers are written back into `settings`.
void RunDataManager(ManagerSettings& settings, DataManagerServices services, QWidget* parent = nullptr);

}  // namespace zunda::ui
