// Test fixture: a plug-in whose converter throws; the manager must turn it into a message.
#include <cstring>
#include <stdexcept>

#include "exchange/pluginapi.h"

ZUNDA_PLUGIN_EXPORT void ZPluginInfo(unsigned char* info) {
  static const char type[] = "VYJIMKA";
  info[ZUNDA_PLUGIN_INFO_EXCHANGE] = sizeof type - 1;
  std::memcpy(info + ZUNDA_PLUGIN_INFO_EXCHANGE + 1, type, sizeof type - 1);
}

ZUNDA_PLUGIN_EXPORT unsigned char Converter(unsigned char*) {
  throw std::runtime_error("converter broke down");
}
