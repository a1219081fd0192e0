#pragma once
// TNoteList ("Seznam pro poznámky"): the notes of all numbers of a view in three columns
// ("Číslo", "Ignor.Slev.", "Poznámka/ident."). A double click loads a row into the editor below
// (name; nothing, ignore in accounting, or price reductions in percent); "&Vlož" writes it back.
// items() returns the rows as edited.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "views/noteeditor.h"

namespace Ui {
class NoteListDialog;
}

namespace zunda::ui {

class NoteListDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NoteListDialog(std::vector<NoteListItem> items, QWidget* parent = nullptr);
  ~NoteListDialog() override;

  const std::vector<NoteListItem>& items() const { return items_; }

  // The row loaded into the editor, -1 for none.
  int editedRow() const { return edited_; }
  void loadRow(int row);

 public slots:
  void accept() override;

 private:
  void showRow(int row);
  void putRow();
  void updateEditor();

  std::unique_ptr<Ui::NoteListDialog> ui_;
  std::vector<NoteListItem> items_;
  int edited_ = -1;
};

// EditNoteList: the rows for the distinct numbers; on "&Uprav" the rows with a name go into the
// number list. The list is then ordered by decreasing number length in any case. True when the
// dialog ended with "&Uprav" (the caller re-applies the notes to the stored calls).
bool EditNoteList(std::vector<std::string>& scLines, const std::vector<std::string>& numbers,
                  QWidget* parent = nullptr);

}  // namespace zunda::ui
