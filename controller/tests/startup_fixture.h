// A console core over a show storage in a scratch folder, with the queue,
// the object directory and the rig it runs on.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "controller/console_core.h"
#include "engine/event_queue.h"
#include "platform/sync.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/tests/csv_test_util.h"

// The fixture's members are built in declaration order, so `arena` exists before `heap` takes its
// pointer and `heap` before `dir`. `core` is declared last, so it is destroyed first, before the
// members its dependencies point at.
class StartUpTest : public ::testing::Test {
 protected:
  // `SetDefaults` runs before `SystemFlags` is set and before the core is built, so the core sees
  // the full header. The queue, semaphore, events, directory, heap, rig and header are handed over
  // as pointers to this fixture's members.
  StartUpTest() {
    show_header.SetDefaults();
    show_header.SystemFlags = 0x51;
    ConsoleCoreDeps deps;
    deps.queue = &queue;
    deps.queue_semaphore = &semaphore;
    deps.engine_wake_event = &wake;
    deps.stopping = &stopping;
    deps.directory = &dir;
    deps.heap = &heap;
    deps.rig = &rig;
    deps.show_root = root.path();
    // The show medium is a "floppy" subfolder of the scratch root, so nothing is read or written
    // outside that folder.
    deps.show_medium = root.path() / "floppy";
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
  }

  // Allocates a 96-byte record and inserts it as scene `n` under parent 0. A failed ASSERT here
  // returns only from this helper, not from the test.
  void AddScene(std::uint32_t n) {
    ObjectHandle h;
    dir.AllocRecord(h, 96);
    ASSERT_NE(h, kNoHandle);
    ASSERT_EQ(dir.Insert(h, CObjectDirectory::kScene, 0, n), msg::Done);
  }
  bool HasScene(std::uint32_t n) { return dir.FindObject(CObjectDirectory::kScene, 0, n) != kNoHandle; }

  kelvo::test::ScratchFolder root;
  std::unique_ptr<std::uint8_t[]> arena{new std::uint8_t[CHandleHeap::kShowArenaSize]()};
  CHandleHeap heap{arena.get(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles};
  CObjectDirectory dir{heap};
  kelvo::CRigSetup rig;
  CEventQueue queue;
  kelvo::BinarySemaphore semaphore{true};
  kelvo::Event wake{false};
  std::atomic<bool> stopping{false};
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};
