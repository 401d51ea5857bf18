// Stoppable worker threads with best-effort priorities.
#pragma once

#include <atomic>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

namespace kelvo {

enum class ThreadPriority { Normal, Highest, Idle, TimeCritical };

// Names the calling thread for debuggers and top (the kernel keeps 15 characters).
void NameThisThread(const std::string& name);

// A thread that can be asked to stop and is joined before it goes away.
// The body gets a stop token; a body that blocks must wake on it (register a
// std::stop_callback that sets its event or closes its socket).
//
// The priority is a wish: Highest and TimeCritical lower the nice level (and
// use SCHED_FIFO only when the setting KELVO_REALTIME is 1), Idle keeps the
// normal policy at nice 10. When the system refuses, the thread runs at
// normal priority.
class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // False when a thread is still running or none could be created. A thread
  // that has finished but was not joined yet is joined first.
  bool Start(std::string name, ThreadPriority priority, std::function<void(std::stop_token)> body);
  void RequestStop();
  // Waits for the body to return. Does nothing when called from the thread itself.
  void Join();
  // True from Start until the body has returned.
  bool Running() const { return running_.load(std::memory_order_acquire); }
  // Whether the requested priority was granted (valid once the body runs).
  bool PriorityApplied() const { return priority_applied_.load(std::memory_order_acquire); }
  bool IsCurrentThread() const;

 private:
  // The body may call RequestStop, Join or IsCurrentThread on its own
  // object while Start still stores the thread handle, so those never read
  // thread_ from the body: the stop source is set before the thread starts
  // and the body's id is published atomically.
  std::thread thread_;
  std::stop_source stop_;
  std::atomic<std::thread::id> id_{};
  std::atomic<bool> running_{false};
  std::atomic<bool> priority_applied_{false};
};

// Applies a priority to the calling thread; false when the system refused.
bool ApplyThreadPriority(ThreadPriority priority);

// Tests replace the priority step (e.g. with one that always refuses);
// nullptr restores the real one.
using PriorityApplier = bool (*)(ThreadPriority);
void SetPriorityApplierForTest(PriorityApplier applier);

// Runs the calling thread at `priority` for a scope and then gives it back
// the scheduling it had: a thread of normal priority holding, for a moment,
// what a more urgent one waits for must not wait behind others for a core
// meanwhile. A wish, as for the threads: when the system refuses, nothing
// changes. Under a test's applier only the applier is asked.
class ScopedThreadPriority {
 public:
  explicit ScopedThreadPriority(ThreadPriority priority);
  ~ScopedThreadPriority();
  ScopedThreadPriority(const ScopedThreadPriority&) = delete;
  ScopedThreadPriority& operator=(const ScopedThreadPriority&) = delete;

 private:
  bool applied_ = false;
  bool real_ = true;
  int policy_ = 0;
  int sched_priority_ = 0;
  int nice_ = 0;
};

}  // namespace kelvo
