#pragma once
// TReceptAccount ("Recepční účet"): the account of a room's guest. It opens on a room with its
// guest, calls, impulses and price; every change of the rooms field ("21,22") sums the rooms named
// in it again. account() returns what OK gives: calls and price truncated to whole numbers.
#include <QDialog>
#include <memory>
#include <optional>

#include "billing/reception.h"

namespace Ui {
class ReceptionAccountDialog;
}

namespace zunda::ui {

class ReceptionAccountDialog : public QDialog {
  Q_OBJECT
 public:
  // `book` holds the rooms' sums and must outlive the dialog.
  ReceptionAccountDialog(const GuestBook& book, const ReceptionAccount& start, QWidget* parent = nullptr);
  ~ReceptionAccountDialog() override;

  ReceptionAccount account() const;

 private:
  void showSums();

  std::unique_ptr<Ui::ReceptionAccountDialog> ui_;
  const GuestBook& book_;
  ReceptionAccount account_;
};

// Runs the dialog on the room: the accepted account, nothing on "&Zpět".
std::optional<ReceptionAccount> AskReceptionAccount(const GuestBook& book, const ReceptionAccount& start,
                                                    QWidget* parent = nullptr);

}  // namespace zunda::ui
