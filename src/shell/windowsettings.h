#pragma once
// ResetWindowSettings: forgets every window's remembered placement and column widths.
#include <string_view>
#include <vector>

#include "base/config.h"
#include "base/settingsstore.h"

namespace zunda {

// The 55 placement sections of the windows and dialogs.
const std::vector<std::string_view>& windowPlacementSections();

// Erases the placement sections from the store.
void ResetWindowSettings(SettingsStore& store);
// Sets the view column widths of the configuration to their defaults: 18 for the check-box column
// and the default width of every other column, the first one included.
void resetHeaderWidths(TConfig& config);

}  // namespace zunda
