/*
 * Lets an administrator edit the list of users allowed to start the program and the login-active
 * switch, through a UserAdministration object that holds the edits in memory. Each edit command,
 * from a button or the list's pop-up menu, calls admin_ and then fillList rebuilds the list from
 * admin_.users(). Only accept writes anything: it takes the login switch from the checkbox and
 * saves through admin_ into config. A failed save shows the error and keeps the dialog open.
 * RunUserAdministration turns an error thrown while building the dialog into a message and false.
 */
#include "ui/users/useradmindialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/error.h"
#include "ui/shell/shellcontext.h"
#include "ui_useradmindialog.h"

namespace zunda::ui {

namespace {
// Plays a named sound through the current shell context and does nothing when there is no current
// context.
void playWave(const char* name) {
  if (ShellContext* ctx = ShellContext::current()) ctx->sounds.PlayWave(QString::fromLatin1(name));
}
}  // namespace

// admin_ is built from store and config in the initializer list. An exception from its
// construction therefore leaves this constructor before the window exists, and
// RunUserAdministration catches it.
UserAdminDialog::UserAdminDialog(UserStore& store, TConfig& config, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::UserAdminDialog>()), config_(config), admin_(store, config) {
  ui_->setupUi(this);
  ui_->buttonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  ui_->buttonBox->button(QDialogButtonBox::Ok)->setToolTip(QStringLiteral("Uložení změn."));
  ui_->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  auto* outer = new QVBoxLayout(ui_->content);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = new QGroupBox(QStringLiteral(" Seznam uživatelů: "), ui_->content);
  auto* grid = new QGridLayout(box);
  list_ = new QListWidget(box);
  list_->setObjectName(QStringLiteral("listUsers"));
  list_->setMinimumSize(280, 140);
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* header = new QLabel(QStringLiteral("Uživatel"), box);
  header->setFrameShape(QFrame::StyledPanel);
  grid->addWidget(header, 0, 0);
  grid->addWidget(list_, 1, 0, 3, 1);
  auto* btnNew = new QPushButton(QStringLiteral("Nový"), box);
  btnNew->setObjectName(QStringLiteral("btnNew"));
  auto* btnChange = new QPushButton(QStringLiteral("Změna"), box);
  btnChange->setObjectName(QStringLiteral("btnChange"));
  // Deleting is offered as a button too: a command only in the pop-up menu was not found.
  auto* btnDelete = new QPushButton(QStringLiteral("Výmaz"), box);
  btnDelete->setObjectName(QStringLiteral("btnDelete"));
  grid->addWidget(btnNew, 1, 1);
  grid->addWidget(btnChange, 2, 1);
  grid->addWidget(btnDelete, 3, 1, Qt::AlignTop);
  grid->addWidget(new QLabel(QStringLiteral("Nový uživatel (jen jméno, identifikátor):"), box), 4, 0, 1, 2);
  editName_ = new QLineEdit(box);
  editName_->setObjectName(QStringLiteral("editName"));
  grid->addWidget(editName_, 5, 0, 1, 2);
  cbActive_ = new QCheckBox(QStringLiteral("Heslo je aktivováno."), box);
  cbActive_->setObjectName(QStringLiteral("cbActive"));
  // The checkbox starts from the current login switch; its value is handed back to admin_ only in
  // accept.
  cbActive_->setChecked(admin_.loginActive());
  grid->addWidget(cbActive_, 6, 0, 1, 2);
  outer->addWidget(box);

  // Adds an action on the list bound to a member slot, with the list as the action's owner. With
  // Qt::ActionsContextMenu the list's actions form its pop-up menu.
  auto action = [this](const char* text, void (UserAdminDialog::*slot)()) {
    auto* a = new QAction(QString::fromUtf8(text), list_);
    connect(a, &QAction::triggered, this, slot);
    list_->addAction(a);
  };
  action("Nový", &UserAdminDialog::addUser);
  action("Změna", &UserAdminDialog::renameUser);
  action("Výmaz", &UserAdminDialog::removeUser);
  // constLast is the "Výmaz" action just added, so Delete removes the selected user.
  // WidgetShortcut limits the key to when the list has the focus.
  list_->actions().constLast()->setShortcut(QKeySequence::Delete);
  list_->actions().constLast()->setShortcutContext(Qt::WidgetShortcut);
  action("Velká písmena", &UserAdminDialog::upperCase);
  action("Malá písmena", &UserAdminDialog::lowerCase);
  connect(btnNew, &QPushButton::clicked, this, &UserAdminDialog::addUser);
  connect(btnChange, &QPushButton::clicked, this, &UserAdminDialog::renameUser);
  connect(btnDelete, &QPushButton::clicked, this, &UserAdminDialog::removeUser);
  connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &UserAdminDialog::accept);
  connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &UserAdminDialog::reject);
  // Fills the list once, after admin_ has loaded the users and all commands are wired.
  fillList();
}

UserAdminDialog::~UserAdminDialog() = default;

// Rebuilds the list from admin_.users(), whose order gives the row indices that rename and remove
// pass back. The previous row is kept only while it is still in range. For example, after removing
// the last of three users, row 2 no longer exists and nothing stays selected.
void UserAdminDialog::fillList() {
  int row = list_->currentRow();
  list_->clear();
  for (const UserEntry& u : admin_.users()) list_->addItem(QString::fromStdString(u.name));
  if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
}

void UserAdminDialog::addUser() {
  // admin_.add decides which names are acceptable. A refusal only plays a sound and keeps the
  // typed name for correction.
  if (!admin_.add(editName_->text().toStdString())) {
    playWave("WAVESND04");
    return;
  }
  editName_->clear();
  fillList();
}

void UserAdminDialog::renameUser() {
  int row = list_->currentRow();
  // Renames the selected row to the name in the edit field. Having no selection and having the
  // name refused give the same sound, and nothing changes.
  if (row < 0 || !admin_.rename(static_cast<std::size_t>(row), editName_->text().toStdString())) {
    playWave("WAVESND04");
    return;
  }
  editName_->clear();
  fillList();
}

void UserAdminDialog::removeUser() {
  int row = list_->currentRow();
  // Without a selected row a different sound plays and nothing is removed. Removal asks for no
  // confirmation.
  if (row < 0) {
    playWave("WAVESND22");
    return;
  }
  playWave("WAVESND04");
  admin_.remove(static_cast<std::size_t>(row));
  fillList();
}

void UserAdminDialog::upperCase() {
  // The case change itself is done by admin_; the list is rebuilt to show it.
  admin_.upperCaseNames();
  fillList();
}

void UserAdminDialog::lowerCase() {
  admin_.lowerCaseNames();
  fillList();
}

void UserAdminDialog::accept() {
  playWave("WAVESND05");
  // The checkbox reaches admin_ only now, so Cancel leaves the switch unwritten.
  admin_.setLoginActive(cbActive_->isChecked());
  std::string error;
  // On a failed save the error text from admin_ is shown and the dialog stays open, keeping the
  // edits for another try.
  if (!admin_.save(config_, &error)) {
    ShowMessageWithSound(TSoundType::sndErr, QString::fromStdString(error), MessageKind::Error, false, this);
    return;
  }
  QDialog::accept();
}

// Returns true only when OK saved successfully. An Error thrown while building the dialog is
// reported and gives false.
bool RunUserAdministration(UserStore& store, TConfig& config, QWidget* parent) {
  try {
    UserAdminDialog dialog(store, config, parent);
    return dialog.exec() == QDialog::Accepted;
  } catch (const Error& e) {
    ShowMessageWithSound(TSoundType::sndErr, QString::fromStdString(e.what()), MessageKind::Error, false, parent);
    return false;
  }
}

}  // namespace zunda::ui
