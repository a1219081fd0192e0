#pragma once
// TOznacovaniDlg ("Označování položek"): checks a subset of the general view by a date and time
// window and by lists of extensions and outside lines ("21,22,31..34"). It opens with the date
// and time range of the loaded calls and the lists of the extensions and lines found in them;
// choice() returns what the user set, for CheckSubset.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "views/checksubset.h"

namespace Ui {
class SubsetDialog;
}

namespace zunda::ui {

// What the dialog opens with.
struct SubsetStart {
  DayNumber dateFrom = kNoDate, dateTo = kNoDate;
  DaySeconds timeFrom = kNoTime, timeTo = kNoTime;
  std::string extensions, lines;  // the compressed lists of found identifiers
};

class SubsetDialog : public QDialog {
  Q_OBJECT
 public:
  SubsetDialog(const SubsetStart& start, std::string dateFormat, std::string timeFormat, QWidget* parent = nullptr);
  ~SubsetDialog() override;

  // The fields read: dates outside 1600..3999 or empty and times that do not read become -1.
  SubsetChoice choice() const;

 private:
  std::unique_ptr<Ui::SubsetDialog> ui_;
  std::string dateFormat_, timeFormat_;
};

// Runs the dialog: the choice on OK, nothing on "&Zpět".
std::optional<SubsetChoice> ChooseSubset(const SubsetStart& start, const std::string& dateFormat,
                                         const std::string& timeFormat, QWidget* parent = nullptr);

}  // namespace zunda::ui
