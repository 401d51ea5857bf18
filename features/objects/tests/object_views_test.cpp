// Viewing an effect alone and picking a library with nothing selected, on a
// core over a playing engine.
#include <gtest/gtest.h>

#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "show_data/object_directory.h"

namespace kelvo {
namespace {

constexpr std::uint32_t kEffectType = 6;
constexpr std::uint32_t kDimFade = 61;  // a built-in effect on the dimmer

class ObjectViews : public test::FiveChannels<test::PlayingConsole> {};

TEST_F(ObjectViews, ViewSoloOfAnEffectFreezesOnceAndLightsItsCells) {
  // Scene 1 is loaded waiting on the first pot, so there is a playback for the solo view to
  // freeze.
  test::StoreConsoleScene(*system, 1, {100});
  CEngineEntryPoints& ep = *system->EntryPoints();
  ASSERT_EQ(ep.LoadSceneOnSlot(kFirstPotSlot, 1, pb::HowWait), msg::Done);
  OnScreen(screen::kEffect, kEffectType, kDimFade);
  EXPECT_EQ(CProgrammer::Of(core()).WorkingSelection()->Select(0), msg::Done);
  // Argument 1 is the solo View; argument 0 below is the plain View.
  EXPECT_EQ(Key(kFnView, 1), msg::Done);
  EXPECT_TRUE(CObjects::Of(core()).ViewFrozen()) << "the playbacks were stopped for the view";
  EXPECT_TRUE(CProgrammer::Of(core()).WorkingSelection()->IsSelected(0));
  EXPECT_TRUE(CProgrammer::Of(core()).WorkingSelection()->IsCellSelected(0)) << "the effect's cell is selected";
  EXPECT_NE(CProgrammer::Of(core()).ActiveBank()[0].effect.Prim, 0);
  EXPECT_GT(CProgrammer::Of(core()).ActiveBank()[0].value, 1) << "the selected intensity is up";

  // A plain View neither freezes nor changes the selection.
  TearDown();
  SetUp();
  OnScreen(screen::kEffect, kEffectType, kDimFade);
  EXPECT_EQ(CProgrammer::Of(core()).WorkingSelection()->Select(0), msg::Done);
  EXPECT_EQ(Key(kFnView, 0), msg::Done);
  EXPECT_FALSE(CObjects::Of(core()).ViewFrozen());
  EXPECT_NE(CProgrammer::Of(core()).ActiveBank()[0].effect.Prim, 0);
}

TEST_F(ObjectViews, LibraryPickedWithNothingSelectedLeavesTheEditorClean) {
  // The library category screen has no object number yet (-1). EditFlag is set to 1, so the test
  // can show that the failed pick clears it.
  OnScreen(screen::kLibraryCategory, 4, -1);
  core().Path.SelectedLibraryBank = 0;
  core().Flags.EditFlag = 1;
  Digits(3);
  // Library 3 is not found in bank 0. The pick screen opens, the edit flag and the object path are
  // cleared, and no cells are left selected.
  EXPECT_EQ(Key(kFnEnter), msg::RecordNotFound);
  EXPECT_EQ(Screen(), screen::kLibraryPick) << "the pick screen takes over";
  EXPECT_EQ(core().Flags.EditFlag, 0);
  EXPECT_EQ(core().Path.ObjectNumbers[1], -1) << "the object path is cleared";
  EXPECT_EQ(CProgrammer::Of(core()).WorkingSelection()->HasSelectedCells(), false);
}

}  // namespace
}  // namespace kelvo
