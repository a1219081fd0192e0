#pragma once
// The user's tariff lists of the configuration data file, parsed into lookup structures once per
// load or edit: world [MSC], services [SPC], X-Call [XCL], internet [ICL], nodes [UZL], holidays
// [SV], the number list [SC] and the outside-line parameters [EXT]. A line whose number or price
// does not convert is reported in problems() and left out of the lookups; the section's text in
// ConfigData stays as the user wrote it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tariffs/countrylist.h"
#include "tariffs/holidays.h"
#include "tariffs/internetlist.h"
#include "tariffs/numberlist.h"
#include "tariffs/outsidelines.h"
#include "tariffs/servicelist.h"

namespace zunda {

class ConfigData;

class UserLists {
 public:
  // Every list from the section lists.
  void rebuild(const ConfigData& data);
  // One list after an edit ("MSC", "SPC", "XCL", "ICL", "UZL", "SV", "SC", "EXT"); false for
  // another name.
  bool rebuildSection(std::string_view section, const std::vector<std::string>& lines);

  // The lines left out, by section and line.
  const std::vector<TableProblem>& problems() const { return problems_; }

  const WorldList& world() const { return world_; }
  const ServiceList& services() const { return services_; }
  const XCallList& xcall() const { return xcall_; }
  const InternetList& internet() const { return internet_; }
  const NodeList& nodes() const { return nodes_; }
  const HolidayList& holidays() const { return holidays_; }
  const NumberList& numbers() const { return numbers_; }
  const OutsideLines& outsideLines() const { return outsideLines_; }

 private:
  std::vector<TableProblem> problems_;
  WorldList world_;
  ServiceList services_;
  XCallList xcall_;
  InternetList internet_;
  NodeList nodes_;
  HolidayList holidays_;
  NumberList numbers_;
  OutsideLines outsideLines_;
};

// Why a line may not enter a user list ("MSC", "SPC", "XCL", "ICL", "SV", "SC"), or nothing when
// it may. The lists dialog refuses an edit with this message.
std::optional<std::string> checkListLine(std::string_view section, std::string_view line);

}  // namespace zunda
