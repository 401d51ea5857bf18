// Holds the engine's busy count for a scope, so the output tick skips while
// show objects or programmer cells change under it; lowered on every way
// out. A console without an engine holds nothing.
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
