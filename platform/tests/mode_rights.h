// Tests of files their user may not read. The tests often run as root, and
// root reads and lists whatever a file's mode says: these take that override
// away, so that a folder of mode 000 is refused as it is for any other user.
// A user who is not root never holds the override: then they do nothing.
#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kelvo::test {

// The rights that let root read files and list folders their modes refuse.
inline constexpr int kModeOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

// While one lives, the calling thread (and the threads it starts meanwhile)
// reads only what the files' modes let it; the override comes back after.
class ModeRightsOnly {
 public:
  ModeRightsOnly() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (const int cap : kModeOverrides) lowered[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
    held_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~ModeRightsOnly() {
    if (held_) syscall(SYS_capset, &header_, saved_);
  }
  ModeRightsOnly(const ModeRightsOnly&) = delete;
  ModeRightsOnly& operator=(const ModeRightsOnly&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool held_ = false;
};

// For the child of a fork, before it runs another program: that program
// reads only what the files' modes let it. Plain system calls only.
inline void DropModeOverridesBeforeExec() {
  for (const int cap : kModeOverrides) prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
}

// Whether DropModeOverridesBeforeExec works here: the override is not held
// at all, or this process may drop it (CAP_SETPCAP).
inline bool ModeOverridesCanBeDropped() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  const bool may_drop = (data[CAP_TO_INDEX(CAP_SETPCAP)].effective & CAP_TO_MASK(CAP_SETPCAP)) != 0;
  for (const int cap : kModeOverrides)
    if (prctl(PR_CAPBSET_READ, cap, 0, 0, 0) == 1 && geteuid() == 0 && !may_drop) return false;
  return true;
}

}  // namespace kelvo::test
