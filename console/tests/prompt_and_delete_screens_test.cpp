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

constexpr std::uint32_t kSceneType = 1, kChaseType = 2, kSnapType = 3, kQlistType = 9, kCueType = 10;
constexpr std::uint32_t kNoTyped = 0xFFFFFFFF;

class PromptAndDeleteScreens : public test::FiveChannelConsole {
 protected:
  CObjectDirectory& dir() { return system->Directory(); }
  bool Exists(std::uint32_t kind, std::uint32_t n) { return dir().FindObject(kind, 0, n) != kNoHandle; }
  // Cue snaps of Qlist q, numbers in tenths.
  void AddCues(std::uint32_t q, std::initializer_list<std::uint32_t> cues) {
    ASSERT_NE(CObjects::Of(core()).CreateQlist(q), kNoHandle);
    for (std::uint32_t cue : cues) ASSERT_NE(CObjects::Of(core()).CreateSnap(PagedNumber(q, cue)), kNoHandle);
  }
  void SetLoop(std::uint32_t id, std::uint32_t link, std::uint32_t count) {
    CObjectCursor c(dir(), dir().FindObject(Dir::kSnap, 0, id));
    SnapRecord(c.Pin(), SnapRecord::kFixedSize).SetLoop(link, count);
  }
  std::uint32_t LinkOf(std::uint32_t id) {
    CObjectCursor c(dir(), dir().FindObject(Dir::kSnap, 0, id));
    return SnapRecord(c.Pin(), SnapRecord::kFixedSize).LoopLink();
  }

  // Screen s with the object (type, number) chosen on level 1, as the
  // object screens leave it when COPY, MOVE or DELETE opens a prompt.
  void OnPrompt(std::uint32_t s, std::uint32_t type, std::int32_t number) {
    OnScreen(s, type, number);
    if (type == 0) return;
    core().Path.CurrentLevel = 1;
    core().Path.LastObjectLevel = 1;
  }

  struct Row {
    const char* what;
    std::uint32_t screen, type;
    std::int32_t number;
    std::uint32_t typed;  // kNoTyped: nothing typed
    std::uint8_t at;      // AT pressed first
    std::uint8_t code;
    std::uint32_t argument;
    MessageCode message;
    std::uint32_t screen_after;
  };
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
  const Row rows[] = {
      {"kind: SCENE", 100, 0, -1, kNoTyped, 0, kFnScene, 0, msg::Done, 101},
      {"kind: CHASE", 100, 0, -1, kNoTyped, 0, kFnChase, 0, msg::Done, 102},
      {"kind: GROUP", 100, 0, -1, kNoTyped, 0, kFnGroup, 0, msg::Done, 103},
      {"kind: LIB", 100, 0, -1, kNoTyped, 0, kFnLib, 0, msg::Done, 104},
      {"kind: a bank key", 100, 0, -1, kNoTyped, 0, kFnBank, 1, msg::Done, 104},
      {"kind: EFFECT", 100, 0, -1, kNoTyped, 0, kFnEffect, 0, msg::Done, 105},
      {"kind: QLIST", 100, 0, -1, kNoTyped, 0, kFnQlist, 0, msg::Done, 106},
      {"kind: SNAP", 100, 0, -1, kNoTyped, 0, kFnSnap, 0, msg::Done, 107},
      {"kind: an empty playback", 100, 0, -1, kNoTyped, 0, kFnPlaybackSelect, 9, msg::RecordNotFound, 100},
      {"number: ENTER with no number does nothing", 101, kSceneType, -1, kNoTyped, 0, kFnEnter, 0, msg::Done, 101},
      {"number: DELETE with no number does nothing", 102, kChaseType, -1, kNoTyped, 0, kFnDelete, 0, msg::Done,
       102},
      {"number: scene 1050 is no scene number", 101, kSceneType, -1, 1050, 0, kFnEnter, 0, msg::Error, 101},
      {"number: group 61 is an automatic group", 103, 5, -1, 61, 0, kFnEnter, 0, msg::CantDeleteAutoGroup, 103},
      {"number: effect 49 is a built-in effect", 105, 6, -1, 49, 0, kFnEnter, 0, msg::CantDeleteAutoEffect, 105},
      {"number: a cue key with no Qlist", 106, kQlistType, -1, kNoTyped, 0, kFnCue, 0, msg::NoSelection, 106},
      {"number: a step key with no chase", 102, kChaseType, -1, kNoTyped, 0, kFnStep, 0, msg::NoSelection, 102},
      {"number: the step key takes the typed chase", 102, kChaseType, -1, 1, 0, kFnStep, 0, msg::Done, 109},
      {"number: another key is screen 0's", 107, kSnapType, -1, kNoTyped, 0, kFnScene, 0, msg::Done, 6},
  };
  RunTable(rows, std::size(rows));
}

TEST_F(PromptAndDeleteScreens, DeleteSceneNumberThroughTheKeys) {
  test::StoreConsoleScene(*system, 5, {100});
  EXPECT_EQ(Key(kFnDelete), msg::Done);
  ASSERT_EQ(Screen(), 100u) << "DELETE with nothing chosen asks for the kind";
  EXPECT_EQ(Key(kFnScene), msg::Done);
  Digits(5);
  EXPECT_EQ(Answered([&] { return Key(kFnEnter); }), msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(Dir::kScene, 5));
  EXPECT_EQ(Screen(), 0u);
}

TEST_F(PromptAndDeleteScreens, DeletingACueOfTheLevelClearsTheLinksIntoIt) {
  AddCues(2, {10, 30, 50});
  SetLoop(20010, 20030, 0xFFFFFFFF);  // a link to cue 3
  SetLoop(20050, 20030, 2);           // a loop back to cue 3
  AddCues(3, {10});
  SetLoop(30010, 20030, 0xFFFFFFFF);  // another Qlist's cue is not looked at
  EXPECT_EQ(Key(kFnDelete), msg::Done);
  Digits(2);
  EXPECT_EQ(Key(kFnCue), msg::Done);  // Qlist 2, then its cue
  ASSERT_EQ(Screen(), 108u);
  core().Path.ObjectNumbers[2] = 30;
  EXPECT_EQ(Answered([&] { return Key(kFnEnter); }), msg::DeleteSuccessful);
  EXPECT_FALSE(Exists(Dir::kSnap, 20030));
  EXPECT_EQ(LinkOf(20010), kNone32);
  EXPECT_EQ(LinkOf(20050), kNone32);
  EXPECT_TRUE(Exists(Dir::kSnap, 20010)) << "only cue 3 went";
}

TEST_F(PromptAndDeleteScreens, TargetPromptsWaitForAtAndANumber) {
  const Row rows[] = {
      {"move chases: ENTER before AT", 21, kChaseType, 1, 5, 0, kFnEnter, 0, msg::Done, 21},
      {"move chases: STORE after AT with nothing typed", 21, kChaseType, 1, kNoTyped, 1, kFnStore, 0, msg::Done, 21},
      {"copy libraries: a U-key only types", 34, 4, 1, kNoTyped, 0, kFnUKey, 5, msg::Done, 34},
      {"copy chases: a U-key copies at once", 32, kChaseType, 1, kNoTyped, 0, kFnUKey, 5, msg::ChaseStored, 7},
      {"move scenes: AT, 12, ENTER", 20, kSceneType, 5, 12, 1, kFnEnter, 0, msg::SceneMoved, 6},
      {"copy snaps: BACK to the snap screen", 33, kSnapType, 1, kNoTyped, 0, kFnBack, 0, msg::Done, 8},
      {"move into chase: BACK to the step screen", 26, kSceneType, 5, kNoTyped, 0, kFnBack, 0, msg::Done, 12},
      {"copy scenes: CHASE before AT is the common key's", 31, kSceneType, 5, kNoTyped, 0, kFnChase, 0,
       msg::IllegalKey, 31},
  };
  RunTable(rows, std::size(rows));
}

TEST_F(PromptAndDeleteScreens, PromptNumbersStayTypedOrGo) {
  test::StoreConsoleScene(*system, 5, {100});
  OnScreen(34, 4, 1);
  EXPECT_EQ(Key(kFnUKey, 5), msg::Done);
  EXPECT_EQ(core().Entry.TypedNumber, 5u) << "the U-key typed the target";
  OnScreen(21, kChaseType, 1);
  Digits(7);
  EXPECT_EQ(Key(kFnScene), msg::IllegalKey);
  EXPECT_EQ(core().Entry.TypedNumber, keypad::kNoNumber) << "a key the prompt does not take drops the number";
  OnPrompt(20, kSceneType, 5);
  EXPECT_EQ(Key(kFnAt), msg::Done);
  Digits(12);
  EXPECT_EQ(Key(kFnEnter), msg::SceneMoved);
  EXPECT_TRUE(Exists(Dir::kScene, 12));
  EXPECT_FALSE(Exists(Dir::kScene, 5));
}

TEST_F(PromptAndDeleteScreens, QlistStoreKeys) {
  AddCues(1, {10, 20});
  // CUE on the playback number screen: the typed number names the playback.
  OnScreen(115);
  Digits(3);
  EXPECT_EQ(Key(kFnCue), msg::Done);
  EXPECT_EQ(core().Keypad.playback_index, 2);
  EXPECT_EQ(core().PanelKeys.StoreInProgress, 1);
  EXPECT_NE(Screen(), 115u);

  // STORE on a cue with a chosen playback and Update: the cue numbers follow.
  OnScreen(61, kQlistType, 1);
  core().GoToMode(screen::kCue, 0, 1);
  core().Path.ObjectTypes[2] = kCueType;
  core().Path.ObjectNumbers[2] = 20;
  core().Keypad.playback_index = 20;
  CStore::Of(core()).StoreOptionsByte() |= store::kUpdate;
  EXPECT_EQ(Key(kFnStore), msg::Done);
  EXPECT_TRUE(CStore::Of(core()).QlistStore());
  Digits(1);
  EXPECT_EQ(Screen(), 96u);
  EXPECT_EQ(core().Path.ObjectTypes[1], kQlistType);
  EXPECT_EQ(core().Path.ObjectNumbers[1], 1);
  EXPECT_NE(core().Entry.TypedNumber, keypad::kNoNumber);
}

}  // namespace
}  // namespace kelvo
