// Runs calls on the GUI thread for the console's threads: directly when the
// caller is the GUI thread, otherwise queued to it while the caller waits.
// The wait can be cancelled, which the shut-down does before it joins the
// console's threads, so no thread is left waiting for a GUI that has stopped.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include <QObject>

#include "pc_shell/view_notifiers.h"

class ViewBridge : public QObject {
 public:
  // Made on the GUI thread, whose calls then run directly.
  explicit ViewBridge(QObject* parent = nullptr);
  ~ViewBridge() override;

  // Answers fn's result, or 0 once the bridge is cancelled.
  std::int64_t Call(const std::function<std::int64_t()>& fn);
  // Wakes every waiting caller with 0; later calls answer 0 at once.
  void Cancel();

  // A window for SetViewWindow whose messages `handler` handles on the GUI thread.
  std::shared_ptr<const ViewWindowSend> Window(ViewWindowSend handler);

 private:
  struct Pending {
    bool done = false;
    std::int64_t result = 0;
  };

  std::mutex mutex_;
  std::condition_variable cv_;
  bool cancelled_ = false;
  std::set<std::shared_ptr<Pending>> pending_;
};
