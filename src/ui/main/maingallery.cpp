#include "ui/main/maingallery.h"

#include <QTabBar>
#include <memory>
#include <vector>

#include "engine/tarificator.h"
#include "exchange/exchangetable.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"
#include "ui/install/handmaskdialog.h"
#include "ui/install/installdialog.h"
#include "ui/install/maskeditdialog.h"
#include "ui/main/listframe.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/logindialog.h"
#include "ui/main/mainwindow.h"
#include "ui/main/reportdialog.h"
#include "ui/main/viewcontroller.h"

namespace zunda::ui {

namespace {

GallerySample& sample() { return GallerySample::instance(); }

// The engines of the rendered main windows live until the program ends; each window is deleted
// after its picture and takes its handlers off its engine then.
std::vector<std::unique_ptr<TTarificator>>& engines() {
  static std::vector<std::unique_ptr<TTarificator>> e;
  return e;
}

// The main window over the sample folder as the user finds it after the first load: the "open"
// tool button's load of the default data file, which has moved to the backup folder, shows the
// calls stored in the working file. `view` -1 leaves the window closed.
MainWindow* sampleMainWindow(int view, const Highlight& highlight = {}) {
  engines().push_back(std::make_unique<TTarificator>(sample().files()));
  auto* window = new MainWindow(nullptr, *engines().back());
  window->resize(1100, 680);
  if (!window->startEngine() || view < 0) return window;
  window->loadController().OpenForView(QString::fromStdString(sample().files().FileOfKind("zu").string()), false);
  ViewController& views = window->viewController();
  if (!views.isViewOpen()) return window;
  views.setActiveView(view);
  if (view == 1) views.selectFrameTab(1, 0);
  if (view == 2) views.selectFrameTab(2, 0);
  if (view == 3) {
    ListFrame* groups = views.frame(3);
    for (int tab = 0; tab < groups->tabs()->count(); ++tab)
      if (groups->tabCaption(tab) == QStringLiteral("Recepce")) views.selectFrameTab(3, tab);
  }
  if (view > 0) {
    CheckList* list = views.ActiveCheckList();
    for (std::size_t i = 0; i < list->size(); i += 3) list->setChecked(i, true);
    views.checksChanged(view);
  }
  if (highlight.active()) views.setHighlight(highlight);
  return window;
}

int builtinRow(const std::string& typeKey) {
  const auto& all = builtinExchanges();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].typeKey == typeKey) return static_cast<int>(i);
  return 0;
}

QString sampleMask() {
  const auto& def = sample().engine().data().DEF;
  return def.empty() ? QString() : QString::fromStdString(def.front());
}

}  // namespace

void registerMainWindows() {
  registerGalleryWindow([] { return sampleMainWindow(-1); }, QStringLiteral("closed"));
  registerGalleryWindow([] { return sampleMainWindow(0); }, QStringLiteral("general"));
  registerGalleryWindow([] { return sampleMainWindow(1); }, QStringLiteral("extension"));
  registerGalleryWindow([] { return sampleMainWindow(2); }, QStringLiteral("line"));
  registerGalleryWindow([] { return sampleMainWindow(3); }, QStringLiteral("group"));
  registerGalleryWindow([] { return sampleMainWindow(0, {QStringLiteral("GSM"), true}); },
                        QStringLiteral("highlight"));
  registerGalleryWindow([] {
    auto* d = new InstallDialog(true);
    d->chooseType(builtinRow(sample().engine().config().exCurrentType));
    return d;
  });
  registerGalleryWindow([] {
    auto* d = new MaskEditDialog(sampleMask());
    d->selectStretch(0, 2);
    return d;
  });
  registerGalleryWindow([] {
    auto* d = new HandMaskDialog(QString::fromStdString(sample().firstRawLine()));
    d->setMaskLine(sampleMask());
    return d;
  });
  registerGalleryWindow([] {
    const LoadSummary& load = sample().firstLoad();
    return new ReportDialog(load.linesRead, load.stored, static_cast<std::int64_t>(load.fileSize));
  });
  registerGalleryWindow([] { return new LoginDialog(QStringLiteral("recepce")); });
}

}  // namespace zunda::ui
