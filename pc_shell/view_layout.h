// Where the view places its display grids: twelve layouts of up to four grids
// stacked over the display area, each spanning its full width, and the order
// the grids of a layout are refreshed in.
#pragma once

#include <cstdint>
#include <vector>

enum class ViewGrid : std::uint8_t { kSpots, kChannel, kExtra, kUKeys, kQlistHeader, kCueSheet };
constexpr int kViewGridCount = 6;

constexpr std::uint32_t kLayoutCount = 12;
constexpr std::uint32_t kNoLayout = 0xFFFFFFFFu;
// The title band above the display area.
constexpr int kTitleHeight = 25;

struct GridPlacement {
  ViewGrid grid;
  int top = 0;
  int bottom = 0;
  friend bool operator==(const GridPlacement&, const GridPlacement&) = default;
};

// The grids of `layout` in their refresh order, for a display area from `top`
// to `bottom`; none for a layout of 12 or more.
std::vector<GridPlacement> LayoutPlacements(std::uint32_t layout, int top, int bottom);
// The layout's radio-button text in the display-selection dialog; "" for 11.
const char* LayoutName(std::uint32_t layout);
// The layout's grids as they stand in the frame's display area (below the
// title band, above the status bar), scaled to a picture `height` pixels
// high: the display-selection dialog shows one beside each layout's button.
std::vector<GridPlacement> LayoutPicture(std::uint32_t layout, int height);
// Layouts that show the Qlist display, whose first refresh is forced.
bool LayoutShowsQlist(std::uint32_t layout);
