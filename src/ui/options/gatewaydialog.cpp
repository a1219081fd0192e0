/*
 * Builds the GSM gateway dialog in code on top of the generated main layout. It holds an editable
 * combo of outside lines taken from the outside-line list, a combo of operators, two check boxes
 * and OK and Zrušit buttons. Whenever the line index changes, lineChosen looks the line up in
 * extLines_ and, if it is already a mobile line, selects its operator. choice() only reads the
 * widgets.
 */
#include "ui/options/gatewaydialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include "tariffs/outsidelines.h"
#include "ui/options/settingswidgets.h"
#include "ui_gatewaydialog.h"

namespace zunda::ui {

using namespace settingswidgets;

GatewayDialog::GatewayDialog(const std::vector<std::string>& extLines, const std::vector<std::string>& operators,
                             const std::string& preselected, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::GatewayDialog>()), extLines_(extLines) {
  ui_->setupUi(this);
  auto* form = new QFormLayout;
  comboLine_ = new QComboBox(this);
  comboLine_->setObjectName(QStringLiteral("comboLine"));
  comboLine_->setEditable(true);  // a line without an entry may be named too
  for (const std::string& line : extLines_) {
    TStLinTmpPrm p = parseOutsideLineParams(line);
    // Lines whose parsed id is empty are not offered in the combo, but they stay in extLines_ and
    // lineChosen still looks through them.
    if (!p.lineId.empty()) comboLine_->addItem(QString::fromStdString(p.lineId));
  }
  comboOperator_ = new QComboBox(this);
  comboOperator_->setObjectName(QStringLiteral("comboOperator"));
  for (const std::string& name : operators) comboOperator_->addItem(QString::fromStdString(name));
  int pre = comboOperator_->findText(QString::fromStdString(preselected));
  // If the preselected name is not among the operators, the combo keeps the item it already shows.
  if (pre >= 0) comboOperator_->setCurrentIndex(pre);
  form->addRow(QStringLiteral("Vnější linka:"), comboLine_);
  form->addRow(QStringLiteral("Operátor:"), comboOperator_);
  ui_->mainLayout->addLayout(form);
  cbMobile_ = check("cbMobile", "Vnější linka je mobilní stanice.", this);
  cbMobile_->setChecked(true);
  cbImpulses_ = check("cbImpulses", "GSM-brána poskytuje impulsy 16-kHz", this);
  ui_->mainLayout->addWidget(cbMobile_);
  ui_->mainLayout->addWidget(cbImpulses_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  ui_->mainLayout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &GatewayDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &GatewayDialog::reject);
  // Only a change of index triggers lineChosen. A line name typed into the edit field does not
  // select an operator until its index changes.
  connect(comboLine_, &QComboBox::currentIndexChanged, this, &GatewayDialog::lineChosen);
  // Connecting the signal does not run the slot, so it is called once by hand for the line shown
  // at the start.
  lineChosen();
}

GatewayDialog::~GatewayDialog() = default;

// A line that already is a gateway shows its operator and its mobile flag.
void GatewayDialog::lineChosen() {
  std::string id = comboLine_->currentText().trimmed().toStdString();
  for (const std::string& line : extLines_) {
    TStLinTmpPrm p = parseOutsideLineParams(line);
    // Only entries with the same id that are parsed as mobile are used. Their phoneNumber field is
    // matched against the operator names with MatchFixedString, which ignores case.
    if (p.lineId != id || !p.mobile) continue;
    int i = comboOperator_->findText(QString::fromStdString(p.phoneNumber), Qt::MatchFixedString);
    if (i >= 0) comboOperator_->setCurrentIndex(i);
    // The loop does not stop at the first match, so when several entries match, the operator of
    // the last one stays selected.
    cbMobile_->setChecked(true);
  }
}

GatewayChoice GatewayDialog::choice() const {
  GatewayChoice c;
  // The line is trimmed, as in lineChosen. The operator text is taken as shown in its combo, which
  // cannot be edited.
  c.line = comboLine_->currentText().trimmed().toStdString();
  c.operatorName = comboOperator_->currentText().toStdString();
  c.mobileStation = cbMobile_->isChecked();
  c.gatewayImpulses = cbImpulses_->isChecked();
  return c;
}

}  // namespace zunda::ui
