/*
 * Shows the note and own-mark dialog for one number and applies what the user enters to the number
 * list. The constructor fills the two text fields and the check box from a NoteOneForm and puts a
 * guard on both text fields. form() starts from a copy of the stored form and overwrites only
 * those three values. EditNumberNote builds the form with openNoteOne, runs the dialog, and only
 * on acceptance passes the edited form to applyNoteOne, which changes scLines in place.
 */
#include "ui/marks/noteonedialog.h"

#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_noteonedialog.h"

namespace zunda::ui {

void guardNoteField(QLineEdit* edit) {
  // textEdited fires only for edits by the user, not for setText, so the setText below does not
  // call this handler again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString fixed = qs(noteFieldText(ss(text)));
    if (fixed == text) return;
    // setText moves the cursor to the end of the text, so the position from before the change is
    // put back and the caret stays where the user typed.
    const int cursor = edit->cursorPosition();
    edit->setText(fixed);
    edit->setCursorPosition(cursor);
  });
}

NoteOneDialog::NoteOneDialog(const NoteOneForm& form, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::NoteOneDialog>()), form_(form) {
  ui_->setupUi(this);
  setWindowTitle(qs(form.caption));
  ui_->eName->setText(qs(form.name));
  ui_->eMark->setText(qs(form.mark));
  ui_->cbIgnore->setChecked(form.ignore);
  guardNoteField(ui_->eName);
  guardNoteField(ui_->eMark);
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

NoteOneDialog::~NoteOneDialog() = default;

NoteOneForm NoteOneDialog::form() const {
  // Starting from a copy of form_ keeps the form values this dialog does not show, so they reach
  // applyNoteOne as openNoteOne made them.
  NoteOneForm f = form_;
  f.name = ss(ui_->eName->text());
  f.mark = ss(ui_->eMark->text());
  f.ignore = ui_->cbIgnore->isChecked();
  return f;
}

std::optional<NoteOneResult> EditNumberNote(std::vector<std::string>& scLines, const std::string& number,
                                            const std::string& recordMark, QWidget* parent) {
  NoteOneDialog dialog(openNoteOne(scLines, number, recordMark), parent);
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return applyNoteOne(scLines, number, dialog.form(), recordMark);
}

}  // namespace zunda::ui
