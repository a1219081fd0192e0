#pragma once
// The deletion dialog ("Výmazy dat"): delete the records of chosen loads ("Dle datumu vložení",
// a list of load stamps to tick) or the records checked in the general view ("Dle aktuálního
// výběru").
#include <QDialog>
#include <QStringList>

class QListWidget;
class QRadioButton;

namespace zunda::ui {

class DeleteDialog : public QDialog {
  Q_OBJECT
 public:
  // `stamps` are "yyyymmddhhmmss"; `selectionPreset` preselects deleting the checked records.
  DeleteDialog(const QStringList& stamps, bool selectionPreset, QWidget* parent = nullptr);

  bool bySelection() const;
  QStringList chosenStamps() const;
  void setBySelection(bool on);
  void tickStamp(int row, bool on);

 private:
  QRadioButton* byStamps_;
  QRadioButton* bySelection_;
  QListWidget* stamps_;
};

}  // namespace zunda::ui
