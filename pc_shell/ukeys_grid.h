// The U Keys grid: the console's 20 universal keys as large touch cells,
// 2 x 10 or 1 x 12. Each cell tells what its key does on the console's
// current page (a playback and its state, an object, a fixture's value, a
// parameter fader, a stored show, a device entry); a click presses and
// releases the key as the front panel would. The grid reads one snapshot of
// the console taken on the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc_shell/live_cell_text.h"
#include "show_data/parameter_codes.h"
#include "show_data/pot_state.h"
#include "tables/screen_ids.h"

// One playback pot as its key shows it.
struct UKeyPot {
  kelvo::PlaybackKind mode = kelvo::PlaybackKind::kEmpty;
  bool has_object = false;                // an object handle is assigned
  std::uint32_t number = 0;               // the assigned object number
  // A Qlist pot: the Qlist and its cue ids (Qlist x 10000 + cue in tenths).
  bool qlist = false;
  std::uint32_t qlist_number = 0;
  std::uint32_t current_cue = 0;
  std::uint32_t next_cue = 0;
  std::uint32_t current_step = 0xFFFFFFFF;
  std::uint32_t next_step = 0xFFFFFFFF;
  bool pinned = true;                     // false: the name could not be read
  bool named = false;
  std::string name;
  std::uint32_t state = 0;                // playback state; 3 waits for go
  std::uint32_t flags = 0;                // 1 hold, 2 and 4 fade out
  std::uint32_t chase_flags = 0;          // 1 backwards, 4 manual, 16 sound to light
  bool crossfader = false;
  std::uint8_t level = 0;                 // the pot's fader level
  bool sub_master_on = false;
  std::uint16_t sub_master = 65535;
  bool caught = true;                     // the fader caught the level
  std::uint8_t fader = 0;                 // the fader's panel control byte
  // The crossfade's first timer.
  bool delay_done = true;
  std::uint32_t elapsed = 0;
  std::uint32_t fade_time = 0;
  std::uint32_t rate = 100;
};

struct UKeyObject {
  std::uint32_t number = 0;
  bool named = false;
  std::string name;
};

// A fixture cell: the fixture at an item of the current set.
struct UKeyFixture {
  bool exists = false;
  std::string device_name;
  bool selected = false;
  std::uint16_t level = 0;       // live, or the blind value when set
  bool wide = false;             // a 16-bit parameter
  std::string step_name;         // of a parameter with two or more steps
};

struct UKeyParameter {
  std::uint16_t id = kelvo::kNoParameter;
  bool caught = false;
  bool highlighted = false;
};

struct UKeyShow {
  bool used = false;
  std::string name;
};

struct UKeysSnapshot {
  bool taken = false;            // false: no console, or the engine busy
  std::uint32_t display_mode = 0;
  std::uint32_t level_object_type = 0;  // the object type at the current level
  screen::Id current_mode = screen::kMain;
  std::uint32_t panel_size_code = 1;
  std::uint32_t fader_page_size = 20;
  std::uint32_t page = 0;
  std::uint32_t screen_row = 0;
  bool blind = false;
  bool sound_to_light = false;   // SystemFlags 0x80
  std::vector<UKeyPot> pots;     // engine slots 5.., pot 1 first

  // Object pages.
  std::uint32_t current_object = 0;
  std::uint32_t first_level_object = 0;  // 0 unset
  std::uint32_t library_type = 9999;
  bool point_cue = false;
  std::vector<UKeyObject> objects;       // of the page's kind, by number
  std::vector<std::string> device_types; // of the rig's device library ("" invalid)
  std::vector<std::string> effects;      // built-in effects 49.. ("" unnamed)
  std::vector<bool> effect_exists;

  // Fixture pages.
  std::uint8_t fixture_set = 0xFF;
  std::uint16_t parameter = kelvo::kNoParameter;  // the current parameter
  std::vector<UKeyFixture> fixtures;     // one per cell from the page's first item

  // Parameter pages: one per cell, and the fader bytes 1..
  std::vector<UKeyParameter> parameters;
  std::vector<std::uint8_t> faders;

  // Show pages.
  bool have_shows = false;
  std::uint32_t show_page = 0;
  std::uint16_t current_show = 0xFFFF;
  std::vector<UKeyShow> shows;           // the slots of the page

  // Device entries of the selected device type; none: no device selected.
  bool have_device = false;
  std::vector<std::string> device_entries;
};

class CConsoleSystem;
// The console's state as the U Keys grid shows it; not taken while the
// console or the engine is busy.
UKeysSnapshot TakeUKeysSnapshot(CConsoleSystem& system);

// Display object type of a display mode: 1..7 Scene..Step, 6 Effect, 9
// Qlist, 10 Cue, else 0.
std::uint32_t UKeysObjectKind(std::uint32_t display_mode);

class CUKeysGrid : public CLiveGrid {
 public:
  static constexpr int kCellSize = 70;
  // The panel control rows of the universal keys 1..20.
  static const std::uint8_t kControlRows[20];
  // The text colour of a fixture cell by set; fixed when the program loads.
  static const GridColour kSetColours[3];

  // Presses (1) or releases (0) a panel control row.
  using PressKey = std::function<void(std::uint32_t row, std::uint32_t state)>;
  explicit CUKeysGrid(PressKey press, std::uint32_t scheme = 0);

  bool Rebuild(int columns, int rows);
  void ClearDisplay();
  bool UpdateDisplay(const UKeysSnapshot& s);

  void OnTouchDown(std::uint32_t flags, int x, int y) override;
  void OnTouchUp(std::uint32_t flags, int x, int y) override;

 private:
  void Put(int i, const std::string& text, GridColour back, GridColour fore);
  GridColour Scheme(std::uint32_t entry) const { return SchemeColour(scheme, entry); }
  std::uint32_t CellCount(const UKeysSnapshot& s) const { return s.panel_size_code ? 12 : 20; }
  std::uint32_t FirstItem(const UKeysSnapshot& s) const;
  bool RenderPlaybackKeys(const UKeysSnapshot& s);
  bool RenderObjectKeys(const UKeysSnapshot& s, std::uint32_t kind);
  bool RenderFixtureKeys(const UKeysSnapshot& s);
  bool RenderParameterKeys(const UKeysSnapshot& s);
  bool RenderShowKeys(const UKeysSnapshot& s, const char* word);
  bool RenderDeviceEntryKeys(const UKeysSnapshot& s);
  void Touch(int x, int y, std::uint32_t state);

  PressKey press_;
};

// The second line of a built-in group 61..69 or device type 70..93; false
// when it has none.
bool AppendBuiltInGroupName(std::string& text, std::uint32_t n, const std::vector<std::string>& device_types);
void AppendColourPresetName(std::string& text, std::uint32_t n);
