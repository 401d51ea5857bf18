// Flow tests: the real KelvoVGA, headless, driven as KelvoPanel drives it.
//
//   flow::FlowConsole console;                 // private world, started, attached
//   ASSERT_TRUE(console.Started()) << console.Describe();
//   console.Keys("Setup");
//   ASSERT_TRUE(console.SoftKey("System Options"));
//   console.Keys("Chan 1 Full");
//   EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
//
// The console runs in a temporary folder of its own (root, settings, data and
// runtime folders; none of the caller's KELVO_* or XDG_* variables) with its
// Art-Net sent to a receiver on 127.0.0.1 at a port picked here. The panel's
// own machines (PanelCore, the console search and attach) talk to it over the
// panel link; the harness stands in for the panel's window and timers only.
//
// Keys go by the names of the panel's controls without "Com" (Chan, Full,
// Store, Enter, Setup, 0..9, Dot, Delete, Copy, Park, Edit, Scene, Show, Go,
// Text, Time, ...; case does not matter), PB1..PB20 for the playbacks'
// coloured keys. Soft keys go by their label as the LCD shows it (a label of
// two lines with one space between them). Every Wait... pumps the link and
// sends the faders every 100 ms, as the panel does, until the condition holds
// or the deadline passes; nothing sleeps a fixed time. A console still running
// at the end is killed and the world removed.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "panel/link_console_port.h"
#include "panel/panel_core.h"
#include "platform/link/link_transport.h"
#include "platform/udp_socket.h"
#include "tests/e2e/lcd_text.h"

namespace flow {

using namespace std::chrono_literals;
// How long a step may take on a busy machine before the flow fails.
constexpr std::chrono::milliseconds kDeadline = 30s;

// A temporary folder for one console, removed with everything in it.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // A setting in the console's settings file (the root and serial ports
  // "none" are set from the start).
  bool Set(const std::string& key, const std::string& value) const;
  // The caller's environment without its KELVO_*, XDG_* and QT_QPA_*
  // variables, with the world's own folders.
  std::vector<std::string> Environment() const;

  const std::filesystem::path& Base() const { return base_; }
  std::filesystem::path Root() const { return base_ / "root"; }
  std::filesystem::path Config() const { return base_ / "config"; }
  std::filesystem::path Data() const { return base_ / "data"; }
  std::filesystem::path Runtime() const { return base_ / "run"; }
  std::filesystem::path LinkDir() const { return Runtime() / "kelvo"; }

 private:
  std::filesystem::path base_;
};

// Art-Net frames received on 127.0.0.1, the last one of each universe kept.
class ArtNetReceiver {
 public:
  ArtNetReceiver();
  ~ArtNetReceiver();
  ArtNetReceiver(const ArtNetReceiver&) = delete;
  ArtNetReceiver& operator=(const ArtNetReceiver&) = delete;

  std::uint16_t Port() const { return socket_.LocalPort(); }
  // Level of DMX address 1..2048 (512 a universe) in the last frame; none
  // before a frame of its universe came.
  std::optional<int> Level(int address) const;
  int Frames() const;

 private:
  void Receive();

  kelvo::UdpSocket socket_;
  mutable std::mutex m_;
  std::vector<std::vector<std::uint8_t>> universes_;
  int frames_ = 0;
  std::thread thread_;
};

// KelvoVGA --headless in a world, killed when still running at the end.
class ConsoleProcess {
 public:
  ConsoleProcess() = default;
  ~ConsoleProcess();
  ConsoleProcess(const ConsoleProcess&) = delete;
  ConsoleProcess& operator=(const ConsoleProcess&) = delete;

  // Starts it and waits until its "System" window is there to be found, or
  // until it has ended. With `errorLog` its standard error goes to that file.
  bool Start(const World& world, const std::filesystem::path& errorLog = {});
  bool Running();
  // The exit code (128 + the signal for a signal), -1 while it still runs.
  int WaitForExit(std::chrono::milliseconds limit = 2 * kDeadline);
  void Kill();
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

class FlowConsole {
 public:
  // Makes the world and starts the console on it (see Started()).
  FlowConsole();
  // The same, with these settings in the console's settings file first.
  // With keepErrorOutput the console's standard error goes to a file of the
  // world, which ErrorOutput reads (and which goes to the test's standard
  // error at the end, so that nothing the console said is lost).
  explicit FlowConsole(const std::vector<std::pair<std::string, std::string>>& settings,
                       bool keepErrorOutput = false);
  ~FlowConsole();
  FlowConsole(const FlowConsole&) = delete;
  FlowConsole& operator=(const FlowConsole&) = delete;

  // --- the program --------------------------------------------------------
  // True once the console runs, is attached and has sent its first screen.
  bool Started() const { return attached_; }
  // Starts the console on the world's root (after Quit or Kill) and attaches.
  bool Start();
  // Quits with WM_CLOSE as the panel does; answers the exit code (-1 when it
  // did not end in time).
  int Quit();
  // Quit, then Start on the same root.
  bool Restart();
  // SIGKILL: what a crash leaves behind.
  void Kill();
  bool Running() { return process_.Running(); }
  const World& Folders() const { return world_; }

  // --- the panel's controls -----------------------------------------------
  // Clicks the named keys in turn, separated by blanks: "Chan 1 Full".
  void Keys(std::string_view names);
  void Press(std::uint16_t code);
  void Release(std::uint16_t code);
  // Press, held until the console shows what it did (at most three of its
  // ticks), and release.
  void Click(std::uint16_t code);
  // The SHIFT button: latched until the next key's release.
  void Shift();
  // Waits until a soft key with this label is on show and touches it.
  bool SoftKey(std::string_view label);
  // Touches the LCD at (x, y), held as a click holds its key.
  void Touch(int x, int y);
  // Waits until a cell of the main area shows this text (a line of it, or
  // its lines joined by a blank) and touches it.
  bool TouchCell(std::string_view text);
  // Slider i as on the panel (20 is the grand master) at level 0..255.
  void Fader(int slider, int level);
  // Drags wheel 0..2 by `keys` wheel keys, up for positive counts.
  void Wheel(int wheel, int keys);
  // A PC key (a Windows virtual-key code) down and up.
  void PcKey(std::uint32_t virtualKey, unsigned modifiers = 0);
  // PC characters, each with its key as the panel sends them.
  void Type(std::string_view text);

  // --- what the console shows and sends ----------------------------------
  // The last screen the console sent, read as text.
  LcdText Screen() const { return LcdText(core_->Screen()); }
  const kelvo::link::LcdFrame& Frame() const { return core_->Screen(); }
  std::string CommandLine() const { return Screen().CommandLine(); }
  std::string MainArea() const { return Screen().MainArea(); }
  std::vector<std::string> SoftKeys() const;
  // Lamp of a panel key (0 off, 128 steady, others flash).
  int Lamp(std::uint16_t code) const;
  // DMX level of an address as received over Art-Net; none before a frame.
  std::optional<int> Level(int address) const { return artNet_.Level(address); }
  // Art-Net frames received so far.
  int Frames() const { return artNet_.Frames(); }
  // The screen, the lamps of the keys lit and the first levels, for failures.
  std::string Describe() const;
  // What the console wrote on its standard error so far (kept only when
  // asked for at construction).
  std::string ErrorOutput() const;

  // --- waiting -------------------------------------------------------------
  // Serves the link until `done` holds or the deadline passes.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kDeadline);
  // Until everything sent so far has been acted on and painted: the console
  // takes the panel's messages in order and repaints on its next ticks.
  bool Settle();
  // The text shows in a zone, on the command or extra line, or in the main
  // area, where it may run on over a line break.
  bool Shows(std::string_view text) const;
  // Until the text shows (as Shows).
  bool WaitForText(std::string_view text, std::chrono::milliseconds limit = kDeadline);
  bool WaitForCommandLine(std::string_view text, std::chrono::milliseconds limit = kDeadline);
  bool WaitForLevel(int address, int level, std::chrono::milliseconds limit = kDeadline);

 private:
  class Launcher;
  std::int64_t Handle(const kelvo::link::LinkMessage& m);
  void Pump(int timeoutMs);
  std::optional<LcdRect> FindSoftKey(std::string_view label) const;
  std::optional<LcdRect> FindCell(std::string_view text) const;
  // Presses, waits as a finger stays on a control, releases.
  void Hold(const std::function<void()>& press, const std::function<void()>& release);

  World world_;
  ArtNetReceiver artNet_;
  kelvo::link::LinkThreadQueue queue_;
  kelvo::link::LinkThreadQueue::Bind bind_{queue_};
  kelvo::panel::LinkConsolePort port_;
  std::unique_ptr<kelvo::panel::ClickSound> click_;
  std::unique_ptr<kelvo::panel::PanelCore> core_;
  ConsoleProcess process_;
  std::filesystem::path errorLog_;  // the console's standard error, when kept
  bool attached_ = false;
  int ticks_ = 0;  // the console's ticks seen, by their cue-number message
  std::chrono::steady_clock::time_point nextFaderTick_{};
};

// Art-Net on from the I/O screen's Ethernet page, then out of setup (a new
// show sends no DMX). Fails the calling test when a step does not show.
void SwitchArtNetOn(FlowConsole& console);
// SETUP, "Create And Patch": the wizard's question is up.
void OpenPatchWizard(FlowConsole& console);

// From home, setup's show file screen `screen` ("Save Show", "Load Show")
// on slot 1, its soft key `key` ("Save", "Load") until `answer` shows,
// then setup closes at home. Fails the calling test when a step does not show.
void ShowFileOnSlotOne(FlowConsole& console, const char* screen, const char* key, const char* answer);

// Setup, "System Options", "Defaults", "Object Time", "Chase Step": the
// steps' default time typed (in seconds, "5 0") and "Set", then setup closed
// at home. Fails the calling test when a step does not show.
void SetStepDefaultTime(FlowConsole& console, const char* seconds);

// The keypad's keys for a number: 239 is "2 3 9".
std::string Digits(int n);

// The keys, then the answer they show. Fails the calling test when it does
// not show.
void KeysAnswer(FlowConsole& console, const std::string& keys, const std::string& answer);

// A state a user leaves behind, for a walk that types one key line after
// each: its name and the keys that leave it.
struct WalkState {
  const char* name;
  std::function<void(FlowConsole&)> leave;
};

// The first line of each cell of the scene screen, opened from home, joined
// by blanks: "n.Scene" for a stored scene, "n." for a free number.
std::string SceneCells(FlowConsole& console);

// Qlist 1 on the crossfader holds cues 1, 2 and 3 (channels 1, 2 and 3 at
// full). Fails the calling test when a cue is not stored.
void StoreThreeCues(FlowConsole& console);

// After StoreThreeCues and a delete of the crossfader's cue 2 asked with
// "OBJECT IS ON PB, DELETE IT ANY WAY?": O.K. deletes it, and the cue list
// shows cues 1 and 3 with 2 free. Fails the calling test otherwise.
void ConfirmCueTwoDeletedFromTheCrossfader(FlowConsole& console);

// StoreThreeCues, Qlist 1 copied to Qlist 2, then the link screen of Qlist 1
// open. Fails the calling test when a step does not show.
void OpenQlistLinkBesideASecondQlist(FlowConsole& console);

// Writes the device file of a small moving light into the console's device
// library folder (root/devices/TestSpot.dev): pan on the device's first
// address (home 64), tilt on its second (home 32), then dimmer, colour
// wheel, gobo wheel and focus; the spot control commands on the seventh
// ("LampOn" holds 200, "Reset" sends 50 for three seconds, home 0); a colour
// changer (Cyan) is its special parameter, patched on an address of its own.
void WriteSpotDevice(const World& world);

// WriteSpotDevice, then `count` spots made and patched from the panel with
// the wizard from DMX address `address` (1-based on port 1): setup, "Create
// And Patch", the Spots set, the device loaded from the library. Ends on the
// wizard's address screen. Fails the calling test when a step does not show.
void AddSpotsByWizard(FlowConsole& console, int count, int address);
// AddSpotsByWizard, then setup closes.
void PatchSpots(FlowConsole& console, int count, int address);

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

// The spots' levels as Art-Net carries them, a line a spot ("-" before a
// frame came), for failure messages.
std::string RigLevels(const FlowConsole& console);

// Waits until each spot's parameter at `offset` carries its level in turn
// (spot 1 first) on Art-Net.
bool RigShows(FlowConsole& console, int offset, const std::array<int, kRigSpots>& levels);

// SHIFT + CE, then waits until the home screen shows. The console takes the
// panel's keys in order, so by then it has acted on every key given before
// (a burst of wheel keys may keep it busy after a quiet spell).
bool GoHome(FlowConsole& console);

// Waits until `look` answers the same levels in three Art-Net frames in a
// row received after the call, and answers them; none at the deadline.
// `look` answers none while the levels are not yet worth waiting on. Call it
// once the console has shown an answer to a key given after what set the
// levels, so that the console has acted on all of it: a quiet spell seen
// sooner may be the console still busy with the keys.
std::optional<std::vector<int>> SteadyLevels(FlowConsole& console,
                                             const std::function<std::optional<std::vector<int>>()>& look);

// A device type folder that ships with the project (device_types/<name>.dev
// in the checkout), which the user's guide points to.
std::filesystem::path ShippedDeviceType(const std::string& name);

// Puts the FlowSpot device type into the console's device library as a user
// does: its folder as it ships, device_types/FlowSpot.dev with the text files
// device.csv, parameter.csv and steps.csv, copied into <root>/devices.
void CopyRigDeviceIntoLibrary(const World& world);

// The rig from a new show: Art-Net switched on, the device type copied into
// the library, the four spots made and patched from the panel with the
// wizard (setup, "Create And Patch", the Spots set, "From Disk", FlowSpot),
// setup closed; ends at home once every spot's pan and tilt show their home
// on Art-Net.
// Fails the calling test when a step does not show.
void PatchMovingLightRig(FlowConsole& console);

}  // namespace flow
