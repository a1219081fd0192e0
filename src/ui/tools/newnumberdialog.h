#pragma once
// The new-number dialog of the dialer ("Nové číslo"): the number to call, its label and whether it
// goes into the number list. The caller applies the new-number rule to what it returns.
#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class NewNumberDialog;
}

namespace zunda::ui {

class NewNumberDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NewNumberDialog(QWidget* parent = nullptr);
  ~NewNumberDialog() override;

  std::string number() const;
  std::string label() const;
  bool insertIntoList() const;

 private:
  std::unique_ptr<Ui::NewNumberDialog> ui_;
};

}  // namespace zunda::ui
