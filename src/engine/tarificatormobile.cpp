#include "engine/tarificatormobile.h"

#include "base/configdata.h"
#include "tariffs/mobilegateway.h"
#include "tariffs/mobilestart.h"

namespace zunda {

struct MobileSide::State {
  MobileTableState table;
  MobileTariffs tariffs;  // what the classifier's gateway step prices by; rebuilt with the lists
};

MobileSide::MobileSide() : state_(std::make_unique<State>()) {}
MobileSide::~MobileSide() = default;

void MobileSide::load(const fs::path& file) { state_->table = MobileTableState::open(file); }

void MobileSide::applyDefaultTraffic(TConfig& config, const std::vector<std::string>& extLines) {
  zunda::applyDefaultTraffic(config, extLines);
}

void MobileSide::attach(Classifier& classifier, const ConfigData& data) {
  state_->tariffs.assign(state_->table.table, data.MJT);
  attachMobileGateway(classifier, state_->tariffs);
}

void MobileSide::attachTo(Classifier& classifier) const {
  attachMobileGateway(classifier, state_->tariffs);
}

bool MobileSide::saveIfChanged(std::string& error) {
  if (state_->table.file.empty()) return true;
  return state_->table.save(error) != MobileSave::Failed;
}

TMobileTable& MobileSide::table() { return state_->table.table; }
const MobileTableLoad& MobileSide::loadResult() const { return state_->table.load; }

}  // namespace zunda
