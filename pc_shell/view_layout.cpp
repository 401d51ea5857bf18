/*
 * Maps each of the twelve display layouts to the grids it stacks, with their top and bottom rows,
 * and to its dialog name and thumbnail. LayoutPlacements computes the bands from the area's bottom
 * using fixed pixel offsets. LayoutPicture runs it on the 800 x 600 frame's area and scales the
 * result down to a thumbnail height.
 */
#include "pc_shell/view_layout.h"

#include <array>

namespace {

// Indexed by layout number; entry 11 is empty, so layout 11 gets no radio-button text.
constexpr std::array<const char*, kLayoutCount> kNames = {
    "0. Show All Fixtures",      "1. Channels",
    "2. Spots",                  "3. Channels,Qlist,U Keys",
    "4. Spots, Channels",        "5. Spots, U Keys",
    "6. Channels,U Keys",        "7. Spots,Channels,U Keys",
    "8. U Keys, Qlist",          "9. Spots ,Channels, Qlist",
    "10. Spots,Qlist,U Keys ",   "",
};

}  // namespace

std::vector<GridPlacement> LayoutPlacements(std::uint32_t layout, int t, int b) {
  using G = ViewGrid;
  // Integer division truncates, as the frame's arithmetic did.
  const int half = b / 2;
  // For b = 575 and t = 25: half = 287 and q3 = 143 * 3 = 429, so layout 0 gives Spots 25..287,
  // Channel 292..429 and Extra 434..575.
  const int q3 = (b / 4) * 3;
  switch (layout) {
    case 0: return {{G::kSpots, t, half}, {G::kChannel, half + 5, q3}, {G::kExtra, q3 + 5, b}};
    case 1: return {{G::kChannel, t, b}};
    case 2: return {{G::kSpots, t, b}};
    case 3:
      return {{G::kUKeys, (b / 4 - 2) * 3, b},
              {G::kChannel, t, half - 35},
              {G::kQlistHeader, half - 35, half - 18},
              {G::kCueSheet, half - 18, q3 - 10}};
    case 4: return {{G::kSpots, t, half}, {G::kChannel, half + 5, b}};
    case 5: return {{G::kUKeys, q3 - 10, b}, {G::kSpots, t, (b / 4 - 5) * 3}};
    case 6: return {{G::kUKeys, q3 - 10, b}, {G::kChannel, t, (b / 4 - 5) * 3}};
    case 7:
      return {{G::kChannel, half - 15, (b / 4 - 5) * 3},
              {G::kUKeys, q3 - 10, b},
              {G::kSpots, t, half - 20}};
    case 8:
      return {{G::kUKeys, q3 - 10, b},
              {G::kQlistHeader, t, t + 19},
              {G::kCueSheet, t + 20, (b / 4 - 5) * 3}};
    case 9:
      return {{G::kSpots, t, half - 35},
              {G::kChannel, half - 30, (b / 4 - 10) * 3},
              {G::kQlistHeader, q3 - 25, q3 - 6},
              {G::kCueSheet, (b / 4 - 2) * 3, b}};
    case 10:
      return {{G::kUKeys, (b / 4 - 2) * 3, b},
              {G::kSpots, t, half - 35},
              {G::kQlistHeader, half - 35, half - 18},
              {G::kCueSheet, half - 18, q3 - 10}};
    case 11: return {{G::kCueSheet, t, b}};
    // Layouts 12 and above, kNoLayout among them, get no grids.
    default: return {};
  }
}

const char* LayoutName(std::uint32_t layout) { return layout < kLayoutCount ? kNames[layout] : ""; }

std::vector<GridPlacement> LayoutPicture(std::uint32_t layout, int height) {
  // The view of the 800 x 600 frame reaches down to the status bar.
  constexpr int kAreaBottom = 575;
  constexpr int kSpan = kAreaBottom - kTitleHeight;
  std::vector<GridPlacement> picture = LayoutPlacements(layout, kTitleHeight, kAreaBottom);
  for (GridPlacement& p : picture) {
    // Shifts each edge so the title band's bottom maps to 0, then scales by height / 550 with
    // truncation; with height 110, the Channel band 292..429 of layout 0 becomes 53..80.
    p.top = (p.top - kTitleHeight) * height / kSpan;
    p.bottom = (p.bottom - kTitleHeight) * height / kSpan;
  }
  return picture;
}

bool LayoutShowsQlist(std::uint32_t layout) {
  // These are the four layouts whose placements include a kQlistHeader grid.
  return layout == 3 || layout == 8 || layout == 9 || layout == 10;
}
