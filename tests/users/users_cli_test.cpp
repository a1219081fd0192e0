// zunda-cli users, run as a separate program on a temporary configuration folder.
#include "core/hexform.h"
#include "test_support.h"

namespace zunda {
namespace {

// run prepends --workdir and the users command and points XDG_CONFIG_HOME at a folder of its own,
// so every call works on the same temporary store, the file read at the end of the test.
class UsersCliTest : public test::TempFolderTest {
 protected:
  // zunda-cli users with these arguments and this standard input.
  test::RunResult run(std::vector<std::string> args, std::string input = {}) {
    args.insert(args.begin(), {"--workdir", (folder() / "work").string(), "users"});
    return test::runCli(args, {.input = std::move(input), .env = {{"XDG_CONFIG_HOME", (folder() / "config").string()}}});
  }
};

TEST_F(UsersCliTest, AdministerAndChangePassword) {
  ASSERT_EQ(run({"add", "Eva"}).exitCode, 0);
  ASSERT_EQ(run({"add", "Jan Novák"}).exitCode, 0);
  auto r = run({"list"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_NE(r.out.find("Eva\t(no password yet)\nJan Novák\t(no password yet)\n"), std::string::npos) << r;

  // Eva has no password yet, so the old password line is left empty before the new one is typed
  // twice.
  r = run({"passwd", "Eva"}, "\ntajné\ntajné\n");
  EXPECT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "Heslo bylo úspěšně změněno\n");
  r = run({"passwd", "Eva"}, "špatné\nx\nx\n");
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.err.find("wrong user name or old password"), std::string::npos) << r;
  r = run({"passwd", "Eva"}, "tajné\nx\ny\n");
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.err.find("the new passwords are empty or differ"), std::string::npos) << r;
  EXPECT_EQ(run({"rename", "Eva", "Eva2"}).exitCode, 0);
  EXPECT_EQ(run({"passwd", "Eva2"}, "tajné\nnové\nnové\n").exitCode, 0);  // renamed, password kept
  EXPECT_EQ(run({"remove", "Nikdo"}).exitCode, 1);
  // Exit codes: 0 for success, 1 for a refused request such as an unknown user, 2 for an unknown
  // subcommand.
  EXPECT_EQ(run({"frob"}).exitCode, 2);

  std::string store = readFileOrThrow(folder() / "config/BRENAL/Zunda-Zizozu.ini");
  // The last password must not appear in the store as the hex of its CP1250 bytes.
  EXPECT_EQ(store.find(toHex(toCp1250("nové"))), std::string::npos);
}

}  // namespace
}  // namespace zunda
