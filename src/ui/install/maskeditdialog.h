#pragma once
// TMaskEditDlg, the guided mask builder ("Editor masky"). The edit line holds a mask or a line of a
// data file; the user selects a stretch and checks the component it holds, which overwrites the
// stretch (logic in engine/maskbuilder.h). "Editor" opens the hand mask editor; OK hands back the
// mask in the decoder's legend letters.
#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "exchange/maskbuilder.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zunda::ui {

class MaskEditDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MaskEditDialog(const QString& startText, QWidget* parent = nullptr);
  ~MaskEditDialog() override;

  // The mask handed back on OK (legend letters, lower case).
  QString resultMask() const;
  QString editLine() const;

  // Loads the first line of a data file ("Podej řádek"), then the next one at each call of
  // nextLine(). False when the file cannot be read.
  bool openDataFile(const QString& file);
  void nextLine();
  // Marks [start, start + length) as a component with the form chosen in its combo box.
  bool markSelection(int start, int length, MaskComponent component);
  // Selects a stretch of the edit line (what the user does with the mouse).
  void selectStretch(int start, int length);
  // Opens the hand mask editor as "Editor" does.
  void openHandEditor();

  QCheckBox* componentBox(MaskComponent component) const;
  QComboBox* durationForm() const { return durationForm_; }
  QComboBox* dateForm() const { return dateForm_; }
  QComboBox* timeForm() const { return timeForm_; }

 private:
  void refresh();
  void onComponentClicked(MaskComponent component, bool checked);
  void onBrowse();
  void updateFormCaptions();
  QString formOf(MaskComponent component) const;

  MaskBuilder builder_;
  QLineEdit* edit_ = nullptr;
  QComboBox* durationForm_ = nullptr;
  QComboBox* dateForm_ = nullptr;
  QComboBox* timeForm_ = nullptr;
  std::vector<std::pair<MaskComponent, QCheckBox*>> boxes_;
  int selStart_ = -1, selLength_ = 0;
  std::vector<std::string> fileLines_;  // code-page bytes of the opened data file
  int fileLine_ = -1;
};

}  // namespace zunda::ui
