// The users menu (156), the password screen (157) with the start-up lock, the
// define-password screen (158) and the tip that greets the user at start-up.
// The users' codes and rights are the user table's (controller/user_table.h),
// which the core's rights test reads as well.
#pragma once

#include <cstdint>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/users/password_screens.h"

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
  MessageCode OnUsersMenuKey(InputEvent* event);
  MessageCode OpenUserScreen();
  MessageCode TogglePasswordAtStart();
  MessageCode LeaveUsersMenu();
  MessageCode OnPasswordEntryKey(InputEvent* event);
  MessageCode AppendPasswordDigit(InputEvent* event);
  MessageCode PasswordBackspace();
  MessageCode ConfirmPassword();
  MessageCode OnDefinePasswordKey(InputEvent* event);
  MessageCode LeaveDefinePassword();
  // The info panels of the password and define-password screens.
  void ShowLockScreen();
  void ShowUsersPanel();

 private:
  CConsoleContext& core_;
  PasswordEntryState password_;  // the code typed on the password screens
  std::uint8_t startupTipPending_ = 0;
};
