// What a test does with a console through its panel, whichever way the
// console runs: flow::FlowConsole (KelvoVGA started, the panel link, Art-Net
// received) or flow::RigConsole (the whole console in the test's process).
// A table written against PanelConsole& runs on either:
//
//   void FirstShow(flow::PanelConsole& console) {
//     console.Keys("Chan 1 Full");
//     EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
//     EXPECT_TRUE(console.SoftKey("Update Snap")) << console.Describe();
//   }
//
// Keys go by the names of the panel's controls without "Com" (Chan, Full,
// Store, Enter, Setup, 0..9, Dot, Delete, Copy, Park, Edit, Scene, Show, Go,
// Text, Time, ML, Group, ...; case does not matter), PB1..PB20 for the
// playbacks' coloured keys, U1..U24 for the keys under the channel faders
// (the U-keys: U1..U12 under the first bank), and "Shift" for the SHIFT button, which latches
// until the next key's release. Soft keys go by their label as the LCD shows
// it (a label of two lines with one space between them), cells of the main
// area by their text. DMX addresses are 1-based on port 1 (513 is port 2's
// first).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panel/console_port.h"
#include "panel/panel_core.h"
#include "platform/link/panel_link.h"
#include "tests/e2e/lcd_text.h"

namespace flow {

using namespace std::chrono_literals;
// How long a step may take before the test fails: real time for a console
// of its own process, engine time for one in the test's process.
constexpr std::chrono::milliseconds kDeadline = 30s;

// A panel key by its control's name without "Com", PB1..PB20 or U1..U24;
// none for a name no key has.
std::optional<std::uint16_t> PanelKeyCode(std::string_view name);

class PanelConsole {
 public:
  virtual ~PanelConsole() = default;

  // True once the console runs and has shown its first screen.
  virtual bool Started() const = 0;

  // --- the panel's controls -----------------------------------------------
  // Clicks the named keys in turn, separated by blanks: "Chan 1 Full". A
  // name no key has fails the calling test.
  void Keys(std::string_view names);
  void Press(std::uint16_t code) { Panel().KeyPressed(code); }
  void Release(std::uint16_t code) { Panel().KeyReleased(code); }
  // Press, held until the console has acted on it, and release.
  void Click(std::uint16_t code);
  // The SHIFT button: latched until the next key's release. Held as a
  // click holds its key: the screens whose soft keys SHIFT changes show
  // them before the next key or touch looks for one.
  void Shift() {
    Hold([this] { Panel().ShiftPressed(); }, [] {});
  }
  // Waits until a soft key with this label is on show and touches it;
  // false when none shows.
  bool SoftKey(std::string_view label);
  // Touches the LCD at (x, y), held as a click holds its key.
  virtual void Touch(int x, int y);
  // Waits until a cell of the main area shows this text (a line of it, or
  // its lines joined by a blank) and touches it; false when none shows.
  bool TouchCell(std::string_view text);
  // Slider i as on the panel (20 is the grand master) at level 0..255.
  void Fader(int slider, int level);
  // Turns wheel 0..2 by `detents` wheel keys, up for positive counts.
  virtual void Wheel(int wheel, int detents);
  // A PC key (a Windows virtual-key code) down and up.
  void PcKey(std::uint32_t virtualKey, unsigned modifiers = 0);
  // PC characters, each with its key as the panel sends them.
  void Type(std::string_view text);

  // --- what the console shows and sends ----------------------------------
  // The console's LCD as the panel last received it (in-process: painted
  // now).
  virtual const kelvo::link::LcdFrame& Frame() const = 0;
  // Frame() read as text; valid until the next call that reads the screen.
  LcdText Screen() const { return LcdText(Frame()); }
  std::string CommandLine() const { return Screen().CommandLine(); }
  std::string MainArea() const { return Screen().MainArea(); }
  // The labels of the twelve soft keys.
  std::vector<std::string> SoftKeys() const;
  // Lamp of a panel key (0 off, 128 steady, others flash).
  virtual int Lamp(std::uint16_t code) const = 0;
  // DMX level of an address as the console sends it; none before it sent
  // a frame.
  virtual std::optional<int> Level(int address) const = 0;
  // Frames of DMX sent so far (in-process: engine ticks run).
  virtual int Frames() const = 0;
  // The screen, the lamps of the keys lit and the first levels, for failures.
  virtual std::string Describe() const = 0;

  // --- waiting -------------------------------------------------------------
  // Until `done` holds or `limit` has passed.
  virtual bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kDeadline) = 0;
  // Until everything given so far has been acted on and painted.
  virtual bool Settle() = 0;
  // The text shows in a zone, on the command or extra line, or in the main
  // area, where it may run on over a line break.
  bool Shows(std::string_view text) const;
  // Until the text shows (as Shows).
  bool WaitForText(std::string_view text, std::chrono::milliseconds limit = kDeadline);
  bool WaitForCommandLine(std::string_view text, std::chrono::milliseconds limit = kDeadline);
  bool WaitForLevel(int address, int level, std::chrono::milliseconds limit = kDeadline);

  // --- home, between the rows of a table ---------------------------------------
  // SHIFT + CE and RESET: home with the editor cleared, once the home screen
  // shows.
  virtual void Reset();
  // What keeps the console from standing at home, once it has acted on the
  // keys given so far; empty at home. Home is the home screen with its soft
  // keys "Update Snap" and "All Off"; a console that reads its own state
  // adds what home ends (a store or copy under way, setup, ...).
  virtual std::string AwayFromHome();

 protected:
  // The panel's own machine, whose messages reach the console.
  virtual kelvo::panel::PanelCore& Panel() = 0;
  // Presses, holds as a finger stays on a control until the console has
  // acted on the press, releases.
  virtual void Hold(const std::function<void()>& press, const std::function<void()>& release) = 0;
  // Waits until `find` answers a place on the LCD and touches it there.
  bool TouchWhenShown(const std::function<std::optional<LcdRect>()>& find);
  std::optional<LcdRect> FindSoftKey(std::string_view label) const;
  std::optional<LcdRect> FindCell(std::string_view text) const;
};

// --- the panel's own machine, as both consoles work it ------------------------
// A key click nobody hears.
class SilentClick final : public kelvo::panel::ClickSound {
 public:
  void Play() override {}
};
// Drags wheel 0..2 by `detents` wheel keys, up for positive counts; each
// detent is a drag from the wheel's edge zone, which starts afresh, and
// `beforeDetent` (when given) runs before each.
void DragWheel(kelvo::panel::PanelCore& panel, int wheel, int detents,
               const std::function<void()>& beforeDetent = {});

// SHIFT + CE, then waits until the home screen shows. The console takes the
// panel's keys in order, so by then it has acted on every key given before.
bool GoHome(PanelConsole& console);

// The keys, then the answer they show. Fails the calling test when it does
// not show.
void KeysAnswer(PanelConsole& console, const std::string& keys, const std::string& answer);

// The keypad's keys for a number: 239 is "2 3 9".
std::string Digits(int n);

// SETUP, "Create And Patch": the wizard's question is up.
void OpenPatchWizard(PanelConsole& console);

// The wizard patches `count` spots of the library's device `listed` ("n.Name"
// as the library list shows it, chosen by its number n) from DMX address
// `address`: ends on the wizard's address screen ("Select: Spot"). Fails the
// calling test when a step does not show.
void PatchByWizard(PanelConsole& console, int count, int address, const std::string& listed);

// --- the moving-light rig ----------------------------------------------------
// The new show's 24 dimmer channels on DMX addresses 1..24, plus four spots
// of the device type "FlowSpot" (short name "FS", the folder that ships in
// device_types/FlowSpot.dev), ten addresses each, on
// port 1 from address 101: spot n (1..4) starts at 91 + 10 n, so spot 1 sits
// on 101..110, spot 2 on 111..120, spot 3 on 121..130, spot 4 on 131..140.
// Offsets from a spot's first address (library row: 0 focus, 1 colour,
// 2 beam; the dimmer is in no library row). Every parameter but the dimmer
// is LTP; pan and tilt are tracked too: they stand at home (128, 0) while
// nothing plays them, the others send 0 until something does.
//   +0, +1  pan, 16-bit, coarse and fine   (focus, LTP, home 32768: 128, 0)
//   +2, +3  tilt, 16-bit, coarse and fine  (focus, LTP, home 32768: 128, 0)
//   +4      dimmer                         (HTP, home 0)
//   +5      colour wheel                   (colour, LTP, home 0)
//   +6      gobo wheel                     (beam, LTP, home 0)
//   +7      focus                          (beam, LTP, home 128)
//   +8      zoom                           (beam, LTP, home 0)
//   +9      iris                           (beam, LTP, home 255)
// The wheels' steps are named; a discrete step stands on its middle:
//   colour: "Open" 0-9 (4), "Red" 10-20 (15), "Blue" 21-49 (35),
//           "Green" 50-60 (55), "Yellow" 61-79 (70), "CTO" 80-100 (90),
//           "Spin" 101-255 (continuous, from 101);
//   gobo:   "Open" 0-19 (9), "Dots" 20-40 (30), "Star" 41-59 (50),
//           "Cone" 60-80 (70), "Shake" 81-255 (continuous, from 81).
// The built-in colour libraries find their colours on the wheel by these
// names ("Green" gives 55, "Red" 15, "Blue" 35, "Yellow" 70, "CTO" 90).
constexpr int kRigSpots = 4;
constexpr int kRigSpotWidth = 10;
constexpr int kRigFirstSpotAddress = 101;
enum RigOffset { kPan = 0, kPanFine, kTilt, kTiltFine, kDimmer, kColour, kGobo, kFocus, kZoom, kIris };
// DMX address (port 1) of a spot's parameter: RigAddress(3, kColour) is 126.
constexpr int RigAddress(int spot, int offset) {
  return kRigFirstSpotAddress + (spot - 1) * kRigSpotWidth + offset;
}

// The spots' levels as the console sends them, a line a spot ("-" before a
// frame came), for failure messages.
std::string RigLevels(const PanelConsole& console);

// Waits until each spot's parameter at `offset` carries its level in turn
// (spot 1 first).
bool RigShows(PanelConsole& console, int offset, const std::array<int, kRigSpots>& levels);

// Waits until `look` answers the same levels in three frames in a row sent
// after the call, and answers them; none at the deadline. `look` answers
// none while the levels are not yet worth waiting on. Call it once the
// console has shown an answer to a key given after what set the levels, so
// that the console has acted on all of it.
std::optional<std::vector<int>> SteadyLevels(PanelConsole& console,
                                             const std::function<std::optional<std::vector<int>>()>& look);

// From a new show with the FlowSpot device in its library: the four spots
// made and patched from the panel with the wizard (setup, "Create And Patch",
// the Spots set, "From Disk", FlowSpot), setup closed; ends at home once every
// spot's pan and tilt stand at home. Fails the calling test when a step does
// not show.
void PatchRigSpots(PanelConsole& console);

// The FlowSpot device type put into the device library under `root` as a
// user does: its folder as it ships, device_types/FlowSpot.dev with the text
// files device.csv, parameter.csv and steps.csv, copied into <root>/devices.
void CopyRigDeviceIntoLibrary(const std::filesystem::path& root);

// A device type folder that ships with the project (device_types/<name>.dev
// in the checkout), which the user's guide points to.
std::filesystem::path ShippedDeviceType(const std::string& name);

}  // namespace flow
