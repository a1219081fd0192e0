#include "shell/cmdparamline.h"

#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

namespace {

const std::vector<std::string_view>& knownSwitches() {
  static const std::vector<std::string_view> names = {sw::HintOnSet, sw::SetSpecialLog, sw::WDir,
                                                      sw::CfgRatExe, sw::NtMachine,     sw::XpMachine};
  return names;
}

bool itemMatches(std::string_view item, std::string_view name) {
  return item.size() > name.size() && item[0] == '/' && istartsWith(item.substr(1), name);
}

// Value switches that take their value from the next argument in the "--name value" form.
bool takesValue(std::string_view longName) {
  return iequals(longName, "workdir") || iequals(longName, "wdir");
}

}  // namespace

TCmdParamLine& TCmdParamLine::instance() {
  static TCmdParamLine line;
  return line;
}

std::vector<std::string> normaliseArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (!startsWith(a, "--") || a.size() == 2) {
      out.push_back(a);
      continue;
    }
    std::string name = a.substr(2);
    std::string value;
    bool hasValue = false;
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      hasValue = true;
    } else if (takesValue(name) && i + 1 < arguments.size()) {
      value = arguments[++i];
      hasValue = true;
    }
    if (iequals(name, "workdir")) name = "WDIR";
    if (iequals(name, "shared")) name = "NTMACHINE";
    out.push_back("/" + name + (hasValue ? ":" + value : std::string()));
  }
  return out;
}

bool TCmdParamLine::isSwitch(std::string_view argument) {
  if (startsWith(argument, "--")) return true;
  for (auto name : knownSwitches())
    if (itemMatches(argument, name)) return true;
  return false;
}

void TCmdParamLine::load(const fs::path& paramFile, const std::vector<std::string>& arguments) {
  items_.clear();
  files_.clear();
  std::error_code ec;
  if (!paramFile.empty() && fs::is_regular_file(paramFile, ec)) {
    if (auto lines = readTextLines(paramFile)) {
      for (auto& line : *lines)
        if (!startsWith(trimLeft(line), "#")) items_.push_back(std::move(line));
    }
  }
  std::vector<std::string> args = normaliseArguments(arguments);
  for (const auto& a : args) items_.insert(items_.begin(), a);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (!isSwitch(a)) {
      files_.push_back(a);
    } else if (startsWith(a, "--") && a.find('=') == std::string::npos && takesValue(std::string_view(a).substr(2))) {
      ++i;  // "--workdir DIR": the folder is the switch's value, not a file
    }
  }
}

bool TCmdParamLine::HasSwitch(std::initializer_list<std::string_view> names) const {
  for (const auto& item : items_)
    for (auto name : names)
      if (itemMatches(item, name)) return true;
  return false;
}

std::string TCmdParamLine::SwitchValue(std::string_view name) const {
  std::string key(name);
  if (key.empty() || key.back() != ':') key += ':';
  for (const auto& item : items_)
    if (itemMatches(item, key)) return item.substr(key.size() + 1);
  return {};
}

}  // namespace zunda
