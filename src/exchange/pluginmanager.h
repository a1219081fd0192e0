#pragma once
// TPluginManager: finds the conversion plug-ins at start, lists them, and runs a plug-in's
// converter on a file. Libraries are loaded only for the duration of each call.
//
// Plug-ins are loaded only from the program's own plug-in folders (never from the current folder:
// a library planted wherever the program was started would run with the user's rights), and a
// converter is run only from a library inside those folders. Errors never raise: they become the
// message lines of the last call.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/pluginapi.h"

namespace zunda {

namespace fs = std::filesystem;
class ProgramFiles;

// One plug-in found by ScanPlugins.
struct TPluginsInfo {
  std::array<unsigned char, ZUNDA_PLUGIN_INFO_SIZE> info{};  // as the plug-in filled it
  std::string fileName;                                      // the library's full path
  bool active = false;

  std::string name() const;
  std::string version() const;
  int interfaceVersion() const { return info[ZUNDA_PLUGIN_INFO_INTERFACE]; }
  // The exchange type the plug-in converts (at most 40 characters).
  std::string exchangeType() const;
};

// The conversion parameter block handed to a converter.
struct TPluginParams {
  std::array<unsigned char, ZUNDA_PLUGIN_PARAMS_SIZE> bytes{};

  // Fills the block for converting `input` into `output`. False when a file name does not fit its
  // 255 bytes: a cut name would make the plug-in read or write another file.
  bool set(const fs::path& input, const fs::path& output, std::string_view exchangeType);
  fs::path input() const;
  fs::path output() const;
  std::string message() const;  // left by a failed converter, UTF-8
};

class TPluginManager {
 public:
  // The folders searched for plug-ins, in order.
  explicit TPluginManager(std::vector<fs::path> folders);
  // The program's own plug-in folders: <executable folder>/../lib/<base name in lower case>/plugins
  // (installed with the program) and "plugins" in the program's home folder (added by the user).
  static std::vector<fs::path> programFolders(const ProgramFiles& files);

  // Lists every library "*.<extension>" of the plug-in folders that exports "ZPluginInfo". Returns
  // true when at least one was found. Libraries without it are skipped silently.
  bool ScanPlugins(std::string_view extension);
  int PluginCount() const { return static_cast<int>(plugins_.size()); }
  // An index outside the list gives an empty record.
  TPluginsInfo GetPluginInfo(int index) const;

  // Loads the library (a file name in a plug-in folder, or a path inside one), calls "Converter"
  // with the block, unloads it. Clears the messages first; a failure adds its message and gives false.
  bool RunConverter(const std::string& libraryFileName, TPluginParams& params);

  // The first active plug-in whose exchange type equals the given one (compared on at most 40
  // characters, without regard to case); -1 when none.
  int FindPluginFor(std::string_view exchangeType) const;
  // Converts `input` with that plug-in into the input's ".ZU$" file; the converted file, or nothing
  // when no plug-in serves the exchange type or the conversion failed (see Messages()).
  std::optional<fs::path> ConvertForExchange(std::string_view exchangeType, const fs::path& input);

  const std::vector<std::string>& Messages() const { return messages_; }
  // Called for every message line as it is added.
  std::function<void(const std::string&)> onMessage;
  const std::vector<fs::path>& folders() const { return folders_; }

 private:
  std::optional<fs::path> resolve(const std::string& libraryFileName) const;
  void addMessage(std::string text);
  std::vector<fs::path> folders_;
  std::vector<TPluginsInfo> plugins_;
  std::vector<std::string> messages_;
};

namespace plugintext {
inline constexpr std::string_view CannotFind = "Nelze nalézt dll knihovnu ";
inline constexpr std::string_view NoProcedure = "Knihovna neexportuje požadovanou proceduru.";
}  // namespace plugintext

}  // namespace zunda
