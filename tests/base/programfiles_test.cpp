/*
 * Tests `ProgramFiles`. It covers the base name taken from the executable path, the file path for
 * each kind under the program or work folder, the backup folder and the table of kinds.
 */
#include "base/programfiles.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zunda {
namespace {

class ProgramFilesTest : public test::TempFolderTest {};

TEST_F(ProgramFilesTest, FilesOfKinds) {
  ProgramFiles pf({"/usr/bin/zunda", (folder() / "prg").string(), false, ""});
  EXPECT_EQ(pf.baseName(), "Zunda");
  EXPECT_EQ(pf.FileOfKind("tf"), folder() / "prg" / "Zunda.tf");
  EXPECT_EQ(pf.FileOfKind("dt"), folder() / "prg" / "Zunda.dt");
  // An empty kind gives an empty path.
  EXPECT_EQ(pf.FileOfKind(""), fs::path());
  pf.SetWorkFolder(folder() / "data");
  // Setting a work folder moves "dt" files there, while "tf" files stay in the program folder.
  EXPECT_EQ(pf.FileOfKind("dt"), folder() / "data" / "Zunda.dt");
  EXPECT_EQ(pf.FileOfKind("tf"), folder() / "prg" / "Zunda.tf");  // the "tf" folder stays
  EXPECT_EQ(pf.BackupFolder(), folder() / "data" / "BCKP");
  // Asking for the backup folder also creates it.
  EXPECT_TRUE(fs::is_directory(pf.BackupFolder()));
  EXPECT_EQ(pf.UserDataFile(), folder() / "prg" / "Zunda.own");
}

TEST(ProgramFiles, BaseNames) {
  EXPECT_EQ(baseNameOfExecutable("/usr/bin/zunda"), "Zunda");
  // A "-cli" suffix and an ".exe" extension are dropped, and the first letter is upper-cased.
  EXPECT_EQ(baseNameOfExecutable("/usr/bin/zunda-cli"), "Zunda");
  EXPECT_EQ(baseNameOfExecutable("/opt/Hotel"), "Hotel");
  EXPECT_EQ(baseNameOfExecutable("C:/Prg/Hotel.exe"), "Hotel");
}

TEST(ProgramFiles, Kinds) {
  // Known extensions map to their lower-case kind whatever their case; anything else gives an
  // empty kind.
  EXPECT_EQ(ProgramFiles::KindOfExtension("TF"), "tf");
  EXPECT_EQ(ProgramFiles::KindOfExtension("HTML"), "html");
  EXPECT_EQ(ProgramFiles::KindOfExtension("txt"), "");
  EXPECT_EQ(ProgramFiles::KindOfExtension(""), "");
  EXPECT_TRUE(ProgramFiles::IsRawDataKind("ZU"));
  EXPECT_TRUE(ProgramFiles::IsRawDataKind("sav"));
  EXPECT_FALSE(ProgramFiles::IsRawDataKind("tf"));
  EXPECT_EQ(ProgramFiles::kinds().size(), 27u);
}

}  // namespace
}  // namespace zunda
