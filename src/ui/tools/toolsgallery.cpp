/*
 * Registers tool dialogs with the window gallery, each built over the shared gallery sample. The
 * builders create the dialogs on the heap and give them data that must outlive them: DialerSample
 * is freed when its dialog is destroyed, and the recordings browser's config is a function-local
 * static. Some builders also write sample files into the sample's folder before the dialog opens:
 * a modem log, wave recordings and one damaged file.
 */
#include "ui/tools/toolsgallery.h"

#include <QTabWidget>
#include <fstream>
#include <vector>

#include "core/daynumber.h"
#include "dialer/dialersession.h"
#include "engine/tarificator.h"
#include "graphs/loadgraph.h"
#include "recordings/callmatch.h"
#include "recordings/wavefile.h"
#include "tariffs/pricing.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"
#include "ui/tools/dialerdialog.h"
#include "ui/tools/graphdialog.h"
#include "ui/tools/newnumberdialog.h"
#include "ui/tools/recordingsdialog.h"

namespace zunda::ui {

namespace {

GallerySample& sample() {
  return GallerySample::instance();
}

// The day rows of the sample's general view, as the graph command prepares them.
DayRows sampleDayRows() {
  // Every general-view row is passed in view order, and each price is taken from a copy, so the
  // stored records are never modified.
  const RecordViews& views = sample().views();
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < views.general().size(); ++i) positions.push_back(views.general().recordIndex(i));
  TTarificator& engine = sample().engine();
  return prepareDayRows(views.store(), positions, [&](const TPhoneX& stored) {
    TPhoneX fresh = stored;
    return ListingPrice(fresh, engine.config(), engine.lists());
  });
}

// The dialer over copies of the sample's lists, with a few numbers when the sample has none.
struct DialerSample {
  // These are copies of the sample's config and lists. Each list is replaced by the fixed entries
  // only when the sample's own list is empty.
  TConfig config = sample().engine().config();
  DialerSession session{
      sample().engine().data().SC.empty()
          ? std::vector<std::string>{"224901234=0,Recepce", "603123456=0,Ředitel", "0049301234567=0,Dodavatel Berlín"}
          : sample().engine().data().SC,
      sample().engine().data().SLZ.empty()
          ? std::vector<std::string>{"*21=,Přesměrování linky", "#21=,Zrušení přesměrování"}
          : sample().engine().data().SLZ};
};

QDialog* dialerOnTab(int tab, bool priced) {
  auto* s = new DialerSample;
  auto* d =
      new DialerDialog(s->config, s->session, [](TPhoneX& r) { sample().engine().classifier().ClassifyRecord(r); });
  // The dialog is built over s's config and session, so s is deleted only when the dialog is
  // destroyed.
  QObject::connect(d, &QObject::destroyed, [s] { delete s; });
  if (priced) {
    // A modem log of two connections beside the sample.
    const auto log = sample().folder() / "modemlog.txt";
    // The log holds two connections, each with an in-use line, a dial line and a closed line. The
    // file name is set in the config before priceModemLog is called.
    std::ofstream(log) << "11-04-2024 09:12:03.10 - ttyS0 in use.\r\n"
                          "11-04-2024 09:12:04.20 - Send: ATDT224901234<cr>\r\n"
                          "11-04-2024 09:15:40.00 - ttyS0 closed.\r\n"
                          "11-05-2024 14:02:00.00 - ttyS0 in use.\r\n"
                          "11-05-2024 14:02:01.00 - Send: ATDT603123456<cr>\r\n"
                          "11-05-2024 14:03:15.00 - ttyS0 closed.\r\n";
    s->config.syModemLogFileName = log.string();
    d->priceModemLog();
  }
  // The tab is chosen by index on the child named "tabs". Without that child the dialog opens on
  // its default tab.
  if (auto* tabs = d->findChild<QTabWidget*>(QStringLiteral("tabs"))) tabs->setCurrentIndex(tab);
  return d;
}

// The recordings browser over the sample's calls of one line, with recordings made for the
// first short calls of it and one damaged file.
QDialog* recordingsSample() {
  // Static because the dialog keeps a reference to the config after this function returns.
  static TConfig config = sample().engine().config();
  const RecordViews& views = sample().views();
  std::vector<TPhoneX> records;
  std::vector<std::size_t> positions;
  std::string line;
  for (std::size_t i = 0; i < views.general().size(); ++i) {
    const TPhoneX& r = views.store()[views.general().recordIndex(i)];
    // The line is taken from the first general-view row, and only calls on that line are kept.
    if (line.empty()) line = r.line();
    if (r.line() != line) continue;
    records.push_back(r);
    positions.push_back(views.general().recordIndex(i));
  }
  const auto folder = sample().folder() / "nahravky";
  std::filesystem::create_directories(folder);
  int made = 0;
  for (const TPhoneX& r : records) {
    if (made == 3) break;
    // At most three recordings are written, only for dated calls of up to 90 seconds. Each file is
    // two seconds longer than its call and is passed the call's date and its start time plus that
    // length.
    if (r.duration() > 90 || r.date() == kNoDate) continue;
    writeSilentRecording(folder / ("hovor" + std::to_string(++made) + ".wav"), r.duration() + 2, r.date(),
                         r.time() + r.duration() + 2);
  }
  // The explicit length of 16 keeps the embedded zero bytes that the string constructor would
  // otherwise stop at. The file appears as the damaged entry in the file list.
  std::ofstream(folder / "porucha.wav", std::ios::binary) << std::string("RIFF\x10\0\0\0WAVEjunk", 16);
  config.wiWavesLookForSx = line;
  // These settings make the browser open on this folder and line with playing switched on.
  config.wiDispersion = 30;
  config.wiWavesPlaying = true;
  config.wiWavesPath = folder.string();
  TTarificator& engine = sample().engine();
  return new RecordingsDialog(std::move(records), std::move(positions), config, [&engine](const TPhoneX& stored) {
    TPhoneX fresh = stored;
    return ListingPrice(fresh, engine.config(), engine.lists());
  });
}

}  // namespace

// The dialer is registered four times, once per tab index, and only the log tab gets the priced
// modem log. The two named GraphDialog variants choose a series and a graph type after
// construction.
void registerToolWindows() {
  registerGalleryWindow([] { return dialerOnTab(2, false); });
  registerGalleryWindow([] { return dialerOnTab(0, false); }, QStringLiteral("seznam"));
  registerGalleryWindow([] { return dialerOnTab(1, false); }, QStringLiteral("sluzby"));
  registerGalleryWindow([] { return dialerOnTab(3, true); }, QStringLiteral("log"));
  registerGalleryWindow([] { return new NewNumberDialog; });
  registerGalleryWindow(recordingsSample);
  registerGalleryWindow([] { return new GraphDialog(sampleDayRows()); });
  registerGalleryWindow(
      [] {
        auto* d = new GraphDialog(sampleDayRows());
        d->showSeries(2);
        d->setGraphType(GraphType::Lines);
        return d;
      },
      QStringLiteral("cena"));
  registerGalleryWindow(
      [] {
        auto* d = new GraphDialog(sampleDayRows());
        d->showSeries(1);
        d->setGraphType(GraphType::Pie);
        return d;
      },
      QStringLiteral("kolac"));
}

}  // namespace zunda::ui
