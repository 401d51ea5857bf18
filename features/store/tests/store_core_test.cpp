// The store core and the store commands on a small rig: each object type's
// numbers and messages, the questions of a store over a stored object, the
// blackout step of a new chase, the matrices a library or effect store
// keeps pinned, and inserting cues and steps.
#include "controller/tests/programmer_fixture.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/snap_record.h"
#include "features/store/tests/store_test_access.h"
#include "features/programmer/tests/programmer_test_access.h"

namespace {
using namespace programmer_test;

// Each accepted band of scene numbers is probed at its edges next to a refused neighbour: 1–240,
// 1001–1023, 1101–2000 and 10001 store, while 0, 241, 1000, 1024, 1100, 2001, 9999 and the largest
// 32-bit number are refused.
TEST_F(Programmer, SceneNumberLimits) {
  const struct {
    std::uint32_t n;
    MessageCode expected;
  } cases[] = {{1, msg::SceneStored}, {240, msg::SceneStored}, {241, msg::IllegalNumber}, {0, msg::IllegalNumber},
               {1000, msg::IllegalNumber}, {1001, msg::SceneStored}, {1023, msg::SceneStored},
               {1024, msg::IllegalNumber}, {1100, msg::IllegalNumber}, {1101, msg::SceneStored},
               {2000, msg::SceneStored}, {2001, msg::IllegalNumber}, {9999, msg::IllegalNumber},
               {10001, msg::SceneStored}, {0xFFFFFFFFu, msg::IllegalNumber}};
  // Levels are 16-bit and stored looks read back their top byte, so 0xFFFF reads as 255; the same
  // channel level serves every case.
  SetChannel(1, 0xFFFF);
  for (const auto& c : cases) {
    EXPECT_EQ(CStore::Of(*core).StoreScene(c.n), c.expected) << c.n;
    // 255 at channel 1 of look n must appear exactly when the message says the scene was stored.
    EXPECT_EQ(StoredValue(kKindLook, c.n, 1) == 255, c.expected == msg::SceneStored) << c.n;
  }
}

// New or existing x Update x By Fixture x empty programmer, scenes: the
// message, whether "ARE YOU SURE?" was asked and what channels 1 and 2 hold
// after. The stored scene holds channel 1 at 100 and channel 2 at 50; the
// programmer holds channel 2 at 128 unless it is empty.
TEST_F(Programmer, SceneStoreBranches) {
  // In each row, existing stores a scene first, options go into LprStoreScn and empty leaves the
  // programmer bare. answer is what Answering replies to any question, asks says whether ARE YOU
  // SURE? came first, and ch1/ch2 are the levels read back, -1 where the channel is absent.
  struct Case {
    bool existing;
    std::uint8_t options;
    bool empty;
    MessageCode answer;
    MessageCode expected;
    bool asks;
    int ch1, ch2;
  } cases[] = {
      {false, 0, false, msg::Done, msg::SceneStored, false, -1, 128},
      {false, kUpdate, false, msg::Done, msg::SceneStored, false, -1, 128},
      {false, 0, true, msg::Done, msg::SceneStored, false, -1, -1},
      {true, 0, false, msg::Done, msg::SceneStored, true, -1, 128},          // replaced after O.K.
      {true, 0, false, msg::Cancelled, msg::Cancelled, true, 100, 50},         // Cancel keeps the scene
      {true, 0, false, msg::AnsweredReset, msg::AnsweredReset, true, 100, 50},       // RESET too
      {true, kNoQuestion, false, msg::Cancelled, msg::SceneStored, false, -1, 128},
      {true, kUpdate, false, msg::Cancelled, msg::SceneUpdated, false, 100, 128},  // merged, nothing asked
      {true, kUpdate | kByFixture, false, msg::Cancelled, msg::SceneUpdated, false, 100, 128},
      {true, kUpdate, true, msg::Cancelled, msg::SceneUpdated, false, 100, 50},    // nothing to merge: unchanged
      {true, 0, true, msg::Cancelled, msg::Cancelled, true, 100, 50},          // emptying asks first
      {true, 0, true, msg::Done, msg::SceneStored, true, -1, -1},
      {true, kNoQuestion, true, msg::Cancelled, msg::SceneStored, false, -1, -1},
  };
  // Every case stores to its own number, counting from 1, so no case finds another's scene.
  std::uint32_t scene = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(scene);
    if (c.existing) {
      // The existing scene is built with No Question so its setup store never asks; 100 << 8 reads
      // back as 100 and 50 << 8 as 50.
      CProgrammer::Of(*core).ClearEditor(false);
      SetChannel(1, 100 << 8);
      SetChannel(2, 50 << 8);
      show_header.LprStoreScn = kNoQuestion;
      ASSERT_EQ(CStore::Of(*core).StoreScene(scene), msg::SceneStored);
    }
    // The editor and its released cells are cleared so neither the setup levels nor earlier
    // releases reach the store under test; only channel 2 at 128 is added.
    CProgrammer::Of(*core).ClearEditor(false);
    ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).ReleasedCells.ClearAll();
    if (!c.empty) SetChannel(2, 128 << 8);
    show_header.LprStoreScn = c.options;
    // Answering replies c.answer to each question the store asks, so the Cancelled answer in rows
    // that never ask has no effect on them.
    EXPECT_EQ(Answering(c.answer, [&] { return CStore::Of(*core).StoreScene(scene); }), c.expected);
    EXPECT_EQ(!asked.empty() && asked[0] == msg::AreYouSure.value, c.asks);
    EXPECT_EQ(StoredValue(kKindLook, scene, 1), c.ch1);
    EXPECT_EQ(StoredValue(kKindLook, scene, 2), c.ch2);
    // The scene must exist afterwards if it was there before, since Cancel, RESET and Update all
    // keep it, or if the store reported SceneStored; an emptied scene still exists, with both
    // channels at -1.
    EXPECT_EQ(dir_.FindObject(kKindLook, 0, scene) != kNoHandle, c.existing || c.expected == msg::SceneStored);
    // No Question lasts for one store only.
    EXPECT_EQ(show_header.LprStoreScn & kNoQuestion, 0);
    ++scene;
  }
}

// Scene 7 holds channel 1 at 100 and channel 2 at 50; releasing fixture 0 and then storing with
// Update drops channel 1 from the scene while channel 2 keeps its stored 50.
TEST_F(Programmer, ReleasedCellLeavesAnUpdatedScene) {
  SetChannel(1, 100 << 8);
  SetChannel(2, 50 << 8);
  ASSERT_EQ(CStore::Of(*core).StoreScene(7), msg::SceneStored);
  CProgrammer::Of(*core).ClearEditor(false);
  // The working selection is cleared first so ReleaseFixtures acts on fixture 0 alone.
  CProgrammer::Of(*core).WorkingSelection()->Clear(false);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(0), msg::Done);
  CProgrammer::Of(*core).ReleaseFixtures(nullptr);
  show_header.LprStoreScn = kUpdate;
  EXPECT_EQ(CStore::Of(*core).StoreScene(7), msg::SceneUpdated);
  EXPECT_EQ(StoredValue(kKindLook, 7, 1), -1);
  EXPECT_EQ(StoredValue(kKindLook, 7, 2), 50);
}

TEST_F(Programmer, SceneTakesTheNameAndTheEditorsTimes) {
  // StoreTestAccess gives the test the store's working state, so the name and slot 2's time and
  // delay are set as a typed name and an editor time would leave them.
  StoreState& store = StoreTestAccess::State(CStore::Of(*core));
  store.TypedText = "Sunset";
  store.EditorTimes[2] = {350, 20};
  ASSERT_EQ(CStore::Of(*core).StoreScene(3), msg::SceneStored);
  const ObjectHandle h = dir_.FindObject(kKindLook, 0, 3);
  ASSERT_NE(h, kNoHandle);
  // The record stays pinned while LprRecord reads it and is let go before the rename below.
  std::uint8_t* rec = dir_.PinRecord(h);
  CObjectDirectory::Entry e;
  dir_.ReadEntry(h, e);
  const LprRecord look(rec, e.record_size);
  EXPECT_EQ(look.Named().NameText(), "Sunset");
  EXPECT_EQ(look.Time(2), 350u);
  EXPECT_EQ(look.Delay(2), 20u);
  EXPECT_EQ(look.TotalSize(), e.record_size);  // shrunk to what it holds
  dir_.UnpinRecord(rec);

  // TypedText is emptied before the rename, so the name read back can only be the one given to
  // SetObjectText.
  store.TypedText.clear();
  ASSERT_EQ(CObjects::Of(*core).SetObjectText(h, "Dawn"), msg::Done);
  // The entry is read again instead of reusing e, so the size matches the record as the rename
  // left it.
  rec = dir_.PinRecord(h);
  dir_.ReadEntry(h, e);
  EXPECT_EQ(LprRecord(rec, e.record_size).Named().NameText(), "Dawn");
  dir_.UnpinRecord(rec);
}

// Chase 5's step 1 is look 50001, the chase number times 10000 plus the step; storing it also
// creates step 2 empty and marks it in LoopFlags.
TEST_F(Programmer, FirstStepOfAChaseBringsItsBlackoutStep) {
  AddChase(5);
  // No options, so this first store is a plain store that reports StepStored.
  show_header.LprStoreChsStp = 0;
  CStore::Of(*core).SetStoreOptionsField(1);
  SetChannel(3, 0xFFFF);
  EXPECT_EQ(CStore::Of(*core).StoreStep(5, 1), msg::StepStored);
  EXPECT_EQ(StoredValue(kKindStep, 50001, 3), 255);
  EXPECT_NE(dir_.FindObject(kKindStep, 0, 50002), kNoHandle);
  kelvo::ChaseStepSet steps = ChaseSteps(5);
  EXPECT_TRUE(steps.HasStep(1));
  EXPECT_TRUE(steps.HasStep(2));
  EXPECT_EQ(steps.LoopFlags, 2u);  // the blackout step

  show_header.LprStoreChsStp = kUpdate;
  EXPECT_EQ(CStore::Of(*core).StoreStep(5, 1), msg::StepUpdated);
  EXPECT_EQ(CStore::Of(*core).StoreStep(6, 1), msg::Error);  // no such chase
  // Step numbers stop at 48, so 49 is refused here.
  EXPECT_EQ(CStore::Of(*core).StoreStep(5, 49), msg::Error);
}

// Storing step 48 of chase 2 still makes its blackout step, as object 20049, but 49 never enters
// the chase's step set.
TEST_F(Programmer, StepFortyEightGetsABlackoutStepOutsideTheSet) {
  AddChase(2);
  CStore::Of(*core).SetStoreOptionsField(1);
  SetChannel(1, 0xFFFF);
  EXPECT_EQ(CStore::Of(*core).StoreStep(2, 48), msg::StepStored);
  EXPECT_NE(dir_.FindObject(kKindStep, 0, 20049), kNoHandle);
  EXPECT_FALSE(ChaseSteps(2).HasStep(49));
}

// The submaster store takes its levels from the alternate array, not the programmer, and empties
// that array; arguments (1, 3) land in look 1004, where channel 1 reads the 77 set here.
TEST_F(Programmer, SubmasterStoreTakesTheAlternateArray) {
  CProgrammer::Of(*core).AlternateArray()[0].value = 77;
  EXPECT_EQ(CStore::Of(*core).StoreSubmasterScene(1, 3), msg::SubmasterStored);
  EXPECT_EQ(StoredValue(kKindLook, 1004, 1), 77);
  EXPECT_FALSE(CProgrammer::Of(*core).AlternateArray().HasValues());
  // A first argument of 241 is refused with Error.
  EXPECT_EQ(CStore::Of(*core).StoreSubmasterScene(241, 3), msg::Error);
}

}  // namespace

namespace {

// StoreScene3000 answers Done and stores nothing for any number but 3000; for 3000 it behaves as a
// scene store, including SceneUpdated under Update.
TEST_F(Programmer, Scene3000StoresOnlyItsOwnNumber) {
  SetChannel(1, 0xFFFF);
  EXPECT_EQ(CStore::Of(*core).StoreScene3000(2999), msg::Done);
  EXPECT_EQ(dir_.FindObject(kKindLook, 0, 2999), kNoHandle);
  EXPECT_EQ(CStore::Of(*core).StoreScene3000(3000), msg::SceneStored);
  EXPECT_EQ(StoredValue(kKindLook, 3000, 1), 255);
  show_header.LprStoreScn = kUpdate;
  EXPECT_EQ(CStore::Of(*core).StoreScene3000(3000), msg::SceneUpdated);
}

// A library the engine holds pinned is let go for the store and pinned
// again after it, also when the store is cancelled at the question.
TEST_F(Programmer, LibraryStoreKeepsItsMatrixCellPinned) {
  // Options are cleared so the second store over library 3 asks ARE YOU SURE?.
  show_header.LprStoreScn = 0;
  SetChannel(1, 0xFFFF);
  // Number 61 answers TextStored rather than LibStored, and the checks that follow look only at
  // library 3.
  EXPECT_EQ(CStore::Of(*core).StoreLibrary(0, 61), msg::TextStored);
  EXPECT_EQ(CStore::Of(*core).StoreLibrary(0, 3), msg::LibStored);
  // MessageParams[0] carries the stored library's number into the message.
  EXPECT_EQ(core->Display.MessageParams[0], 3);
  EXPECT_NE(dir_.FindObject(CObjectDirectory::kLibrary, 0, 3), kNoHandle);
  EXPECT_NE(palettes_.Cell(0, 3), nullptr) << "a stored library is pinned";
  EXPECT_EQ(CStore::Of(*core).EditorTimes()[2].time, show_header.Time);
  EXPECT_EQ(CStore::Of(*core).EditorTimes()[0].time, 0xFFFFFFFFu);

  // The cancelled store asks exactly once, leaves the cell pinned and the console back on the main
  // screen.
  EXPECT_EQ(Answering(msg::Cancelled, [&] { return CStore::Of(*core).StoreLibrary(0, 3); }), msg::Cancelled);
  EXPECT_EQ(asked, std::vector<std::uint8_t>{msg::AreYouSure.value});
  EXPECT_NE(palettes_.Cell(0, 3), nullptr) << "pinned again after the cancel";
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);

  show_header.LprStoreScn = kUpdate;
  EXPECT_EQ(CStore::Of(*core).StoreLibrary(0, 3), msg::LibUpdated);
}

// Effect 49 answers TextStored; effect 4 is stored and left pinned at row 0, column 4 of the
// effect matrix.
TEST_F(Programmer, EffectStorePinsTheEffectMatrixCell) {
  SetChannel(2, 0xFFFF);
  EXPECT_EQ(CStore::Of(*core).StoreEffect(49), msg::TextStored);
  EXPECT_EQ(CStore::Of(*core).StoreEffect(4), msg::EffectStored);
  EXPECT_NE(effects_.Cell(0, 4), nullptr);
  // row starts at 9 so that reading 0 afterwards proves FindInMatrices wrote it.
  std::uint32_t row = 9, column = 0;
  kelvo::CPinnedObjectMatrix* found = nullptr;
  // FindInMatrices returns 1 for a cell it finds, fills in the matrix, row and column, and
  // releases the found cell, so Cell(0, 4) is null afterwards; a null cell returns 0.
  EXPECT_EQ(CObjects::Of(*core).FindInMatrices(effects_.Cell(0, 4), &found, &row, &column), 1u);
  EXPECT_EQ(found, &effects_);
  EXPECT_EQ(row, 0u);
  EXPECT_EQ(column, 4u);
  EXPECT_EQ(effects_.Cell(0, 4), nullptr) << "a found cell is released";
  EXPECT_EQ(CObjects::Of(*core).FindInMatrices(nullptr, &found, &row, &column), 0u);
}

// Inserting moves the cues (with their looks) or steps from the new number
// up by one; a Qlist without a free number below 9999 refuses.
TEST_F(Programmer, InsertCueMovesTheCuesAboveWithTheirLooks) {
  // Cues 10001 and 10002 get snaps and looks with channel 1 at 10 and 20: (cue - 10000) * 10,
  // shifted into the top byte.
  for (std::uint32_t cue : {10001u, 10002u}) {
    AddCueSnap(cue);
    SetChannel(1, static_cast<std::uint16_t>(((cue - 10000) * 10) << 8));
    show_header.LprStoreScn = kNoQuestion;
    ASSERT_EQ(CStore::Of(*core).StoreScene(cue), msg::SceneStored);
  }
  SetChannel(1, 99 << 8);
  // InsertCue(1, 1) stores 99 as cue 10001 after moving the old 10001 to 10002 and the old 10002
  // to 10003.
  EXPECT_EQ(CStore::Of(*core).InsertCue(1, 1), msg::SceneStored);
  EXPECT_EQ(StoredValue(kKindLook, 10001, 1), 99);
  EXPECT_EQ(StoredValue(kKindLook, 10002, 1), 10);
  EXPECT_EQ(StoredValue(kKindLook, 10003, 1), 20);
  // The moved snap's cue entry plays its look under the new number.
  const ObjectHandle moved = dir_.FindObject(CObjectDirectory::kSnap, 0, 10003);
  ASSERT_NE(moved, kNoHandle);
  CObjectDirectory::Entry e;
  dir_.ReadEntry(moved, e);
  std::uint8_t* rec = dir_.PinRecord(moved);
  // Entry 20 of the moved snap must now play look 10003, so the snap's reference moved along with
  // the look.
  const kelvo::PotState entry = kelvo::SnapRecord(rec, e.record_size).Entry(20);
  dir_.UnpinRecord(rec);
  EXPECT_EQ(entry.Mode, kelvo::PlaybackKind::kLook);
  EXPECT_EQ(entry.AssignmentNum, 10003u);

  // Snaps 29990–29998 leave Qlist 2 no free number from 9990 up below 9999, so inserting at 9990
  // is refused with EndOfQlist before anything moves or is stored.
  for (std::uint32_t cue = 29990; cue <= 29998; ++cue) AddCueSnap(cue);
  EXPECT_EQ(CStore::Of(*core).InsertCue(2, 9990), msg::EndOfQlist);
  EXPECT_EQ(dir_.FindObject(CObjectDirectory::kSnap, 0, 29999), kNoHandle) << "nothing moved";
  EXPECT_EQ(dir_.FindObject(kKindLook, 0, 29990), kNoHandle) << "nothing stored";
}

// Step 1 is stored at 11 with its empty blackout step 2; inserting at 1 with 33 shifts them to
// steps 2 and 3 and moves the LoopFlags mark from 2 to 3.
TEST_F(Programmer, InsertStepMovesTheStepsAboveAndTheirBlackoutMark) {
  AddChase(5);
  CStore::Of(*core).SetStoreOptionsField(1);
  // No Question, so the setup store never asks.
  show_header.LprStoreChsStp = kNoQuestion;
  SetChannel(2, 11 << 8);
  ASSERT_EQ(CStore::Of(*core).StoreStep(5, 1), msg::StepStored);  // and its blackout step 2
  SetChannel(2, 33 << 8);
  EXPECT_EQ(CStore::Of(*core).InsertStep(5, 1), msg::StepInserted);
  const kelvo::ChaseStepSet steps = ChaseSteps(5);
  EXPECT_TRUE(steps.HasStep(1) && steps.HasStep(2) && steps.HasStep(3));
  EXPECT_EQ(steps.LoopFlags, 3u) << "the blackout mark follows its step";
  EXPECT_EQ(StoredValue(kKindStep, 50001, 2), 33);
  EXPECT_EQ(StoredValue(kKindStep, 50002, 2), 11);
  EXPECT_EQ(StoredValue(kKindStep, 50003, 2), -1);  // the empty blackout step

  // Refusals: no such chase, bad numbers, and a chase whose steps from k up
  // are all taken, which keeps every step where it was.
  EXPECT_EQ(CStore::Of(*core).InsertStep(73, 1), msg::Error);
  // Step 49 is refused, as in a plain store.
  EXPECT_EQ(CStore::Of(*core).InsertStep(5, 49), msg::Error);
  EXPECT_EQ(CStore::Of(*core).InsertStep(6, 1), msg::Error);
  {
    // Steps 4 to 48 are added straight into chase 5's record, so with 1 to 3 already there every
    // step from 1 up is taken; the insert then refuses, step 1 keeps 33 and no step 4 is created.
    const ObjectHandle h = dir_.FindObject(kKindChase, 0, 5);
    std::uint8_t* rec = dir_.PinRecord(h);
    kelvo::ChaseRecord chase(rec, kelvo::ChaseRecord::kFixedSize + 404);
    for (std::uint8_t s = 4; s <= 48; ++s) EXPECT_EQ(chase.AddStep(s), msg::Done);
    dir_.UnpinRecord(rec);
  }
  EXPECT_EQ(CStore::Of(*core).InsertStep(5, 1), msg::Error);
  EXPECT_EQ(StoredValue(kKindStep, 50001, 2), 33);
  EXPECT_EQ(dir_.FindObject(kKindStep, 0, 50004), kNoHandle);
}

// Step 2 of chase 3 is look 30002; the path is set at chase 3, step 1, level 1 before the step
// keys are pressed.
TEST_F(Programmer, StepNumberKeysOpenTheStepAndLeaveOutsideTheChase) {
  AddChase(3);
  CStore::Of(*core).SetStoreOptionsField(1);
  SetChannel(1, 0xFFFF);
  ASSERT_EQ(CStore::Of(*core).StoreStep(3, 2), msg::StepStored);
  core->Path.ObjectNumbers[1] = 3;
  core->Path.ObjectNumbers[2] = 1;
  core->Path.CurrentLevel = 1;
  // Argument 16 moves the path to step 2, opens the chase step screen at level 0 and puts look
  // 30002 under edit.
  EXPECT_EQ(CStore::Of(*core).StepStepNumber(16), msg::Done);
  EXPECT_EQ(core->Path.ObjectNumbers[2], 2);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kChaseStep);
  EXPECT_EQ(core->Path.CurrentLevel, 0u);
  EXPECT_EQ(CObjects::Of(*core).LookUnderEdit().Handle, dir_.FindObject(kKindStep, 0, 30002));
  // Two presses of 32: the first keeps the step screen, the second leaves for the main screen.
  EXPECT_EQ(CStore::Of(*core).StepStepNumber(32), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kChaseStep);
  EXPECT_EQ(CStore::Of(*core).StepStepNumber(32), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain) << "0 is outside the chase";
}

}  // namespace
