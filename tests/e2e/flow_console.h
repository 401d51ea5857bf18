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
#include "tests/e2e/panel_console.h"

namespace flow {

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
  // With `modeRightsOnly` it reads only what the files' modes let it, also
  // when the tests run as root (see platform/tests/mode_rights.h).
  bool Start(const World& world, const std::filesystem::path& errorLog = {}, bool modeRightsOnly = false);
  bool Running();
  // The exit code (128 + the signal for a signal), -1 while it still runs.
  int WaitForExit(std::chrono::milliseconds limit = 2 * kDeadline);
  void Kill();
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

class FlowConsole final : public PanelConsole {
 public:
  // Makes the world and starts the console on it (see Started()).
  FlowConsole();
  // The same, with these settings in the console's settings file first.
  // With keepErrorOutput the console's standard error goes to a file of the
  // world, which ErrorOutput reads (and which goes to the test's standard
  // error at the end, so that nothing the console said is lost).
  // With modeRightsOnly the console reads only what the files' modes let
  // it, as a user who is not root (for tests of files it may not read).
  explicit FlowConsole(const std::vector<std::pair<std::string, std::string>>& settings,
                       bool keepErrorOutput = false, bool modeRightsOnly = false);
  ~FlowConsole() override;
  FlowConsole(const FlowConsole&) = delete;
  FlowConsole& operator=(const FlowConsole&) = delete;

  // --- the program --------------------------------------------------------
  // True once the console runs, is attached and has sent its first screen.
  bool Started() const override { return attached_; }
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

  // --- what the console shows and sends ----------------------------------
  // The last screen the console sent.
  const kelvo::link::LcdFrame& Frame() const override { return core_->Screen(); }
  int Lamp(std::uint16_t code) const override;
  // DMX level of an address as received over Art-Net; none before a frame.
  std::optional<int> Level(int address) const override { return artNet_.Level(address); }
  // Art-Net frames received so far.
  int Frames() const override { return artNet_.Frames(); }
  std::string Describe() const override;
  // What the console wrote on its standard error so far (kept only when
  // asked for at construction).
  std::string ErrorOutput() const;

  // --- waiting -------------------------------------------------------------
  // Serves the link until `done` holds or the deadline passes.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kDeadline) override;
  // Until everything sent so far has been acted on and painted: the console
  // takes the panel's messages in order and repaints on its next ticks.
  bool Settle() override;

 protected:
  kelvo::panel::PanelCore& Panel() override { return *core_; }
  // Until the console shows what the press did, or for three of its ticks.
  void Hold(const std::function<void()>& press, const std::function<void()>& release) override;

 private:
  class Launcher;
  std::int64_t Handle(const kelvo::link::LinkMessage& m);
  void Pump(int timeoutMs);

  World world_;
  ArtNetReceiver artNet_;
  kelvo::link::LinkThreadQueue queue_;
  kelvo::link::LinkThreadQueue::Bind bind_{queue_};
  kelvo::panel::LinkConsolePort port_;
  std::unique_ptr<kelvo::panel::ClickSound> click_;
  std::unique_ptr<kelvo::panel::PanelCore> core_;
  ConsoleProcess process_;
  std::filesystem::path errorLog_;  // the console's standard error, when kept
  bool modeRightsOnly_ = false;
  bool attached_ = false;
  int ticks_ = 0;  // the console's ticks seen, by their cue-number message
  std::chrono::steady_clock::time_point nextFaderTick_{};
};

// Art-Net on from the I/O screen's Ethernet page, then out of setup (a new
// show sends no DMX). Fails the calling test when a step does not show.
void SwitchArtNetOn(FlowConsole& console);

// From home, setup's show file screen `screen` ("Save Show", "Load Show")
// on slot 1, its soft key `key` ("Save", "Load") until `answer` shows,
// then setup closes at home. Fails the calling test when a step does not show.
void ShowFileOnSlotOne(PanelConsole& console, const char* screen, const char* key, const char* answer);

// Setup, "System Options", "Defaults", "Object Time", "Chase Step": the
// steps' default time typed (in seconds, "5 0") and "Set", then setup closed
// at home. Fails the calling test when a step does not show.
void SetStepDefaultTime(PanelConsole& console, const char* seconds);

// A state a user leaves behind, for a walk that types one key line after
// each: its name and the keys that leave it.
struct WalkState {
  const char* name;
  std::function<void(FlowConsole&)> leave;
};

// The first line of each cell of the scene screen, opened from home, joined
// by blanks: "n.Scene" for a stored scene, "n." for a free number.
std::string SceneCells(PanelConsole& console);

// Qlist 1 on the crossfader holds cues 1, 2 and 3 (channels 1, 2 and 3 at
// full). Fails the calling test when a cue is not stored.
void StoreThreeCues(PanelConsole& console);

// After StoreThreeCues and a delete of the crossfader's cue 2 asked with
// "OBJECT IS ON PB, DELETE IT ANY WAY?": O.K. deletes it, and the cue list
// shows cues 1 and 3 with 2 free. Fails the calling test otherwise.
void ConfirmCueTwoDeletedFromTheCrossfader(PanelConsole& console);

// StoreThreeCues, Qlist 1 copied to Qlist 2, then the link screen of Qlist 1
// open. Fails the calling test when a step does not show.
void OpenQlistLinkBesideASecondQlist(PanelConsole& console);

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

// CopyRigDeviceIntoLibrary into the world's root.
inline void CopyRigDeviceIntoLibrary(const World& world) { CopyRigDeviceIntoLibrary(world.Root()); }

// The rig from a new show: Art-Net switched on, the device type copied into
// the library, the four spots made and patched from the panel with the
// wizard (setup, "Create And Patch", the Spots set, "From Disk", FlowSpot),
// setup closed; ends at home once every spot's pan and tilt show their home
// on Art-Net.
// Fails the calling test when a step does not show.
void PatchMovingLightRig(FlowConsole& console);

}  // namespace flow
