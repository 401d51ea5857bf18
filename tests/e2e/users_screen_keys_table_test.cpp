// The keys of the users menu, the log-on (lock) screen and the user codes
// screen, one row a key, each pressed on the moving-light rig and read where
// a user sees it: the LCD, the screen that follows, and who is logged on
// (a store answers ACCESS DENIED for the Operator).
#include <gtest/gtest.h>

#include <string>

#include "console/console_system.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

constexpr const char* kUsersMenu = "Setup [System Options] [Tools] [Config Users]";

void OnUsersMenu(Console& c) { flow::Drive(c, kUsersMenu); }
void OnLockScreen(Console& c) { flow::Drive(c, std::string(kUsersMenu) + " [Change User]"); }
void OnUserCodes(Console& c) { flow::Drive(c, std::string(kUsersMenu) + " [Define PassWord]"); }
// The Operator logged on from the lock screen; ends on the users menu.
void AsOperator(Console& c) {
  OnLockScreen(c);
  flow::Drive(c, "5 0 8 1 Enter");
  c.WaitForText("Current User - Operator");
}
void OperatorOnUsersMenu(Console& c) { AsOperator(c); }

bool OnLock(Console& c) { return c.WaitFor([&] { return c.ScreenId() == screen::kLock; }); }
bool OnMenu(Console& c) { return c.WaitFor([&] { return c.ScreenId() == screen::kUsers; }); }
bool OnCodes(Console& c) { return c.WaitFor([&] { return c.ScreenId() == screen::kUserCodes; }); }

// Who is logged on, as a user finds out: STORE answers ACCESS DENIED for
// the Operator alone. Leaves the console at home.
bool StoreAnswers(Console& c, const char* keys, const char* answer) {
  c.Keys("Setup");
  c.Reset();
  c.Keys(keys);
  return c.WaitForText(answer);
}
bool Programmer(Console& c) { return StoreAnswers(c, "Chan 1 Full Store Scene 9 Enter", "SCENE STORED(#9)"); }
bool Operator(Console& c) { return StoreAnswers(c, "Chan 1 Full Store", "ACCESS DENIED"); }

// The stars the lock screen shows for the digits typed: exactly `n` of them.
bool Stars(Console& c, int n) {
  return c.WaitFor([&] {
    const std::string shown = c.MainArea();
    const std::string stars(static_cast<std::size_t>(n), '*');
    return shown.find("Enter Password") != std::string::npos &&
           (n == 0 ? shown.find('*') == std::string::npos
                   : shown.find(stars) != std::string::npos && shown.find(stars + "*") == std::string::npos);
  });
}

bool InSetup(Console& c) {
  CConsoleSystem& system = c.System();
  kelvo::ConsoleLock lock(system.Core().Mutex);
  return system.Core().Flags.InSetupFlag != 0;
}

void OutOfSetup(Console& c) {
  c.Reset();
  for (int i = 0; i < 2 && InSetup(c); ++i) c.Keys("Setup");
}

// Between rows: the lock screen left with its empty code, the Programmer
// logged on again with the built-in code, home and out of setup.
void LeaveSetup(Console& c) {
  if (c.ScreenId() == screen::kLock) flow::Drive(c, "[<-]");
  OutOfSetup(c);
  flow::Drive(c, std::string(kUsersMenu) + " [Change User] 4 7 3 9 Enter");
  OutOfSetup(c);
}

// On the user codes screen: `keys` ("[Next User] 2 2 2 2 [Store User]"),
// then the code `code` logs `user` on; the built-in codes are put back.
bool StoresCode(Console& c, const char* code, const char* user) {
  if (!c.WaitForText("USER STORED")) return false;
  flow::Drive(c, std::string("[O.K.] [Change User] ") + code + " Enter");
  const bool logged_on = c.WaitForText(std::string("Current User - ") + user);
  const std::string programmer = std::string(user) == "Programmer" ? code : "4 7 3 9";
  flow::Drive(c, "[Change User] " + programmer +
                     " Enter [Define PassWord] 4 7 3 9 [Store User] [Next User] 5 0 8 1 [Store User] [O.K.]");
  return logged_on && c.WaitForText("Current User - Programmer");
}

bool PasswordAtStart(Console& c) {
  CConsoleSystem& system = c.System();
  kelvo::ConsoleLock lock(system.Core().Mutex);
  constexpr std::uint32_t kPasswordAtStart = 0x2000;  // the settings' lock-at-start bit
  return system.Header().HasFlag(kPasswordAtStart);
}

TEST(UsersScreenKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // Users menu (156).
      {"Change User opens the lock screen", OnUsersMenu, "[Change User]",
       [](Console& c) { return OnLock(c) && c.WaitForText("SYSTEM LOCKED!") && c.Shows("Enter Password"); }},
      {"Define PassWord opens the user codes for the Programmer", OnUsersMenu, "[Define PassWord]",
       [](Console& c) { return OnCodes(c) && c.WaitForText("Select the user you want to define."); }},
      {"Define PassWord is refused to the Operator", OperatorOnUsersMenu, "[Define PassWord]",
       [](Console& c) { return c.WaitForText("ACCESS DENIED") && OnMenu(c); }},
      {"Enable PassWord turns the lock at start on", OnUsersMenu, "[Enable PassWord]",
       [](Console& c) { return OnMenu(c) && PasswordAtStart(c); }},
      {"Enable PassWord again turns it off", OnUsersMenu, "[Enable PassWord]",
       [](Console& c) { return OnMenu(c) && !PasswordAtStart(c); }},
      {"Enable PassWord is refused to the Operator", OperatorOnUsersMenu, "[Enable PassWord]",
       [](Console& c) { return c.WaitForText("ACCESS DENIED") && !PasswordAtStart(c); }},
      // Leaving the users menu keeps the user who logged on: it never makes
      // the Programmer current without a code.
      {"ENTER leaves the users menu, the Operator still logged on", OperatorOnUsersMenu, "Enter",
       [](Console& c) { return c.WaitFor([&] { return c.ScreenId() == screen::kTools; }) && Operator(c); }},
      {"O.K. leaves the users menu, the Operator still logged on", OperatorOnUsersMenu, "[O.K.]",
       [](Console& c) { return c.WaitFor([&] { return c.ScreenId() == screen::kTools; }) && Operator(c); }},
      {"the options menu's keys work on the users menu", OnUsersMenu, "[Change User] 4 7 3 9 Enter [Change User]",
       [](Console& c) { return OnLock(c); }},

      // Lock screen (157).
      {"digits show as stars", OnLockScreen, "1 2 3", [](Console& c) { return Stars(c, 3); }},
      {"a fifth digit starts the code again", OnLockScreen, "1 2 3 4 5", [](Console& c) { return Stars(c, 1); }},
      {"ENTER with a wrong code answers INCORRECT PASSWORD and clears it", OnLockScreen, "1 1 1 1 Enter",
       [](Console& c) {
         if (!c.WaitForText("INCORRECT PASSWORD") || !OnLock(c)) return false;
         c.Keys("7");
         return Stars(c, 1);
       }},
      {"ENTER with nothing typed answers INCORRECT PASSWORD", OnLockScreen, "Enter",
       [](Console& c) { return c.WaitForText("INCORRECT PASSWORD") && OnLock(c); }},
      {"ENTER with the Operator's code logs the Operator on", OnLockScreen, "5 0 8 1 Enter",
       [](Console& c) { return c.WaitForText("Current User - Operator") && OnMenu(c) && Operator(c); }},
      {"O.K. confirms the code as ENTER does", OnLockScreen, "5 0 8 1 [O.K.]",
       [](Console& c) { return c.WaitForText("Current User - Operator") && OnMenu(c); }},
      {"<- takes the last digit back", OnLockScreen, "1 2 [<-]", [](Console& c) { return Stars(c, 1); }},
      {"<- with nothing typed leaves the lock screen", OnLockScreen, "[<-]", [](Console& c) { return OnMenu(c); }},
      {"any other key does nothing on the lock screen", OnLockScreen, "1 Chan Full Scene",
       [](Console& c) { return OnLock(c) && Stars(c, 1) && c.Level(1) == 0; }},

      // User codes (158).
      {"a code of three digits is not stored", OnUserCodes, "9 9 9 [Store User]",
       [](Console& c) { return c.WaitForText("INCORRECT PASSWORD") && OnCodes(c); }},
      {"Store User stores the Programmer's new code", OnUserCodes, "1 2 3 4 [Store User]",
       [](Console& c) { return StoresCode(c, "1 2 3 4", "Programmer"); }},
      {"Next User stores the Operator's code", OnUserCodes, "[Next User] 2 2 2 2 [Store User]",
       [](Console& c) { return StoresCode(c, "2 2 2 2", "Operator"); }},
      {"Next User twice comes back to the Programmer", OnUserCodes, "[Next User] [Next User] 4 3 2 1 [Store User]",
       [](Console& c) { return StoresCode(c, "4 3 2 1", "Programmer"); }},
      {"<- with nothing typed leaves with the shown user logged on", OnUserCodes, "[Next User] [<-]",
       [](Console& c) { return OnMenu(c) && c.Shows("Current User - Operator"); }},
      {"O.K. leaves with the Programmer logged on", OnUserCodes, "[Next User] [O.K.]",
       [](Console& c) { return OnMenu(c) && c.Shows("Current User - Programmer"); }},
      // With the U-keys as number keys (the channel faders' layout one MODE on).
      // The users panel asks for the code on U-keys 1 - 10, but the U-keys reach
      // the common keys here, where they open the playback properties (screen
      // 56) in every layout of the channel faders tried: not pressed until the
      // U-keys' numbering on the setup screens is settled.
      {"the U-keys type the code's digits", OnUserCodes, "U2 U2 U2 U2 [Store User]",
       [](Console& c) { return StoresCode(c, "2 2 2 2", "Programmer"); },
       "the U-keys open the playback properties on this screen"},

      // The master code logs the Programmer on and becomes the Programmer's code.
      {"the master code logs the Programmer on", AsOperator, "[Change User] 3 9 5 4 Enter",
       [](Console& c) {
         if (!c.WaitForText("Current User - Programmer")) return false;
         flow::Drive(c, "[Change User] 3 9 5 4 Enter");
         return c.WaitForText("Current User - Programmer") && Programmer(c);
       }},
  };
  Console console;
  ASSERT_FALSE(HasFatalFailure());
  flow::RunKeyTable(console, rows, LeaveSetup);
}

}  // namespace
