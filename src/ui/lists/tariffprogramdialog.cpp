/*
 * Shows tariff sheets as tables, one tab per sheet, with one row per tariff program and the
 * sheet's own columns. On OK, every cell of the editable sheets is checked and written back into
 * the dialog's copy of the sheets. The free functions build sheets from the built-in local and
 * long-distance lines and from one internet band. takeInternetBandSheet copies an edited band
 * sheet back into its band.
 */
#include "ui/lists/tariffprogramdialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "core/strutil.h"
#include "tariffs/tzudm2002.h"
#include "ui/shell/shellcontext.h"
#include "ui_tariffprogramdialog.h"

namespace zunda::ui {

namespace {

// With zero decimals the value is truncated to an integer, so 12.7 gives "12". Otherwise it has
// fixed decimals, so 1.5 with 2 gives "1.50".
QString number(double v, int decimals) {
  return decimals == 0 ? QString::number(static_cast<long long>(v)) : QString::number(v, 'f', decimals);
}

// A negative time prints "--". Otherwise it prints zero-padded hours, minutes and seconds, so 3661
// gives "01:01:01". Hours do not wrap, so 86400 gives "24:00:00".
QString timeText(DaySeconds t) {
  if (t < 0) return QStringLiteral("--");
  return QStringLiteral("%1:%2:%3")
      .arg(t / 3600, 2, 10, QLatin1Char('0'))
      .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(t % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

TariffProgramDialog::TariffProgramDialog(std::vector<TariffSheet> sheets, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TariffProgramDialog>()), sheets_(std::move(sheets)) {
  ui_->setupUi(this);
  ui_->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  bool anyEditable = false;
  // The tables are pushed in sheet order, so tables_[s] shows sheets_[s]; accept relies on this
  // pairing.
  for (std::size_t s = 0; s < sheets_.size(); ++s) {
    const TariffSheet& sheet = sheets_[s];
    anyEditable |= sheet.editable;
    auto* table = new QTableWidget(kTariffPrograms, static_cast<int>(sheet.columns.size()), ui_->tabs);
    table->setObjectName(QStringLiteral("tablePrograms%1").arg(s));
    table->setHorizontalHeaderLabels(sheet.columns);
    QStringList programs;
    for (int p = 0; p < kTariffPrograms; ++p) programs << QString::fromUtf8(tariffProgramName(p).data());
    table->setVerticalHeaderLabels(programs);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (!sheet.editable) table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int p = 0; p < kTariffPrograms; ++p)
      for (int c = 0; c < sheet.columns.size(); ++c) {
        // at() bounds-checks the column against the row and against decimals. A sheet with more
        // headers than values throws std::out_of_range.
        double v = sheet.rows[static_cast<std::size_t>(p)].at(static_cast<std::size_t>(c));
        auto* item = new QTableWidgetItem(number(v, sheet.decimals.at(static_cast<std::size_t>(c))));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(p, c, item);
      }
    // Sheets with more than two columns, such as the five- and six-column built-in ones, get a
    // wider minimum than the two-column band sheets.
    table->setMinimumSize(sheet.columns.size() > 2 ? 800 : 420, 340);
    ui_->tabs->addTab(table, sheet.title);
    tables_.push_back(table);
  }
  ui_->tabs->tabBar()->setVisible(sheets_.size() > 1);
  // With nothing to edit, only a Close button is left. Its reject role means accept never runs.
  if (!anyEditable) {
    ui_->buttonBox->setStandardButtons(QDialogButtonBox::Close);
    ui_->buttonBox->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zavřít"));
  }
  connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &TariffProgramDialog::accept);
  connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &TariffProgramDialog::reject);
}

TariffProgramDialog::~TariffProgramDialog() = default;

// Cells are parsed and stored one at a time. At the first bad cell, its tab and cell are shown, a
// warning sounds and the dialog stays open. Cells stored before it are read again on the next OK.
void TariffProgramDialog::accept() {
  for (std::size_t s = 0; s < sheets_.size(); ++s) {
    TariffSheet& sheet = sheets_[s];
    if (!sheet.editable) continue;
    for (int p = 0; p < kTariffPrograms; ++p)
      for (int c = 0; c < sheet.columns.size(); ++c) {
        QTableWidgetItem* item = tables_[s]->item(p, c);
        // Either decimal mark is taken; stored numbers always use ".".
        auto v = toDouble(trim(item->text().replace(QLatin1Char(','), QLatin1Char('.')).toStdString()));
        // Text that fails to parse and negative values are refused; zero is accepted.
        if (!v || *v < 0) {
          ui_->tabs->setCurrentIndex(static_cast<int>(s));
          tables_[s]->setCurrentItem(item);
          ShowMessageWithSound(TSoundType::sndWarn, QString::fromUtf8(kTextNotANumber), MessageKind::Warning, false,
                               this);
          return;
        }
        sheet.rows[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)] = *v;
      }
  }
  QDialog::accept();
}

// Each local line becomes a six-column sheet: the strong and then the weak price, first interval
// and quantum. The strong hours are added to the first header. Each long-distance line gives five
// columns: first interval, quantum, and the strong, weak and night prices, with their hours in the
// headers.
std::vector<TariffSheet> builtinTariffSheets(const TzuDM2002& tables) {
  std::vector<TariffSheet> sheets;
  for (const TMistniTariff2002& line : tables.localLines()) {
    TariffSheet s;
    s.title = QString::fromStdString(line.name);
    s.columns = {QStringLiteral("Silný - cena"), QStringLiteral("1. interval"), QStringLiteral("Kvantum"),
                 QStringLiteral("Slabý - cena"), QStringLiteral("1. interval"), QStringLiteral("Kvantum")};
    s.columns[0] += QStringLiteral(" (%1-%2)").arg(timeText(line.strongStart), timeText(line.strongEnd));
    s.decimals = {2, 0, 0, 2, 0, 0};
    for (int p = 0; p < kTariffPrograms; ++p) {
      const auto& g = line.programs[static_cast<std::size_t>(p)];
      s.rows[static_cast<std::size_t>(p)] = {g.strongPrice, double(g.strongFirst), double(g.strongQuantum),
                                             g.weakPrice,   double(g.weakFirst),   double(g.weakQuantum)};
    }
    sheets.push_back(std::move(s));
  }
  for (const TMezimestskyTariff2002& line : tables.longDistanceLines()) {
    TariffSheet s;
    s.title = QString::fromStdString(line.name);
    s.columns = {QStringLiteral("1. interval"), QStringLiteral("Kvantum"),
                 QStringLiteral("Silný (%1-%2)").arg(timeText(line.strongStart), timeText(line.strongEnd)),
                 QStringLiteral("Slabý"),
                 QStringLiteral("Noční (%1-%2)").arg(timeText(line.nightStart), timeText(line.nightEnd))};
    s.decimals = {0, 0, 2, 2, 2};
    for (int p = 0; p < kTariffPrograms; ++p) {
      const auto& g = line.programs[static_cast<std::size_t>(p)];
      s.rows[static_cast<std::size_t>(p)] = {double(g.first), double(g.quantum), g.strong, g.weak, g.night};
    }
    sheets.push_back(std::move(s));
  }
  return sheets;
}

// A band sheet is always editable. Its first header carries the band's count of first minutes.
TariffSheet internetBandSheet(const TInternetTariff2002& band) {
  TariffSheet s;
  s.title = QString::fromStdString(band.name);
  s.columns = {QStringLiteral("prvních %1 min.").arg(band.firstMinutes), QStringLiteral("další minuty...")};
  s.decimals = {2, 2};
  s.editable = true;
  for (int p = 0; p < kTariffPrograms; ++p) {
    const auto& g = band.programs[static_cast<std::size_t>(p)];
    s.rows[static_cast<std::size_t>(p)] = {g.first, g.later};
  }
  return s;
}

// Only the two prices of each program are copied back, and the band's name and first minutes stay
// as they were. Each row needs at least two values, as internetBandSheet gives it.
void takeInternetBandSheet(const TariffSheet& sheet, TInternetTariff2002& band) {
  for (int p = 0; p < kTariffPrograms; ++p) {
    auto& g = band.programs[static_cast<std::size_t>(p)];
    g.first = sheet.rows[static_cast<std::size_t>(p)][0];
    g.later = sheet.rows[static_cast<std::size_t>(p)][1];
  }
}

}  // namespace zunda::ui
