#include "ui/common/gallerysample.h"

#include <fstream>

#include "base/workingfile.h"
#include "core/error.h"
#include "engine/inputintake.h"

namespace zunda::ui {

GallerySample& GallerySample::instance() {
  static GallerySample sample;
  return sample;
}

GallerySample::GallerySample() : workspace_(kCalls, 11) {
  {
    std::string first;
    std::ifstream in(workspace_.dataFile());
    std::getline(in, first);
    if (!first.empty() && first.back() == '\r') first.pop_back();
    firstRawLine_ = first;
  }
  // The first start and load, as the user's first day: the settings of the installation, the own
  // number, the supplier's name, the month's raw data file loaded into the working file and moved into the backup
  // folder; the finish saves the settings.
  {
    TTarificator first(files());
    if (!first.InternalExchangeInit()) throw Error("the gallery's sample engine did not start");
    first.setClientPlace(kOwnNumber);
    first.config().optParameters &= ~opt::ReportStatistics;
    first.data().USR = {"\"Hotel U Zlaté štiky\""};  // the supplier: the status bar's current user
    first.LoadingMode = TLoadingMode::lmFileUpdateOnly;
    int count = 0;
    const IntakeResult loaded = InputIntake(first).load(workspace_.dataFile(), count, false);
    if (!loaded.loaded || loaded.fate != InputFate::MovedToBackup)
      throw Error("the gallery's sample calls did not load");
    rawFile_ = loaded.inputNow;
    firstLoad_ = first.lastLoad();
    first.InternalExchangeDone(true);
  }
  engine_ = std::make_unique<TTarificator>(files());
  if (!engine_->InternalExchangeInit()) throw Error("the gallery's sample engine did not start");
  for (const TPhoneX& r : readWorkingFile(engine_->workingFile())) calls_.push_back(r);
  views_.beginLoad(ViewLists::of(engine_->data()), calls_.size());
  for (const TPhoneX& r : calls_) views_.add(r, [](TPhoneX&) { return true; });
  views_.finishLoad();
}

}  // namespace zunda::ui
