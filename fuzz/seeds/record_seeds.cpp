// Seeds of the LPR target (looks packed by the record writer) and of the
// heap image (a show memory holding a rig, an events list and a look).
#include <cstring>
#include <vector>

#include "fuzz/fuzz_rigs.h"
#include "fuzz/heap_image.h"
#include "fuzz/seeds/seed_registry.h"
#include "fuzz/seeds/seed_rigs.h"
#include "platform/bytes.h"
#include "show_data/containers.h"
#include "show_data/events_list.h"
#include "show_data/lpr_record.h"

namespace kelvo::fuzz {
namespace {

// A look of the given Type over the look rig: every third cell set, some
// with library references, effects and times.
std::string Look(std::uint32_t type, const char* name, bool body) {
  const LookRig rig;
  ParamValueArray values(static_cast<std::uint16_t>(rig.cells.size()), nullptr);
  for (std::uint32_t i = 0; i < values.Count(); i += 3) {
    values[i].value = static_cast<std::uint16_t>(40 + i);
    if (i % 2) values[i].library = 3;
    if (i % 9 == 0) values[i].effect.Prim = 2, values[i].effect.Rate = 100;
    values[i].TimeIn = 30 * i;
  }
  std::vector<std::uint8_t> room(8192, 0);
  LprRecord lpr(room.data(), static_cast<std::uint32_t>(room.size()));
  MustBuild(lpr.Init(type, 200), "Init");
  MustBuild(lpr.PackCells(values, lpr::kAnyType, nullptr, rig.View()), "PackCells");
  if (body) MustBuild(lpr.SetBodyFromCells(values, lpr.FieldMask(), nullptr, rig.View()), "SetBodyFromCells");
  if (name != nullptr) MustBuild(lpr.Named().SetName(name), "SetName");
  return std::string(reinterpret_cast<const char*>(room.data()), lpr.TotalSize());
}

enum class Damage { kNone, kRigSizePastBlock, kShortEventsList };

std::string Image(Damage damage) {
  std::vector<std::uint8_t> arena(kImageArena);
  CHandleHeap heap(arena.data(), kImageArena, kImageHandles);
  CObjectDirectory dir(heap);
  MustBuild(dir.Clear(), "Clear");
  CRigSetup live;
  CRigSetup rig(live, true);
  PatchShowRig(rig, 1);
  MustBuild(rig.StoreInDirectory(dir), "StoreInDirectory");
  if (damage == Damage::kRigSizePastBlock) {
    // An entry claiming a record of 1 MiB in a block of a few KiB.
    const ObjectHandle h = dir.FindObject(CRigSetup::kObjectKind, 0, 0);
    if (std::uint8_t* record = dir.PinRecord(h)) {
      PutU32(record - CObjectDirectory::kEntrySize + 12, 1u << 20);
      dir.UnpinRecord(record);
    }
  }
  if (damage == Damage::kShortEventsList) {
    // Events list 1 in a record of 64 bytes that claims 150 entries.
    ObjectHandle h = kNoHandle;
    dir.AllocRecord(h, 64);
    if (std::uint8_t* bytes = dir.PinRecord(h)) {
      bytes[25] = 150;
      dir.UnpinRecord(bytes);
      MustBuild(dir.Insert(h, CObjectDirectory::kTimedEvents, 0, 1), "Insert");
    }
  }
  const ObjectHandle events = CreateEventsList(dir, damage == Damage::kShortEventsList ? 2 : 1);
  if (std::uint8_t* bytes = dir.PinRecord(events)) {
    EventsList list(bytes, EventsList::kFixedSize);
    for (std::uint32_t k = 0; k < 4; ++k) MustBuild(list.Insert({1, 200 + k, 500 * k}), "Insert");
    dir.UnpinRecord(bytes);
  }
  const std::string look = Look(0, "Warm", false);
  ObjectHandle h = kNoHandle;
  dir.AllocRecord(h, static_cast<std::uint32_t>(look.size()));
  if (std::uint8_t* bytes = dir.PinRecord(h)) {
    std::memcpy(bytes, look.data(), look.size());
    dir.UnpinRecord(bytes);
    MustBuild(dir.Insert(h, CObjectDirectory::kScene, 0, 1), "Insert");
  }
  return WriteImage(dir);
}

}  // namespace
}  // namespace kelvo::fuzz

using namespace kelvo;

KELVO_FUZZ_SEEDS(fuzz_lpr) {
  seeds.Add("scene", fuzz::Look(0, nullptr, false));
  seeds.Add("scene-named", fuzz::Look(0, "Blue wash", false));
  seeds.Add("palette", fuzz::Look(2, "Red", true));
  seeds.Add("effect", fuzz::Look(4, "Circle", true));
  seeds.Add("step", fuzz::Look(1, nullptr, false));
  // A name with a NUL byte in it, and a room too small for the fixed part.
  std::string nul = fuzz::Look(0, "Red#Blue", false);
  nul[nul.size() - 7] = '\0';
  seeds.Add("name-with-nul", nul);
  seeds.Add("room-too-small", fuzz::Look(0, nullptr, false).substr(0, 30));
}

KELVO_FUZZ_SEEDS(fuzz_heap_image) {
  using fuzz::Damage;
  seeds.Add("show", fuzz::Image(Damage::kNone));
  seeds.Add("rig-size-past-block", fuzz::Image(Damage::kRigSizePastBlock));
  seeds.Add("short-events-list", fuzz::Image(Damage::kShortEventsList));
}
