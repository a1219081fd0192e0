/*
 * Prices one call that the user types in. The constructor shows the own number and place, fills in
 * defaults (a duration of 60, today's date and the current time) and the two combo boxes, and
 * connects the keypad, spin and compute buttons. form() collects the raw texts and indices into a
 * DirectAccountForm. compute passes that form, with the engine's classifier, to
 * computeDirectAccount and shows the price, place and identifier. The dialog keeps only a
 * reference to the engine, which must outlive it.
 */
#include "ui/billing/directaccountdialog.h"

#include "base/config.h"
#include "core/daynumber.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "engine/tarificator.h"
#include "tariffs/tzudm2002.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/lists/renumberingdialog.h"
#include "ui_directaccountdialog.h"
#include "views/filterform.h"

namespace zunda::ui {

DirectAccountDialog::DirectAccountDialog(TTarificator& engine, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::DirectAccountDialog>()), engine_(engine) {
  ui_->setupUi(this);
  const TConfig& config = engine.config();
  const OwnPlace own = directAccountOwnPlace(config, engine.tables());
  ui_->lblOwnNumber->setText(qs(own.number));
  ui_->lblOwnPlace->setText(qs(own.place));
  ui_->editNumber->setMaxLength(24);
  ui_->editDuration->setText(QStringLiteral("60"));
  ui_->editDate->setText(qs(formatDate(today(), dateFormatOf(config))));
  // The mask lets only digits into the hh:mm:ss positions, with "_" as the blank character.
  ui_->editTime->setInputMask(QStringLiteral("99:99:99;_"));
  ui_->editTime->setText(qs(formatTime(timeOfDayNow(), "hh:mm:ss")));
  for (const auto& k : directLineKinds()) ui_->cbLineKind->addItem(qs(k.caption));
  // Index 0 is the "no program" entry, which shifts the program list by one. form() subtracts 1,
  // giving -1 for no program and 0 for the first entry of directTariffPrograms.
  ui_->cbProgram->addItem(QStringLiteral("(žádný)"));
  for (const auto& p : directTariffPrograms()) ui_->cbProgram->addItem(qs(p.caption));
  ui_->lblPrice->setText(QStringLiteral("0 ") + qs(config.fiTypeFin));

  // Twelve keys: the ten digits plus 'C' and 'B'. Each is connected to the child button named
  // "btnKey" followed by that character, and a key with no such button is skipped. The string_view
  // of length 12 leaves out the literal's terminating zero.
  const char keys[] = "0123456789CB";
  for (char k : std::string_view(keys, 12)) {
    auto* b = findChild<QPushButton*>(QStringLiteral("btnKey") + QLatin1Char(k));
    if (b) connect(b, &QPushButton::clicked, this, [this, k] { key(k); });
  }
  // Each spin button moves the duration by 10 in its own direction.
  connect(ui_->btnSpinUp, &QPushButton::clicked, this, [this] { spin(10); });
  connect(ui_->btnSpinDown, &QPushButton::clicked, this, [this] { spin(-10); });
  connect(ui_->cbLineKind, &QComboBox::currentIndexChanged, this, &DirectAccountDialog::lineKindChanged);
  connect(ui_->btnCompute, &QPushButton::clicked, this, &DirectAccountDialog::compute);
  connect(ui_->btnRenumber, &QPushButton::clicked, this, &DirectAccountDialog::renumbering);
  connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::accept);
  // Called once so the duration caption matches the line kind selected at start, before any change
  // signal arrives.
  lineKindChanged();
}

DirectAccountDialog::~DirectAccountDialog() = default;

DirectAccountForm DirectAccountDialog::form() const {
  DirectAccountForm f;
  f.number = ss(ui_->editNumber->text());
  f.duration = ss(ui_->editDuration->text());
  f.date = ss(ui_->editDate->text());
  f.time = ss(ui_->editTime->text());
  f.lineKind = ui_->cbLineKind->currentIndex();
  f.program = ui_->cbProgram->currentIndex() - 1;
  return f;
}

void DirectAccountDialog::key(char k) {
  std::string number = ss(ui_->editNumber->text());
  // keypad edits the number text for the pressed key, and the result replaces whatever the box
  // held, including anything typed by hand.
  keypad(number, k);
  ui_->editNumber->setText(qs(number));
}

void DirectAccountDialog::spin(int delta) {
  // An unreadable duration counts as 60 before the step; spinDuration decides the new value and
  // any limits.
  const int value = toInt(trim(ss(ui_->editDuration->text()))).value_or(60);
  ui_->editDuration->setText(QString::number(spinDuration(value, delta)));
}

void DirectAccountDialog::lineKindChanged() {
  ui_->lblDuration->setText(qs(durationCaption(ui_->cbLineKind->currentIndex())));
}

void DirectAccountDialog::compute() {
  // A blank duration is set back to 60 before pricing, so the form never carries an empty
  // duration.
  if (ui_->editDuration->text().trimmed().isEmpty()) ui_->editDuration->setText(QStringLiteral("60"));
  // Place and identifier are cleared first, so a failed computation leaves nothing from an earlier
  // one on screen.
  ui_->lblPlace->clear();
  ui_->lblIdent->clear();
  const DirectAccountResult r = computeDirectAccount(engine_.classifier(), form());
  // When nothing was computed, the price falls back to "0" and the currency text from the config,
  // as at start.
  ui_->lblPrice->setText(r.computed ? qs(r.priceText) : QStringLiteral("0 ") + qs(engine_.config().fiTypeFin));
  if (!r.computed) return;
  ui_->lblPlace->setText(qs(r.place));
  ui_->lblIdent->setText(qs(r.identifier));
}

void DirectAccountDialog::renumbering() {
  // The window shows the renumbering table of the shared TzuDM2002 instance, not one taken from
  // engine_.
  RenumberingDialog dialog(TzuDM2002::shared().renumbering(), this);
  runDialog(dialog);
}

void RunDirectAccount(TTarificator& engine, QWidget* parent) {
  DirectAccountDialog dialog(engine, parent);
  runDialog(dialog);
}

}  // namespace zunda::ui
