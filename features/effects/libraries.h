// Libraries into the programmer: a stored library of one of the three
// library rows, or one of the 20 automatic colour libraries that no show
// file holds, computed for whatever fixtures are selected.
#pragma once

#include <cstdint>

#include "controller/console_context.h"
#include "show_data/parameters.h"

class CLibraries {
 public:
  explicit CLibraries(CConsoleContext& core) : core_(core) {}
  CLibraries(const CLibraries&) = delete;
  CLibraries& operator=(const CLibraries&) = delete;

  // The feature of a core.
  static CLibraries& Of(CConsoleContext& core) { return core.Units.Get<CLibraries>(); }
  static const CLibraries& Of(const CConsoleContext& core) { return core.Units.Get<CLibraries>(); }

  // Stored library n (1..60) of library row `row`, or automatic colour
  // library n - 61 from 61 on; 99 when there is none.
  MessageCode LoadLibraryIntoEditor(std::uint32_t row, std::uint32_t n);

 private:
  MessageCode BuildAutoColourLib(std::uint32_t i);
  void UnpackLibraryIntoBank(kelvo::ParamValueArray& target, std::uint32_t row, std::uint32_t n,
                             bool links);

  CConsoleContext& core_;
};
