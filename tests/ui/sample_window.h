#pragma once
// The start of most window tests: a sample work folder, an engine over it and a started main
// window, optionally with the sample's calls open. A test class derives from SampleWindowTest and
// reaches the three as ws_, engine_ and window_.
#include <QObject>
#include <QtTest>
#include <memory>

#include "base/config.h"
#include "engine/tarificator.h"
#include "ui/common/sampleworkspace.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/mainwindow.h"

namespace zunda::ui::test {

class SampleWindowTest : public QObject {
 protected:
  std::unique_ptr<SampleWorkspace> ws_;
  std::unique_ptr<TTarificator> engine_;
  std::unique_ptr<MainWindow> window_;

  // A sample folder of `calls` calls made from `seed`, an engine over it and a started main window
  // with no statistics box after a load; the own number in Prague unless `ownNumber` is null.
  void startSample(int calls, std::uint32_t seed, const char* ownNumber = "224901234") {
    ws_ = std::make_unique<SampleWorkspace>(calls, seed);
    engine_ = std::make_unique<TTarificator>(ws_->files());
    window_ = std::make_unique<MainWindow>(nullptr, *engine_);
    QVERIFY(window_->startEngine());
    if (ownNumber) engine_->setClientPlace(ownNumber);
    engine_->config().optParameters &= ~opt::ReportStatistics;
  }
  // The sample's data file opened for viewing.
  void openSample() {
    QVERIFY(window_->loadController().OpenForView(QString::fromStdString(ws_->dataFile().string()), false));
  }
  void closeSample() {
    window_.reset();
    engine_.reset();
    ws_.reset();
  }
};

}  // namespace zunda::ui::test
