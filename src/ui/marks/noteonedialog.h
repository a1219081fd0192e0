#pragma once
// TNoteOne: the note to one number ("Poznámka/identifikátor:") with the "Ignoruj v účtu" switch,
// and the record's own mark ("Vlastní značka:", at most 3 characters). A "," typed in either
// field enters ";" and "=" enters "-", so the stored number list keeps its format.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/noteeditor.h"

namespace Ui {
class NoteOneDialog;
}
class QLineEdit;

namespace zunda::ui {

class NoteOneDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NoteOneDialog(const NoteOneForm& form, QWidget* parent = nullptr);
  ~NoteOneDialog() override;

  NoteOneForm form() const;

 private:
  std::unique_ptr<Ui::NoteOneDialog> ui_;
  NoteOneForm form_;
};

// Makes a line edit enter ";" for "," and "-" for "=" as the user types.
void guardNoteField(QLineEdit* edit);

// EditNumberNote: the dialog over the number list [SC]; on "&Uprav" the list and the mark are
// updated and the result says what changed (the caller re-applies the notes and writes the new
// mark into the record and the working file). Nothing on "&Zpět".
std::optional<NoteOneResult> EditNumberNote(std::vector<std::string>& scLines, const std::string& number,
                                            const std::string& recordMark, QWidget* parent = nullptr);

}  // namespace zunda::ui
