// The numbers and kinds on the object path's levels, as the object screens
// read and set them.
#include "controller/console_core.h"

std::int32_t CConsoleCore::NumberOnLevel(std::uint32_t level) const {
  return Path.ObjectNumbers[level < 9 ? level : 8];
}

std::int32_t CConsoleCore::NumberOnCurrentLevel() const { return NumberOnLevel(Path.CurrentLevel); }

void CConsoleCore::PutOnCurrentLevel(std::int32_t n) { Path.NumberHere() = n; }

std::uint32_t CConsoleCore::QlistOnLevel1() const {
  return Path.ObjectNumbers[1] >= 0 ? static_cast<std::uint32_t>(Path.ObjectNumbers[1]) : kNone32;
}

MessageCode CConsoleCore::SetTypeOnCurrentLevel(std::uint32_t type) {
  Path.TypeHere() = type;
  return msg::Done;
}
