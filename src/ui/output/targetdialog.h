#pragma once
// TTargetOfPrint ("Kam tisknout"): where the checked calls go. One switch per target (printer,
// text listing file, HTML, DBF, RTF, XML, CSV, XLSX, PDF), a file name for every file target, the preview of the
// text listing and "Tento panel už nenabídni". rec() returns the switches and names as shown.
#include <QDialog>
#include <memory>

#include "output/printselection.h"

namespace Ui {
class TargetDialog;
}
class QCheckBox;
class QLineEdit;

namespace zunda::ui {

class TargetDialog : public QDialog {
  Q_OBJECT
 public:
  // The record as ChooseTargets prepared it (empty names already replaced by the defaults).
  explicit TargetDialog(const TTargetOfPrintRec& rec, QWidget* parent = nullptr);
  ~TargetDialog() override;

  TTargetOfPrintRec rec() const;

 private:
  void updatePreviewSwitch();
  void browse(QLineEdit* edit, const QString& title, const QString& filter);

  std::unique_ptr<Ui::TargetDialog> ui_;
  TTargetOfPrintRec rec_;
};

// The target dialog for PrintHost::chooseTargets: OK copies every switch and name back into the
// record and returns true; "&Zpět" leaves the record and returns false.
bool ShowTargetDialog(TTargetOfPrintRec& rec, QWidget* parent = nullptr);

}  // namespace zunda::ui
