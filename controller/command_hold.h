// What a command holds while it runs: the console mutex, then the engine, so
// the output tick never reads the programmer or the playbacks half-changed.
#pragma once

#include "controller/console_context.h"
#include "controller/engine_busy_guard.h"
#include "platform/sync.h"

class CommandHold {
 public:
  explicit CommandHold(CConsoleContext& core) : lock_(core.Mutex), engine_(core.Services.Engine) {}

 private:
  kelvo::ConsoleLock lock_;
  EngineBusyGuard engine_;
};
