/*
 * Holds the code typed on the lock and define-password screens as a decimal number in
 * PasswordEntryState and turns it into log-ons, stored user codes and panel text. ConfirmPassword
 * asks the users' LogOnGuard before trying any code, falls back to the master code, which resets
 * the Programmer's code, and reports each outcome to the guard. The panels show only one star per
 * typed digit and a fixed four stars for a stored code.
 */
#include "features/users/password_screens.h"

#include <cstdio>

#include "tables/message_table.h"

namespace {

constexpr char kCursorGlyph = '\x93';
constexpr char kMarkerGlyph = '\x88';
constexpr std::size_t kPanelColumn = 12;
constexpr std::size_t kCodeColumn = 23;
constexpr std::uint32_t kShortestCode = 1000;  // four digits

// One '*' per digit typed, so the screen never shows a code.
std::string Stars(std::uint32_t entry) {
  std::string s;
  // Divides by 10 until nothing is left, so 473 gives three stars and an entry of 0 gives an empty
  // string.
  for (; entry != 0; entry /= 10) s += '*';
  return s;
}

std::string Indent(std::size_t column) { return std::string(column, ' '); }

}  // namespace

void AppendPasswordDigit(PasswordEntryState& s, std::uint32_t digit) {
  if (digit > 9) return;
  // A digit that would make a fifth restarts the entry: after 1234, 12340 is at least 9999, so the
  // entry becomes 0 and then 5.
  if (s.entry * 10 >= 9999) s.entry = 0;
  s.entry = s.entry * 10 + digit;
}

bool PasswordBackspace(PasswordEntryState& s) {
  if (s.entry != 0) {
    s.entry /= 10;
    return false;
  }
  return !s.startup_lock;
}

PasswordCheck ConfirmPassword(UserTable& users, PasswordEntryState& s, std::uint32_t now) {
  const std::uint32_t code = s.entry;
  // The entry is cleared before any check, so every return, refused or not, leaves it empty.
  s.entry = 0;
  LogOnGuard& guard = users.Guard();
  // While the guard makes tries wait, even a right code is refused, and the wait is not extended.
  if (guard.WaitLeftMs(now) > 0) return {msg::IncorrectPassword, false};
  if (users.LogIn(code) < 0) {
    if (!users.IsMasterCode(code)) {
      guard.Failed(now);
      return {msg::IncorrectPassword, false};
    }
    users.ResetProgrammerCode();
    // Whoever runs the console should learn that the codes were bypassed.
    std::fprintf(stderr, "KelvoVGA: the master code logged on as Programmer\n");
  }
  guard.Succeeded();
  s.startup_lock = false;
  return {msg::Done, true};
}

MessageCode StoreUserPassword(UserTable& users, const PasswordEntryState& s) {
  if (s.entry < kShortestCode) return msg::IncorrectPassword;
  return users.SetCode(users.Current(), s.entry) ? msg::UserStored : msg::Error;
}

void SelectNextUser(UserTable& users, PasswordEntryState& s) {
  users.SetCurrent((users.Current() + 1) % UserTable::kUserCount);
  s.entry = 0;
}

void BeginDefinePassword(PasswordEntryState& s) { s.entry = 0; }

std::string LockScreenText(const PasswordEntryState& s, std::uint32_t wait_ms) {
  std::string t = "\n";
  t += Indent(kPanelColumn) + "SYSTEM LOCKED!   \n";
  t += Indent(kPanelColumn) + "Enter Password\n";
  t += Indent(kPanelColumn) + Stars(s.entry) + kCursorGlyph;
  t += "\n\nUse the keypad to type password.";
  // The wait is rounded up to whole seconds: 2500 ms shows as 3 s.
  if (wait_ms > 0) t += "\nWait " + std::to_string((wait_ms + 999) / 1000) + " s for the next try.";
  return t;
}

std::string UsersPanelText(const UserTable& users, const PasswordEntryState& s) {
  std::string t = "\n";
  for (std::uint32_t n = 0; n < UserTable::kUserCount; ++n) {
    const UserRecord& user = users.User(n);
    std::string line = user.UserName;
    // Names are padded to kCodeColumn so the marks line up; longer names are kept whole.
    if (line.size() < kCodeColumn) line.resize(kCodeColumn, ' ');
    if (n == users.Current()) {
      line += kMarkerGlyph;
      line += Stars(s.entry);
    } else if (!user.UserPass.Empty()) {
      line += "****";
    }
    t += line + '\n';
  }
  t += "\nSelect the user you want to define.\nUse U-Keys 1 - 10 to enter your password(4 "
       "digits).\nPress \"Store User\" to store the new password.";
  return t;
}
