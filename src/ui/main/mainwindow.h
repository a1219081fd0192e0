#pragma once
// TBrenalTarificatorMainForm, the main window: the host of the engine and the four views of the
// loaded calls ("Ob&ecné" with the statistics memo, "Po&bočka", "Vně&jší linka", "S&kupiny"), the
// menus, the tool bar with its presets, the status bar with the gauge and the current user, and
// idle processing.
//
// A load runs in a worker thread (LoadRunner): the engine's events there fill the record store,
// the window only shows progress and answers the engine's questions; menus, tool bar and tabs are
// disabled until the load ends. Everything else runs on the window's thread.
//
// The window's work is split by area into its source files: mainwindow.cpp (construction, states,
// the view operations), mainmenus.cpp (menus, tool bar, status bar), mainframes.cpp (the frames,
// groups, check-mark summary, sorting), mainviewcommands.cpp (the pop-up menu commands and the
// delete command), mainfilecommands.cpp (the file menu), mainengine.cpp (the engine's start,
// events, finish and loads).
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/messagekind.h"
#include "engine/tarificator.h"
#include "output/listinglayout.h"
#include "ui/main/toolbarpresets.h"
#include "ui/marks/highlight.h"
#include "ui/shell/shellwindow.h"
#include "views/recordviews.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace zunda {
class SelectionFilter;
}

namespace zunda::ui {

class ActivityIndicator;
class ListFrame;
class LoadRunner;
class LogoAnimation;
class RecordTableView;
class ShellHost;

class MainWindow : public QMainWindow, public ShellWindow {
  Q_OBJECT
 public:
  // The window hosts the engine for the whole run. `host` may be null (rendering, tests of the
  // views): the shell's services are then skipped.
  MainWindow(ShellHost* host, TTarificator& engine, QWidget* parent = nullptr);
  ~MainWindow() override;

  // ---- ShellWindow.
  QWidget* widget() override { return this; }
  bool isViewOpen() const override { return viewOpen_; }
  void closeView() override { CloseView(); }
  void openForView(const QString& file) override { OpenForView(file); }
  void runOverflowImport() override;
  void setCaptureCommandsEnabled(bool enabled) override;
  void setCaptureIndicatorVisible(bool visible) override;
  void saveToolBarLayout() override;

  // ---- The engine's start and finish (the shell's hooks).
  bool startEngine();
  void finishEngine(bool goNext);

  // ---- View operations.
  // Loads a file through the engine for viewing (lmFileOnly) and opens the view. `moveInput`
  // moves the processed input into the backup folder (switched off when the user opens a file
  // other than the default data file). Returns when the load has ended.
  bool OpenForView(const QString& file, bool moveInput = true);
  // Loads a file appending to the working file only (lmFileUpdateOnly); no view opens.
  bool UpdateWorkingFileOnly(const QString& file);
  // Opens the view over records given in memory (de-archived records, the renderer's sample).
  bool OpenRecords(const QString& name, const std::vector<TPhoneX>& records);
  void CloseView();
  // Re-applies the current filter to the stored records without reading any file.
  void Refilter();
  // Re-applies the lists (names, places) to every stored record and redraws.
  void RefreshNames();
  // 0 general, 1 extension, 2 outside line, 3 group.
  int ActiveView() const;
  CheckList* ActiveCheckList();
  void setActiveView(int view);

  // ---- Commands (menus, tool bar and pop-up menus call these; tests too).
  void commandOpen(bool fromToolButton);
  void commandAddData();
  void commandTestFile();
  void commandPack();
  void commandInformation();
  void commandClose();
  void commandCopy();
  void commandCheckAll();
  void commandClearChecks();
  void commandInvertChecks();
  void commandDelete();
  void commandFont();
  void commandBadRecords();
  void commandFilter();
  void commandLayout();
  void commandPrint(bool fromToolButton);
  void commandCheckSubset();
  void commandDateRepair();
  void commandDataMerge();
  // The selection filter dialog; OK stores its values in the settings and returns true.
  bool askSelectionFilter();
  void commandNoteList();
  void commandNumberNote(int view, int row);  // double click on a row of a view: note and own mark
  void commandHighlight();
  void commandArchiveUpTo();
  void applyToolBarPreset(int preset);
  void restoreToolBarLayout();
  // One idle pass: the current user, the open button, the overflow-buffer import.
  void idleProcessing();

  // Sorts a view's list by a column (1-based, column 0 is the check box).
  void sortView(int view, int column);
  // Recomputes the check-mark summary of the active frame.
  void updateCheckSummary();
  // Chooses a tab of a frame (1 extension, 2 line, 3 group).
  void selectFrameTab(int view, int tab);

  // ---- What tests and the renderer look at.
  TTarificator& engine() { return engine_; }
  RecordViews& views() { return views_; }
  ListFrame* frame(int view) const;
  RecordTableView* generalView() const { return general_; }
  QPlainTextEdit* memo() const { return memo_; }
  QTabWidget* pages() const { return pages_; }
  QProgressBar* gauge() const { return gauge_; }
  QToolBar* toolBar() const { return toolBar_; }
  QLabel* currentUserPanel() const { return currentUser_; }
  QAction* action(const QString& objectName) const;
  bool loading() const { return loading_; }
  // Asks a running load to stop; the engine rolls the working file back.
  void cancelLoad();
  const QString& applicationTitle() const { return appTitle_; }
  const ListingLayout* layout() const { return layout_.get(); }
  // The summed price of a stored record (cached until the names or lists change).
  double summedPrice(std::size_t recordIndex) const;
  // Suppresses the overflow-buffer import of idle processing (loads suspend it).
  void setOverflowSuppressed(bool on) { overflowSuppressed_ = on; }

 signals:
  void loadFinished(bool ok);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // mainwindow.cpp
  void buildPages();
  void setLoadingState(bool loading);
  void viewOpened(const QString& sourceName);
  void rebuildLayout();
  void rebuildFilter();
  void fillMemoAfterLoad();
  void buildTabs();
  void attachViews();
  void storeHeaderWidths();
  void applyHeaderWidths();
  QString windowCaption(const QString& file) const;
  void setAppTitle(const QString& title);
  void message(const QString& wave, const QString& text, MessageKind kind);
  bool ask(const QString& text);
  void log(const QString& text);
  QString currency() const;
  QString moneyText(double value) const;

  // mainmenus.cpp
  void buildMenus();
  void buildToolBar();
  void buildStatusBar();
  void updateMenuStates();
  QAction* addCommand(QMenu* menu, const QString& caption, const QString& name, std::function<void()> run = {});
  void applyToolBarLayout(ToolBarLayout layout);

  // mainframes.cpp
  void connectFrames();
  void onFrameTab(int view, int tab);
  void onCheckToggled(int view);

  // mainengine.cpp
  void wireEngine();
  bool runLoad(const QString& file, TLoadingMode mode, bool moveInput);
  void onLoadEnded(bool ok);

  ShellHost* host_;
  TTarificator& engine_;
  RecordViews views_;
  std::unique_ptr<ListingLayout> layout_;
  std::unique_ptr<SelectionFilter> filter_;
  mutable std::vector<double> priceCache_;

  // Widgets.
  QTabWidget* pages_ = nullptr;
  RecordTableView* general_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  ListFrame* frames_[3] = {nullptr, nullptr, nullptr};
  QWidget* closedPanel_ = nullptr;
  LogoAnimation* logo_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  QLabel* gaugeText_ = nullptr;
  ActivityIndicator* comOn_ = nullptr;
  ActivityIndicator* diskOn_ = nullptr;
  ActivityIndicator* loadOn_ = nullptr;
  QLabel* modeTitle_ = nullptr;
  QLabel* currentUser_ = nullptr;
  QToolButton* cancelButton_ = nullptr;
  QMenu* topMenus_[5] = {};
  QMenu* billingMenu_ = nullptr;  // "&Vyúčtování": mirrors the active view's pop-up menu
  QMenu* generalPopup_ = nullptr;
  QMenu* framePopup_ = nullptr;
  QTimer* idleTimer_ = nullptr;

  // State.
  bool viewOpen_ = false;
  bool loading_ = false;
  bool closing_ = false;
  bool overflowSuppressed_ = false;
  bool captureAllowed_ = false;
  bool fromArchive_ = false;
  bool moveInput_ = true;  // the current load moves its input into the backup folder
  QString appTitle_;
  QString viewSource_;
  QElapsedTimer loadClock_;
  std::unique_ptr<LoadRunner> runner_;
  QStringList openingMemo_;
  std::vector<int> headerWidths_;
  bool startFailed_ = false;
  Highlight highlight_;  // the word drawn highlighted in the view rows
};

}  // namespace zunda::ui
