#pragma once
// THandMaskEdit, the hand mask editor ("Ruční editace masky"): a two-line editor whose first line
// is the mask being made and whose second line is the sample it is laid over (blanks shown as
// "_"). The letters A to Z stand beside it, the decoder's legend letters in bold with their
// meaning as hint; a double click appends a letter. "Předvyplnit dle masky:" puts a predefined
// mask into the first line. OK hands back the first line lower-cased.
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace zunda::ui {

class HandMaskDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HandMaskDialog(const QString& sample, QWidget* parent = nullptr);

  QString resultMask() const;
  QString maskLine() const;
  void setMaskLine(const QString& mask);
  // Appends a letter as a double click on its label does.
  void appendLetter(QChar letter);
  // Chooses a predefined mask by its row.
  void choosePredefined(int row);
  QLabel* letterLabel(QChar letter) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit* editor_ = nullptr;
  QListWidget* predefined_ = nullptr;
  QString sample_;
  QList<QLabel*> letters_;
};

// The meaning of a legend letter as the editor's hint; empty for other letters.
QString legendHint(QChar letter);

}  // namespace zunda::ui
