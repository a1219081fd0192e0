#pragma once
// The user store: the list of users who may start the program, each with a password hash.
//
// The store is one ini-style file, by default $XDG_CONFIG_HOME/BRENAL/<base name>-Zizozu.ini,
// readable by its owner only, with the section [Zizozu] and the value CCU: the bytes of the
// entries written as upper-case hexadecimal digits. Each entry is a name-length byte, the name
// (Windows-1250, every byte shifted by the name shift), a password-length byte and the password
// field: an argon2id hash string, or nothing for a user who has no password yet.
//
// Stores of the earlier form kept the password itself, shifted by the password shift. Such a
// store is taken over at its first read: every password is hashed and the store is rewritten.
// An older store file "ZIZOZU.CCU" (the same bytes, unencoded) is taken over into an empty store
// in the same way and then deleted.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

namespace fs = std::filesystem;

struct UserEntry {
  std::string name;      // UTF-8, compared exactly (case-sensitive)
  std::string password;  // an argon2id hash string; empty: no password yet
  friend bool operator==(const UserEntry&, const UserEntry&) = default;
};

// The two fixed character shifts of the stored forms (added to each byte when storing, modulo 256).
inline constexpr unsigned char kNameShift = 0x17;
inline constexpr unsigned char kPasswordShift = 0x2D;

// The stored (shifted Windows-1250) form of a user name and back; used for fiUserName too.
std::string shiftName(std::string_view utf8Name);
std::string unshiftName(std::string_view shifted);

// The bytes of the store value for a list and back. Decoding tolerates a damaged value: a length
// byte that runs past the end takes the bytes that are there. Decoded password fields are as
// stored (hash strings, or the reversible form of old stores, see takesOverPasswords).
std::string encodeUserEntries(const std::vector<UserEntry>& users);
std::vector<UserEntry> decodeUserEntries(std::string_view bytes);

class UserStore {
 public:
  struct Location {
    fs::path storeFile;   // the ini file of the store
    fs::path legacyFile;  // the older store file, taken over when the store is empty
  };
  // $XDG_CONFIG_HOME/BRENAL/<base name>-Zizozu.ini and $XDG_CONFIG_HOME/BRENAL/ZIZOZU.CCU.
  static Location defaultLocation(std::string_view baseName);

  explicit UserStore(Location location) : loc_(std::move(location)) {}
  const Location& location() const { return loc_; }

  // Fills the list with the store's entries (in store order); true when a store was found. When
  // there is no store and the list is empty, an older store file is taken over first. Throws
  // FileError when the store exists but cannot be read or is damaged: an unreadable store must
  // never pass for an empty one, which would let anybody become the first user.
  bool ReadUsers(std::vector<UserEntry>& users);

  // Writes the list as the store (an empty list writes an empty value). A password field that is
  // not a hash yet is hashed first, so no password ever reaches the disk. False with the message
  // in `error` when the store cannot be written; the previous store is then untouched.
  bool WriteUsers(const std::vector<UserEntry>& users, std::string* error = nullptr);

 private:
  // The raw value, or nothing when the file or the value is missing.
  std::optional<std::string> readValue() const;
  void writeValue(std::string_view bytes) const;
  void takeOverLegacyFile();
  Location loc_;
};

}  // namespace zunda
