#include "ui/filter/filterdialog.h"

#include <QListWidgetItem>
#include <QMenu>

#include "core/daynumber.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_filterdialog.h"

namespace zunda::ui {

namespace {

constexpr int kCodeRole = Qt::UserRole;

constexpr const char* kMonths[] = {"leden", "únor",  "březen", "duben",    "květen",   "červen",
                                   "červenec", "srpen", "září", "říjen", "listopad", "prosinec"};

struct PresetEntry {
  const char* caption;
  KindPreset preset;
};
constexpr PresetEntry kPresets[] = {
    {"Typické druhy", KindPreset::Typical},
    {"Chybné, neznámé", KindPreset::FaultyUnknown},
    {"Jen mobily", KindPreset::MobilesOnly},
    {"Všechny platné druhy", KindPreset::AllValid},
    {"Všechno", KindPreset::Everything},
};

}  // namespace

FilterDialog::FilterDialog(const TConfig& config, const ConfigData& data, const OperatorNames& operators,
                           QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::FilterDialog>()),
      config_(config),
      dateFormat_(dateFormatOf(config)),
      timeFormat_(timeFormatOf(config)) {
  ui_->setupUi(this);
  makeTimeField(ui_->TimeFrom, timeFormat_);
  makeTimeField(ui_->TimeTo, timeFormat_);
  addCalendarPopup(ui_->DateFrom, dateFormat_);
  addCalendarPopup(ui_->DateTo, dateFormat_);
  ui_->DateFrom->setPlaceholderText(qs(dateFormat_));
  ui_->DateTo->setPlaceholderText(qs(dateFormat_));
  // Money is typed the Czech way, whatever the machine's locale.
  ui_->ECallLimit->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  ui_->ECallLimit->setSuffix(QStringLiteral(" ") + qs(config.fiTypeFin));

  // The months by name; an item's index + 1 is its month.
  for (const char* m : kMonths) ui_->MonthTo->addItem(QString::fromUtf8(m));
  ui_->MonthTo->setCurrentIndex(-1);
  // The year list is filled once: rebuilding it while the user picks from it lost the choice.
  fillYears();

  const FilterForm f = openFilterForm(config, data, operators);
  for (const auto& g : f.groups) ui_->EGroupName->addItem(qs(g));
  showForm(f);

  connect(ui_->MonthTo, &QComboBox::activated, this, &FilterDialog::onMonthOrYearPicked);
  connect(ui_->YearTo, &QComboBox::activated, this, &FilterDialog::onMonthOrYearPicked);
  connect(ui_->lbKinds, &QWidget::customContextMenuRequested, this, &FilterDialog::onKindsMenu);
  connect(ui_->ESearchNum, &QLineEdit::editingFinished, this, &FilterDialog::normaliseNumbers);
  connect(ui_->eMark, &QLineEdit::editingFinished, this, &FilterDialog::normaliseNumbers);
  connect(ui_->btnErase, &QPushButton::clicked, this, [this] {
    FilterForm current = form();
    eraseConditions(current);
    showForm(current);
  });
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

FilterDialog::~FilterDialog() = default;

void FilterDialog::showForm(const FilterForm& f) {
  ui_->DateFrom->setText(qs(f.dateFrom));
  ui_->DateTo->setText(qs(f.dateTo));
  ui_->TimeFrom->setText(qs(f.timeFrom));
  ui_->TimeTo->setText(qs(f.timeTo));
  ui_->ESearchNum->setText(qs(f.numbers));
  ui_->ESearchPob->setText(qs(f.extensions));
  ui_->ESearchSta->setText(qs(f.lines));
  ui_->EGroupName->setEditText(qs(f.group));
  ui_->eMark->setText(qs(f.mark));
  ui_->EIndex->setText(qs(f.clientIndex));
  ui_->ELength->setText(qs(f.callLength));
  ui_->ECallLimit->setValue(f.priceLimit);
  QCheckBox* switches[] = {ui_->swCallLim, ui_->swNum, ui_->swPob, ui_->swSta,
                           ui_->swGroup,   ui_->swLen, ui_->swIndex};
  for (std::size_t i = 0; i < f.switches.size(); ++i) switches[i]->setChecked(f.switches[i]);
  showKinds(f.kinds);
}

void FilterDialog::showKinds(const std::vector<KindItem>& kinds) {
  ui_->lbKinds->clear();
  for (const auto& k : kinds) {
    auto* item = new QListWidgetItem(qs(k.text), ui_->lbKinds);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(k.checked ? Qt::Checked : Qt::Unchecked);
    item->setData(kCodeRole, k.code);
  }
}

FilterForm FilterDialog::form() const {
  FilterForm f;
  f.dateFrom = ss(ui_->DateFrom->text());
  f.dateTo = ss(ui_->DateTo->text());
  f.timeFrom = ss(ui_->TimeFrom->text());
  f.timeTo = ss(ui_->TimeTo->text());
  f.numbers = ss(ui_->ESearchNum->text());
  f.extensions = ss(ui_->ESearchPob->text());
  f.lines = ss(ui_->ESearchSta->text());
  f.group = ss(ui_->EGroupName->currentText());
  f.mark = ss(ui_->eMark->text());
  f.clientIndex = ss(ui_->EIndex->text());
  f.callLength = ss(ui_->ELength->text());
  f.priceLimit = ui_->ECallLimit->value();
  const QCheckBox* switches[] = {ui_->swCallLim, ui_->swNum, ui_->swPob, ui_->swSta,
                                 ui_->swGroup,   ui_->swLen, ui_->swIndex};
  for (std::size_t i = 0; i < f.switches.size(); ++i) f.switches[i] = switches[i]->isChecked();
  for (int i = 0; i < ui_->lbKinds->count(); ++i) {
    const QListWidgetItem* item = ui_->lbKinds->item(i);
    f.kinds.push_back({item->data(kCodeRole).toInt(), ss(item->text()), item->checkState() == Qt::Checked});
  }
  for (int i = 0; i < ui_->EGroupName->count(); ++i) f.groups.push_back(ss(ui_->EGroupName->itemText(i)));
  return f;
}

void FilterDialog::applyPreset(KindPreset preset) {
  FilterForm f = form();
  applyKindPreset(f.kinds, preset);
  showKinds(f.kinds);
}

void FilterDialog::onKindsMenu(const QPoint& pos) {
  QMenu menu(this);
  for (const auto& p : kPresets) {
    connect(menu.addAction(QString::fromUtf8(p.caption)), &QAction::triggered, this,
            [this, preset = p.preset] { applyPreset(preset); });
  }
  menu.exec(ui_->lbKinds->viewport()->mapToGlobal(pos));
}

void FilterDialog::onMonthOrYearPicked() {
  std::optional<int> month, year;
  if (ui_->MonthTo->currentIndex() >= 0) month = ui_->MonthTo->currentIndex() + 1;
  bool ok = false;
  const int y = ui_->YearTo->currentText().toInt(&ok);
  if (ok) year = y;
  FilterForm f = form();
  applyMonthYear(f, config_, month, year);
  ui_->DateFrom->setText(qs(f.dateFrom));
  ui_->DateTo->setText(qs(f.dateTo));
  ui_->TimeFrom->setText(qs(f.timeFrom));
  ui_->TimeTo->setText(qs(f.timeTo));
}

void FilterDialog::normaliseNumbers() {
  ui_->ESearchNum->setText(qs(normaliseNumberField(ss(ui_->ESearchNum->text()))));
}

void FilterDialog::fillYears() {
  // The current year, the years of the stored dates and of the data shown.
  const int thisYear = civilDate(today()).year;
  int from = dataFirstYear_, to = dataLastYear_;
  for (DayNumber d : {config_.fiDateFrom, config_.fiDateTo}) {
    if (d <= 0) continue;
    const int y = civilDate(d).year;
    if (from <= 0 || y < from) from = y;
    if (y > to) to = y;
  }
  const QString current = ui_->YearTo->currentText();
  ui_->YearTo->clear();
  for (const auto& y : yearItems(thisYear, from, to)) ui_->YearTo->addItem(qs(y));
  const int keep = ui_->YearTo->findText(current.isEmpty() ? QString::number(thisYear) : current);
  ui_->YearTo->setCurrentIndex(keep >= 0 ? keep : ui_->YearTo->count() - 1);
}

void FilterDialog::setDataYears(int first, int last) {
  dataFirstYear_ = first;
  dataLastYear_ = last;
  fillYears();
}

std::pair<int, int> dataYearsOf(const ViewStatistics& s) {
  if (s.dateLow <= 0 || s.dateHigh <= 0 || s.dateLow >= ViewStatistics::kHighestDay) return {0, 0};
  return {civilDate(s.dateLow).year, civilDate(s.dateHigh).year};
}

bool ShowFilterDialog(TConfig& config, const ConfigData& data, const OperatorNames& operators, QWidget* parent,
                      std::pair<int, int> dataYears) {
  FilterDialog dialog(config, data, operators, parent);
  dialog.setDataYears(dataYears.first, dataYears.second);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  applyFilterForm(dialog.form(), config);
  return true;
}

}  // namespace zunda::ui
