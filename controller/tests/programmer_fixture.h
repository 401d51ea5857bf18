// The programmer tests' fixture: channels 1..4 (built-in dimmers, fixtures
// 0..3, cells 0..3) over a show memory, a console core working on them, and
// helpers that answer its questions and read what it stored.
#pragma once

#include <vector>

#include "controller/tests/core_test_rig.h"
#include "features/programmer/programmer.h"
#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/snap_record.h"
#include "show_data/tests/rig_test_util.h"
#include "tables/screen_records.h"

namespace programmer_test {

using kelvo::CellValue;
using kelvo::LprRecord;

constexpr std::uint32_t kKindLook = 1;
constexpr std::uint32_t kKindStep = 2;
constexpr std::uint32_t kKindChase = 4;
constexpr std::uint8_t kUpdate = 0x02;
constexpr std::uint8_t kByFixture = 0x10;
constexpr std::uint8_t kNoQuestion = 0x20;

// Channels 1..4 (built-in dimmers, fixtures 0..3, cells 0..3) over a show
// memory, and a console core working on them.
class Programmer : public CoreOnRig {
 protected:
  Programmer() {
    show_header.LprStoreScn = 0;
    show_header.LprStoreChsStp = 0;
    for (std::uint32_t k = 0; k < 4; ++k) kelvo::test::Place(rig_, 0, k, 0, k);
    Start({.queue = true, .wake = true, .libraries = true, .stage = true});
  }

  // Runs a command with the key that answers `reply` (57 O.K., 79 any
  // other key, 136 RESET) already queued; `asked` then holds the question it
  // answered, or nothing when none was asked.
  template <class F>
  MessageCode Answering(MessageCode reply, F&& command) {
    asked.clear();
    const std::uint8_t key = reply == msg::Done ? kFnEnter : reply == msg::AnsweredReset ? kFnReset : kFnGo;
    queue_.Push(InputEvent{key, 0, 0, event_flags::kKeyEvent});
    const MessageCode r = command();
    if (queue_.PopSlot() == nullptr) asked.push_back(core->Display.MessageNumber);
    return r;
  }

  // Channel n (from 1) at a level through ZERO/ON/FULL, as the keys do.
  void SetChannel(std::uint32_t n, std::uint16_t level) {
    CProgrammer::Of(*core).WorkingSelection()->Clear(false);
    ASSERT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(n - 1), msg::Done);
    ASSERT_EQ(CProgrammer::Of(*core).SetSelectedIntensity(kelvo::kCodeDimmer, level, true, nullptr), msg::Done);
  }
  // The stored value of channel n in look `number` of kind, or -1 when the
  // look or the cell is not stored.
  int StoredValue(std::uint32_t kind, std::uint32_t number, std::uint32_t n) {
    return StoredCell(kind, number, static_cast<std::uint16_t>(n - 1));
  }
  // A cue's snap under number n, as a Qlist's cues have.
  void AddCueSnap(std::uint32_t n) {
    constexpr std::uint32_t kRoom = kelvo::SnapRecord::kFixedSize + 404;
    ObjectHandle h;
    dir_.AllocRecord(h, kRoom);
    std::uint8_t* rec = dir_.PinRecord(h);
    ASSERT_EQ(kelvo::SnapRecord(rec, kRoom).Init(kelvo::TimeKind::Cue, show_header), msg::Done);
    dir_.UnpinRecord(rec);
    ASSERT_EQ(dir_.Insert(h, CObjectDirectory::kSnap, 0, n), msg::Done);
  }
  void AddChase(std::uint32_t c) {
    ObjectHandle h;
    dir_.AllocRecord(h, kelvo::ChaseRecord::kFixedSize + 404);
    std::uint8_t* rec = dir_.PinRecord(h);
    kelvo::ChaseRecord chase(rec, kelvo::ChaseRecord::kFixedSize + 404);
    ASSERT_EQ(chase.Init(show_header), msg::Done);
    dir_.UnpinRecord(rec);
    ASSERT_EQ(dir_.Insert(h, kKindChase, 0, c), msg::Done);
  }
  kelvo::ChaseStepSet ChaseSteps(std::uint32_t c) {
    const ObjectHandle h = dir_.FindObject(kKindChase, 0, c);
    std::uint8_t* rec = dir_.PinRecord(h);
    kelvo::ChaseRecord chase(rec, kelvo::ChaseRecord::kFixedSize + 404);
    kelvo::ChaseStepSet steps = chase.Steps();
    steps.LoopFlags = chase.BOStep();  // carried along for the test's eyes
    dir_.UnpinRecord(rec);
    return steps;
  }

  std::vector<std::uint8_t> asked;
};
}  // namespace programmer_test
