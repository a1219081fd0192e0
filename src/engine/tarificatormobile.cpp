#include "engine/tarificatormobile.h"

namespace zunda {

// The mobile-operator tables are not part of the core yet: a table that does not exist is never
// changed, so the finish has nothing to write.
struct MobileSide::State {};

MobileSide::MobileSide() : state_(std::make_unique<State>()) {}
MobileSide::~MobileSide() = default;
void MobileSide::load(const fs::path&) {}
void MobileSide::applyDefaultTraffic(TConfig&, const std::vector<std::string>&) {}
void MobileSide::attach(Classifier&, const ConfigData&) {}
bool MobileSide::saveIfChanged(std::string&) { return true; }

}  // namespace zunda
