#pragma once
// TMOprDatm ("Oprava chybných datumů"): moves the dates and times of a raw data file of the
// PEXA / TLINE family. It shows the date and time of the file's first dated line and takes the
// new date and time; the difference moves every line. RunDateRepair rewrites the file.
#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "exchange/pexatools.h"

namespace Ui {
class DateRepairDialog;
}

namespace zunda::ui {

struct DateShift {
  std::filesystem::path file;
  std::int32_t days = 0;
  std::int32_t seconds = 0;
};

class DateRepairDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DateRepairDialog(const std::filesystem::path& rawFile = {}, QWidget* parent = nullptr);
  ~DateRepairDialog() override;

  // The shift from the old to the new date and time; nothing while the file has no dated line or
  // the new date or time does not read.
  std::optional<DateShift> shift() const;

 public slots:
  void accept() override;  // refused (the window stays open) while shift() is empty

 private:
  void readFile();

  std::unique_ptr<Ui::DateRepairDialog> ui_;
  std::optional<PexaStamp> old_;
};

// The whole tool: the dialog, then the repair with its message. True when the file was rewritten.
bool RunDateRepair(const std::filesystem::path& rawFile, QWidget* parent = nullptr);

}  // namespace zunda::ui
