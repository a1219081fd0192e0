#pragma once
// A small, fixed set of calls and settings that the window gallery shows in the viewing windows
// (the filter, the layout, the listing preview and print, the notes and the bad records), so that
// every window renders with believable content.
#include <string>
#include <vector>

#include "base/config.h"
#include "base/configdata.h"
#include "views/checklist.h"
#include "views/filterform.h"

namespace zunda::ui {

// The default settings with the identifier widths of a small exchange and a date range of March 2024.
TConfig sampleViewConfig();
// Extension list with groups and names, outside lines and a few number notes.
ConfigData sampleViewData();
OperatorNames sampleOperatorNames();
// `count` calls over March 2024 from extensions 21..27 and lines 91..94.
RecordStore sampleCalls(int count);

}  // namespace zunda::ui
