// Test fixture: a plug-in that describes itself but exports no "Converter".
#include <cstring>

#include "exchange/pluginapi.h"

ZUNDA_PLUGIN_EXPORT void ZPluginInfo(unsigned char* info) {
  static const char type[] = "BEZ-PREVODU";
  info[ZUNDA_PLUGIN_INFO_EXCHANGE] = sizeof type - 1;
  std::memcpy(info + ZUNDA_PLUGIN_INFO_EXCHANGE + 1, type, sizeof type - 1);
}
