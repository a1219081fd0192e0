#pragma once
// Password hashes of the user store: argon2id strings made by libsodium's crypto_pwhash_str, with
// the salt and the cost parameters inside the string. A password is never stored in a form that
// gives it back.
#include <string>
#include <string_view>

namespace zunda {

// The argon2id hash string of a UTF-8 password (at most 127 ASCII characters). Throws Error when
// the hashing cannot get its memory.
std::string hashPassword(std::string_view password);

// Whether the password matches the hash string; false for an empty or malformed hash.
bool verifyPassword(std::string_view hash, std::string_view password);

// Whether a stored password field holds a hash string of this kind (rather than an old
// reversible password).
bool isPasswordHash(std::string_view field);

// Whether a verified hash was made with other cost parameters than the current ones and should
// be made again.
bool hashNeedsRehash(std::string_view hash);

namespace testing {
// Makes hashing use the smallest cost libsodium allows, so that tests hash in microseconds.
// Only tests call this.
void useFastPasswordHashing(bool fast);
}  // namespace testing

}  // namespace zunda
