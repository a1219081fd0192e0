#pragma once
// The tool bar's button layouts: a layout is a list of triples button name, left, top (the
// positions of the original's tool bar). The presets of "Rychlých tlačítek" replace the layout by
// a fixed list: the common eight and the buttons of the preset at left 339, 379, 419, 459. The
// window shows the buttons in the order of their left positions, with a gap where two buttons lie
// more than 40 pixels apart.
#include <string>
#include <string_view>
#include <vector>

namespace zunda::ui {

struct ToolButtonPlace {
  std::string name;
  int left = 0;
  int top = 3;
  friend bool operator==(const ToolButtonPlace&, const ToolButtonPlace&) = default;
};
using ToolBarLayout = std::vector<ToolButtonPlace>;

struct ToolBarPreset {
  const char* caption;
  std::vector<std::string> added;
};
const std::vector<ToolBarPreset>& toolBarPresets();

// The common eight: spiOpen,3,3 spiLoad,43,3 spiEnd,83,3 spiPrint,123,3 spiLists,211,3
// spiFiltr,171,3 spiOptions,251,3 spiProperties,291,3.
ToolBarLayout defaultToolBarLayout();
ToolBarLayout presetLayout(int preset);
// The layout of reception mode: open, capture, end and print, then the "Hotel" group
// (spiHotelListOfClients, spiHotelReloadDataformRS, spiHotelEraseOfClientsList, spiHotelClientAccount).
ToolBarLayout receptionToolBarLayout();

// The layout as stored in the settings ("spiOpen,3,3;spiLoad,43,3;..."), and back; unreadable
// items are skipped.
std::string layoutText(const ToolBarLayout& layout);
ToolBarLayout parseLayoutText(std::string_view text);

// The settings section and key of the stored layout.
inline constexpr std::string_view kToolBarSection = "ZuSpeedBar";
inline constexpr std::string_view kToolBarKey = "Layout";

}  // namespace zunda::ui
