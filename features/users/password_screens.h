// The password (lock) screen and the define-password screen: code entry,
// log-on and the panels they show.
#pragma once

#include <cstdint>
#include <string>

#include "controller/user_table.h"
#include "platform/kelvo_types.h"
#include "tables/message_table.h"

// The code being typed on the password screens (0: nothing typed) and whether
// the password screen is the start-up lock, which only a right code leaves.
struct PasswordEntryState {
  std::uint32_t entry = 0;
  bool startup_lock = false;
};

// A fifth digit starts the code again.
void AppendPasswordDigit(PasswordEntryState& s, std::uint32_t digit);

// "<-": drops the last digit; true when the entry was empty and the screen is to
// be left, which the start-up lock never allows.
bool PasswordBackspace(PasswordEntryState& s);

// ENTER or O.K. on the password screen at tick `now`. accepted: a user or the
// master code matched; the entry is cleared either way and the start-up lock
// ends on success. While the users' log-on guard makes tries wait, no code is
// tried and the answer is 132. A log-on with the master code is reported on
// stderr.
struct PasswordCheck {
  MessageCode result;
  bool accepted;
};
PasswordCheck ConfirmPassword(UserTable& users, PasswordEntryState& s, std::uint32_t now);

// "Store User": the typed code (four digits) becomes the current user's code.
MessageCode StoreUserPassword(UserTable& users, const PasswordEntryState& s);

// "Next User" on the define screen: the other user becomes the one defined, with
// an empty entry (stored codes cannot be shown).
void SelectNextUser(UserTable& users, PasswordEntryState& s);

// The define screen starts with nothing typed.
void BeginDefinePassword(PasswordEntryState& s);

// Panel texts appended to the info text.
// The lock screen says how long the next try waits, when it does.
std::string LockScreenText(const PasswordEntryState& s, std::uint32_t wait_ms = 0);
std::string UsersPanelText(const UserTable& users, const PasswordEntryState& s);
