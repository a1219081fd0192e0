#pragma once
// TDirectAccount ("Přímý výpočet"): one hypothetical call typed in (number with the keypad,
// duration or tariff impulses, date, time, line kind and tariff program) and priced by the
// engine's classification ("&Spočti"); "Přečíslování" opens the renumbering window.
#include <QDialog>
#include <memory>

#include "billing/directaccount.h"

namespace Ui {
class DirectAccountDialog;
}

namespace zunda {
class TTarificator;
}

namespace zunda::ui {

class DirectAccountDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DirectAccountDialog(TTarificator& engine, QWidget* parent = nullptr);
  ~DirectAccountDialog() override;

  DirectAccountForm form() const;
  void compute();  // "&Spočti"
  void renumbering();

 private:
  void key(char k);
  void spin(int delta);
  void lineKindChanged();

  std::unique_ptr<Ui::DirectAccountDialog> ui_;
  TTarificator& engine_;
};

void RunDirectAccount(TTarificator& engine, QWidget* parent = nullptr);

}  // namespace zunda::ui
