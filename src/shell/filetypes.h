#pragma once
// File-type registration for the desktop: a file extension gets a MIME type of its own (a
// shared-mime-info package) and, with the open command, a desktop entry that opens such files
// with the program. Everything is written under the user's data folder ($XDG_DATA_HOME):
//   mime/packages/zunda-<extension>.xml     the extension's MIME type, named after the type name
//   applications/zunda-<type name>.desktop  the program as the opener of that MIME type
// Names are lower-cased; the MIME type is "application/x-<type name>".
#include <filesystem>
#include <string>
#include <string_view>

namespace zunda {

namespace fs = std::filesystem;

struct FileTypeRegistration {
  std::string extension;       // with its dot, e.g. ".dt"
  bool withOpenCommand = true; // also make the program the opener of the type
  std::string icon;            // icon name or path of the desktop's icon theme
  std::string programPath;     // the program that opens the files
  std::string description;     // the type's description (UTF-8)
  std::string typeName;        // e.g. "ZundaData"
};

// The MIME type of a type name, "application/x-" + the name in lower case.
std::string mimeTypeOf(std::string_view typeName);

// Writes the files of a registration. An extension or type name with characters other than
// letters, digits, "_", "-", "+" and "." (none leading) is refused. Any failing step removes the
// extension's files again and gives false with the message in `error`.
bool RegisterFileType(const FileTypeRegistration& registration, const fs::path& dataHome,
                      std::string* error = nullptr);

// Removes an extension's registration: when its MIME package exists, the desktop entry of the
// type named in it is deleted, then the package. False when the extension was not registered.
bool UnregisterFileType(std::string_view extension, const fs::path& dataHome);

// Rebuilds the desktop's MIME and desktop-entry caches under dataHome with update-mime-database
// and update-desktop-database, when they are installed; false when a tool ran and failed.
bool refreshDesktopDatabases(const fs::path& dataHome);

}  // namespace zunda
