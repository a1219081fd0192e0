// zunda-cli users, run as a separate program on a temporary configuration folder.
#include <cstdio>

#include <sys/wait.h>

#include "core/hexform.h"
#include "test_support.h"

namespace zunda {
namespace {

class UsersCliTest : public test::TempFolderTest {
 protected:
  // Runs zunda-cli with the given arguments and standard input; gives the exit code and output.
  int run(const std::string& args, const std::string& input, std::string& output) {
    fs::path in = folder() / "stdin.txt";
    writeFileAtomic(in, input);
    std::string command = "XDG_CONFIG_HOME='" + (folder() / "config").string() + "' '" ZUNDA_CLI_PATH "' --workdir '" +
                          (folder() / "work").string() + "' users " + args + " < '" + in.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    output.clear();
    char buf[512];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(UsersCliTest, AdministerAndChangePassword) {
  std::string out;
  ASSERT_EQ(run("add Eva", "", out), 0) << out;
  ASSERT_EQ(run("add 'Jan Novák'", "", out), 0) << out;
  ASSERT_EQ(run("list", "", out), 0);
  EXPECT_NE(out.find("Eva\t(no password yet)\nJan Novák\t(no password yet)\n"), std::string::npos) << out;

  EXPECT_EQ(run("passwd Eva", "\ntajné\ntajné\n", out), 0) << out;
  EXPECT_EQ(out, "Heslo bylo úspěšně změněno\n");
  EXPECT_EQ(run("passwd Eva", "špatné\nx\nx\n", out), 1);
  EXPECT_EQ(run("passwd Eva", "tajné\nx\ny\n", out), 1);
  EXPECT_EQ(run("rename Eva Eva2", "", out), 0);
  EXPECT_EQ(run("passwd Eva2", "tajné\nnové\nnové\n", out), 0) << out;  // renamed, password kept
  EXPECT_EQ(run("remove Nikdo", "", out), 1);
  EXPECT_EQ(run("frob", "", out), 2);

  std::string store = readFileOrThrow(folder() / "config/BRENAL/Zunda-Zizozu.ini");
  EXPECT_EQ(store.find(toHex(toCp1250("nové"))), std::string::npos);
}

}  // namespace
}  // namespace zunda
