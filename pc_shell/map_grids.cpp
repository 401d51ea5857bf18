/*
 * Snapshots the DMX patch and shows it in two grids. TakeMapSnapshot fills a MapSnapshot with, for
 * every address, its flags, owning fixture, start and parameter name, and for each slot of one set
 * its main and external patch. The system overload try-locks the console, takes the patch editor's
 * rig if one exists, else the live rig, and adds the patch selections. CGridDMXMap lays out 512
 * addresses of one universe in blocks of rows. CGridFixtureMap shows one row per slot of the set.
 * Both build themselves on first update before writing cells through Apply, and post an InputEvent
 * on touch release with the item released on and the item pressed.
 */
#include "pc_shell/map_grids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "engine/dmx_output_stage.h"
#include "features/patch/patch.h"
#include "show_data/device_library.h"
#include "show_data/dmx_map_entry.h"
#include "show_data/fixture_selection.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "tables/value_texts.h"

namespace {

constexpr std::uint8_t kFnTouchRows = 3;
// The fixture map writes cells only when a request holds one of these bits.
constexpr std::uint32_t kMapRequests = 0x40 | 0x80 | 0x200;
constexpr std::uint32_t kAddressesShown = 512;
constexpr GridColour kWhite = Rgb(255, 255, 255);
constexpr GridColour kYellow = Rgb(255, 255, 0);
constexpr const char* kMapRowLabels[CGridDMXMap::kRowsPerBlock] = {"DMX",   "Fixt #", "GM/Max",
                                                                   "Curve", "Param",  "Dimmer"};
constexpr const char* kFixtureMapTitles[7] = {"Fixture",  "Source Device", "Main Patch  ",
                                              "Extern Patch", "Swap X Y", "Invert X", "Invert Y"};

// Short name of the parameter, and the digit of a further one of its kind.
std::string ParameterLabel(std::uint16_t id) {
  // The low 7 bits pick the name, and the higher bits number further parameters of the kind.
  // Example: id 130 gives the name for 2, then " 2", since (130>>7)+1 = 2. Ids below 128 get no
  // digit.
  std::string s = kelvo::ParameterShortName(id & 0x7F);
  if (id >= 128) s += " " + std::to_string((id >> 7) + 1);
  return s;
}

// The parameter of the device on address a of a fixture patched at `starts`.
std::string ParameterOnAddress(const kelvo::DeviceType& device, const std::vector<std::uint16_t>& starts,
                               std::uint32_t a) {
  // The offset from each start is cut to 8 bits. For one start, an MSB match is checked before an
  // LSB match, and the first start that matches wins.
  for (const std::uint16_t s : starts) {
    const auto offset = static_cast<std::uint8_t>(a - s);
    for (std::uint32_t k = 0; k < device.NofPars(); ++k)
      if (device.Offsets(k).Msb == offset) return ParameterLabel(device.Parameter(k).KelvoId);
    for (std::uint32_t k = 0; k < device.NofPars(); ++k)
      if (device.Offsets(k).Lsb == offset) return ParameterLabel(device.Parameter(k).KelvoId);
  }
  return {};
}

std::string Bounded(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

// Example: GrandMaster set with level 128 gives "Yes/50%". Level 5 gives 500/255 = 1, so
// "Yes/01%".
std::string MaxLevelText(std::uint32_t flags) {
  const std::uint32_t level = flags & kelvo::dmx_flag::Proportion;
  std::string s = (flags & kelvo::dmx_flag::GrandMaster) ? "Yes/" : "No/";
  if (level <= 2) return s + "zr";
  if (level >= 255) return s + "FL";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02u%%", level * 100 / 255);
  return s + buf;
}

}  // namespace

// Each address is 0-based. Example: 600 gives (600>>9)+1 = 2, 600%512+1 = 89 and 601, so
// "2/89(601) ". A newline goes after every fourth entry, but not after the last one.
std::string PatchAddressText(const std::vector<std::uint16_t>& addresses) {
  std::string s;
  char buf[24];
  for (std::size_t k = 0; k < addresses.size(); ++k) {
    const std::uint32_t a = addresses[k];
    std::snprintf(buf, sizeof buf, "%u/%u(%u) ", (a >> 9) + 1, a % 512 + 1, a + 1);
    s += buf;
    if (k % 4 == 3 && k + 1 < addresses.size()) s += '\n';
  }
  return s;
}

// A universe past 3 falls back to 0. Every address entry is filled, and the flags are read only
// when the rig has a map. Addresses with no fixture or device keep the entry's defaults.
MapSnapshot TakeMapSnapshot(const kelvo::CRigSetup& rig, std::uint32_t universe, std::uint8_t set) {
  MapSnapshot s;
  s.taken = true;
  s.have_patch = rig.Fixtures() != nullptr;
  s.universe = universe < 4 ? universe : 0;
  s.fixture_set = set;
  s.addresses.resize(kelvo::kDmxAddressCount);
  const kelvo::DmxMapEntry* map = rig.Map();
  for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
    MapAddressState& st = s.addresses[a];
    if (map) st.flags = map[a].flags;
    const std::uint16_t owner = rig.AddressOwner(a);
    const kelvo::FixtureRecord* f = owner != kelvo::kNoFixture ? rig.Fixture(owner) : nullptr;
    if (!f || !f->device) continue;
    st.fixture = owner;
    st.set = f->Set;
    st.number = f->OfstInSet;
    const std::vector<std::uint16_t>& starts = f->addresses[0];
    // In set 0 every address counts as its own start. In other sets the start is the first main
    // address, or 0xFFFF when the fixture has none.
    st.start = f->Set == 0 ? static_cast<std::uint16_t>(a) : starts.empty() ? 0xFFFF : starts[0];
    st.short_name = Bounded(f->device->ShortName, sizeof f->device->ShortName);
    st.parameter = ParameterOnAddress(*f->device, f->Set == 0 ? std::vector<std::uint16_t>{st.start} : starts, a);
  }
  const kelvo::CFixtureTable* fixtures = rig.Fixtures();
  // A missing table or set leaves the fixture list empty, while the address part above stays
  // filled.
  if (!fixtures || set >= fixtures->SetCount()) return s;
  const kelvo::FixtureSet& slots = fixtures->SetAt(set);
  s.slot_count = static_cast<std::uint32_t>(slots.slots.size());
  for (std::uint32_t slot = 0; slot < slots.slots.size(); ++slot) {
    const kelvo::FixtureRecord* f = rig.Fixture(slots.At(slot));
    if (!f || !f->device) continue;
    MapFixtureState m;
    m.slot = slot;
    m.device_name = Bounded(f->device->FullName, sizeof f->device->FullName);
    m.main = f->addresses[0];
    m.external = f->addresses[1];
    m.options = f->MirrorPatch & 7;
    s.fixtures.push_back(std::move(m));
  }
  return s;
}

// A busy console gives a default-constructed snapshot, read from nothing.
MapSnapshot TakeMapSnapshot(CConsoleSystem& system) {
  CConsoleCore& core = system.Core();
  if (!core.Mutex.TryLock()) return {};
  // The patch editor's working copy while one is open, else the live rig;
  // the universe is the DMX port the patch screens show.
  const std::uint8_t set = core.Selections.FixtureSet < 3 ? core.Selections.FixtureSet : 0;
  MapSnapshot s = TakeMapSnapshot(CPatch::Of(core).PatchRig() ? *CPatch::Of(core).PatchRig() : system.Rig(), CPatch::Of(core).DisplayedDmxPort(), set);
  if (const kelvo::CPatchSelection* sel = CPatch::Of(core).PatchWorkingSelection())
    for (MapFixtureState& f : s.fixtures) f.selected = sel->IsSelectedInSet(set, f.slot) != 0;
  if (const kelvo::CChannelSelection* addresses = CPatch::Of(core).PatchAddressSelection())
    for (std::uint32_t a = 0; a < s.selected.size(); ++a) s.selected[a] = addresses->IsSelected(a);
  core.Mutex.Unlock();
  return s;
}

// ---- DMX map ----

CGridDMXMap::CGridDMXMap(PostEvent post, std::uint32_t scheme)
    : CMasterView(kGridDmxMap, scheme), post_(std::move(post)) {
  text_colour = SchemeColour(scheme, 52);
}

// Address i sits in block i / kAddressesPerRow at row block*kRowsPerBlock + part. Its column is i
// % kAddressesPerRow + 1, because column 0 holds the row labels.
GridCellRef CGridDMXMap::AddressCell(std::uint32_t i, int part) {
  return {static_cast<int>(i / kAddressesPerRow) * kRowsPerBlock + part,
          static_cast<int>(i % kAddressesPerRow) + 1};
}

void CGridDMXMap::Build(const MapSnapshot& s) {
  ClearDisplay();
  SetColumnCount(kAddressesPerRow + 1);
  SetFixedColumnCount(1);
  SetColumnWidth(0, 50);
  for (int c = 1; c <= kAddressesPerRow; ++c) SetColumnWidth(c, 60);
  // Rows are rounded up to whole blocks so all 512 addresses get cells.
  const int rows = (kAddressesShown + kAddressesPerRow - 1) / kAddressesPerRow * kRowsPerBlock;
  SetRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    SetRowHeight(r, RowHeightNormal());
    SetText(r, 0, kMapRowLabels[r % kRowsPerBlock]);
  }
  universe_ = s.universe;
  // An impossible page item, so the next update without bits 0x80/0x200 always scrolls into place.
  page_item_ = 0xFFFFFFFF;
  text_refresh_ = true;
  built_ = true;
  Invalidate();
}

// The first call builds and forces 0x80, which skips Place and writes all cells. Without 0x80 or
// 0x200, an unchanged page item and universe end the call without writing. A change calls Place
// first, then rewrites every address.
bool CGridDMXMap::UpdateDisplay(const MapSnapshot& s, std::uint32_t request_bits) {
  if (!s.taken || !s.have_patch) return false;
  if (!built_) {
    Build(s);
    request_bits = 0x80;
  }
  if (!(request_bits & (0x80 | 0x200))) {
    if (page_item_ == s.page_item && universe_ == s.universe) {
      text_refresh_ = false;
      return true;
    }
    Place(s);
  }
  for (std::uint32_t i = 0; i < kAddressesShown; ++i) ShowAddress(s, i);
  text_refresh_ = false;
  return true;
}

void CGridDMXMap::Place(const MapSnapshot& s) {
  page_item_ = s.page_item;
  // A new universe changes every address label, so the fixed texts are written again.
  if (universe_ != s.universe) {
    universe_ = s.universe;
    text_refresh_ = true;
  }
  // The first address of the console's DMX-address page comes on screen.
  EnsureVisible(AddressCell(s.page_item % kAddressesShown, 0));
  v_scrolled = false;
}

void CGridDMXMap::ShowAddress(const MapSnapshot& s, std::uint32_t i) {
  // Example: universe 2, i = 9 gives absolute address 1033, labelled "3/10" with "1034" in the
  // dimmer row.
  const std::uint32_t a = universe_ * kAddressesShown + i;
  const auto cell = [&](int part) { return AddressCell(i, part); };
  auto put = [&](int part, const std::string& text, GridColour back, GridColour fore) {
    const GridCellRef c = cell(part);
    Apply(c.row, c.column, text, CellColours{back, fore});
  };
  const GridCellRef dmx = cell(0);
  // These fixed texts change only with the universe. SetText does not redraw them here, so both
  // cells are drawn at once.
  if (text_refresh_) {
    SetText(dmx.row, dmx.column, std::to_string(universe_ + 1) + "/" + std::to_string(i + 1));
    SetData(dmx.row, dmx.column, a);
    const GridCellRef dimmer = cell(5);
    SetText(dimmer.row, dimmer.column, std::to_string(a + 1));
    RedrawCellDirect(dmx.row, dmx.column);
    RedrawCellDirect(dimmer.row, dimmer.column);
  }
  // The DMX cell is rewritten with its own text so that only its background follows the address
  // selection.
  put(0, std::string(Text(dmx.row, dmx.column)), s.selected.test(a) ? kSelected : kUnselected, kWhite);
  const MapAddressState& st = s.addresses[a];
  const GridColour grid = SchemeColour(scheme, 14);
  // An unowned address clears parts 1..4, touching only cells that still hold text. The dimmer row
  // keeps its number.
  if (st.fixture == 0xFFFF) {
    for (int part = 1; part <= 4; ++part)
      if (!Text(cell(part).row, cell(part).column).empty()) put(part, "", grid, kDefaultColour);
    return;
  }
  std::string number = std::to_string(st.number + 1);
  // Only a fixture's start address shows "number.short name"; its other addresses show just the
  // number. Set 0 is marked in yellow.
  if (st.start == a)
    put(1, number + "." + st.short_name, st.set == 0 ? grid : SchemeColour(scheme, 38),
        st.set == 0 ? kYellow : SchemeColour(scheme, 54));
  else
    put(1, number, grid, SchemeColour(scheme, 38));
  const bool dimmer = (st.flags & kelvo::dmx_flag::Dimmer) != 0;
  put(2, dimmer ? MaxLevelText(st.flags) : "No/00", kDefaultColour,
      SchemeColour(scheme, dimmer ? 52 : 3));
  // Six curve bits; only values below 10 get a name.
  const std::uint32_t curve = st.flags >> kelvo::dmx_flag::CurveShift & 0x3F;
  put(3, dimmer && curve < 10 ? CurveName(curve) : "", kDefaultColour, SchemeColour(scheme, 52));
  // Part 4 is written only when a parameter name was found.
  if (!st.parameter.empty()) put(4, st.parameter, kDefaultColour, SchemeColour(scheme, 52));
}

void CGridDMXMap::ScrollDisplay(std::uint32_t axis, std::int32_t value) {
  const ScrollAction a = value >= 1 ? ScrollAction::kLineForward : ScrollAction::kLineBack;
  if (axis == 1) ScrollColumns(a);
  if (axis == 0) ScrollRows(a, 0, 2);
}

// Every cell of an address's column in its block stands for that address
// (from 1); a label, or a column past address 512, for none (0).
std::uint32_t CGridDMXMap::TouchedItem(GridCellRef c) const {
  if (c.column < 1) return 0;
  const auto i = static_cast<std::uint32_t>(c.row / kRowsPerBlock * kAddressesPerRow + c.column - 1);
  return i < kAddressesShown ? universe_ * kAddressesShown + i + 1 : 0;
}

// A press outside the cells leaves the item of the earlier press.
void CGridDMXMap::OnTouchDown(std::uint32_t, int x, int y) {
  const GridCellRef c = HitTest(x, y);
  if (c.Valid()) touch_down_ = TouchedItem(c);
}

void CGridDMXMap::OnTouchUp(std::uint32_t, int x, int y) {
  const GridCellRef c = HitTest(x, y);
  if (!c.Valid()) return;
  // The event carries the released item and the pressed one; the pressed item is then reset to
  // 65535.
  if (post_) post_(InputEvent{kFnTouchRows, TouchedItem(c), static_cast<std::int32_t>(touch_down_), 0});
  touch_down_ = 65535;
}

// ---- Fixture map ----

CGridFixtureMap::CGridFixtureMap(PostEvent post, std::uint32_t scheme)
    : CMasterView(kGridFixtureMap, scheme), post_(std::move(post)) {
  text_colour = SchemeColour(scheme, 52);
}

// One header row plus one row per slot. Each column is two characters wider than its title.
void CGridFixtureMap::Build(const MapSnapshot& s) {
  ClearDisplay();
  set_shown_ = s.fixture_set;
  SetColumnCount(7);
  SetRowCount(static_cast<int>(s.slot_count) + 1);
  SetFixedRowCount(1);
  for (int r = 0; r < RowCount(); ++r) SetRowHeight(r, RowHeightNormal());
  for (int c = 0; c < 7; ++c) {
    SetText(0, c, kFixtureMapTitles[c]);
    SetColumnWidth(c, static_cast<int>(std::strlen(kFixtureMapTitles[c]) + 2) * metrics.char_width);
  }
  built_ = true;
  Invalidate();
}

bool CGridFixtureMap::UpdateDisplay(const MapSnapshot& s, std::uint32_t request_bits) {
  if (!s.taken) return false;
  // A new set rebuilds the grid and forces a full write with 0x40.
  if (!built_ || s.fixture_set != set_shown_) {
    Build(s);
    request_bits = 0x40;
  }
  // Returns false when no map request bit is set or there is no patch, leaving the cells as they
  // were.
  if (!(request_bits & kMapRequests) || !s.have_patch) return false;
  std::size_t widest[2] = {0, 0};
  for (std::size_t n = 0; n < s.fixtures.size(); ++n) {
    ShowFixture(static_cast<int>(n) + 1, s.fixtures[n]);
    for (int part = 0; part < 2; ++part)
      for (std::string_view line : CellLines(Text(static_cast<int>(n) + 1, 2 + part)))
        widest[part] = std::max(widest[part], line.size());
  }
  for (int part = 0; part < 2; ++part) {
    // The two address columns follow their longest text line, with a floor of 95. The grid is
    // redrawn only when a width changes.
    const int width = std::max(95, static_cast<int>(widest[part]) * metrics.char_width);
    if (width != ColumnWidth(2 + part)) {
      SetColumnWidth(2 + part, width);
      Invalidate();
    }
  }
  return true;
}

void CGridFixtureMap::ShowFixture(int row, const MapFixtureState& f) {
  // Every cell's data holds its row, which the touch handlers post.
  for (int c = 0; c < 7; ++c) SetData(row, c, static_cast<std::uint32_t>(row));
  const GridColour grid = SchemeColour(scheme, 14);
  const GridColour mark = set_shown_ == 0 ? kYellow : SchemeColour(scheme, 38);
  Apply(row, 0, std::to_string(f.slot + 1), std::nullopt);
  // A selected fixture swaps its background and foreground.
  Apply(row, 1, f.device_name, f.selected ? CellColours{mark, grid} : CellColours{grid, mark});
  const GridColour address = SchemeColour(scheme, 53);
  Apply(row, 2, PatchAddressText(f.main), CellColours{SchemeColour(scheme, 2), address});
  Apply(row, 3, PatchAddressText(f.external), CellColours{kKeepColour, address});
  const std::size_t most = std::max(f.main.size(), f.external.size());
  // This matches PatchAddressText's four addresses per line. Example: 9 addresses give (9+3)/4 = 3
  // lines, so the row is two line heights taller than the header.
  const int lines = std::max<int>(1, static_cast<int>((most + 3) / 4));
  const int height = RowHeight(0) + (lines - 1) * metrics.line_height;
  if (height != RowHeight(row)) {
    // Every cell below moves: the whole grid is drawn again.
    SetRowHeight(row, height);
    Invalidate();
  }
  // The option bits in column order: "Swap X Y" is 4, "Invert X" is 1 and "Invert Y" is 2.
  constexpr std::uint32_t kOptionBits[3] = {4, 1, 2};
  for (int k = 0; k < 3; ++k) {
    const bool on = (f.options & kOptionBits[k]) != 0;
    Apply(row, 4 + k, on ? "Yes" : "no ", CellColours{kKeepColour, SchemeColour(scheme, on ? 3 : 53)});
  }
}

void CGridFixtureMap::OnTouchDown(std::uint32_t, int x, int y) {
  const GridCellRef c = HitTest(x, y);
  if (c.Valid()) touch_down_ = Data(c.row, c.column);
}

void CGridFixtureMap::OnTouchUp(std::uint32_t, int x, int y) {
  const GridCellRef c = HitTest(x, y);
  if (!c.Valid()) return;
  // Posts the row released on and the row pressed, then resets the pressed row to 65535.
  if (post_) post_(InputEvent{kFnTouchRows, Data(c.row, c.column), static_cast<std::int32_t>(touch_down_), 0});
  touch_down_ = 65535;
}
