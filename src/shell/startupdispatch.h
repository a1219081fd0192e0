#pragma once
// What the program does right after a successful start, by the files named on the command line:
// application messages it posts to itself, handled once the main window is shown.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zunda {

// The application messages of the main window.
namespace post {
inline constexpr int OpenFile = 1124;        // open the remembered file for viewing
inline constexpr int ListsEditor = 1125;     // the lists dialog of the current configuration
inline constexpr int CustomerFile = 1126;    // no action
inline constexpr int InvoiceFile = 1127;     // no action
inline constexpr int AddressFile = 1128;     // no action
inline constexpr int Tips = 1130;            // tips at start
inline constexpr int OpenFileAgain = 1131;   // as 1124
inline constexpr int OverflowImport = 1132;  // overflow-buffer import
inline constexpr int ChangeList = 1135;      // the change list window
}  // namespace post

struct StartupActions {
  std::vector<int> posts;
  // A raw data file named on the command line becomes the file to open.
  std::optional<std::string> fileToOpen;
  // Set by every post; suppresses the desktop-shortcut question.
  bool actionPending = false;
};

// The start-up dispatch. `files` are the files named on the command line; `openAtStart` is
// "OvTest"; `firstRunAfterInstall` is "InUReF" as read at start; `optParameters` holds the tips bit.
StartupActions startupDispatch(const std::vector<std::string>& files, bool openAtStart, bool firstRunAfterInstall,
                               std::uint32_t optParameters,
                               const std::function<bool(const std::filesystem::path&)>& exists = {});

}  // namespace zunda
