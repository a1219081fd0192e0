#include "users/passwordhash.h"

#include <sodium.h>

#include <atomic>
#include <string>

#include "core/error.h"

namespace zunda {

namespace {

std::atomic<bool> fastHashing{false};

void initSodium() {
  static const int ok = sodium_init();
  if (ok < 0) throw Error("knihovnu libsodium nelze inicializovat");
}

unsigned long long opsLimit() {
  return fastHashing ? crypto_pwhash_argon2id_OPSLIMIT_MIN : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
}
std::size_t memLimit() {
  return fastHashing ? crypto_pwhash_argon2id_MEMLIMIT_MIN : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
}

// A zero-terminated copy of a stored hash string for the C interface.
std::string hashText(std::string_view hash) { return std::string(hash.substr(0, crypto_pwhash_argon2id_STRBYTES - 1)); }

}  // namespace

std::string hashPassword(std::string_view password) {
  initSodium();
  char out[crypto_pwhash_argon2id_STRBYTES];
  if (crypto_pwhash_argon2id_str(out, password.data(), password.size(), opsLimit(), memLimit()) != 0)
    throw Error("pro výpočet otisku hesla není dost paměti");
  return out;
}

bool verifyPassword(std::string_view hash, std::string_view password) {
  if (!isPasswordHash(hash) || hash.size() >= crypto_pwhash_argon2id_STRBYTES) return false;
  initSodium();
  std::string h = hashText(hash);
  return crypto_pwhash_argon2id_str_verify(h.c_str(), password.data(), password.size()) == 0;
}

bool isPasswordHash(std::string_view field) {
  return field.substr(0, sizeof(crypto_pwhash_argon2id_STRPREFIX) - 1) == crypto_pwhash_argon2id_STRPREFIX;
}

bool hashNeedsRehash(std::string_view hash) {
  if (!isPasswordHash(hash) || hash.size() >= crypto_pwhash_argon2id_STRBYTES) return true;
  initSodium();
  std::string h = hashText(hash);
  return crypto_pwhash_argon2id_str_needs_rehash(h.c_str(), opsLimit(), memLimit()) != 0;
}

namespace testing {
void useFastPasswordHashing(bool fast) { fastHashing = fast; }
}  // namespace testing

}  // namespace zunda
