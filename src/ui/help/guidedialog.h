#pragma once
// TZuExpts, "Průvodce Zundau": a start guide of five pages through one round of work (naming the
// extensions, getting the data from the exchange, the selection filter, processing the data). It
// computes nothing itself: each button runs a command of the program given in GuideActions.
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class GuideDialog;
}
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace zunda::ui {

struct GuideActions {
  std::function<void()> extensionUsers;  // "Uživatelé poboček"
  std::function<void()> download;        // "Stáhnout data z ústředny"
  std::function<void()> appendBuffer;    // "Připojit data z bufferu"
  std::function<void()> filter;          // "Nastavit filtr pro restrikce"
  // "Zpracovat data": the file to process, empty for "Z pracovního souboru." is given as the raw
  // data file by the caller; `otherFile` tells which choice was made.
  std::function<void(bool otherFile, const QString& file)> process;
};

class GuideDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GuideDialog(GuideActions actions, QWidget* parent = nullptr);
  ~GuideDialog() override;

  static constexpr int kPages = 5;
  int page() const;
  void setPage(int page);
  void next();      // "&Další"
  void previous();  // "&Předchozí"
  void process();   // "Zpracovat data": runs it, then the guide closes

 private:
  void pageChanged();

  std::unique_ptr<Ui::GuideDialog> ui_;
  GuideActions actions_;
  QStackedWidget* pages_;
  QPushButton *btnPrevious_, *btnNext_;
  QRadioButton *rbWorkFile_, *rbOtherFile_;
  QLineEdit* editFile_;
};

}  // namespace zunda::ui
