// The users menu (156), the password screen (157) with the start-up lock, the
// define-password screen (158) and the tip that greets the user at start-up.
// The users' codes and rights are the user table's (controller/user_table.h),
// which the core's rights test reads as well.
#pragma once

#include <cstdint>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/users/password_screens.h"

extern const ScreenKeys UsersScreenKeys, LockScreenKeys, UserCodesScreenKeys;

class CUsers {
 public:
  explicit CUsers(CConsoleContext& core) : core_(core) {}
  CUsers(const CUsers&) = delete;
  CUsers& operator=(const CUsers&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CUsers& Of(CConsoleContext& core) { return core.Units.Get<CUsers>(); }
  static const CUsers& Of(const CConsoleContext& core) { return core.Units.Get<CUsers>(); }

  // The start-up lock holds: the password screen takes the keys until a
  // right code is given.
  bool StartupLocked() const { return password_.startup_lock; }
  // The code typed so far on the password screens (0: nothing typed).
  std::uint32_t PasswordEntry() const { return password_.entry; }
  // A tip is to follow the start-up lock once a right code is given.
  bool StartupTipPending() const { return startupTipPending_ != 0; }

  // Picks a tip, puts it in the info text and opens the tip screen; 147.
  MessageCode ShowTip(std::uint32_t pick);
  // The lock screen or the tip that greets the user at start-up.
  MessageCode EnterStartupScreen();
  // The keys of the users menu (156), the lock screen (157) and the user
  // codes screen (158) (screen_keys.cpp).
  MessageCode OpenUserScreen(InputEvent* event);
  MessageCode OpenDefinePassword(InputEvent* event);
  MessageCode TogglePasswordAtStart(InputEvent* event);
  MessageCode LeaveUsersMenu(InputEvent* event);
  // A digit of the code; the lock screen takes the keypad's other keys and
  // does nothing, the user codes screen leaves them to the common keys.
  MessageCode TypeCodeDigit(InputEvent* event);
  MessageCode TypeUserCodeDigit(InputEvent* event);
  MessageCode AppendPasswordDigit(InputEvent* event);
  MessageCode PasswordBackspace(InputEvent* event);
  MessageCode ConfirmPassword(InputEvent* event);
  // Nothing else works on the lock screen until a code is given.
  MessageCode TakeKey(InputEvent* event);
  MessageCode StoreUserCode(InputEvent* event);
  MessageCode SelectNextUserKey(InputEvent* event);
  MessageCode LeaveDefinePassword(InputEvent* event);
  // The digits have their help on the lock screen; its other keys none.
  std::uint16_t LockKeypadHelp(const InputEvent& event) const;
  // The info panels of the password and define-password screens.
  void ShowLockScreen();
  void ShowUsersPanel();

 private:
  CConsoleContext& core_;
  PasswordEntryState password_;  // the code typed on the password screens
  std::uint8_t startupTipPending_ = 0;
};
