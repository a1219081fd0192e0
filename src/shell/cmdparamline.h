#pragma once
// TCmdParamLine: the program's switches, gathered from the parameter file and the command line.
//
// The items are the parameter file's lines (those whose text, after leading blanks, begins with
// "#" are comments and dropped), preceded by the command-line arguments, each argument inserted at
// the front in turn so that the last argument comes first. A switch matches an item that begins
// with "/" and the switch name (without regard to case); a value switch carries its value in the
// same item ("/WDIR:/srv/calls").
//
// On this system an argument may also be written "--name" (read as "/name"), "--name=value" (read
// as "/name:value") or "--name value" for the value switches; "--workdir" is another name of
// "WDIR:" and "--shared" of "NTMACHINE".
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

namespace fs = std::filesystem;

// The switches the program knows.
namespace sw {
inline constexpr std::string_view HintOnSet = "HintOnSet";
inline constexpr std::string_view SetSpecialLog = "SetSpecialLog";
inline constexpr std::string_view WDir = "WDIR:";
inline constexpr std::string_view CfgRatExe = "CFGRATEXE";
inline constexpr std::string_view NtMachine = "NTMACHINE";
inline constexpr std::string_view XpMachine = "XPMACHINE";
}  // namespace sw

class TCmdParamLine {
 public:
  TCmdParamLine() = default;

  // The process-wide instance (empty until load() is called on it at start).
  static TCmdParamLine& instance();

  // Builds the items from the parameter file (when it exists) and the arguments (without the
  // program's own name).
  void load(const fs::path& paramFile, const std::vector<std::string>& arguments);

  // True when some item matches one of the switch names.
  bool HasSwitch(std::initializer_list<std::string_view> names) const;
  bool HasSwitch(std::string_view name) const { return HasSwitch({name}); }
  // The value of a value switch (":" is appended to the name when missing): the text after
  // "/" + name of the first matching item, in its own letter case; empty when none matches.
  std::string SwitchValue(std::string_view name) const;

  const std::vector<std::string>& items() const { return items_; }
  // The command-line arguments that are not switches (files named on the command line), in order.
  const std::vector<std::string>& fileArguments() const { return files_; }

  // Whether an argument is a switch of the program rather than a file name.
  static bool isSwitch(std::string_view argument);

 private:
  std::vector<std::string> items_;
  std::vector<std::string> files_;
};

// The arguments in the "/NAME" form: "--name" → "/name", "--name=value" → "/name:value",
// "--workdir DIR" → "/WDIR:DIR", "--shared" → "/NTMACHINE"; everything else as it stands.
std::vector<std::string> normaliseArguments(const std::vector<std::string>& arguments);

}  // namespace zunda
