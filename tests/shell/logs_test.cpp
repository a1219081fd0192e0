#include "shell/logs.h"

#include <gtest/gtest.h>

#include "core/cp1250.h"
#include "core/error.h"
#include "test_support.h"

namespace zunda {
namespace {

class LogsTest : public test::TempFolderTest {};

LocalMoment march3() { return {dayNumber(2008, 3, 3), 10, 5, 7, 42}; }

TEST_F(LogsTest, ActivityLineFormat) {
  TLogFile log;
  log.LogFile = folder() / "Zunda.LOG";
  log.LogName = "Rozed";
  log.clock = march3;
  log.WriteLog("Zahájení činnosti programu:");
  EXPECT_FALSE(fs::exists(log.LogFile));  // not enabled
  log.Enabled = true;
  log.WriteLog("Zahájení činnosti programu:");
  log.OnLog = [](std::string& line) { line += " (x)"; };
  log.WriteLog("Ukončení činnosti programu.");
  EXPECT_EQ(readFileOrThrow(log.LogFile),
            toCp1250("03.03.2008 10:05:07.042 \"Rozed\" > Zahájení činnosti programu:\r\n"
                     "03.03.2008 10:05:07.042 \"Rozed\" > Ukončení činnosti programu. (x)\r\n"));
}

TEST_F(LogsTest, ErrorEntries) {
  TAppException err;
  err.ErrorLog = folder() / "Zunda.ERR";
  err.clock = march3;
  err.LogError('x', "Něco se stalo");
  err.VersionPrg = "0.1.0";
  err.UserName = "Jana";
  err.LogError('w', "Pozor");
  err.LogError('E', "Chyba zápisu");
  err.LogException("Access violation");
  EXPECT_EQ(test::readCp1250(err.ErrorLog),
            (std::vector<std::string>{"** Neznámá chyba", "", "3.3.2008 10:05:07", "Něco se stalo", "",
                                      "** Varování", "", "Verze prg.: 0.1.0", "Uživatel: Jana", "3.3.2008 10:05:07",
                                      "Pozor", "", "** Chyba", "", "Verze prg.: 0.1.0", "Uživatel: Jana",
                                      "3.3.2008 10:05:07", "Chyba zápisu", "", "** Výjimka", "", "Verze prg.: 0.1.0",
                                      "Uživatel: Jana", "3.3.2008 10:05:07", "Access violation", ""}));
}

TEST_F(LogsTest, UnwritableLogThrows) {
  TLogFile log;
  log.Enabled = true;
  log.LogFile = folder() / "missing-folder" / "Zunda.LOG";
  EXPECT_THROW(log.WriteLog("x"), FileError);
  TAppException err;  // no file set: nothing is written, nothing fails
  err.LogError('E', "x");
}

}  // namespace
}  // namespace zunda
