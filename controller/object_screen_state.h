// What the object screens keep between keys: the copy screens' source, the
// group chosen by number and the view screen's flags.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"

struct ObjectScreenState {
  // The copy screens' source: the soft key's argument, and a library's number.
  std::uint32_t CopyArgument = 0;
  std::uint32_t CopySource = kNone32;
  // The group chosen by number, chosen again by "Last Selection" in mode 52.
  std::uint32_t GroupToReselect = kNone32;

  // The view screen: playbacks frozen by a view, the viewed look merged
  // into the programmer, and the layout to put back on leaving.
  std::uint8_t ViewFrozen = 0;
  std::uint8_t AddToEditor = 0;
  std::uint32_t LayoutToRestore = 0;
  std::uint32_t ViewedQlist = kNone32;
};
