/*
 * Edits a copy of the hotel guest book in a dialog. The rows come from the book's tab-separated
 * bookRows, and each row's index is also used as the index into rooms(). A double click copies a
 * room into the edit fields, "Uprav" stores them through checkIn, the pop-up action vacates the
 * room after a question, and each change redraws the rows. EditGuestBook always copies the edited
 * book back and reports whether its RCP lines changed.
 */
#include "ui/reception/guestbookdialog.h"

#include <QAction>
#include <QHeaderView>

#include "core/picture.h"
#include "core/strutil.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_guestbookdialog.h"
#include "views/filterform.h"

namespace zunda::ui {

GuestBookDialog::GuestBookDialog(GuestBook book, const TConfig& config, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::GuestBookDialog>()), book_(std::move(book)), config_(config) {
  ui_->setupUi(this);
  ui_->lvHosts->header()->resizeSection(0, 80);
  ui_->lvHosts->header()->resizeSection(1, 240);
  // The action is added to the tree, so it appears in the tree's own context menu when the
  // widget's context-menu policy shows actions.
  auto* vacate = new QAction(QStringLiteral("Vyprázdni záznam"), ui_->lvHosts);
  vacate->setObjectName(QStringLiteral("popVyprazdni"));
  ui_->lvHosts->addAction(vacate);
  connect(vacate, &QAction::triggered, this, &GuestBookDialog::vacateCurrent);
  connect(ui_->lvHosts, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { editRoom(ui_->lvHosts->indexOfTopLevelItem(item)); });
  connect(ui_->btnUprav, &QPushButton::clicked, this, &GuestBookDialog::storeEdit);
  connect(ui_->btnNow, &QToolButton::clicked, this, &GuestBookDialog::fillNow);
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  fillRows();
}

GuestBookDialog::~GuestBookDialog() = default;

void GuestBookDialog::fillRows() {
  // The current row is remembered before the tree is cleared and restored afterwards if it still
  // exists, so a store or a vacate keeps the selection in place.
  const int current = ui_->lvHosts->currentIndex().row();
  ui_->lvHosts->clear();
  for (const std::string& row : book_.bookRows(config_)) {
    // Each tab-separated field of a row becomes one column cell.
    const auto fields = split(row, '\t');
    QStringList cells;
    for (const auto& f : fields) cells << qs(f);
    new QTreeWidgetItem(ui_->lvHosts, cells);
  }
  if (current >= 0 && current < ui_->lvHosts->topLevelItemCount())
    ui_->lvHosts->setCurrentItem(ui_->lvHosts->topLevelItem(current));
}

void GuestBookDialog::editRoom(int row) {
  // Out-of-range rows, including -1 when nothing is selected, are ignored.
  if (row < 0 || row >= static_cast<int>(book_.rooms().size())) return;
  ui_->lvHosts->setCurrentItem(ui_->lvHosts->topLevelItem(row));
  const TRecepceRec& r = book_.rooms()[static_cast<std::size_t>(row)];
  ui_->eRoom->setText(qs(r.extension));
  // The vacant marker shows as an empty name so the receptionist can type a guest straight away.
  ui_->eGuest->setText(r.guest == kVacantRoom ? QString() : qs(r.guest));
  ui_->eDate->setText(qs(formatDate(r.arrivalDate, dateFormatOf(config_))));
  // The time format is cut to its first five characters, so a format such as "hh:mm:ss" is shown
  // as "hh:mm".
  ui_->eTime->setText(qs(formatTime(r.arrivalTime, timeFormatOf(config_).substr(0, 5))));
  ui_->eGuest->setFocus();
}

bool GuestBookDialog::storeEdit() {
  const std::string room = ss(ui_->eRoom->text());
  if (room.empty()) return false;
  // checkIn parses the typed date and time with the configuration's formats, and a refusal leaves
  // the rows as they were.
  if (!book_.checkIn(room, ss(ui_->eGuest->text()), ss(ui_->eDate->text()), ss(ui_->eTime->text()), config_))
    return false;
  fillRows();
  return true;
}

void GuestBookDialog::vacateCurrent() {
  const int row = ui_->lvHosts->currentIndex().row();
  if (row < 0 || row >= static_cast<int>(book_.rooms().size())) return;
  if (!askYesNo(this, qs(receptionmsg::VacateQuestion))) return;
  const std::string room = book_.rooms()[static_cast<std::size_t>(row)].extension;
  book_.vacate(room);
  // The edit fields are cleared only when they hold the vacated room, so an edit in progress for
  // another room is kept.
  if (ss(ui_->eRoom->text()) == room) {
    ui_->eGuest->clear();
    ui_->eDate->clear();
    ui_->eTime->clear();
  }
  fillRows();
}

void GuestBookDialog::fillNow() {
  ui_->eDate->setText(qs(formatDate(today(), dateFormatOf(config_))));
  ui_->eTime->setText(qs(formatTime(timeOfDayNow(), timeFormatOf(config_).substr(0, 5))));
}

bool EditGuestBook(GuestBook& book, const TConfig& config, QWidget* parent) {
  GuestBookDialog dialog(book, config, parent);
  // The result of the dialog is ignored, so closing the window any way keeps the edits.
  runDialog(dialog);
  // The book is kept however the window closed, as the receptionist's entries stand.
  const bool changed = dialog.book().rcpLines() != book.rcpLines();
  book = dialog.book();
  return changed;
}

}  // namespace zunda::ui
