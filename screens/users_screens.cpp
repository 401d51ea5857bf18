// The users menu, the password (lock) screen and the define-password screen,
// the start-up lock and tip, and the rights test of the key actions.
#include "controller/console_core.h"
#include "show_data/show_header.h"
#include "tables/mode_table.h"

namespace {

constexpr std::uint32_t kTipAtStart = 0x800;
constexpr std::uint32_t kPasswordAtStart = 0x2000;

constexpr std::uint32_t kTipScreen = 5;
constexpr std::uint32_t kPasswordScreen = 157;
constexpr std::uint32_t kOptionsMenu = 137;
constexpr std::uint32_t kDefinePasswordScreen = 158;
constexpr std::uint32_t kLockDisplay = 49;
constexpr std::uint32_t kUsersDisplay = 50;

constexpr std::uint32_t kChangeUser = 1;       // kFnUsers arguments
constexpr std::uint32_t kDefinePassword = 2;
constexpr std::uint32_t kEnablePassword = 26;  // kFnOption argument

bool IsDigitKey(const InputEvent* e) {
  return e->code == kFnKeypad && e->argument >= keypad::kDigit0 && e->argument < keypad::kPoint;
}

}  // namespace

UserTable& CConsoleCore::UserAccounts() { return UsersOverride ? *UsersOverride : Users(); }

MessageCode CConsoleCore::CheckRight(std::uint32_t right) {
  return RequireRight(UserAccounts(), right);
}

MessageCode CConsoleCore::ShowTip(std::uint32_t pick) {
  SetTipText(InfoText, Tips.PickTip(pick));
  GoToMode(kTipScreen, 1, 1);
  // Shown as the message of the screen: display mode 21 with "DID YOU KNOW?".
  return msg::DidYouKnow;
}

MessageCode CConsoleCore::EnterStartupScreen() {
  const std::uint32_t flags = Header->SystemFlags.load();
  if (flags & kPasswordAtStart) {
    Display.DisplayMode = kLockDisplay;
    StartupTipPending = (flags & kTipAtStart) ? 1 : 0;
    Password = PasswordEntryState{0, true};
    return GoToMode(kPasswordScreen, 0, 1);
  }
  if (flags & kTipAtStart) {
    ShowTip(static_cast<std::uint32_t>(TipPick::kRandom));
    Display.DisplayMode = 21;
    Display.MessageNumber = static_cast<std::uint8_t>(msg::DidYouKnow);
    Display.MessageTimeout = -1;
  }
  return msg::Done;
}

// ---- Screen 156: users menu ----

MessageCode CConsoleCore::OnUsersMenuKey(InputEvent* e) {
  switch (e->code) {
    case kFnUsers:
      if (e->argument == kChangeUser) return OpenUserScreen();
      if (e->argument == kDefinePassword) {
        if (UserAccounts().Current() != UserTable::kProgrammer) return msg::AccessDenied;
        Display.DisplayMode = kUsersDisplay;
        BeginDefinePassword(Password);
        return GoToMode(kDefinePasswordScreen, 0, 1);
      }
      break;
    case kFnOption:
      if (e->argument == kEnablePassword) return TogglePasswordAtStart();
      break;
    case kFnEnter:
    case kFnBack:
      return LeaveUsersMenu();
    default:
      break;
  }
  // The users menu sits inside System Options, whose keys work here too.
  return RunScreenHandler(kOptionsMenu, e);
}

MessageCode CConsoleCore::OpenUserScreen() {
  Display.DisplayMode = kLockDisplay;
  Password = PasswordEntryState{};
  return GoToMode(kPasswordScreen, 0, 1);
}

MessageCode CConsoleCore::TogglePasswordAtStart() {
  const MessageCode r = CheckRight(RightSystemOptions);
  if (r != msg::Done) return r;
  kelvo::ShowHeader& header = *Header;
  header.SetFlag(kPasswordAtStart, !header.HasFlag(kPasswordAtStart));
  return msg::Done;
}

MessageCode CConsoleCore::LeaveUsersMenu() {
  // The user stays who logged on: leaving never makes the Programmer current
  // without a code.
  return GoBack();
}

// ---- Screen 157: password, and the start-up lock ----

MessageCode CConsoleCore::OnPasswordEntryKey(InputEvent* e) {
  if (IsDigitKey(e)) return AppendPasswordDigit(e);
  switch (e->code) {
    case kFnEnter:
    case kFnBack:
      return ConfirmPassword();
    case kFnClearLast:
      return PasswordBackspace();
    default:
      return msg::Done;  // nothing else works until a code is given
  }
}

MessageCode CConsoleCore::AppendPasswordDigit(InputEvent* e) {
  // The digit goes through the keypad as every typed digit does (in help mode
  // that shows its help), and the typed number is taken back at once. The code
  // takes the digit itself, never a number in tenths.
  ClearTypedNumber();
  const MessageCode r = KeypadEntry(e);
  ClearTypedNumber();
  if (Help.State != 0) return r;
  ::AppendPasswordDigit(Password, e->argument - keypad::kDigit0);
  return msg::Done;
}

MessageCode CConsoleCore::PasswordBackspace() {
  if (::PasswordBackspace(Password)) return GoBack();
  return msg::Done;
}

MessageCode CConsoleCore::ConfirmPassword() {
  const PasswordCheck check = ::ConfirmPassword(UserAccounts(), Password, Clock->TickCount());
  if (!check.accepted) {
    Display.MessageNumber = 0;
    return check.result;
  }
  GoBack();
  if (StartupTipPending && Header->HasFlag(kTipAtStart)) {
    StartupTipPending = 0;
    return ShowTip(static_cast<std::uint32_t>(TipPick::kRandom));
  }
  StartupTipPending = 0;
  return msg::Done;
}

// ---- Screen 158: define password ----

MessageCode CConsoleCore::OnDefinePasswordKey(InputEvent* e) {
  if (IsDigitKey(e)) return AppendPasswordDigit(e);
  switch (e->code) {
    case kFnStore:
      return StoreUserPassword(UserAccounts(), Password);
    case kFnNext:
      SelectNextUser(UserAccounts(), Password);
      return msg::Done;
    case kFnClearLast:
      return PasswordBackspace();
    case kFnBack:
      return LeaveDefinePassword();
    default:
      return CommonKeyHandler(e);
  }
}

MessageCode CConsoleCore::LeaveDefinePassword() {
  // The define screen walks through the users; leaving it hands the console
  // back to the Programmer, who opened it.
  UserAccounts().SetCurrent(UserTable::kProgrammer);
  return GoBack();
}

// ---- Panels ----

void CConsoleCore::ShowLockScreen() {
  const std::uint32_t wait = UserAccounts().Guard().WaitLeftMs(Clock->TickCount());
  InfoText.AppendString(LockScreenText(Password, wait).c_str());
  CommandLine.Clear(1);
}

void CConsoleCore::ShowUsersPanel() {
  InfoText.AppendString(UsersPanelText(UserAccounts(), Password).c_str());
}
