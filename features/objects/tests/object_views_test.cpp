// Viewing an effect alone, picking a library with nothing selected, and the
// common keys' SHIFT actions on a running console.
#include <gtest/gtest.h>

#include "console/tests/console_test_fixture.h"
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/objects/objects.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"
#include "show_data/object_directory.h"

namespace kelvo {
namespace {

constexpr std::uint32_t kEffectType = 6;
constexpr std::uint32_t kDimFade = 61;  // a built-in effect on the dimmer

class ObjectViewsAndCommonKeys : public test::FiveChannelConsole {};

TEST_F(ObjectViewsAndCommonKeys, ViewSoloOfAnEffectFreezesOnceAndLightsItsCells) {
  test::StoreConsoleScene(*system, 1, {100});
  CEngineEntryPoints& ep = *system->EntryPoints();
  ASSERT_EQ(ep.LoadSceneOnSlot(kFirstPotSlot, 1, pb::HowWait), msg::Done);
  OnScreen(11, kEffectType, kDimFade);
  CProgrammer::Of(core()).WorkingSelection()->Select(0);
  Key(kFnView, 1);
  EXPECT_TRUE(CObjects::Of(core()).ViewFrozen()) << "the playbacks were stopped for the view";
  EXPECT_TRUE(CProgrammer::Of(core()).WorkingSelection()->IsSelected(0));
  EXPECT_TRUE(CProgrammer::Of(core()).WorkingSelection()->IsCellSelected(0)) << "the effect's cell is selected";
  EXPECT_NE(CProgrammer::Of(core()).ActiveBank()[0].effect.Prim, 0);
  EXPECT_GT(CProgrammer::Of(core()).ActiveBank()[0].value, 1) << "the selected intensity is up";

  // A plain View neither freezes nor changes the selection.
  TearDown();
  SetUp();
  OnScreen(11, kEffectType, kDimFade);
  CProgrammer::Of(core()).WorkingSelection()->Select(0);
  Key(kFnView, 0);
  EXPECT_FALSE(CObjects::Of(core()).ViewFrozen());
  EXPECT_NE(CProgrammer::Of(core()).ActiveBank()[0].effect.Prim, 0);
}

TEST_F(ObjectViewsAndCommonKeys, LibraryPickedWithNothingSelectedLeavesTheEditorClean) {
  OnScreen(83, 4, -1);
  core().Path.SelectedLibraryBank = 0;
  core().Flags.EditFlag = 1;
  Digits(3);
  Key(kFnEnter);
  EXPECT_EQ(Screen(), 48u) << "the pick screen takes over";
  EXPECT_EQ(core().Flags.EditFlag, 0);
  EXPECT_EQ(core().Path.ObjectNumbers[1], -1) << "the object path is cleared";
  EXPECT_EQ(CProgrammer::Of(core()).WorkingSelection()->HasSelectedCells(), false);
}

TEST_F(ObjectViewsAndCommonKeys, ShiftResetKeepsTheProgrammerAsThePreviousContents) {
  CProgrammer::Of(core()).BankA()[0].value = 77;
  core().Keys->SetShift(true);
  EXPECT_EQ(Key(kFnReset), msg::Done);
  core().Keys->SetShift(false);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(core())).Previous[0].value, 77);
}

TEST_F(ObjectViewsAndCommonKeys, QlistPlaybackKeyWithAPendingPlaybackOpensItsStoreScreen) {
  const struct {
    std::uint8_t kind;
    std::uint32_t screen;
  } rows[] = {{1, 95}, {2, 97}, {10, 96}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kind);
    OnScreen(0);
    CPlaybackKeys::Of(core()).SetPendingPlaybackState(r.kind);
    Key(kFnQlistPlayback);
    EXPECT_EQ(Screen(), r.screen);
  }
  OnScreen(0);
  CPlaybackKeys::Of(core()).SetPendingPlaybackState(11);
  EXPECT_EQ(Key(kFnQlistPlayback), msg::IllegalKey) << "no store screen for that kind";
  CPlaybackKeys::Of(core()).SetPendingPlaybackState(0);
}

}  // namespace
}  // namespace kelvo
