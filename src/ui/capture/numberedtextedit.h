#pragma once
// A plain text editor with the line numbers drawn in a margin on its left.
#include <QPlainTextEdit>

namespace zunda::ui {

class NumberedTextEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit NumberedTextEdit(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class LineNumberArea;
  int numberWidth() const;
  void updateMargin();
  void paintNumbers(QPaintEvent* event);
  QWidget* numbers_;
};

}  // namespace zunda::ui
