#pragma once
// The four views of the loaded calls on the page control "Hlavni_zalozka": the general view
// "Ob&ecné" with the statistics memo, and the frames "Po&bočka", "Vně&jší linka" and "S&kupiny";
// the closed face with the logo while no view is open. It keeps the record store of the current
// load (RecordViews), the listing layout of the columns, the models over the index lists, the
// frames' tabs, sums and pie gauges, sorting, the check-mark summary, the shared column widths,
// the font and the highlighted word. The loads fill the store (LoadController); the commands see
// the views through ViewAccess.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "ui/common/viewaccess.h"

class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QWidget;

namespace zunda {
class TTarificator;
}

namespace zunda::ui {

class CommandContext;
class ListFrame;
class LogoAnimation;
class RecordTableView;

class ViewController : public QObject, public ViewAccess {
  Q_OBJECT
 public:
  // `window` is the main window, whose caption follows the open view.
  ViewController(CommandContext& context, QWidget* window);
  ~ViewController() override;

  // The window's central widget: the closed face or the pages of the views.
  QWidget* widget() const;

  // ---- ViewAccess.
  bool isViewOpen() const override { return viewOpen_; }
  bool viewFromArchive() const override { return fromArchive_; }
  QString viewSource() const override { return viewSource_; }
  int ActiveView() const override;
  CheckList* ActiveCheckList() override;
  CheckList* checkList(int view) override;
  RecordViews& views() override { return views_; }
  const ListingLayout* layout() const override { return layout_.get(); }
  std::string activeEntryTitle() const override;
  void checksChanged(int view) override;
  void layoutChanged() override;
  void recordsRemoved() override { priceCache_.clear(); }
  void CloseView() override;
  bool showRecord(std::size_t recordIndex) override;
  QFont viewFont() const override;
  void setViewFont(const QFont& font) override;
  const Highlight& highlight() const override { return highlight_; }
  void setHighlight(const Highlight& highlight) override;

  // ---- What the loads do with the views.
  // The listing layout from the engine's settings and lists (before each load and re-filter).
  void rebuildLayout();
  // Before a re-filter: the column widths go back to the settings and the models let go of the
  // lists that are about to be rebuilt.
  void detachModels();
  // After a load or a re-filter: the models take the lists, the memo gets the opening lines and
  // the statistics, the frames their tabs, and the view opens over `source`.
  void showViews(const QString& source, const QStringList& openingMemo, qint64 elapsedMs);
  // After the lists changed the stored calls' names and places: cached prices go, cells redraw.
  void namesChanged();
  // The page control is disabled while a load runs.
  void setPagesEnabled(bool on);
  // The column widths of the open view back into the settings (closing, re-filtering).
  void storeHeaderWidths();

  // ---- The widgets and the frames' operations (the window, the renderer and the tests).
  QTabWidget* pages() const { return pages_; }
  RecordTableView* generalView() const { return general_; }
  QPlainTextEdit* memo() const { return memo_; }
  // 1 extension, 2 outside line, 3 group; null otherwise.
  ListFrame* frame(int view) const;
  // The table of a view: the general view for 0, a frame's for 1 to 3.
  RecordTableView* table(int view) const;
  void setActiveView(int view);
  // Chooses a tab of a frame (1 extension, 2 line, 3 group).
  void selectFrameTab(int view, int tab);
  // Sorts a view's list by a column (1-based, column 0 is the check box).
  void sortView(int view, int column);
  // Recomputes the check-mark summary of the active frame.
  void updateCheckSummary();
  // The summed price of a stored call (cached until the names or lists change).
  double summedPrice(std::size_t recordIndex) const;

 signals:
  // A view opened or closed, or another tab became active: the command rules may answer
  // differently now.
  void stateChanged();
  // A double click on a row of a view.
  void markRequested(int view, int row);

 private:
  void buildPages();
  void attachViews();
  void applyHeaderWidths();
  void fillMemo(const QStringList& openingMemo, qint64 elapsedMs);
  void viewOpened(const QString& source);
  QString windowCaption(const QString& file) const;
  QString currency() const;
  QString moneyText(double value) const;

  // viewframes.cpp
  void connectFrames();
  void buildTabs();
  void onFrameTab(int view, int tab);
  QString groupMembers(const std::string& group) const;

  CommandContext& ctx_;
  QWidget* window_;
  RecordViews views_;
  std::unique_ptr<ListingLayout> layout_;
  mutable std::vector<double> priceCache_;
  Highlight highlight_;

  QStackedWidget* stack_ = nullptr;
  QWidget* closedPanel_ = nullptr;
  LogoAnimation* logo_ = nullptr;
  QTabWidget* pages_ = nullptr;
  RecordTableView* general_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  ListFrame* frames_[3] = {nullptr, nullptr, nullptr};

  bool viewOpen_ = false;
  bool fromArchive_ = false;
  QString viewSource_;
};

}  // namespace zunda::ui
