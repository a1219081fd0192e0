// Test fixture: a library planted in a folder that is not a plug-in folder. Loading it at all runs
// its constructor, which leaves a marker file named by ZUNDA_PLANTED_MARKER; the tests check that
// no marker appears.
#include <cstdio>
#include <cstdlib>

#include "exchange/pluginapi.h"

__attribute__((constructor)) static void planted() {
  if (const char* marker = std::getenv("ZUNDA_PLANTED_MARKER"))
    if (std::FILE* f = std::fopen(marker, "w")) std::fclose(f);
}

ZUNDA_PLUGIN_EXPORT void ZPluginInfo(unsigned char*) {}
