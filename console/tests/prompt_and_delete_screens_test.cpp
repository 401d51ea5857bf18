// The delete screens, the move and copy target prompts and the Qlist store
// keys on a running console: which key reaches which action or message,
// and a few key sequences as the panel sends them.
#include <gtest/gtest.h>

#include "console/tests/console_test_fixture.h"
#include "controller/console_core.h"
#include "controller/store_codes.h"
#include "features/objects/objects.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"
#include "show_data/snap_record.h"

namespace kelvo {
namespace {

using Dir = CObjectDirectory;

// These are the object type numbers placed in the Path arrays and in the rows below.
constexpr std::uint32_t kSceneType = 1, kChaseType = 2, kSnapType = 3, kQlistType = 9, kCueType = 10;
// This marks a row in which no number is typed.
constexpr std::uint32_t kNoTyped = 0xFFFFFFFF;

class PromptAndDeleteScreens : public test::FiveChannelConsole {
 protected:
  CObjectDirectory& dir() { return system->Directory(); }
  // The lookup passes 0 as its second argument and counts any handle other than kNoHandle as
  // present.
  bool Exists(std::uint32_t kind, std::uint32_t n) { return dir().FindObject(kind, 0, n) != kNoHandle; }
  // Cue snaps of Qlist q, numbers in tenths.
  void AddCues(std::uint32_t q, std::initializer_list<std::uint32_t> cues) {
    // The Qlist must exist before its snaps are created.
    ASSERT_NE(CObjects::Of(core()).CreateQlist(q), kNoHandle);
    // The tests rely on PagedNumber(q, cue) being the cue's snap number: Qlist 2, cue 30 is snap
    // 20030.
    for (std::uint32_t cue : cues) ASSERT_NE(CObjects::Of(core()).CreateSnap(PagedNumber(q, cue)), kNoHandle);
  }
  void SetLoop(std::uint32_t id, std::uint32_t link, std::uint32_t count) {
    // The snap is found by its paged number. Its record is pinned through the cursor and given a
    // loop link and a count.
    CObjectCursor c(dir(), dir().FindObject(Dir::kSnap, 0, id));
    SnapRecord(c.Pin(), SnapRecord::kFixedSize).SetLoop(link, count);
  }
  std::uint32_t LinkOf(std::uint32_t id) {
    CObjectCursor c(dir(), dir().FindObject(Dir::kSnap, 0, id));
    // This reads back the link that SetLoop wrote, so a cleared link shows as kNone32.
    return SnapRecord(c.Pin(), SnapRecord::kFixedSize).LoopLink();
  }

  // Screen s with the object (type, number) chosen on level 1, as the
  // object screens leave it when COPY, MOVE or DELETE opens a prompt.
  void OnPrompt(screen::Id s, std::uint32_t type, std::int32_t number) {
    OnScreen(s, type, number);
    // A kind screen (type 0) keeps the path levels that OnScreen left.
    if (type == 0) return;
    // Both the current level and the last object level point at level 1, where the chosen object
    // sits.
    core().Path.CurrentLevel = 1;
    core().Path.LastObjectLevel = 1;
  }

  struct Row {
    const char* what;
    screen::Id screen;
    std::uint32_t type;
    std::int32_t number;
    std::uint32_t typed;  // kNoTyped: nothing typed
    std::uint8_t at;      // AT pressed first
    std::uint8_t code;
    std::uint32_t argument;
    // This is the message the last key must return.
    MessageCode message;
    // This is the screen expected after that key.
    screen::Id screen_after;
  };
  // Each row restarts the console through TearDown and SetUp, so no screen, path or typed number
  // carries over. Scene 5 at 100 and chase 1 are then created so that the prompts acting on them
  // find them. Keys go in the order AT, digits, then the row's key.
  void RunTable(const Row* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const Row& r = rows[i];
      SCOPED_TRACE(r.what);
      TearDown();
      SetUp();
      test::StoreConsoleScene(*system, 5, {100});
      ASSERT_NE(CObjects::Of(core()).CreateChase(1), kNoHandle);
      OnPrompt(r.screen, r.type, r.number);
      if (r.at) { EXPECT_EQ(Key(kFnAt), msg::Done); }
      if (r.typed != kNoTyped) Digits(r.typed);
      EXPECT_EQ(Key(r.code, r.argument), r.message);
      EXPECT_EQ(Screen(), r.screen_after);
    }
  }
};

TEST_F(PromptAndDeleteScreens, DeleteScreensRouteTheirKeys) {
  // The first rows press a kind key on the bare delete screen. The rest start on a kind's delete
  // screen. For example, typing 1050 on the scene screen returns Error and stays put, while typing
  // 1 and then STEP on the chase screen moves on to the step screen.
  const Row rows[] = {
      {"kind: SCENE", screen::kDelete, 0, -1, kNoTyped, 0, kFnScene, 0, msg::Done, screen::kDeleteScene},
      {"kind: CHASE", screen::kDelete, 0, -1, kNoTyped, 0, kFnChase, 0, msg::Done, screen::kDeleteChase},
      {"kind: GROUP", screen::kDelete, 0, -1, kNoTyped, 0, kFnGroup, 0, msg::Done, screen::kDeleteGroup},
      {"kind: LIB", screen::kDelete, 0, -1, kNoTyped, 0, kFnLib, 0, msg::Done, screen::kDeleteLibrary},
      {"kind: a bank key", screen::kDelete, 0, -1, kNoTyped, 0, kFnBank, 1, msg::Done, screen::kDeleteLibrary},
      {"kind: EFFECT", screen::kDelete, 0, -1, kNoTyped, 0, kFnEffect, 0, msg::Done, screen::kDeleteEffect},
      {"kind: QLIST", screen::kDelete, 0, -1, kNoTyped, 0, kFnQlist, 0, msg::Done, screen::kDeleteQlist},
      {"kind: SNAP", screen::kDelete, 0, -1, kNoTyped, 0, kFnSnap, 0, msg::Done, screen::kDeleteSnap},
      {"kind: an empty playback", screen::kDelete, 0, -1, kNoTyped, 0, kFnPlaybackSelect, 9, msg::RecordNotFound, screen::kDelete},
      {"number: ENTER with no number does nothing", screen::kDeleteScene, kSceneType, -1, kNoTyped, 0, kFnEnter, 0, msg::Done, screen::kDeleteScene},
      {"number: DELETE with no number does nothing", screen::kDeleteChase, kChaseType, -1, kNoTyped, 0, kFnDelete, 0, msg::Done,
       screen::kDeleteChase},
      {"number: scene 1050 is no scene number", screen::kDeleteScene, kSceneType, -1, 1050, 0, kFnEnter, 0, msg::Error, screen::kDeleteScene},
      {"number: group 61 is an automatic group", screen::kDeleteGroup, 5, -1, 61, 0, kFnEnter, 0, msg::CantDeleteAutoGroup, screen::kDeleteGroup},
      {"number: effect 49 is a built-in effect", screen::kDeleteEffect, 6, -1, 49, 0, kFnEnter, 0, msg::CantDeleteAutoEffect, screen::kDeleteEffect},
      {"number: a cue key with no Qlist", screen::kDeleteQlist, kQlistType, -1, kNoTyped, 0, kFnCue, 0, msg::NoSelection, screen::kDeleteQlist},
      {"number: a step key with no chase", screen::kDeleteChase, kChaseType, -1, kNoTyped, 0, kFnStep, 0, msg::NoSelection, screen::kDeleteChase},
      {"number: the step key takes the typed chase", screen::kDeleteChase, kChaseType, -1, 1, 0, kFnStep, 0, msg::Done, screen::kDeleteStep},
      {"number: another key is screen 0's", screen::kDeleteSnap, kSnapType, -1, kNoTyped, 0, kFnScene, 0, msg::Done, screen::kScene},
  };
  RunTable(rows, std::size(rows));
}

TEST_F(PromptAndDeleteScreens, DeleteSceneNumberThroughTheKeys) {
  test::StoreConsoleScene(*system, 5, {100});
  // With nothing chosen, DELETE opens the kind screen. SCENE, the digits 5 and ENTER then remove
  // scene 5 and return to the main screen.
  EXPECT_EQ(Key(kFnDelete), msg::Done);
  ASSERT_EQ(Screen(), screen::kDelete) << "DELETE with nothing chosen asks for the kind";
  EXPECT_EQ(Key(kFnScene), msg::Done);
  Digits(5);
  EXPECT_EQ(Answered([&] { return Key(kFnEnter); }), msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(Dir::kScene, 5));
  EXPECT_EQ(Screen(), screen::kMain);
}

TEST_F(PromptAndDeleteScreens, DeletingACueOfTheLevelClearsTheLinksIntoIt) {
  // Qlist 2's cues 1.0, 3.0 and 5.0 become snaps 20010, 20030 and 20050.
  AddCues(2, {10, 30, 50});
  SetLoop(20010, 20030, 0xFFFFFFFF);  // a link to cue 3
  SetLoop(20050, 20030, 2);           // a loop back to cue 3
  AddCues(3, {10});
  // This snap sits in Qlist 3, so its link to 20030 is expected to survive.
  SetLoop(30010, 20030, 0xFFFFFFFF);  // another Qlist's cue is not looked at
  EXPECT_EQ(Key(kFnDelete), msg::Done);
  // The digit 2 names the Qlist, and CUE then opens its cue delete screen.
  Digits(2);
  EXPECT_EQ(Key(kFnCue), msg::Done);  // Qlist 2, then its cue
  ASSERT_EQ(Screen(), screen::kDeleteCue);
  // The cue number 30 is set straight on path level 2 rather than typed.
  core().Path.ObjectNumbers[2] = 30;
  EXPECT_EQ(Answered([&] { return Key(kFnEnter); }), msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(Dir::kSnap, 20030));
  EXPECT_EQ(LinkOf(20010), kNone32);
  // Both the plain link (count 0xFFFFFFFF) and the two-pass loop into cue 3 are cleared.
  EXPECT_EQ(LinkOf(20050), kNone32);
  EXPECT_TRUE(Exists(Dir::kSnap, 20010)) << "only cue 3 went";
}

TEST_F(PromptAndDeleteScreens, TargetPromptsWaitForAtAndANumber) {
  // These prompts act only once AT and a number have been given. ENTER without AT and STORE with
  // nothing typed leave the screen as it is. On the library copy a U-key only types the number,
  // while on the chase copy it copies at once and returns ChaseStored.
  const Row rows[] = {
      {"move chases: ENTER before AT", screen::kMoveChase, kChaseType, 1, 5, 0, kFnEnter, 0, msg::Done, screen::kMoveChase},
      {"move chases: STORE after AT with nothing typed", screen::kMoveChase, kChaseType, 1, kNoTyped, 1, kFnStore, 0, msg::Done, screen::kMoveChase},
      {"copy libraries: a U-key only types", screen::kCopyLibrary, 4, 1, kNoTyped, 0, kFnUKey, 5, msg::Done, screen::kCopyLibrary},
      {"copy chases: a U-key copies at once", screen::kCopyChase, kChaseType, 1, kNoTyped, 0, kFnUKey, 5, msg::ChaseStored, screen::kChase},
      {"move scenes: AT, 12, ENTER", screen::kMoveScene, kSceneType, 5, 12, 1, kFnEnter, 0, msg::SceneMoved, screen::kScene},
      {"copy snaps: BACK to the snap screen", screen::kCopySnap, kSnapType, 1, kNoTyped, 0, kFnBack, 0, msg::Done, screen::kSnap},
      {"move into chase: BACK to the step screen", screen::kMoveSceneIntoStep, kSceneType, 5, kNoTyped, 0, kFnBack, 0, msg::Done, screen::kChaseStep},
      {"copy scenes: CHASE before AT is the common key's", screen::kCopyScene, kSceneType, 5, kNoTyped, 0, kFnChase, 0,
       msg::IllegalKey, screen::kCopyScene},
  };
  RunTable(rows, std::size(rows));
}

TEST_F(PromptAndDeleteScreens, PromptNumbersStayTypedOrGo) {
  test::StoreConsoleScene(*system, 5, {100});
  OnScreen(screen::kCopyLibrary, 4, 1);
  // U-key 5 types 5 as the target and leaves the library copy prompt open.
  EXPECT_EQ(Key(kFnUKey, 5), msg::Done);
  EXPECT_EQ(core().Entry.TypedNumber, 5u) << "the U-key typed the target";
  OnScreen(screen::kMoveChase, kChaseType, 1);
  Digits(7);
  // SCENE is not a key this prompt takes, so it returns IllegalKey and drops the typed 7.
  EXPECT_EQ(Key(kFnScene), msg::IllegalKey);
  EXPECT_EQ(core().Entry.TypedNumber, keypad::kNoNumber) << "a key the prompt does not take drops the number";
  // Through OnPrompt, scene 5 is the chosen object on level 1, which the move needs as its source.
  OnPrompt(screen::kMoveScene, kSceneType, 5);
  EXPECT_EQ(Key(kFnAt), msg::Done);
  Digits(12);
  EXPECT_EQ(Key(kFnEnter), msg::SceneMoved);
  EXPECT_TRUE(Exists(Dir::kScene, 12));
  EXPECT_FALSE(Exists(Dir::kScene, 5));
}

TEST_F(PromptAndDeleteScreens, QlistStoreKeys) {
  AddCues(1, {10, 20});
  // CUE on the playback number screen: the typed number names the playback.
  OnScreen(screen::kPlaybackNumber);
  // After the digit 3, CUE sets playback_index to 2, so the typed playback number is stored one
  // lower.
  Digits(3);
  EXPECT_EQ(Key(kFnCue), msg::Done);
  EXPECT_EQ(core().Keypad.playback_index, 2);
  EXPECT_EQ(core().PanelKeys.StoreInProgress, 1);
  EXPECT_NE(Screen(), screen::kPlaybackNumber);

  // STORE on a cue with a chosen playback and Update: the cue numbers follow.
  OnScreen(screen::kQlist, kQlistType, 1);
  // The path is set by hand to cue 20 of Qlist 1 on level 2, with a playback chosen.
  core().GoToMode(screen::kCue, 0, 1);
  core().Path.ObjectTypes[2] = kCueType;
  core().Path.ObjectNumbers[2] = 20;
  core().Keypad.playback_index = 20;
  // The Update bit is set in the store options before STORE is pressed.
  CStore::Of(core()).StoreOptionsByte() |= store::kUpdate;
  EXPECT_EQ(Key(kFnStore), msg::Done);
  EXPECT_TRUE(CStore::Of(core()).QlistStore());
  // A digit after STORE opens the cue store screen. Level 1 still holds Qlist 1, and a number
  // stays typed.
  Digits(1);
  EXPECT_EQ(Screen(), screen::kStoreCue);
  EXPECT_EQ(core().Path.ObjectTypes[1], kQlistType);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 1);
  EXPECT_NE(core().Entry.TypedNumber, keypad::kNoNumber);
}

}  // namespace
}  // namespace kelvo
