/*
 * Lets any thread run a function on the bridge's thread and get its result. Call runs it at once
 * on that thread; from any other thread it queues a lambda and blocks on the condition variable.
 * It wakes when the lambda stores the result, or when Cancel marks every pending call done, which
 * leaves the result at 0.
 */
#include "pc_shell/qt/view_bridge.h"

#include <QThread>

ViewBridge::ViewBridge(QObject* parent) : QObject(parent) {}

ViewBridge::~ViewBridge() { Cancel(); }

std::int64_t ViewBridge::Call(const std::function<std::int64_t()>& fn) {
  if (QThread::currentThread() == thread()) {
    {
      std::lock_guard lock(mutex_);
      // The flag is read under the lock, but fn runs after the lock is released.
      if (cancelled_) return 0;
    }
    return fn();
  }
  auto pending = std::make_shared<Pending>();
  {
    std::lock_guard lock(mutex_);
    if (cancelled_) return 0;
    pending_.insert(pending);
  }
  QMetaObject::invokeMethod(
      this,
      [this, pending, fn] {
        {
          std::lock_guard lock(mutex_);
          // Cancel has already answered the caller with 0, so fn is skipped.
          if (pending->done) return;  // cancelled before it ran
        }
        const std::int64_t result = fn();
        std::lock_guard lock(mutex_);
        pending->done = true;
        pending->result = result;
        cv_.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [&] { return pending->done; });
  // The caller removes its own entry, whether the lambda or Cancel woke it.
  pending_.erase(pending);
  return pending->result;
}

void ViewBridge::Cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  for (const auto& p : pending_) p->done = true;  // result stays 0
  cv_.notify_all();
}

std::shared_ptr<const ViewWindowSend> ViewBridge::Window(ViewWindowSend handler) {
  return std::make_shared<const ViewWindowSend>(
      [this, handler = std::move(handler)](std::uint32_t m, std::uint64_t w, std::int64_t l) {
        // Everything by value: a cancelled caller may be gone when it runs.
        return Call([handler, m, w, l] { return handler(m, w, l); });
      });
}
