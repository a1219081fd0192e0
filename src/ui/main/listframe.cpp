/*
 * Lets the user browse extensions, lines or groups. A tab bar and a list of names are kept on the
 * same index. Beside the list, in a splitter, sit an info panel (ident, name, call count, price,
 * pie gauge) and a record table. setTabs refills the tabs and the list while filling_ silences the
 * handlers that keep them in step. Choosing a tab, a list row or calling selectTab ends in a
 * single tabChosen(index), after which the caller fills the panel with setInfo and setPie.
 */
#include "ui/main/listframe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/main/piegauge.h"

namespace zunda::ui {

namespace {
// Gives each kind its object name; a value outside the three kinds gets an empty name.
QString objectPrefix(ListFrame::Kind k) {
  switch (k) {
    case ListFrame::Kind::Extension: return QStringLiteral("Poboces");
    case ListFrame::Kind::Line: return QStringLiteral("StLines");
    case ListFrame::Kind::Group: return QStringLiteral("Skupines");
  }
  return {};
}
}  // namespace

ListFrame::ListFrame(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(objectPrefix(kind));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("TabSet1"));
  tabs_->setShape(QTabBar::RoundedNorth);
  tabs_->setUsesScrollButtons(true);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->setCursor(Qt::PointingHandCursor);
  layout->addWidget(tabs_);

  splitter_ = new QSplitter(Qt::Horizontal, this);
  names_ = new QListWidget(splitter_);
  names_->setObjectName(QStringLiteral("ListBox2"));
  names_->setUniformItemSizes(true);

  auto* right = new QWidget(splitter_);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(2);

  auto* info = new QGroupBox(right);
  info->setObjectName(QStringLiteral("infoPanel"));
  auto* infoLayout = new QHBoxLayout(info);
  infoLayout->setContentsMargins(6, 4, 6, 4);
  ident_ = new QLabel(info);
  ident_->setObjectName(QStringLiteral("lcIdent"));
  QFont big = ident_->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.4);
  ident_->setFont(big);
  ident_->setMinimumWidth(60);
  name_ = new QLabel(info);
  name_->setObjectName(QStringLiteral("lcName"));
  name_->setTextFormat(Qt::PlainText);
  name_->setMinimumWidth(185);
  name_->setWordWrap(true);
  auto* figures = new QFormLayout;
  figures->setLabelAlignment(Qt::AlignRight);
  count_ = new QLabel(QStringLiteral("0"), info);
  count_->setObjectName(QStringLiteral("lcPocetHovoru"));
  price_ = new QLabel(info);
  price_->setObjectName(QStringLiteral("lcCena"));
  QFont bold = count_->font();
  bold.setBold(true);
  count_->setFont(bold);
  price_->setFont(bold);
  figures->addRow(QStringLiteral("Počet hovorů:"), count_);
  figures->addRow(QStringLiteral("V ceně:"), price_);
  pie_ = new PieGauge(info);
  pie_->setObjectName(QStringLiteral("Pie1"));
  infoLayout->addWidget(ident_);
  infoLayout->addWidget(name_, 1);
  infoLayout->addLayout(figures);
  infoLayout->addSpacing(12);
  infoLayout->addWidget(pie_);
  rightLayout->addWidget(info);

  table_ = new RecordTableView(right);
  table_->setObjectName(QStringLiteral("ListBox1"));
  rightLayout->addWidget(table_, 1);

  splitter_->addWidget(names_);
  splitter_->addWidget(right);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({150, 650});
  layout->addWidget(splitter_, 1);

  // Ignored while setTabs refills. Otherwise the list row follows under a signal blocker, so the
  // list's handler does not call selectTab again, and the chosen index is emitted.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (filling_) return;
    if (names_->currentRow() != index) {
      const QSignalBlocker block(names_);
      names_->setCurrentRow(index);
    }
    emit tabChosen(index);
  });
  // A click on a row of the list selects the tab of the same index and shows it, also when that tab
  // is already the tab bar's current one (the bar makes its first tab current as it is filled).
  connect(names_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row −1 (after the list is cleared) and rows beyond the tab count are ignored.
    if (!filling_ && row >= 0 && row < tabs_->count()) selectTab(row);
  });
}

void ListFrame::setTabs(const QStringList& captions, const std::vector<bool>& hasCalls, const QStringList& listItems) {
  filling_ = true;
  while (tabs_->count() > 0) tabs_->removeTab(tabs_->count() - 1);
  captions_ = captions;
  hasCalls_ = hasCalls;
  for (int i = 0; i < captions.size(); ++i) {
    QString shown = captions[i];
    // The '&' is doubled so the tab bar shows it as text and does not turn it into a mnemonic.
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    const int t = tabs_->addTab(shown);
    // When hasCalls is shorter than captions, the missing entries count as tabs without calls.
    const bool calls = i < static_cast<int>(hasCalls.size()) && hasCalls[static_cast<std::size_t>(i)];
    tabs_->setTabData(t, calls);
    // Tabs without calls are drawn in the palette's disabled text colour.
    if (!calls) tabs_->setTabTextColor(t, palette().color(QPalette::Disabled, QPalette::Text));
  }
  names_->clear();
  names_->addItems(listItems);
  // The list is as wide as its entries need (names and group members), within reason.
  const int wanted = std::clamp(names_->sizeHintForColumn(0) + 24, 150, 320);
  const QList<int> sizes = splitter_->sizes();
  // The list is only ever widened, and the right pane keeps at least 200 pixels. For example,
  // sizes {150, 650} with wanted 250 become {250, 550}.
  if (sizes.size() == 2 && sizes[0] < wanted) splitter_->setSizes({wanted, std::max(200, sizes[0] + sizes[1] - wanted)});
  filling_ = false;
}

// Empties the tabs, the list, the stored captions and the call flags.
void ListFrame::clearTabs() { setTabs({}, {}, {}); }

int ListFrame::currentTab() const { return tabs_->currentIndex(); }

// A different index goes through currentChanged, which moves the list and emits. Choosing the
// current index fires no currentChanged, so the list is set and tabChosen is emitted here, and
// every choice emits exactly once.
void ListFrame::selectTab(int index) {
  if (index != tabs_->currentIndex()) {
    tabs_->setCurrentIndex(index);  // the list follows through currentChanged
    return;
  }
  const QSignalBlocker block(names_);
  names_->setCurrentRow(index);
  emit tabChosen(index);
}

// QStringList::value returns an empty string for an index out of range.
QString ListFrame::tabCaption(int index) const { return captions_.value(index); }

bool ListFrame::tabHasCalls(int index) const {
  // An index out of range, or one with no flag, reports no calls.
  return index >= 0 && index < static_cast<int>(hasCalls_.size()) && hasCalls_[static_cast<std::size_t>(index)];
}

void ListFrame::setInfo(const QString& ident, const QString& name, const QString& count, const QString& price) {
  ident_->setText(ident);
  name_->setText(name);
  count_->setText(count);
  price_->setText(price);
}

void ListFrame::setPie(int value, const QString& hint) {
  pie_->setValue(value);
  pie_->setToolTip(hint);
}

}  // namespace zunda::ui
