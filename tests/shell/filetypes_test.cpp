// File-type registration as freedesktop MIME package and desktop entry.
#include "shell/filetypes.h"
#include "test_support.h"

namespace zunda {
namespace {

class FileTypesTest : public test::TempFolderTest {
 protected:
  FileTypeRegistration reg(std::string ext = ".DT") const {
    return {ext, true, "zunda", "/opt/my \"apps\"/100%/zunda", "Data <Zundy> & spol.", "ZundaData"};
  }
};

TEST_F(FileTypesTest, RegisterWritesPackageAndDesktopEntryUnregisterRemovesBoth) {
  std::string error;
  ASSERT_TRUE(RegisterFileType(reg(), folder(), &error)) << error;
  fs::path package = folder() / "mime/packages/zunda-dt.xml";
  fs::path desktop = folder() / "applications/zunda-zundadata.desktop";
  std::string xml = readFileOrThrow(package);
  EXPECT_NE(xml.find("type=\"application/x-zundadata\""), std::string::npos);
  EXPECT_NE(xml.find("<glob pattern=\"*.dt\"/>"), std::string::npos);
  EXPECT_NE(xml.find("Data &lt;Zundy&gt; &amp; spol."), std::string::npos);
  if (test::haveProgram("xmllint")) {
    auto r = test::runProgram({"xmllint", "--noout", package.string()});
    EXPECT_EQ(r.exitCode, 0) << r;
  }
  std::string entry = readFileOrThrow(desktop);
  EXPECT_NE(entry.find("Exec=\"/opt/my \\\\\"apps\\\\\"/100%%/zunda\" %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("MimeType=application/x-zundadata;\n"), std::string::npos);

  if (test::haveProgram("update-mime-database")) {
    EXPECT_TRUE(refreshDesktopDatabases(folder()));
    EXPECT_TRUE(fs::exists(folder() / "mime/globs2"));
  }

  EXPECT_TRUE(UnregisterFileType(".dt", folder()));
  EXPECT_FALSE(fs::exists(package));
  EXPECT_FALSE(fs::exists(desktop));
  EXPECT_FALSE(UnregisterFileType(".dt", folder()));
}

TEST_F(FileTypesTest, WithoutOpenCommandNoDesktopEntry) {
  auto r = reg();
  r.withOpenCommand = false;
  ASSERT_TRUE(RegisterFileType(r, folder()));
  EXPECT_TRUE(fs::exists(folder() / "mime/packages/zunda-dt.xml"));
  EXPECT_FALSE(fs::exists(folder() / "applications"));
}

TEST_F(FileTypesTest, NamesThatWouldLeaveTheFolderAreRefused) {
  for (std::string ext : {"dt", ".", "./../x", ".a/b", ".-rf"}) {
    EXPECT_FALSE(RegisterFileType(reg(ext), folder())) << ext;
    EXPECT_FALSE(UnregisterFileType(ext, folder())) << ext;
  }
  auto r = reg();
  r.typeName = "../../evil";
  std::string error;
  EXPECT_FALSE(RegisterFileType(r, folder(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_empty(folder()));
}

}  // namespace
}  // namespace zunda
