#include "users/login.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "core/error.h"
#include "users/passwordhash.h"

namespace zunda {

namespace {

// Whether an entry has this name and, when it has a password, this password.
bool matches(const UserEntry& u, std::string_view name, std::string_view password) {
  if (u.name != name) return false;
  if (u.password.empty()) return password.empty();
  return verifyPassword(u.password, password);
}

void writeOrThrow(UserStore& store, const std::vector<UserEntry>& users) {
  std::string error;
  if (!store.WriteUsers(users, &error)) throw Error(error);
}

}  // namespace

LoginResult Login(UserStore& store, std::string_view name, std::string_view password) {
  if (password.empty()) return LoginResult::Refused;
  std::vector<UserEntry> users;
  store.ReadUsers(users);
  if (users.empty()) {
    writeOrThrow(store, {UserEntry{std::string(name), hashPassword(password)}});
    return LoginResult::FirstUserCreated;
  }
  for (auto& u : users) {
    if (u.name != name) continue;
    if (u.password.empty()) {
      // The first login of a user created by the administrator sets his password.
      u.password = hashPassword(password);
      writeOrThrow(store, users);
      return LoginResult::Accepted;
    }
    if (verifyPassword(u.password, password)) {
      if (hashNeedsRehash(u.password)) {
        u.password = hashPassword(password);
        std::string ignored;
        store.WriteUsers(users, &ignored);  // a stronger hash is welcome, not required
      }
      return LoginResult::Accepted;
    }
  }
  return LoginResult::Refused;
}

StartCheckResult startCheck(TConfig& config, UserStore& store, const AskCredentials& ask, std::string_view ownerName) {
  StartCheckResult result;
  config.fiUserPalmes.clear();
  if (config.fiAPActive) {
    std::optional<Credentials> typed = ask ? ask(unshiftName(config.fiUserName)) : std::nullopt;
    if (typed && Login(store, typed->name, typed->password) == LoginResult::Accepted) {
      config.fiUserName = shiftName(typed->name);
    } else {
      result.allowed = false;
    }
    result.logUserName = unshiftName(config.fiUserName);
  }
  if (result.logUserName.empty()) result.logUserName = std::string(ownerName);
  return result;
}

PasswordChange changePassword(UserStore& store, std::string_view name, std::string_view oldPassword,
                              std::string_view newPassword, std::string_view newPasswordAgain, std::string* error) {
  if (newPassword.empty() || newPassword != newPasswordAgain) return PasswordChange::NotConfirmed;
  std::vector<UserEntry> users;
  store.ReadUsers(users);
  if (users.empty()) return PasswordChange::NotAdministered;
  for (auto& u : users) {
    if (!matches(u, name, oldPassword)) continue;
    u.password = hashPassword(newPassword);
    return store.WriteUsers(users, error) ? PasswordChange::Changed : PasswordChange::WriteFailed;
  }
  return PasswordChange::NoMatch;
}

std::string accountFullName() {
  std::vector<char> buffer(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  std::string gecos = found->pw_gecos ? found->pw_gecos : "";
  std::string full = gecos.substr(0, gecos.find(','));
  return full.empty() ? std::string(found->pw_name ? found->pw_name : "") : full;
}

}  // namespace zunda
