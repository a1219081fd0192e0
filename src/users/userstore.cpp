#include "users/userstore.h"

#include "base/programfiles.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/hexform.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "users/passwordhash.h"

namespace zunda {

namespace {

constexpr std::string_view kSection = "Zizozu";
constexpr std::string_view kValue = "CCU";

std::string shifted(std::string_view bytes, unsigned char amount) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) + amount);
  return out;
}
std::string unshifted(std::string_view bytes, unsigned char amount) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) - amount);
  return out;
}

// A stored field: at most 255 bytes, so that its length fits the length byte.
void putField(std::string& out, std::string_view bytes) {
  if (bytes.size() > 255) bytes = bytes.substr(0, 255);
  out.push_back(static_cast<char>(bytes.size()));
  out.append(bytes);
}

// Turns the reversible passwords of an old store into hashes; true when any was turned.
bool hashOldPasswords(std::vector<UserEntry>& users) {
  bool changed = false;
  for (auto& u : users) {
    if (u.password.empty() || isPasswordHash(u.password)) continue;
    u.password = hashPassword(fromCp1250(unshifted(u.password, kPasswordShift)));
    changed = true;
  }
  return changed;
}

}  // namespace

std::string shiftName(std::string_view utf8Name) { return shifted(toCp1250(utf8Name), kNameShift); }
std::string unshiftName(std::string_view stored) { return fromCp1250(unshifted(stored, kNameShift)); }

std::string encodeUserEntries(const std::vector<UserEntry>& users) {
  std::string out;
  for (const auto& u : users) {
    std::string name = toCp1250(u.name);
    if (name.size() > 255) name.resize(255);
    putField(out, shifted(name, kNameShift));
    putField(out, u.password);
  }
  return out;
}

std::vector<UserEntry> decodeUserEntries(std::string_view bytes) {
  std::vector<UserEntry> users;
  std::size_t pos = 0;
  auto field = [&]() {
    if (pos >= bytes.size()) return std::string();
    std::size_t n = static_cast<unsigned char>(bytes[pos++]);
    std::string v(bytes.substr(pos, n));
    pos += v.size();
    return v;
  };
  while (pos < bytes.size()) {
    UserEntry u;
    u.name = unshiftName(field());
    u.password = field();
    users.push_back(std::move(u));
  }
  return users;
}

UserStore::Location UserStore::defaultLocation(std::string_view baseName) {
  fs::path folder = xdgConfigHome() / "BRENAL";
  return {folder / (std::string(baseName) + "-Zizozu.ini"), folder / "ZIZOZU.CCU"};
}

std::optional<std::string> UserStore::readValue() const {
  std::error_code ec;
  if (!fs::exists(loc_.storeFile, ec)) return std::nullopt;
  std::string text = readFileOrThrow(loc_.storeFile);
  bool inSection = false;
  for (const auto& raw : splitLines(text)) {
    std::string_view line = trimView(raw);
    if (startsWith(line, "[")) {
      inSection = iequals(line, "[" + std::string(kSection) + "]");
      continue;
    }
    auto eq = line.find('=');
    if (!inSection || eq == std::string_view::npos || !iequals(trimView(line.substr(0, eq)), kValue)) continue;
    auto bytes = fromHex(trimView(line.substr(eq + 1)));
    if (!bytes) throw FileError(loc_.storeFile.string(), "úložiště uživatelů je poškozené");
    return bytes;
  }
  return std::nullopt;
}

void UserStore::writeValue(std::string_view bytes) const {
  if (loc_.storeFile.has_parent_path()) fs::create_directories(loc_.storeFile.parent_path());
  std::string text = "[" + std::string(kSection) + "]\n" + std::string(kValue) + "=" + toHex(bytes) + "\n";
  SaveOptions options;
  options.ownerOnly = true;
  writeFileAtomic(loc_.storeFile, text, options);
}

void UserStore::takeOverLegacyFile() {
  std::error_code ec;
  if (loc_.legacyFile.empty() || !fs::exists(loc_.legacyFile, ec)) return;
  std::vector<UserEntry> users = decodeUserEntries(readFileOrThrow(loc_.legacyFile));
  hashOldPasswords(users);
  // The old file goes only once its users are safely in the new store.
  writeValue(encodeUserEntries(users));
  fs::remove(loc_.legacyFile, ec);
}

bool UserStore::ReadUsers(std::vector<UserEntry>& users) {
  auto value = readValue();
  if (!value && users.empty()) {
    takeOverLegacyFile();
    value = readValue();
    if (!value) {
      users.clear();
      return false;
    }
  }
  if (!value) return false;
  users = decodeUserEntries(*value);
  if (hashOldPasswords(users)) writeValue(encodeUserEntries(users));
  return true;
}

bool UserStore::WriteUsers(const std::vector<UserEntry>& users, std::string* error) {
  try {
    if (!readValue() && users.empty()) takeOverLegacyFile();
    std::vector<UserEntry> out = users;
    for (auto& u : out)
      if (!u.password.empty() && !isPasswordHash(u.password)) u.password = hashPassword(u.password);
    writeValue(encodeUserEntries(out));
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace zunda
