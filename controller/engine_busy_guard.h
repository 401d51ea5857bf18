// Holds the engine's busy count for a scope, so the output tick skips while
// show objects or programmer cells change under it; lowered on every way
// out. A console without an engine holds nothing. Taken after the console
// mutex, never before it (controller/console_context.h).
#pragma once

#include "engine/playback_engine.h"

class EngineBusyGuard {
 public:
  explicit EngineBusyGuard(kelvo::CPlaybackEngine* engine) : engine_(engine) {
    if (engine_ != nullptr) engine_->Enter();
  }
  ~EngineBusyGuard() {
    if (engine_ != nullptr) engine_->Leave();
  }
  EngineBusyGuard(const EngineBusyGuard&) = delete;
  EngineBusyGuard& operator=(const EngineBusyGuard&) = delete;

 private:
  kelvo::CPlaybackEngine* engine_;
};

// Lets go of every level of the engine this thread holds for a scope and
// takes them back after: for work that reads only what it copied while it
// held the engine (a save writing its files), so the output tick runs on
// meanwhile. The console mutex stays with its holder.
class EngineRelease {
 public:
  explicit EngineRelease(kelvo::CPlaybackEngine* engine)
      : engine_(engine), depth_(engine != nullptr ? engine->LeaveAll() : 0) {}
  ~EngineRelease() {
    if (engine_ != nullptr) engine_->EnterAgain(depth_);
  }
  EngineRelease(const EngineRelease&) = delete;
  EngineRelease& operator=(const EngineRelease&) = delete;

 private:
  kelvo::CPlaybackEngine* engine_;
  std::uint32_t depth_;
};
