// Timing of the main window over a working file of a million calls (not part of the test run):
// opening it until the general view is drawn, memory per call, scrolling, sorting by date and
// re-filtering, and the load graph of the general view. Run: QT_QPA_PLATFORM=offscreen build/tests/ui/ui_mainwindow_timing [CALLS]
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QScrollBar>
#include <cstdio>
#include <fstream>

#include "base/workingfile.h"
#include "core/safefile.h"
#include "engine/tarificator.h"
#include "graphs/loadgraph.h"
#include "tariffs/pricing.h"
#include "ui/main/commandareas.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/main/viewcontroller.h"
#include "ui/marks/viewcommands.h"
#include "ui/workfile/filecommands.h"
#include "ui/main/recordtablemodel.h"
#include "ui/main/recordtableview.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/tools/toolcommands.h"

using namespace zunda;
using namespace zunda::ui;

namespace {

// Resident memory of the process in bytes.
double residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * 4096.0;
}

double ms(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::size_t calls = argc > 1 ? std::stoul(argv[1]) : 1'000'000;

  SampleWorkspace ws(400, 7);
  TTarificator engine(ws.files());
  MainWindow window(nullptr, engine);
  window.resize(1100, 700);
  window.show();
  if (!window.startEngine()) return 1;
  engine.setClientPlace("224901234");
  engine.config().optParameters &= ~opt::ReportStatistics;
  if (!window.loadController().OpenForView(QString::fromStdString(ws.dataFile().string()), false)) return 1;

  // A working file of `calls` records made from the priced sample calls, spread over two years.
  std::vector<TPhoneX> sample(window.viewController().views().store().begin(),
                              window.viewController().views().store().end());
  window.viewController().CloseView();
  {
    std::vector<TPhoneX> all;
    all.reserve(calls);
    for (std::size_t i = 0; i < calls; ++i) {
      TPhoneX r = sample[i % sample.size()];
      r.setDate(r.date() - static_cast<std::int32_t>((i * 7919) % 730));
      r.setTime(static_cast<std::int32_t>((i * 104729) % 86400));
      all.push_back(r);
    }
    fs::remove(engine.workingFile());
    appendRecords(engine.workingFile(), all);
  }
  const fs::path empty = ws.folder() / "empty.zu";
  writeFileAtomic(empty, "");
  app.processEvents();

  const double before = residentBytes();
  QElapsedTimer t;
  t.start();
  if (!window.loadController().OpenForView(QString::fromStdString(empty.string()), false)) return 1;
  window.viewController().setActiveView(0);
  window.grab();  // the general view drawn
  const double openMs = ms(t);
  const double perCall = (residentBytes() - before) / double(window.viewController().views().store().size());

  // Scrolling: a page down at a time, each drawn.
  RecordTableView* view = window.viewController().generalView();
  QScrollBar* bar = view->verticalScrollBar();
  t.restart();
  constexpr int kFrames = 200;
  double worst = 0;
  for (int i = 0; i < kFrames; ++i) {
    QElapsedTimer frame;
    frame.start();
    bar->setValue(bar->value() + bar->pageStep() * 97);
    view->viewport()->grab();
    worst = std::max(worst, ms(frame));
  }
  const double scrollMs = ms(t) / kFrames;

  RecordTableModel* model = view->recordModel();
  int dateColumn = -1;
  for (int c = 1; c < model->columnCount(); ++c)
    if (model->caption(c).startsWith(QStringLiteral("Datum"))) dateColumn = c;
  t.restart();
  window.viewController().sortView(0, dateColumn);
  const double sortMs = ms(t);

  t.restart();
  window.loadController().Refilter();
  const double refilterMs = ms(t);

  // The load graph of the general view: its day rows alone, then the rows, the window and its
  // chart drawn.
  {
    const RecordViews& v = window.viewController().views();
    std::vector<std::size_t> positions(v.general().size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = v.general().recordIndex(i);
    t.restart();
    prepareDayRows(v.store(), positions, [&](const TPhoneX& stored) {
      TPhoneX fresh = stored;
      return ListingPrice(fresh, engine.config(), engine.lists());
    });
  }
  const double dayRowsMs = ms(t);
  double graphMs = 0;
  t.restart();
  setDialogHook([&](QDialog& d) -> std::optional<int> {
    d.resize(900, 600);
    d.grab();
    graphMs = ms(t);
    return QDialog::Accepted;
  });
  window.commands().tools->graphs();
  setDialogHook(nullptr);

  std::printf("calls                      %zu\n", window.viewController().views().store().size());
  std::printf("open to general view drawn %.0f ms\n", openMs);
  std::printf("resident memory per call   %.0f bytes\n", perCall);
  std::printf("scroll frame               %.2f ms average, %.2f ms worst\n", scrollMs, worst);
  std::printf("sort by date               %.0f ms\n", sortMs);
  std::printf("re-filter                  %.0f ms\n", refilterMs);
  std::printf("load graph day rows        %.0f ms\n", dayRowsMs);
  std::printf("load graph drawn           %.0f ms\n", graphMs);
  return 0;
}
