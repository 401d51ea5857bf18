// The common keys' SHIFT actions and the Qlist playback key on the assembled
// console: the keys pass through its key routes to the programmer and the
// playback keys.
#include <gtest/gtest.h>

#include "console/tests/console_test_fixture.h"
#include "controller/console_core.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"

namespace kelvo {
namespace {

class CommonKeys : public test::FiveChannelConsole {};

TEST_F(CommonKeys, ShiftResetKeepsTheProgrammerAsThePreviousContents) {
  CProgrammer::Of(core()).BankA()[0].value = 77;
  core().Keys->SetShift(true);
  EXPECT_EQ(Key(kFnReset), msg::Done);
  core().Keys->SetShift(false);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(core())).Previous[0].value, 77);
}

TEST_F(CommonKeys, QlistPlaybackKeyWithAPendingPlaybackOpensItsStoreScreen) {
  const struct {
    std::uint8_t kind;
    screen::Id screen;
  } rows[] = {{1, screen::kStoreScene}, {2, screen::kStoreChase}, {10, screen::kStoreCue}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kind);
    OnScreen(screen::kMain);
    CPlaybackKeys::Of(core()).SetPendingPlaybackState(r.kind);
    EXPECT_EQ(Key(kFnQlistPlayback), msg::Done);
    EXPECT_EQ(Screen(), r.screen);
  }
  OnScreen(screen::kMain);
  CPlaybackKeys::Of(core()).SetPendingPlaybackState(11);
  EXPECT_EQ(Key(kFnQlistPlayback), msg::IllegalKey) << "no store screen for that kind";
  CPlaybackKeys::Of(core()).SetPendingPlaybackState(0);
}

}  // namespace
}  // namespace kelvo
