#include "users/useradmin.h"

#include "core/strutil.h"

namespace zunda {

UserAdministration::UserAdministration(UserStore& store, const TConfig& config)
    : store_(store), active_(config.fiAPActive) {
  store_.ReadUsers(users_);
}

bool UserAdministration::add(std::string_view name) {
  if (name.empty()) return false;
  users_.push_back({std::string(name), {}});
  return true;
}

bool UserAdministration::rename(std::size_t row, std::string_view name) {
  if (row >= users_.size() || name.empty()) return false;
  users_[row].name = std::string(name);
  return true;
}

bool UserAdministration::remove(std::size_t row) {
  if (row >= users_.size()) return false;
  users_.erase(users_.begin() + static_cast<std::ptrdiff_t>(row));
  return true;
}

void UserAdministration::upperCaseNames() {
  for (auto& u : users_) u.name = upperCz(u.name);
}

void UserAdministration::lowerCaseNames() {
  for (auto& u : users_) u.name = lowerCz(u.name);
}

bool UserAdministration::save(TConfig& config, std::string* error) {
  if (!store_.WriteUsers(users_, error)) return false;
  config.fiAPActive = active_;
  return true;
}

}  // namespace zunda
