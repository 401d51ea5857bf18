// Two sweeps over every screen, outside help mode, on the moving-light rig:
// - every wheel whose label is not empty, turned in a state where the
//   screen's object exists, changes what its label names: the level of the
//   named parameter on the selected spots for a parameter wheel, else what
//   a user sees (the screen's cells, message, lines and labels, the DMX
//   output) or the show. A wheel is turned one detent at a time, up to 20
//   detents each way: the first step after a screen opens does nothing, and
//   the rate wheels stay in their 100 % band for 15 detents;
// - every U-key under a cell that shows an object acts on it (selects,
//   recalls or opens it): the key answers no failure and what a user sees
//   changes.
// A screen or wheel the sweeps cannot reach in a state they build is listed
// below with the reason.
//
// The sweeps run on the in-process rig console (flow::RigConsole): keys,
// soft keys and faders take the panel's road, a wheel detent and a cell's
// touch go in the console's queue as its input mapper puts them, and the
// screen's state is read from the console's core with the console held as
// a command holds it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "controller/input_mapper.h"
#include "engine/playback_engine.h"
#include "platform/sync.h"
#include "renderer/cell_grid.h"
#include "renderer/screen_painter.h"
#include "show_data/parameter_codes.h"
#include "show_data/pot_state.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"
#include "tests/e2e/rig_console.h"

namespace kelvo {
namespace {

std::string OneLine(const char* label) {
  std::string out(label);
  for (char& c : out)
    if (c == '\n') c = ' ';
  return out;
}

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

// What a wheel or a U-key may change, each part apart so a failure names it.
struct Seen {
  std::string screen;  // the screen, its cells, message, lines and wheel labels,
                       // and how far the PC shell's display grids are scrolled
  std::vector<std::uint8_t> output;
  std::uint64_t show = 0;

  std::string Differences(const Seen& other) const {
    std::string out;
    if (screen != other.screen) out += "screen ";
    if (output != other.output) out += "output ";
    if (show != other.show) out += "show ";
    return out;
  }
};

// The FlowSpot's parameters a wheel page may name: code and the offsets of
// its addresses (pan and tilt have a fine one).
struct SpotParameter {
  std::uint16_t code;
  std::vector<int> offsets;
};
const SpotParameter kSpotParameters[] = {
    {kCodeDimmer, {4}}, {kCodeX, {0, 1}}, {kCodeY, {2, 3}}, {13, {5}}, {19, {6}}, {37, {7}}, {38, {8}}, {40, {9}},
};

// The offsets of the spot parameter a wheel-page label names, none when
// the label names none of them.
std::optional<std::vector<int>> OffsetsNamed(const std::string& label) {
  const std::string name = label.substr(0, label.find(' '));
  for (const SpotParameter& p : kSpotParameters)
    if (name == ParameterShortName(p.code)) return p.offsets;
  return std::nullopt;
}

class ScreenSweeps;

// A state the sweeps build before a screen is entered: its name and what
// leaves it.
struct State {
  const char* name;
  std::function<void(ScreenSweeps&)> leave;
  // The playbacks play (a chase steps on): what a user sees of the stage is
  // not what the wheel names.
  bool stage_moves = false;
};

class ScreenSweeps : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

 public:
  flow::RigConsole& console() { return *console_; }
  CConsoleCore& core() { return console_->System().Core(); }

  // Runs `read` with everything given so far acted on and the console held
  // as a command holds it: the console mutex, then the engine.
  template <class F>
  auto Held(F&& read) {
    ActedOn();
    ConsoleLock lock(core().Mutex);
    CPlaybackEngine::BusyScope busy(console_->System().Engine());
    return read();
  }

  // Until the console has acted on everything given so far; the screen is
  // read from the core, not painted.
  void ActedOn() { console_->WaitFor([] { return true; }, std::chrono::milliseconds(0)); }

  // Clicks the named panel keys in turn, as flow::PanelConsole::Keys.
  void Keys(std::string_view names) { console_->Keys(names); }
  // Touches the soft key showing this label (lines joined by a blank);
  // false when none does.
  bool SoftKey(std::string_view label) { return console_->SoftKey(label); }
  // Answers a question that waits with `key`.
  void AnswerQuestion(const char* key) {
    if (Held([&] { return core().Modes.CurrentMode.load() == screen::kQuestion; })) Keys(key);
  }
  // One detent of wheel 0..4 (3 and 4 the trackball's axes).
  void TurnWheel(std::uint32_t wheel, std::int32_t detents) { console_->Post(InputEvent{kFnWheel, wheel, detents, 0}); }
  // A touch on cell i of the screen's main area, as the painter's hit test
  // names it.
  void TouchCell(std::uint32_t cell) {
    CConsoleSystem& system = console_->System();
    ActedOn();
    // Any point of the screen marks the event a touch.
    static_cast<void>(system.ScreenPainter().HitTest(1, 1));  // only the touch mark is wanted
    const auto zone = static_cast<std::uint16_t>(kTouchCellBase + cell);
    InputEvent e;
    if (system.InputMapper().MapRawControl(zone, 1, 0, &e)) console_->Post(e);
    if (system.InputMapper().MapRawControl(zone, 0, 0, &e)) console_->Post(e);
    system.ScreenPainter().ClearTouchFlag();
  }
  // The message the keys since the last call left (57, done, when none).
  std::uint8_t TakeMessage() {
    return Held([&] { return std::exchange(core().Display.MessageNumber, msg::Done.value); });
  }
  // `ms` of engine time, then a refresh of the console as its timer runs it.
  void Tick(std::uint32_t ms) {
    console_->Run(ms);
    std::uint8_t requests = 0;
    core().RefreshDisplays(&requests);
  }

  // Held: what the screen shows now, composed as the periodic refresh
  // composes it.
  void Compose() {
    core().Display.RedrawMask |= redraw::kAll;
    core().ComposeAskedParts();
    core().ComposeAskedPanelState();
    core().BuildSoftKeyBar();
  }
  // Held: the label of each cell as the painter draws it ("" for an empty
  // cell).
  std::vector<std::string> CellLabels() {
    const CellGrid& grid = core().Screen.Grid;
    std::vector<std::string> labels;
    for (std::uint32_t i = 0; i < grid.CellCount(); ++i) {
      char label[kCellLabelMax + 1];
      GridCellLabel(grid.Cells[i], i, grid.FirstNumber, label);
      labels.push_back(OneLine(label));
    }
    return labels;
  }
  // Held: the label of wheel 0..4.
  std::string WheelLabel(std::uint32_t wheel) { return OneLine(core().Screen.WheelSlots[wheel].Label); }

  // The screen as text and the spots' levels, for failure messages.
  std::string Describe() {
    std::ostringstream out;
    Held([&] {
      Compose();
      out << "screen " << screen::Number(core().Modes.CurrentMode.load()) << " page "
          << int{core().Modes.CurrentSubMode} << ", message " << int{core().Display.MessageNumber} << "\n";
      out << "cells:";
      for (const std::string& c : CellLabels()) out << " [" << c << "]";
      out << "\nwheels:";
      for (std::uint32_t w = 0; w < 5; ++w) out << " [" << WheelLabel(w) << "]";
      out << "\n";
    });
    return out.str() + console_->Describe();
  }

 protected:
  // The keys, then the answer to a question they leave waiting; what they
  // leave is no failure.
  void KeysDone(const std::string& keys, const char* answer = "CE") {
    TakeMessage();
    Keys(keys);
    AnswerQuestion(answer);
    EXPECT_TRUE(msg::IsSuccess(MessageCode{TakeMessage()})) << keys << "\n" << Describe();
  }

  // The show every sweep starts from: scenes 1 and 2, chase 1 of two
  // steps, group 1 (spots 2 and 3), focus library 1, effect 1, snap 2
  // (scene 1 on PB1), scene 3 (the spots running the built-in effect 49),
  // Qlist 1 with cues 1 and 2; scene 1 on PB1, chase 1 on PB2 and scene 3
  // on PB3, their faders down.
  void BuildShow() {
    KeysDone("ML 1 Thru 4 Full Store Scene 1 Enter");
    KeysDone("Reset Chan 1 Thru 4 Full Store Scene 2 Enter");
    KeysDone("Reset ML 2 Thru 3 Full Store Group 1 Enter");
    KeysDone("Reset ML 1 Full Store Chase 1 Enter");
    KeysDone("Reset ML 2 Full Store Chase 1 Shift Chase 2 Enter", "Enter");
    KeysDone("Reset ML 4 Full Store Lib Focus 1 Enter");
    KeysDone("Reset ML 1 Full Effect 4 9 Enter Store Effect 1 Enter");
    KeysDone("Reset Scene 1 PB1 Reset Store Snap 2 Enter");
    KeysDone("Reset ML 1 Thru 4 Full Effect 4 9 Enter Store Scene 3 Enter");
    KeysDone("Reset Chan 1 Full Store Show 1 Enter");
    KeysDone("Reset Chan 2 Full Store Show 2 Enter");
    Keys("Reset Shift CE Scene 1 PB1 Chase 1 PB2 Scene 3 PB3 Reset Shift CE");
  }

  // One tick on: the stage moves only by what the keys did (a parameter
  // fades to its new value).
  Seen Look() {
    Tick(35);
    return Held([&] {
      Compose();
      Seen s;
      std::ostringstream text;
      text << screen::Number(core().Modes.CurrentMode.load()) << "/" << int{core().Modes.CurrentSubMode} << "\n";
      const CellGrid& grid = core().Screen.Grid;
      const std::vector<std::string> cells = CellLabels();
      for (std::size_t i = 0; i < cells.size(); ++i)
        text << "[" << cells[i] << ((grid.Cells[i].Flags & kCellSelected) ? "*" : "") << "]";
      text << "\n" << core().Screen.MessageArea.Text << "/" << core().Screen.MessageArea.FirstShownLine << "\n"
           << core().Screen.CommandLine.Text() << "\n" << core().Screen.ExtraLine.Text() << "\n";
      for (std::uint32_t w = 0; w < 3; ++w) text << "[" << WheelLabel(w) << "]";
      for (const auto& [display, by] : console_->Scrolled()) text << " grid " << display << " scrolled " << by;
      s.screen = text.str();
      CConsoleSystem& system = console_->System();
      const auto out = system.OutputStage().Output().Levels();
      s.output.assign(out.begin(), out.end());
      std::uint64_t hash = 14695981039346656037ull;
      const CHandleHeap& heap = system.Heap();
      for (std::uint32_t h = 0; h < heap.HandleCount(); ++h) {
        const auto handle = static_cast<ObjectHandle>(h);
        if (heap.BlockState(handle) == 0) continue;
        hash = Mix(hash, &h, sizeof h);
        hash = Mix(hash, heap.ArenaBase() + heap.BlockOffset(handle) + CHandleHeap::kHeaderSize,
                   heap.BlockSize(handle) - CHandleHeap::kOverhead);
      }
      std::uint8_t header[ShowHeader::kImageSize];
      system.Header().WriteImage(header);
      s.show = Mix(hash, header, sizeof header);
      return s;
    });
  }

  // The home screen with nothing typed, then the screen's state, then the
  // screen itself on `page`, with its other layer when `toggled`.
  void Enter(screen::Id s, std::uint32_t page, bool toggled) {
    AnswerQuestion("CE");
    Keys("Reset Shift CE");
    StateFor(s, toggled).leave(*this);
    AnswerQuestion("CE");
    Held([&] {
      if (core().Modes.CurrentMode.load() != s || core().Modes.CurrentSubMode != page)
        core().GoToMode(s, static_cast<std::uint8_t>(page), 1);
      if (toggled && s != screen::kPatch) Toggle(s);
      NameObjectKind(s);
    });
    // The fades the state started end.
    for (int t = 0; t < 2; ++t) Tick(500);
    // As after any key handled there: the screen's display, unless a message
    // (display 21) is up, and what the keys mean on it.
    Held([&] {
      if (core().Display.DisplayMode != 21) core().Display.DisplayMode = ModeTable[s].displayMode;
      core().RecomputeMapperContext();
    });
  }

  void Toggle(screen::Id s) {
    switch (s) {
      case screen::kEditor: core().Flags.ViewFlag = 1; break;
      case screen::kEffectsEditor: core().Flags.EffectsWheelLayer = 1; break;
      default: core().Flags.AlternateLayerFlag = 1; break;
    }
  }

  // The state of a screen; `toggled` asks for the one that shows its other
  // layer where a state shows it (the patch screen's wizard).
  static const State& StateFor(screen::Id s, bool toggled = false);

  // A screen of object cells entered without its object key has no kind
  // on its level yet: the kind its cells show goes there, as the object
  // key puts it, with the object a step or a cue belongs to on level 1.
  void NameObjectKind(screen::Id s) {
    struct Kind {
      std::uint32_t display, type, parent_type, parent;
    };
    static constexpr Kind kKinds[] = {
        {12, 1, 0, 0}, {13, 2, 0, 0}, {14, 3, 0, 0}, {15, 4, 0, 0}, {16, 5, 0, 0},
        {17, 6, 0, 0}, {18, 7, 2, 1}, {38, 9, 0, 0}, {39, 10, 9, 1}, {46, 10, 9, 1},
    };
    ObjectPathState& path = core().Path;
    if (path.TypeHere() != 0) return;
    for (const Kind& k : kKinds) {
      if (k.display != ModeTable[s].displayMode) continue;
      if (k.parent_type != 0 && path.Level() >= 2 && path.ObjectTypes[1] == 0) {
        path.ObjectTypes[1] = k.parent_type;
        path.ObjectNumbers[1] = static_cast<std::int32_t>(k.parent);
      }
      path.TypeHere() = k.type;
    }
  }

  // A fresh console with the show, so what a screen's keys changed does not
  // reach the next screen.
  void Fresh() {
    console_.reset();
    console_ = std::make_unique<flow::RigConsole>();
    if (HasFatalFailure()) return;
    console_->Fader(20, 255);
    BuildShow();
  }

  // The wheel sweep of one screen; the failures it finds, a line each.
  std::string SweepWheels(screen::Id s);
  // The U-key sweep of one screen.
  std::string SweepUKeys(screen::Id s);

 private:
  std::unique_ptr<flow::RigConsole> console_;
};

void TurnPastFirstStep(ScreenSweeps& c, std::uint32_t wheel) {
  c.TurnWheel(wheel, 1);
  c.TurnWheel(wheel, 1);
}

// The states the screens need, by screen; every other screen is swept with
// the spots selected.
const State& ScreenSweeps::StateFor(screen::Id s, bool toggled) {
  static const State kSpotsSelected{"spots 1 to 4 selected", [](ScreenSweeps& c) { c.Keys("ML 1 Thru 4"); }};
  // A selection longer than a page of cells, for the screens whose cells
  // list the selected fixtures and whose only wheel pages them.
  static const State kChannelsSelected{"channels 1 to 24 selected",
                                       [](ScreenSweeps& c) { c.Keys("Chan 1 Thru 2 4"); }};
  // Panel keys by name, "soft:" before a soft key's label, "cell:" before
  // the index of a cell touched, "wheel:" before a wheel (0..4) turned one
  // step past its first. A question a step asks is answered CE.
  auto keys = [](const char* name, std::vector<std::string> steps) {
    return State{name, [steps](ScreenSweeps& c) {
                   for (const std::string& step : steps) {
                     if (step.rfind("soft:", 0) == 0)
                       EXPECT_TRUE(c.SoftKey(step.substr(5))) << step << "\n" << c.Describe();
                     else if (step.rfind("cell:", 0) == 0)
                       c.TouchCell(static_cast<std::uint32_t>(std::stoi(step.substr(5))));
                     else if (step.rfind("wheel:", 0) == 0)
                       TurnPastFirstStep(c, static_cast<std::uint32_t>(std::stoi(step.substr(6))));
                     else
                       c.Keys(step);
                     // A question a step asks is let go, as CE does.
                     c.AnswerQuestion("CE");
                   }
                 }};
  };
  // The playbacks up, so the keys that select playing playbacks find them.
  auto playing = [keys](const char* name, std::string line, std::vector<std::string> more = {}) {
    const State then = keys(name, more);
    return State{name,
                 [line, then](ScreenSweeps& c) {
                   for (int fader = 0; fader < 20; ++fader) c.console().Fader(fader, 255);
                   for (int t = 0; t < 10; ++t) c.Tick(100);
                   c.Keys(line);
                   then.leave(c);
                 },
                 true};
  };
  static const std::map<screen::Id, State> kStates = {
      {screen::kRate, playing("chase 1 and an effect playing, selected for rate", "Rate PB2 PB3")},
      {screen::kSubmaster, playing("scene 1 on playback 1 selected as submaster", "Subm PB1")},
      {screen::kChaseTimes, keys("chase 1's times open", {"Chase 1 Time"})},
      {screen::kCue, keys("Qlist 1's cues shown", {"Show"})},
      {screen::kCueTimes, keys("cue 1's times open", {"Show 1 Time"})},
      {screen::kCueLoop, keys("cue 1's loop open", {"Show 1", "soft:Loop"})},
      {screen::kFan, keys("spots 1 to 4 fanned", {"ML 1 Thru 4", "soft:Fan"})},
      {screen::kCopyChase, keys("chase 1 copied", {"Chase 1 Copy"})},
      {screen::kMoveQlist, keys("Qlist 1 moved", {"Shift Show", "1", "Shift Copy"})},
      {screen::kCopyQlist, keys("Qlist 1 copied", {"Shift Show", "1", "Copy"})},
      {screen::kAssignToPlayback, keys("scene 2 chosen for a playback", {"Scene 2 Pb"})},
      {screen::kPlaybackNumber, keys("a playback to load", {"Pb"})},
      {screen::kCopyCueTargetQlist, keys("cue 1 copied", {"Show 1 Copy"})},
      {screen::kCopyCueSourceCue, keys("cue 1 copied into Qlist 1", {"Show 1 Copy", "cell:0"})},
      {screen::kCueLink, keys("cue 1's link open", {"Edit Show 1", "soft:Link"})},
      {screen::kGrabFromStage,
       playing("spots 1 to 4 selected to grab from the playbacks", "ML 1 Thru 4", {"wheel:0", "Copy", "ML 1 Thru 4"})},
      {screen::kExchangeInEditor, kChannelsSelected},
      {screen::kPlaybackEditSelection, kChannelsSelected},
      {screen::kParkAndTest, kChannelsSelected},
      {screen::kDeleteFixtureAddress, kChannelsSelected},
      {screen::kSelectionPattern, kChannelsSelected},
      {screen::kPatch, keys("the patch open on the channels", {"Setup", "soft:Patch By Fixt", "Chan"})},
      {screen::kFixtureProperties, keys("the channels' properties open", {"Setup", "soft:Patch By Fixt", "Chan"})},
      {screen::kDimmerProperties,
       keys("channel 1's dimmer properties open",
            {"Setup", "soft:Patch By Fixt", "Chan 1", "soft:Dimmers Properties"})},
      {screen::kHomeValuesScene,
       keys("the home values' scenes open", {"Setup", "soft:System Options", "soft:Defaults", "soft:Spot Home Values"})},
      {screen::kDefaultTime, keys("the system time open", {"Setup", "soft:System Options", "soft:Defaults", "soft:System Time"})},
      {screen::kObjectTimes,
       keys("the chase steps' default time open",
            {"Setup", "soft:System Options", "soft:Defaults", "soft:Object Time", "soft:Chase Step"})},
  };
  // The wizard's question answered ENTER, then four spots to add.
  static const State kWizard{"the patch wizard adding spots", [](ScreenSweeps& c) {
                               c.Keys("Setup");
                               EXPECT_TRUE(c.SoftKey("Create And Patch")) << c.Describe();
                               c.AnswerQuestion("Enter");
                               c.Keys("ML 4");
                             }};
  if (toggled && s == screen::kPatch) return kWizard;
  const auto it = kStates.find(s);
  return it != kStates.end() ? it->second : kSpotsSelected;
}

// Screens and wheels the sweep cannot reach in a state it builds, with the
// reason.
struct Unreachable {
  screen::Id screen;
  int wheel;  // 0..4, -1 every wheel of the screen
  const char* why;
};
constexpr Unreachable kUnreachableWheels[] = {
    // The page wheel steps whole pages of U-keys; the fixture list of the
    // selection fits one (the rig's largest set, 24 channels, is one page).
    {screen::kExchangeInEditor, 2, "the selection's fixture list fits one page of U-keys"},
    {screen::kPlaybackEditSelection, 2, "the selection's fixture list fits one page of U-keys"},
    {screen::kParkAndTest, 2, "the selection's fixture list fits one page of U-keys"},
    {screen::kDeleteFixtureAddress, 2, "the selection's fixture list fits one page of U-keys"},
    {screen::kSelectionPattern, 2, "the selection's fixture list fits one page of U-keys"},
    {screen::kScrollerAndExternalAddress, 2, "the rig's devices have no scroller or external part to list"},
    // Its keys' rows take only RESET, BACK, NEXT, PREV and TIME and ignore
    // the rest.
    {screen::kView, 2, "the view screen ignores the wheels"},
    // The device types' list holds 24 entries, one page of U-keys: the paging
    // table of its Part steps it one entry at a time, the first item of a
    // page moves by whole pages; reported.
    {screen::kDevice, 2, "the device types' list of 24 entries is one page of U-keys"},
    {screen::kFixtureAddresses, 2, "the fixture address list is reached only from a patch wizard the sweep does not run"},
    {screen::kFixtureQuantity, -1, "the fixture count belongs to a patch wizard the sweep does not run"},
    {screen::kUsers, 2, "the screen shows the users' menu text, no list"},
    {screen::kLock, 2, "the screen shows the password prompt, no list"},
    {screen::kUploadShows, 2, "no show files in the test's folders to list"},
    {screen::kUploadDevices, 2, "no device files in the test's folders to list"},
    // The grab wheels copy the named parameter from the stage or the
    // playbacks' objects into the editor; the sweep builds no source whose
    // value differs from the editor's.
    {screen::kGrabFromEditor, -1, "no grab source whose value differs from the editor's"},
};

bool ListedUnreachable(screen::Id s, std::uint32_t wheel) {
  for (const Unreachable& u : kUnreachableWheels)
    if (u.screen == s && (u.wheel < 0 || static_cast<std::uint32_t>(u.wheel) == wheel)) return true;
  return false;
}

// The layers of a screen's wheels a user can bring up: each page, with and
// without SHIFT where SHIFT shows other wheels, and the toggled layer where
// the screen has one of its own.
struct WheelLayer {
  std::uint32_t page;
  bool shifted;
  bool toggled;
};
std::vector<WheelLayer> WheelLayersOf(screen::Id s) {
  const ModeRecord& r = ModeTable[s];
  const bool shifts = r.wheelLabelLayers[1] != r.wheelLabelLayers[0];
  const bool toggles = r.wheelLabelLayers[2] != r.wheelLabelLayers[0] && s != screen::kSnap;
  std::vector<WheelLayer> layers;
  for (std::uint32_t page = 0; page < r.pages; ++page)
    for (int toggled = 0; toggled <= (toggles ? 1 : 0); ++toggled)
      for (int shifted = 0; shifted <= (shifts ? 1 : 0); ++shifted)
        layers.push_back({page, shifted != 0, toggled != 0});
  return layers;
}

std::string ScreenSweeps::SweepWheels(screen::Id s) {
  Fresh();
  std::ostringstream failures;
  const bool wheel_pages = (ModeTable[s].flags & kModeWheelPageLabels) != 0;
  for (const WheelLayer& layer : WheelLayersOf(s)) {
    for (std::uint32_t wheel = 0; wheel < 5; ++wheel) {
      Enter(s, layer.page, layer.toggled);
      if (layer.shifted) Keys("Shift");
      const auto [label, slot] = Held([&] {
        Compose();
        return std::pair{WheelLabel(wheel), core().Screen.WheelSlots[wheel]};
      });
      if (label.empty()) continue;
      if (ListedUnreachable(s, wheel)) continue;
      // A grab wheel copies the named parameter from the stage into the
      // editor: the stage keeps its level, the editor's cells show it.
      const bool grab = s == screen::kGrabFromEditor || s == screen::kGrabFromStage;
      const std::optional<std::vector<int>> offsets =
          wheel_pages && !grab && slot.Function == kWheelParameter ? OffsetsNamed(label) : std::nullopt;
      bool changed = false;
      for (const std::int32_t direction : {1, -1}) {
        if (direction < 0) {
          Enter(s, layer.page, layer.toggled);
          if (layer.shifted) Keys("Shift");
        }
        // The first step after the screen opens does nothing: what it shows
        // (a rate screen's cells show the rate the wheel names) is the start.
        // A grab wheel grabs on any step, the first too.
        const Seen opened = grab ? Look() : Seen{};
        TurnWheel(wheel, direction);
        const Seen before = grab ? opened : Look();
        for (int detent = 1; detent < 20 && !changed; ++detent) {
          TurnWheel(wheel, direction);
          const Seen after = Look();
          if (offsets) {
            for (int spot = 1; spot <= flow::kRigSpots; ++spot) {
              for (const int offset : *offsets) {
                const int address = flow::RigAddress(spot, offset);
                changed |= after.output[address - 1] != before.output[address - 1];
              }
            }
          } else if (StateFor(s, layer.toggled).stage_moves) {
            changed = after.screen != before.screen || after.show != before.show;
          } else {
            changed = after.Differences(before) != "";
          }
        }
        if (changed) break;
      }
      // What the last turn left, for a wheel that changed nothing.
      const std::string seen = changed ? std::string() : Describe();
      if (layer.shifted) Keys("CE");
      if (!changed)
        failures << "screen " << screen::Number(s) << " page " << layer.page << (layer.shifted ? " shift" : "")
                 << (layer.toggled ? " toggled" : "") << " wheel " << wheel + 1 << " \"" << label << "\" (function "
                 << int{slot.Function} << " parameter " << int{slot.Parameter} << ") changes nothing"
                 << (offsets ? " of its parameter's level" : "") << " in state \"" << StateFor(s, layer.toggled).name << "\"\n"
                 << seen;
    }
  }
  return failures.str();
}

// The displays whose cells are show objects: the object pages and the
// playback grid.
bool ShowsObjectCells(std::uint32_t display) {
  return display == 1 || display == 2 || display == 6 || display == 7 || (display >= 12 && display <= 19) ||
         (display >= 38 && display <= 41) || display == 46;
}

// U-keys the sweep cannot check in a state it builds, with the reason.
struct UnreachableUKeys {
  screen::Id screen;
  const char* why;
};
constexpr UnreachableUKeys kUnreachableUKeys[] = {
    {screen::kPlaybackAssignmentScene, "the scene of a snap's playback entry is not reached"},
    {screen::kPlaybackAssignmentChase, "the chase of a snap's playback entry is not reached"},
    {screen::kCopyChase, "the only chase stored is the source: a copy onto itself is refused"},
    {screen::kMoveQlist, "the only Qlist stored is the source: a move onto itself is refused"},
    {screen::kCopyQlist, "the only Qlist stored is the source: a copy onto itself does nothing"},
    {screen::kExchangeStep, "the step exchange is not reached"},
    {screen::kQlistLink, "the Qlist link is not reached"},
    {screen::kSnapLink, "the snap link needs a Qlist under edit"},
    {screen::kCopyCueSourceCue, "the only cues stored are the sources: a copy onto itself is refused"},
    {screen::kCueLoop, "the cell of the cue whose loop is open is already the loop's target"},
    {screen::kDeleteCue, "the delete cue screen numbers its cells in tenths"},
    // Its keys' rows take only RESET, BACK, NEXT, PREV and TIME and ignore
    // the rest: its "Page" wheel and U-keys do nothing.
    {screen::kView, "the view screen ignores the U-keys"},
    {screen::kPlaybackNumber, "without an object chosen, the select keys of playbacks waiting for their go change nothing"},
    // Its keys' rows take only the keypad, ENTER and the trigger key: a
    // U-key goes on to the home screen's, the flash of its playback, which
    // the same touch lets go again.
    {screen::kTrigger, "the trigger screen hands the U-keys on as playback flash keys"},
};

// What the console answers a key on an object it refuses for its kind: the
// key acts on that object.
bool RefusedForItsKind(std::uint8_t message) {
  const MessageCode m{message};
  return m == msg::CantEditAutoGroup || m == msg::CantDeleteAutoGroup || m == msg::CantDeleteAutoEffect;
}

std::string ScreenSweeps::SweepUKeys(screen::Id s) {
  for (const UnreachableUKeys& u : kUnreachableUKeys)
    if (u.screen == s) return "";
  if (!ShowsObjectCells(ModeTable[s].displayMode)) return "";
  Fresh();
  std::ostringstream failures;
  Enter(s, 0, false);
  std::vector<std::uint32_t> object_cells;
  const bool object_display = Held([&] {
    Compose();
    const CellGrid& grid = core().Screen.Grid;
    for (std::uint32_t i = 0; i < grid.CellCount(); ++i) {
      const GridCell& cell = grid.Cells[i];
      if (cell.Text[0] != '\0' && !(cell.Flags & (kCellEmpty | kCellTextOnly))) object_cells.push_back(i);
    }
    return ShowsObjectCells(core().Display.DisplayMode);
  });
  if (!object_display) return "";
  for (const std::uint32_t i : object_cells) {
    Enter(s, 0, false);
    const Seen before = Look();
    const std::string label = Held([&] { return CellLabels()[i]; });
    TakeMessage();
    TouchCell(i);
    const std::uint8_t message = TakeMessage();
    const Seen after = Look();
    const bool failed = msg::IsFailure(MessageCode{message}) && !RefusedForItsKind(message);
    if (failed || after.Differences(before) == "")
      failures << "screen " << screen::Number(s) << " U-key " << i + 1 << " under \"" << label << "\" "
               << (failed ? "fails" : "changes nothing") << " in state \"" << StateFor(s).name << "\"\n"
               << Describe();
  }
  return failures.str();
}

// The screens in runs of neighbours, so the sweeps spread over the test
// machine's cores.
constexpr std::size_t kScreenRuns = 16;

class ScreenSweepRuns : public ScreenSweeps, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ScreenSweepRuns, EveryLabelledWheelChangesWhatItsLabelNames) {
  const std::size_t count = screen::kAll.size();
  const std::size_t first = GetParam() * count / kScreenRuns, last = (GetParam() + 1) * count / kScreenRuns;
  for (std::size_t i = first; i < last; ++i) {
    const std::string failures = SweepWheels(screen::kAll[i]);
    EXPECT_EQ(failures, "");
  }
}

TEST_P(ScreenSweepRuns, EveryUKeyUnderAnObjectActsOnIt) {
  const std::size_t count = screen::kAll.size();
  const std::size_t first = GetParam() * count / kScreenRuns, last = (GetParam() + 1) * count / kScreenRuns;
  for (std::size_t i = first; i < last; ++i) {
    const std::string failures = SweepUKeys(screen::kAll[i]);
    EXPECT_EQ(failures, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSweepRuns, ::testing::Range<std::size_t>(0, kScreenRuns));

// On the cue screen with no cue chosen, a U-key names the cue under it, as a
// typed number would: it does not reach the Qlist screen's U-key, which
// takes its number (the cue's in tenths) for a playback.
TEST_F(ScreenSweeps, OnTheCueScreenAUKeyChoosesTheCueUnderIt) {
  Keys("Reset Shift CE Show");
  ASSERT_EQ(console().ScreenId(), screen::kCue) << Describe();
  TouchCell(1);
  EXPECT_EQ(console().ScreenId(), screen::kCue) << Describe();
  EXPECT_TRUE(console().WaitForCommandLine("Cue 2.0")) << Describe();
}

}  // namespace
}  // namespace kelvo
