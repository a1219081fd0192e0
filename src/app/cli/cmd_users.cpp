// zunda-cli users: the user store of the login at start (list, add, rename, remove, password,
// switching the login on and off).
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "base/programfiles.h"
#include "core/error.h"
#include "users/login.h"
#include "users/useradmin.h"
#include "users/userstore.h"

namespace zunda::cli {
namespace {

// One line of standard input; on a terminal the prompt is shown and the typing is not echoed.
std::string readSecret(Context& ctx, const std::string& prompt) {
  bool terminal = ::isatty(STDIN_FILENO) != 0;
  termios saved{};
  if (terminal) {
    ctx.err << prompt << std::flush;
    ::tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  bool got = static_cast<bool>(std::getline(std::cin, line));
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    ctx.err << "\n";
  }
  if (!got) throw UsageError("expected the passwords on standard input, one per line");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::size_t rowOf(const UserAdministration& admin, const std::string& name) {
  const auto& users = admin.users();
  for (std::size_t i = 0; i < users.size(); ++i)
    if (users[i].name == name) return i;
  throw Error("no user " + name);
}

void save(UserAdministration& admin, TConfig& config) {
  std::string error;
  if (!admin.save(config, &error)) throw Error(error);
}

int runUsers(Context& ctx) {
  auto pos = ctx.args.positional();
  if (pos.empty()) throw UsageError("missing list, add, rename, remove, passwd or login");
  const std::string& verb = pos[0];
  UserStore store(UserStore::defaultLocation(ProgramFiles::instance().baseName()));
  Workspace ws = Workspace::open();

  if (verb == "login" && pos.size() == 2 && (pos[1] == "on" || pos[1] == "off")) {
    if (!ws.found) throw Error(ws.dataFile.string() + " does not exist; install an exchange first");
    ws.config.fiAPActive = pos[1] == "on";
    ws.save();
    return 0;
  }
  if (verb == "passwd" && pos.size() == 2) {
    std::string oldPassword = readSecret(ctx, "Old password: ");
    std::string newPassword = readSecret(ctx, "New password: ");
    std::string again = readSecret(ctx, "New password again: ");
    std::string error;
    switch (changePassword(store, pos[1], oldPassword, newPassword, again, &error)) {
      case PasswordChange::Changed: ctx.out << kPasswordChangedMessage << "\n"; return 0;
      case PasswordChange::NotConfirmed: ctx.err << "zunda-cli users: the new passwords are empty or differ\n"; return 1;
      case PasswordChange::NotAdministered: ctx.err << "zunda-cli users: " << kNotAdministeredMessage << "\n"; return 1;
      case PasswordChange::NoMatch: ctx.err << "zunda-cli users: wrong user name or old password\n"; return 1;
      case PasswordChange::WriteFailed: ctx.err << "zunda-cli users: " << error << "\n"; return 1;
    }
    return 1;
  }

  UserAdministration admin(store, ws.config);
  if (verb == "list" && pos.size() == 1) {
    ctx.out << "# login at start: " << (ws.config.fiAPActive ? "on" : "off") << "; store: "
            << store.location().storeFile.string() << "\n";
    for (const auto& u : admin.users()) ctx.out << u.name << (u.password.empty() ? "\t(no password yet)" : "") << "\n";
    return 0;
  }
  if (verb == "add" && pos.size() == 2) {
    if (!admin.add(pos[1])) throw UsageError("the user name is empty");
  } else if (verb == "rename" && pos.size() == 3) {
    if (!admin.rename(rowOf(admin, pos[1]), pos[2])) throw UsageError("the new user name is empty");
  } else if (verb == "remove" && pos.size() == 2) {
    admin.remove(rowOf(admin, pos[1]));
  } else {
    throw UsageError("expected list, add NAME, rename OLD NEW, remove NAME, passwd NAME or login on|off");
  }
  save(admin, ws.config);
  return 0;
}

ZUNDA_CLI_COMMAND("users", "list | add NAME | rename OLD NEW | remove NAME | passwd NAME | login on|off",
                  "administer the users of the login at start",
                  "The users live in $XDG_CONFIG_HOME/BRENAL/<base name>-Zizozu.ini (readable by its owner only);\n"
                  "passwords are kept as argon2id hashes. A new user has no password: the first login sets it.\n"
                  "Renaming keeps the password; removing and adding again clears it.\n"
                  "passwd reads the old password and the new one twice from standard input (one per line;\n"
                  "not echoed on a terminal). login on|off switches the login at start (fiAPActive) in the\n"
                  "work folder's configuration data file.",
                  runUsers);

}  // namespace
}  // namespace zunda::cli
