#include "controller/page_steps.h"

namespace {

// Rows: panel size code 0..4; columns: flag clear, then fader page 1, 2, 3.
constexpr std::uint32_t kUKeys[5][4] = {
    {20, 20, 20, 20}, {24, 12, 24, 24}, {48, 24, 48, 48}, {72, 36, 72, 72}, {96, 48, 96, 96},
};

std::uint32_t PageCount(const PageGeometry& g) {
  return g.PageSize == 0 ? 0 : (g.Entries + g.PageSize - 1) / g.PageSize;
}

void PageUp(PageRecord& r, const PageGeometry& g) {
  const std::uint32_t pages = PageCount(g);
  r.Page = pages == 0 ? 0 : (r.Page + 1) % pages;
  r.Block = 0;
}

// One page back, wrapping to the last page.
void PageBack(PageRecord& r, const PageGeometry& g) {
  const std::uint32_t pages = PageCount(g);
  r.Page = r.Page > 0 ? r.Page - 1 : (pages > 0 ? pages - 1 : 0);
}

}  // namespace

std::uint32_t UKeysPerPage(std::uint32_t code, std::uint32_t faderPage, bool paged) {
  const std::uint32_t row = code < 5 ? code : 4;
  const std::uint32_t column = paged && faderPage >= 1 && faderPage <= 3 ? faderPage : 0;
  return kUKeys[row][column];
}

std::uint32_t FaderBlock(std::uint32_t code) { return code == 0 ? 20 : 12; }

void StepPage(PageRecord& r, const PageGeometry& g, bool up, bool blocks) {
  const std::uint32_t per_page = g.Block == 0 ? 1 : g.Keys / g.Block;
  if (up) {
    if (!blocks) {
      PageUp(r, g);
      return;
    }
    const std::uint32_t next = r.Block + 1;
    if (next >= per_page || r.Page * g.PageSize + next * g.Block >= g.Entries) {
      PageUp(r, g);
      return;
    }
    r.Block = next;
    return;
  }
  if (r.Block != 0) {
    r.Block = blocks ? r.Block - 1 : 0;
    return;
  }
  PageBack(r, g);
  if (!blocks) return;
  // The last block of the new page: the block of the last entry on the last
  // (partial) page, else the page's last block.
  if (g.Keys != 0 && r.Page == g.Entries / g.Keys && g.Block != 0 && g.Entries > r.Page * g.PageSize)
    r.Block = (g.Entries - r.Page * g.PageSize - 1) / g.Block;
  else
    r.Block = per_page > 0 ? per_page - 1 : 0;
}

RangeRecord MakeRangeRecord(std::int32_t from, std::int32_t to, bool zero_based) {
  RangeRecord r;
  r.Current = from >= 0 ? from : to;
  r.Last = to;
  r.Step = r.Last > r.Current ? 1 : r.Last < r.Current ? -1 : 0;
  if (zero_based) {
    --r.Current;
    --r.Last;
  }
  return r;
}
