// The three frames of the views (extensions, outside lines, groups): their tab sets, the records
// of the chosen tab, the information panel and the check-mark summary; and sorting.
#include "ui/main/viewcontroller.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <memory>
#include <optional>

#include "base/moneytext.h"
#include "billing/reception.h"
#include "core/strutil.h"
#include "engine/tarificator.h"
#include "ui/common/commandcontext.h"
#include "ui/main/listframe.h"
#include "ui/main/piegauge.h"
#include "ui/main/recordtableview.h"
#include "ui/shell/shellcontext.h"
#include "views/checksummary.h"
#include "views/viewsort.h"

namespace zunda::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The pie's two captions: the first goes with a share measured against the general view's record
// count, the second with checked records measured against the frame's own list; updateCheckSummary
// picks one by the summary's shareOfSelection.
const QString kShareOfSelection = QStringLiteral("Podíl na celkovém počtu.");
const QString kShareOfList = QStringLiteral("Podíl vybraných na dílčím počtu.");

}  // namespace

// Needs general_, pages_ and all three frames_ to exist, since it dereferences each; frame v (1 to
// 3) lives in frames_[v - 1] and every lambda captures v so the handlers know their view.
void ViewController::connectFrames() {
  for (int v = 1; v <= 3; ++v) {
    ListFrame* f = frames_[v - 1];
    connect(f, &ListFrame::tabChosen, this, [this, v](int tab) { onFrameTab(v, tab); });
    connect(f->table()->recordModel(), &RecordTableModel::checkToggled, this, [this, v](int) {
      // updateCheckSummary always works on the active view, so a toggle in a frame that is not
      // active is ignored here instead of recomputing the wrong frame's labels.
      if (ActiveView() == v) updateCheckSummary();
    });
    connect(f->table(), &RecordTableView::sortRequested, this, [this, v](int column) { sortView(v, column); });
    connect(f->table(), &RecordTableView::markRequested, this, [this, v](int row) { emit markRequested(v, row); });
  }
  connect(general_, &RecordTableView::sortRequested, this, [this](int column) { sortView(0, column); });
  connect(general_, &RecordTableView::markRequested, this, [this](int row) { emit markRequested(0, row); });
  // Switching pages changes ActiveView, so the command rules are asked again.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int) { emit stateChanged(); });
  // All four views share the column widths: dragging one section resizes it everywhere.
  // A resize made here must not travel back: a view may keep a different width for a section (the
  // stretched last one), and the views would then resize each other without end.
  auto syncing = std::make_shared<bool>(false);
  // One flag on the heap is shared by the four header lambdas, so a resize started in any view
  // blocks the echoes from all the others, and it outlives this function.
  auto share = [this, syncing](RecordTableView* from) {
    connect(from->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this, from, syncing](int section, int, int size) {
              // Section 0 is the check box column and keeps its own width in each view.
              if (section == 0 || *syncing) return;
              *syncing = true;
              // A view is resized only if it has that section and a different size, so views with
              // fewer columns are skipped and no needless sectionResized is raised.
              for (RecordTableView* to : {general_, frames_[0]->table(), frames_[1]->table(), frames_[2]->table()})
                if (to != from && to->horizontalHeader()->count() > section &&
                    to->horizontalHeader()->sectionSize(section) != size)
                  to->horizontalHeader()->resizeSection(section, size);
              *syncing = false;
            });
  };
  share(general_);
  for (ListFrame* f : frames_) share(f->table());
}

// Fills the three frames' tabs from the current lists: a caption per entry, a flag for whether the
// entry has calls, and an item text of the form "key;text" for the frame's list of entries.
void ViewController::buildTabs() {
  const ViewLists& lists = views_.lists();
  // In reception mode the extension tab lists the rooms with their guests.
  std::optional<GuestBook> book;
  // The guest book is loaded only when the Reception option bit is set; otherwise book stays
  // empty, room is null and the extension's own name is used.
  if (ctx_.engine().config().optParameters & opt::Reception) book = GuestBook::load(ctx_.engine().data());
  QStringList captions, items;
  std::vector<bool> calls;
  for (std::size_t e = 0; e < lists.extensions.size(); ++e) {
    captions << q(lists.extensions[e].key);
    calls.push_back(views_.extensionIndex(e) != nullptr);
    const TRecepceRec* room = book ? book->room(lists.extensions[e].key) : nullptr;
    // For example, extension "21" named "Sklad" without a room gives "21;Sklad"; with a room, its
    // guest replaces the name.
    items << q(lists.extensions[e].key + ";" + (room ? room->guest : lists.extensions[e].name));
  }
  frames_[0]->setTabs(captions, calls, items);

  captions.clear();
  items.clear();
  calls.clear();
  for (std::size_t l = 0; l < lists.lines.size(); ++l) {
    captions << q(lists.lines[l].key);
    // A null index means no call was stored for that line.
    calls.push_back(views_.lineIndex(l) != nullptr);
    items << q(lists.lines[l].key);
  }
  frames_[1]->setTabs(captions, calls, items);

  captions.clear();
  items.clear();
  calls.clear();
  for (const auto& g : views_.groups()) {
    captions << q(g.name);
    calls.push_back(g.count > 0);
    const QString members = groupMembers(g.name);
    // A group with no member extensions gets its bare name, without the separator.
    items << (members.isEmpty() ? q(g.name) : q(g.name) + QLatin1Char(';') + members);
  }
  frames_[2]->setTabs(captions, calls, items);

  // Each frame opens on an entry, so that entering its tab never shows an empty table while the
  // entries hold calls: the first entry with calls, else the first.
  for (ListFrame* f : frames_) {
    if (f->tabs()->count() == 0) continue;
    int first = 0;
    while (first < f->tabs()->count() && !f->tabHasCalls(first)) ++first;
    // With call flags [false, false, true] the loop stops at 2; with none set it reaches count and
    // tab 0 is chosen.
    f->selectTab(first < f->tabs()->count() ? first : 0);
  }
}

// Matches on trimmed group names, so padding in the lists does not split a group; names follow the
// order of the extensions list, and no match gives an empty string.
QString ViewController::groupMembers(const std::string& group) const {
  // The names of the group's extensions, or their identifiers where they have no name.
  QStringList names;
  const std::string wanted = trim(group);
  for (const auto& e : views_.lists().extensions) {
    if (trim(e.group) != wanted) continue;
    const std::string name = trim(e.name);
    names << q(name.empty() ? e.key : name);
  }
  return names.join(QStringLiteral(", "));
}

void ViewController::selectFrameTab(int view, int tab) {
  // frame returns null for views outside 1 to 3, so those requests do nothing.
  if (ListFrame* f = frame(view)) f->selectTab(tab);
}

// Rebuilds the frame's list on each tab choice: it is cleared, the sort mark is dropped and the
// pie reset to 100 before the new entry is filled; without a layout there are no prices, so
// nothing is done.
void ViewController::onFrameTab(int view, int tab) {
  ListFrame* f = frame(view);
  if (!f || tab < 0 || !layout_) return;
  // The general view's size is the denominator of every pie share in this frame.
  const std::size_t selected = views_.general().size();
  RecordTableModel* model = f->table()->recordModel();
  f->list().clear();
  f->table()->showSorted(-1, false);
  f->setPie(100, kShareOfSelection);
  const QString zero = QStringLiteral("0 ") + currency();

  // Groups get their records and totals from groupTotals, which fills `fill` and sums the layout's
  // summed price per call, so no summing happens here.
  if (view == 3) {
    const QString group = f->tabCaption(tab);
    std::vector<RecordViews::Index> fill;
    const GroupTotals t = views_.groupTotals(
        group.toStdString(), [this](const TPhoneX& r) { return layout_->price(r).summedPrice; }, &fill);
    for (auto i : fill) f->list().add(i);
    f->setInfo(group, groupMembers(group.toStdString()), QString::number(t.count), moneyText(t.price));
    f->setPie(pieValue(t.count, selected), kShareOfSelection);
    model->refresh();
    return;
  }

  const ViewLists& lists = views_.lists();
  const std::vector<RecordViews::Index>* index = nullptr;
  QString name;
  if (view == 1) {
    index = views_.extensionIndex(static_cast<std::size_t>(tab));
    // Only extensions have a name, read within the list's bounds; lines leave it empty.
    if (tab < static_cast<int>(lists.extensions.size())) name = q(lists.extensions[static_cast<std::size_t>(tab)].name);
  } else {
    index = views_.lineIndex(static_cast<std::size_t>(tab));
  }
  // Zero count and price first, so an entry without calls shows zeros; they are overwritten below
  // when an index exists.
  f->setInfo(f->tabCaption(tab), name, QStringLiteral("0"), zero);
  if (index) {
    double sum = 0;
    f->list().reserve(index->size());
    for (auto i : *index) {
      f->list().add(i);
      // summedPrice uses the price cache, so repeated tab switches do not reprice the calls.
      sum += summedPrice(i);
    }
    // With an empty general view the pie stays at 100 instead of taking a share of zero.
    if (selected > 0) f->setPie(pieValue(index->size(), selected), kShareOfSelection);
    f->setInfo(f->tabCaption(tab), name, QString::number(index->size()), moneyText(sum));
  }
  // The model is refreshed only after the list is complete, so the table redraws once.
  model->refresh();
}

void ViewController::updateCheckSummary() {
  const int v = ActiveView();
  ListFrame* f = frame(v);
  // The general view (0) has no frame and gets no summary.
  if (!f) return;
  const CheckSummary s = checkSummary(f->list(), views_.store(), views_.general().size(),
                                      [this](std::size_t i) { return summedPrice(i); });
  f->countLabel()->setText(QString::number(s.count));
  f->priceLabel()->setText(moneyText(s.price));
  f->setPie(s.pie, s.shareOfSelection ? kShareOfSelection : kShareOfList);
}

void ViewController::sortView(int view, int column) {
  // Column 0 is the check box and cannot be sorted; views without a table are ignored.
  RecordTableView* table = view == 0 ? general_ : frame(view) ? frame(view)->table() : nullptr;
  if (!table || !layout_ || column < 1) return;
  // A click on the column the view is sorted by reverses the order; the header shows it.
  const bool descending = table->sortedColumn() == column && !table->sortedDescending();
  CheckList* list = view == 0 ? &views_.general() : &frame(view)->list();
  const QString caption = table->recordModel()->caption(column);
  const SortKeyKind kind = sortKeyKindOf(caption.toStdString());
  const ListingLayout* l = layout_.get();
  std::vector<std::string> cells;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Each key is the cell text the listing layout draws for that record: viewCells gets the 1-based
  // row and the call's price, and column c maps to cells[c - 1]; a column beyond the cells gives
  // an empty key.
  const bool ok = zunda::sortView(*list, views_.store(), kind, [l, &cells, column](std::size_t row, const TPhoneX& r) {
    l->viewCells(static_cast<long>(row) + 1, l->price(r), cells);
    return static_cast<std::size_t>(column - 1) < cells.size() ? cells[static_cast<std::size_t>(column - 1)]
                                                                : std::string();
  }, descending);
  QApplication::restoreOverrideCursor();
  table->recordModel()->refresh();
  table->showSorted(column, descending);
  // The table is refreshed and marked as sorted before the outcome is checked; a failed sort then
  // brings the error message.
  if (!ok) ctx_.message(QStringLiteral("WAVESND37"), QStringLiteral("Chyba třídění"), MessageKind::Error);
}

}  // namespace zunda::ui
