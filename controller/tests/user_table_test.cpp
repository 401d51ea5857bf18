#include "controller/user_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "controller/tests/memory_code_store.h"
#include "platform/settings.h"

using MemoryStore = MemoryCodeStore;

TEST(UserTable, DefaultUsersLogOnByCode) {
  MemoryStore store;
  UserTable users(store);
  EXPECT_STREQ(users.User(0).UserName, "Programmer");
  EXPECT_STREQ(users.User(1).UserName, "Operator");
  EXPECT_EQ(users.Current(), UserTable::kProgrammer);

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
  for (std::uint32_t r : all) EXPECT_TRUE(users.HasRight(r)) << r;

  users.LogIn(5081);
  for (std::uint32_t r : all) {
    EXPECT_EQ(users.HasRight(r), r == RightLoadShows) << r;
  }
  EXPECT_FALSE(users.HasRight(0x100));  // only the low byte carries rights
}

TEST(UserTable, CodesAreStoredHashedAndSurviveARestart) {
  MemoryStore store;
  {
    UserTable users(store);
    EXPECT_TRUE(users.SetCode(1, 2468));
    EXPECT_FALSE(users.SetCode(2, 1111));
  }
  const std::string& stored = store.values.at(UserTable::kOperatorCodeKey);
  EXPECT_EQ(stored.find("2468"), std::string::npos);
  EXPECT_EQ(stored.rfind("pbkdf2-sha256$", 0), 0u);

  UserTable restarted(store);
  EXPECT_EQ(restarted.LogIn(5081), -1);
  EXPECT_EQ(restarted.LogIn(2468), 1);
  EXPECT_EQ(restarted.LogIn(4739), 0);

  // A code the store cannot keep is not taken.
  store.fail_saves = true;
  EXPECT_FALSE(restarted.SetCode(0, 1357));
  EXPECT_EQ(restarted.LogIn(1357), -1);
  EXPECT_EQ(restarted.LogIn(4739), 0);
}

TEST(UserTable, UnreadableStoredCodeFallsBackToTheBuiltInCode) {
  MemoryStore store;
  store.values[UserTable::kProgrammerCodeKey] = "4739";  // a code in clear is not taken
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
  EXPECT_EQ(users.LogIn(4739), 0);

  users.SetCurrent(1);
  users.ResetProgrammerCode();
  EXPECT_EQ(users.Current(), 0u);
  EXPECT_EQ(users.LogIn(3954), 0);  // the Programmer's code is now the master code
  EXPECT_EQ(UserTable(store).LogIn(3954), 0);
}

namespace {

// A private config folder for the settings file, given back afterwards.
class TempConfigHome {
 public:
  TempConfigHome() {
    char tmpl[] = "/tmp/kelvo-users-XXXXXX";
    path_ = mkdtemp(tmpl);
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
    std::filesystem::remove_all(path_);
  }

 private:
  std::string path_;
  std::optional<std::string> old_;
};

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(UserTable, ChangedCodesPersistInTheSettingsFile) {
  TempConfigHome home;
  {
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
    const std::string value = line.substr(line.find('=') + 1);
    EXPECT_NE(value, "2580") << line;
    EXPECT_NE(value, "1470") << line;
  }

  // A new run reads the settings file afresh.
  kelvo::Settings settings(kelvo::DefaultSettingsFile());
  SettingsCodeStore store(settings);
  UserTable users(store);
  EXPECT_EQ(users.LogIn(4739), -1);
  EXPECT_EQ(users.LogIn(5081), -1);
  EXPECT_EQ(users.LogIn(1470), 1);
  EXPECT_EQ(users.LogIn(2580), 0);
  EXPECT_TRUE(users.IsMasterCode(3954));
}
