// Test fixture: a library with a converter but without "ZPluginInfo"; the scan must skip it.
#include "exchange/pluginapi.h"

ZUNDA_PLUGIN_EXPORT unsigned char Converter(unsigned char*) {
  return 1;
}
