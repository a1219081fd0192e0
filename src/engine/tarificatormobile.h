#pragma once
// The mobile-operator side of the engine's start and finish: the mobile table is loaded from its
// file at start, attached to the classification's gateway step, and written back at the finish
// when it changed; at the first start after an installation the default traffic type of outside
// lines is derived from the outside-line list.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zunda {

namespace fs = std::filesystem;
struct TConfig;
class Classifier;
class ConfigData;
class TMobileTable;
struct MobileTableLoad;

class MobileSide {
 public:
  MobileSide();
  ~MobileSide();
  // Loads the table of the "mob" file (the built-in operators when there is none).
  void load(const fs::path& file);
  // fiPreferencesTariff and the impulses column of optDisplay from the traffic letters of [EXT].
  void applyDefaultTraffic(TConfig& config, const std::vector<std::string>& extLines);
  // Attaches the gateway step to the classifier with the operators' international list [MJT].
  void attach(Classifier& classifier, const ConfigData& data);
  // Attaches the gateway step with the tariffs as they are to another classifier (one of a load's
  // threads); the tariffs must not be rebuilt while it is in use.
  void attachTo(Classifier& classifier) const;
  // Writes the table back when it differs from its state at start; false with `error` on failure.
  bool saveIfChanged(std::string& error);

  // The table the mobile dialogs edit (re-attach with the lists after an edit), and how it loaded.
  TMobileTable& table();
  const MobileTableLoad& loadResult() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zunda
