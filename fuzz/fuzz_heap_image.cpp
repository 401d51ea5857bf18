// A show memory image as the warm start reads it: heap descriptor, directory
// head and arena. An image that passes the descriptor, rebase, integrity and
// head checks is then used as the console uses it: its objects walked, the
// rig read back from its object and the events list played.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/events_player.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/heap_image.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"

using namespace kelvo;

namespace {

struct Memory {
  Memory() : arena(fuzz::kImageArena), heap(arena.data(), fuzz::kImageArena, fuzz::kImageHandles), dir(heap) {}
  std::vector<std::uint8_t> arena;
  CHandleHeap heap;
  CObjectDirectory dir;
};

bool Restore(Memory& m, const std::uint8_t* data, std::size_t size) {
  if (size < fuzz::kImageHeadBytes) return false;
  if (m.dir.Clear() != msg::Done) fuzz::Broken("the memory clears before every image");
  const std::size_t arena_bytes = std::min<std::size_t>(size - fuzz::kImageHeadBytes, m.arena.size());
  std::memset(m.arena.data(), 0, m.arena.size());
  std::memcpy(m.arena.data(), data + fuzz::kImageHeadBytes, arena_bytes);
  std::uint32_t stored_base = 0;
  if (m.heap.ReadDescriptor(data, stored_base) != msg::Done) return false;
  if (m.heap.Rebase(stored_base) != msg::Done || !m.heap.CheckIntegrity()) return false;
  return m.dir.ReadHead(data + CHandleHeap::kDescriptorSize) == msg::Done;
}

void Use(CObjectDirectory& dir) {
  std::uint32_t objects = 0;
  dir.ForEachObject([&](ObjectHandle, const CObjectDirectory::Entry&) { return ++objects < 5000; });
  for (std::uint32_t kind = 1; kind < CObjectDirectory::kKinds; ++kind) {
    std::uint32_t n = 0;
    dir.ForEachOfKind(kind, 0, [&](ObjectHandle, const CObjectDirectory::Entry&) { return ++n < 5000; });
  }
  CRigSetup rig;
  // A damaged image may hold no rig, and a full list takes no event: the run
  // looks for crashes and leaks only.
  static_cast<void>(rig.LoadFromDirectory(dir, false));
  CEventsPlayer player(dir);
  if (player.Load(1) != msg::Done) return;
  player.SetPlaying(true);
  player.CurrentEvent();
  player.Step(100, [](const EventEntry&) {});
  static_cast<void>(player.AddEvent(1, 2, 50));
  player.FindRecordEvent(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* memory = new Memory;
  if (Restore(*memory, data, size)) {
    Use(memory->dir);
    // Using a damaged memory must not damage it further.
    if (!memory->heap.CheckIntegrity()) fuzz::Broken("the heap stays whole while used");
  }
  if (memory->dir.Clear() != msg::Done) fuzz::Broken("the memory clears after every image");
  return 0;
}
