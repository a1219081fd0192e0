/*
 * Edits a private copy of one operator: the constructor builds two identical group boxes, for
 * local and long-distance networks, through a local lambda. It then loads the copy's prefix lists,
 * their quantum and delay, and the three period prices of the given program into them. accept
 * writes every field back into the copy, so edited() returns the changed operator only after OK. A
 * cancelled dialog leaves the copy as it was loaded. On OK a notice appears only when either
 * prefix list text differs from the loaded one.
 */
#include "ui/options/operatornetworksdialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/options/settingswidgets.h"
#include "ui/shell/shellcontext.h"
#include "ui_operatornetworksdialog.h"

namespace zunda::ui {

using namespace settingswidgets;
using List = TMobileOperator::List;

OperatorNetworksDialog::OperatorNetworksDialog(const TMobileOperator& op, int program, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::OperatorNetworksDialog>()), op_(op), program_(program) {
  ui_->setupUi(this);
  // The lambda fills the caller's member pointers through references, so both boxes share one
  // layout. The prefix builds the object names: "Local" gives "editLocalList", "spinLocalQuantum",
  // "spinLocalDelay" and "priceLocal1" to "priceLocal3".
  auto box = [this](const char* title, const char* prefix, QLineEdit*& list, QSpinBox*& quantum, QSpinBox*& delay,
                    std::array<QDoubleSpinBox*, 3>& prices) {
    auto* g = new QGroupBox(QString::fromUtf8(title), this);
    auto* grid = new QGridLayout(g);
    list = edit((std::string("edit") + prefix + "List").c_str(), g);
    list->setMaxLength(64);
    list->setToolTip(QStringLiteral("Předvolby sítí oddělené čárkou nebo středníkem."));
    // The range 0..32767 fits the std::int16_t that accept casts these values to, so the cast
    // cannot wrap.
    quantum = spin((std::string("spin") + prefix + "Quantum").c_str(), 0, 32767, g);
    delay = spin((std::string("spin") + prefix + "Delay").c_str(), 0, 32767, g);
    grid->addWidget(new QLabel(QStringLiteral("Provolby:"), g), 0, 0);
    grid->addWidget(list, 0, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Jednotkové kvantum:"), g), 1, 0);
    grid->addWidget(quantum, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Prodleva na kvantum:"), g), 1, 2);
    grid->addWidget(delay, 1, 3);
    static constexpr const char* periods[] = {"Silný:", "Slabý:", "Noční:"};
    // Row 2 holds three label/price pairs, so period t takes columns 2t and 2t+1. For example,
    // night (t = 2) uses columns 4 and 5, the last columns the prefix edit spans from column 1.
    for (int t = 0; t < 3; ++t) {
      auto i = static_cast<std::size_t>(t);
      prices[i] = price(QStringLiteral("price%1%2").arg(QString::fromLatin1(prefix)).arg(t + 1), g);
      grid->addWidget(new QLabel(QString::fromUtf8(periods[t]), g), 2, 2 * t);
      grid->addWidget(prices[i], 2, 2 * t + 1);
    }
    ui_->mainLayout->addWidget(g);
  };
  box(" Místní sítě: ", "Local", editLocal_, spinLocalQuantum_, spinLocalDelay_, localPrice_);
  box(" Meziměstské sítě: ", "Long", editLong_, spinLongQuantum_, spinLongDelay_, longPrice_);
  auto* note = new QLabel(QStringLiteral("Ceny platí pro tarifní program %1 (%2).")
                              .arg(program)
                              .arg(QString::fromStdString(op_.programName(program))),
                          this);
  ui_->mainLayout->addWidget(note);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  ui_->mainLayout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &OperatorNetworksDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &OperatorNetworksDialog::reject);

  // The fields can only be filled here, after both lambda calls have created editLocal_, editLong_
  // and the spin boxes.
  editLocal_->setText(QString::fromStdString(op_.localNetworks()));
  editLong_->setText(QString::fromStdString(op_.longNetworks()));
  spinLocalQuantum_->setValue(op_.listQuantum(List::LocalNetworks));
  spinLocalDelay_->setValue(op_.listDelay(List::LocalNetworks));
  spinLongQuantum_->setValue(op_.listQuantum(List::LongNetworks));
  spinLongDelay_->setValue(op_.listDelay(List::LongNetworks));
  // The operator numbers periods 1..3 while the widget arrays are 0-based, hence the index t - 1.
  for (int t = 1; t <= 3; ++t) {
    localPrice_[static_cast<std::size_t>(t - 1)]->setValue(op_.localNetworkPrice(program_, t));
    longPrice_[static_cast<std::size_t>(t - 1)]->setValue(op_.longNetworkPrice(program_, t));
  }
}

OperatorNetworksDialog::~OperatorNetworksDialog() = default;

void OperatorNetworksDialog::accept() {
  std::string local = editLocal_->text().trimmed().toStdString();
  std::string longer = editLong_->text().trimmed().toStdString();
  // The comparison must come before setLocalNetworks/setLongNetworks, because afterwards op_
  // already holds the new lists. Trimmed text is compared, so added surrounding spaces alone do
  // not count as a change.
  bool listsChanged = local != op_.localNetworks() || longer != op_.longNetworks();
  op_.setLocalNetworks(local);
  op_.setLongNetworks(longer);
  op_.setListQuantum(List::LocalNetworks, static_cast<std::int16_t>(spinLocalQuantum_->value()));
  op_.setListDelay(List::LocalNetworks, static_cast<std::int16_t>(spinLocalDelay_->value()));
  op_.setListQuantum(List::LongNetworks, static_cast<std::int16_t>(spinLongQuantum_->value()));
  op_.setListDelay(List::LongNetworks, static_cast<std::int16_t>(spinLongDelay_->value()));
  for (int t = 1; t <= 3; ++t) {
    op_.setLocalNetworkPrice(program_, t, localPrice_[static_cast<std::size_t>(t - 1)]->value());
    op_.setLongNetworkPrice(program_, t, longPrice_[static_cast<std::size_t>(t - 1)]->value());
  }
  // The notice is informational only: the dialog closes whether or not it was shown.
  if (listsChanged)
    ShowMessageWithSound(TSoundType::sndSave, QString::fromUtf8(kTextNetworksChanged), MessageKind::Information, false,
                         this);
  QDialog::accept();
}

}  // namespace zunda::ui
