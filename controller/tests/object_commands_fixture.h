// The fixture of the show object tests: a core on a rig of six channels
// and one mover over a show memory, with helpers that add looks, groups and
// snaps to the directory and read them back.
#pragma once

#include <functional>
#include <tuple>
#include <vector>

#include "controller/tests/core_test_rig.h"
#include "show_data/chase_record.h"
#include "show_data/group_record.h"
#include "show_data/lpr_record.h"
#include "show_data/qlist_record.h"
#include "show_data/snap_record.h"
#include "show_data/tests/rig_test_util.h"

using Dir = CObjectDirectory;
constexpr std::uint16_t kMoverDimmer = 6;  // the mover's first cell, a Type-1 parameter

class ObjectCommands : public CoreOnRig {
 protected:
  ObjectCommands() {
    show_header.LprStoreScn = 0;
    for (std::uint32_t k = 0; k < 6; ++k) kelvo::test::Place(rig_, 0, k, 0, k + 1);
    const std::uint16_t mover = kelvo::test::AddMover(rig_);
    kelvo::test::Place(rig_, 1, 0, mover, 20);
    // No wake event: a question finds its answer queued or is cancelled.
    Start({.queue = true, .libraries = true});
  }

  // Runs a command with the key for `answer` (57 O.K., else Cancel) queued;
  // the message of a question it asked joins `asked`.
  template <class F>
  MessageCode Ask(F&& command) {
    queue_.Push(InputEvent{answer == msg::Done ? kFnEnter : kFnGo, 0, 0, event_flags::kKeyEvent});
    core->Display.MessageNumber = 0;
    const MessageCode r = command();
    if (core->Display.MessageNumber != 0) asked.push_back(core->Display.MessageNumber);
    while (queue_.PopSlot() != nullptr) {
    }
    return r;
  }
  // A look of kind with cell values {cell, value, library}.
  struct CellSpec {
    std::uint16_t cell;
    std::uint16_t value;
    std::uint8_t library = 0;
  };
  ObjectHandle AddLook(std::uint32_t kind, std::uint32_t number, std::vector<CellSpec> cells,
                       std::uint32_t type = 0, std::uint32_t lib_type = 9999) {
    const kelvo::LprRigView view = tables_.View();
    const std::uint32_t room = kelvo::LprMaxRecordSize(type, view.cells.size(), 0, 0, 0, nullptr);
    ObjectHandle h;
    dir_.AllocRecord(h, room);
    std::uint8_t* p = dir_.PinRecord(h);
    kelvo::LprRecord look(p, room);
    EXPECT_EQ(look.Init(type, 100), msg::Done);
    kelvo::ParamValueArray v(static_cast<std::uint16_t>(view.cells.size()), nullptr);
    for (const CellSpec& c : cells) {
      v[c.cell].value = c.value;
      v[c.cell].library = c.library;
    }
    EXPECT_EQ(look.PackCells(v, lib_type, nullptr, view), msg::Done);
    dir_.UnpinRecord(p);
    EXPECT_EQ(dir_.Insert(h, kind, 0, number), msg::Done);
    return h;
  }
  int StoredValue(std::uint32_t kind, std::uint32_t number, std::uint16_t cell, std::uint8_t* library = nullptr) {
    return StoredCell(kind, number, cell, library);
  }
  void AddGroup(std::uint32_t n, std::vector<kelvo::GroupMember> members) {
    const std::uint32_t room = 32 + 4 * 16 + 404;
    ObjectHandle h;
    dir_.AllocRecord(h, room);
    std::uint8_t* p = dir_.PinRecord(h);
    kelvo::GroupRecord g(p, room);
    ASSERT_EQ(g.InitFrom(members), msg::Done);
    dir_.UnpinRecord(p);
    ASSERT_EQ(dir_.Insert(h, Dir::kGroup, 0, n), msg::Done);
  }
  std::vector<kelvo::GroupMember> GroupMembers(std::uint32_t n) {
    std::vector<kelvo::GroupMember> out;
    const ObjectHandle h = dir_.FindObject(Dir::kGroup, 0, n);
    if (h == kNoHandle) return out;
    CObjectDirectory::Entry e;
    dir_.ReadEntry(h, e);
    std::uint8_t* p = dir_.PinRecord(h);
    const kelvo::GroupRecord g(p, e.record_size);
    for (std::uint32_t k = 0; k < g.Count(); ++k) out.push_back(g.Member(k));
    dir_.UnpinRecord(p);
    return out;
  }
  // A snap entry playing scene n.
  kelvo::PotState PlayingScene(std::uint32_t n) {
    kelvo::PotState s;
    s.Reset(show_header);
    s.Mode = kelvo::PlaybackKind::kLook;
    s.AssignmentNum = n;
    return s;
  }
  kelvo::PotState SnapEntry(std::uint32_t n, std::uint32_t i) {
    const ObjectHandle h = dir_.FindObject(Dir::kSnap, 0, n);
    CObjectDirectory::Entry e;
    dir_.ReadEntry(h, e);
    std::uint8_t* p = dir_.PinRecord(h);
    const kelvo::PotState s = kelvo::SnapRecord(p, e.record_size).Entry(i);
    dir_.UnpinRecord(p);
    return s;
  }
  std::vector<std::uint16_t> Selected() {
    return core->Features().WorkingSelection()->Order().Ids();
  }
  std::vector<std::uint8_t> asked;
  MessageCode answer = msg::Done;
};
