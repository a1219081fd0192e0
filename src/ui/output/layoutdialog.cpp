/*
 * Edits the listing layout and redraws a sample line as the values change. The constructor adds
 * one checkable item per layoutSwitches entry, in the same order; showForm and form() rely on item
 * i matching switches[i]. filling_ suppresses the per-field redraws while showForm sets many
 * fields, and showForm ends with one redraw of its own. redrawSample applies the form to a copy of
 * config_, so the caller's settings change only when the form is applied after OK.
 */
#include "ui/output/layoutdialog.h"

#include <QListWidgetItem>
#include <QRegularExpressionValidator>

#include "base/moneytext.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/listingfont.h"
#include "ui_layoutdialog.h"

namespace zunda::ui {

LayoutDialog::LayoutDialog(const TConfig& config, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::LayoutDialog>()), config_(config) {
  ui_->setupUi(this);
  ui_->Vzor->setFont(listingFont(9));
  // The separators are single bytes of the stored settings: one printable ASCII character.
  auto* oneChar = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ -~]?")), this);
  for (QLineEdit* e : {ui_->eTimeChar, ui_->eDateChar, ui_->eFillChar}) {
    e->setValidator(oneChar);
    e->setMaximumWidth(48);
  }
  ui_->ePadding->setMaximumWidth(64);
  // The two separators are limited by length only, not by the one-character validator.
  ui_->eThousandSep->setMaxLength(1);
  ui_->eDecimalSep->setMaxLength(1);
  ui_->eThousandSep->setMaximumWidth(48);
  ui_->eDecimalSep->setMaximumWidth(48);
  // The money mask is a printf-like pattern ("%10.2n"): room for all of it.
  ui_->eMoneyMask->setMinimumWidth(96);

  for (const auto& s : layoutSwitches()) {
    auto* item = new QListWidgetItem(qs(s.caption), ui_->TiskOptions);
    Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
    // Fields the exchange's records do not carry cannot be switched.
    if (!layoutSwitchEnabled(s, config.optMask)) flags &= ~Qt::ItemIsEnabled;
    item->setFlags(flags);
  }
  showForm(openLayoutForm(config));

  // showForm changes check states, which fires itemChanged; without the filling_ test each change
  // would redraw the sample.
  connect(ui_->TiskOptions, &QListWidget::itemChanged, this, [this] {
    if (!filling_) redrawSample();
  });
  for (QLineEdit* e : {ui_->eTimeChar, ui_->eDateChar, ui_->eFillChar, ui_->eCurrency, ui_->ePadding,
                       ui_->eMoneyMask, ui_->eThousandSep, ui_->eDecimalSep}) {
    connect(e, &QLineEdit::textChanged, this, [this] {
      if (!filling_) redrawSample();
    });
  }
  // Once the thousands separator has been edited, fixMoneyMask rewrites the mask. Setting the text
  // fires textChanged, which redraws the sample.
  connect(ui_->eThousandSep, &QLineEdit::editingFinished, this, [this] {
    LayoutForm f = form();
    fixMoneyMask(f);
    ui_->eMoneyMask->setText(qs(f.moneyMask));
  });
  connect(ui_->btnDefault, &QPushButton::clicked, this, [this] {
    LayoutForm f = form();
    // Starts from the form on screen, so any field that layoutDefaults leaves alone keeps the
    // user's value.
    layoutDefaults(f);
    showForm(f);
  });
  // OK only accepts the dialog; the caller reads the values through form().
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

LayoutDialog::~LayoutDialog() = default;

void LayoutDialog::showForm(const LayoutForm& f) {
  filling_ = true;
  const auto& switches = layoutSwitches();
  for (std::size_t i = 0; i < switches.size(); ++i) {
    ui_->TiskOptions->item(static_cast<int>(i))
        ->setCheckState((f.display & switches[i].bit) ? Qt::Checked : Qt::Unchecked);
  }
  ui_->eTimeChar->setText(qs(f.timeChar));
  ui_->eDateChar->setText(qs(f.dateChar));
  ui_->eFillChar->setText(qs(f.fillChar));
  ui_->eCurrency->setText(qs(f.currency));
  ui_->ePadding->setText(qs(f.padding));
  ui_->eMoneyMask->setText(qs(f.moneyMask));
  ui_->eThousandSep->setText(qs(f.thousandSep));
  ui_->eDecimalSep->setText(qs(f.decimalSep));
  // filling_ is cleared before the redraw below, so the sample is drawn exactly once for the whole
  // form.
  filling_ = false;
  redrawSample();
}

LayoutForm LayoutDialog::form() const {
  LayoutForm f;
  // Bits of switches the dialog does not show stay as stored.
  f.display = config_.optDisplay;
  const auto& switches = layoutSwitches();
  for (std::size_t i = 0; i < switches.size(); ++i) {
    // Each switch shown sets or clears only its own bit. A bit held by no switch keeps its value
    // from optDisplay.
    if (ui_->TiskOptions->item(static_cast<int>(i))->checkState() == Qt::Checked) f.display |= switches[i].bit;
    else f.display &= ~switches[i].bit;
  }
  f.timeChar = ss(ui_->eTimeChar->text());
  f.dateChar = ss(ui_->eDateChar->text());
  f.fillChar = ss(ui_->eFillChar->text());
  f.currency = ss(ui_->eCurrency->text());
  f.padding = ss(ui_->ePadding->text());
  f.moneyMask = ss(ui_->eMoneyMask->text());
  f.thousandSep = ss(ui_->eThousandSep->text());
  f.decimalSep = ss(ui_->eDecimalSep->text());
  return f;
}

QString LayoutDialog::sampleLine() const { return ui_->Vzor->text(); }

void LayoutDialog::redrawSample() {
  // The stored settings stay untouched; only this copy carries the edited values.
  TConfig preview = config_;
  applyLayoutForm(form(), preview);
  ListingServices services;
  // The money format is taken once from the previewed settings and captured by value in the
  // lambda.
  services.money = [format = moneyFormatOf(preview)](double price) { return moneyText(price, format); };
  services.duration = [](std::int32_t seconds, bool longForm) { return FormatDuration(longForm, seconds); };
  ui_->Vzor->setText(qs(layoutSampleLine(preview, services)));
}

bool ShowLayoutDialog(TConfig& config, QWidget* parent) {
  LayoutDialog dialog(config, parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  // Cancel returns before this line, so only OK writes into the settings.
  applyLayoutForm(dialog.form(), config);
  return true;
}

}  // namespace zunda::ui
