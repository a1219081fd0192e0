// The test program pins its own locale and time zone before any test runs, however it is started
// (ctest sets them as well): local times computed here then agree with those of the programs the
// tests start, which get the same values (cli_support.h).
#include <stdlib.h>
#include <time.h>

#include "cli_support.h"

namespace {

[[maybe_unused]] const bool kPinned = [] {
  ::setenv("LC_ALL", zunda::test::kPinnedLocale, 1);
  ::setenv("TZ", zunda::test::kPinnedTimeZone, 1);
  ::tzset();
  return true;
}();

}  // namespace
