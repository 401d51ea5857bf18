// The start of a copy or move from an object screen (the snap and step
// screens): the number on the level must be 1..last; MOVE, or a MOVE under
// way, opens the move screen, otherwise the copy screen; AT counts as
// argument 0 and the argument is kept as the copy's variant.
#pragma once

#include "controller/console_core.h"

inline MessageCode StartCopyFromScreen(CConsoleCore& core, const InputEvent* e, std::int32_t last,
                                       std::uint32_t move_screen, std::uint32_t copy_screen,
                                       std::uint32_t type) {
  const std::int32_t n = core.NumberOnCurrentLevel();
  if (n < 1 || n > last) return msg::IllegalKey;
  const bool move = e->code == kFnMove || core.Store.CopyMode == 2;
  core.ObjectScreens.CopyArgument = e->code == kFnAt ? 0 : e->argument;
  core.GoToMode(move ? move_screen : copy_screen, 0, 1);
  core.SetTypeOnCurrentLevel(type);
  return msg::Done;
}
