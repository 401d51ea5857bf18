/*
 * Tests the password-screen functions directly on a UserTable backed by a MemoryCodeStore, with no
 * console. The tests cover digit entry and backspace, log-on with user codes and the master code,
 * the guard's growing waits between wrong tries, storing user codes, and the panel texts, which
 * must never contain a code.
 */
#include "features/users/password_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "controller/tests/memory_code_store.h"
#include "controller/user_table.h"

using MemoryStore = MemoryCodeStore;

TEST(PasswordScreens, DigitEntryAndBackspace) {
  PasswordEntryState s;
  for (std::uint32_t d : {1u, 2u, 3u, 4u, 5u}) AppendPasswordDigit(s, d);
  // 1, 2, 3 and 4 fill the entry; the fifth digit restarts it at 5, so the 0 and 7 typed next give
  // 507.
  EXPECT_EQ(s.entry, 5u);  // a fifth digit starts again
  for (std::uint32_t d : {0u, 7u}) AppendPasswordDigit(s, d);
  EXPECT_EQ(s.entry, 507u);
  EXPECT_FALSE(PasswordBackspace(s));
  EXPECT_EQ(s.entry, 50u);
  s.entry = 0;
  EXPECT_TRUE(PasswordBackspace(s));  // empty: leave the screen

  // The start-up lock is left only with a right code.
  PasswordEntryState lock{0, true};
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
    // Every case starts as the start-up lock, so startup_lock afterwards shows whether the lock
    // was left.
    PasswordEntryState s{c.entry, true};
    PasswordCheck check = ConfirmPassword(users, s, 0);
    EXPECT_EQ(check.result, c.result) << c.entry;
    // Only Done counts as accepted. The empty entry is refused like a wrong code, and a refused
    // code leaves the current user as it was.
    EXPECT_EQ(check.accepted, c.result == msg::Done) << c.entry;
    EXPECT_EQ(s.entry, 0u);
    EXPECT_EQ(s.startup_lock, !check.accepted) << c.entry;
    EXPECT_EQ(users.Current(), c.user_after) << c.entry;
  }

  users.SetCurrent(1);
  PasswordEntryState master{3954, true};
  EXPECT_TRUE(ConfirmPassword(users, master, 0).accepted);
  EXPECT_EQ(users.Current(), 0u);
  // The master code logged on the Programmer and reset that user's code, so the Programmer's
  // former code no longer logs in.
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
  // The first two wrong codes cost no wait; the third starts a 1000 ms wait.
  EXPECT_EQ(users.Guard().WaitLeftMs(now), 0u);  // a few tries are free
  EXPECT_FALSE(confirm(1111));
  EXPECT_EQ(users.Guard().WaitLeftMs(now), 1000u);
  // During the wait the right code is refused and the user stays the same.
  EXPECT_FALSE(confirm(4739));  // even the right code waits
  EXPECT_EQ(users.Current(), 0u);
  now += 1000;
  EXPECT_FALSE(confirm(2222));
  EXPECT_EQ(users.Guard().WaitLeftMs(now), 2000u);  // each wrong code doubles it
  now += 2000;
  EXPECT_FALSE(confirm(3333));
  EXPECT_EQ(users.Guard().WaitLeftMs(now), 4000u);
  // The wait counts down with the tick: one second later, 3000 of 4000 ms are left.
  EXPECT_EQ(users.Guard().WaitLeftMs(now + 1000), 3000u);
  now += 4000;
  users.SetCurrent(1);
  EXPECT_TRUE(confirm(4739));
  EXPECT_EQ(users.Current(), 0u);
  // A success resets the count, so one wrong code afterwards brings no wait.
  EXPECT_FALSE(confirm(1111));  // a right code starts the count again
  EXPECT_EQ(users.Guard().WaitLeftMs(now), 0u);

  LogOnGuard longest;
  for (int i = 0; i < 40; ++i) longest.Failed(0xFFFFFF00u);  // near the wrap of the tick count
  // Forty failures stop at kLongestWaitMs, and the wait still ends on time when the tick passes
  // its wrap.
  EXPECT_EQ(longest.WaitLeftMs(0xFFFFFF00u), LogOnGuard::kLongestWaitMs);
  EXPECT_EQ(longest.WaitLeftMs(0xFFFFFF00u + LogOnGuard::kLongestWaitMs), 0u);

  PasswordEntryState shown{12, true};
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
    // The report names the master code but never its digits.
    EXPECT_EQ(err.find("3954"), std::string::npos);
  }
  MemoryStore off;
  off.values[UserTable::kMasterCodeKey] = "";
  UserTable users(off);
  EXPECT_FALSE(users.IsMasterCode(3954));
  users.SetCurrent(1);
  PasswordEntryState s{3954, true};
  EXPECT_FALSE(ConfirmPassword(users, s, 0).accepted);
  // The refused master code leaves the current user, and the users' stored codes still log in.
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
  // Fewer than four digits are refused, and the typed entry is kept for more digits.
  EXPECT_EQ(StoreUserPassword(users, s), msg::IncorrectPassword);
  EXPECT_EQ(s.entry, 999u);
  s.entry = 1000;
  EXPECT_EQ(StoreUserPassword(users, s), msg::UserStored);
  EXPECT_EQ(users.LogIn(1000), 0);

  SelectNextUser(users, s);
  EXPECT_EQ(users.Current(), 1u);
  EXPECT_EQ(s.entry, 0u);
  s.entry = 8642;
  EXPECT_EQ(StoreUserPassword(users, s), msg::UserStored);
  SelectNextUser(users, s);
  EXPECT_EQ(users.Current(), 0u);
  // A fresh UserTable on the same store finds the second user's code, so the code reached the
  // store.
  EXPECT_EQ(UserTable(store).LogIn(8642), 1);

  store.fail_saves = true;
  s.entry = 1234;
  // When the store fails to save, the answer is Error rather than UserStored.
  EXPECT_EQ(StoreUserPassword(users, s), msg::Error);
}

TEST(PasswordScreens, PanelsNeverShowACode) {
  MemoryStore store;
  UserTable users(store);
  PasswordEntryState s{473, false};
  EXPECT_EQ(LockScreenText(s),
            "\n            SYSTEM LOCKED!   \n            Enter Password\n            "
            "***\x93\n\nUse the keypad to type password.");

  std::string panel = UsersPanelText(users, s);
  // The current user's line gets the marker and one star per typed digit; the other user's stored
  // code shows as four stars.
  EXPECT_EQ(panel.substr(0, panel.find("\n\nSelect")),
            "\nProgrammer             \x88***\nOperator               ****");
  for (const char* code : {"473", "4739", "5081"}) {
    // None of the typed or stored codes appears anywhere in the panel.
    EXPECT_EQ(panel.find(code), std::string::npos) << code;
  }
  EXPECT_NE(panel.find("Press \"Store User\" to store the new password."), std::string::npos);
}
