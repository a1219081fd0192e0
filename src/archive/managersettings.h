#pragma once
// What the data manager's window remembers between runs: its four file types (check box and
// editable extension), the "Nezobrazovat potvrzovací dialog" box and the widths of its list
// columns ("HeaderManagPaneSections", a comma list). They live in the window's own section of the
// per-user settings store, beside its placement, so resetting the window settings forgets them
// too and the defaults come back.
#include <string_view>
#include <vector>

#include "archive/datamanager.h"

namespace zunda {

class SettingsStore;

namespace managertext {
// The window's section of the settings store.
inline constexpr std::string_view SettingsSection = "ZuMngrEx";
}  // namespace managertext

struct ManagerSettings {
  std::vector<RawFileType> types = defaultRawFileTypes();  // always the four rows
  bool skipConfirmation = false;
  std::vector<int> columnWidths;  // empty: the window's own widths
};

// Reads the remembered settings. A missing or unreadable type row keeps its default; an extension
// is kept without blanks and leading dots, and one that could name a path ("/", "\", "*", "?")
// is not taken. The width list is read up to its first entry that is not a width (1..2000).
ManagerSettings ReadManagerSettings(const SettingsStore& store);
void WriteManagerSettings(SettingsStore& store, const ManagerSettings& settings);

}  // namespace zunda
