/*
 * Runs the operator list over copies held in edit_: the mobile table, the [MJT] lines and the
 * [EXT] list. Each list row stores its table slot in Qt::UserRole, so selectedSlot maps the
 * current row back to a slot and every action starts from that slot. Actions that change names or
 * slots call fill, which rebuilds the rows and re-selects the slot that was current. Sub-dialogs
 * for a new operator, tariffs, gateway and international tariffs write into edit_ only when
 * accepted. RunOperatorsDialog copies edit_ back to the caller only on OK.
 */
#include "ui/options/operatorsdialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "tariffs/mobileediting.h"
#include "ui/common/dialogs.h"
#include "ui/options/gatewaydialog.h"
#include "ui/options/internationaltariffdialog.h"
#include "ui/options/newoperatordialog.h"
#include "ui/options/operatortariffdialog.h"
#include "ui/shell/shellcontext.h"
#include "ui_operatorsdialog.h"

namespace zunda::ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
using List = TMobileOperator::List;
}  // namespace

OperatorsDialog::OperatorsDialog(OperatorsEdit edit, std::filesystem::path patternFolder,
                                 std::vector<TWorldTariff2002> world, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::OperatorsDialog>()),
      edit_(std::move(edit)),
      patternFolder_(std::move(patternFolder)),
      world_(std::move(world)) {
  ui_->setupUi(this);
  auto* row = new QGridLayout;
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("listOperators"));
  list_->setMinimumSize(300, 160);
  // The list spans seven grid rows of column 0, so the buttons at rows 0..5 stack beside it in
  // column 1.
  row->addWidget(list_, 0, 0, 7, 1);
  auto button = [this, row](const char* name, const char* text, int at) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b, at, 1);
    return b;
  };
  btnAdd_ = button("btnAdd", "Přid&at", 0);
  btnChange_ = button("btnChange", "&Změnit", 1);
  btnDelete_ = button("btnDelete", "&Smazat", 2);
  btnGateway_ = button("btnGateway", "Brána", 3);
  btnInternational_ = button("btnInternational", "Mezistátní tarify", 4);
  auto* files = new QToolButton(this);
  files->setObjectName(QStringLiteral("btnOperatorFiles"));
  files->setText(QStringLiteral("Soubor"));
  files->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(files);
  connect(menu->addAction(QStringLiteral("Ulož data operátora")), &QAction::triggered, this,
          &OperatorsDialog::saveOperatorFile);
  connect(menu->addAction(QStringLiteral("Načti data operátora")), &QAction::triggered, this,
          &OperatorsDialog::loadOperatorFile);
  files->setMenu(menu);
  row->addWidget(files, 5, 1);
  ui_->mainLayout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  ui_->mainLayout->addWidget(buttons);

  connect(btnAdd_, &QPushButton::clicked, this, &OperatorsDialog::addOperator);
  connect(btnChange_, &QPushButton::clicked, this, &OperatorsDialog::changeOperator);
  connect(btnDelete_, &QPushButton::clicked, this, &OperatorsDialog::deleteOperator);
  connect(btnGateway_, &QPushButton::clicked, this, &OperatorsDialog::gateway);
  connect(btnInternational_, &QPushButton::clicked, this, &OperatorsDialog::international);
  connect(list_, &QListWidget::itemDoubleClicked, this, &OperatorsDialog::changeOperator);
  connect(list_, &QListWidget::currentRowChanged, this, &OperatorsDialog::updateButtons);
  connect(buttons, &QDialogButtonBox::accepted, this, &OperatorsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &OperatorsDialog::reject);
  fill();
  // In the constructor, fill found no current item and passed -1 to selectSlot, which matches no
  // row, so the first row is chosen explicitly here.
  if (list_->count() > 0) list_->setCurrentRow(0);
  // This sets the buttons from the final selection, including the case of an empty table, where
  // only Add can be enabled.
  updateButtons();
}

OperatorsDialog::~OperatorsDialog() = default;

// One row per used slot; the row keeps its slot.
void OperatorsDialog::fill() {
  // The slot must be read before clear(), which drops the current item. For example, with slots 0,
  // 2 and 4 used and slot 4 selected, the selection stays on slot 4, which is then row 2.
  int slot = selectedSlot();
  list_->clear();
  for (int i = 0; i < TMobileTable::kOperators; ++i) {
    const TMobileOperator& op = edit_.table[i];
    if (op.empty()) continue;
    // Rows show the 1-based slot number and keep gaps: with slots 0 and 2 used, the rows read "1
    // …" and "3  …".
    auto* item = new QListWidgetItem(QStringLiteral("%1  %2").arg(i + 1).arg(q(op.name())), list_);
    item->setData(Qt::UserRole, i);
  }
  // A slot that no longer has a row, or -1, matches nothing, and no row is made current here.
  selectSlot(slot);
  updateButtons();
}

int OperatorsDialog::selectedSlot() const {
  QListWidgetItem* item = list_->currentItem();
  // Any negative result means no selection, and every action returns early on it.
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

void OperatorsDialog::selectSlot(int slot) {
  // Each row holds a distinct slot, so at most one row matches.
  for (int r = 0; r < list_->count(); ++r)
    if (list_->item(r)->data(Qt::UserRole).toInt() == slot) list_->setCurrentRow(r);
}

void OperatorsDialog::updateButtons() {
  bool selected = selectedSlot() >= 0;
  // Add depends only on a free slot, not on the selection. The other four buttons need a selected
  // row. The "Soubor" menu is never disabled, so its two actions check the selection themselves.
  btnAdd_->setEnabled(edit_.table.count() < TMobileTable::kOperators);
  for (QPushButton* b : {btnChange_, btnDelete_, btnGateway_, btnInternational_}) b->setEnabled(selected);
}

void OperatorsDialog::info(const QString& text) {
  ShowMessageWithSound(TSoundType::sndSave, text, MessageKind::Information, false, this);
}

void OperatorsDialog::error(const QString& text) {
  ShowMessageWithSound(TSoundType::sndErr, text, MessageKind::Error, false, this);
}

void OperatorsDialog::addOperator() {
  // This is the same limit as in updateButtons, checked again because the method is public and can
  // run without the button.
  if (edit_.table.count() >= TMobileTable::kOperators) return;
  NewOperatorDialog dialog(edit_.table, operatorPatterns(edit_.table, patternFolder_), this);
  if (runDialog(dialog) != QDialog::Accepted) return;
  TMobileOperator pattern;
  const TMobileOperator* from = nullptr;
  // A pattern with slot >= 0 copies an operator of the table, and a negative slot reads the chosen
  // file. With no pattern, `from` stays null.
  if (auto p = dialog.pattern()) {
    if (p->slot >= 0) {
      pattern = edit_.table[p->slot];
    } else {
      try {
        pattern = readOperatorFile(p->file);
      } catch (const std::exception& e) {
        // An operator file that cannot be read ends the operator list as cancelled.
        error(QString::fromUtf8(e.what()));
        reject();
        return;
      }
    }
    // `from` points at the local copy, which lives until zunda::addOperator below has returned.
    from = &pattern;
  }
  try {
    // zunda::addOperator returns the new slot. fill alone would re-select the previously selected
    // operator, so selectSlot then moves to the new row. Its exceptions are shown as errors, and
    // the list dialog stays open.
    int slot = zunda::addOperator(edit_.table, dialog.name(), from);
    fill();
    selectSlot(slot);
  } catch (const std::exception& e) {
    error(QString::fromUtf8(e.what()));
  }
}

void OperatorsDialog::changeOperator() {
  int slot = selectedSlot();
  if (slot < 0) return;
  OperatorTariffDialog dialog(edit_.table[slot], edit_.table.names(), this);
  // The check runs inside the tariff dialog's accept against edit_.table and this slot, so a
  // rejected name keeps that dialog open.
  dialog.setNameCheck([this, slot](const std::string& name) { return operatorNameProblem(edit_.table, name, slot); });
  if (runDialog(dialog) != QDialog::Accepted) return;
  // The whole operator is replaced by the dialog's copy, and fill refreshes the row's name.
  edit_.table[slot] = dialog.edited();
  fill();
}

void OperatorsDialog::deleteOperator() {
  int slot = selectedSlot();
  // Thanks to short-circuiting, the confirmation is asked only when a row is selected.
  if (slot < 0 || !AskWithSound(QString::fromUtf8(kTextConfirmDeleteOperator), this)) return;
  zunda::deleteOperator(edit_.table, slot);
  fill();
  // The deleted slot has no row left, so fill selects nothing, and the first remaining row is
  // chosen.
  if (list_->count() > 0) list_->setCurrentRow(0);
}

void OperatorsDialog::gateway() {
  int slot = selectedSlot();
  if (slot < 0) return;
  std::vector<std::string> names;
  // Unused slots have empty names and are dropped, so the gateway dialog lists only existing
  // operators.
  for (const auto& n : edit_.table.names())
    if (!n.empty()) names.push_back(n);
  GatewayDialog dialog(edit_.ext, names, edit_.table[slot].name(), this);
  if (runDialog(dialog) != QDialog::Accepted) return;
  GatewayChoice c = dialog.choice();
  // An accepted dialog without a line or an operator leaves [EXT] unchanged.
  if (c.line.empty() || c.operatorName.empty()) return;
  try {
    assignGateway(edit_.ext, c.line, c.operatorName, c.mobileStation, c.gatewayImpulses);
  } catch (const std::exception& e) {
    error(QString::fromUtf8(e.what()));
  }
}

void OperatorsDialog::international() {
  int slot = selectedSlot();
  if (slot < 0) return;
  TMobileOperator& op = edit_.table[slot];
  // The [MJT] lines are addressed by 1-based operator number, hence slot + 1 on both reading and
  // writing.
  InternationalTariffDialog dialog(slot + 1, op.name(), operatorMjtLines(edit_.mjt, slot + 1), world_,
                                   op.listQuantum(List::International), op.listDelay(List::International), this);
  if (runDialog(dialog) != QDialog::Accepted) return;
  setOperatorMjtLines(edit_.mjt, slot + 1, dialog.tariffs());
  // `op` is a reference into edit_.table, so the international quantum and delay go straight into
  // the table copy.
  op.setListQuantum(List::International, static_cast<std::int16_t>(dialog.quantum()));
  op.setListDelay(List::International, static_cast<std::int16_t>(dialog.delay()));
}

void OperatorsDialog::saveOperatorFile() {
  int slot = selectedSlot();
  if (slot < 0) return;
  FileDialogRequest r;
  r.mode = FileDialogRequest::Mode::Save;
  r.title = QStringLiteral("Ulož data operátora");
  // The save dialog starts in the pattern folder with the file name proposed for this operator.
  r.folder = QString::fromStdString((patternFolder_ / proposedOperatorFileName(edit_.table[slot])).string());
  r.filter = QStringLiteral("Data operátora (*.mob);;Všechny soubory (*)");
  QString file = chooseFile(this, r);
  if (file.isEmpty()) return;
  // A name typed without an extension gets ".mob": "tarif" becomes "tarif.mob", while "tarif.txt"
  // is kept as typed.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".mob");
  // An existing file is replaced only after a confirmation that shows its path in place of %1.
  if (QFileInfo::exists(file) && !AskWithSound(QString::fromUtf8(kTextConfirmOverwrite).arg(file), this)) return;
  try {
    saveOperatorData(file.toStdString(), edit_.table, slot, edit_.mjt);
    info(QString::fromUtf8(kTextFileSaved));
  } catch (const std::exception& e) {
    error(QString::fromUtf8(e.what()));
  }
}

void OperatorsDialog::loadOperatorFile() {
  int slot = selectedSlot();
  if (slot < 0) return;
  FileDialogRequest r;
  r.title = QStringLiteral("Načti data operátora");
  r.folder = QString::fromStdString(patternFolder_.string());
  r.filter = QStringLiteral("Data operátora (*.mob);;Všechny soubory (*)");
  QString file = chooseFile(this, r);
  // Loading overwrites the selected operator, so it needs both a chosen file and a confirmation.
  if (file.isEmpty() || !AskWithSound(QString::fromUtf8(kTextConfirmLoadOperator), this)) return;
  try {
    loadOperatorData(file.toStdString(), edit_.table, slot, edit_.mjt);
    // fill shows any name that the load put into the slot. If the load throws, the list is not
    // refreshed and only the error is shown.
    fill();
    info(QString::fromUtf8(kTextDataLoaded));
  } catch (const std::exception& e) {
    error(QString::fromUtf8(e.what()));
  }
}

bool RunOperatorsDialog(OperatorsEdit& edit, const std::filesystem::path& patternFolder,
                        std::vector<TWorldTariff2002> world, QWidget* parent) {
  // The dialog works on its own copy of `edit`, so a cancel leaves the caller's value untouched.
  OperatorsDialog dialog(edit, patternFolder, std::move(world), parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  edit = dialog.edited();
  return true;
}

}  // namespace zunda::ui
