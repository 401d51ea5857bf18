// The screens of a help row named by a list (tables/panel_key_help.h).
#pragma once

#include <algorithm>
#include <iterator>

#include "tables/screen_ids.h"

template <const auto& kScreens>
bool OnScreens(screen::Id screen) {
  return std::ranges::find(kScreens, screen) != std::end(kScreens);
}
