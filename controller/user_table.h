// The console's two users, their rights and their access codes.
//
// Codes are kept only as salted hashes, in memory and in the settings file, so a
// code can be checked but never read back; a changed code survives a restart.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "controller/code_hash.h"
#include "platform/kelvo_types.h"

// Rights bits of UserRecord::UserMode; checks test the low byte.
enum UserRight : std::uint32_t {
  RightSaveShows = 1,
  RightLoadShows = 2,
  RightNetworkOutput = 4,
  RightCreatePatch = 8,
  RightPatchDimmers = 16,
  RightPatchFixtures = 32,
  RightSystemOptions = 64,
  RightProgramming = 128,
};

// Four digits are only 10,000 codes: after a few wrong ones every further
// try waits, twice as long each time, until a right code is given.
class LogOnGuard {
 public:
  static constexpr std::uint32_t kFreeTries = 3;
  static constexpr std::uint32_t kFirstWaitMs = 1000;
  static constexpr std::uint32_t kLongestWaitMs = 300000;

  // Milliseconds until the next try is taken (0: it is taken now).
  std::uint32_t WaitLeftMs(std::uint32_t now) const;
  void Failed(std::uint32_t now);
  void Succeeded() { *this = LogOnGuard{}; }

 private:
  std::uint32_t failures_ = 0;
  std::uint32_t since_ = 0;  // tick of the last wrong code
  std::uint32_t wait_ = 0;
};

struct UserRecord {
  std::uint32_t UserMode = RightLoadShows;
  kelvo::CodeHash UserPass;  // empty: no code logs this user in
  char UserName[16] = {};
};

// Where the hashed codes live between runs.
class UserCodeStore {
 public:
  virtual ~UserCodeStore() = default;
  // The stored text of a key; nullopt when the key is not set at all.
  virtual std::optional<std::string> Load(const char* key) = 0;
  virtual bool Save(const char* key, const std::string& value) = 0;
};

namespace kelvo {
class Settings;
}

// A settings file (kelvo.conf) as code store.
class SettingsCodeStore final : public UserCodeStore {
 public:
  explicit SettingsCodeStore(kelvo::Settings& settings) : settings_(settings) {}
  std::optional<std::string> Load(const char* key) override;
  bool Save(const char* key, const std::string& value) override;

 private:
  kelvo::Settings& settings_;
};

class UserTable {
 public:
  static constexpr std::uint32_t kProgrammer = 0;
  static constexpr std::uint32_t kOperator = 1;
  static constexpr std::uint32_t kUserCount = 2;

  // Settings keys of the three codes and the codes used while a key is unset.
  static constexpr const char* kProgrammerCodeKey = "KELVO_PROGRAMMER_CODE";
  static constexpr const char* kOperatorCodeKey = "KELVO_OPERATOR_CODE";
  static constexpr const char* kMasterCodeKey = "KELVO_MASTER_CODE";
  static constexpr std::uint32_t kDefaultProgrammerCode = 4739;
  static constexpr std::uint32_t kDefaultOperatorCode = 5081;
  static constexpr std::uint32_t kDefaultMasterCode = 3954;

  explicit UserTable(UserCodeStore& store);

  // Clears both records and loads the defaults.
  void Reset();
  // Names and rights of the two users, their codes from the store (the built-in
  // code when the store holds none or holds something unreadable), and the
  // Programmer current.
  void SetDefaults();

  // Makes the first user whose code it is current; its index, or -1 with the
  // current user unchanged.
  std::int32_t LogIn(std::uint32_t code);
  // The code that logs in as Programmer when nobody remembers the users' codes;
  // an empty setting turns it off.
  bool IsMasterCode(std::uint32_t code) const;
  // Sets and stores the code of user n; false for another n or when the store
  // cannot keep it (the code in force is then unchanged).
  bool SetCode(std::uint32_t n, std::uint32_t code);
  // The Programmer becomes current and the master code becomes its code.
  void ResetProgrammerCode();

  std::uint32_t Current() const { return current_.load(std::memory_order_relaxed); }
  void SetCurrent(std::uint32_t n);
  const UserRecord& User(std::uint32_t n) const { return users_[n < kUserCount ? n : 0]; }
  // Whether the current user has the right; read by other threads too.
  bool HasRight(std::uint32_t right) const;

  // Wrong codes typed at the log-on, for every screen that takes one.
  LogOnGuard& Guard() { return guard_; }

 private:
  static const char* CodeKey(std::uint32_t n);
  kelvo::CodeHash LoadCode(const char* key, std::uint32_t fallback) const;

  UserCodeStore& store_;
  std::atomic<std::uint32_t> current_{kProgrammer};
  UserRecord users_[kUserCount];
  kelvo::CodeHash master_;
  LogOnGuard guard_;
};

// The program's one user table, over the settings file.
UserTable& Users();

