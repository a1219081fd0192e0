/*
 * Asks for a new operator name and, optionally, an existing operator pattern to fill it from. The
 * pattern combo can be used only while its check box is ticked, and the check box only when there
 * are patterns. The overridden accept checks the name against table_ with operatorNameProblem. If
 * the check reports a problem, the dialog shows the reason and stays open. pattern() returns a
 * pattern only when the box is ticked and a valid index is selected.
 */
#include "ui/options/newoperatordialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include "ui/options/settingswidgets.h"
#include "ui/shell/shellcontext.h"
#include "ui_newoperatordialog.h"

namespace zunda::ui {

using namespace settingswidgets;

NewOperatorDialog::NewOperatorDialog(const TMobileTable& table, std::vector<OperatorPattern> patterns, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::NewOperatorDialog>()), table_(table), patterns_(std::move(patterns)) {
  ui_->setupUi(this);
  ui_->mainLayout->addWidget(new QLabel(QStringLiteral("Nové jméno operátora:"), this));
  editName_ = edit("editName", this);
  editName_->setMaxLength(24);
  ui_->mainLayout->addWidget(editName_);
  cbPattern_ = check("cbPattern", "Předvyplnit dle operátora", this);
  ui_->mainLayout->addWidget(cbPattern_);
  comboPattern_ = new QComboBox(this);
  comboPattern_->setObjectName(QStringLiteral("comboPattern"));
  for (const auto& p : patterns_) comboPattern_->addItem(QString::fromStdString(p.label));
  comboPattern_->setEnabled(false);
  ui_->mainLayout->addWidget(comboPattern_);
  // Ticking the box enables the combo and clearing it disables the combo again.
  connect(cbPattern_, &QCheckBox::toggled, comboPattern_, &QWidget::setEnabled);
  // With no patterns the box cannot be ticked, so pattern() then always returns nothing.
  cbPattern_->setEnabled(!patterns_.empty());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  ui_->mainLayout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &NewOperatorDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &NewOperatorDialog::reject);
}

NewOperatorDialog::~NewOperatorDialog() = default;

// Surrounding spaces are trimmed, so they reach neither the check in accept nor the caller.
std::string NewOperatorDialog::name() const { return editName_->text().trimmed().toStdString(); }

std::optional<OperatorPattern> NewOperatorDialog::pattern() const {
  int i = comboPattern_->currentIndex();
  if (!cbPattern_->isChecked() || i < 0 || i >= static_cast<int>(patterns_.size())) return std::nullopt;
  return patterns_[static_cast<std::size_t>(i)];
}

void NewOperatorDialog::accept() {
  // The warning shows the reason operatorNameProblem returns, and focus goes back to the name
  // field so it can be corrected.
  if (auto why = operatorNameProblem(table_, name())) {
    ShowMessageWithSound(TSoundType::sndWarn, QString::fromStdString(*why), MessageKind::Warning, false, this);
    editName_->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace zunda::ui
