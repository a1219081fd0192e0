// The user store, the login rules, the password change and the administration.
#include <sys/stat.h>

#include "base/configdata.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/hexform.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "test_support.h"
#include "users/login.h"
#include "users/passwordhash.h"
#include "users/useradmin.h"
#include "users/userstore.h"
#include "file_faults.h"

namespace zunda {
namespace {

class UsersTest : public test::TempFolderTest {
 protected:
  // Fast hashing keeps the many hashes of these tests cheap; store is built only here, after the
  // temporary folder exists, and TearDown switches fast hashing off again so it does not carry
  // into other tests.
  void SetUp() override {
    TempFolderTest::SetUp();
    testing::useFastPasswordHashing(true);
    store = UserStore(location());
  }
  void TearDown() override {
    testing::useFastPasswordHashing(false);
    TempFolderTest::TearDown();
  }
  // storeFile is the INI file under BRENAL and legacyFile the older store beside it; both lie
  // inside the temporary folder.
  UserStore::Location location() const { return {folder() / "BRENAL" / "Zunda-Zizozu.ini", folder() / "ZIZOZU.CCU"}; }
  std::vector<UserEntry> read() {
    std::vector<UserEntry> users;
    EXPECT_TRUE(store.ReadUsers(users));
    return users;
  }
  // An entry of the earlier reversible form: name and password shifted.
  static std::string oldEntry(std::string_view name, std::string_view password) {
    std::string out;
    std::string n = shiftName(name);
    // Each part is a one-byte length followed by its bytes: the shifted name, then the CP1250
    // password with kPasswordShift added to each byte.
    out.push_back(static_cast<char>(n.size()));
    out += n;
    std::string p = toCp1250(password);
    out.push_back(static_cast<char>(p.size()));
    for (char c : p) out.push_back(static_cast<char>(static_cast<unsigned char>(c) + kPasswordShift));
    return out;
  }

  // The entries as the store file holds them, without the reader's take-over.
  std::vector<UserEntry> storedEntries() const {
    std::string text = readFileOrThrow(location().storeFile);
    // The value after "CCU=" is hex text; the four characters of the key are skipped, the rest
    // trimmed, decoded and split into entries as stored, with no hashing applied.
    auto at = text.find("CCU=") + 4;
    return decodeUserEntries(*fromHex(trim(text.substr(at))));
  }

  // Built with an empty location only so the fixture can be constructed; SetUp replaces it.
  UserStore store{{}};
};

TEST_F(UsersTest, StoreRoundTripKeepsEntriesOrderAndKeepsOnlyHashes) {
  std::vector<UserEntry> users = {{"Novák", ""}, {"ŽOFIE", hashPassword("tajné")}, {"admin", hashPassword("x")}};
  ASSERT_TRUE(store.WriteUsers(users));
  EXPECT_EQ(read(), users);

  std::string file = readFileOrThrow(location().storeFile);
  // No part of the plain password may appear in the file, and the file may be read and written
  // only by its owner (mode 0600).
  EXPECT_EQ(file.find("tajn"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(location().storeFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A plain password handed to the writer is hashed, never stored as it is.
  ASSERT_TRUE(store.WriteUsers({{"eva", "heslo1"}}));
  auto back = read();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(isPasswordHash(back[0].password));
  EXPECT_TRUE(verifyPassword(back[0].password, "heslo1"));
}

TEST_F(UsersTest, MissingStoreIsEmptyAndFalse) {
  std::vector<UserEntry> users;
  // A missing store reads as false with no users, while a written empty store reads as true, so
  // the two cases stay distinguishable.
  EXPECT_FALSE(store.ReadUsers(users));
  EXPECT_TRUE(users.empty());
  ASSERT_TRUE(store.WriteUsers({}));
  EXPECT_TRUE(store.ReadUsers(users));
  EXPECT_TRUE(users.empty());
}

TEST_F(UsersTest, DamagedStoreIsAnErrorNotAnEmptyStore) {
  fs::create_directories(location().storeFile.parent_path());
  // "0G12" is not hex, so reading throws FileError; Login throws too instead of seeing an empty
  // store, where the first login would create a user.
  writeFileAtomic(location().storeFile, "[Zizozu]\nCCU=0G12\n");
  std::vector<UserEntry> users;
  EXPECT_THROW(store.ReadUsers(users), FileError);
  EXPECT_THROW(Login(store, "kdokoli", "heslo"), FileError);
}

TEST_F(UsersTest, TruncatedValueKeepsWhatIsThere) {
  // A complete entry for "ab" is followed by a length byte of 5 with fewer name bytes after it;
  // the decoder still yields a second entry with the bytes present as its name and an empty
  // password.
  std::string bytes = oldEntry("ab", "") + std::string("\x05", 1) + shiftName("cd");
  auto users = decodeUserEntries(bytes);
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1].name, "cd");
  EXPECT_EQ(users[1].password, "");
}

TEST_F(UsersTest, OldReversibleStoreIsHashedAtFirstRead) {
  fs::create_directories(location().storeFile.parent_path());
  // Two entries in the old form; the first read hashes the shifted password, keeps the empty one
  // empty, and writes the store back.
  std::string bytes = oldEntry("jana", "růže") + oldEntry("petr", "");
  writeFileAtomic(location().storeFile, "[Zizozu]\nCCU=" + toHex(bytes) + "\n");

  auto users = read();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_TRUE(verifyPassword(users[0].password, "růže"));
  EXPECT_EQ(users[1].password, "");
  // Rewritten: the stored form no longer holds the shifted password.
  EXPECT_TRUE(isPasswordHash(storedEntries()[0].password));
  EXPECT_EQ(Login(store, "jana", "růže"), LoginResult::Accepted);
}

TEST_F(UsersTest, OlderStoreFileIsTakenOverAndDeleted) {
  // Only the legacy file exists; reading takes its entry over with the password hashed, writes the
  // new store file and deletes the legacy one.
  writeFileAtomic(location().legacyFile, toCp1250("") + oldEntry("Karel", "abc"));
  auto users = read();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].name, "Karel");
  EXPECT_TRUE(verifyPassword(users[0].password, "abc"));
  EXPECT_FALSE(fs::exists(location().legacyFile));
  EXPECT_TRUE(fs::exists(location().storeFile));
}

TEST_F(UsersTest, FirstLoginAtEmptyStoreCreatesUserAndRefusesThisStart) {
  // An empty password does not create the first user; a non-empty one does, but that start gets
  // FirstUserCreated rather than Accepted, and later logins are accepted only with the same name
  // and password.
  EXPECT_EQ(Login(store, "Eva", ""), LoginResult::Refused);
  EXPECT_EQ(Login(store, "Eva", "pes"), LoginResult::FirstUserCreated);
  EXPECT_EQ(Login(store, "Eva", "pes"), LoginResult::Accepted);
  EXPECT_EQ(Login(store, "Eva", "kočka"), LoginResult::Refused);
  EXPECT_EQ(Login(store, "eva", "pes"), LoginResult::Refused);  // names are case-sensitive
  EXPECT_EQ(Login(store, "Adam", "pes"), LoginResult::Refused);
}

TEST_F(UsersTest, UserWithoutPasswordSetsItAtFirstLogin) {
  ASSERT_TRUE(store.WriteUsers({{"šéf", hashPassword("1")}, {"Jiří", ""}}));
  // An entry with an empty password takes the first password typed for it; from then on only that
  // password is accepted.
  EXPECT_EQ(Login(store, "Jiří", "moje"), LoginResult::Accepted);
  EXPECT_EQ(Login(store, "Jiří", "jiné"), LoginResult::Refused);
  EXPECT_EQ(Login(store, "Jiří", "moje"), LoginResult::Accepted);
}

TEST_F(UsersTest, WeakHashIsMadeAgainAfterLogin) {
  ASSERT_TRUE(store.WriteUsers({{"u", hashPassword("p")}}));
  // The hash was made with fast hashing; with it off, a successful login replaces the weak hash,
  // so the stored one no longer needs rehashing.
  testing::useFastPasswordHashing(false);
  EXPECT_EQ(Login(store, "u", "p"), LoginResult::Accepted);
  EXPECT_FALSE(hashNeedsRehash(read()[0].password));
}

TEST_F(UsersTest, StartCheckRules) {
  ASSERT_TRUE(store.WriteUsers({{"Eva", hashPassword("pes")}}));
  TConfig config;
  config.fiUserPalmes = "staré heslo";

  // Login off: no question, the owner's name for the logs, the old password dropped.
  int asked = 0;
  // ask builds a prompt callback that counts its calls and returns typedName and password, or
  // nothing when the name is empty.
  auto ask = [&](std::string typedName, std::string password) {
    return [&asked, typedName, password](const std::string&) -> std::optional<Credentials> {
      ++asked;
      if (typedName.empty()) return std::nullopt;
      return Credentials{typedName, password};
    };
  };
  auto r = startCheck(config, store, ask("Eva", "pes"), "Vlastník");
  EXPECT_TRUE(r.allowed);
  EXPECT_EQ(r.logUserName, "Vlastník");
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(config.fiUserPalmes.empty());

  // With login on, the prompt is prefilled with fiUserName shifted back, and after a good login
  // the name is stored shifted again and used for the logs.
  config.fiAPActive = true;
  config.fiUserName = shiftName("Eva");
  std::string prefilled;
  r = startCheck(config, store, [&](const std::string& name) -> std::optional<Credentials> {
    prefilled = name;
    return Credentials{"Eva", "pes"};
  }, "Vlastník");
  EXPECT_TRUE(r.allowed);
  EXPECT_EQ(prefilled, "Eva");
  EXPECT_EQ(r.logUserName, "Eva");
  EXPECT_EQ(unshiftName(config.fiUserName), "Eva");

  EXPECT_FALSE(startCheck(config, store, ask("Eva", "kočka"), "V").allowed);
  EXPECT_FALSE(startCheck(config, store, ask("", ""), "V").allowed);  // cancelled

  // The written configuration never carries a password.
  config.fiUserPalmes = "abc";
  // Each written line is checked: the fiUserPalmes line, when present, has an empty value even
  // though the field was set just before.
  for (const auto& line : WriteConfig(config)) {
    if (line.rfind("fiUserPalmes=", 0) == 0) {
      EXPECT_EQ(line, "fiUserPalmes=");
    }
  }
}

TEST_F(UsersTest, TheBackupOfTheConfigurationKeepsNoOldPassword) {
  // A configuration of a version that kept the last user's password (shifted, hex-coded).
  const fs::path file = folder() / "Zunda.dt";
  // The lower-case key under [DEF] is not the setting and stays untouched in the backup; the
  // upper-case key under [CFG] is the one recognised.
  const std::string before =
      "[DEF]\r\nfiUserPalmes=not a setting here\r\n[CFG]\r\nfiUserName=455641\r\nFIUSERPALMES=70657320\r\n"
      "syRunCount=3\r\n[END]\r\n";
  writeFileAtomic(file, before);
  ConfigData data;
  TConfig config;
  data.LoadConfigData(file, config, {});
  TConfig started = config;
  startCheck(started, store, {}, "V");  // the migration: the password is dropped
  std::string error;
  // SaveAllDat keeps the previous file as Zunda.dt.bak, but the backup gets the old value emptied
  // too, and the new file no longer holds it.
  ASSERT_TRUE(data.SaveAllDat(file, started, error)) << error;
  std::string backup = readFileBytes(file.string() + ".bak").value_or("");
  EXPECT_EQ(backup, replaceAll(before, "FIUSERPALMES=70657320", "FIUSERPALMES="));
  EXPECT_EQ(readFileBytes(file).value_or("").find("70657320"), std::string::npos);
  // A clean file becomes the backup as it is.
  std::string clean = readFileBytes(file).value_or("");
  // A second save finds nothing to strip, so the backup equals the file byte for byte and
  // withoutStoredPassword returns nullopt.
  ASSERT_TRUE(data.SaveAllDat(file, started, error)) << error;
  EXPECT_EQ(readFileBytes(file.string() + ".bak"), clean);
  EXPECT_FALSE(withoutStoredPassword(clean).has_value());
}

TEST_F(UsersTest, PasswordChange) {
  ASSERT_TRUE(store.WriteUsers({{"Eva", hashPassword("pes")}, {"Jan", ""}}));
  // New passwords that differ or are empty give NotConfirmed; a wrong old password gives NoMatch
  // and keeps the old one working; a user with no password yet changes it with an empty old
  // password.
  EXPECT_EQ(changePassword(store, "Eva", "pes", "a", "b"), PasswordChange::NotConfirmed);
  EXPECT_EQ(changePassword(store, "Eva", "pes", "", ""), PasswordChange::NotConfirmed);
  EXPECT_EQ(changePassword(store, "Eva", "špatně", "nové", "nové"), PasswordChange::NoMatch);
  EXPECT_EQ(Login(store, "Eva", "pes"), LoginResult::Accepted);
  EXPECT_EQ(changePassword(store, "Eva", "pes", "nové", "nové"), PasswordChange::Changed);
  EXPECT_EQ(Login(store, "Eva", "pes"), LoginResult::Refused);
  EXPECT_EQ(Login(store, "Eva", "nové"), LoginResult::Accepted);
  EXPECT_EQ(changePassword(store, "Jan", "", "j", "j"), PasswordChange::Changed);
  EXPECT_EQ(Login(store, "Jan", "j"), LoginResult::Accepted);

  // A store whose files do not exist holds no users, so any change is NotAdministered.
  UserStore empty({folder() / "jinde.ini", {}});
  EXPECT_EQ(changePassword(empty, "Eva", "pes", "x", "x"), PasswordChange::NotAdministered);
}

TEST_F(UsersTest, FailedWriteIsNotReportedAsChange) {
  ASSERT_TRUE(store.WriteUsers({{"Eva", hashPassword("pes")}}));
  // While fullDisk is active, writes fail, as the WriteFailed result shows; error is filled, and
  // after end() the old password still logs in.
  test::FailingWrites fullDisk(0);
  std::string error;
  EXPECT_EQ(changePassword(store, "Eva", "pes", "x", "x", &error), PasswordChange::WriteFailed);
  fullDisk.end();
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Login(store, "Eva", "pes"), LoginResult::Accepted);
}

TEST_F(UsersTest, AdministrationRenameKeepsPasswordDeleteClearsIt) {
  ASSERT_TRUE(store.WriteUsers({{"Eva", hashPassword("pes")}, {"jan", ""}}));
  TConfig config;
  UserAdministration admin(store, config);
  // Refused: an empty name, an index past the two entries (7 for rename, 2 for remove) and an
  // empty new name.
  EXPECT_FALSE(admin.add(""));
  EXPECT_FALSE(admin.rename(7, "x"));
  EXPECT_FALSE(admin.rename(0, ""));
  EXPECT_FALSE(admin.remove(2));
  ASSERT_TRUE(admin.rename(0, "Eva Nová"));
  ASSERT_TRUE(admin.remove(1));
  ASSERT_TRUE(admin.add("čeněk"));
  // upperCaseNames raises Czech letters too, so "Eva Nová" becomes "EVA NOVÁ" and "čeněk" becomes
  // "ČENĚK"; save writes the users and sets fiAPActive in config. The rename kept Eva's hash, so
  // "pes" still logs in.
  admin.upperCaseNames();
  admin.setLoginActive(true);
  ASSERT_TRUE(admin.save(config));
  EXPECT_TRUE(config.fiAPActive);

  auto users = read();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].name, "EVA NOVÁ");
  EXPECT_EQ(users[1].name, "ČENĚK");
  EXPECT_EQ(Login(store, "EVA NOVÁ", "pes"), LoginResult::Accepted);

  // Deleted and created again: no password, so the next login sets a new one.
  UserAdministration again(store, config);
  // Removing and adding the same name drops the hash: the new entry has no password, so the first
  // login with any password is accepted and sets it.
  again.remove(0);
  again.add("EVA NOVÁ");
  ASSERT_TRUE(again.save(config));
  EXPECT_EQ(Login(store, "EVA NOVÁ", "jiné"), LoginResult::Accepted);
}

}  // namespace
}  // namespace zunda
