/*
 * Builds the U Keys touch grid from a console snapshot and turns touches on it into key presses.
 * TakeUKeysSnapshot takes the console core lock and the engine without waiting. It copies the
 * display mode, the paging, 22 playback pots and whatever page data the display mode needs into a
 * UKeysSnapshot, then releases both. UpdateDisplay sizes the grid from that snapshot through
 * Rebuild and hands it to one Render function chosen by display mode; each writes cell text and
 * colours through Put. Touch maps the hit cell's row-major index to a panel control row and
 * reports a press or release through the stored callback.
 */
#include "pc_shell/ukeys_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "composers/live_displays.h"
#include "console/console_system.h"
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "engine/pot_faders.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "features/show_files/show_files.h"
#include "pc_shell/live_grid_snapshot.h"
#include "renderer/display_page.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/pot_state.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"
#include "tables/automatic_objects.h"
#include "tables/builtin_effects.h"

namespace {

constexpr GridColour kWhite = Rgb(255, 255, 255);
constexpr GridColour kBlack = Rgb(0, 0, 0);
constexpr GridColour kGrey = Rgb(96, 96, 96);
// Parameter id used when the programmer has no current parameter; fixture cells then show this
// one.
constexpr std::uint16_t kDimmerId = 5;

template <class... A>
std::string Format(const char* f, A... a) {
  // snprintf truncates anything longer than 95 characters, so results are cut short rather than
  // overrunning the stack buffer.
  char buf[96];
  std::snprintf(buf, sizeof buf, f, a...);
  return buf;
}

// Keeps at most the first 16 characters; shorter strings come back whole.
std::string Cut16(const std::string& s) { return s.substr(0, 16); }

// Integer percentage rounded down, e.g. Percent(128, 255) is 12800 / 255 = 50. full must be
// nonzero; every caller here passes 255 or 65535.
std::string Percent(std::uint32_t v, std::uint32_t full) { return std::to_string(v * 100 / full); }

// "zr", "FL" or the percentage of a byte; nothing for 0.
std::string ByteText(std::uint32_t v) {
  if (v == 0) return {};
  // Values 1 and 2 show as zr and 255 and above as FL. Bytes between become a percentage, e.g. 128
  // gives 50, and the caller adds any % sign.
  if (v <= 2) return "zr";
  if (v >= 255) return "FL";
  return Percent(v, 255);
}

// A parameter's short name, with the instance digit for ids of 128 and more.
std::string ParameterLabel(std::uint16_t id) {
  // The low seven bits pick the name and the higher bits count instances. Id 130 shows parameter
  // 2's name followed by 2, and id 260 shows parameter 4's name followed by 3.
  std::string s = kelvo::ParameterShortName(id & 0x7F);
  if (id >= 128) s += " " + std::to_string(id / 128 + 1);
  return s;
}

std::string CueText(std::uint32_t id) {
  // Drops the Qlist part above 10000 and prints tenths: id 30125 keeps 125 and shows 12.5.
  const std::uint32_t c = id % 10000;
  return Format("%u.%u", c / 10, c % 10);
}

const char* const kPotWords[] = {"", "Scene", "Cs", "Qlist"};
// Mode values 0..3 map to words and anything larger shows nothing; Qlist pots pass their mode plus
// 2.
const char* PotWord(std::uint32_t mode) { return mode < 4 ? kPotWords[mode] : ""; }

// How an object page looks: the label word, the cell colours and the directory kind ReadObjects
// walks. A directory kind of 0 means no objects are read.
struct KindLook {
  const char* word;
  GridColour back, fore;
  std::uint32_t directory_type;
};
// Display object types 1..10.
constexpr KindLook kKinds[] = {
    {"Scene", Rgb(10, 121, 40), kWhite, 1},   {"Chase", Rgb(130, 0, 0), kWhite, 4},
    {"Snap", Rgb(255, 255, 0), kBlack, 5},    {"Lib", Rgb(64, 0, 128), kWhite, 3},
    {"Group", Rgb(235, 117, 0), kWhite, 8},   {"Effect", Rgb(235, 117, 0), kWhite, 9},
    {"Step", Rgb(225, 0, 0), kBlack, 2},      {"PlayBack", kGrey, kBlack, 0},
    {"Qlist", Rgb(0, 0, 180), kWhite, 7},     {"Cue", Rgb(15, 207, 217), kBlack, 5},
};
// One-based indexes into kKinds, matching the values UKeysObjectKind returns.
constexpr std::uint32_t kLib = 4, kGroup = 5, kEffect = 6, kStep = 7, kCue = 10;

// Indexed by library_type 0..2 and, below, by fixture_set 0..2; the renderers check these ranges
// before indexing.
const char* const kLibraryWords[] = {"Focus", "Color", "Beam"};
const char* const kSetWords[] = {"Chn", "Spot", "Extra"};

// Names for colour library entries 61..80, indexed by number minus 61; an empty entry gets no
// preset cell.
const char* const kColourPresets[20] = {
    "Yellow", "Orange", "Red",  "Pink", "Magenta", "Cyan", "Blue", "Congo Blue", "Aqua", "Green",
    "CTO",    "CTB",    "UV",   "Purple", "OpenWhite", "", "", "", "", "Color Spin"};

// The crossfade's progress 0..65535 as the key shows it.
std::uint32_t FadeProgress(const UKeyPot& p) {
  // Progress stays 0 until the delay ends, then is elapsed over fade_time scaled to 65535, e.g. 1
  // s of a 4 s fade gives 16383. A zero fade_time takes the elapsed >= fade_time branch, so it is
  // not divided by. A fade-out flag mirrors the value, and any state other than 2 overrides it:
  // state 3 shows 0, the others 65535.
  std::uint32_t v = 0;
  if (!p.delay_done) v = 0;
  else if (p.elapsed >= p.fade_time) v = 65535;
  else v = static_cast<std::uint32_t>(65535ull * p.elapsed / p.fade_time);
  if (p.flags & 6) v = 65535 - v;
  if (p.state != 2) v = p.state == 3 ? 0 : 65535;
  return v;
}

}  // namespace

// Panel control row for each universal key in cell order: cells 0..9 press rows 96..105 and cells
// 10..19 press rows 64..73.
const std::uint8_t CUKeysGrid::kControlRows[20] = {96, 97, 98, 99, 100, 101, 102, 103, 104, 105,
                                                   64, 65, 66, 67, 68, 69, 70, 71, 72, 73};
// One entry per fixture set 0..2: scheme entry 39, a fixed blue and scheme entry 40.
const GridColour CUKeysGrid::kSetColours[3] = {SchemeColour(0, 39), Rgb(0, 0, 180), SchemeColour(0, 40)};

// Display modes 12..18 give kinds 1..7 (e.g. 14 gives 3, Snap), 32 gives Effect, 38 Qlist and 39
// Cue. Any other mode returns 0, which UpdateDisplay treats as a playback page unless the mode has
// its own renderer.
std::uint32_t UKeysObjectKind(std::uint32_t dm) {
  if (dm >= 12 && dm <= 18) return dm - 11;
  if (dm == 32) return 6;
  if (dm == 38) return 9;
  if (dm == 39) return 10;
  return 0;
}

// Group names in the automatic range come from the built-in table, and 70..93 from the rig's
// device type list. The function returns false and leaves text untouched when no name results.
bool AppendBuiltInGroupName(std::string& text, std::uint32_t n, const std::vector<std::string>& device_types) {
  std::string name;
  if (n >= automatic::kFirstGroup && n < automatic::kFirstDeviceGroup) {
    // Group 65 has a blank name and selects nothing.
    const char* g = automatic::GroupName(n - automatic::kFirstGroup);
    // A null or all-space name counts as none.
    if (g && std::string_view(g).find_first_not_of(' ') != std::string_view::npos) name = g;
  } else if (n >= 70 && n <= 93 && n - 70 < device_types.size()) {
    // Device type n - 70, e.g. group 72 names slot 2. An index past the list, or an empty slot
    // string, gives no name.
    name = Cut16(device_types[n - 70]);
  }
  if (name.empty()) return false;
  text += "\n" + name;
  return true;
}

void AppendColourPresetName(std::string& text, std::uint32_t n) {
  // Numbers outside 61..80 add nothing.
  if (n >= 61 && n <= 80) text += std::string("\n") + kColourPresets[n - 61];
}

CUKeysGrid::CUKeysGrid(PressKey press, std::uint32_t scheme) : CLiveGrid(kGridUKeys, scheme), press_(std::move(press)) {
  // Scroll bars stay off; Rebuild fits the columns to the window width instead.
  scroll_bars_enabled = false;
}

bool CUKeysGrid::Rebuild(int columns, int rows) {
  int n = columns * rows;
  // A zero or negative cell count falls back to 20 cells.
  if (n <= 0) n = 20;
  // Rows are cells / 10 (at least one) and columns take the rest. 20 cells give 2 x 10, 12 give 1
  // x 12, and a 4 x 2 request gives 1 x 8.
  const int row_count = std::max(n / 10, 1);
  const int column_count = n / row_count;
  DeleteAllItems();
  SetRowCount(row_count);
  SetColumnCount(column_count);
  // The columns share the window's width, narrower or wider than a cell, the
  // odd pixels going to the first ones; without a width they keep a cell's.
  const int window = ViewportWidth() > 0 ? ViewportWidth() : kCellSize * column_count;
  for (int c = 0; c < column_count; ++c)
    SetColumnWidth(c, window / column_count + (c < window % column_count ? 1 : 0));
  for (int r = 0; r < row_count; ++r) SetRowHeight(r, kCellSize);
  Invalidate();
  // UpdateDisplay reads built_ to rebuild on its first call even when the column count already
  // matches.
  built_ = true;
  return true;
}

void CUKeysGrid::ClearDisplay() { CLiveGrid::ClearDisplay(); }

void CUKeysGrid::Put(int i, const std::string& text, GridColour back, GridColour fore) {
  const int columns = ColumnCount();
  // Cells are placed row-major, and indexes past the last row are dropped silently. Renderers may
  // therefore write more cells than the grid has: 20 cells into a 1 x 12 grid keep 0..11. The
  // zero-column test also keeps the division safe before the first build.
  if (columns == 0 || i / columns >= RowCount()) return;
  Apply(i / columns, i % columns, text, CellColours{back, fore});
}

std::uint32_t CUKeysGrid::FirstItem(const UKeysSnapshot& s) const {
  // The whole fader pages before the current one, plus the current screen row's cells. With page
  // size 20, page 2 and row 1 on a 12-cell panel this gives 40 + 12 = 52.
  return s.fader_page_size * s.page + s.screen_row * CellCount(s);
}

bool CUKeysGrid::UpdateDisplay(const UKeysSnapshot& s) {
  // A snapshot that was not taken leaves the grid as it was and reports false.
  if (!s.taken) return false;
  const std::uint32_t dm = s.display_mode;
  // Display modes 20 and 21 take their object kind from the current path level rather than from
  // the mode.
  const std::uint32_t kind = dm == 20 || dm == 21 ? s.level_object_type : UKeysObjectKind(dm);
  int columns = 10;
  // A nonzero panel size code gives 12 columns for modes 9, 10, 11, 27 and 31 and for object
  // pages, and 10 columns otherwise. Code 0 takes half the fader page size, e.g. 20 faders give 10
  // columns.
  if (s.panel_size_code != 0) {
    const bool wide = dm == 9 || dm == 10 || dm == 11 || dm == 27 || dm == 31 || kind > 0;
    columns = wide ? 12 : 10;
  } else {
    columns = static_cast<int>(s.fader_page_size / 2);
  }
  // Up to ten columns use two rows; 11 and more use one.
  const int rows = columns < 11 ? 2 : 1;
  // Rebuilds when the column count changes or nothing has been built yet.
  if (columns != ColumnCount() || !built_) Rebuild(columns, rows);
  if (!built_ && !Rebuild(0, 0)) return false;
  // Modes 9 and 11, 10, 27 and 31 have their own renderers. A recognised object kind gets object
  // keys, and every other mode shows playback keys.
  if (dm == 9 || dm == 11) return RenderFixtureKeys(s);
  if (dm == 10) return RenderParameterKeys(s);
  // Cells read Device while the current screen is the device library or delete device screen, and
  // Show otherwise.
  if (dm == 27) return RenderShowKeys(s, s.current_mode == screen::kDeviceLibrary || s.current_mode == screen::kDeleteDevice ? "Device" : "Show");
  if (dm == 31) return RenderDeviceEntryKeys(s);
  // Kinds beyond the table fall through to playback keys, so an unexpected level object type never
  // indexes past kKinds.
  if (kind > 0 && kind <= std::size(kKinds)) return RenderObjectKeys(s, kind);
  return RenderPlaybackKeys(s);
}

// ---- Playback keys ----

namespace {

std::string PotHead(const UKeyPot& p, std::uint32_t n) {
  if (p.qlist) {
    std::uint32_t list = p.qlist_number;
    // When the next cue belongs to another Qlist, that list's number is shown: current 20050 and
    // next 30010 show list 3.
    if (p.next_cue / 10000 != p.current_cue / 10000) list = p.next_cue / 10000;
    return Format("%u.%s %u\nCue %s\nCue %s", n, PotWord(static_cast<std::uint32_t>(p.mode) + 2), list, CueText(p.current_cue).c_str(),
                  CueText(p.next_cue).c_str());
  }
  // Look pots numbered 1001..1023 are shown as a sub master, with no number.
  const bool sub_master = p.mode == kelvo::PlaybackKind::kLook && p.number >= 1001 && p.number <= 1023;
  if (sub_master) return Format("%u.%s", n, "SUB") + "\nMASTER";
  // Numbers of 10000 and more show only their last four digits, e.g. 10012 shows 12.
  std::string t = Format("%u.%s %u", n, PotWord(static_cast<std::uint32_t>(p.mode)), p.number >= 10000 ? p.number % 10000 : p.number);
  if (p.mode == kelvo::PlaybackKind::kChase) {
    // Chases show the next step, else the current step, else 0; 0xFFFFFFFF marks a step as unset.
    const std::uint32_t step = p.next_step != 0xFFFFFFFF ? p.next_step : p.current_step != 0xFFFFFFFF ? p.current_step : 0;
    t += Format("/%u", step);
  }
  return t;
}

// Returns the state line and sets on for the colour choice. The tests are ordered: sound to light
// comes before off, off before hold, and hold before fade out. Only a pot that passes them all is
// on, with << when chase flag 1 is set and >> otherwise.
std::string PotState(const UKeyPot& p, bool sound, bool& on) {
  on = false;
  const char* xf = p.crossfader ? " XF\n" : "\n";
  if (sound && (p.chase_flags & 16)) return "\nSound\n";
  if (p.state == 3) return std::string("\nOff") + xf;
  if (p.flags & 1) return "\nHold\n";
  if (p.flags & 6) return "\nFade Out\n";
  on = true;
  return std::string(p.chase_flags & 1 ? "\nOn <<" : "\nOn >>") + xf;
}

std::string PotLevel(const UKeyPot& p) {
  std::string t;
  // Crossfader pots show crossfade progress instead of a sub level, e.g. progress 32767 gives
  // Fade:49%.
  if (p.crossfader) return "Fade:" + Percent(FadeProgress(p), 65535) + "%";
  t = p.level == 255 ? std::string("Sub:FL") : "Sub:" + Percent(p.level, 255) + "%";
  // While submastered, the sub master appears as a percentage of 65535 in parentheses.
  if (p.sub_master_on) t += "(" + Percent(p.sub_master, 65535) + ")";
  // A star marks a fader that has not caught the playback's level and sits at a different value.
  if (!p.caught && p.fader != p.level) t += "*";
  return t;
}

std::string PotRate(std::uint32_t rate) {
  // Rate 0 shows Hold and 1000 and up shows Cut; values between show as a plain percentage.
  if (rate == 0) return "\nRate:Hold";
  if (rate >= 1000) return "\nRate:Cut";
  return "\nRate:" + std::to_string(rate) + "%";
}

}  // namespace

bool CUKeysGrid::RenderPlaybackKeys(const UKeysSnapshot& s) {
  // At most 22 pots are drawn, one per engine slot 5..26; Put drops those past the grid's cells.
  for (std::uint32_t i = 0; i < s.pots.size() && i < 22; ++i) {
    const UKeyPot& p = s.pots[i];
    const std::uint32_t n = i + 1;
    // A pot without an assigned object shows only its number in the empty colours.
    if (p.mode == kelvo::PlaybackKind::kEmpty || !p.has_object) {
      Put(static_cast<int>(i), std::to_string(n), Scheme(16), Scheme(17));
      continue;
    }
    // The !p.qlist test keeps a Qlist pot from taking the sub master name rule and text colour.
    const bool sub_master = !p.qlist && p.mode == kelvo::PlaybackKind::kLook && p.number >= 1001 && p.number <= 1023;
    std::string t = PotHead(p, n);
    // A name line is added when the name could be read, except for an unnamed sub master; Qlist
    // pots get an empty line there instead.
    if (p.pinned && !(sub_master && !p.named)) {
      t += "\n";
      if (!p.qlist) t += Cut16(p.name);
    }
    // Qlist pots count as on unless they wait for go, hold or fade out; other pots get on from
    // PotState.
    bool on = p.qlist && p.state != 3 && !(p.flags & 7);
    if (!p.qlist) t += PotState(p, s.sound_to_light, on) + PotLevel(p) + PotRate(p.rate);
    GridColour back, fore;
    // Each colour pair comes from the scheme, with an off and an on entry per case: Qlist look
    // pots, plain look pots, manual chases (chase flag 4) and the rest. Look crossfaders take
    // their text colour from the Qlist entries, and sub masters from entry 24.
    if (p.mode == kelvo::PlaybackKind::kLook && p.qlist) {
      back = Scheme(on ? 32 : 30), fore = Scheme(on ? 33 : 31);
    } else if (p.mode == kelvo::PlaybackKind::kLook) {
      back = Scheme(on ? 20 : 18);
      fore = sub_master ? Scheme(24) : p.crossfader ? Scheme(on ? 30 : 32) : Scheme(on ? 21 : 19);
    } else if (p.chase_flags & 4) {
      back = Scheme(on ? 36 : 34), fore = Scheme(on ? 37 : 35);
    } else {
      back = Scheme(on ? 24 : 22), fore = Scheme(on ? 25 : 23);
    }
    Put(static_cast<int>(i), t, back, fore);
  }
  return true;
}

// ---- Object keys ----

bool CUKeysGrid::RenderObjectKeys(const UKeysSnapshot& s, std::uint32_t kind) {
  // kind is 1..10; UpdateDisplay checks the range before calling.
  const KindLook& look = kKinds[kind - 1];
  const std::uint32_t cells = CellCount(s);
  const std::uint32_t c = s.current_object;
  // The owner of keyed objects: the selected library bank, or the first path level's object when
  // no bank is selected (9999).
  const std::uint32_t p = s.library_type != 9999 ? s.library_type : s.first_level_object;
  // Library, cue and step objects are stored as owner x 10000 + number; other kinds by number
  // alone.
  const bool keyed = kind == kLib || kind == kCue || kind == kStep;
  std::uint32_t step = kind == kCue ? 10 : 1;
  // Cues step in tenths so each key is a whole cue. With page size 20, page 1, row 0: first = 21 x
  // 10 = 210, and the cells show 21.0, 22.0 and so on.
  std::uint32_t first = (s.fader_page_size * s.page + 1 + s.screen_row * cells) * step;
  std::uint32_t filled = cells;
  // With a decimal point entered, the keys show the ten point cues of the current cue instead.
  // Current 215 gives 210..219 with labels 0..9, and any further cells stay blank.
  if (s.point_cue) filled = std::min(cells, 10u), step = 1, first = c / 10 * 10;
  const std::uint32_t page = std::max(s.fader_page_size, 1u);
  for (std::uint32_t i = 0; i < cells; ++i) {
    const int cell = static_cast<int>(i);
    if (i >= filled) {
      Put(cell, "", Scheme(16), Scheme(17));
      continue;
    }
    const std::uint32_t n = first + i * step;
    // Labels count from 1 within a fader page: with page size 20, object 23 is key 3, and so is
    // cue 230 (23.0).
    const std::uint32_t label = s.point_cue ? n % 10 : ((kind == kCue ? n / 10 : n) - 1) % page + 1;
    const bool current = n == c;
    const GridColour back = current ? kGrey : look.back, fore = current ? kWhite : look.fore;
    const std::uint32_t key = keyed ? p * 10000 + n : n;
    // ReadObjects sorted the objects by number, so a binary search finds the key; a hit must also
    // have an upper part equal to the owner when keyed.
    const auto it = std::lower_bound(s.objects.begin(), s.objects.end(), key,
                                     [](const UKeyObject& o, std::uint32_t k) { return o.number < k; });
    if (it != s.objects.end() && it->number == key && (!keyed || it->number / 10000 == p)) {
      std::string t;
      if (kind == kLib && s.library_type < 3)
        t = Format("%u.%s%u", label, kLibraryWords[s.library_type], key % 10000);
      else if (kind == kCue)
        t = Format("%u.%s", label, "Cue") + CueText(key);
      else
        t = Format("%u.%s%u", label, look.word, key % 10000);
      // The second line is the stored name cut to 16 characters, or empty when unnamed.
      Put(cell, t + "\n" + (it->named ? Cut16(it->name) : ""), back, fore);
      continue;
    }
    // Objects not stored fall back to built-in ones: groups 61..109, effects 49..73 and colour
    // presets 61..80 in library bank 1. Anything else shows just its label in the empty colours.
    std::string t = Format("%u.%s%u", label, look.word, n);
    if (kind == kGroup && n >= 61 && n <= 109) {
      if (AppendBuiltInGroupName(t, n, s.device_types)) Put(cell, t, back, fore);
      else Put(cell, std::to_string(label), Scheme(16), Scheme(17));
    } else if (kind == kEffect && n >= 49 && n <= 73) {
      const std::uint32_t e = n - 49;
      // An effect with no built-in record leaves its cell text blank but keeps the kind's colours.
      const bool exists = e < s.effect_exists.size() && s.effect_exists[e];
      if (exists && e < s.effects.size() && !s.effects[e].empty()) t += "\n" + Cut16(s.effects[e]);
      Put(cell, exists ? t : "", back, fore);
    } else if (kind == kLib && n >= 61 && n <= 80 && s.library_type == 1 && kColourPresets[n - 61][0]) {
      t = Format("%u.%u", label, n);
      AppendColourPresetName(t, n);
      Put(cell, t, back, fore);
    } else {
      Put(cell, std::to_string(label), Scheme(16), Scheme(17));
    }
  }
  return true;
}

// ---- Fixture keys ----

bool CUKeysGrid::RenderFixtureKeys(const UKeysSnapshot& s) {
  // Sets above 2 have no word or colour, so the page is left unchanged and false is returned.
  if (s.fixture_set > 2) return false;
  const std::uint32_t first = FirstItem(s);
  const std::uint32_t page = std::max(s.fader_page_size, 1u);
  // The same fallback ReadFixtureKeys used when it read each level.
  const std::uint16_t parameter = s.parameter == kelvo::kNoParameter ? kDimmerId : s.parameter;
  for (std::uint32_t i = 0; i < s.fixtures.size(); ++i) {
    const UKeyFixture& f = s.fixtures[i];
    const std::uint32_t item = first + i;
    if (!f.exists) {
      Put(static_cast<int>(i), std::to_string(i + 1), Scheme(12), kWhite);
      continue;
    }
    // Items count from 0 within the set. The label shows item mod page + 1 and then item + 1, so
    // item 25 with page size 20 reads 6 and 26.
    std::string t = Format("%u.%s%u\n", item % page + 1, kSetWords[s.fixture_set], item + 1) + f.device_name +
                    "\n\n" + ParameterLabel(parameter) + "\n";
    // A zero level leaves the value line empty; a stepped parameter appends its step name.
    if (f.level != 0) {
      t += LiveLevelText(f.level, f.wide);
      if (!f.step_name.empty()) t += "." + f.step_name;
    }
    GridColour back = Rgb(160, 160, 160), fore = kSetColours[s.fixture_set];
    // Selected fixtures are dark red with white text, or use scheme entries 6 and 7 while blind.
    if (f.selected) {
      back = s.blind ? Scheme(6) : Rgb(130, 0, 0);
      fore = s.blind ? Scheme(7) : kWhite;
    }
    Put(static_cast<int>(i), t, back, fore);
  }
  return true;
}

// ---- Parameter keys ----

bool CUKeysGrid::RenderParameterKeys(const UKeysSnapshot& s) {
  for (std::uint32_t i = 0; i < CellCount(s); ++i) {
    std::string t = std::to_string(i + 1) + ".\n";
    GridColour back = kGrey, fore = kWhite;
    // Cells past the snapshot's parameters show no parameter, and cells past its faders show a
    // zero level.
    const UKeyParameter p = i < s.parameters.size() ? s.parameters[i] : UKeyParameter{};
    if (p.id != kelvo::kNoParameter) {
      t += ParameterLabel(p.id) + "\n";
      // Caught faders are green and uncaught ones orange; a highlighted parameter overrides both
      // with bright green on black.
      back = p.caught ? Rgb(10, 121, 40) : Rgb(235, 117, 0);
      if (p.highlighted) back = Rgb(0, 200, 0), fore = kBlack;
    }
    const std::uint32_t v = i < s.faders.size() ? s.faders[i] : 0;
    const std::string level = ByteText(v);
    t += level;
    // The % sign follows only a real percentage, not zr, FL or the empty zero.
    if (v > 2 && v < 255) t += "%";
    Put(static_cast<int>(i), t, back, fore);
  }
  return true;
}

// ---- Show keys ----

bool CUKeysGrid::RenderShowKeys(const UKeysSnapshot& s, const char* word) {
  // Without the console's show list the page is left as it was and false is returned.
  if (!s.have_shows) return false;
  const std::uint32_t page = std::max(s.fader_page_size, 1u);
  for (std::uint32_t i = 0; i < s.shows.size(); ++i) {
    // Show numbers continue across pages: slot i on show page 2 with page size 20 is show 41 + i.
    const std::uint32_t number = s.show_page * page + i + 1;
    std::string t = Format("%u.\n%s %u\n", i + 1, word, number);
    GridColour back = kGrey;
    if (s.shows[i].used) {
      // The name is shown up to its first dot; a name without one is kept whole.
      t += s.shows[i].name.substr(0, s.shows[i].name.find('.'));
      // current_show is one-based, and (current_show + page - 1) % page gives its slot within a
      // page, e.g. show 21 on pages of 20 is slot 0. That slot stays grey while other used slots
      // are teal.
      const bool current = s.current_show != 0xFFFF && i == (s.current_show + page - 1) % page;
      back = current ? kGrey : Rgb(0, 128, 128);
    }
    Put(static_cast<int>(i), t, back, kWhite);
  }
  return true;
}

// ---- Device entries ----

bool CUKeysGrid::RenderDeviceEntryKeys(const UKeysSnapshot& s) {
  // Without a selected fixture's device the page is left unchanged.
  if (!s.have_device) return false;
  const std::uint32_t first = FirstItem(s);
  const std::uint32_t page = std::max(s.fader_page_size, 1u);
  for (std::uint32_t i = 0; i < CellCount(s); ++i) {
    const std::uint32_t item = first + i;
    std::string t = std::to_string(item % page + 1) + ".\n";
    // Only items 0..7 can carry an entry name; later cells show just their number.
    if (item < 8 && item < s.device_entries.size()) t += s.device_entries[item];
    Put(static_cast<int>(i), t, kGrey, kWhite);
  }
  return true;
}

// ---- Touch ----

void CUKeysGrid::Touch(int x, int y, std::uint32_t state) {
  const GridCellRef c = HitTest(x, y);
  // Touches outside any cell are ignored.
  if (!c.Valid()) return;
  // Row-major, the same order Put uses; cells 20 and up have no key.
  const int index = c.row * ColumnCount() + c.column;
  if (index < 0 || index >= 20) return;
  // An empty callback makes touches do nothing.
  if (press_) press_(kControlRows[index], state);
}

// Down presses (1) and up releases (0) the key under the point; the touch flags are not used.
void CUKeysGrid::OnTouchDown(std::uint32_t, int x, int y) { Touch(x, y, 1); }
void CUKeysGrid::OnTouchUp(std::uint32_t, int x, int y) { Touch(x, y, 0); }

// ---- The snapshot ----

namespace {

// The name of an object, empty when it has none or cannot be read.
bool ReadName(CObjectDirectory& dir, ObjectHandle h, std::string& name) {
  // The record stays pinned while its name is read and is unpinned before returning; a failed pin
  // returns false with the name unchanged.
  std::uint8_t* rec = dir.PinRecord(h);
  if (!rec) return false;
  CObjectDirectory::Entry e;
  if (dir.ReadEntry(h, e)) name = std::string(NamedRecord(rec, e.record_size).NameText());
  dir.UnpinRecord(rec);
  return true;
}

// The objects of a page's kind, by number, with their names.
std::vector<UKeyObject> ReadObjects(CObjectDirectory& dir, std::uint32_t kind) {
  std::vector<std::pair<ObjectHandle, std::uint32_t>> found;
  // The walk may not call back into the directory: the names are read after it.
  dir.ForEachOfKind(kind, 0, [&](ObjectHandle h, const CObjectDirectory::Entry& e) {
    found.push_back({h, e.number});
    return true;
  });
  std::vector<UKeyObject> objects;
  for (const auto& [h, number] : found) {
    UKeyObject o;
    o.number = number;
    ReadName(dir, h, o.name);
    o.named = !o.name.empty();
    objects.push_back(std::move(o));
  }
  // Sorted so RenderObjectKeys can binary search by number.
  std::sort(objects.begin(), objects.end(),
            [](const UKeyObject& a, const UKeyObject& b) { return a.number < b.number; });
  return objects;
}

// A pot's object: a chase, else a scene, or a cue of a Qlist.
void ReadPotName(CObjectDirectory& dir, UKeyPot& p) {
  if (!p.has_object) return;
  // Directory kind 4 for chases, 5 for Qlist cues and 1 otherwise; for a Qlist, p.number includes
  // the list part x 10000.
  const std::uint32_t kind = p.mode == kelvo::PlaybackKind::kChase ? 4 : p.qlist ? 5 : 1;
  const ObjectHandle h = dir.FindObject(kind, 0, p.number);
  // pinned is false when the object is missing or its record cannot be pinned, and the renderer
  // then omits the name line.
  p.pinned = h != kNoHandle && ReadName(dir, h, p.name);
  p.named = !p.name.empty();
}

// Copies a fixed-size char field up to its first zero or its full size, so an unterminated field
// is read only within size.
std::string Bounded(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

// The fixtures of a fixture page with the value of the current parameter
// (the dimmer while none is chosen): live, or the blind value where one is set.
void ReadFixtureKeys(CConsoleSystem& system, const CConsoleCore& core, std::uint32_t first, std::uint32_t cells,
                     UKeysSnapshot& s) {
  s.parameter = CProgrammer::Of(core).CurrentParameter();
  const std::uint16_t id = s.parameter == kelvo::kNoParameter ? kDimmerId : s.parameter;
  const kelvo::CFixtureTable* table = system.Rig().Fixtures();
  const kelvo::ParamValueArray& live = system.OutputStage().SelectedValues();
  const kelvo::ParamValueArray& blind = CProgrammer::Of(core).BankA();
  const kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core).WorkingSelection();
  for (std::uint32_t i = 0; i < cells; ++i) {
    UKeyFixture f;
    // A missing table or an out-of-range set gives kNone16 instead of a set lookup.
    const std::uint16_t index =
        table && s.fixture_set < table->SetCount() ? table->SetAt(s.fixture_set).At(first + i) : kNone16;
    // The cell exists only for an index inside the table whose record is occupied.
    if (table && index < table->Capacity() && !table->Record(index).IsFree()) {
      const kelvo::FixtureRecord& r = table->Record(index);
      const kelvo::DeviceType& device = *r.device;
      f.exists = true;
      f.device_name = Bounded(device.FullName, sizeof device.FullName);
      f.selected = selection && selection->IsSelected(index);
      // The wanted parameter's value cell is the fixture's start cell plus the parameter's
      // position, e.g. start 40 and parameter 3 read cell 43. Only the first match is used.
      for (std::uint32_t k = 0; k < device.NofPars(); ++k) {
        const kelvo::ParameterRecord& p = device.Parameter(k);
        if (p.KelvoId != id) continue;
        const std::uint32_t cell = r.StartCell + k;
        const std::uint16_t value = cell < live.Count() ? live[cell].value : 0;
        const std::uint16_t set = cell < blind.Count() ? blind[cell].value : 0;
        // In blind a nonzero programmer value wins; a zero one falls back to the live value.
        f.level = s.blind && set != 0 ? set : value;
        f.wide = p.Has(kelvo::ParameterRecord::kResolution);
        if (p.Steps.Count() >= 2) f.step_name = ParameterStepName(p, f.level);
        break;
      }
    }
    s.fixtures.push_back(std::move(f));
  }
}

// The parameters the faders of a parameter page work, and the faders' bytes.
void ReadParameterKeys(const CConsoleCore& core, std::uint32_t first, std::uint32_t cells, UKeysSnapshot& s) {
  for (std::uint32_t i = 0; i < cells; ++i) {
    UKeyParameter p;
    // Cell i works parameter first + i and reads panel fader i + 1, as faders count from 1.
    p.id = CProgrammer::Of(core).ParameterBanks().IdAt(first + i);
    p.caught = core.Services.Panel->IsFaderCaught(i + 1);
    p.highlighted = CLiveDisplays::Of(core).LiveParameterSelected(p.id);
    s.parameters.push_back(p);
    s.faders.push_back(core.Services.Panel->Level(i + 1));
  }
}

// The stored shows (or library devices) of the page as the console's last
// scan of the page found them.
void ReadShowKeys(const CConsoleCore& core, std::uint32_t cells, UKeysSnapshot& s) {
  // Without the show list, have_shows stays false and the renderer leaves the page alone.
  if (!CShowFiles::Of(core).Shows()) return;
  s.have_shows = true;
  s.show_page = s.page;
  const std::int32_t chosen = CPatch::Of(core).ChosenShowSlot();
  // Stored one-based; a negative slot leaves 0xFFFF.
  if (chosen >= 0 && chosen < 0xFFFF) s.current_show = static_cast<std::uint16_t>(chosen + 1);
  for (std::uint32_t i = 0; i < cells; ++i) {
    UKeyShow show;
    // Slots are indexed within the page the console last scanned; show_page changes only the
    // numbers shown.
    show.used = CShowFiles::Of(core).Shows()->IsSlotUsed(i);
    if (const char* name = show.used ? CShowFiles::Of(core).Shows()->SlotName(i, true) : nullptr)
      show.name = Bounded(name, kelvo::CShowStorage::kNameSize);
    s.shows.push_back(std::move(show));
  }
}

// The control entries of the device of the first selected fixture.
void ReadDeviceEntries(CConsoleSystem& system, const CConsoleCore& core, UKeysSnapshot& s) {
  const kelvo::CFixtureTable* table = system.Rig().Fixtures();
  const kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core).WorkingSelection();
  if (!table || !selection) return;
  // Only the first fixture in selection order is used; an out-of-range or free record leaves
  // have_device false.
  const std::uint16_t f = selection->Order().First();
  if (f >= table->Capacity() || table->Record(f).IsFree()) return;
  const kelvo::ControlParameter& control = table->Record(f).device->Control;
  s.have_device = true;
  // Bounded both by the device's step count and by the array's size.
  for (std::uint32_t k = 0; k < control.NofSteps && k < kelvo::ControlParameter::kMaxSteps; ++k)
    s.device_entries.push_back(Bounded(control.steps[k].Name, sizeof control.steps[k].Name));
}

// The names of the rig's device types 0..23 (groups 70..93), "" for a free one.
void ReadDeviceTypes(CConsoleSystem& system, UKeysSnapshot& s) {
  const kelvo::CDeviceLibrary* library = system.Rig().Library();
  // A missing library leaves device_types empty, so groups 70..93 get no name.
  for (std::uint32_t n = 0; library && n < 24; ++n) {
    const kelvo::DeviceType& d = library->Slot(n);
    s.device_types.push_back(d.IsFree() ? std::string() : Bounded(d.FullName, sizeof d.FullName));
  }
}

// The built-in effects 49..73.
void ReadBuiltInEffects(UKeysSnapshot& s) {
  // Stored at n - 49, the index RenderObjectKeys reads.
  for (std::uint32_t n = 49; n <= 73; ++n) {
    s.effect_exists.push_back(automatic::BuiltInEffectRecord(n) != nullptr);
    const char* name = automatic::BuiltInEffectName(n);
    s.effects.push_back(name ? name : "");
  }
}

// The crossfade's first timer, as the pot's fade line shows it.
void ReadFadeTimer(const kelvo::PlaybackTimer& t, UKeyPot& p) {
  // The delay counts as done once its elapsed time reaches its total.
  p.delay_done = t.delay_elapsed >= t.delay_total;
  p.elapsed = t.fade_elapsed;
  p.fade_time = t.fade_total;
}

}  // namespace

UKeysSnapshot TakeUKeysSnapshot(CConsoleSystem& system) {
  UKeysSnapshot s;
  CConsoleCore& core = system.Core();
  // Drawn only while the engine is idle; neither lock is waited for.
  if (!core.Mutex.TryLock()) return s;
  if (!system.Engine().TryEnter()) {
    core.Mutex.Unlock();
    return s;
  }
  // Both locks are held from here until the end of the function, and each early return above
  // releases what it took.
  s.taken = true;
  s.display_mode = core.Display.DisplayMode;
  s.current_mode = core.Modes.CurrentMode.load();
  // A level outside the path arrays leaves level_object_type 0.
  if (core.Path.CurrentLevel < std::size(core.Path.ObjectTypes)) s.level_object_type = core.Path.ObjectTypes[core.Path.CurrentLevel];
  const CPanelControlState& panel = system.PanelState();
  s.panel_size_code = panel.PageSizeMode.load();
  s.fader_page_size = GetFaderPageSize(s.panel_size_code, panel.FaderLayout.load(), core.Display.PagedFadersFlag != 0);
  s.page = core.PageBytes.Page;
  s.screen_row = core.PageBytes.Row;
  s.blind = core.Flags.BlindFlag != 0;
  s.sound_to_light = (system.Header().SystemFlags.load() & 0x80) != 0;
  s.fixture_set = core.Selections.FixtureSet;
  // Negative path numbers mean unset and leave the defaults.
  if (core.Path.ObjectNumbers[0] >= 0) s.first_level_object = static_cast<std::uint32_t>(core.Path.ObjectNumbers[0]);
  if (core.Path.CurrentLevel < std::size(core.Path.ObjectNumbers) && core.Path.ObjectNumbers[core.Path.CurrentLevel] >= 0)
    s.current_object = static_cast<std::uint32_t>(core.Path.ObjectNumbers[core.Path.CurrentLevel]);
  s.library_type = core.Path.SelectedLibraryBank;
  // Engine slots 5..26 feed pots 1..22; a slot without a playback still pushes a default pot so
  // positions stay aligned.
  for (std::uint32_t slot = 5; slot <= 26; ++slot) {
    UKeyPot p;
    kelvo::CEngineEntryPoints* ep = system.EntryPoints();
    if (const kelvo::CPlayback* pb = ep ? ep->Playback(static_cast<std::uint8_t>(slot)) : nullptr) {
      const kelvo::PotState& pot = pb->Pot;
      p.mode = pot.Mode;
      p.has_object = pot.AssignmentNum != kNone32;
      p.number = pot.AssignmentNum;
      // A look pot numbered 10000 or more is a Qlist, whose upper part is the list number.
      p.qlist = p.has_object && pot.AssignmentNum / 10000 != 0 && p.mode == kelvo::PlaybackKind::kLook;
      p.qlist_number = pot.AssignmentNum / 10000;
      // With no current or next object reported, the current cue falls back to the assignment and
      // the next cue to the current one.
      p.current_cue = pot.CurrentObject != kNone32 ? pot.CurrentObject : pot.AssignmentNum;
      p.next_cue = pot.NextObject != kNone32 ? pot.NextObject : p.current_cue;
      p.current_step = pot.CurrStep;
      p.next_step = pot.NextStep;
      p.state = pb->PlayState();
      p.flags = pb->Flags();
      p.sub_master = pot.SubMaster;
      p.rate = pot.EffRateAmp;
      p.crossfader = kelvo::IsCrossfader(pot, pb->Flags());
      p.level = pb->FaderLevel();
      // Pot n reads panel fader n, since slot - 4 is 1 for slot 5; the level index is clamped to
      // the last panel control.
      p.fader = panel.Level(std::min<std::uint32_t>(slot - 4, kPanelControlCount - 1));
      p.caught = panel.IsFaderCaught(slot - 4);
      p.sub_master_on = ep->Submastered(slot);
      // Chase flags are read only for chases; other pots keep 0.
      if (p.mode == kelvo::PlaybackKind::kChase) p.chase_flags = pot.Loop.flags;
      ReadFadeTimer(pb->Timer(0), p);
      ReadPotName(system.Directory(), p);
    }
    s.pots.push_back(p);
  }
  const std::uint32_t dm = s.display_mode;
  // The same kind UpdateDisplay derives, so the objects read match the page drawn.
  const std::uint32_t kind = dm == 20 || dm == 21 ? s.level_object_type : UKeysObjectKind(dm);
  if (kind >= 1 && kind <= std::size(kKinds) && kKinds[kind - 1].directory_type != 0)
    s.objects = ReadObjects(system.Directory(), kKinds[kind - 1].directory_type);
  s.point_cue = core.DecimalEntry();
  // The same cell count and first item as the grid's CellCount and FirstItem, so the data lines up
  // with the cells.
  const std::uint32_t cells = s.panel_size_code ? 12 : 20;
  const std::uint32_t first = s.fader_page_size * s.page + s.screen_row * cells;
  if (dm == 9 || dm == 11) ReadFixtureKeys(system, core, first, cells, s);
  if (dm == 10) ReadParameterKeys(core, first, cells, s);
  if (dm == 27) ReadShowKeys(core, cells, s);
  if (dm == 31) ReadDeviceEntries(system, core, s);
  if (kind == kGroup) ReadDeviceTypes(system, s);
  if (kind == kEffect) ReadBuiltInEffects(s);
  // Released in reverse order of taking: engine first, then the core lock.
  system.Engine().Leave();
  core.Mutex.Unlock();
  return s;
}
