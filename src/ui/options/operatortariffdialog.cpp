/*
 * Edits a private copy op_ of one operator: its name, access code, five tariff programs, bonuses,
 * quantum, time bands and price table. The price grid shows one program at a time, the one in
 * shownProgram_. storeProgram writes the grid into op_ for that program and showProgram loads
 * another. Every step that reads or replaces op_ (switching programs, the networks dialog, the
 * per-minute conversion, OK) therefore stores the grid first. accept runs the optional name check,
 * then storeFields, and edited() returns op_.
 */
#include "ui/options/operatortariffdialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "shell/optionsform.h"
#include "tariffs/mobileediting.h"
#include "ui/common/dialogs.h"
#include "ui/options/operatornetworksdialog.h"
#include "ui/options/settingswidgets.h"
#include "ui/shell/shellcontext.h"
#include "ui_operatortariffdialog.h"

namespace zunda::ui {

using namespace settingswidgets;
using Time = TMobileOperator::Time;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr const char* kPeriods[] = {"Silný provoz:", "Slabý provoz:", "Noční provoz:"};
}  // namespace

OperatorTariffDialog::OperatorTariffDialog(const TMobileOperator& op, const std::array<std::string, 6>& operatorNames,
                                           QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::OperatorTariffDialog>()), op_(op) {
  ui_->setupUi(this);
  auto* main = ui_->mainLayout;

  auto* head = new QGridLayout;
  editName_ = edit("editName", this);
  editName_->setMaxLength(24);
  editIdent_ = edit("editIdent", this);
  editIdent_->setMaxLength(60);
  editAccess_ = edit("editAccess", this);
  editAccess_->setMaxLength(4);
  editAccess_->setMaximumWidth(70);
  head->addWidget(new QLabel(QStringLiteral("Operátor:"), this), 0, 0);
  head->addWidget(editName_, 0, 1);
  head->addWidget(new QLabel(QStringLiteral("Příst.kód:"), this), 0, 2);
  head->addWidget(editAccess_, 0, 3);
  head->addWidget(new QLabel(QStringLiteral("Identifikace:"), this), 1, 0);
  head->addWidget(editIdent_, 1, 1, 1, 3);
  main->addLayout(head);

  auto* programs = new QGroupBox(QStringLiteral(" Tarifní programy (vybraný program): "), this);
  auto* pg = new QGridLayout(programs);
  pg->addWidget(new QLabel(QStringLiteral("Název programu"), programs), 0, 1);
  pg->addWidget(new QLabel(QStringLiteral("Paušál"), programs), 0, 2);
  auto* group = new QButtonGroup(this);
  // Programs are numbered 1..5 in the operator, and each button-group id equals its program
  // number, so idClicked passes that number on directly.
  for (int k = 1; k <= 5; ++k) {
    auto i = static_cast<std::size_t>(k - 1);
    progSelected_[i] = new QRadioButton(QString::number(k), programs);
    progSelected_[i]->setObjectName(QStringLiteral("rbProgram%1").arg(k));
    group->addButton(progSelected_[i], k);
    progName_[i] = edit(QStringLiteral("editProgram%1").arg(k).toLatin1().constData(), programs);
    progName_[i]->setMaxLength(24);
    progFee_[i] = price(QStringLiteral("spinFee%1").arg(k), programs);
    progFee_[i]->setDecimals(2);
    pg->addWidget(progSelected_[i], k, 0);
    pg->addWidget(progName_[i], k, 1);
    pg->addWidget(progFee_[i], k, 2);
  }
  cbBonusA_ = check("cbBonusA", "Bonus A:", programs);
  cbBonusB_ = check("cbBonusB", "Bonus B:", programs);
  editBonusA_ = edit("editBonusA", programs);
  editBonusB_ = edit("editBonusB", programs);
  editBonusA_->setMaxLength(24);
  editBonusB_->setMaxLength(24);
  pg->addWidget(cbBonusA_, 6, 0);
  pg->addWidget(editBonusA_, 6, 1, 1, 2);
  pg->addWidget(cbBonusB_, 7, 0);
  pg->addWidget(editBonusB_, 7, 1, 1, 2);

  auto* timesBox = new QGroupBox(QStringLiteral(" Časová pásma a kvantum: "), this);
  auto* tg = new QGridLayout(timesBox);
  spinQuantum_ = spin("spinQuantum", 0, 32767, timesBox);
  spinDelay_ = spin("spinDelay", 0, 32767, timesBox);
  tg->addWidget(new QLabel(QStringLiteral("Jednotkové kvantum:"), timesBox), 0, 0);
  tg->addWidget(spinQuantum_, 0, 1);
  tg->addWidget(new QLabel(QStringLiteral("Prodleva na kvantum:"), timesBox), 0, 2);
  tg->addWidget(spinDelay_, 0, 3);
  // The six time fields follow the Time order, from/to for strong, weak and night, and index 2p+e
  // picks period p and end e. For example, night "do" is 2*2+1 = 5.
  static constexpr const char* timeNames[] = {"editStrongFrom", "editStrongTo", "editWeakFrom",
                                              "editWeakTo",     "editNightFrom", "editNightTo"};
  for (int p = 0; p < 3; ++p) {
    tg->addWidget(new QLabel(QString::fromUtf8(kPeriods[p]), timesBox), p + 1, 0);
    for (int e = 0; e < 2; ++e) {
      auto i = static_cast<std::size_t>(2 * p + e);
      times_[i] = edit(timeNames[i], timesBox);
      times_[i]->setPlaceholderText(QStringLiteral("hh:mm:ss"));
      tg->addWidget(new QLabel(e == 0 ? QStringLiteral("od") : QStringLiteral("do"), timesBox), p + 1, 1 + 2 * e);
      tg->addWidget(times_[i], p + 1, 2 + 2 * e);
    }
  }
  rbPerQuantum_ = new QRadioButton(QStringLiteral("Ceny jsou za kvantum"), timesBox);
  rbPerQuantum_->setObjectName(QStringLiteral("rbPerQuantum"));
  rbPerMinute_ = new QRadioButton(QStringLiteral("Ceny jsou za minutu"), timesBox);
  rbPerMinute_->setObjectName(QStringLiteral("rbPerMinute"));
  tg->addWidget(rbPerQuantum_, 4, 0, 1, 2);
  tg->addWidget(rbPerMinute_, 4, 2, 1, 3);

  auto* upper = new QHBoxLayout;
  upper->addWidget(programs);
  upper->addWidget(timesBox);
  main->addLayout(upper);

  auto* priceBox = new QGroupBox(QStringLiteral(" Ceny vybraného programu: "), this);
  priceBox->setObjectName(QStringLiteral("groupPrices"));
  auto* grid = new QGridLayout(priceBox);
  grid->addWidget(new QLabel(QStringLiteral("Pevná síť"), priceBox), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Pevná dálková"), priceBox), 0, 2);
  // Price columns are: 0 fixed network, 1 fixed long-distance, 2..7 operators 1..6. A slot without
  // a name is headed "Operátor n" with a 1-based n.
  for (std::size_t j = 0; j < 6; ++j) {
    QString name = operatorNames[j].empty() ? QStringLiteral("Operátor %1").arg(j + 1) : q(operatorNames[j]);
    grid->addWidget(new QLabel(name, priceBox), 0, static_cast<int>(j) + 3);
  }
  for (int t = 0; t < 3; ++t) {
    grid->addWidget(new QLabel(QString::fromUtf8(kPeriods[t]), priceBox), t + 1, 0);
    for (int c = 0; c < 8; ++c) {
      // Object names read "price<period>_<column>": the night price for operator 6 is "price3_7".
      auto* w = price(QStringLiteral("price%1_%2").arg(t + 1).arg(c), priceBox);
      w->setMinimumWidth(90);
      prices_[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)] = w;
      grid->addWidget(w, t + 1, c + 1);
    }
  }
  main->addWidget(priceBox);

  auto* buttons = new QDialogButtonBox(this);
  auto* networks = buttons->addButton(QStringLiteral("Jiné sítě"), QDialogButtonBox::ActionRole);
  networks->setObjectName(QStringLiteral("btnNetworks"));
  auto* save = buttons->addButton(QStringLiteral("Ulož"), QDialogButtonBox::AcceptRole);
  save->setObjectName(QStringLiteral("btnSave"));
  buttons->addButton(QStringLiteral("Zrušit"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
  main->addWidget(buttons);
  connect(networks, &QPushButton::clicked, this, &OperatorTariffDialog::editNetworks);
  connect(buttons, &QDialogButtonBox::accepted, this, &OperatorTariffDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &OperatorTariffDialog::reject);

  // The record into the fields.
  editName_->setText(q(op_.name()));
  editIdent_->setText(q(op_.identification()));
  editAccess_->setText(q(op_.accessCode()));
  for (int k = 1; k <= 5; ++k) {
    auto i = static_cast<std::size_t>(k - 1);
    progName_[i]->setText(q(op_.programName(k)));
    progFee_[i]->setValue(op_.programFee(k));
  }
  cbBonusA_->setChecked(op_.bonusAShown());
  cbBonusB_->setChecked(op_.bonusBShown());
  editBonusA_->setText(q(op_.bonusAText()));
  editBonusB_->setText(q(op_.bonusBText()));
  spinQuantum_->setValue(op_.quantum());
  spinDelay_->setValue(op_.quantumDelay());
  // Index i is cast straight to Time, which relies on the order of the Time values matching
  // timeNames.
  for (std::size_t i = 0; i < 6; ++i) times_[i]->setText(q(weekdayTimeText(op_.time(static_cast<Time>(i)))));
  (op_.pricesPerQuantum() ? rbPerQuantum_ : rbPerMinute_)->setChecked(true);
  // selectedProgram must be 1..5, because it indexes progSelected_ as k - 1.
  shownProgram_ = op_.selectedProgram();
  progSelected_[static_cast<std::size_t>(shownProgram_ - 1)]->setChecked(true);
  showProgram(shownProgram_);

  // The grid is stored under the old program before the new one is shown. Reversing the two calls
  // would lose the edits or write them to the wrong program.
  connect(group, &QButtonGroup::idClicked, this, [this](int k) {
    storeProgram();
    showProgram(k);
  });
  connect(rbPerMinute_, &QRadioButton::clicked, this, &OperatorTariffDialog::perMinuteChosen);
}

OperatorTariffDialog::~OperatorTariffDialog() = default;

void OperatorTariffDialog::showProgram(int k) {
  shownProgram_ = k;
  for (int t = 1; t <= 3; ++t) {
    auto& row = prices_[static_cast<std::size_t>(t - 1)];
    // Column 0 reads price(k, t, 0), column 1 the fixed long-distance price, and operator o sits
    // in column o + 1.
    row[0]->setValue(op_.price(k, t, 0));
    row[1]->setValue(op_.fixedLongPrice(k, t));
    for (int o = 1; o <= 6; ++o) row[static_cast<std::size_t>(o + 1)]->setValue(op_.price(k, t, o));
  }
}

void OperatorTariffDialog::storeProgram() {
  int k = shownProgram_;
  for (int t = 1; t <= 3; ++t) {
    auto& row = prices_[static_cast<std::size_t>(t - 1)];
    op_.setPrice(k, t, 0, row[0]->value());
    op_.setFixedLongPrice(k, t, row[1]->value());
    for (int o = 1; o <= 6; ++o) op_.setPrice(k, t, o, row[static_cast<std::size_t>(o + 1)]->value());
  }
}

void OperatorTariffDialog::perMinuteChosen() {
  if (!op_.pricesPerQuantum()) return;  // already per minute: nothing to convert
  op_.setPricesPerQuantum(false);
  // The conversion needs both questions answered yes.
  if (!AskWithSound(QString::fromUtf8(kTextAskPerMinute)) || !AskWithSound(QString::fromUtf8(kTextConfirmPerMinute)))
    return;
  // convertPricesToPerMinute works on op_, so the grid and the quantum from the spin box go into
  // op_ first. The grid is then redrawn with the converted prices.
  storeProgram();
  op_.setQuantum(static_cast<std::int16_t>(spinQuantum_->value()));
  convertPricesToPerMinute(op_);
  showProgram(shownProgram_);
}

void OperatorTariffDialog::editNetworks() {
  // The networks dialog copies op_, and its result replaces op_ wholesale, so storing the grid
  // first keeps its edits. The other fields stay in their widgets until storeFields.
  storeProgram();
  OperatorNetworksDialog dialog(op_, shownProgram_, this);
  if (runDialog(dialog) != QDialog::Accepted) return;
  op_ = dialog.edited();
}

bool OperatorTariffDialog::storeFields() {
  // Times are parsed first: the first unreadable one gets focus with its text selected, and false
  // is returned before any other field is written. Valid times earlier in the loop are already
  // set.
  for (std::size_t i = 0; i < 6; ++i) {
    auto t = weekdayTimeField(times_[i]->text().trimmed().toStdString());
    if (!t) {
      times_[i]->setFocus();
      times_[i]->selectAll();
      return false;
    }
    op_.setTime(static_cast<Time>(i), *t);
  }
  storeProgram();
  op_.setName(editName_->text().trimmed().toStdString());
  op_.setIdentification(editIdent_->text().trimmed().toStdString());
  op_.setAccessCode(editAccess_->text().trimmed().toStdString());
  for (int k = 1; k <= 5; ++k) {
    auto i = static_cast<std::size_t>(k - 1);
    op_.setProgramName(k, progName_[i]->text().trimmed().toStdString());
    op_.setProgramFee(k, progFee_[i]->value());
    // Only the checked radio selects a program, and the exclusive button group allows just one.
    if (progSelected_[i]->isChecked()) op_.selectProgram(k);
  }
  op_.setBonusAShown(cbBonusA_->isChecked());
  op_.setBonusBShown(cbBonusB_->isChecked());
  // Bonus texts are stored untrimmed, unlike the name, identification, access code and program
  // names.
  op_.setBonusAText(editBonusA_->text().toStdString());
  op_.setBonusBText(editBonusB_->text().toStdString());
  op_.setQuantum(static_cast<std::int16_t>(spinQuantum_->value()));  // 0 is stored as 1
  op_.setQuantumDelay(static_cast<std::int16_t>(spinDelay_->value()));
  op_.setPricesPerQuantum(rbPerQuantum_->isChecked());
  return true;
}

void OperatorTariffDialog::accept() {
  if (nameCheck_) {
    // Any reason returned blocks OK: it is shown as a warning, the name field gets focus, and the
    // dialog stays open with op_ unchanged.
    if (auto why = nameCheck_(editName_->text().trimmed().toStdString())) {
      ShowMessageWithSound(TSoundType::sndWarn, q(*why), MessageKind::Warning, false, this);
      editName_->setFocus();
      return;
    }
  }
  // Fields reach op_ only after the name check has passed, and a bad time keeps the dialog open.
  if (!storeFields()) return;
  QDialog::accept();
}

}  // namespace zunda::ui
