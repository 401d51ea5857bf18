// The users menu, the password (lock) screen and the define-password screen,
// the start-up lock and tip.
#include "features/users/users.h"

#include "controller/console_context.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"

namespace {

constexpr std::uint32_t kTipAtStart = 0x800;
constexpr std::uint32_t kPasswordAtStart = 0x2000;

constexpr std::uint32_t kLockDisplay = 49;
constexpr std::uint32_t kUsersDisplay = 50;

bool IsDigitKey(const InputEvent* e) {
  return e->code == kFnKeypad && e->argument >= keypad::kDigit0 && e->argument < keypad::kPoint;
}

}  // namespace

MessageCode CUsers::ShowTip(std::uint32_t pick) {
  SetTipText(core_.InfoText, core_.Tips.PickTip(pick));
  core_.GoToMode(screen::kNotice, 1, 1);
  // Shown as the message of the screen: display mode 21 with "DID YOU KNOW?".
  return msg::DidYouKnow;
}

MessageCode CUsers::EnterStartupScreen() {
  const std::uint32_t flags = core_.Services.Header->SystemFlags.load();
  if (flags & kPasswordAtStart) {
    core_.Display.DisplayMode = kLockDisplay;
    startupTipPending_ = (flags & kTipAtStart) ? 1 : 0;
    password_ = PasswordEntryState{0, true};
    core_.GoToMode(screen::kLock, 0, 1);
    return msg::Done;
  }
  if (flags & kTipAtStart) {
    const MessageCode tip = ShowTip(static_cast<std::uint32_t>(TipPick::kRandom));
    core_.Display.DisplayMode = 21;
    core_.Display.MessageNumber = static_cast<std::uint8_t>(tip.value);
    core_.Display.MessageTimeout = -1;
  }
  return msg::Done;
}

// ---- Screen 156: users menu ----

MessageCode CUsers::OpenDefinePassword(InputEvent*) {
  if (core_.UserAccounts().Current() != UserTable::kProgrammer) return msg::AccessDenied;
  core_.Display.DisplayMode = kUsersDisplay;
  BeginDefinePassword(password_);
  core_.GoToMode(screen::kUserCodes, 0, 1);
  return msg::Done;
}

MessageCode CUsers::OpenUserScreen(InputEvent*) {
  core_.Display.DisplayMode = kLockDisplay;
  password_ = PasswordEntryState{};
  core_.GoToMode(screen::kLock, 0, 1);
  return msg::Done;
}

MessageCode CUsers::TogglePasswordAtStart(InputEvent*) {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  header.SetFlag(kPasswordAtStart, !header.HasFlag(kPasswordAtStart));
  return msg::Done;
}

MessageCode CUsers::LeaveUsersMenu(InputEvent*) {
  // The user stays who logged on: leaving never makes the Programmer current
  // without a code.
  return core_.GoBack();
}

// ---- Screen 157: password, and the start-up lock ----

MessageCode CUsers::TypeCodeDigit(InputEvent* e) { return IsDigitKey(e) ? AppendPasswordDigit(e) : msg::Done; }

MessageCode CUsers::TakeKey(InputEvent*) { return msg::Done; }

std::uint16_t CUsers::LockKeypadHelp(const InputEvent& e) const {
  return e.argument < keypad::kPoint ? KeypadKeyHelp(core_, e) : kKeyTaken;
}

MessageCode CUsers::AppendPasswordDigit(InputEvent* e) {
  // The digit goes through the keypad as every typed digit does, and the
  // typed number is taken back at once. The code takes the digit itself,
  // never a number in tenths.
  core_.ClearTypedNumber();
  // The typed number is taken back at once, so what the keypad made of the
  // digit does not matter.
  static_cast<void>(core_.KeypadEntry(e));
  core_.ClearTypedNumber();
  ::AppendPasswordDigit(password_, e->argument - keypad::kDigit0);
  return msg::Done;
}

MessageCode CUsers::PasswordBackspace(InputEvent*) {
  if (::PasswordBackspace(password_)) return core_.GoBack();
  return msg::Done;
}

MessageCode CUsers::ConfirmPassword(InputEvent*) {
  const PasswordCheck check =
      ::ConfirmPassword(core_.UserAccounts(), password_, core_.Services.Clock->TickCount());
  if (!check.accepted) {
    core_.Display.MessageNumber = 0;
    return check.result;
  }
  // The lock screen is always entered with a push, so there is a screen to go back to, and
  // the code just accepted has lifted the start-up lock.
  static_cast<void>(core_.GoBack());
  if (startupTipPending_ && core_.Services.Header->HasFlag(kTipAtStart)) {
    startupTipPending_ = 0;
    return ShowTip(static_cast<std::uint32_t>(TipPick::kRandom));
  }
  startupTipPending_ = 0;
  return msg::Done;
}

// ---- Screen 158: define password ----

MessageCode CUsers::TypeUserCodeDigit(InputEvent* e) {
  return IsDigitKey(e) ? AppendPasswordDigit(e) : core_.CommonKeyHandler(e);
}

MessageCode CUsers::StoreUserCode(InputEvent*) { return StoreUserPassword(core_.UserAccounts(), password_); }

MessageCode CUsers::SelectNextUserKey(InputEvent*) {
  SelectNextUser(core_.UserAccounts(), password_);
  return msg::Done;
}

MessageCode CUsers::LeaveDefinePassword(InputEvent*) {
  // The define screen walks through the users; leaving it hands the console
  // back to the Programmer, who opened it.
  core_.UserAccounts().SetCurrent(UserTable::kProgrammer);
  return core_.GoBack();
}

// ---- Panels ----

void CUsers::ShowLockScreen() {
  const std::uint32_t wait = core_.UserAccounts().Guard().WaitLeftMs(core_.Services.Clock->TickCount());
  core_.InfoText.AppendString(LockScreenText(password_, wait).c_str());
  core_.Screen.CommandLine.Clear(1);
}

void CUsers::ShowUsersPanel() {
  core_.InfoText.AppendString(UsersPanelText(core_.UserAccounts(), password_).c_str());
}
