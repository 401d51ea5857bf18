/*
 * Applies and restores the priority of the calling thread, and runs WorkerThread bodies. Inside
 * the new thread, Start publishes the thread's id, names the thread, applies the priority (through
 * the test applier when one is set) and then runs the body with its stop token. Join and the
 * destructor use that published id to detect a call from the thread itself. ScopedThreadPriority
 * saves the policy, real-time priority and nice level before changing them, and puts them back
 * when the scope ends.
 */
#include "platform/thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/settings.h"

namespace kelvo {

namespace {

// Atomic because a test may swap the applier while worker threads read it.
std::atomic<PriorityApplier> g_applier{nullptr};

// Real-time scheduling is off unless the setting is exactly "1"; without the setting the default
// "0" applies.
bool RealtimeAllowed() { return Settings::Instance().Get("KELVO_REALTIME", "0") == "1"; }

constexpr int kIdleNice = 10;

bool SetNice(int nice) {
  // Linux keeps a nice level per thread; the thread id addresses it.
  return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice) == 0;
}

}  // namespace

bool ApplyThreadPriority(ThreadPriority priority) {
  switch (priority) {
    case ThreadPriority::Normal:
      return true;
    case ThreadPriority::Idle: {
      // The normal policy at a higher nice level: behind the other threads,
      // but still given time on a machine whose every core is busy, where
      // SCHED_IDLE would starve it.
      const int now = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
      // A thread already at nice 10 or above is left alone and counts as applied. Only a thread
      // below 10 is moved to 10.
      return now >= kIdleNice || SetNice(kIdleNice);
    }
    case ThreadPriority::Highest:
    case ThreadPriority::TimeCritical: {
      const bool critical = priority == ThreadPriority::TimeCritical;
      if (RealtimeAllowed()) {
        sched_param p{};
        // SCHED_FIFO priority 20 for TimeCritical and 10 for Highest, so the critical thread runs
        // first.
        p.sched_priority = critical ? 20 : 10;
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &p) == 0) return true;
      }
      // Taken when real-time is not allowed or the system refused it: nice -10 for TimeCritical,
      // -5 for Highest.
      return SetNice(critical ? -10 : -5);
    }
  }
  return false;
}

void SetPriorityApplierForTest(PriorityApplier applier) { g_applier.store(applier); }

ScopedThreadPriority::ScopedThreadPriority(ThreadPriority priority) {
  if (PriorityApplier applier = g_applier.load()) {
    // With a test applier, nothing real is saved, so the destructor must not restore anything.
    real_ = false;
    applied_ = applier(priority);
    return;
  }
  sched_param p{};
  if (pthread_getschedparam(pthread_self(), &policy_, &p) != 0) return;
  sched_priority_ = p.sched_priority;
  // getpriority can return -1 as a real nice level, so errno is cleared first and checked
  // afterwards to tell a failure apart.
  errno = 0;
  nice_ = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  if (errno != 0) return;
  // applied_ is set only after policy, priority and nice were all saved, so the destructor never
  // restores values it did not read.
  applied_ = ApplyThreadPriority(priority);
}

ScopedThreadPriority::~ScopedThreadPriority() {
  if (!applied_ || !real_) return;
  // Giving up a priority needs no right.
  sched_param p{};
  p.sched_priority = sched_priority_;
  pthread_setschedparam(pthread_self(), policy_, &p);
  SetNice(nice_);
}

WorkerThread::~WorkerThread() {
  RequestStop();
  // A thread that destroys its own owner cannot join itself.
  if (IsCurrentThread()) {
    // Joining itself would fail, so the thread is detached and keeps running after the object is
    // gone.
    thread_.detach();
    return;
  }
  Join();
}

void NameThisThread(const std::string& name) {
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

bool WorkerThread::Start(std::string name, ThreadPriority priority,
                         std::function<void(std::stop_token)> body) {
  // An empty body is refused, as is any Start while the previous body has not yet returned.
  if (running_.load(std::memory_order_acquire) || !body) return false;
  // A body that has finished but was never joined is joined here, because assigning a new thread
  // over a joinable one would terminate the process.
  if (thread_.joinable()) thread_.join();
  // A stop source stays stopped once asked, so each run needs a fresh one; the token below is
  // taken from it.
  stop_ = std::stop_source();
  id_.store(std::thread::id{}, std::memory_order_release);
  // Set before the thread exists, so Running() is already true when Start returns and a second
  // Start is refused.
  running_.store(true, std::memory_order_release);
  priority_applied_.store(false, std::memory_order_release);
  try {
    thread_ = std::thread([this, name = std::move(name), priority, body = std::move(body),
                           token = stop_.get_token()] {
      // Published first, so the body's own calls to Join or IsCurrentThread recognise this thread.
      id_.store(std::this_thread::get_id(), std::memory_order_release);
      NameThisThread(name);
      PriorityApplier applier = g_applier.load();
      const bool applied = applier ? applier(priority) : ApplyThreadPriority(priority);
      priority_applied_.store(applied, std::memory_order_release);
      body(token);
      // Cleared only after the body returns, which is what lets Start run the next body.
      running_.store(false, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    // No thread was created, so running_ is reset; otherwise every later Start would be refused.
    running_.store(false, std::memory_order_release);
    return false;
  }
  return true;
}

void WorkerThread::RequestStop() { stop_.request_stop(); }

void WorkerThread::Join() {
  if (IsCurrentThread() || !thread_.joinable()) return;
  thread_.join();
  // The system may give the id to a later thread.
  id_.store(std::thread::id{}, std::memory_order_release);
}

bool WorkerThread::IsCurrentThread() const {
  return id_.load(std::memory_order_acquire) == std::this_thread::get_id();
}

}  // namespace kelvo
