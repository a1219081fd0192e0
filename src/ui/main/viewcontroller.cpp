/*
 * Owns the central widget: a stack that switches between a closed panel with an animated logo and
 * the tab pages. The pages are the general table over a read-only memo, then three ListFrames for
 * extension, line and group. Views are numbered 0 for general and 1–3 for the frames, and frame(),
 * table() and checkList() map those numbers to widgets. showViews attaches every model to the
 * store with the current layout_, fills the memo, builds the tabs and marks the view open.
 * CloseView reverses this after saving the header widths to the config. layout_ and priceCache_
 * are always replaced together.
 */
#include "ui/main/viewcontroller.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/moneytext.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "engine/tarificator.h"
#include "output/listingprices.h"
#include "shell/versioninfo.h"
#include "ui/common/commandcontext.h"
#include "ui/common/logo.h"
#include "ui/main/listframe.h"
#include "ui/main/recordtableview.h"
#include "ui/shell/shellcontext.h"
#include "views/headersections.h"

namespace zunda::ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

ViewController::ViewController(CommandContext& context, QWidget* window)
    : ctx_(context), window_(window) {
  buildPages();
  connectFrames();
}

ViewController::~ViewController() = default;

QWidget* ViewController::widget() const { return stack_; }

void ViewController::buildPages() {
  stack_ = new QStackedWidget(window_);
  stack_->setObjectName(QStringLiteral("centralStack"));

  closedPanel_ = new QWidget(stack_);
  closedPanel_->setObjectName(QStringLiteral("closedPanel"));
  auto* closedLayout = new QVBoxLayout(closedPanel_);
  logo_ = new LogoAnimation(24, 120, QSize(86, 52), QColor(0x00, 0x20, 0x40), closedPanel_);
  logo_->setObjectName(QStringLiteral("logo"));
  auto* title = new QLabel(QStringLiteral("<span style=\"font-size:20pt; font-weight:bold\">Zunda</span><br>"
                                          "Tarifikační program"),
                           closedPanel_);
  title->setAlignment(Qt::AlignCenter);
  closedLayout->addStretch();
  closedLayout->addWidget(logo_, 0, Qt::AlignHCenter);
  closedLayout->addWidget(title);
  closedLayout->addStretch();
  stack_->addWidget(closedPanel_);

  pages_ = new QTabWidget(stack_);
  pages_->setObjectName(QStringLiteral("Hlavni_zalozka"));
  auto* obecne = new QWidget(pages_);
  obecne->setObjectName(QStringLiteral("tsObecne"));
  auto* obecneLayout = new QVBoxLayout(obecne);
  obecneLayout->setContentsMargins(2, 2, 2, 2);
  auto* split = new QSplitter(Qt::Vertical, obecne);
  general_ = new RecordTableView(split);
  general_->setObjectName(QStringLiteral("GeneralSet"));
  memo_ = new QPlainTextEdit(split);
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  split->addWidget(general_);
  split->addWidget(memo_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  obecneLayout->addWidget(split);
  pages_->addTab(obecne, QStringLiteral("Ob&ecné"));

  // The three arrays are parallel: entry i becomes frames_[i], which is view i+1.
  const char* sheets[3] = {"tsPobocka", "tsStLinka", "tsSkupina"};
  const char* captions[3] = {"Po&bočka", "Vně&jší linka", "S&kupiny"};
  const ListFrame::Kind kinds[3] = {ListFrame::Kind::Extension, ListFrame::Kind::Line, ListFrame::Kind::Group};
  for (int i = 0; i < 3; ++i) {
    auto* sheet = new QWidget(pages_);
    sheet->setObjectName(QString::fromLatin1(sheets[i]));
    auto* l = new QVBoxLayout(sheet);
    l->setContentsMargins(0, 0, 0, 0);
    frames_[i] = new ListFrame(kinds[i], sheet);
    l->addWidget(frames_[i]);
    pages_->addTab(sheet, QString::fromUtf8(captions[i]));
  }
  stack_->addWidget(pages_);
  // The controller starts on the closed panel with the logo running.
  stack_->setCurrentWidget(closedPanel_);
  logo_->start();
}

// View 0 and out-of-range numbers have no frame and give nullptr.
ListFrame* ViewController::frame(int view) const { return view >= 1 && view <= 3 ? frames_[view - 1] : nullptr; }

RecordTableView* ViewController::table(int view) const {
  if (view == 0) return general_;
  ListFrame* f = frame(view);
  return f ? f->table() : nullptr;
}

// While closed, this reports view 0 whatever tab is current.
int ViewController::ActiveView() const { return viewOpen_ ? pages_->currentIndex() : 0; }

void ViewController::setActiveView(int view) {
  // An out-of-range view number is ignored.
  if (view >= 0 && view < pages_->count()) pages_->setCurrentIndex(view);
}

// Linear search over the general list for the first position holding the record. It returns false
// when the view is closed or the record is not in that list.
bool ViewController::showRecord(std::size_t recordIndex) {
  if (!viewOpen_) return false;
  const CheckList& list = views_.general();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.recordIndex(i) != recordIndex) continue;
    setActiveView(0);
    // Column 1 makes the current cell a data cell rather than the check box.
    const QModelIndex at = general_->model()->index(static_cast<int>(i), 1);
    general_->setCurrentIndex(at);
    general_->scrollTo(at, QAbstractItemView::PositionAtCenter);
    return true;
  }
  return false;
}

CheckList* ViewController::ActiveCheckList() { return checkList(ActiveView()); }

CheckList* ViewController::checkList(int view) {
  if (view == 0) return &views_.general();
  ListFrame* f = frame(view);
  return f ? &f->list() : nullptr;
}

// The title is the frame's current tab caption, followed by the frame's name label except in the
// group view (3). View 0 gives an empty title.
std::string ViewController::activeEntryTitle() const {
  const int view = ActiveView();
  ListFrame* f = frame(view);
  if (!f) return {};
  const int tab = f->currentTab();
  std::string name = tab >= 0 ? f->tabCaption(tab).toStdString() : std::string();
  const std::string entryName = f->nameLabel()->text().trimmed().toStdString();
  if (!entryName.empty() && view != 3) name += " " + entryName;
  return name;
}

void ViewController::checksChanged(int view) {
  if (RecordTableView* t = table(view)) t->recordModel()->refreshChecks();
  updateCheckSummary();
}

void ViewController::layoutChanged() {
  rebuildLayout();
  if (!viewOpen_) return;
  for (int v = 0; v < 4; ++v) {
    // table(v) exists for every v from 0 to 3 once buildPages has run. Re-attaching resets a model
    // so it takes the new layout's columns, while detached models stay detached.
    RecordTableModel* model = table(v)->recordModel();
    if (model->attached()) model->attach(model->list(), &views_.store(), layout_.get());
  }
  applyHeaderWidths();
}

QString ViewController::currency() const { return q(ctx_.engine().config().fiTypeFin); }

QString ViewController::moneyText(double value) const {
  // Two decimals in a field of 10 characters (the decimal separator of the settings), trimmed,
  // then the currency.
  MoneyFormat f = moneyFormatOf(ctx_.engine().config());
  // "%10.2f" turns 1234.5 into "   1234.50"; after trimming, the currency is appended after a
  // space.
  f.mask = "%10.2f";
  return q(trim(zunda::moneyText(value, f))) + QLatin1Char(' ') + currency();
}

QString ViewController::windowCaption(const QString& file) const {
  const TCompileInfo& c = programCompileInfo();
  const QString base = QStringLiteral("Zunda %1.%2").arg(q(c.Major), q(c.Minor));
  if (file.isEmpty()) return base;
  // The file whose calls are shown, as it is spelled (names differ by case here), shortened to
  // about 44 characters, the folder part ending in "/". A load moves its input into the backup
  // folder: the calls shown are then those of the working file.
  QString path = file;
  // Sources starting with '<', such as "<ZIP-ARC>", are not files and are shown as given.
  if (!file.startsWith(QLatin1Char('<')) && !QFileInfo::exists(file))
    path = QString::fromStdString(ctx_.engine().workingFile().string());
  if (path.size() > 44) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = slash >= 0 ? path.mid(slash + 1) : path;
    // For a 60-character path ending in "calls.dat" (9 characters), keep is 44 - 9 - 4 = 31, so
    // the result is 31 + 4 + 9 = 44 characters.
    const int keep = std::max(0, 44 - static_cast<int>(name.size()) - 4);
    path = path.left(keep) + QStringLiteral(".../") + name;
  }
  return base + QStringLiteral(" (") + path + QLatin1Char(')');
}

void ViewController::rebuildLayout() {
  TTarificator& engine = ctx_.engine();
  // Prices depend on the layout, so building a new one also empties the price cache.
  layout_ = std::make_unique<ListingLayout>(engine.config(), tariffListingServices(engine.config(), engine.lists()));
  priceCache_.clear();
}

double ViewController::summedPrice(std::size_t recordIndex) const {
  const RecordStore& store = views_.store();
  // The cache follows the store's size; resizing refills every slot with NaN, and NaN marks a
  // price not yet computed.
  if (priceCache_.size() != store.size()) priceCache_.assign(store.size(), std::nan(""));
  double& p = priceCache_[recordIndex];
  // Without a layout, the record's own price is used.
  if (std::isnan(p)) p = layout_ ? layout_->price(store[recordIndex]).summedPrice : store[recordIndex].price();
  return p;
}

void ViewController::applyHeaderWidths() {
  if (!layout_) return;
  std::vector<int> widths;
  // widths[0] belongs to the check column, so layout column i is section i+1.
  for (const auto& s : parseHeaderSections(layout_->HeaderSections())) widths.push_back(s.width);
  // The number column is never narrower than the longest number (sixteen digits): a number cut
  // in the table would be a different number.
  const auto& cols = layout_->columns();
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (cols[i].id != ColumnId::Number || i + 1 >= widths.size()) continue;
    const double scale = general_->widthScale();
    // need is the pixel width of sixteen zeros plus 8. It is divided by the scale and rounded up
    // to get stored units, so rounding never makes the column narrower than need.
    const int need = general_->fontMetrics().horizontalAdvance(QString(16, QLatin1Char('0'))) + 8;
    widths[i + 1] = std::max(widths[i + 1], static_cast<int>(std::ceil(need / scale)));
  }
  // All four tables get the same widths.
  for (int v = 0; v < 4; ++v) table(v)->setSectionWidths(widths);
}

void ViewController::storeHeaderWidths() {
  // Nothing is stored while closed, without a layout, or when only the check column exists.
  if (!viewOpen_ || !layout_ || general_->recordModel()->columnCount() <= 1) return;
  TConfig& c = ctx_.engine().config();
  const std::vector<int> widths = general_->sectionWidths();
  c.checkBoxColumnWidth = static_cast<std::uint8_t>(kCheckColumnWidth);
  const auto& cols = layout_->columns();
  for (std::size_t i = 0; i < cols.size() && i + 1 < widths.size(); ++i) {
    // widthIndex maps a layout column to its config slot; negative or out-of-range slots are
    // skipped. Stored widths are at least 8 and saved as 16-bit values.
    const int idx = cols[i].widthIndex;
    if (idx >= 0 && idx < static_cast<int>(c.headerSectionWidths.size()))
      c.headerSectionWidths[static_cast<std::size_t>(idx)] = static_cast<std::uint16_t>(std::max(widths[i + 1], 8));
  }
}

void ViewController::attachViews() {
  general_->recordModel()->attach(&views_.general(), &views_.store(), layout_.get());
  // New data has not been sorted, so every header indicator is cleared.
  for (int v = 0; v < 4; ++v) table(v)->showSorted(-1, false);
  for (ListFrame* f : frames_) {
    // Each frame's list is emptied before its model attaches to it.
    f->list().clear();
    f->table()->recordModel()->attach(&f->list(), &views_.store(), layout_.get());
  }
  applyHeaderWidths();
}

void ViewController::detachModels() {
  // The widths are read while the models are still attached; after detach, columnCount would be 1
  // and nothing would be stored.
  storeHeaderWidths();
  general_->recordModel()->detach();
  for (ListFrame* f : frames_) {
    f->table()->recordModel()->detach();
    f->list().clear();
  }
}

void ViewController::fillMemo(const QStringList& openingMemo, qint64 elapsedMs) {
  // Milliseconds are truncated to whole seconds.
  const std::string elapsed = formatTime(static_cast<DaySeconds>(elapsedMs / 1000), "hh:mm:ss");
  const ListingLayout* l = layout_.get();
  const auto lines = statisticsMemo(views_.statistics(), views_.general().size(), views_.store().size(),
                                    [l](std::int64_t s) {
                                      // Durations are clamped to the 32-bit maximum before
                                      // DurationText; without a layout, raw seconds are shown.
                                      return l ? l->DurationText(static_cast<std::int32_t>(std::min<std::int64_t>(
                                                                     s, std::numeric_limits<std::int32_t>::max())),
                                                                 true)
                                               : std::to_string(s);
                                    },
                                    elapsed);
  QStringList text = openingMemo;
  for (const auto& line : lines) text << q(line);
  memo_->setPlainText(text.join(QLatin1Char('\n')));
}

void ViewController::showViews(const QString& source, const QStringList& openingMemo, qint64 elapsedMs) {
  attachViews();
  fillMemo(openingMemo, elapsedMs);
  buildTabs();
  // viewOpened comes last, so stateChanged is emitted only after models, memo and tabs are ready.
  viewOpened(source);
}

void ViewController::viewOpened(const QString& source) {
  viewOpen_ = true;
  viewSource_ = source;
  // Only the exact source "<ZIP-ARC>" counts as an archive.
  fromArchive_ = source == QLatin1String("<ZIP-ARC>");
  stack_->setCurrentWidget(pages_);
  pages_->setCurrentIndex(0);
  logo_->stop();
  // The current highlight is re-applied to every delegate for the new data.
  for (int v = 0; v < 4; ++v) table(v)->rowDelegate()->setHighlight(highlight_);
  window_->setWindowTitle(windowCaption(source));
  emit stateChanged();
}

void ViewController::CloseView() {
  // Closing is refused while the context is busy.
  if (ctx_.busy()) return;
  // This must run before viewOpen_ is cleared, because storeHeaderWidths returns early when the
  // view is closed.
  storeHeaderWidths();
  viewOpen_ = false;
  general_->recordModel()->detach();
  for (ListFrame* f : frames_) {
    f->table()->recordModel()->detach();
    f->list().clear();
    f->clearTabs();
    f->setInfo({}, {}, QStringLiteral("0"), {});
  }
  memo_->clear();
  views_.closeViews();
  ctx_.engine().StatisticsSet.reset();
  stack_->setCurrentWidget(closedPanel_);
  logo_->start();
  window_->setWindowTitle(windowCaption({}));
  emit stateChanged();
}

void ViewController::namesChanged() {
  priceCache_.clear();
  // Dropping the cached cells and prices makes every row rebuild its texts on next paint.
  for (int v = 0; v < 4; ++v) table(v)->recordModel()->invalidateCells();
}

void ViewController::setPagesEnabled(bool on) { pages_->setEnabled(on); }

QFont ViewController::viewFont() const { return general_->font(); }

void ViewController::setViewFont(const QFont& font) {
  memo_->setFont(font);
  for (int v = 0; v < 4; ++v) table(v)->setFont(font);
  // widthScale depends on the font, so the stored widths are applied again at the new scale.
  applyHeaderWidths();
}

void ViewController::setHighlight(const Highlight& highlight) {
  highlight_ = highlight;
  for (int v = 0; v < 4; ++v) {
    RecordTableView* t = table(v);
    t->rowDelegate()->setHighlight(highlight_);
    // Changing the delegate does not notify the view, so each viewport is repainted explicitly.
    t->viewport()->update();
  }
}

}  // namespace zunda::ui
