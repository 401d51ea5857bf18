// DELETE on a small rig: the question and what it answers, the home scene's
// second question, what goes without a question, and the number screens'
// checks of every number they take.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "controller/tests/store_command_fixture.h"
#include "features/delete/delete.h"
#include "features/objects/objects.h"
#include "features/store/store.h"
#include "features/objects/tests/objects_test_access.h"
#include "tables/help_texts.h"

namespace {
using namespace programmer_test;

constexpr std::uint32_t kScene = 1, kQlist = 9, kCue = 10;
constexpr std::uint8_t kAreYouSure = 66;

class DeleteCommand : public StorePathFixture {
 protected:
  MessageCode Delete() {
    InputEvent e{kFnDelete, 0, 0, event_flags::kKeyEvent};
    return CDelete::Of(*core).DeleteCommand(&e);
  }
  void StoreScenes(std::initializer_list<std::uint32_t> numbers) {
    SetChannel(1, 0xFFFF);
    for (std::uint32_t n : numbers) ASSERT_EQ(CStore::Of(*core).StoreScene(n), msg::SceneStored);
  }
};

TEST_F(DeleteCommand, AnswersToTheQuestion) {
  const struct {
    std::uint8_t key;
    MessageCode result;
    bool gone;
  } cases[] = {
      {kFnEnter, msg::DeleteSuccessful, true},                 // DELETE SUCCESSFUL
      {kFnGo, msg::Cancelled, false},      // any other key cancels
      {kFnReset, msg::AnsweredReset, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.key));
    if (!Exists(kKindLook, 5)) StoreScenes({5});
    PathTo(kScene, 5);
    MessageCode r{};
    EXPECT_EQ(Answered({c.key}, [&] { r = Delete(); }), 1u);
    EXPECT_EQ(core->Display.MessageNumber, kAreYouSure);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(Exists(kKindLook, 5), !c.gone);
    EXPECT_EQ(core->Modes.CurrentMode.load(), c.gone ? screen::kMain : screen::kStoreScene);
    if (!c.gone) {
      EXPECT_EQ(ObjectsTestAccess::State(CObjects::Of(*core)).EntryState, 4);
    }
    ObjectsTestAccess::State(CObjects::Of(*core)).EntryState = 0;
  }
}

TEST_F(DeleteCommand, HomeSceneAsksTwice) {
  StoreScenes({5});
  show_header.HomeScene = 5;
  PathTo(kScene, 5);
  MessageCode r{};
  EXPECT_EQ(Answered({kFnEnter, kFnGo}, [&] { r = Delete(); }), 2u);
  EXPECT_EQ(r, msg::Cancelled);
  EXPECT_TRUE(Exists(kKindLook, 5));
  EXPECT_EQ(Answered({kFnEnter, kFnEnter}, [&] { r = Delete(); }), 2u);
  EXPECT_EQ(r, msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(kKindLook, 5));
}

TEST_F(DeleteCommand, WhatIsDeletedWithoutAQuestion) {
  // Nothing chosen: the delete screen opens.
  core->HomeReset(1);
  EXPECT_EQ(Delete(), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kDelete);
  // A type but no number: nothing to ask about.
  PathTo(kScene, -1);
  EXPECT_EQ(Answered({kFnEnter}, [&] { EXPECT_EQ(Delete(), msg::RecordNotFound); }), 0u);
  // Screen 28's O.K. was the confirmation.
  StoreScenes({6});
  PathTo(kScene, 6);
  core->Modes.CurrentMode = screen::kMoveQlist;
  EXPECT_EQ(Answered({kFnEnter}, [&] { EXPECT_EQ(Delete(), msg::DeleteSuccessful); }), 0u);
  EXPECT_FALSE(Exists(kKindLook, 6));
  // Cue 0 is no cue.
  PathTo(kCue, 0, kQlist, 1);
  EXPECT_EQ(Answered({kFnEnter}, [&] { EXPECT_EQ(Delete(), msg::IllegalNumber); }), 1u);
}

// A missing number in the selection stops the loop with its error; the
// numbers after it are kept.
TEST_F(DeleteCommand, SelectedNumbersStopAtTheFirstFailure) {
  StoreScenes({3, 7});
  PathTo(kScene, 3);
  // Scene 4 is no scene: the selection takes it past the directory's check.
  EXPECT_EQ(core->NumberSelection.Add(kKindLook, 3, 1), msg::Done);
  for (std::uint32_t n : {4u, 7u}) EXPECT_EQ(core->NumberSelection.AddNumber(n), msg::Done);
  MessageCode r{};
  Answered({kFnEnter}, [&] { r = Delete(); });
  EXPECT_EQ(r, msg::RecordNotFound);
  EXPECT_FALSE(Exists(kKindLook, 3));
  EXPECT_TRUE(Exists(kKindLook, 7));
  EXPECT_EQ(core->Path.ObjectNumbers[1], 4) << "the failed number stays on the level";
}

TEST_F(DeleteCommand, DeleteScreensCheckEveryNumberTheyTake) {
  StoreScenes({1, 2});
  struct Case {
    screen::Id screen;
    std::uint8_t key;
    std::uint32_t number;
    MessageCode expected;
  } cases[] = {
      {screen::kDeleteScene, kFnEnter, 1050, msg::Error},  // between the submaster scenes and the scene range
      {screen::kDeleteScene, kFnEnter, 241, msg::Error},
      {screen::kDeleteScene, kFnDelete, 2001, msg::Error},
      {screen::kDeleteChase, kFnEnter, 73, msg::Error},
      {screen::kDeleteGroup, kFnEnter, 61, msg::CantDeleteAutoGroup},
      {screen::kDeleteGroup, kFnDelete, 61, msg::CantDeleteAutoGroup},
      {screen::kDeleteLibrary, kFnEnter, 61, msg::CantDeleteAutoLib},
      {screen::kDeleteEffect, kFnEnter, 49, msg::CantDeleteAutoEffect},
      {screen::kDeleteEffect, kFnDelete, 49, msg::CantDeleteAutoEffect},
      {screen::kDeleteSnap, kFnEnter, 73, msg::Error},
      {screen::kDeleteStep, kFnEnter, 49, msg::Error},
  };
  CDelete& deletion = CDelete::Of(*core);
  for (const Case& c : cases) {
    core->GoToMode(c.screen, 0, 1);
    core->Path.ObjectTypes[core->Path.CurrentLevel] = c.screen == screen::kDeleteStep ? 7 : 1;
    core->SetTypedNumber(static_cast<std::uint16_t>(c.number));
    InputEvent e{c.key, 0, 0, event_flags::kKeyEvent};
    MessageCode r{};
    const std::size_t taken = Answered({kFnEnter}, [&] {
      switch (c.screen) {
        case screen::kDeleteScene: r = deletion.DeleteSceneNumber(&e); break;
        case screen::kDeleteChase: r = deletion.DeleteChaseNumber(&e); break;
        case screen::kDeleteGroup: r = deletion.DeleteGroupNumber(&e); break;
        case screen::kDeleteLibrary: r = deletion.DeleteLibraryNumber(&e); break;
        case screen::kDeleteEffect: r = deletion.DeleteEffectNumber(&e); break;
        case screen::kDeleteSnap: r = deletion.DeleteSnapNumber(&e); break;
        default: r = deletion.DeleteStepNumber(&e); break;
      }
    });
    EXPECT_EQ(r, c.expected) << c.screen << " " << c.number;
    EXPECT_EQ(taken, 0u) << "nothing asked for " << c.screen << " " << c.number;
  }
  // Qlists are numbered as the Qlists are, not as scenes.
  core->GoToMode(screen::kDeleteQlist, 0, 1);
  core->SetTypedNumber(100);
  InputEvent enter{kFnEnter, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(Answered({kFnEnter}, [&] { EXPECT_EQ(deletion.DeleteQlistNumber(&enter), msg::Error); }), 0u);

  // An accepted number is deleted after the question, and the console goes home.
  core->GoToMode(screen::kDeleteScene, 0, 1);
  core->Path.ObjectTypes[1] = 1;
  core->SetTypedNumber(2);
  MessageCode r{};
  EXPECT_EQ(Answered({kFnEnter}, [&] { r = deletion.DeleteSceneNumber(&enter); }), 1u);
  EXPECT_EQ(r, msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(kKindLook, 2));
  EXPECT_TRUE(Exists(kKindLook, 1));
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
}

// In help mode DELETE shows the text of the kind on the level and does
// nothing else: on the scene screen a typed number stays typed, no scene is
// opened and the editor stays shut.
TEST_F(DeleteCommand, HelpModeDeleteOnTheSceneScreenOnlyShowsItsText) {
  StoreScenes({5});
  core->GoToMode(screen::kScene, 0, 1);
  core->Path.ObjectTypes[1] = kScene;
  core->Path.ObjectNumbers[1] = -1;
  Type(5);
  ASSERT_EQ(core->Entry.TypedNumber, 5u);
  core->Flags.EditFlag = 0;
  core->Help.State = 1;
  Key(kFnDelete);
  EXPECT_EQ(core->Help.State.load(), 2u);
  EXPECT_EQ(core->InfoText.Text(), std::string_view(HelpTexts[kHelpDelete + kScene]).substr(5));
  EXPECT_EQ(core->Entry.TypedNumber, 5u) << "the typed number stays for the key after help";
  EXPECT_EQ(core->Path.ObjectNumbers[1], -1) << "no scene was opened";
  EXPECT_EQ(core->Flags.EditFlag, 0);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kScene);
}

}  // namespace
