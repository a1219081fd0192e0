#include "tariffs/userlists.h"

#include "base/configdata.h"
#include "core/commatext.h"
#include "core/strutil.h"

namespace zunda {

void UserLists::rebuild(const ConfigData& data) {
  problems_.clear();
  for (std::string_view s : {"MSC", "SPC", "XCL", "ICL", "UZL", "SV", "SC", "EXT"}) rebuildSection(s, *data.section(s));
}

bool UserLists::rebuildSection(std::string_view section, const std::vector<std::string>& lines) {
  std::erase_if(problems_, [&](const TableProblem& p) { return p.table == section; });
  auto* pr = &problems_;
  if (section == "MSC")
    world_.assign(lines, section, pr);
  else if (section == "SPC")
    services_.assign(lines, section, pr);
  else if (section == "XCL")
    xcall_.assign(lines, section, pr);
  else if (section == "ICL")
    internet_.assign(lines, section, pr);
  else if (section == "UZL")
    nodes_.assign(lines);
  else if (section == "SV")
    holidays_.assign(lines, pr);
  else if (section == "SC")
    numbers_.assign(lines, pr);
  else if (section == "EXT")
    outsideLines_.assign(lines);
  else
    return false;
  return true;
}

std::optional<std::string> checkListLine(std::string_view section, std::string_view line) {
  std::string error;
  bool ok = true;
  if (section == "MSC") {
    ok = parseWorldLine(line, &error).has_value();
  } else if (section == "XCL") {
    ok = parseXCallLine(line, &error).has_value();
  } else if (section == "SPC") {
    auto fields = parseCommaText(line);
    if (fields.size() == 8)
      ok = parseService1Fields(fields, &error).has_value();
    else if (fields.size() == 24)
      ok = parseService2Fields(fields, &error).has_value();
    else {
      ok = false;
      error = std::to_string(fields.size()) + " fields where 8 (form 1) or 24 (form 2) are expected";
    }
  } else if (section == "ICL") {
    ok = parseInternetLine(line, &error).has_value();
  } else if (section == "SV") {
    ok = holidayLineDate(line) != kNoDate;
    if (!ok) error = "the date is not a real date written dd/mm/yyyy";
  } else if (section == "SC") {
    NumberEntry e = parseNumberLine(line, &error);
    if (e.number.empty() && error.empty()) error = "the number is empty";
    ok = error.empty();
  }
  if (ok) return std::nullopt;
  return error;
}

}  // namespace zunda
