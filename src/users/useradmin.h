#pragma once
// The administration of the user list: the edits of the administrator's window on a copy of the
// store, written back only when the administrator confirms.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"
#include "users/userstore.h"

namespace zunda {

class UserAdministration {
 public:
  // Reads the store (an older store file is taken over) and the login switch.
  UserAdministration(UserStore& store, const TConfig& config);

  const std::vector<UserEntry>& users() const { return users_; }
  bool loginActive() const { return active_; }
  void setLoginActive(bool on) { active_ = on; }

  // A new user without a password; false (nothing added) for an empty name.
  bool add(std::string_view name);
  // Renames a user, who keeps his password; false for no such row or an empty name.
  bool rename(std::size_t row, std::string_view name);
  // Removes a user; false for no such row.
  bool remove(std::size_t row);
  // Every name in upper or lower case, with the Czech letters.
  void upperCaseNames();
  void lowerCaseNames();

  // Writes the list as the store and sets fiAPActive; false with the message when the store
  // cannot be written (the switch is then left as it was).
  bool save(TConfig& config, std::string* error = nullptr);

 private:
  UserStore& store_;
  std::vector<UserEntry> users_;
  bool active_ = false;
};

}  // namespace zunda
