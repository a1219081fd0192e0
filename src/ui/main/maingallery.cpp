#include "ui/main/maingallery.h"

#include <QTabWidget>
#include <memory>
#include <vector>

#include "engine/tarificator.h"
#include "ui/common/windowgallery.h"
#include "ui/install/handmaskdialog.h"
#include "ui/install/installdialog.h"
#include "ui/install/maskeditdialog.h"
#include "ui/workfile/deletedialog.h"
#include "ui/main/listframe.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/logindialog.h"
#include "ui/main/mainwindow.h"
#include "ui/main/reportdialog.h"
#include "ui/main/viewcontroller.h"
#include "ui/common/sampleworkspace.h"

namespace zunda::ui {

namespace {

// The sample work folders and engines live until the program ends; the windows rendered over them
// are deleted after each picture.
struct SampleRun {
  std::unique_ptr<SampleWorkspace> workspace;
  std::unique_ptr<TTarificator> engine;
};
std::vector<SampleRun>& runs() {
  static std::vector<SampleRun> r;
  return r;
}

MainWindow* sampleMainWindow(int tab) {
  SampleRun run;
  run.workspace = std::make_unique<SampleWorkspace>(160, 11);
  run.engine = std::make_unique<TTarificator>(run.workspace->files());
  auto* window = new MainWindow(nullptr, *run.engine);
  if (window->startEngine()) {
    run.engine->setClientPlace("224901234");
    run.engine->config().optParameters &= ~opt::ReportStatistics;  // no report box while rendering
    window->loadController().OpenForView(QString::fromStdString(run.workspace->dataFile().string()), false);
    ViewController& views = window->viewController();
    if (views.isViewOpen()) {
      views.setActiveView(tab);
      if (tab == 1) views.selectFrameTab(1, 0);
      if (tab == 2) views.selectFrameTab(2, 0);
      if (tab == 3) views.selectFrameTab(3, 2);
      if (tab > 0) {
        CheckList* list = views.ActiveCheckList();
        for (std::size_t i = 0; i < list->size(); i += 3) list->setChecked(i, true);
        views.updateCheckSummary();
      }
    }
  }
  window->resize(1100, 680);
  runs().push_back(std::move(run));
  return window;
}

}  // namespace

void registerMainWindows() {
  registerGalleryWindow(QStringLiteral("main-general"), [] { return sampleMainWindow(0); });
  registerGalleryWindow(QStringLiteral("main-extension"), [] { return sampleMainWindow(1); });
  registerGalleryWindow(QStringLiteral("main-line"), [] { return sampleMainWindow(2); });
  registerGalleryWindow(QStringLiteral("main-group"), [] { return sampleMainWindow(3); });
  registerGalleryWindow(QStringLiteral("main-closed"), [] {
    SampleRun run;
    run.workspace = std::make_unique<SampleWorkspace>(10, 3);
    run.engine = std::make_unique<TTarificator>(run.workspace->files());
    auto* window = new MainWindow(nullptr, *run.engine);
    window->startEngine();
    window->resize(900, 520);
    runs().push_back(std::move(run));
    return window;
  });
  registerGalleryWindow(QStringLiteral("install"), [] {
    auto* d = new InstallDialog(true);
    d->chooseType(31);
    return d;
  });
  registerGalleryWindow(QStringLiteral("install-maskeditor"), [] {
    auto* d = new MaskEditDialog(QStringLiteral("ii-ee-nnnnnnnnnnnnnn=tttt xxxxx hh:mm dd/jj/rr"));
    d->selectStretch(0, 2);
    return d;
  });
  registerGalleryWindow(QStringLiteral("install-handmask"), [] {
    auto* d = new HandMaskDialog(QStringLiteral("21-91-602123456     =0003 00:02:15 14:03 15/03/24"));
    d->setMaskLine(QStringLiteral("ii-ee-nnnnnnnnnnnnnnnnnnn=tttt ff:gg:kk hh:mm dd/jj/rr"));
    return d;
  });
  registerGalleryWindow(QStringLiteral("main-delete"), [] {
    return new DeleteDialog({QStringLiteral("20240301081500"), QStringLiteral("20240315173012"),
                             QStringLiteral("20240401090000")},
                            true);
  });
  registerGalleryWindow(QStringLiteral("main-report"), [] { return new ReportDialog(1243, 1198, 98214); });
  registerGalleryWindow(QStringLiteral("main-login"), [] { return new LoginDialog(QStringLiteral("recepce")); });
}

}  // namespace zunda::ui
