#pragma once
// "Asociace souborů" of the program properties dialog: the program's own file types, registered to
// the program as freedesktop MIME types and desktop entries (users/filetypes.h), after every older
// registration of the program has been removed.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

namespace fs = std::filesystem;

struct ProgramFileType {
  std::string_view extension;  // with its dot
  bool opens;                  // the program is the opener of such files
  int icon;                    // the icon's index among the program's icons
  std::string_view description;
  std::string_view typeName;
};

// The thirteen file types of the program, in the order they are registered.
const std::array<ProgramFileType, 13>& programFileTypes();

// Removes every file-type registration of the program under dataHome: each MIME package the
// program wrote ("mime/packages/zunda-*.xml") with its desktop entry, and each desktop entry of a
// type ("applications/zunda-*.desktop") whose open command names the program (any letter case).
// The program's own desktop entry ("zunda.desktop") is not a type registration and stays.
// Returns the extensions that were registered.
std::vector<std::string> unregisterProgramFileTypes(const fs::path& dataHome);

// Registers the thirteen types to the program; the desktop's caches are rebuilt afterwards. False
// with the failing types named in `error` when one could not be written (the others stay).
bool registerProgramFileTypes(const fs::path& dataHome, const std::string& programPath, std::string* error = nullptr);

}  // namespace zunda
