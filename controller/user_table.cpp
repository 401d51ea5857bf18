/*
 * This file holds the two user records (rights mask, hashed code, name), the master code hash and
 * the current-user index, over a `UserCodeStore`. Construction runs `Reset`, then `SetDefaults`,
 * which loads each code through `LoadCode`, using the store or else the built-in code. `SetCode`
 * writes to the store before changing the code in force, and `LogIn` checks the typed code against
 * each user's hash. `LogOnGuard` counts wrong codes and doubles its wait. `Users()` builds one
 * table over the settings instance on first use.
 */
#include "controller/user_table.h"

#include <algorithm>
#include <cstring>

#include "platform/settings.h"

namespace {

// The memset plus copying at most size−1 bytes keeps the name always zero-terminated. Longer names
// are cut to 15 characters.
void SetName(UserRecord& r, const char* name) {
  std::memset(r.UserName, 0, sizeof r.UserName);
  std::strncpy(r.UserName, name, sizeof r.UserName - 1);
}

}  // namespace

std::optional<std::string> SettingsCodeStore::Load(const char* key) { return settings_.Find(key); }

std::uint32_t LogOnGuard::WaitLeftMs(std::uint32_t now) const {
  // Unsigned subtraction still gives the elapsed time across a wrap. For example, since 0xFFFFFF00
  // and now 0x100 gives 0x200.
  const std::uint32_t gone = now - since_;  // the tick count wraps
  return gone < wait_ ? wait_ - gone : 0;
}

void LogOnGuard::Failed(std::uint32_t now) {
  ++failures_;
  since_ = now;
  if (failures_ < kFreeTries) return;
  // The first two failures only record the time. The third sets 1000 ms, then each later failure
  // doubles it (2000, 4000, ...) up to a cap of 300000 ms.
  wait_ = wait_ == 0 ? kFirstWaitMs : std::min(wait_ * 2, kLongestWaitMs);
}

bool SettingsCodeStore::Save(const char* key, const std::string& value) {
  return settings_.Set(key, value);
}

UserTable::UserTable(UserCodeStore& store) : store_(store) { Reset(); }

void UserTable::Reset() {
  for (UserRecord& r : users_) r = UserRecord{};
  master_ = kelvo::CodeHash{};
  SetDefaults();
}

void UserTable::SetDefaults() {
  SetName(users_[kProgrammer], "Programmer");
  users_[kProgrammer].UserMode = 0xFFFFFFFF;
  users_[kProgrammer].UserPass = LoadCode(kProgrammerCodeKey, kDefaultProgrammerCode);
  SetName(users_[kOperator], "Operator");
  users_[kOperator].UserMode = RightLoadShows;
  users_[kOperator].UserPass = LoadCode(kOperatorCodeKey, kDefaultOperatorCode);
  // An empty master-code setting turns the master code off.
  const std::optional<std::string> master = store_.Load(kMasterCodeKey);
  // An unset key or unreadable text falls back to 3954. Only a key set to empty text leaves the
  // empty hash.
  master_ = master && master->empty() ? kelvo::CodeHash{}
                                      : LoadCode(kMasterCodeKey, kDefaultMasterCode);
  current_.store(kProgrammer, std::memory_order_relaxed);
}

kelvo::CodeHash UserTable::LoadCode(const char* key, std::uint32_t fallback) const {
  // An unset key reads as empty text, so it fails `Parse` just like unreadable text. A code stored
  // in clear, such as "4739", is not taken either.
  if (auto stored = kelvo::CodeHash::Parse(store_.Load(key).value_or(""))) return *stored;
  return kelvo::CodeHash::Make(fallback);
}

const char* UserTable::CodeKey(std::uint32_t n) {
  return n == kProgrammer ? kProgrammerCodeKey : kOperatorCodeKey;
}

std::int32_t UserTable::LogIn(std::uint32_t code) {
  // Every code is checked, so the time taken does not tell which one matched.
  bool match[kUserCount];
  // When two users share a code, the lowest index wins, so the Programmer is chosen over the
  // Operator.
  for (std::uint32_t n = 0; n < kUserCount; ++n) match[n] = users_[n].UserPass.Matches(code);
  for (std::uint32_t n = 0; n < kUserCount; ++n) {
    if (match[n]) {
      SetCurrent(n);
      return static_cast<std::int32_t>(n);
    }
  }
  return -1;
}

bool UserTable::IsMasterCode(std::uint32_t code) const { return master_.Matches(code); }

bool UserTable::SetCode(std::uint32_t n, std::uint32_t code) {
  if (n >= kUserCount) return false;
  kelvo::CodeHash hash = kelvo::CodeHash::Make(code);
  // The store is written first. If the save fails, the old hash stays in force.
  if (!store_.Save(CodeKey(n), hash.ToString())) return false;
  users_[n].UserPass = hash;
  return true;
}

void UserTable::ResetProgrammerCode() {
  SetCurrent(kProgrammer);
  users_[kProgrammer].UserPass = master_;
  // Kept like any changed code; the master code is in force even if it is not.
  store_.Save(kProgrammerCodeKey, master_.ToString());
}

void UserTable::SetCurrent(std::uint32_t n) {
  // An out-of-range `n` is ignored, so the current user stays as it was.
  if (n < kUserCount) current_.store(n, std::memory_order_relaxed);
}

bool UserTable::HasRight(std::uint32_t right) const {
  // Masking with 0xFF means bits above the low byte never grant a right. The Programmer's all-ones
  // mask grants all eight rights.
  return (User(Current()).UserMode & right & 0xFF) != 0;
}

// Both function-local statics are built on the first call, the store before the table. C++ makes
// that first construction thread-safe.
UserTable& Users() {
  static SettingsCodeStore store(kelvo::Settings::Instance());
  static UserTable table(store);
  return table;
}

