// Paging of a list shown P entries a page in blocks of F entries (the fader
// block): the page record {page, block} moves a page or a block at a time,
// wrapping at both ends.
#pragma once

#include <cstdint>

// U-keys a page (K) for the panel size code 0..4; with paged faders the
// fader page 1..3 counts too.
std::uint32_t UKeysPerPage(std::uint32_t panelSizeCode, std::uint32_t faderPage, bool pagedFaders);
// The fader block F of the panel size code.
std::uint32_t FaderBlock(std::uint32_t panelSizeCode);

struct PageRecord {
  std::uint32_t Page = 0;
  std::uint32_t Block = 0;
  bool operator==(const PageRecord&) const = default;
};

struct PageGeometry {
  std::uint32_t Entries = 0;   // N
  std::uint32_t PageSize = 0;  // P
  std::uint32_t Block = 0;     // F
  std::uint32_t Keys = 0;      // K
};

// One step up or down; `blocks` steps by fader blocks (SHIFT), crossing into
// the neighbouring page at the ends.
void StepPage(PageRecord& r, const PageGeometry& g, bool up, bool blocks);

// A typed range {from, thru, to} as the selection stepping keys walk it.
struct RangeRecord {
  std::int32_t Current = 0;
  std::int32_t Last = 0;
  std::int32_t Step = 0;
};
// `from` < 0: none given. With zero_based both ends are lowered by one.
RangeRecord MakeRangeRecord(std::int32_t from, std::int32_t to, bool zero_based);
