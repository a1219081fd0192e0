#pragma once
// The login at start and the password change, as functions over the user store. The dialogs
// only collect the typed texts and show the messages named here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/config.h"
#include "users/userstore.h"

namespace zunda {

// Messages the hosts show (with the sounds named beside them).
inline constexpr std::string_view kEmptyPasswordMessage =
    "Heslo musí být neprázdné\rJe-li použito poprvé, založte nové.";  // warning, WAVESND37
inline constexpr std::string_view kAccessDeniedMessage = "Přístup do programu byl uživateli odepřen.";  // error, WAVESND37
inline constexpr std::string_view kNotAdministeredMessage = "Uživatel musí být zaveden administrátorem";  // warning
inline constexpr std::string_view kPasswordChangedMessage = "Heslo bylo úspěšně změněno";  // information, WAVESND05

enum class LoginResult {
  Accepted,          // the pair matches an entry (or set the password of a user who had none)
  FirstUserCreated,  // the store was empty: the pair is now its first user, and this start is refused
  Refused,           // no entry matches, or the password is empty
};

// Checks a typed name and password against the store. An empty store takes the pair as its first
// user (and refuses this start); a user without a password takes the typed one as his own. When
// the accepted hash was made with weaker parameters than the current ones it is made again.
// Throws FileError when the store cannot be read.
LoginResult Login(UserStore& store, std::string_view name, std::string_view password);

struct Credentials {
  std::string name;
  std::string password;
};

// The login dialog: gets the name to pre-fill (UTF-8) and returns the typed pair, or nothing when
// the user cancels. The dialog itself refuses an empty password with kEmptyPasswordMessage.
using AskCredentials = std::function<std::optional<Credentials>(const std::string& prefilledName)>;

struct StartCheckResult {
  bool allowed = true;       // false: the start is refused (show kAccessDeniedMessage, write no settings)
  std::string logUserName;   // the user name for the logs and documents
};

// The answer to the engine's password question at start. With fiAPActive set the dialog is asked
// (pre-filled with the stored fiUserName) and the pair checked; on success fiUserName takes the
// typed name. fiUserPalmes is always cleared: the password of the last user is not kept. The log
// user name is the logged-in name, or `ownerName` when the login is off.
StartCheckResult startCheck(TConfig& config, UserStore& store, const AskCredentials& ask,
                            std::string_view ownerName);

enum class PasswordChange {
  NotConfirmed,     // the new password is empty or the two new fields differ: nothing happens
  NotAdministered,  // the store is empty: kNotAdministeredMessage
  NoMatch,          // the name and old password match no entry: nothing happens, nothing is shown
  WriteFailed,      // the store could not be written (message in `error`)
  Changed,          // kPasswordChangedMessage
};

// Changes a user's password: the first entry with the name and the old password (empty old
// password matches a user who has none) takes the new one.
PasswordChange changePassword(UserStore& store, std::string_view name, std::string_view oldPassword,
                              std::string_view newPassword, std::string_view newPasswordAgain,
                              std::string* error = nullptr);

// The full name of the account running the program (its GECOS name, else the login name); it
// stands for the registered owner in documents and logs.
std::string accountFullName();

}  // namespace zunda
