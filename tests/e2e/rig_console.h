// The whole console in the test's process, driven by what the panel sends.
//
//   flow::RigConsole console;                  // the moving-light rig, at home
//   console.Keys("Chan 1 Full");
//   EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
//   console.Keys("ML 1 Full");
//   EXPECT_TRUE(flow::RigShows(console, flow::kDimmer, {255, 0, 0, 0})) << console.Describe();
//   console.Reset();                           // between the rows of a table
//
// The console is the program's own system object (CConsoleSystem) with its
// engine thread, screen thread and refresh timer, built on a temporary root
// folder of its own. Its engine reads a manual clock: engine time passes only
// by Run() and the waits, a 35 ms tick at a time, so a fade or a timed step
// runs in no real time and the same way on every run. The output tick thread
// does not run, so nothing else ticks the engine; no Art-Net is sent. The
// console's timer tick (the refresh, a keystroke script's next key) runs
// every 100 ms of engine time too; its own timer thread goes on beside it in
// real time, which no wait counts on.
//
// Inputs take the panel's own road: a PanelCore (the panel's key machine,
// with its SHIFT latch, faders and wheel drag) sends its messages straight to
// the console's "System" window handler, as the panel link would deliver
// them. Each key is pressed, held until the console has acted on it and
// composed its screen (so the next key meets the screen a user would see),
// and released. The screen is composed and painted on demand and read with the
// same LcdText as the flow tests; DMX levels are read from the output stage.
//
// A question (ARE YOU SURE?) waits for its answer as on the panel: the key
// that asks returns once the question shows, and the next key answers it.
//
// A restart: Restart() closes the console and starts it again over the
// same folders. To compare a console with itself after a restart,
// RestartFolders() copies what it would start again from (its root and
// medium, show 0's warm image as the console's writer takes it, the panel's
// fader file) while it runs on, and a RigConsole built on that copy starts
// from it as after a quit or a crash. Run one console at a time: the
// program publishes one system object, which its windows and links find.
//
// Waits answer at once when their condition holds after the keys given so
// far were acted on; otherwise they run the engine forward 100 ms at a time
// until the condition holds or `limit` of engine time has passed. The only
// real time the harness counts is its patience with the console's threads
// (kKeyPatience in rig_console.cpp): a key, a question or a compose that
// takes longer has hung, and fails the test.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input_event.h"
#include "platform/link/panel_link.h"
#include "tables/screen_ids.h"
#include "tests/e2e/flow_console.h"
#include "tests/e2e/panel_console.h"

class CConsoleSystem;

namespace flow {

class RigConsole final : public PanelConsole {
 public:
  enum class Show {
    kNew,             // a new show: its 24 dimmer channels on DMX 1..24
    kMovingLightRig,  // the moving-light rig of flow_console.h, patched with the wizard
  };

  // Builds and starts the console on a new show; with kMovingLightRig patches
  // the rig from the panel as flow::PatchMovingLightRig does (the FlowSpot
  // device copied into the library, setup, "Create And Patch", the wizard,
  // "From Disk"), then closes setup at home once the spots' pan and tilt
  // stand at home. A step that does not show fails the calling test.
  explicit RigConsole(Show show = Show::kMovingLightRig);
  // Starts on folders another console left (RestartFolders): show 0 from
  // the warm image there, the panel's faders from its fader file, as the
  // console and its panel start again after a quit or a crash.
  explicit RigConsole(std::unique_ptr<World> folders);
  ~RigConsole() override;
  RigConsole(const RigConsole&) = delete;
  RigConsole& operator=(const RigConsole&) = delete;

  bool Started() const override;
  // What the new console meets first after a restart: the panel's record of
  // its faders (the panel sends them as soon as it finds the console) or the
  // engine's first tick.
  enum class First { kFaderRecord, kEngineTick };
  // The console shut down as a quit does (snap 0 and the warm image of show
  // 0 written) and a new one started on the same root; the panel stays, with
  // its faders where they stand, and `whileDown` runs between (a fader moved
  // while no console listens). Then `first`, then the other, and the engine
  // runs 100 ms.
  void Restart(First first = First::kFaderRecord, const std::function<void()>& whileDown = {});

  // --- the panel's controls (see PanelConsole) --------------------------------
  // The console finds the zone under the finger on the screen painted now.
  void Touch(int x, int y) override;
  // Each detent a turn of its own with the wheel resting before it: the
  // acceleration a fast spin builds up does not come into it.
  void Wheel(int wheel, int detents) override;
  // An event put in the console's queue as its input mapper puts one (a
  // trackball axis, a cell's touch without the painted screen under it),
  // held until the console has acted on it and composed the screen.
  void Post(const InputEvent& e);

  // --- what the console shows and sends ------------------------------------------
  // Composes and paints the screen as it is now.
  const kelvo::link::LcdFrame& Frame() const override;
  int Lamp(std::uint16_t code) const override;
  // The output stage's level after the last engine tick.
  std::optional<int> Level(int address) const override;
  // Engine ticks run so far.
  int Frames() const override;
  std::string Describe() const override;
  // The screen the console is on.
  screen::Id ScreenId() const;
  // How far the console has scrolled each of the PC shell's display grids,
  // by display x 1000 + axis.
  std::map<std::uint32_t, std::int32_t> Scrolled() const;

  // --- time and waiting ------------------------------------------------------------
  // `ms` of engine time go by, a tick every 35 ms.
  void Run(std::uint32_t ms);
  // The engine time gone by since the console started: what a test times a
  // fade or a step by.
  std::chrono::milliseconds EngineTime() const;
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kDeadline) override;
  bool Settle() override;
  // RESET, then SHIFT + CE: home with the editor cleared, the engine run
  // until the levels stand still. What a table calls between rows.
  void Reset() override;
  // Besides the home screen's soft keys: the main screen, out of setup, and
  // nothing home ends under way (a store, a copy or move, an AT, a cue or
  // step insert, a submaster store, the view screen, the editor's flag).
  std::string AwayFromHome() override;

  // The console itself, for what no user sees through the panel (a show
  // file, the object a number names); take its core's mutex to read it.
  CConsoleSystem& System();
  const World& Folders() const;

  // --- a restart ---------------------------------------------------------------
  // The folders this console would start again from, in a world of their
  // own: a copy of its root and medium with show 0's warm image as its
  // writer's thread takes it now (snap 0 captured, the show header and the
  // rig stored first, as that thread does), and the panel's fader file with
  // the faders where they stand. A RigConsole started on them is this
  // console after a restart; this one runs on.
  //
  //   std::unique_ptr<flow::World> folders = walked.RestartFolders();
  //   flow::RigConsole restarted(std::move(folders));
  std::unique_ptr<World> RestartFolders();

 protected:
  kelvo::panel::PanelCore& Panel() override;
  // Until the console has acted on the press and composed the screen it
  // leaves; then the same for the release.
  void Hold(const std::function<void()>& press, const std::function<void()>& release) override;

 private:
  // Builds the console on the folders and starts it with its panel.
  void StartWithPanel();
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// A world of its own holding a copy of another's root, medium and the
// panel's fader file: a console started on it starts where one started on
// `from` would, any number of times.
std::unique_ptr<World> CopyFolders(const World& from);

}  // namespace flow
