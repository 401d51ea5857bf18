#include <gtest/gtest.h>

#include <string>

#include "controller/console_core.h"
#include "features/users/users.h"
#include "controller/tests/option_screens_fixture.h"

namespace {

constexpr std::uint32_t kTipAtStart = 0x800;
constexpr std::uint32_t kPasswordAtStart = 0x2000;

class ConsoleUsersTest : public OptionScreensTest {
 protected:
  void TypeDigits(const std::string& digits) {
    for (char d : digits) EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + static_cast<std::uint32_t>(d - '0')), msg::Done);
  }
  // Logs on through the password screen opened from the users menu.
  void LogOn(const std::string& code) {
    core->GoToMode(screen::kUsers, 0, 1);
    EXPECT_EQ(Press(kFnUsers, 1), msg::Done);
    TypeDigits(code);
    EXPECT_EQ(Press(kFnEnter), msg::Done);
  }
};

}  // namespace

TEST_F(ConsoleUsersTest, StartUpLockNeedsARightCode) {
  show_header.SetFlag(kPasswordAtStart, true);
  EXPECT_EQ(CUsers::Of(*core).EnterStartupScreen(), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kLock);
  EXPECT_EQ(core->Display.DisplayMode, 49u);


  TypeDigits("1234");
  EXPECT_EQ(Press(kFnEnter), msg::IncorrectPassword);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kLock);
  EXPECT_EQ(CUsers::Of(*core).PasswordEntry(), 0u);

  TypeDigits("5081");
  EXPECT_EQ(core->Entry.TypedNumber, keypad::kNoNumber);  // the keypad's number is taken back at once
  EXPECT_EQ(Press(kFnEnter), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMain);
  EXPECT_EQ(users.Current(), UserTable::kOperator);
}

// Every key that opens a screen elsewhere, the first pass's CE among them,
// finds the lock screen in its way until a right code is given.
TEST_F(ConsoleUsersTest, TheStartUpLockHoldsOnEveryRoadIntoAScreen) {
  show_header.SetFlag(kPasswordAtStart, true);
  EXPECT_EQ(CUsers::Of(*core).EnterStartupScreen(), msg::Done);
  struct Road {
    const char* name;
    std::uint8_t code;
    std::uint32_t argument;
  };
  const Road roads[] = {
      {"CE", kFnCe, 0},           {"SHIFT + CE", kFnCe, 1},     {"<-", kFnClearLast, 0},
      {"RESET", kFnReset, 0},     {"BACK", kFnBack, 0},         {"EDIT", kFnEdit, 0},
      {"SETUP", kFnSetup, 0},     {"Display", kFnDisplay, 1},   {"COPY", kFnCopy, 0},
      {"MOVE", kFnMove, 0},       {"TEXT", kFnText, 0},         {"SMPTE", kFnSmpte, 0},
      {"PB", kFnPb, 0},           {"SCENE", kFnScene, 0},       {"start-up", kFnStartUp, 0},
  };
  for (const Road& road : roads) {
    // Some keys answer INCORRECT PASSWORD and some nothing; the screen is what counts.
    static_cast<void>(Press(road.code, road.argument));
    EXPECT_EQ(core->Modes.CurrentMode, screen::kLock) << road.name;
    EXPECT_TRUE(CUsers::Of(*core).StartupLocked()) << road.name;
  }
}

TEST_F(ConsoleUsersTest, StartFlagsSurviveARestartOfTheCore) {
  show_header.SetFlag(kPasswordAtStart, true);
  core.reset();
  deps.header = &show_header;
  core = std::make_unique<CConsoleCore>(deps);
  EXPECT_TRUE(show_header.HasFlag(kPasswordAtStart));
  EXPECT_EQ(core->Modes.CurrentMode, screen::kLock);  // the new core starts locked
  EXPECT_EQ(core->Display.DisplayMode, 49u);
}

TEST_F(ConsoleUsersTest, AcceptedStartUpCodeShowsTheTip) {
  show_header.SetFlag(kPasswordAtStart, true);
  show_header.SetFlag(kTipAtStart, true);
  EXPECT_EQ(CUsers::Of(*core).EnterStartupScreen(), msg::Done);
  TypeDigits("4739");
  EXPECT_EQ(Press(kFnEnter), msg::DidYouKnow);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kNotice);
  EXPECT_EQ(core->Modes.CurrentSubMode, 1);
  EXPECT_EQ(core->Display.DisplayMode, 21u);
  EXPECT_EQ(core->InfoText.Text().rfind("DID YOU KNOW?\n", 0), 0u);
  EXPECT_FALSE(CUsers::Of(*core).StartupTipPending());
}

TEST_F(ConsoleUsersTest, RightsRefusedWith141) {
  LogOn("5081");
  ASSERT_EQ(users.Current(), UserTable::kOperator);
  EXPECT_EQ(Press(kFnStore), msg::AccessDenied);
  EXPECT_EQ(Press(kFnDelete), msg::AccessDenied);

  core->GoToMode(screen::kUsers, 0, 1);
  EXPECT_EQ(Press(kFnUsers, 2), msg::AccessDenied);    // Define PassWord
  EXPECT_EQ(core->Modes.CurrentMode, screen::kUsers);
  EXPECT_EQ(Press(kFnOption, 26), msg::AccessDenied);  // Enable PassWord
  EXPECT_FALSE(show_header.HasFlag(kPasswordAtStart));

  LogOn("4739");
  EXPECT_NE(Press(kFnStore), msg::AccessDenied);
  core->GoToMode(screen::kUsers, 0, 1);
  EXPECT_EQ(Press(kFnOption, 26), msg::Done);
  EXPECT_TRUE(show_header.HasFlag(kPasswordAtStart));
}

TEST_F(ConsoleUsersTest, LeavingTheUsersMenuKeepsTheUser) {
  core->GoToMode(screen::kMoveScene, 0, 1);
  LogOn("5081");
  EXPECT_EQ(core->Modes.CurrentMode, screen::kUsers);
  EXPECT_EQ(Press(kFnEnter), msg::Done);  // leave the users menu
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMoveScene);
  EXPECT_EQ(users.Current(), UserTable::kOperator);

  // Leaving the password screen without a code keeps the user too.
  core->GoToMode(screen::kUsers, 0, 1);
  EXPECT_EQ(Press(kFnUsers, 1), msg::Done);
  EXPECT_EQ(Press(kFnClearLast), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kUsers);
  EXPECT_EQ(users.Current(), UserTable::kOperator);
}

TEST_F(ConsoleUsersTest, SystemOptionKeysWorkOnTheUsersMenu) {
  core->GoToMode(screen::kUsers, 0, 1);
  EXPECT_EQ(Press(kFnOption, 16), msg::Done);  // an entry of the System Options menu
  EXPECT_EQ(core->Modes.CurrentMode, screen::kTools);
}

TEST_F(ConsoleUsersTest, DefiningACodeOnScreen158) {
  core->GoToMode(screen::kUsers, 0, 1);
  EXPECT_EQ(Press(kFnUsers, 2), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kUserCodes);
  EXPECT_EQ(CUsers::Of(*core).PasswordEntry(), 0u);
  TypeDigits("999");
  EXPECT_EQ(Press(kFnStore), msg::IncorrectPassword);  // fewer than four digits
  EXPECT_EQ(Press(kFnClearLast), msg::Done);
  EXPECT_EQ(Press(kFnClearLast), msg::Done);
  EXPECT_EQ(Press(kFnClearLast), msg::Done);
  EXPECT_EQ(CUsers::Of(*core).PasswordEntry(), 0u);
  TypeDigits("2468");
  EXPECT_EQ(Press(kFnStore), msg::UserStored);
  EXPECT_EQ(Press(kFnNext), msg::Done);
  EXPECT_EQ(users.Current(), UserTable::kOperator);
  EXPECT_EQ(Press(kFnBack), msg::Done);  // O.K. gives the console back to the Programmer
  EXPECT_EQ(users.Current(), UserTable::kProgrammer);
  EXPECT_EQ(users.LogIn(2468), 0);
  EXPECT_EQ(users.LogIn(4739), -1);
}

TEST_F(ConsoleUsersTest, PanelsMaskTheCodes) {
  core->GoToMode(screen::kUsers, 0, 1);
  EXPECT_EQ(Press(kFnUsers, 2), msg::Done);
  TypeDigits("47");
  CUsers::Of(*core).ShowUsersPanel();
  EXPECT_EQ(core->InfoText.Text().find("47"), std::string::npos);
  EXPECT_EQ(core->InfoText.Text().find("5081"), std::string::npos);
  core->InfoText.Clear();
  CUsers::Of(*core).ShowLockScreen();
  EXPECT_NE(core->InfoText.Text().find("**\x93"), std::string::npos);
}

TEST_F(ConsoleUsersTest, TheRefreshShowsTheLockAndUsersPanels) {
  core->Ready = 1;
  std::uint8_t requests = 0;
  show_header.SetFlag(kPasswordAtStart, true);
  EXPECT_EQ(CUsers::Of(*core).EnterStartupScreen(), msg::Done);
  TypeDigits("47");
  core->RefreshDisplays(&requests);
  std::string shown = core->Screen.MessageArea.Text;
  EXPECT_NE(shown.find("SYSTEM LOCKED!"), std::string::npos) << shown;
  EXPECT_NE(shown.find("**\x93"), std::string::npos) << shown;
  TypeDigits("3");  // every digit shows at the next refresh
  core->RefreshDisplays(&requests);
  shown = core->Screen.MessageArea.Text;
  EXPECT_NE(shown.find("***\x93"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("SYSTEM LOCKED!"), shown.rfind("SYSTEM LOCKED!"));  // not appended twice

  TypeDigits("9");
  EXPECT_EQ(Press(kFnEnter), msg::Done);  // 4739 logs on
  core->GoToMode(screen::kUsers, 0, 1);
  EXPECT_EQ(Press(kFnUsers, 2), msg::Done);
  TypeDigits("24");
  core->RefreshDisplays(&requests);
  shown = core->Screen.MessageArea.Text;
  EXPECT_NE(shown.find("Programmer"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\x88**"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Press \"Store User\""), std::string::npos) << shown;
}

// On the scene move prompt the keys all keep their common meaning.
TEST_F(ConsoleUsersTest, KeypadThroughTheConsole) {
  core->GoToMode(screen::kMoveScene, 0, 1);
  TypeDigits("12");
  EXPECT_EQ(core->Entry.TypedNumber, 12);
  core->ClearTypedNumber();

  // Where a cue is typed the number is in tenths.
  core->Path.ObjectTypes[core->Path.CurrentLevel] = 10;
  TypeDigits("12");
  EXPECT_EQ(Press(kFnKeypad, keypad::kPoint), msg::Done);
  TypeDigits("5");
  EXPECT_EQ(core->Entry.TypedNumber, 125);

  // A port typed before the slash lasts until the home reset.
  TypeDigits("2");
  EXPECT_EQ(Press(kFnKeypad, keypad::kSlash), msg::Done);
  EXPECT_TRUE(core->Keypad.slash);
  core->HomeReset(0);
  EXPECT_FALSE(core->Keypad.slash);
  EXPECT_EQ(core->Keypad.port_index, 0xFFFFFFFFu);

  core->GoToMode(screen::kMoveScene, 0, 1);
  core->Help.State = 1;
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 7), msg::Done);
  EXPECT_EQ(core->InfoText.Text().rfind("7\n", 0), 0u);
}

TEST_F(ConsoleUsersTest, PasswordDigitsStayDigits) {
  core->GoToMode(screen::kUsers, 0, 1);
  EXPECT_EQ(Press(kFnUsers, 1), msg::Done);
  // Where cue numbers are typed the keypad works in tenths; a code does not.
  core->Path.ObjectTypes[core->Path.CurrentLevel] = 10;
  TypeDigits("50");
  EXPECT_EQ(CUsers::Of(*core).PasswordEntry(), 50u);

  // In help mode a digit shows its help and types nothing.
  core->Help.State = 1;
  EXPECT_EQ(Press(kFnKeypad, keypad::kDigit0 + 8), msg::Done);
  EXPECT_EQ(CUsers::Of(*core).PasswordEntry(), 50u);
  EXPECT_EQ(core->InfoText.Text().rfind("8\n", 0), 0u);
}

// A screen a right guards may be reached by another road than its menu
// entry (the way back through the screen history, a screen it leads on to):
// the Operator's keys on it are refused there too, and it stays as it was.
TEST_F(OptionScreensTest, EveryKeyOnAGuardedScreenNeedsItsRight) {
  struct Case {
    screen::Id screen;
    std::uint8_t code;
    std::uint32_t argument;
  };
  const Case cases[] = {
      {screen::kDmxAddressPatch, kFnEnter, 0},      // DMX patch: ENTER patches
      {screen::kScrollerAndExternalAddress, kFnDelete, 0},     // scroller patch: unpatch
      {screen::kPatch, kFnStore, 0},      // create and patch: the wizard's add
      {screen::kDmxAddresses, kFnStore, 0},      // addresses for fixtures: set
      {screen::kFixtureProperties, kFnDimmerProperties, 0},
      {screen::kDimmerProperties, kFnGrandMaster, 1},  // GM off
      {screen::kDimmerCurve, kFnUKey, 7},       // a curve
      {screen::kSaveShow, kFnEnter, 0},      // save show
      {screen::kDeleteShow, kFnEnter, 0},      // delete show
      {screen::kClearSystem, kFnClearMemory, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Enter(c.screen);
    AsOperator();
    EXPECT_EQ(Press(c.code, c.argument), msg::AccessDenied);
    EXPECT_EQ(core->Modes.CurrentMode, c.screen);
    // SETUP still leads away.
    EXPECT_EQ(Press(kFnSetup, 0), msg::Done);
    EXPECT_NE(core->Modes.CurrentMode, c.screen);
    users.SetCurrent(UserTable::kProgrammer);
  }
}
