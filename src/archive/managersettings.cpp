#include "archive/managersettings.h"

#include <string>

#include "base/settingsstore.h"
#include "core/commatext.h"
#include "core/strutil.h"

namespace zunda {
namespace {

constexpr std::string_view kNoConfirmKey = "NoConfirmation";
constexpr int kMaxColumnWidth = 2000;

std::string typeKey(std::size_t index) { return "Type" + std::to_string(index + 1); }

// The extension as the list compares it; empty when it is no plain extension.
std::string cleanExtension(std::string_view text) {
  std::string ext = trim(text);
  while (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  for (char c : ext)
    if (c == '/' || c == '\\' || c == '*' || c == '?' || static_cast<unsigned char>(c) < 0x20) return {};
  return ext;
}

}  // namespace

ManagerSettings ReadManagerSettings(const SettingsStore& store) {
  const std::string_view section = managertext::SettingsSection;
  ManagerSettings s;
  for (std::size_t i = 0; i < s.types.size(); ++i) {
    auto text = store.value(section, typeKey(i));
    if (!text) continue;
    std::vector<std::string> items = parseCommaText(*text);
    if (items.size() != 2 || (items[0] != "0" && items[0] != "1")) continue;
    std::string ext = cleanExtension(items[1]);
    if (ext.empty()) continue;
    s.types[i] = {items[0] == "1", ext};
  }
  s.skipConfirmation = store.readBool(section, kNoConfirmKey, false);
  for (const auto& item : parseCommaText(store.readString(section, managertext::HeaderSettingsKey, ""))) {
    auto width = toInt(trim(item));
    if (!width || *width < 1 || *width > kMaxColumnWidth) break;
    s.columnWidths.push_back(*width);
  }
  return s;
}

void WriteManagerSettings(SettingsStore& store, const ManagerSettings& settings) {
  const std::string_view section = managertext::SettingsSection;
  std::vector<RawFileType> types = defaultRawFileTypes();
  for (std::size_t i = 0; i < types.size() && i < settings.types.size(); ++i) {
    std::string ext = cleanExtension(settings.types[i].extension);
    if (!ext.empty()) types[i] = {settings.types[i].checked, ext};
  }
  for (std::size_t i = 0; i < types.size(); ++i)
    store.writeString(section, typeKey(i), toCommaText({types[i].checked ? "1" : "0", types[i].extension}));
  store.writeBool(section, kNoConfirmKey, settings.skipConfirmation);
  std::vector<std::string> widths;
  for (int w : settings.columnWidths) widths.push_back(std::to_string(w));
  store.writeString(section, managertext::HeaderSettingsKey, toCommaText(widths));
}

}  // namespace zunda
