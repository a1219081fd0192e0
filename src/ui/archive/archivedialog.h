#pragma once
// "Archivace dat": which records go into the archive: all data, the records of ticked load
// batches ("Dle datumu vložení", stamps "yyyymmddhhmmss") or the records checked in the general
// view ("Dle aktuálního výběru", preselected when any is checked); "Data rozhodit po měsících a
// pobočkách" splits them into one member per extension and month.
#include <QDialog>
#include <QStringList>
#include <memory>

#include "archive/recordarchive.h"

namespace Ui {
class ArchiveDialog;
}

namespace zunda::ui {

class ArchiveDialog : public QDialog {
  Q_OBJECT
 public:
  ArchiveDialog(const QStringList& stamps, bool selectionPreset, QWidget* parent = nullptr);
  ~ArchiveDialog() override;

  RecordChoice::By by() const;
  void setBy(RecordChoice::By by);
  QStringList chosenStamps() const;
  void tickStamp(int row, bool on);
  bool split() const;

 private:
  std::unique_ptr<Ui::ArchiveDialog> ui_;
};

}  // namespace zunda::ui
