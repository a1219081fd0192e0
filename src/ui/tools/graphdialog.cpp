#include "ui/tools/graphdialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <exception>

#ifdef ZUNDA_HAVE_QT_SVG
#include <QSvgGenerator>
#endif

#include "core/cp1250.h"
#include "core/safefile.h"
#include "graphs/dayrowscsv.h"
#include "ui/common/dialogs.h"
#include "ui_graphdialog.h"

namespace zunda::ui {

namespace {

constexpr int kPaletteEntries = 100;  // series and points of the chart: at most 100 each

std::filesystem::path pathOf(const QString& file) {
  return std::filesystem::path(file.toStdString());
}

}  // namespace

GraphDialog::GraphDialog(DayRows rows, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::GraphDialog>()), rows_(std::move(rows)) {
  ui_->setupUi(this);
  style_.headerFont = font();
  style_.headerFont.setPointSize(16);  // the chart's header size

  // Two rows of tool buttons: the commands, then the eight graph types.
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("graphToolBar"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* typeBar = new QToolBar(this);
  typeBar->setObjectName(QStringLiteral("graphTypeBar"));
  typeBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ui_->mainLayout->insertWidget(0, bar);
  ui_->mainLayout->insertWidget(1, typeBar);
  QList<QAction*> menu;
  auto add = [&](const char* name, const QString& caption, const QString& hint, void (GraphDialog::*run)()) {
    QAction* a = addCommand(name, caption, hint, run);
    bar->addAction(a);
    menu << a;
    return a;
  };
  add("actClose", QStringLiteral("Uzavři"), QStringLiteral("Zavři"), nullptr);
  add("actCopy", QStringLiteral("Kopíruj"), QStringLiteral("Uložení grafu do schránky"), &GraphDialog::copyToClipboard);
  add("actPrint", QStringLiteral("Tiskni"), QStringLiteral("Tisk grafu na tiskárnu"), &GraphDialog::print);
  add("actSavePicture", QStringLiteral("Ulož obrázek"), QStringLiteral("Uložení grafu do souboru (PNG, SVG)"),
      &GraphDialog::exportPicture);
  add("actSaveNumbers", QStringLiteral("Ulož čísla"), QStringLiteral("Uložení čísel grafu do souboru (CSV)"),
      &GraphDialog::exportNumbers);
  bar->addSeparator();
  add("actColour", QStringLiteral("Barva pořadí"), QStringLiteral("Nastavení barev pořadí (změna prosté barvy)"),
      &GraphDialog::chooseEntryColour);
  add("actFont", QStringLiteral("Font záhlaví"), QStringLiteral("Změna fontu záhlaví"), &GraphDialog::chooseHeaderFont);
  add("actSwap", QStringLiteral("Záměna os"), QStringLiteral("Změna X-ové hodnoty pořadí"), &GraphDialog::swapAxes);
  struct TypeDef {
    const char* name;
    const char* caption;
    const char* hint;
  };
  static const TypeDef types[kGraphTypes] = {
      {"actBars", "Sloupce", "Sloupcový graf"},
      {"actTraverseBars", "Ved. Sloupce", "Sloupcový traverzový graf"},
      {"actLines", "Značky", "Liniový graf"},
      {"actConstantBars", "Kompakt", "Sloupcový s konstantní výškou"},
      {"actRatioBars", "Komp. sloupce", "Sloupcový poměrový"},
      {"actPie", "Koláč", "Koláčový graf (pro první hodnoty v pořadí)"},
      {"actPoints", "Ved. značky", "Bodový graf"},
      {"actDeltaAverage", "Váhy", "Graf Delta-Average"},
  };
  auto* typeGroup = new QActionGroup(this);
  for (int i = 0; i < kGraphTypes; ++i) {
    QAction* a =
        addCommand(types[i].name, QString::fromUtf8(types[i].caption), QString::fromUtf8(types[i].hint), nullptr);
    typeBar->addAction(a);
    menu << a;
    a->setCheckable(true);
    a->setChecked(i == 0);
    typeGroup->addAction(a);
    // Toggled, not triggered: a screen reader's press toggles the button without triggering it.
    connect(a, &QAction::toggled, this, [this, i](bool on) {
      if (on && style_.type != static_cast<GraphType>(i)) setGraphType(static_cast<GraphType>(i));
    });
  }
  connect(action("actClose"), &QAction::triggered, this, &QDialog::accept);
  connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::accept);

  // The chart's pop-up menu is the window's menu.
  ui_->chart->setContextMenuPolicy(Qt::ActionsContextMenu);
  ui_->chart->addActions(menu);

  connect(ui_->cbSeries, &QComboBox::currentIndexChanged, this, [this](int i) { showSeries(i); });
  connect(ui_->spColorScheme, &QSpinBox::valueChanged, this, [this](int v) { setColorScheme(v); });

  const std::size_t days = rows_.rows.size();
  QString count = QStringLiteral("Dnů s hovory: %1").arg(days);
  if (days > kMaxChartPoints) count += QStringLiteral(" (kreslí se prvních %1)").arg(kMaxChartPoints);
  ui_->lblDays->setText(count);
  redraw();
}

GraphDialog::~GraphDialog() = default;

QAction* GraphDialog::addCommand(const char* name, const QString& caption, const QString& hint,
                                 void (GraphDialog::*run)()) {
  auto* a = new QAction(caption, this);
  a->setObjectName(QString::fromLatin1(name));
  a->setToolTip(hint);
  a->setStatusTip(hint);
  if (run) connect(a, &QAction::triggered, this, run);
  return a;
}

QAction* GraphDialog::action(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

LoadChartView* GraphDialog::chartView() const {
  return ui_->chart;
}

QColor GraphDialog::entryColour(int entry) const {
  auto own = ownColours_.find({scheme_, entry});
  return own != ownColours_.end() ? own->second : schemeColour(scheme_, entry);
}

void GraphDialog::redraw() {
  ChartData chart = loadChart(rows_);
  if (series_ >= 1 && series_ <= static_cast<int>(chart.seriesNames.size())) {
    const auto s = static_cast<std::size_t>(series_ - 1);
    chart.seriesNames = {chart.seriesNames[s]};
    chart.values = {chart.values[s]};
  }
  shown_ = swapped_ ? zunda::swapAxes(chart) : chart;
  style_.colours.clear();
  for (int e = 1; e <= kPaletteEntries; ++e) style_.colours.push_back(entryColour(e));
  ui_->chart->setChart(shown_, style_);
}

void GraphDialog::setGraphType(GraphType type) {
  style_.type = type;
  static const char* names[kGraphTypes] = {"actBars",      "actTraverseBars", "actLines",  "actConstantBars",
                                           "actRatioBars", "actPie",          "actPoints", "actDeltaAverage"};
  if (QAction* a = action(names[static_cast<int>(type)])) a->setChecked(true);
  redraw();
}

void GraphDialog::showSeries(int which) {
  series_ = which;
  if (ui_->cbSeries->currentIndex() != which) ui_->cbSeries->setCurrentIndex(which);
  redraw();
}

void GraphDialog::swapAxes() {
  swapped_ = !swapped_;
  redraw();
}

void GraphDialog::setColorScheme(int scheme) {
  scheme_ = std::clamp(scheme, 1, kColorSchemes);
  if (ui_->spColorScheme->value() != scheme_) ui_->spColorScheme->setValue(scheme_);
  redraw();
}

void GraphDialog::copyToClipboard() {
  QApplication::clipboard()->setPixmap(ui_->chart->picture());
}

void GraphDialog::print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QStringLiteral("Graf zatížení"));
  QPrintDialog dialog(&printer, this);
  if (runDialog(dialog) != QDialog::Accepted) return;
  QPainter painter;
  if (!painter.begin(&printer)) {
    fail(QStringLiteral("Tisk grafu se nepodařilo zahájit."));
    return;
  }
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  ui_->chart->paintChart(painter, QRectF(QPointF(0, 0), page.size()));
  painter.end();
}

void GraphDialog::chooseEntryColour() {
  auto answer =
      askText(this, {QStringLiteral("Barva pořadí"), QStringLiteral("Změna pořadí (1-100)?"), QStringLiteral("1")});
  if (!answer) return;
  bool ok = false;
  const int entry = answer->trimmed().toInt(&ok);
  if (!ok) {
    fail(QStringLiteral("„%1“ není celé číslo.").arg(*answer));
    return;
  }
  if (entry < 1 || entry > kPaletteEntries) return;
  QColorDialog dialog(entryColour(entry), this);
  if (runDialog(dialog) != QDialog::Accepted) return;
  ownColours_[{scheme_, entry}] = dialog.currentColor();
  redraw();
}

void GraphDialog::chooseHeaderFont() {
  QFontDialog dialog(style_.headerFont, this);
  if (runDialog(dialog) == QDialog::Accepted) style_.headerFont = dialog.currentFont();
  redraw();
}

void GraphDialog::exportPicture() {
  QString filter = QStringLiteral("Obrázek PNG (*.png)");
#ifdef ZUNDA_HAVE_QT_SVG
  filter += QStringLiteral(";;Obrázek SVG (*.svg)");
#endif
  QString file = chooseFile(this, {FileDialogRequest::Mode::Save, QStringLiteral("Uložení grafu do souboru"),
                                   QStringLiteral("graf.png"), filter});
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".png");
  savePicture(file);
}

void GraphDialog::exportNumbers() {
  QString file =
      chooseFile(this, {FileDialogRequest::Mode::Save, QStringLiteral("Uložení čísel grafu"),
                        QStringLiteral("graf.csv"), QStringLiteral("Tabulka CSV (*.csv);;Všechny soubory (*)")});
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".csv");
  saveNumbers(file);
}

bool GraphDialog::savePicture(const QString& file) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QString suffix = QFileInfo(file).suffix().toLower();
  const QSize size = ui_->chart->isVisible() ? ui_->chart->size() : QSize(900, 560);
  if (suffix == QLatin1String("svg")) {
#ifdef ZUNDA_HAVE_QT_SVG
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Graf zatížení"));
    QPainter painter(&svg);
    ui_->chart->paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
#else
    fail(QStringLiteral("Tento program byl sestaven bez knihovny Qt Svg: graf lze uložit jen jako PNG."));
    return false;
#endif
  } else if (!ui_->chart->picture(size).save(&buffer, "PNG")) {
    fail(QStringLiteral("Obrázek grafu se nepodařilo vytvořit."));
    return false;
  }
  try {
    writeFileAtomic(pathOf(file), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const std::exception& e) {
    fail(QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

bool GraphDialog::saveNumbers(const QString& file) {
  try {
    writeFileAtomic(pathOf(file), toCp1250(dayRowsCsv(rows_)));
  } catch (const std::exception& e) {
    fail(QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

void GraphDialog::fail(const QString& text) {
  showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), text});
}

}  // namespace zunda::ui
