// STORE and the store target screens on a small rig: what each object type
// stores, where the console goes afterwards, which question is asked, and
// the keys of the target screens.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controller/tests/store_command_fixture.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "features/system/system.h"
#include "features/store/tests/store_test_access.h"

namespace {
using namespace programmer_test;

constexpr std::uint32_t kScene = 1, kChase = 2, kQlist = 9, kCue = 10;
constexpr std::uint8_t kAreYouSure = 66;

class StoreCommand : public StorePathFixture {
 protected:
  MessageCode Store(std::uint32_t argument) {
    InputEvent e{kFnStore, argument, 0, event_flags::kKeyEvent};
    return CStore::Of(*core).StoreCommand(&e);
  }
};

// Every typed store's answer, the screen it leaves the console on and the
// question it asked, by object type and key.
TEST_F(StoreCommand, BranchesAndTheirEnds) {
  const auto scene12 = [this] {
    SetChannel(1, 0xFFFF);
    ASSERT_EQ(CStore::Of(*core).StoreScene(12), msg::SceneStored);
  };
  const struct Case {
    const char* name;
    std::function<void()> before;
    std::uint32_t type;
    std::int32_t number;
    std::uint32_t parent_type;
    std::int32_t parent;
    std::uint32_t argument;
    std::optional<MessageCode> answer;  // none: nothing is asked
    MessageCode result;
    screen::Id mode;
    std::uint8_t asked;
  } cases[] = {
      {"new scene", [] {}, kScene, 12, 0, -1, 0, {}, msg::SceneStored, screen::kMain, 0},
      {"existing scene asks", scene12, kScene, 12, 0, -1, 0, msg::Done, msg::SceneStored, screen::kMain, kAreYouSure},
      {"cancelled question stays", scene12, kScene, 12, 0, -1, 0, msg::Cancelled, msg::Cancelled, screen::kStoreScene,
       kAreYouSure},
      {"UPDATE never asks", scene12, kScene, 12, 0, -1, 1024, {}, msg::SceneUpdated, screen::kMain, 0},
      {"edited object never asks", [this, scene12] { scene12(); core->Flags.EditFlag = 1; }, kScene, 12, 0,
       -1, 0, {}, msg::SceneStored, screen::kMain, 0},
      {"bad scene number", [] {}, kScene, 241, 0, -1, 0, {}, msg::IllegalNumber, screen::kEditor, 0},
      {"Qlist without STORE+", [] {}, kQlist, 3, 0, -1, 0, {}, msg::IllegalKey, screen::kEditor, 0},
      {"cue without a number", [] {}, kCue, -1, kQlist, 1, 0, {}, msg::Error, screen::kEditor, 0},
      {"cue", [] {}, kCue, 10, kQlist, 1, 0, {}, msg::CueStored, screen::kMain, 0},
      {"cue under UPDATE", [] {}, kCue, 10, kQlist, 1, 1024, {}, msg::CueUpdated, screen::kMain, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core->HomeReset(1);
    EXPECT_EQ(dir_.Clear(), msg::Done);
    c.before();
    PathTo(c.type, c.number, c.parent_type, c.parent);
    SetChannel(1, 0x8000);
    asked.clear();
    const MessageCode r =
        c.answer ? Answering(*c.answer, [&] { return Store(c.argument); }) : Store(c.argument);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(core->Modes.CurrentMode.load(), c.mode);
    EXPECT_EQ(asked, c.asked != 0 ? std::vector<std::uint8_t>{c.asked} : std::vector<std::uint8_t>{});
    if (msg::IsFailure(r)) {
      EXPECT_EQ(core->Path.ObjectNumbers[1], -1) << "the object path is cleared";
    }
    EXPECT_EQ(show_header.LprStoreScn & kNoQuestion, 0);
  }
}

TEST_F(StoreCommand, HelpModeShowsTheTextOfTheKeysBitAndStoresNothing) {
  const struct {
    std::uint32_t argument;
    const char* text;
  } cases[] = {
      {0, "SRTOR:"},
      {16, "Store object and select next"},
      {32, "Store object and select previous"},
      {64, "Capture stage state into object"},
      {1024, "UPDATE"},
  };
  SetChannel(1, 0xFFFF);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    PathTo(kScene, 4);
    core->Help.State = 1;
    InputEvent e{kFnStore, c.argument, 0, event_flags::kKeyEvent};
    core->DispatchInputEvent(&e);
    EXPECT_EQ(core->Help.State, 2u);
    EXPECT_EQ(core->InfoText.Text().rfind(c.text, 0), 0u) << core->InfoText.Text();
    EXPECT_FALSE(Exists(kKindLook, 4));
  }
}

TEST_F(StoreCommand, SelectedNumbersAreStoredInTurn) {
  SetChannel(2, 0xFFFF);
  PathTo(kScene, 3);
  ASSERT_EQ(core->NumberSelection.AddNumber(3), msg::Done);
  ASSERT_EQ(core->NumberSelection.AddNumber(5), msg::Done);
  EXPECT_EQ(Store(0), msg::SceneStored);
  EXPECT_EQ(StoredValue(kKindLook, 3, 2), 255);
  EXPECT_EQ(StoredValue(kKindLook, 5, 2), 255);
}

TEST_F(StoreCommand, ChaseOutsideTheEditorGetsTheStepAfterItsLast) {
  AddChase(2);
  for (std::uint32_t s : {1u, 2u, 5u}) {
    SetChannel(1, 0x4000);
    CStore::Of(*core).StoreOptionsByte() |= kNoQuestion;  // step 2 replaces the blackout step
    ASSERT_TRUE(msg::IsSuccess(CStore::Of(*core).StoreStep(2, s)));
  }
  ASSERT_TRUE(ChaseSteps(2).HasStep(5));
  ASSERT_FALSE(ChaseSteps(2).HasStep(6));
  SetChannel(1, 0xFFFF);
  PathTo(kChase, 2);
  EXPECT_EQ(Store(0), msg::ChaseStored) << "CHASE STORED";
  EXPECT_EQ(StoredValue(kKindStep, 20006, 1), 255);
}

// A step picked on the insert-step screen and left there unstored is where
// the chase's next STORE goes: once, without a question, even over a step
// that is there. A deleted chase or a cleared show forgets it.
TEST_F(StoreCommand, ChaseStoreTakesTheStepPickedToInsertAtOnce) {
  StoreState& store = StoreTestAccess::State(CStore::Of(*core));
  AddChase(2);
  for (std::uint32_t s : {1u, 2u, 5u}) {
    SetChannel(1, 0x4000);
    CStore::Of(*core).StoreOptionsByte() |= kNoQuestion;
    ASSERT_TRUE(msg::IsSuccess(CStore::Of(*core).StoreStep(2, s)));
  }
  core->GoToMode(screen::kChase, 0, 1);
  core->Path.CurrentLevel = 1;
  core->Path.ObjectTypes[1] = kChase;
  core->Path.ObjectNumbers[1] = 2;
  ASSERT_EQ(CObjects::Of(*core).OpenChaseForEdit(), msg::Done);
  Key(kFnStep, 1);  // "Insert Step"
  ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kChaseStep);
  Type(2);
  Key(kFnEnter);  // step 2 into the editor
  EXPECT_EQ(core->Path.ObjectNumbers[2], 2);
  Key(kFnBack);
  Key(kFnBack);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kChase) << "left without storing";

  SetChannel(1, 0xFFFF);
  PathTo(kChase, 2);
  EXPECT_EQ(Answering(msg::AnsweredReset, [&] { return Store(0); }), msg::ChaseStored) << "CHASE STORED";
  EXPECT_TRUE(asked.empty()) << "no question";
  EXPECT_EQ(StoredValue(kKindStep, 20002, 1), 255);
  EXPECT_FALSE(Exists(kKindStep, 20006));
  PathTo(kChase, 2);
  EXPECT_EQ(Answering(msg::AnsweredReset, [&] { return Store(0); }), msg::ChaseStored);
  EXPECT_EQ(StoredValue(kKindStep, 20006, 1), 255) << "then after the last step again";

  store.PendingStep = ChaseStepRef{2, 3};
  PathTo(kChase, 2);
  Answered({kFnEnter}, [&] { Key(kFnDelete); });
  EXPECT_FALSE(Exists(CObjectDirectory::kChase, 2));
  EXPECT_EQ(store.PendingStep.Chase, 0u);
  store.PendingStep = ChaseStepRef{3, 1};
  ASSERT_EQ(CSystem::Of(*core).ClearObjects(false, true), msg::Done);
  EXPECT_EQ(store.PendingStep.Chase, 0u) << "nor does a cleared show keep one";
}

// With the insert-step flag a stored step goes in before the steps from its
// number on, which move up by one; the insert position is used up.
TEST_F(StoreCommand, InsertStepMovesTheLaterStepsUp) {
  AddChase(2);
  for (std::uint32_t s : {1u, 2u}) {
    SetChannel(1, static_cast<std::uint16_t>(0x1000 * s));
    CStore::Of(*core).StoreOptionsByte() |= kNoQuestion;
    ASSERT_TRUE(msg::IsSuccess(CStore::Of(*core).StoreStep(2, s)));
  }
  SetChannel(1, 0xFFFF);
  PathTo(7, 1, kChase, 2);
  core->Prompt.InsertStep = 1;
  StoreTestAccess::State(CStore::Of(*core)).PendingStep = ChaseStepRef{2, 1};
  EXPECT_TRUE(msg::IsSuccess(Store(0)));
  EXPECT_EQ(CStore::Of(*core).PendingStep().Chase, 0u);
  EXPECT_EQ(StoredValue(kKindStep, 20001, 1), 255) << "the new step 1";
  EXPECT_EQ(StoredValue(kKindStep, 20002, 1), 0x10) << "the old step 1";
  EXPECT_EQ(StoredValue(kKindStep, 20003, 1), 0x20) << "the old step 2";
}

// ENTER with AT on the grab screen stores the grabbed look into the chase on
// the object path, as a new step after its last.
TEST_F(StoreCommand, GrabScreenStoresIntoTheChaseOnThePath) {
  AddChase(2);
  SetChannel(1, 0xFFFF);
  CStore::Of(*core).StoreOptionsByte() |= kNoQuestion;
  PathTo(kChase, 2);
  core->GoToMode(screen::kGrabFromEditor, 0, 1);
  core->Path.CurrentLevel = 1;
  core->Path.ObjectTypes[1] = kChase;
  core->Path.ObjectNumbers[1] = 2;
  core->Prompt.AtFlag = 1;
  core->Selections.FixtureSet = 0;  // the channels, on which the grab was made
  InputEvent enter{kFnEnter, 0, 0, event_flags::kKeyEvent};
  EXPECT_TRUE(msg::IsSuccess(core->RunScreenHandler(screen::kGrabFromEditor, &enter)));
  EXPECT_EQ(StoredValue(kKindStep, 20001, 1), 255);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
}

// STORE+ with nothing named: the first free scene, then back to the editor;
// none free is OUT OF MEMORY.
TEST_F(StoreCommand, StorePlusOnTheMainScreenTakesTheFirstFreeScene) {
  SetChannel(1, 0xFFFF);
  ASSERT_EQ(CStore::Of(*core).StoreScene(1), msg::SceneStored);
  core->HomeReset(1);
  SetChannel(1, 0xFFFF);
  EXPECT_EQ(Store(16), msg::SceneStored);
  EXPECT_TRUE(Exists(kKindLook, 2));
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kEditor);
  for (std::uint32_t n = 3; n <= 240; ++n) {
    ObjectHandle h;
    dir_.AllocRecord(h, 64);
    ASSERT_EQ(dir_.Insert(h, kKindLook, 0, n), msg::Done);
  }
  core->HomeReset(1);
  EXPECT_EQ(Store(16), msg::OutOfMemory);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
}

// The keys of a first store: STORE opens the target choice, a digit there
// means a scene, ENTER stores it and the editor comes back cleared.
TEST_F(StoreCommand, StoreDigitEnterStoresASceneFromTheEditor) {
  core->GoToMode(screen::kEditor, 0, 1);
  SetChannel(1, 0xFFFF);
  Key(kFnStore);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kStore);
  Type(7);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kStoreScene);
  Key(kFnEnter);
  EXPECT_EQ(core->Display.MessageNumber, 8) << "SCENE STORED";
  EXPECT_EQ(StoredValue(kKindLook, 7, 1), 255);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kEditor);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Count(), 0u);
}

TEST_F(StoreCommand, NumberScreensRefuseNumbersOutsideTheirRange) {
  const struct {
    std::uint8_t target_key;
    std::uint32_t number;
    MessageCode result;
  } cases[] = {
      {kFnScene, 241, msg::IllegalNumber},
      {kFnGroup, 61, msg::CantEditAutoGroup},
      {kFnEffect, 49, msg::CantEditAutoEffect},
      {kFnChase, 73, msg::Error},
      {kFnSnap, 73, msg::Error},
  };
  SetChannel(1, 0xFFFF);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    core->HomeReset(0);
    Key(kFnStore);
    Key(c.target_key);
    Type(c.number);
    Key(kFnEnter);
    EXPECT_EQ(core->Display.MessageNumber, c.result.value);
  }
  EXPECT_FALSE(Exists(kKindLook, 241));
}

TEST_F(StoreCommand, OptionBitsMapBothWays) {
  const struct {
    std::uint32_t argument;
    std::uint8_t options;
  } to_options[] = {
      {0x400, 0x02}, {0x800, 0x01}, {0x40, 0x04}, {0x840, 0x05}, {0x2000, 0x10},
      {0x1000, 0x40}, {0x1040, 0x44}, {0x4000, 0x08}, {0x8000, 0x80}, {65535, 0},
  };
  for (const auto& c : to_options) EXPECT_EQ(CStore::MapStoreArgToOptions(c.argument), c.options) << c.argument;
  const struct {
    std::uint8_t options;
    std::uint32_t argument;
  } to_argument[] = {
      {0x04, 0x40}, {0x01, 0x800}, {0x03, 0xC00}, {0x02, 0x400}, {0x40, 0x1000},
      {0x10, 0x2000}, {0x08, 0x4000}, {0, 0},
  };
  for (const auto& c : to_argument) EXPECT_EQ(CStore::MapOptionsToStoreArg(c.options), c.argument) << int(c.options);
}

// The next cue follows the last whole cue; a Qlist ending at cue 999 is full.
// STORE+ leaves the next cue as the one the next cue store starts from.
TEST_F(StoreCommand, StorePlusOnACueGoesOnToTheNextWholeCue) {
  const auto cue_in_editor = [this](std::int32_t cue) {
    core->GoToMode(screen::kEditor, 0, 1);
    core->Path.ObjectTypes[1] = kQlist;
    core->Path.ObjectNumbers[1] = 1;
    core->Path.ObjectTypes[2] = kCue;
    core->Path.ObjectNumbers[2] = cue;
    core->Path.CurrentLevel = 2;
  };
  SetChannel(1, 0x8000);
  cue_in_editor(25);
  EXPECT_EQ(Store(16), msg::CueStored);
  EXPECT_TRUE(Exists(CObjectDirectory::kSnap, 10025));
  EXPECT_EQ(CStore::Of(*core).RememberedCue(), 30) << "cue 2.5 goes on to cue 3";
  EXPECT_FALSE(Exists(CObjectDirectory::kSnap, 10030)) << "the next cue is made only by its own store";
  cue_in_editor(40);
  EXPECT_EQ(Store(0), msg::CueStored);
  EXPECT_EQ(CStore::Of(*core).RememberedCue(), 30) << "a plain STORE moves nothing on";
}

TEST_F(StoreCommand, NextCueAfterTheLastWholeCue) {
  SetChannel(1, 0xFFFF);
  ASSERT_NE(CObjects::Of(*core).CreateQlist(1), kNoHandle);
  ASSERT_NE(CObjects::Of(*core).CreateSnap(10125), kNoHandle);  // cue 12.5
  std::uint32_t cue = kNone32;
  EXPECT_EQ(CStore::Of(*core).StoreCueInQlist(1, cue), msg::CueStored);
  EXPECT_EQ(cue, 10130u);
  EXPECT_EQ(StoredValue(kKindLook, 10130, 1), 255);
  ASSERT_NE(CObjects::Of(*core).CreateSnap(19990), kNoHandle);  // cue 999
  cue = kNone32;
  EXPECT_EQ(CStore::Of(*core).StoreCueInQlist(1, cue), msg::EndOfQlist) << "END OF QLIST";
  cue = kNone32;
  EXPECT_EQ(CStore::Of(*core).StoreCueInQlist(73, cue), msg::RecordNotFound);
}

TEST_F(Programmer, StoreKeyStoresTheSceneOnTheObjectPath) {
  SetChannel(1, 0xFFFF);
  const auto path_to_scene_12 = [this] {
    core->Path.ObjectTypes[1] = 1;
    core->Path.ObjectNumbers[1] = 12;
    core->Path.CurrentLevel = 1;
  };
  path_to_scene_12();
  InputEvent store{};
  store.code = kFnStore;
  EXPECT_EQ(CStore::Of(*core).StoreCommand(&store), msg::SceneStored);
  EXPECT_EQ(StoredValue(kKindLook, 12, 1), 255);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
  // UPDATE merges without a question and leaves no No Question behind.
  path_to_scene_12();
  store.argument = 1024;
  EXPECT_EQ(Answering(msg::Done, [&] { return CStore::Of(*core).StoreCommand(&store); }), msg::SceneUpdated);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(show_header.LprStoreScn & kNoQuestion, 0);
}

TEST_F(Programmer, StoreLoopStopsAtTheFirstCancelOrError) {
  const struct {
    std::vector<MessageCode> answers;
    MessageCode expected;
    std::size_t stores;
  } cases[] = {
      {{msg::SceneStored, msg::SceneStored, msg::SceneStored}, msg::SceneStored, 3},
      {{msg::SceneStored, msg::OutOfMemory, msg::SceneStored}, msg::OutOfMemory, 2},
      {{msg::IllegalNumber, msg::OutOfMemory, msg::SceneStored}, msg::IllegalNumber, 1},
      {{msg::SceneStored, msg::Cancelled, msg::SceneStored}, msg::Cancelled, 2},
      {{msg::AnsweredReset, msg::SceneStored, msg::SceneStored}, msg::AnsweredReset, 1},
  };
  for (const auto& c : cases) {
    std::size_t calls = 0;
    const MessageCode r = CStore::Of(*core).StoreEachNumber({1, 2, 3}, [&](std::uint32_t) { return c.answers[calls++]; });
    EXPECT_EQ(r, c.expected);
    EXPECT_EQ(calls, c.stores);
  }
}

}  // namespace

// The store target screens' own keys; what a screen does not take goes to
// the store choice.
TEST_F(StoreCommand, StoreScreensRouteTheirKeys) {
  core->GoToMode(screen::kEditor, 0, 1);
  SetChannel(1, 0xFFFF);
  Key(kFnStore);
  Key(kFnScene);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kStoreScene);
  Type(5);
  Key(kFnStore);
  EXPECT_EQ(core->Display.MessageNumber, 8) << "SCENE STORED";
  EXPECT_TRUE(Exists(kKindLook, 5));

  // TEXT on the effect screen with nothing typed names nothing.
  core->HomeReset(0);
  Key(kFnStore);
  Key(kFnEffect);
  ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kStoreEffect);
  InputEvent text{kFnText, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(core->RunScreenHandler(screen::kStoreEffect, &text), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kStoreEffect);

  // SCENE on the group screen is the store choice's: the scene screen.
  core->HomeReset(0);
  Key(kFnStore);
  Key(kFnGroup);
  ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kStoreGroup);
  Key(kFnScene);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kStoreScene);

  // CHANNEL on the scene screen needs a scene number first.
  InputEvent chan{kFnSelectionKind, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(core->RunScreenHandler(screen::kStoreScene, &chan), msg::IllegalKey);
}
