/*
 * Holds the fixed tool-bar layouts and presets, and converts a layout to and from its
 * "name,left,top;..." settings text. presetLayout starts from the common eight buttons and appends
 * the chosen preset's buttons in 40-pixel steps from left 339.
 */
#include "ui/main/toolbarpresets.h"

#include "core/strutil.h"

namespace zunda::ui {

const std::vector<ToolBarPreset>& toolBarPresets() {
  // The table is a function-local static, built once on first use. Preset 0 adds nothing, so its
  // layout equals the default.
  static const std::vector<ToolBarPreset> presets = {
      {"Tlačítka pro běžného uživatele", {}},
      {"Rozšířená sada tlačítek", {"spiGraphs", "spiAccount", "spiHrZpr", "spiModem"}},
      {"Tlačítka pro editaci", {"spiEditor", "spiTextUtils", "spiTestFile"}},
      {"Tlačítka pro archivaci", {"spiCompress", "spiDecompress", "spiManager"}},
      {"Tlačítka pro označení a správu", {"spiSelect", "spiJoinData"}},
      {"Tlačítka pro faktury", {"spiAccount", "spiHrZpr", "spiFinalAccountList"}},
      {"Tlačítko pro modem", {"spiModem"}},
      {"Tlačítko pro graf", {"spiGraphs"}},
  };
  return presets;
}

ToolBarLayout defaultToolBarLayout() {
  // The vector order is not left order: spiLists at 211 comes before spiFiltr at 171.
  return {{"spiOpen", 3, 3},   {"spiLoad", 43, 3},  {"spiEnd", 83, 3},     {"spiPrint", 123, 3},
          {"spiLists", 211, 3}, {"spiFiltr", 171, 3}, {"spiOptions", 251, 3}, {"spiProperties", 291, 3}};
}

ToolBarLayout presetLayout(int preset) {
  ToolBarLayout l = defaultToolBarLayout();
  const auto& all = toolBarPresets();
  // A preset index out of range returns the default layout unchanged.
  if (preset < 0 || preset >= static_cast<int>(all.size())) return l;
  // 339 is 48 pixels after spiProperties at 291, more than the 40-pixel step between the other
  // buttons.
  int left = 339;
  for (const auto& name : all[static_cast<std::size_t>(preset)].added) {
    l.push_back({name, left, 3});
    left += 40;
  }
  return l;
}

ToolBarLayout receptionToolBarLayout() {
  return {{"spiOpen", 3, 3},
          {"spiLoad", 43, 3},
          {"spiEnd", 83, 3},
          {"spiPrint", 123, 3},
          {"spiHotelListOfClients", 171, 3},
          {"spiHotelReloadDataformRS", 211, 3},
          {"spiHotelEraseOfClientsList", 251, 3},
          {"spiHotelClientAccount", 291, 3}};
}

std::string layoutText(const ToolBarLayout& layout) {
  std::vector<std::string> items;
  // Each place becomes "name,left,top", and the places are joined with ';'.
  for (const auto& p : layout) items.push_back(p.name + "," + std::to_string(p.left) + "," + std::to_string(p.top));
  return join(items, ";");
}

ToolBarLayout parseLayoutText(std::string_view text) {
  ToolBarLayout l;
  for (const auto& item : split(text, ';')) {
    auto parts = split(item, ',');
    // Anything other than exactly three comma-separated parts, or an empty name, drops the item,
    // so names must not contain ',' or ';'.
    if (parts.size() != 3 || trim(parts[0]).empty()) continue;
    auto left = toInt(trim(parts[1]));
    auto top = toInt(trim(parts[2]));
    // An item whose left or top does not convert to a number is skipped, and the remaining items
    // are kept.
    if (!left || !top) continue;
    l.push_back({trim(parts[0]), *left, *top});
  }
  return l;
}

}  // namespace zunda::ui
