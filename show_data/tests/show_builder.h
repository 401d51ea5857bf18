// Builds shows in a show memory for the storage tests and the storage
// benchmark: every record kind, over a rig of channels and movers. Plain
// C++ (no test framework) so the benchmark can use it too.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "show_data/chase_record.h"
#include "show_data/device_library.h"
#include "show_data/events_list.h"
#include "show_data/group_record.h"
#include "show_data/handle_heap.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/qlist_record.h"
#include "show_data/rig_lpr_view.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"
#include "show_data/show_header.h"
#include "show_data/show_memory.h"
#include "show_data/snap_record.h"

namespace kelvo::test {

// A show memory of the console's geometry.
struct ShowMemory {
  std::unique_ptr<std::uint8_t[]> arena{ZeroedArena(CHandleHeap::kShowArenaSize)};
  CHandleHeap heap{arena.get(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles};
  CObjectDirectory dir{heap};
};

// A moving light of three parameters (X 16-bit), id 700.
inline bool AddMoverDevice(CRigSetup& rig, std::uint16_t& slot) {
  DeviceType d;
  if (d.ResizeParameters(3) != msg::Done) return false;
  d.DeviceId = 700;
  const std::uint16_t codes[] = {kCodeDimmer, kCodeX, kCodeY};
  const OffsetPair offsets[] = {{3, 255}, {0, 1}, {2, 255}};
  for (int i = 0; i < 3; ++i) {
    ParameterRecord& p = d.Parameter(i);
    p.KelvoId = codes[i];
    p.Type = i == 0 ? 1 : 2;
    p.flags = ParameterRecord::kCurrentFormat;
    if (p.Steps.Resize(1) != msg::Done) return false;
    p.Steps[0].MaxValue = i == 1 ? 65535 : 255;
    d.Offsets(i) = offsets[i];
  }
  d.Parameter(1).flags |= ParameterRecord::kResolution;
  d.AddressCount = 4;
  std::strncpy(d.FullName, "Mover", sizeof d.FullName - 1);
  RunLengthCodec s;
  if (s.Allocate(d.StreamSize() + 24) != msg::Done || d.Save(s) != msg::Done) return false;
  s.Rewind();
  return rig.AddDeviceFromStream(s, slot) == msg::Done;
}

// `channels` dimmers from address 0 and `movers` movers after them.
inline bool PatchRig(CRigSetup& rig, std::uint32_t channels, std::uint32_t movers) {
  std::uint16_t mover = 0;
  if (!AddMoverDevice(rig, mover)) return false;
  for (std::uint32_t k = 0; k < channels; ++k)
    if (rig.SetFixtureDevice(0, k, 0) != msg::Done || rig.PatchFixture(0, k, 0, k) != msg::Done) return false;
  for (std::uint32_t k = 0; k < movers; ++k)
    if (rig.SetFixtureDevice(1, k, mover) != msg::Done ||
        rig.PatchFixture(1, k, 0, 1024 + 4 * k) != msg::Done)
      return false;
  return rig.Commit() == msg::Done && rig.RebuildSerialCopy() == msg::Done;
}

// Allocates an object, builds its record with `build(bytes, room)` (which
// gives the record's size, 0 for failure) and indexes it.
inline ObjectHandle AddObject(CObjectDirectory& dir, std::uint32_t kind, std::uint32_t parent,
                              std::uint32_t number, std::uint32_t room,
                              const std::function<std::uint32_t(std::uint8_t*, std::uint32_t)>& build) {
  ObjectHandle h = kNoHandle;
  dir.AllocRecord(h, room);
  if (h == kNoHandle) return kNoHandle;
  std::uint8_t* bytes = dir.PinRecord(h);
  const std::uint32_t size = bytes != nullptr ? build(bytes, room) : 0;
  dir.UnpinRecord(bytes);
  if (size == 0 || dir.ResizeRecord(h, size, true) != msg::Done ||
      dir.Insert(h, kind, parent, number) != msg::Done) {
    // The record was allocated just above and is in no list yet, so freeing
    // it cannot fail.
    msg::CannotFail(dir.FreeRecord(h));
    return kNoHandle;
  }
  return h;
}

// A look of Type 0, 1, 2 or 4 whose cells (every `stride`-th) hold
// `seed`-derived values.
inline ObjectHandle AddLook(CObjectDirectory& dir, const RigLprView& rig, std::uint32_t type,
                            std::uint32_t number, std::uint32_t seed, const char* name,
                            std::uint32_t stride = 3) {
  const LprRigView view = rig.View();
  const auto cells = static_cast<std::uint16_t>(view.cells.size());
  const std::uint32_t room = LprMaxRecordSize(type, cells, static_cast<std::uint32_t>(view.devices.size()),
                                              static_cast<std::uint32_t>(view.fixtures.size()), 0, name);
  const std::uint32_t kind = LprDirectoryKind(type);
  const std::uint32_t parent = kind == CObjectDirectory::kChaseStep ? number / 10000 : 0;
  return AddObject(dir, kind, parent, number, room, [&](std::uint8_t* bytes, std::uint32_t cap) {
    LprRecord r(bytes, cap);
    if (r.Init(type, 100 + seed) != msg::Done) return 0u;
    r.SetDelay(1, seed);
    ParamValueArray v;
    if (v.Init(cells, nullptr) != msg::Done) return 0u;
    for (std::uint32_t i = seed % stride; i < cells; i += stride) {
      v[i].value = static_cast<std::uint16_t>(1 + (i * 7 + seed) % 250);
      if (i % 2 == 0) v[i].library = static_cast<std::uint8_t>(1 + seed % 9);
      if (i % 5 == 0) {
        v[i].effect.Prim = 2;
        v[i].effect.Rate = -5;
        v[i].effect.Offset = 40000;
        v[i].effect.Loops = static_cast<std::uint8_t>(1 + seed % 7);
      }
      if (i % 4 == 0) v[i].TimeIn = 30 + i;
    }
    if (r.PackCells(v, lpr::kAnyType, nullptr, view) != msg::Done) return 0u;
    if (type == 2) {
      CDeviceParamValues table;
      if (table.Rebuild(view) != msg::Done) return 0u;
      for (std::uint32_t d = 0; d < table.DeviceCount(); ++d) {
        CellValue* values = table.ValuesOf(table.DeviceAt(d).id);
        for (std::uint32_t p = 0; values != nullptr && p < table.DeviceAt(d).count; ++p)
          values[p].value = static_cast<std::uint16_t>(10 + p + seed);
      }
      if (r.SetPaletteBody(table, view) != msg::Done) return 0u;
    }
    if (type == 4 && r.SetEffectBody(v, lpr::kEffect, lpr::kAnyType, nullptr, view) != msg::Done) return 0u;
    if (name != nullptr && r.Named().SetName(name) != msg::Done) return 0u;
    return r.TotalSize();
  });
}

inline ObjectHandle AddChase(CObjectDirectory& dir, const ShowHeader& header, std::uint32_t number,
                             std::span<const std::uint8_t> steps, const char* name) {
  return AddObject(dir, CObjectDirectory::kChase, 0, number, 456, [&](std::uint8_t* b, std::uint32_t room) {
    ChaseRecord c(b, room);
    if (c.Init(header) != msg::Done) return 0u;
    for (std::uint8_t s : steps)
      if (c.AddStep(s) != msg::Done) return 0u;
    if (name != nullptr && c.Named().SetName(name) != msg::Done) return 0u;
    return c.Named().TotalSize();
  });
}

inline ObjectHandle AddSnap(CObjectDirectory& dir, const ShowHeader& header, std::uint32_t number,
                            const char* name) {
  return AddObject(dir, CObjectDirectory::kSnap, 0, number, 3236, [&](std::uint8_t* b, std::uint32_t room) {
    SnapRecord s(b, room);
    if (s.Init(CObjectDirectory::kSnap, header) != msg::Done) return 0u;
    s.SetLoop(3, 2);
    if (name != nullptr && s.Named().SetName(name) != msg::Done) return 0u;
    return s.Named().TotalSize();
  });
}

inline ObjectHandle AddQlist(CObjectDirectory& dir, std::uint32_t number, const char* name) {
  return AddObject(dir, CObjectDirectory::kQlist, 0, number, QlistRecord::kLoadSize,
                   [&](std::uint8_t* b, std::uint32_t room) {
                     QlistRecord q(b, room);
                     if (q.Init() != msg::Done) return 0u;
                     q.SetSnap(number * 10000 + 10);
                     if (name != nullptr && q.Named().SetName(name) != msg::Done) return 0u;
                     return q.Named().TotalSize();
                   });
}

inline ObjectHandle AddGroup(CObjectDirectory& dir, std::uint32_t number, std::span<const GroupMember> members,
                             const char* name) {
  return AddObject(dir, CObjectDirectory::kGroup, 0, number, 32 + 4 * 64 + 64,
                   [&](std::uint8_t* b, std::uint32_t room) {
                     GroupRecord g(b, room);
                     if (g.InitFrom(members) != msg::Done) return 0u;
                     if (name != nullptr && g.Named().SetName(name) != msg::Done) return 0u;
                     g.UpdateSize();
                     return g.Named().TotalSize();
                   });
}

// Entries added to events list 1, made when missing.
inline ObjectHandle AddEvents(CObjectDirectory& dir, std::span<const EventEntry> entries) {
  ObjectHandle h = dir.FindObject(CObjectDirectory::kTimedEvents, 0, 1);
  if (h == kNoHandle) h = CreateEventsList(dir, 1);
  CObjectCursor c(dir, h);
  std::uint8_t* b = c.Pin();
  if (b == nullptr) return kNoHandle;
  EventsList list(b, EventsList::kFixedSize);
  for (const EventEntry& e : entries)
    if (list.Insert(e) != msg::Done) return kNoHandle;
  return h;
}

struct ObjectKey {
  std::uint32_t kind, parent, number;
  friend bool operator==(const ObjectKey&, const ObjectKey&) = default;
};

// Every show object (not the parent nodes, not the rig) with its record bytes.
inline std::vector<std::pair<ObjectKey, std::string>> ShowObjects(CObjectDirectory& dir) {
  std::vector<std::pair<ObjectHandle, CObjectDirectory::Entry>> handles;
  dir.ForEachObject([&](ObjectHandle h, const CObjectDirectory::Entry& e) {
    if (e.kind != CObjectDirectory::kParentNode && e.kind != CRigSetup::kObjectKind) handles.emplace_back(h, e);
    return true;
  });
  std::vector<std::pair<ObjectKey, std::string>> out;
  for (const auto& [h, e] : handles) {
    CObjectCursor c(dir, h);
    const std::uint8_t* b = c.Pin();
    const std::uint32_t total = GetU32(b);
    out.push_back({{e.kind, e.parent, e.number}, std::string(reinterpret_cast<const char*>(b), total)});
  }
  return out;
}

// A small show of every record kind over a rig of PatchRig(rig, 4, 2):
// scene 5 "Opening", cue 1.1's look, step 1 of chase 3 "Step", library
// 10005 "Warm", effect 50 "Circle", chase 3 "Chase" of steps 1 and 2, snap 1
// "Snap one", cue 1.1's snap, Qlist 1 "Act 1", group 1 "Front" of three
// fixtures and two events. False when a part cannot be made.
inline bool AddEveryKind(CObjectDirectory& dir, const CRigSetup& rig, const ShowHeader& header) {
  RigLprView view(rig);
  const std::uint8_t steps[] = {1, 2};
  const GroupMember members[] = {{0, 2}, {1, 0}, {0, 1}};
  const EventEntry events[] = {{1, 5, 300}, {2, 10010, 100}};
  return AddLook(dir, view, 0, 5, 1, "Opening") != kNoHandle &&
         AddLook(dir, view, 0, cue::Number(1, 1, 0), 2, nullptr) != kNoHandle &&
         AddLook(dir, view, 1, 30001, 3, "Step") != kNoHandle && AddLook(dir, view, 2, 10005, 4, "Warm") != kNoHandle &&
         AddLook(dir, view, 4, 50, 5, "Circle") != kNoHandle && AddChase(dir, header, 3, steps, "Chase") != kNoHandle &&
         AddSnap(dir, header, 1, "Snap one") != kNoHandle &&
         AddSnap(dir, header, cue::Number(1, 1, 0), nullptr) != kNoHandle && AddQlist(dir, 1, "Act 1") != kNoHandle &&
         AddGroup(dir, 1, members, "Front") != kNoHandle && AddEvents(dir, events) != kNoHandle;
}

// The benchmarks' large show over a rig of 384 dimmers and 128 movers
// (PatchRig(rig, 384, 128)): 200 scenes, 1000 cues (a look and a snap each,
// in ten Qlists) and 50 chases of four steps, 32 cells a look. False when
// it does not fit.
inline bool AddLargeShow(CObjectDirectory& dir, const CRigSetup& rig, const ShowHeader& header) {
  RigLprView view(rig);
  constexpr std::uint32_t kSparse = 24;  // 32 of the 768 cells a look
  for (std::uint32_t n = 1; n <= 200; ++n)
    if (AddLook(dir, view, 0, n, n, "Scene", kSparse) == kNoHandle) return false;
  for (std::uint32_t q = 1; q <= 10; ++q) {
    if (AddQlist(dir, q, "List") == kNoHandle) return false;
    for (std::uint32_t c = 1; c <= 100; ++c) {
      const std::uint32_t number = cue::Number(q, c, 0);
      if (AddLook(dir, view, 0, number, c, nullptr, kSparse) == kNoHandle ||
          AddSnap(dir, header, number, nullptr) == kNoHandle)
        return false;
    }
  }
  const std::uint8_t steps[] = {1, 2, 3, 4};
  for (std::uint32_t c = 1; c <= 50; ++c) {
    if (AddChase(dir, header, c, steps, "Chase") == kNoHandle) return false;
    for (std::uint32_t s : steps)
      if (AddLook(dir, view, 1, PagedNumber(c, s), s, nullptr, kSparse) == kNoHandle) return false;
  }
  return true;
}

}  // namespace kelvo::test
