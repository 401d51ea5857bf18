// The Qlist and cue screens' actions on a core over a playing engine,
// driven by its manual clock: Qlists loaded on playbacks, cues played at once
// or on the next GO, links and loops stored on cues.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/cues/cues.h"
#include "features/cues/tests/cues_test_access.h"
#include "features/objects/objects.h"
#include "features/playbacks/playbacks.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/show_memory.h"
#include "show_data/snap_record.h"

namespace kelvo {
namespace {

// Passed to the load and GO-to-cue calls as a playback index; the engine state those loads produce
// is then read back at kQlistSlot, not at slot 20.
constexpr std::uint32_t kXfader = 20;  // playback 21, the crossfader

// Fixture over the five-channel playing console. Each test builds its Qlists through the object
// and cue features, moves the screen path by hand, then advances the manual clock with Run and
// reads the output level or the playing cue id.
class QlistScreens : public test::FiveChannels<test::PlayingConsole> {
 protected:
  void SetUp() override {
    FiveChannels::SetUp();
    // Faders are raised at the start so that a played cue's level shows in Out(); the tests
    // expect, for example, 100 after cue 10 of Qlist 1.
    test::FadersUp(*system);
  }

  // Qlist q with a cue (tenths) for each level, each cut in at once.
  void AddQlist(std::uint32_t q, const std::vector<std::pair<std::uint32_t, std::uint16_t>>& cues) {
    // An ASSERT inside a void helper returns only from the helper, so the test itself goes on
    // after a failed create.
    ASSERT_NE(CObjects::Of(core()).CreateQlist(q), kNoHandle);
    // Every cue gets the default fade of 0, so each level is reached within any Run used here.
    for (const auto& [cue, level] : cues) AddCue(q, cue, level);
  }
  // fade: the cue's in time in hundredths.
  void AddCue(std::uint32_t q, std::uint32_t cue, std::uint16_t level, std::uint32_t fade = 0) {
    // The cue id puts Qlist and cue into one number: Qlist 1, cue 30 gives 10030, the id the tests
    // expect from the playing slot.
    const std::uint32_t id = PagedNumber(q, cue);
    // The look is stored as a scene under the same id as the cue, which is what LookLevel later
    // finds by that id.
    test::StoreConsoleScene(*system, id, {level});
    // Opening the cue snap makes the snap editor's state the target of the direct writes that
    // follow.
    ASSERT_EQ(CObjects::Of(core()).OpenCueSnapForEdit(id), msg::Done);
    // Playback 20, the crossfader index, gets the scene with the cue's own id, so playing the cue
    // on that playback brings up its look.
    ASSERT_EQ(CObjects::Of(core()).AssignToSnapPlayback(id, 20, CObjectDirectory::kScene, id, 0), msg::Done);
    // Every time pair is zeroed first so that no time left by opening the snap reaches the stored
    // cue.
    for (auto& pair : CuesTestAccess::SnapEditor(CCues::Of(core())).SnapTimes) pair = TimePair{0, 0};
    CuesTestAccess::SnapEditor(CCues::Of(core())).SnapTimes[0] = TimePair{};  // no follow
    CuesTestAccess::SnapEditor(CCues::Of(core())).SnapTimes[2].time = fade;
    // Only this store copies the edited times and the assignment into the cue's snap record.
    ASSERT_EQ(CObjects::Of(core()).StoreEditedSnap(), msg::SnapStored);
    // Unpinning leaves no cue under edit after the helper; TriggerNeedsACueUnderEdit depends on
    // this to get Error from its first StoreTrigger.
    CObjects::Of(core()).UnpinSnapUnderEdit();
  }
  // The Qlist screen with Qlist q, then the cue screen with `cue` chosen.
  void ChooseCue(std::uint32_t q, std::int32_t cue) {
    // The Qlist screen is entered and its path level 1 set before the cue screen is entered, so
    // the cue screen sees Qlist q at level 1 and the cue at level 2.
    core().GoToMode(screen::kQlist, 0, 1);
    core().Path.ObjectTypes[1] = 9;
    core().Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
    core().GoToMode(screen::kCue, 0, 1);
    core().Path.ObjectTypes[2] = 10;
    core().Path.ObjectNumbers[2] = cue;
    // A negative cue number sets the path only and opens no snap, as the THRU test needs; EXPECT
    // lets the test go on if the open fails.
    if (cue >= 0) { EXPECT_EQ(CObjects::Of(core()).OpenSnapForEdit(PagedNumber(q, static_cast<std::uint32_t>(cue))), msg::Done); }
  }
  // Same path as the first half of ChooseCue, but the screen stays on the Qlist screen and no snap
  // is opened.
  void ChooseQlist(std::uint32_t q) {
    core().GoToMode(screen::kQlist, 0, 1);
    core().Path.ObjectTypes[1] = 9;
    core().Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
  }
  // 10000 here is Qlist 1's head: a loaded Qlist that has not yet played a cue reports it.
  std::uint32_t PlayingCue(std::uint32_t slot = kQlistSlot) { return ep().SlotQlistCueId(slot); }
  // Reads the stored link or loop of a cue's snap straight from its record, with no screen
  // involved; the cursor keeps the record pinned while it is read.
  std::pair<std::uint32_t, std::uint32_t> LoopOf(std::uint32_t id) {
    CObjectCursor c(dir(), dir().FindObject(CObjectDirectory::kSnap, 0, id));
    const SnapRecord snap(c.Pin(), SnapRecord::kFixedSize);
    return {snap.LoopLink(), snap.LoopCount()};
  }

  // The cues of Qlist q: number (tenths), the loop record's target cue
  // (tenths, -1 none) and count, and the level of the cue's look.
  struct CueRow {
    std::uint32_t cue;
    std::int32_t link;
    // The loop record's count as stored; CueLoop::kOneWay in this field marks a link.
    std::uint32_t count;
    // The look's level on channel cell 0, or -1 when there is no look or that cell cannot be read.
    int level;
    // Defaulted equality lets whole vectors of rows be compared with EXPECT_EQ.
    friend bool operator==(const CueRow&, const CueRow&) = default;
  };
  // Builds one row per cue in the order CuesOfQlist gives, reading both the snap and its look, so
  // one comparison checks numbers, links, loops and looks together.
  std::vector<CueRow> Cues(std::uint32_t q) {
    std::vector<CueRow> out;
    for (std::uint32_t cue : CCues::Of(core()).CuesOfQlist(q)) {
      // Cue 0 is the Qlist's head and not a cue, so it is left out of the rows.
      if (cue == 0) continue;
      const auto [link, count] = LoopOf(PagedNumber(q, cue));
      // The link target is an id with its page; NumberInPage leaves only the cue, for example
      // 10030 becomes 30, and kNone32 becomes -1.
      out.push_back({cue, link == kNone32 ? -1 : static_cast<std::int32_t>(NumberInPage(link)), count,
                     LookLevel(PagedNumber(q, cue))});
    }
    return out;
  }
  int LookLevel(std::uint32_t id) {
    const ObjectHandle h = dir().FindObject(CObjectDirectory::kScene, 0, id);
    // A missing scene gives -1, as a cue without a look would.
    if (h == kNoHandle) return -1;
    CObjectDirectory::Entry e;
    dir().ReadEntry(h, e);
    CObjectCursor c(dir(), h);
    CellValue v;
    // The record is read at the size the directory entry gives; any GetCell result other than 1 is
    // treated as no level.
    return LprRecord(c.Pin(), e.record_size).GetCell(0, v) == 1 ? v.value : -1;
  }
  // Writes a link or loop straight into the cue's record, bypassing the link screen's checks, so
  // set-ups can include links that the screens would refuse.
  void SetLoop(std::uint32_t id, std::uint32_t link, std::uint32_t count) {
    CObjectCursor c(dir(), dir().FindObject(CObjectDirectory::kSnap, 0, id));
    SnapRecord(c.Pin(), SnapRecord::kFixedSize).SetLoop(link, count);
  }
};

TEST_F(QlistScreens, GoToCueArmsOnSelectAndPlaysAtOnceOnFlash) {
  AddQlist(1, {{10, 100}, {20, 150}, {30, 200}});
  ChooseQlist(1);
  // Loading returns the console to the main screen and puts Qlist 1 on the crossfader's engine
  // slot.
  ASSERT_EQ(CCues::Of(core()).LoadQlistOnPlayback(kXfader), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);
  EXPECT_EQ(ep().CueState(kQlistSlot).qlist, 1u);
  // The first GO from the head plays cue 10 (id 10010), bringing the output to level 100.
  ASSERT_EQ(CCues::Of(core()).GoQlistPlayback(kQlistSlot, false), msg::Done);
  Run(500);
  EXPECT_EQ(PlayingCue(), 10010u);
  EXPECT_EQ(Out(), 100);

  // SELECT arms cue 3: nothing moves until GO.
  ChooseCue(1, 30);
  // The true form arms the chosen cue only; the output stays at cue 10's 100 until the next GO.
  ASSERT_EQ(CCues::Of(core()).GoToCueOnPlayback(kXfader, true), msg::Done);
  Run(500);
  EXPECT_EQ(Out(), 100);
  // This GO takes the armed cue 30 instead of the next cue 20.
  ASSERT_EQ(CCues::Of(core()).GoQlistPlayback(kQlistSlot, false), msg::Done);
  Run(500);
  EXPECT_EQ(PlayingCue(), 10030u);
  EXPECT_EQ(Out(), 200);

  // The flash form goes to cue 2 at once, and BACK steps back to cue 1.
  ChooseCue(1, 20);
  // The false (flash) form jumps at once, with no GO needed.
  ASSERT_EQ(CCues::Of(core()).GoToCueOnPlayback(kXfader, false), msg::Done);
  Run(500);
  EXPECT_EQ(PlayingCue(), 10020u);
  EXPECT_EQ(Out(), 150);
  // The true form of GoQlistPlayback is BACK: from cue 20 it goes to cue 10 (level 100), not to
  // cue 30, which had played before.
  ASSERT_EQ(CCues::Of(core()).GoQlistPlayback(kQlistSlot, true), msg::Done);
  Run(500);
  EXPECT_EQ(Out(), 100);
}

// GO on the cue screen sends the crossfader to the chosen cue at once.
TEST_F(QlistScreens, GoOnTheCueScreenGoesToTheChosenCue) {
  AddQlist(1, {{10, 100}, {20, 150}, {30, 200}});
  ChooseQlist(1);
  ASSERT_EQ(CCues::Of(core()).LoadQlistOnPlayback(kXfader), msg::Done);
  ChooseCue(1, 30);
  // The event's third field, 20, is the crossfader index that the GO key acts on.
  InputEvent go{kFnGo, 0, 20, event_flags::kKeyEvent};
  ASSERT_EQ(CPlaybackKeys::Of(core()).OnGoKey(&go), msg::Done);
  Run(500);
  EXPECT_EQ(PlayingCue(), 10030u);
  EXPECT_EQ(Out(), 200);
  // Cue 40 does not exist in Qlist 1, so the next GO is refused with RecordNotFound and the slot
  // stays on cue 30.
  ChooseCue(1, 40);
  EXPECT_EQ(CPlaybackKeys::Of(core()).OnGoKey(&go), msg::RecordNotFound);
  EXPECT_EQ(PlayingCue(), 10030u);
}

// In the editor, cue 1 THRU 3 typed on the keypad chooses cues 1 to 3.
TEST_F(QlistScreens, ThruOnTheKeypadTypesACueRange) {
  AddQlist(1, {{10, 100}, {20, 150}, {30, 200}});
  // No cue is chosen, so no snap is opened and the selection starts only from what is typed.
  ChooseCue(1, -1);
  // Edit flag on, then an empty selection, so that the THRU range is the only thing selected.
  core().Flags.EditFlag = 1;
  core().ClearNumberSelection();
  const auto key = [&](std::uint32_t argument) {
    InputEvent e{kFnKeypad, argument, 0, event_flags::kKeyEvent};
    return core().KeypadEntry(&e);
  };
  EXPECT_EQ(key(62), msg::Done);  // 1
  EXPECT_EQ(key(75), msg::Done);  // THRU
  EXPECT_TRUE(CCues::Of(core()).ThruPending());
  EXPECT_EQ(key(64), msg::Done);  // 3
  // The typed 3 becomes cue 30 in tenths, and SelectCueNumber closes the range started at 1,
  // giving cues 10, 20 and 30 and ending the pending THRU.
  ASSERT_EQ(CCues::Of(core()).SelectCueNumber(core().Entry.TypedNumber), msg::Done);
  EXPECT_EQ(CCues::Of(core()).SelectedCueNumbers(), (std::vector<std::uint32_t>{10, 20, 30}));
  EXPECT_FALSE(CCues::Of(core()).ThruPending());
}

TEST_F(QlistScreens, GoOnAHeldQlistOnlyReleasesTheHold) {
  AddQlist(1, {{10, 100}, {20, 150}});
  ChooseQlist(1);
  ASSERT_EQ(CCues::Of(core()).LoadQlistOnPlayback(kXfader), msg::Done);
  // Holding the slot first; GO must then drop the hold and play nothing.
  ASSERT_EQ(ep().ToggleHold(kQlistSlot), msg::Done);
  ASSERT_TRUE(ep().PotHeld(kQlistSlot));
  ASSERT_EQ(CCues::Of(core()).GoQlistPlayback(kQlistSlot, false), msg::Done);
  EXPECT_FALSE(ep().PotHeld(kQlistSlot));
  Run(500);
  // After the release and 500 clock steps, the slot has not moved off the head, id 10000.
  EXPECT_EQ(PlayingCue(), 10000u) << "still on the Qlist's head";
}

TEST_F(QlistScreens, LoadingRecordsThePlaybackInTheCurrentSnap) {
  AddQlist(1, {{10, 100}});
  AddQlist(2, {{10, 50}});
  // The current snap is captured first, so the loads below can record their playbacks into an
  // existing record; the first capture answers SnapStored, a later one SnapUpdated.
  ASSERT_EQ(CObjects::Of(core()).CaptureSnap(system->Header().CurrSnap), msg::SnapStored);
  // Reads the playback kind of one entry of the current snap, repinning the record on each call so
  // that it sees the latest writes.
  auto entry_mode = [&](std::uint32_t index) {
    CObjectCursor c(dir(), dir().FindObject(CObjectDirectory::kSnap, 0, system->Header().CurrSnap));
    return SnapRecord(c.Pin(), SnapRecord::kFixedSize).Entry(index).Mode;
  };
  ChooseQlist(1);
  ASSERT_EQ(CCues::Of(core()).LoadQlistOnPlayback(4), msg::Done);
  // Playback index 4 is written into the snap on every load.
  EXPECT_NE(entry_mode(4), PlaybackKind::kEmpty) << "a playback other than the crossfader is always recorded";
  ChooseQlist(2);
  // The crossfader now gets Qlist 2; since it held no Qlist before, the load is recorded into the
  // snap.
  ASSERT_EQ(CCues::Of(core()).LoadQlistOnPlayback(kXfader), msg::Done);
  EXPECT_NE(entry_mode(kXfader), PlaybackKind::kEmpty) << "the crossfader had no Qlist";
  // Capturing again rewrites the current snap from the console, so the crossfader entry holds what
  // was captured (kLook), not the recorded load.
  ASSERT_EQ(CObjects::Of(core()).CaptureSnap(system->Header().CurrSnap), msg::SnapUpdated);  // forget what was recorded
  ChooseQlist(1);
  // Loading Qlist 1 over the crossfader, which already holds Qlist 2, changes the engine slot but
  // leaves the captured kLook entry as it was.
  ASSERT_EQ(CCues::Of(core()).LoadQlistOnPlayback(kXfader), msg::Done);
  EXPECT_EQ(ep().CueState(kQlistSlot).qlist, 1u);
  EXPECT_EQ(entry_mode(kXfader), PlaybackKind::kLook) << "captured before, not recorded again";
}

TEST_F(QlistScreens, LoadingAQlistThatPlaysNoCueEnds) {
  // A Qlist record without its head cue: every load leaves the playback empty.
  ObjectHandle h;
  // A Qlist record is built by hand: it is allocated, pinned while Init writes it, unpinned, and
  // only then inserted as Qlist 5, so the directory sees a Qlist with no head cue.
  dir().AllocRecord(h, QlistRecord::kLoadSize);
  std::uint8_t* p = dir().PinRecord(h);
  ASSERT_EQ(QlistRecord(p, QlistRecord::kLoadSize).Init(), msg::Done);
  dir().UnpinRecord(p);
  ASSERT_EQ(dir().Insert(h, CObjectDirectory::kQlist, 0, 5), msg::Done);
  ChooseQlist(5);
  EXPECT_EQ(CCues::Of(core()).LoadQlistOnPlayback(kXfader), msg::PlaybackIsEmpty) << "PLAYBACK IS EMPTY";
  ChooseQlist(6);  // no Qlist at all
  EXPECT_EQ(CCues::Of(core()).LoadAndGoToCue(kXfader, false, false), msg::RecordNotFound);
  // Qlist 1 does exist, so the refusal below comes from playback index 22 alone, which lies past
  // the crossfader's 20.
  core().Path.ObjectNumbers[1] = 1;
  EXPECT_EQ(CCues::Of(core()).LoadAndGoToCue(22, false, false), msg::IllegalPlayback);
}

TEST_F(QlistScreens, LinksAndLoopsAreStoredOnTheCueAndTakenAtOnce) {
  AddQlist(1, {{10, 100}, {20, 150}, {30, 200}, {40, 250}});
  ChooseQlist(1);
  ASSERT_EQ(CCues::Of(core()).LoadQlistOnPlayback(kXfader), msg::Done);
  ASSERT_EQ(CCues::Of(core()).GoQlistPlayback(kQlistSlot, false), msg::Done);
  Run(300);
  ASSERT_EQ(PlayingCue(), 10010u);

  // A link from cue 1 on to cue 3: stored, no GO fired, taken by the next GO.
  ChooseCue(1, 10);
  // The false form opens the link screen in its link mode; the true form, used further down, opens
  // it for a loop.
  ASSERT_EQ(CCues::Of(core()).OpenLinkScreen(false), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kCueLink);
  // The typed 30 is cue 3 in tenths; stored as a link, the loop record's target becomes 10030 with
  // count kOneWay.
  core().SetTypedNumber(30);
  EXPECT_EQ(CCues::Of(core()).StoreLinkOrLoop(false), msg::LinkStored) << "LINK STORED";
  EXPECT_EQ(LoopOf(10010), std::make_pair(10030u, CueLoop::kOneWay));
  Run(300);
  EXPECT_EQ(PlayingCue(), 10010u) << "storing a link fires no GO";
  ASSERT_EQ(CCues::Of(core()).GoQlistPlayback(kQlistSlot, false), msg::Done);
  // 35 clock steps are enough for the GO to land on cue 3 rather than cue 2, since cue 1 now links
  // to cue 3.
  Run(35);
  EXPECT_EQ(PlayingCue(), 10030u) << "the GO took the link";
  Run(300);
  ASSERT_EQ(PlayingCue(), 10040u) << "the far end of a link follows on";

  // A link may not point back; a loop may, and the playback at that cue
  // takes it at once.
  ChooseCue(1, 40);
  ASSERT_EQ(CCues::Of(core()).OpenLinkScreen(false), msg::Done);
  core().SetTypedNumber(20);
  // Target 20 lies before cue 40, so as a link it is refused.
  EXPECT_EQ(CCues::Of(core()).StoreLinkOrLoop(false), msg::IllegalNumber);
  core().SetTypedNumber(50);
  EXPECT_EQ(CCues::Of(core()).StoreLinkOrLoop(false), msg::IllegalNumber) << "cue 5 does not exist";
  // The cue is chosen again so that the loop form below starts from a freshly opened snap.
  ChooseCue(1, 40);
  ASSERT_EQ(CCues::Of(core()).OpenLinkScreen(true), msg::Done);
  // Starting from 0 on a cue with no loop: +10 gives 10, then -1 gives 9, the count checked next.
  EXPECT_EQ(CCues::Of(core()).StepLoopCount(+1, 10), msg::Done);
  EXPECT_EQ(CCues::Of(core()).StepLoopCount(-1, 1), msg::Done);
  EXPECT_EQ(CuesTestAccess::SnapEditor(CCues::Of(core())).LoopCount, 9u);
  core().SetTypedNumber(20);
  EXPECT_EQ(CCues::Of(core()).StoreLinkOrLoop(true), msg::LoopStored) << "LOOP STORED";
  EXPECT_EQ(LoopOf(10040), std::make_pair(10020u, 9u));
  EXPECT_TRUE(ep().CueState(kQlistSlot).loop.Running());

  // Clearing the other kind is refused; the right kind clears.
  ChooseCue(1, 40);
  // Cue 4 holds a loop, so clearing a link there is refused and the loop stays.
  EXPECT_EQ(CCues::Of(core()).ClearCueLinkOrLoop(false), msg::LinkNotStoredOnCue);
  ChooseCue(1, 40);
  // Clearing the loop sets the record back to kNone32 with count 0 and stops the loop running on
  // the slot at that cue.
  EXPECT_EQ(CCues::Of(core()).ClearCueLinkOrLoop(true), msg::Done);
  EXPECT_EQ(LoopOf(10040), std::make_pair(kNone32, 0u));
  EXPECT_FALSE(ep().CueState(kQlistSlot).loop.Running());
  ChooseCue(1, 10);
  // Cue 1 holds a link, so clearing a loop there is refused.
  EXPECT_EQ(CCues::Of(core()).ClearCueLinkOrLoop(true), msg::LoopNotStoredOnCue);
  // With no snap under edit, either clear answers Error rather than a link or loop message.
  CObjects::Of(core()).UnpinSnapUnderEdit();
  EXPECT_EQ(CCues::Of(core()).ClearCueLinkOrLoop(false), msg::Error) << "no cue under edit";
}

// "Clear\nLoop" and "Clear\nLink" on the cue screen refuse the other kind
// and leave the cue as it was.
TEST_F(QlistScreens, ClearKeysOfTheCueScreenRefuseTheOtherKind) {
  AddQlist(1, {{10, 100}, {20, 150}});
  // Both set straight in the records, so the clear keys are tested against a cue holding a link
  // and a cue holding a loop.
  SetLoop(10010, 10020, CueLoop::kOneWay);  // a link
  SetLoop(10020, 10010, 3);                 // a loop
  // Each key is run through the cue screen's handler, the same path a key press takes on that
  // screen.
  const auto key = [this](std::uint8_t code, std::uint32_t argument) {
    InputEvent e{code, argument, 0, event_flags::kKeyEvent};
    return core().RunScreenHandler(screen::kCue, &e);
  };
  ChooseCue(1, 10);
  EXPECT_EQ(key(kFnLinkLoop, 4), msg::LoopNotStoredOnCue) << "LOOP IS NOT STORED ON THIS CUE";
  // The refused clear left cue 1's link untouched.
  EXPECT_EQ(LoopOf(10010), std::make_pair(10020u, CueLoop::kOneWay));
  ChooseCue(1, 20);
  EXPECT_EQ(key(kFnCueLink, 2), msg::LinkNotStoredOnCue) << "LINK IS NOT STORED ON THIS CUE";
  EXPECT_EQ(LoopOf(10020), std::make_pair(10010u, 3u));
  ChooseCue(1, 20);
  // The same key on cue 2, which does hold a loop, clears it and answers LoopCleared.
  EXPECT_EQ(key(kFnLinkLoop, 4), msg::LoopCleared) << "LOOP CLEARED";
  EXPECT_EQ(LoopOf(10020), std::make_pair(kNone32, 0u));
}

TEST_F(QlistScreens, PlaybackChoiceScreensTakeAPlaybackOrOpenAKind) {
  AddQlist(1, {{10, 100}});
  const auto key = [this](std::uint8_t code, std::uint32_t argument = 0) {
    InputEvent e{code, argument, 0, event_flags::kKeyEvent};
    // Keys go to whichever screen is current, so a key that changes the screen sends the next key
    // to the new one.
    return core().RunScreenHandler(core().Modes.CurrentMode.load(), &e);
  };
  const auto type = [&](std::initializer_list<std::uint32_t> digits) {
    // Keypad digit d is sent as argument 61 + d, matching 62 for 1 and 64 for 3 in the THRU test.
    for (std::uint32_t d : digits) EXPECT_EQ(key(kFnKeypad, 61 + d), msg::Done);
  };
  const auto screen = [this] { return core().Modes.CurrentMode.load(); };
  const auto number = [this] { return core().Path.NumberHere(); };

  // A cue's playbacks (64): the typed number on ENTER, a U-key, SCENE opens the scenes (65).
  const auto open_playbacks = [this](screen::Id shown) {
    core().GoToMode(shown, 0, 1);
    core().Path.TypeHere() = 8;  // playbacks
  };
  ChooseCue(1, 10);
  open_playbacks(screen::kCueSnapPlaybacks);
  type({5});
  // ENTER takes the typed 5 as the chosen playback number.
  EXPECT_EQ(key(kFnEnter), msg::Done);
  EXPECT_EQ(number(), 5);
  // A U-key chooses the playback its argument names directly, with no typing.
  EXPECT_EQ(key(kFnUKey, 3), msg::Done);
  EXPECT_EQ(number(), 3);
  type({7});
  // CHASE with 7 typed leaves the playbacks screen for the chase screen and sets the level's type
  // to 2.
  EXPECT_EQ(key(kFnChase), msg::Done);
  EXPECT_EQ(screen(), screen::kCueSnapPlaybackChase);
  EXPECT_EQ(core().Path.TypeHere(), 2u);  // chases

  // A Qlist head's playbacks (67) take 11 to 20 only; another key opens the scenes (68).
  ChooseQlist(1);
  open_playbacks(screen::kQlistSnapPlaybacks);
  // On a Qlist head only 11 to 20 are taken, so 3 is refused while 12 is accepted.
  EXPECT_EQ(key(kFnUKey, 3), msg::IllegalNumber);
  EXPECT_EQ(key(kFnUKey, 12), msg::Done);
  EXPECT_EQ(number(), 12);
  type({2, 5});
  // Typed 25 is out of range, so SCENE is refused and the screen stays where it was.
  EXPECT_EQ(key(kFnScene), msg::IllegalNumber);
  EXPECT_EQ(screen(), screen::kQlistSnapPlaybacks);
  type({1, 4});
  // Typed 14 is in range, and ENTER here opens the scenes screen and sets the type to 1.
  EXPECT_EQ(key(kFnEnter), msg::Done);
  EXPECT_EQ(screen(), screen::kQlistSnapPlaybackScene);
  EXPECT_EQ(core().Path.TypeHere(), 1u);  // scenes
}

TEST_F(QlistScreens, LoopCountStaysWithinItsRange) {
  AddQlist(1, {{10, 100}});
  ChooseCue(1, 10);
  ASSERT_EQ(CCues::Of(core()).OpenLinkScreen(true), msg::Done);
  // The count starts at 0 on a cue without a loop and stays there on -1.
  EXPECT_EQ(CCues::Of(core()).StepLoopCount(-1, 1), msg::Done);
  EXPECT_EQ(CuesTestAccess::SnapEditor(CCues::Of(core())).LoopCount, 0u);
  // 101 steps of +10 would reach 1010; the count stops at 1000.
  for (int i = 0; i < 101; ++i) EXPECT_EQ(CCues::Of(core()).StepLoopCount(+1, 10), msg::Done);
  EXPECT_EQ(CuesTestAccess::SnapEditor(CCues::Of(core())).LoopCount, 1000u);
  // With no cue at path level 2, stepping the count answers NoSelection.
  core().Path.ObjectNumbers[2] = -1;
  EXPECT_EQ(CCues::Of(core()).StepLoopCount(+1, 1), msg::NoSelection);
}

TEST_F(QlistScreens, QlistLinksAreCheckedOnBothEndsFirst) {
  AddQlist(1, {{10, 100}});
  AddQlist(2, {{10, 50}});
  // Reads a Qlist's Next and Prev links through WithQlistRecord; a pair of 0, 0 would mean the
  // callback never ran.
  auto links = [&](std::uint32_t q) {
    std::pair<std::uint32_t, std::uint32_t> out{0, 0};
    CCues::Of(core()).WithQlistRecord(q, [&](QlistRecord& r) { out = {r.Next(), r.Prev()}; });
    return out;
  };
  ChooseQlist(9);  // the current Qlist does not exist
  core().SetTypedNumber(2);
  // With the current Qlist missing, LinkQlist fails before writing, so Qlist 2 keeps kNone32 on
  // both ends.
  EXPECT_EQ(CCues::Of(core()).LinkQlist(0), msg::RecordNotFound);
  EXPECT_EQ(links(2), std::make_pair(kNone32, kNone32)) << "nothing written to the target";
  ChooseQlist(1);
  core().SetTypedNumber(2);
  // Linking 1 to 2 writes both ends: Qlist 1's Next becomes 2 and Qlist 2's Prev becomes 1.
  EXPECT_EQ(CCues::Of(core()).LinkQlist(0), msg::LinkStored);
  EXPECT_EQ(links(1), std::make_pair(2u, kNone32));
  EXPECT_EQ(links(2), std::make_pair(kNone32, 1u));
  ChooseQlist(1);
  // Clearing from Qlist 1 also clears the Prev that Qlist 2 held.
  EXPECT_EQ(CCues::Of(core()).ClearQlistLinks(), msg::LinkCleared);
  EXPECT_EQ(links(1), std::make_pair(kNone32, kNone32));
  EXPECT_EQ(links(2), std::make_pair(kNone32, kNone32));
}

TEST_F(QlistScreens, TriggerNeedsACueUnderEdit) {
  AddQlist(1, {{10, 100}});
  // AddQlist left no cue under edit, so storing a trigger answers Error.
  EXPECT_EQ(CCues::Of(core()).StoreTrigger(3), msg::Error);
  ChooseCue(1, 10);
  EXPECT_EQ(CCues::Of(core()).StoreTrigger(3), msg::TriggerStored);
  {
    CObjectCursor c(dir(), dir().FindObject(CObjectDirectory::kSnap, 0, 10010));
    // StoreTrigger(3) leaves 2 in the record: the stored value is one below the argument.
    EXPECT_EQ(SnapRecord(c.Pin(), SnapRecord::kFixedSize).Trigger(), 2);
  }
  EXPECT_EQ(CCues::Of(core()).ClearTrigger(), msg::TriggerCleared);
  CObjectCursor c(dir(), dir().FindObject(CObjectDirectory::kSnap, 0, 10010));
  // A cleared trigger reads as 0xFF.
  EXPECT_EQ(SnapRecord(c.Pin(), SnapRecord::kFixedSize).Trigger(), 0xFF);
}

TEST_F(QlistScreens, UnloadForgetsTheQlist) {
  AddQlist(1, {{10, 100}});
  ChooseQlist(1);
  // Playback index 3 lands in engine slot kFirstPotSlot + 3, where the checks look.
  ASSERT_EQ(CCues::Of(core()).LoadQlistOnPlayback(3), msg::Done);
  EXPECT_EQ(ep().CueState(kFirstPotSlot + 3).qlist, 1u);
  EXPECT_EQ(CCues::Of(core()).UnloadQlist(kFirstPotSlot + 3), msg::Done);
  // After unloading, the slot holds no Qlist (kNone32) and no longer reports playing one.
  EXPECT_EQ(ep().CueState(kFirstPotSlot + 3).qlist, kNone32);
  EXPECT_FALSE(ep().SlotPlaysQlist(kFirstPotSlot + 3));
}

// Qlist 1: cues 1..5 with a link 1 -> 3, a loop 5 -> 2 (three passes) and
// a link 2 -> 4.
class CueEditing : public QlistScreens {
 protected:
  // On top of the plain set-up, Qlist 1 is given five cues with levels 11 to 15; the links and the
  // loop are written straight into the records.
  void SetUp() override {
    QlistScreens::SetUp();
    AddQlist(1, {{10, 11}, {20, 12}, {30, 13}, {40, 14}, {50, 15}});
    SetLoop(10010, 10030, CueLoop::kOneWay);
    SetLoop(10020, 10040, CueLoop::kOneWay);
    SetLoop(10050, 10020, 3);
  }
  // The first cue is chosen through ChooseCue so that its snap is opened; the selection is then
  // rebuilt from only the given cues, as snap ids at path level 2.
  void SelectCues(std::vector<std::uint32_t> cues) {
    ChooseCue(1, static_cast<std::int32_t>(cues.front()));
    core().ClearNumberSelection();
    for (std::uint32_t c : cues) EXPECT_EQ(core().NumberSelection.Add(CObjectDirectory::kSnap, PagedNumber(1, c), 2), msg::Done);
  }
  // Rows matching the set-up, for checks that an operation left Qlist 1 as it was.
  const std::vector<CueRow> before = {
      {10, 30, CueLoop::kOneWay, 11}, {20, 40, CueLoop::kOneWay, 12}, {30, -1, 0, 13},
      {40, -1, 0, 14},                {50, 20, 3, 15}};
};

TEST_F(CueEditing, RenumberingAQlistKeepsItsLinksAndLoops) {
  ASSERT_EQ(Cues(1), before);
  ChooseQlist(1);
  // StartRenumber switches to the Qlist editor screen, where RenumberQlists runs.
  ASSERT_EQ(CCues::Of(core()).StartRenumber(), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kQlistEditor);
  EXPECT_EQ(Answered([&] { return CCues::Of(core()).RenumberQlists(100); }), msg::QlistRenumbered) << "QLIST RENUMBERD";
  // Renumbering from 100 gives 1000, 1010 and so on, and every link and loop target moves with its
  // cue: the link to 30 becomes one to 1020, the loop to 20 one to 1010.
  const std::vector<CueRow> after = {{1000, 1020, CueLoop::kOneWay, 11},
                                     {1010, 1030, CueLoop::kOneWay, 12},
                                     {1020, -1, 0, 13},
                                     {1030, -1, 0, 14},
                                     {1040, 1010, 3, 15}};
  EXPECT_EQ(Cues(1), after);
  EXPECT_EQ(CCues::Of(core()).RenumberState(), 0);
  // Nothing is left at Qlist 100 afterwards, and the renumber state is back to 0.
  EXPECT_FALSE(CCues::Of(core()).QlistExists(100)) << "no scratch Qlist is left";
}

TEST_F(CueEditing, RenumberingSelectedCuesRefusesToOverwriteACueThatStays) {
  SelectCues({40, 50});
  // 40 and 50 become 60 and 70; cue 2's link to 40 follows to 60, and the loop on the old 50 keeps
  // its target 20.
  EXPECT_EQ(Answered([&] { return CCues::Of(core()).RenumberSelectedCues(60); }), msg::CueRenumbered);
  const std::vector<CueRow> after = {{10, 30, CueLoop::kOneWay, 11}, {20, 60, CueLoop::kOneWay, 12},
                                     {30, -1, 0, 13},                {60, -1, 0, 14},
                                     {70, 20, 3, 15}};
  EXPECT_EQ(Cues(1), after);
  SelectCues({10});
  // Cue 10 to 20 is refused because cue 20 is not selected and stays, and nothing changes.
  EXPECT_EQ(Answered([&] { return CCues::Of(core()).RenumberSelectedCues(20); }), msg::IllegalNumber);
  EXPECT_EQ(Cues(1), after) << "nothing changed";
  // A look without its cue (a show may hold one) stays as well: the cue's
  // own look could not take its number.
  test::StoreConsoleScene(*system, PagedNumber(1, 90), {99});
  SelectCues({10});
  EXPECT_EQ(Answered([&] { return CCues::Of(core()).RenumberSelectedCues(90); }), msg::IllegalNumber);
  EXPECT_EQ(Cues(1), after) << "nothing changed";
  EXPECT_EQ(LookLevel(PagedNumber(1, 90)), 99);
  std::string why;
  // CheckShowMemory checks the directory after the refused moves, with the reason printed on
  // failure.
  EXPECT_TRUE(CheckShowMemory(dir(), &why)) << why;
}

TEST_F(CueEditing, RenumberingReloadsTheQlistOnPlaybacksFromSixOn) {
  ChooseQlist(1);
  // The same Qlist is loaded on playback 8 and playback 2, and both are started, so the
  // renumbering can be seen acting on one of them and not the other.
  ASSERT_EQ(CCues::Of(core()).LoadQlistOnPlayback(7), msg::Done);  // playback 8
  ChooseQlist(1);
  ASSERT_EQ(CCues::Of(core()).LoadQlistOnPlayback(1), msg::Done);  // playback 2
  ASSERT_EQ(CCues::Of(core()).GoQlistPlayback(kFirstPotSlot + 7, false), msg::Done);
  ASSERT_EQ(CCues::Of(core()).GoQlistPlayback(kFirstPotSlot + 1, false), msg::Done);
  Run(100);
  // Before renumbering, playback 8 is on a cue of Qlist 1 past its head, so its return to 10000
  // below shows a reload.
  ASSERT_EQ(PageOf(PlayingCue(kFirstPotSlot + 7)), 1u);
  ASSERT_NE(PlayingCue(kFirstPotSlot + 7), 10000u);
  ChooseQlist(1);
  EXPECT_EQ(CCues::Of(core()).StartRenumber(), msg::Done);
  ASSERT_EQ(Answered([&] { return CCues::Of(core()).RenumberQlists(2); }), msg::QlistRenumbered);
  // After renumbering, playback 8 is back on the head, while playback 2 keeps its Qlist and stays
  // on the cue it was playing.
  EXPECT_EQ(PlayingCue(kFirstPotSlot + 7), 10000u) << "loaded again from its head";
  EXPECT_EQ(ep().CueState(kFirstPotSlot + 1).qlist, 1u);
  EXPECT_NE(PlayingCue(kFirstPotSlot + 1), 10000u) << "playback 2 is not looked at";
}

TEST_F(CueEditing, MovingCues) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> sources;
    std::uint32_t target;
    MessageCode answer;
    std::vector<std::uint32_t> cues_after;
  };
  // Traced: 10 and 20 moved past the end become 60 and 70, leaving 30, 40, 50, 60, 70; 30 and 40
  // moved down to 20 are refused because cue 20 stays in place.
  const Case cases[] = {
      {"onto itself", {30}, 30, msg::IllegalNumber, {10, 20, 30, 40, 50}},
      {"onto a later source", {10, 20}, 20, msg::IllegalNumber, {10, 20, 30, 40, 50}},
      {"past the end", {10, 20}, 60, msg::CueMoved, {30, 40, 50, 60, 70}},
      {"down over freed numbers", {30, 40}, 20, msg::IllegalNumber, {10, 20, 30, 40, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh console: the old system is released as a command and reset
    // before SetUp builds a new one with the same Qlist, so no case sees another's moves.
    test::ReleaseAsACommand(*system);
    system.reset();
    SetUp();  // a fresh console and Qlist for each case
    SelectCues(c.sources);
    EXPECT_EQ(Answered([&] { return CCues::Of(core()).MoveCues(c.target); }), c.answer);
    std::vector<std::uint32_t> got;
    for (const CueRow& r : Cues(1)) got.push_back(r.cue);
    EXPECT_EQ(got, c.cues_after);
  }
}

TEST_F(CueEditing, CopyingCues) {
  SelectCues({10, 20, 30});
  // Three cues copied to 20 would land on 20, 30 and 40, which overlap the sources 10 to 30, so
  // the copy is refused.
  EXPECT_EQ(CCues::Of(core()).CopyCues(20), msg::IllegalNumber) << "the target overlaps the sources";
  AddQlist(2, {});
  // The copy target screen is entered first so that ChooseCueCopyTarget takes 2 as the target
  // Qlist.
  core().GoToMode(screen::kCopyCueTargetQlist, 0, 1);
  ASSERT_EQ(CCues::Of(core()).ChooseCueCopyTarget(2), msg::Done) << "Qlist 2 the target";
  // Choosing the cues again puts Qlist 1 back at path level 1 as the copy source.
  SelectCues({10, 20});
  EXPECT_EQ(Answered([&] { return CCues::Of(core()).CopyCues(50); }), msg::CueStored);
  // Copied to 50 and 60 in Qlist 2 with their looks; the links still target 30 and 40 even though
  // Qlist 2 has no such cues.
  const std::vector<CueRow> copied = {{50, 30, CueLoop::kOneWay, 11}, {60, 40, CueLoop::kOneWay, 12}};
  EXPECT_EQ(Cues(2), copied) << "the links keep their cue numbers in the new Qlist";
  EXPECT_EQ(Cues(1), before);
}

TEST_F(CueEditing, ASceneCopiedIntoACuePlaysOnTheCuesPlayback) {
  // Scene 7 at level 99 is the source; with type 1 set on the current level, target 7 below names
  // that scene.
  test::StoreConsoleScene(*system, 7, {99});
  ChooseCue(1, 20);
  ASSERT_EQ(CCues::Of(core()).StartCueCopy(false), msg::Done) << "cue 2 the source";
  core().SetTypeOnCurrentLevel(1);
  EXPECT_EQ(CCues::Of(core()).ChooseCueCopyTarget(7), msg::CueStored);
  EXPECT_EQ(LookLevel(10020), 99);
  CObjectCursor c(dir(), dir().FindObject(CObjectDirectory::kSnap, 0, 10020));
  const SnapRecord snap(c.Pin(), SnapRecord::kFixedSize);
  // The cue's snap now has the look on entry 20, the crossfader index, with the cue's own id as
  // its assignment.
  EXPECT_EQ(snap.Entry(20).AssignmentNum, 10020u);
  EXPECT_EQ(snap.Entry(15).Mode, PlaybackKind::kEmpty) << "not on playback 16";
  // No scene 8 was stored, and the same call with 8 is refused.
  EXPECT_EQ(CCues::Of(core()).ChooseCueCopyTarget(8), msg::IllegalNumber);
}

TEST_F(CueEditing, DeletingACueClearsTheLinksIntoIt) {
  // Deleting cue 3 clears cue 1's link into it; cue 2's link to 4 and cue 5's loop to 2 stay.
  EXPECT_EQ(CCues::Of(core()).DeleteCueAndRelink(10030), msg::DeleteSuccessful);
  const std::vector<CueRow> after = {{10, -1, 0, 11}, {20, 40, CueLoop::kOneWay, 12}, {40, -1, 0, 14},
                                     {50, 20, 3, 15}};
  EXPECT_EQ(Cues(1), after);
}

// In help mode ENTER on the cue delete screen shows the cue delete text and
// leaves every link alone, even one into a cue that is missing.
TEST_F(CueEditing, HelpOnTheCueDeleteScreenTouchesNoLink) {
  // A link from cue 3 to cue 6, which does not exist, so the check also covers links into a
  // missing cue.
  SetLoop(10030, 10060, CueLoop::kOneWay);
  core().GoToMode(screen::kDeleteCue, 0, 1);
  // The delete screen's path is set by hand: Qlist 1 at level 1 and cue 60 at level 2, which is
  // the current level.
  core().Path.ObjectTypes[1] = 9;
  core().Path.ObjectNumbers[1] = 1;
  core().Path.ObjectTypes[2] = 10;
  core().Path.ObjectNumbers[2] = 60;
  core().Path.CurrentLevel = 2;
  // Help state 1 before ENTER; the handler moves it to 2 instead of deleting anything.
  core().Help.State = 1;
  InputEvent enter{kFnEnter, 0, 0, event_flags::kKeyEvent};
  core().DispatchInputEvent(&enter);
  EXPECT_EQ(core().Help.State.load(), 2u) << "the help text is shown";
  EXPECT_EQ(LoopOf(10030), (std::pair<std::uint32_t, std::uint32_t>{10060, CueLoop::kOneWay}));
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kDeleteCue);
}

TEST_F(CueEditing, SteppingCuesStopsAtTheQlistsEnds) {
  // Qlist 2 exists as well, so stepping past cue 50 still ends the Qlist and does not move into
  // Qlist 2.
  AddQlist(2, {{10, 1}});
  ChooseCue(1, 40);
  EXPECT_EQ(CCues::Of(core()).StepCue(true), msg::Done);
  EXPECT_EQ(core().Path.ObjectNumbers[2], 50);
  EXPECT_EQ(CCues::Of(core()).StepCue(true), msg::EndOfQlist) << "END OF QLIST";
  ChooseCue(1, 10);
  // Stepping back from cue 10 would reach the head, which is not a cue, so the call answers
  // RecordNotFound.
  EXPECT_EQ(CCues::Of(core()).StepCue(false), msg::RecordNotFound) << "the head is no cue";
  ChooseCue(1, 0);
  // With cue 0 chosen, stepping forward answers NoSelection.
  EXPECT_EQ(CCues::Of(core()).StepCue(true), msg::NoSelection);
}

TEST_F(CueEditing, CueTimes) {
  ChooseCue(1, 20);
  ASSERT_EQ(CCues::Of(core()).OpenCueTimes(), msg::Done);
  struct Typed {
    std::uint16_t typed;
    std::uint32_t stored;
  };
  // Typed times are stored ten times larger, with 10 as the least value: 0 gives 10, 25 gives 250,
  // 9999 gives 99990.
  for (const Typed t : {Typed{0, 10}, Typed{25, 250}, Typed{9999, 99990}}) {
    core().SetTypedNumber(t.typed);
    CCues::Of(core()).ApplyTypedCueTime();
    EXPECT_EQ(CuesTestAccess::SnapEditor(CCues::Of(core())).SnapTimes[2].time, t.stored) << t.typed;
  }
  CuesTestAccess::SnapEditor(CCues::Of(core())).SnapTimes[2].time = 359990;
  // 359990 plus 3 with step 0 would pass 360000, so the time stops at 360000.
  EXPECT_EQ(CCues::Of(core()).CueTimeWheel(+3, 0), msg::Done);
  EXPECT_EQ(CuesTestAccess::SnapEditor(CCues::Of(core())).SnapTimes[2].time, 360000u) << "at most one hour";
  // A large negative step stops at 1, never 0.
  EXPECT_EQ(CCues::Of(core()).CueTimeWheel(-9000, 2), msg::Done);
  EXPECT_EQ(CuesTestAccess::SnapEditor(CCues::Of(core())).SnapTimes[2].time, 1u) << "at least 1";

  // TIME cycles in time, in delay, out time, out delay, the parts, follow, SMPTE.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> cycle;
  // Twelve presses after OpenCueTimes; parts 0, 1 and 2 each appear with selectors 2 and 8, and
  // 9999 is the part for the other entries.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(CCues::Of(core()).CycleCueTimeSelector(), msg::Done);
    cycle.emplace_back(CCues::Of(core()).TimeSelector(), CCues::Of(core()).TimePart());
  }
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
      {8, 9999}, {4, 9999}, {16, 9999}, {2, 0}, {8, 0}, {2, 1}, {8, 1},
      {2, 2},    {8, 2},    {32, 9999}, {64, 9999}, {2, 9999}};
  EXPECT_EQ(cycle, expected);

  // SMPTE: a timed event of the cue, kept within the day and on frames.
  ASSERT_EQ(CCues::Of(core()).CueTimeKey(64), msg::Done);
  EXPECT_EQ(CCues::Of(core()).CueSmpteTime(), -1);
  EXPECT_EQ(CCues::Of(core()).CueTimeWheel(-1, 0), msg::Done);
  EXPECT_EQ(CCues::Of(core()).CueSmpteTime(), 0) << "below 0 stays 0";
  EXPECT_EQ(CCues::Of(core()).CueTimeWheel(+25, 3), msg::Done);
  // The upper bound is 86400000 - 33 - 1 = 86399966, with 1000 / 30 rounded down to 33.
  EXPECT_EQ(CCues::Of(core()).CueSmpteTime(), 86400000 - 1000 / 30 - 1) << "one frame before 24 hours";
  EXPECT_EQ(CCues::Of(core()).CueTimeKey(1), msg::Done);
  // Key 1 leaves the SMPTE entry, after which the time reads -1 again.
  EXPECT_EQ(CCues::Of(core()).CueSmpteTime(), -1);

  // The edited times go into every chosen cue.
  EXPECT_EQ(CCues::Of(core()).CueTimeKey(10), msg::Done);
  // The time is set to 40, which stores 400, before the two cues are added to the selection.
  core().SetTypedNumber(40);
  CCues::Of(core()).ApplyTypedCueTime();
  EXPECT_EQ(core().NumberSelection.Add(CObjectDirectory::kSnap, 10030, 2), msg::Done);
  EXPECT_EQ(core().NumberSelection.Add(CObjectDirectory::kSnap, 10020, 2), msg::Done);
  // StoreCueTimes writes the edited times into each selected cue, so both cue 2 and cue 3 get 400
  // in pair 2.
  EXPECT_EQ(CCues::Of(core()).StoreCueTimes(0), msg::CueStored);
  for (std::uint32_t id : {10020u, 10030u}) {
    CObjectCursor c(dir(), dir().FindObject(CObjectDirectory::kSnap, 0, id));
    EXPECT_EQ(SnapRecord(c.Pin(), SnapRecord::kFixedSize).Times().pairs[2].time, 400u) << id;
  }
}

TEST_F(CueEditing, StoringACueWithoutAQlistTakesTheFirstFreeOne) {
  // Only the cue level of the path is set; with Qlist 1 already taken, storing the cue creates
  // Qlist 2 and loads it on the crossfader's slot.
  core().GoToMode(screen::kCue, 0, 1);
  core().Path.ObjectTypes[2] = 10;
  core().Path.ObjectNumbers[2] = 10;
  InputEvent store{kFnStore, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(CCues::Of(core()).StoreCueOnScreen(&store), msg::CueStored);
  EXPECT_TRUE(CCues::Of(core()).QlistExists(2)) << "Qlist 1 is taken";
  EXPECT_EQ(ep().CueState(kQlistSlot).qlist, 2u) << "loaded on the crossfader";
}

}  // namespace
}  // namespace kelvo
