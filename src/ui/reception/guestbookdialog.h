#pragma once
// THostDlg ("Seznam hostů"): the hotel's guest book. One row per room with the guest and the
// arrival; a double click puts the room into the edit fields, "Uprav" checks a guest in with the
// name and the arrival typed there (the button beside them fills in now), and the pop-up item
// "Vyprázdni záznam" makes the room vacant after a question. The dialog edits a copy of the book;
// book() returns it as it stands when the window closes.
#include <QDialog>
#include <memory>

#include "base/config.h"
#include "billing/reception.h"

namespace Ui {
class GuestBookDialog;
}

namespace zunda::ui {

class GuestBookDialog : public QDialog {
  Q_OBJECT
 public:
  GuestBookDialog(GuestBook book, const TConfig& config, QWidget* parent = nullptr);
  ~GuestBookDialog() override;

  const GuestBook& book() const { return book_; }
  // The room of a row into the edit fields (what a double click does).
  void editRoom(int row);
  // "Uprav": false when nothing was stored (no room chosen, an empty name or "<VOLNO>").
  bool storeEdit();
  // "Vyprázdni záznam" on the current row, after the question.
  void vacateCurrent();
  // "Nyní": today's date and the time now in the boxes.
  void fillNow();

 private:
  void fillRows();

  std::unique_ptr<Ui::GuestBookDialog> ui_;
  GuestBook book_;
  const TConfig& config_;
};

// Runs the guest book on the book; it holds every change made before the window closed.
// True when anything changed.
bool EditGuestBook(GuestBook& book, const TConfig& config, QWidget* parent = nullptr);

}  // namespace zunda::ui
