#include "ui/main/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/moneytext.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/listingprices.h"
#include "shell/versioninfo.h"
#include "ui/common/logo.h"
#include "ui/main/activityindicator.h"
#include "ui/main/listframe.h"
#include "ui/main/loadrunner.h"
#include "ui/main/recordtableview.h"
#include "ui/shell/shellcontext.h"
#include "ui/shell/shellhost.h"
#include "views/headersections.h"
#include "views/selectionfilter.h"

namespace zunda::ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

MainWindow::MainWindow(ShellHost* host, TTarificator& engine, QWidget* parent)
    : QMainWindow(parent), host_(host), engine_(engine) {
  setObjectName(QStringLiteral("TBrenalTarificatorMainForm"));
  const TCompileInfo& c = programCompileInfo();
  setWindowTitle(QStringLiteral("Zunda %1.%2").arg(q(c.Major), q(c.Minor)));
  setWindowIcon(zundaIcon());
  runner_ = std::make_unique<LoadRunner>(this);
  buildPages();
  buildMenus();
  buildToolBar();
  buildStatusBar();
  connectFrames();
  wireEngine();
  setAppTitle(QStringLiteral("Zunda V%1.%2").arg(q(c.Major), q(c.Minor)));
  idleTimer_ = new QTimer(this);
  idleTimer_->setInterval(800);
  connect(idleTimer_, &QTimer::timeout, this, &MainWindow::idleProcessing);
  resize(980, 640);
  updateMenuStates();
}

MainWindow::~MainWindow() {
  // The engine keeps its events; none may reach a window that is gone.
  runner_.reset();
  TTarificator& e = engine_;
  e.OnLogOn = nullptr;
  e.OnDefineExchange = nullptr;
  e.OnInit = nullptr;
  e.OnPassword = nullptr;
  e.OnFine = nullptr;
  e.OnLog = nullptr;
  e.OnOpen = nullptr;
  e.OnEdit = nullptr;
  e.OnRun = nullptr;
  e.OnSound = nullptr;
  e.OnProgressSet = nullptr;
  e.OnProgress = nullptr;
  e.OnProcessed = nullptr;
  e.OnDuplicate = nullptr;
  e.OnSave = nullptr;
  e.OnPushData = nullptr;
  e.OnError = nullptr;
  e.OnAbortConfirm = nullptr;
  e.OnReport = nullptr;
  e.OnDone = nullptr;
  e.OnRemoveFile = nullptr;
  e.OnGetItem = nullptr;
  e.OnCursor = nullptr;
  e.OnMessage = nullptr;
  e.OnQuestion = nullptr;
  e.OnTornTail = nullptr;
  e.SelectionTest = nullptr;
}

void MainWindow::buildPages() {
  auto* stack = new QStackedWidget(this);
  stack->setObjectName(QStringLiteral("centralStack"));

  closedPanel_ = new QWidget(stack);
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
  stack->addWidget(closedPanel_);

  pages_ = new QTabWidget(stack);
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
  stack->addWidget(pages_);
  stack->setCurrentWidget(closedPanel_);
  setCentralWidget(stack);
  logo_->start();
}

ListFrame* MainWindow::frame(int view) const { return view >= 1 && view <= 3 ? frames_[view - 1] : nullptr; }

int MainWindow::ActiveView() const { return viewOpen_ ? pages_->currentIndex() : 0; }

void MainWindow::setActiveView(int view) {
  if (view >= 0 && view < pages_->count()) pages_->setCurrentIndex(view);
}

CheckList* MainWindow::ActiveCheckList() {
  const int v = ActiveView();
  if (v == 0) return &views_.general();
  return &frames_[v - 1]->list();
}

QAction* MainWindow::action(const QString& objectName) const { return findChild<QAction*>(objectName); }

void MainWindow::log(const QString& text) {
  if (auto* ctx = ShellContext::current()) ctx->writeLog(text);
}

void MainWindow::message(const QString& wave, const QString& text, MessageKind kind) {
  ShowMessageWithSound(wave, text, kind, true, this);
}

bool MainWindow::ask(const QString& text) { return AskWithSound(text, this); }

QString MainWindow::currency() const { return q(engine_.config().fiTypeFin); }

QString MainWindow::moneyText(double value) const {
  // Two decimals in a field of 10 characters (the decimal separator of the settings), trimmed,
  // then the currency.
  MoneyFormat f = moneyFormatOf(engine_.config());
  f.mask = "%10.2f";
  return q(trim(zunda::moneyText(value, f))) + QLatin1Char(' ') + currency();
}

void MainWindow::setAppTitle(const QString& title) { appTitle_ = title; }

QString MainWindow::windowCaption(const QString& file) const {
  const TCompileInfo& c = programCompileInfo();
  const QString base = QStringLiteral("Zunda %1.%2").arg(q(c.Major), q(c.Minor));
  if (file.isEmpty()) return base;
  // The path lower-cased and shortened to about 44 characters, the folder part ending in "/".
  QString path = file.toLower();
  if (path.size() > 44) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = slash >= 0 ? path.mid(slash + 1) : path;
    const int keep = std::max(0, 44 - static_cast<int>(name.size()) - 4);
    path = path.left(keep) + QStringLiteral(".../") + name;
  }
  return base + QStringLiteral(" (") + path + QLatin1Char(')');
}

void MainWindow::setLoadingState(bool loading) {
  loading_ = loading;
  for (QMenu* m : topMenus_)
    if (m) m->menuAction()->setEnabled(!loading);
  toolBar_->setEnabled(!loading);
  pages_->setEnabled(!loading);
  gauge_->setVisible(loading);
  gaugeText_->setVisible(loading);
  cancelButton_->setVisible(loading);
  if (loading) {
    diskOn_->start();
    loadOn_->start();
  } else {
    diskOn_->stop();
    loadOn_->stop();
    gauge_->setValue(0);
  }
}

void MainWindow::rebuildLayout() {
  layout_ = std::make_unique<ListingLayout>(engine_.config(), tariffListingServices(engine_.config(), engine_.lists()));
  priceCache_.clear();
}

void MainWindow::rebuildFilter() {
  filter_ = std::make_unique<SelectionFilter>(FilterSettings::fromConfig(engine_.config()), engine_.data(),
                                              engine_.lists());
  SelectionFilter* f = filter_.get();
  engine_.SelectionTest = [f](TPhoneX& d) { return f->test(d); };
}

double MainWindow::summedPrice(std::size_t recordIndex) const {
  const RecordStore& store = views_.store();
  if (priceCache_.size() != store.size()) priceCache_.assign(store.size(), std::nan(""));
  double& p = priceCache_[recordIndex];
  if (std::isnan(p)) p = layout_ ? layout_->price(store[recordIndex]).summedPrice : store[recordIndex].price();
  return p;
}

void MainWindow::applyHeaderWidths() {
  if (!layout_) return;
  std::vector<int> widths;
  for (const auto& s : parseHeaderSections(layout_->HeaderSections())) widths.push_back(s.width);
  headerWidths_ = widths;
  general_->setSectionWidths(widths);
  for (ListFrame* f : frames_) f->table()->setSectionWidths(widths);
}

void MainWindow::storeHeaderWidths() {
  if (!layout_ || general_->recordModel()->columnCount() <= 1) return;
  TConfig& c = engine_.config();
  const std::vector<int> widths = general_->sectionWidths();
  c.checkBoxColumnWidth = static_cast<std::uint8_t>(kCheckColumnWidth);
  const auto& cols = layout_->columns();
  for (std::size_t i = 0; i < cols.size() && i + 1 < widths.size(); ++i) {
    const int idx = cols[i].widthIndex;
    if (idx >= 0 && idx < static_cast<int>(c.headerSectionWidths.size()))
      c.headerSectionWidths[static_cast<std::size_t>(idx)] = static_cast<std::uint16_t>(std::max(widths[i + 1], 8));
  }
}

void MainWindow::attachViews() {
  general_->recordModel()->attach(&views_.general(), &views_.store(), layout_.get());
  for (ListFrame* f : frames_) {
    f->list().clear();
    f->table()->recordModel()->attach(&f->list(), &views_.store(), layout_.get());
  }
  applyHeaderWidths();
}

void MainWindow::fillMemoAfterLoad() {
  const qint64 ms = loadClock_.isValid() ? loadClock_.elapsed() : 0;
  const std::string elapsed = formatTime(static_cast<DaySeconds>(ms / 1000), "hh:mm:ss");
  const ListingLayout* l = layout_.get();
  const auto lines = statisticsMemo(views_.statistics(), views_.general().size(),
                                    [l](std::int64_t s) {
                                      return l ? l->DurationText(static_cast<std::int32_t>(std::min<std::int64_t>(
                                                                     s, std::numeric_limits<std::int32_t>::max())),
                                                                 true)
                                               : std::to_string(s);
                                    },
                                    elapsed);
  QStringList text = openingMemo_;
  for (const auto& line : lines) text << q(line);
  memo_->setPlainText(text.join(QLatin1Char('\n')));
}

void MainWindow::viewOpened(const QString& sourceName) {
  viewOpen_ = true;
  viewSource_ = sourceName;
  fromArchive_ = sourceName == QLatin1String("<ZIP-ARC>");
  static_cast<QStackedWidget*>(centralWidget())->setCurrentWidget(pages_);
  pages_->setCurrentIndex(0);
  logo_->stop();
  general_->rowDelegate()->setHighlight(highlight_);
  for (ListFrame* f : frames_) f->table()->rowDelegate()->setHighlight(highlight_);
  setWindowTitle(windowCaption(sourceName));
  updateMenuStates();
}

void MainWindow::CloseView() {
  if (loading_) return;
  if (viewOpen_) storeHeaderWidths();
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
  engine_.StatisticsSet.reset();
  static_cast<QStackedWidget*>(centralWidget())->setCurrentWidget(closedPanel_);
  setWindowTitle(windowCaption({}));
  updateMenuStates();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (loading_) {
    // A load in progress is stopped first; the window closes once the engine has rolled back.
    cancelLoad();
    closing_ = true;
    event->ignore();
    return;
  }
  if (host_ && !host_->closeQuery()) {
    event->ignore();
    return;
  }
  idleTimer_->stop();
  logo_->stop();
  event->accept();
}

void MainWindow::cancelLoad() {
  if (loading_) runner_->cancel();
}

}  // namespace zunda::ui
