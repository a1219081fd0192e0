/*
 * Edits the international tariffs of one operator. The constructor parses the operator's [MJT]
 * lines into tariffs_ and fills the country list from world_. insertTariff adds one tariff with
 * the current prices for the selected countries, and deleteTariff removes the selected one. After
 * each change fill rebuilds the tariff list, so row i of the list always shows tariffs_[i]. The
 * caller reads tariffs(), quantum() and delay() after the dialog is accepted.
 */
#include "ui/options/internationaltariffdialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <set>

#include "core/strutil.h"
#include "tariffs/listediting.h"
#include "ui/options/settingswidgets.h"
#include "ui/shell/shellcontext.h"
#include "ui_internationaltariffdialog.h"

namespace zunda::ui {

using namespace settingswidgets;

namespace {

// The item an [MJT] line carries for a country: its prefix, or the word of its world sub-table.
std::string countryItem(const TWorldTariff2002& w) {
  // Index 0 is never used. Kinds 1 to 4 give a sub-table word, for example kind 2 gives "CAN", and
  // any other kind gives the country's prefix.
  static constexpr const char* words[] = {"", "USA", "CAN", "RUS", "KAZ"};
  return w.kind >= 1 && w.kind <= 4 ? words[w.kind] : w.prefix;
}

// For example, prices 5.5 and 3 with the prefixes "420;USA" show as "5.50 Kč / 3.00 Kč:  420;USA".
QString tariffText(const TOperTarifMSParam& p) {
  return QStringLiteral("%1 Kč / %2 Kč:  %3")
      .arg(p.strongPrice, 0, 'f', 2)
      .arg(p.weakPrice, 0, 'f', 2)
      .arg(QString::fromStdString(p.prefixes));
}

}  // namespace

InternationalTariffDialog::InternationalTariffDialog(int operatorNo, const std::string& operatorName,
                                                     const std::vector<std::string>& lines,
                                                     std::vector<TWorldTariff2002> world, int quantum, int delay,
                                                     QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::InternationalTariffDialog>()),
      operatorNo_(operatorNo),
      world_(std::move(world)) {
  ui_->setupUi(this);
  setWindowTitle(QStringLiteral("Mezistátní tarify - %1").arg(QString::fromStdString(operatorName)));
  // Lines that parseMjtLine rejects are dropped, so tariffs() returns only the lines that were
  // parsed plus any tariffs added.
  for (const std::string& line : lines)
    if (auto p = parseMjtLine(line)) tariffs_.push_back(*p);

  auto* main = ui_->mainLayout;
  main->addWidget(new QLabel(QStringLiteral("Ceny za minutu (silný provoz / slabý provoz) a země:"), this));
  listTariffs_ = new QListWidget(this);
  listTariffs_->setObjectName(QStringLiteral("listTariffs"));
  listTariffs_->setMinimumSize(480, 120);
  main->addWidget(listTariffs_);

  auto* box = new QGroupBox(QStringLiteral(" Nový tarif: "), this);
  auto* grid = new QGridLayout(box);
  spinStrong_ = price(QStringLiteral("spinStrong"), box);
  spinWeak_ = price(QStringLiteral("spinWeak"), box);
  spinStrong_->setDecimals(2);
  spinWeak_->setDecimals(2);
  grid->addWidget(new QLabel(QStringLiteral("Silný provoz (Kč/min):"), box), 0, 0);
  grid->addWidget(spinStrong_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Slabý provoz (Kč/min):"), box), 0, 2);
  grid->addWidget(spinWeak_, 0, 3);
  listCountries_ = new QListWidget(box);
  listCountries_->setObjectName(QStringLiteral("listCountries"));
  listCountries_->setSelectionMode(QAbstractItemView::MultiSelection);
  listCountries_->setMinimumHeight(140);
  for (const auto& w : world_)
    listCountries_->addItem(QStringLiteral("%1  %2").arg(QString::fromStdString(w.prefix), -6).arg(
        QString::fromStdString(w.name)));
  grid->addWidget(new QLabel(QStringLiteral("Země:"), box), 1, 0);
  grid->addWidget(listCountries_, 1, 1, 1, 3);
  main->addWidget(box);

  auto* row = new QHBoxLayout;
  // Both spin boxes accept values from 0 to 32767, and the values passed in are set afterwards.
  spinQuantum_ = spin("spinQuantum", 0, 32767, this);
  spinDelay_ = spin("spinDelay", 0, 32767, this);
  spinQuantum_->setValue(quantum);
  spinDelay_->setValue(delay);
  row->addWidget(new QLabel(QStringLiteral("Jednotkové kvantum:"), this));
  row->addWidget(spinQuantum_);
  row->addWidget(new QLabel(QStringLiteral("Prodleva na kvantum:"), this));
  row->addWidget(spinDelay_);
  row->addStretch();
  main->addLayout(row);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  auto* insert = buttons->addButton(QStringLiteral("&Vlož"), QDialogButtonBox::ActionRole);
  insert->setObjectName(QStringLiteral("btnInsert"));
  auto* remove = buttons->addButton(QStringLiteral("&Smaž"), QDialogButtonBox::ActionRole);
  remove->setObjectName(QStringLiteral("btnDelete"));
  main->addWidget(buttons);
  connect(insert, &QPushButton::clicked, this, &InternationalTariffDialog::insertTariff);
  connect(remove, &QPushButton::clicked, this, &InternationalTariffDialog::deleteTariff);
  connect(buttons, &QDialogButtonBox::accepted, this, &InternationalTariffDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &InternationalTariffDialog::reject);
  fill();
}

InternationalTariffDialog::~InternationalTariffDialog() = default;

int InternationalTariffDialog::quantum() const { return spinQuantum_->value(); }
int InternationalTariffDialog::delay() const { return spinDelay_->value(); }

void InternationalTariffDialog::fill() {
  listTariffs_->clear();
  for (const auto& p : tariffs_) listTariffs_->addItem(tariffText(p));
}

void InternationalTariffDialog::insertTariff() {
  std::vector<std::string> items;
  std::set<std::string> seen;
  for (int i = 0; i < listCountries_->count(); ++i) {
    if (!listCountries_->item(i)->isSelected()) continue;
    // Rows were added in the order of world_, so row i belongs to world_[i].
    std::string item = countryItem(world_[static_cast<std::size_t>(i)]);
    // The set keeps the first occurrence of each item. Two selected countries of the same
    // sub-table give a single "USA" item, not two.
    if (seen.insert(item).second) items.push_back(item);
  }
  // When no country is selected, a warning is shown and no tariff is added.
  if (items.empty()) {
    ShowMessageWithSound(TSoundType::sndWarn, QString::fromUtf8(kTextFillAllFields.data()), MessageKind::Warning,
                         false, this);
    return;
  }
  TOperTarifMSParam p;
  p.operatorNo = static_cast<std::uint8_t>(operatorNo_);
  p.strongPrice = spinStrong_->value();
  p.weakPrice = spinWeak_->value();
  // For example, the items "420" and "USA" give the prefixes "420;USA".
  p.prefixes = join(items, ";");
  tariffs_.push_back(p);
  // The selection is cleared so that the next tariff starts from no countries.
  listCountries_->clearSelection();
  fill();
}

void InternationalTariffDialog::deleteTariff() {
  int row = listTariffs_->currentRow();
  // currentRow is -1 when no row is selected, and that case returns here.
  if (row < 0 || row >= static_cast<int>(tariffs_.size())) return;
  if (!AskWithSound(QString::fromUtf8(kTextConfirmDelete.data()), this)) return;
  tariffs_.erase(tariffs_.begin() + row);
  fill();
}

}  // namespace zunda::ui
