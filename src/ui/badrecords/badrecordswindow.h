#pragma once
// TBadRecords: the input lines that were not call records, "line number" and "text", for the user
// to correct. A click on an entry clears the edit field; a double click puts the entry's text in
// it; "&Uprav" replaces the entry's text. Closing ("&Zpět") saves a changed list as
// "Oprava-<date>.<time>.zu" in the input file's folder and says where. The column widths are kept
// in the settings store between runs.
#include <QDialog>
#include <filesystem>
#include <memory>

#include "base/badrecords.h"

namespace Ui {
class BadRecordsWindow;
}

namespace zunda {
class SettingsStore;
}

namespace zunda::ui {

class BadRecordsWindow : public QDialog {
  Q_OBJECT
 public:
  // The list is corrected in place. Without a store the widths are not kept.
  BadRecordsWindow(BadRecords& list, std::filesystem::path inputFile, SettingsStore* store = nullptr,
                   QWidget* parent = nullptr);
  ~BadRecordsWindow() override;

  // The file the corrections were saved to when the window closed (empty when not saved).
  const std::filesystem::path& savedFile() const { return saved_; }

 public slots:
  void done(int result) override;

 private:
  void fill();
  void onClicked();
  void onDoubleClicked();
  void onPut();

  std::unique_ptr<Ui::BadRecordsWindow> ui_;
  BadRecords& list_;
  std::filesystem::path input_;
  SettingsStore* store_;
  int edited_ = -1;
  bool changed_ = false;  // corrected in this window
  std::filesystem::path saved_;
};

// Shows the window modally (the store of the running program keeps the widths).
void ShowBadRecords(BadRecords& list, const std::filesystem::path& inputFile, QWidget* parent = nullptr);

}  // namespace zunda::ui
