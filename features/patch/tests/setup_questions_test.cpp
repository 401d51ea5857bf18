// The setup questions the console asks on its own question screen.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "controller/tests/programmer_fixture.h"
#include "controller/user_table.h"
#include "features/patch/patch.h"
#include "platform/tests/patience.h"

namespace {
using namespace programmer_test;

class SetupQuestions : public Programmer {};

// "USE WIZARD?" is a yes/no question: the question screen shows NO and YES
// while it waits, and NO opens the patch screen without the wizard.
TEST_F(SetupQuestions, UseWizardAsksNoOrYes) {
  std::atomic<std::uint32_t> result{kNone32};
  std::thread asker([&] {
    core->Mutex.Lock();
    result = CPatch::Of(*core).SetupNavigate(3).value;
    core->Mutex.Unlock();
  });
  std::string no, yes;
  const auto deadline = std::chrono::steady_clock::now() + kelvo::testing::kPatience;
  while (no.empty() && std::chrono::steady_clock::now() < deadline) {
    core->Mutex.Lock();
    if (core->Modes.CurrentMode == screen::kQuestion) {
      no = core->Screen.SoftKeys[10].Label;
      yes = core->Screen.SoftKeys[11].Label;
    }
    core->Mutex.Unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The asker pops under the queue semaphore; every producer pushes under it.
  semaphore_.Acquire();
  queue_.Push(InputEvent{kFnSoftKey, 10, 0, event_flags::kKeyEvent});
  semaphore_.Release();
  wake_.Set();
  asker.join();
  EXPECT_EQ(no, "NO");
  EXPECT_EQ(yes, "YES");
  EXPECT_EQ(result.load(), msg::Done.value);
  EXPECT_EQ(CPatch::Of(*core).WizardState() & 0x02, 0) << "no wizard";
  EXPECT_EQ(core->Modes.CurrentMode, screen::kPatch);
}

}  // namespace
