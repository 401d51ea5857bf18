/*
 * Checks the two-user table, its log-on codes and rights, and the password-screen helpers built on
 * it. A table is made over a code store. Most tests use an in-memory store whose saves can be made
 * to fail, and the last test uses a settings-file store in a private config folder. Codes set
 * through SetCode are written as salted hashes and read back by a fresh table over the same store;
 * a user with nothing usable stored keeps the built-in code. The password helpers act on a
 * PasswordEntryState holding the typed digits and a start-up lock flag, and ConfirmPassword
 * records failures in the table's guard, which makes later tries wait.
 */
#include "screens/user_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "platform/settings.h"
#include "screens/password_screens.h"

namespace {

// Apart from the shared in-memory store, this one can be made to fail every save, to test codes
// that cannot be kept.
struct MemoryStore : UserCodeStore {
  std::map<std::string, std::string> values;
  bool fail_saves = false;

  std::optional<std::string> Load(const char* key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool Save(const char* key, const std::string& value) override {
    // A failed save writes nothing, so the map keeps the last value saved.
    if (fail_saves) return false;
    values[key] = value;
    return true;
  }
};

}  // namespace

TEST(UserTable, DefaultUsersLogOnByCode) {
  MemoryStore store;
  UserTable users(store);
  EXPECT_STREQ(users.User(0).UserName, "Programmer");
  EXPECT_STREQ(users.User(1).UserName, "Operator");
  EXPECT_EQ(users.Current(), UserTable::kProgrammer);

  // LogIn returns the index of the user whose code matches and makes that user current; it returns
  // -1 on no match.
  EXPECT_EQ(users.LogIn(5081), 1);
  EXPECT_EQ(users.Current(), UserTable::kOperator);
  EXPECT_EQ(users.LogIn(1234), -1);  // wrong code: current user kept
  EXPECT_EQ(users.Current(), UserTable::kOperator);
  EXPECT_EQ(users.LogIn(3954), -1);  // the master code is no user's code
  EXPECT_EQ(users.LogIn(4739), 0);
  EXPECT_EQ(users.Current(), UserTable::kProgrammer);
  EXPECT_TRUE(users.IsMasterCode(3954));
  EXPECT_FALSE(users.IsMasterCode(4739));
  EXPECT_TRUE(store.values.empty());  // defaults are not written out
}

TEST(UserTable, RightsOfTheTwoUsers) {
  MemoryStore store;
  UserTable users(store);
  const std::uint32_t all[] = {RightSaveShows,     RightLoadShows,    RightNetworkOutput,
                               RightCreatePatch,   RightPatchDimmers, RightPatchFixtures,
                               RightSystemOptions, RightProgramming};
  // The Programmer holds every right, so each answers Done.
  for (std::uint32_t r : all) EXPECT_EQ(RequireRight(users, r), msg::Done) << r;

  users.LogIn(5081);
  for (std::uint32_t r : all) {
    // The Operator keeps only the right to load shows; every other right answers AccessDenied.
    EXPECT_EQ(RequireRight(users, r), r == RightLoadShows ? msg::Done : msg::AccessDenied) << r;
  }
  EXPECT_FALSE(users.HasRight(0x100));  // only the low byte carries rights
}

TEST(UserTable, CodesAreStoredHashedAndSurviveARestart) {
  MemoryStore store;
  {
    // The inner scope ends the first table, so the later table can know the new code only from the
    // store.
    UserTable users(store);
    EXPECT_TRUE(users.SetCode(1, 2468));
    // Index 2 is past the two users and is refused.
    EXPECT_FALSE(users.SetCode(2, 1111));
  }
  const std::string& stored = store.values.at(UserTable::kOperatorCodeKey);
  EXPECT_EQ(stored.find("2468"), std::string::npos);
  // The stored form starts with the pbkdf2-sha256$ prefix and does not contain the code's digits
  // in plain form.
  EXPECT_EQ(stored.rfind("pbkdf2-sha256$", 0), 0u);

  UserTable restarted(store);
  // Once a stored code is read, the Operator's built-in code no longer logs on.
  EXPECT_EQ(restarted.LogIn(5081), -1);
  EXPECT_EQ(restarted.LogIn(2468), 1);
  EXPECT_EQ(restarted.LogIn(4739), 0);

  // A code the store cannot keep is not taken.
  store.fail_saves = true;
  // When the save fails, the code is not taken in memory either, and the old one stays in force.
  EXPECT_FALSE(restarted.SetCode(0, 1357));
  EXPECT_EQ(restarted.LogIn(1357), -1);
  EXPECT_EQ(restarted.LogIn(4739), 0);
}

TEST(UserTable, UnreadableStoredCodeFallsBackToTheBuiltInCode) {
  MemoryStore store;
  store.values[UserTable::kProgrammerCodeKey] = "4739";  // a code in clear is not taken
  // A hash string with an unreadable body also falls back to the built-in code.
  store.values[UserTable::kMasterCodeKey] = "pbkdf2-sha256$zz";
  UserTable users(store);
  EXPECT_EQ(users.LogIn(4739), 0);
  EXPECT_TRUE(users.IsMasterCode(3954));
}

TEST(UserTable, SameCodeLogsInTheProgrammerAndTheMasterCodeResets) {
  MemoryStore store;
  UserTable users(store);
  users.SetCode(1, 4739);
  users.SetCurrent(1);
  // When two users share a code, LogIn answers 0: the Programmer is matched before the Operator.
  EXPECT_EQ(users.LogIn(4739), 0);

  users.SetCurrent(1);
  // ResetProgrammerCode makes the Programmer current and gives him the master code, saved so that
  // a new table over the same store accepts it too.
  users.ResetProgrammerCode();
  EXPECT_EQ(users.Current(), 0u);
  EXPECT_EQ(users.LogIn(3954), 0);  // the Programmer's code is now the master code
  EXPECT_EQ(UserTable(store).LogIn(3954), 0);
}

TEST(PasswordScreens, DigitEntryAndBackspace) {
  PasswordEntryState s;
  for (std::uint32_t d : {1u, 2u, 3u, 4u, 5u}) AppendPasswordDigit(s, d);
  EXPECT_EQ(s.entry, 5u);  // a fifth digit starts again
  for (std::uint32_t d : {0u, 7u}) AppendPasswordDigit(s, d);
  EXPECT_EQ(s.entry, 507u);
  // Backspace drops the last digit, 507 to 50, and returns false because the screen stays.
  EXPECT_FALSE(PasswordBackspace(s));
  EXPECT_EQ(s.entry, 50u);
  s.entry = 0;
  EXPECT_TRUE(PasswordBackspace(s));  // empty: leave the screen

  // The start-up lock is left only with a right code.
  PasswordEntryState lock{0, true};
  // Even with nothing typed, backspace under the start-up lock returns false and keeps the lock.
  EXPECT_FALSE(PasswordBackspace(lock));
  EXPECT_TRUE(lock.startup_lock);
}

TEST(PasswordScreens, LogOnWithRightAndWrongCodes) {
  MemoryStore store;
  UserTable users(store);
  struct Case {
    std::uint32_t entry;
    MessageCode result;
    std::uint32_t user_after;
  };
  // Runs in order, starting as Programmer.
  const Case cases[] = {
      {0, msg::IncorrectPassword, 0},     // ENTER with nothing typed
      {5081, msg::Done, 1},
      {1111, msg::IncorrectPassword, 1},  // wrong: user kept
      {4739, msg::Done, 0},
  };
  for (const Case& c : cases) {
    // Every case starts locked. ConfirmPassword always clears the entry and lifts the lock only
    // for a right code.
    PasswordEntryState s{c.entry, true};
    PasswordCheck check = ConfirmPassword(users, s, 0);
    EXPECT_EQ(check.result, c.result) << c.entry;
    EXPECT_EQ(check.accepted, c.result == msg::Done) << c.entry;
    EXPECT_EQ(s.entry, 0u);
    EXPECT_EQ(s.startup_lock, !check.accepted) << c.entry;
    EXPECT_EQ(users.Current(), c.user_after) << c.entry;
  }

  users.SetCurrent(1);
  PasswordEntryState master{3954, true};
  // The master code, given while the Operator is current, makes the Programmer current and resets
  // his code, so 4739 no longer logs on.
  EXPECT_TRUE(ConfirmPassword(users, master, 0).accepted);
  EXPECT_EQ(users.Current(), 0u);
  EXPECT_EQ(users.LogIn(4739), -1);
}

TEST(PasswordScreens, WrongCodesMakeTheNextTriesWait) {
  MemoryStore store;
  UserTable users(store);
  std::uint32_t now = 0;
  auto confirm = [&](std::uint32_t code) {
    PasswordEntryState s{code, true};
    return ConfirmPassword(users, s, now).accepted;
  };
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(confirm(1111));
  EXPECT_EQ(users.Guard().WaitLeftMs(now), 0u);  // a few tries are free
  EXPECT_FALSE(confirm(1111));
  // The third wrong code starts a wait of 1000 ms from that try.
  EXPECT_EQ(users.Guard().WaitLeftMs(now), 1000u);
  EXPECT_FALSE(confirm(4739));  // even the right code waits
  EXPECT_EQ(users.Current(), 0u);
  now += 1000;
  EXPECT_FALSE(confirm(2222));
  EXPECT_EQ(users.Guard().WaitLeftMs(now), 2000u);  // each wrong code doubles it
  now += 2000;
  EXPECT_FALSE(confirm(3333));
  EXPECT_EQ(users.Guard().WaitLeftMs(now), 4000u);
  // The wait counts down from the failure time, so 1000 ms later 3000 of the 4000 are left.
  EXPECT_EQ(users.Guard().WaitLeftMs(now + 1000), 3000u);
  now += 4000;
  users.SetCurrent(1);
  // After the full wait a right code is taken, and the count starts again.
  EXPECT_TRUE(confirm(4739));
  EXPECT_EQ(users.Current(), 0u);
  EXPECT_FALSE(confirm(1111));  // a right code starts the count again
  EXPECT_EQ(users.Guard().WaitLeftMs(now), 0u);

  LogOnGuard longest;
  for (int i = 0; i < 40; ++i) longest.Failed(0xFFFFFF00u);  // near the wrap of the tick count
  // Forty failures cap the wait at kLongestWaitMs. The wait ends exactly that long after the last
  // failure, even where the end passes the wrap of the 32-bit tick count.
  EXPECT_EQ(longest.WaitLeftMs(0xFFFFFF00u), LogOnGuard::kLongestWaitMs);
  EXPECT_EQ(longest.WaitLeftMs(0xFFFFFF00u + LogOnGuard::kLongestWaitMs), 0u);

  PasswordEntryState shown{12, true};
  // The wait is given in milliseconds and shown in whole seconds: 2500 ms left reads as 3 s.
  EXPECT_NE(LockScreenText(shown, 2500).find("\nWait 3 s for the next try."), std::string::npos);
}

TEST(PasswordScreens, MasterCodeIsReportedAndAnEmptySettingTurnsItOff) {
  MemoryStore store;
  {
    UserTable users(store);
    PasswordEntryState s{3954, true};
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(ConfirmPassword(users, s, 0).accepted);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("master code"), std::string::npos);
    EXPECT_EQ(err.find("3954"), std::string::npos);
  }
  MemoryStore off;
  // An empty stored master setting turns the master code off completely.
  off.values[UserTable::kMasterCodeKey] = "";
  UserTable users(off);
  EXPECT_FALSE(users.IsMasterCode(3954));
  users.SetCurrent(1);
  PasswordEntryState s{3954, true};
  // Refused, so the Operator stays current.
  EXPECT_FALSE(ConfirmPassword(users, s, 0).accepted);
  EXPECT_EQ(users.Current(), 1u);
  EXPECT_EQ(users.LogIn(4739), 0);  // the users' codes are untouched
}

TEST(PasswordScreens, DefiningCodes) {
  MemoryStore store;
  UserTable users(store);
  PasswordEntryState s;
  BeginDefinePassword(s);
  EXPECT_EQ(s.entry, 0u);  // the stored code is never put back on screen
  s.entry = 999;
  // 999 is refused and 1000 taken, so a code needs four digits; a refused entry is kept for
  // correcting.
  EXPECT_EQ(StoreUserPassword(users, s), msg::IncorrectPassword);
  EXPECT_EQ(s.entry, 999u);
  s.entry = 1000;
  // The code is stored for the current user, here the Programmer.
  EXPECT_EQ(StoreUserPassword(users, s), msg::UserStored);
  EXPECT_EQ(users.LogIn(1000), 0);

  // Next makes the following user current and clears the entry.
  SelectNextUser(users, s);
  EXPECT_EQ(users.Current(), 1u);
  EXPECT_EQ(s.entry, 0u);
  s.entry = 8642;
  EXPECT_EQ(StoreUserPassword(users, s), msg::UserStored);
  SelectNextUser(users, s);
  // Next wraps from the last user back to the Programmer.
  EXPECT_EQ(users.Current(), 0u);
  EXPECT_EQ(UserTable(store).LogIn(8642), 1);

  store.fail_saves = true;
  s.entry = 1234;
  // A failed save answers Error.
  EXPECT_EQ(StoreUserPassword(users, s), msg::Error);
}

TEST(PasswordScreens, PanelsNeverShowACode) {
  MemoryStore store;
  UserTable users(store);
  PasswordEntryState s{473, false};
  // The typed entry appears only as one star per digit, three for 473.
  EXPECT_EQ(LockScreenText(s),
            "\n            SYSTEM LOCKED!   \n            Enter Password\n            "
            "***\x93\n\nUse the keypad to type password.");

  std::string panel = UsersPanelText(users, s);
  // Each user's row shows four stars whatever that user's code. The Programmer's row instead shows
  // the current entry as stars behind a marker.
  EXPECT_EQ(panel.substr(0, panel.find("\n\nSelect")),
            "\nProgrammer             \x88***\nOperator               ****");
  // Neither the typed digits nor any user's code appear anywhere in the panel.
  for (const char* code : {"473", "4739", "5081"}) {
    EXPECT_EQ(panel.find(code), std::string::npos) << code;
  }
  EXPECT_NE(panel.find("Press \"Store User\" to store the new password."), std::string::npos);
}

namespace {

// A private config folder for the settings file, given back afterwards.
class TempConfigHome {
 public:
  TempConfigHome() {
    // mkdtemp fills in the XXXXXX in place, so the template must be a writable array.
    char tmpl[] = "/tmp/kelvo-users-XXXXXX";
    path_ = mkdtemp(tmpl);
    // The old value is kept so that the destructor can restore it; if there was none, the variable
    // is unset instead.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
    for (const char* key : {UserTable::kProgrammerCodeKey, UserTable::kOperatorCodeKey,
                            UserTable::kMasterCodeKey}) {
      unsetenv(key);
    }
  }
  ~TempConfigHome() {
    if (old_) {
      setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    // remove_all deletes the folder together with the settings file written in it.
    std::filesystem::remove_all(path_);
  }

 private:
  std::string path_;
  std::optional<std::string> old_;
};

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  // Reads the whole file into a string; a missing file gives an empty one.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(UserTable, ChangedCodesPersistInTheSettingsFile) {
  TempConfigHome home;
  {
    // This block ends with the first table and its settings object, before the file is read.
    kelvo::Settings settings(kelvo::DefaultSettingsFile());
    SettingsCodeStore store(settings);
    UserTable users(store);
    EXPECT_EQ(users.LogIn(4739), 0);  // built-in codes while nothing is set
    ASSERT_TRUE(users.SetCode(0, 2580));
    ASSERT_TRUE(users.SetCode(1, 1470));
  }
  std::string file = ReadFile(kelvo::DefaultSettingsFile());
  EXPECT_NE(file.find("KELVO_PROGRAMMER_CODE"), std::string::npos);
  // The codes are kept only as salted hashes: no value in the file is a code
  // itself (a hash may still contain the same digits by chance).
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    // Takes the text after the first '='; a line without '=' is taken whole, since npos + 1 wraps
    // to 0.
    const std::string value = line.substr(line.find('=') + 1);
    EXPECT_NE(value, "2580") << line;
    EXPECT_NE(value, "1470") << line;
  }

  // A new run reads the settings file afresh.
  kelvo::Settings settings(kelvo::DefaultSettingsFile());
  SettingsCodeStore store(settings);
  UserTable users(store);
  // A table over a fresh Settings read of the file takes only the new codes, while the master code
  // stays built in.
  EXPECT_EQ(users.LogIn(4739), -1);
  EXPECT_EQ(users.LogIn(5081), -1);
  EXPECT_EQ(users.LogIn(1470), 1);
  EXPECT_EQ(users.LogIn(2580), 0);
  EXPECT_TRUE(users.IsMasterCode(3954));
}
