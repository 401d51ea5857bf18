#include "tests/e2e/rig_console.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "console/console_system.h"
#include "features/system/system.h"
#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "engine/input_event.h"
#include "engine/panel_control_state.h"
#include "engine/playback_engine.h"
#include "pc_shell/screen_repaint.h"
#include "pc_shell/system_window.h"
#include "pc_shell/system_window_console.h"
#include "platform/clock.h"
#include "platform/sync.h"
#include "platform/tests/patience.h"
#include "renderer/screen_surface.h"
#include "show_data/show_storage.h"
#include "show_data/warm_image.h"

namespace flow {

using namespace kelvo::link;

namespace {

// The argument of the event that marks where the keys given so far end.
constexpr std::uint32_t kSettleMark = 0x5E771E;
// The argument of the event that finds whether a question still waits.
constexpr std::uint32_t kProbeMark = 0x5E771F;
// The engine's tick, and the refresh the console runs beside it.
constexpr std::uint32_t kTickMs = 35;
constexpr std::uint32_t kRefreshMs = 100;
// The step by which a wait runs the engine forward.
constexpr std::uint32_t kWaitStepMs = 100;
// What the console's threads may take in real time to act on a key, to let
// go of the engine for a tick or to let a screen be composed, before the
// harness gives up on them: the unit tests' patience, long enough for a
// loaded machine under the sanitizers, where an idle-priority thread that
// holds the engine can go without the processor for seconds.
constexpr auto kKeyPatience = kelvo::testing::kPatience;

// The panel link's end inside the console: each message of the panel goes
// straight to the "System" window's handler, as the link delivers it.
class WindowPort final : public kelvo::panel::ConsolePort {
 public:
  explicit WindowPort(CSystemWindow& window) : window_(window) {}
  void Send(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam,
            std::span<const std::uint8_t> data) override {
    LinkMessage m;
    m.target = window_id::System;
    m.message = message;
    m.wparam = wparam;
    m.lparam = lparam;
    m.data.assign(data.begin(), data.end());
    static_cast<void>(window_.SystemWndProc(m));  // the panel reads no answer of these
  }

 private:
  CSystemWindow& window_;
};

// The PC shell's side of the console: nothing shows, the grids' scrolls are
// counted.
class ScrollCountingShell final : public NullShellPort {
 public:
  void SendDisplayScroll(std::uint32_t display, std::uint32_t axis, std::int32_t value) override {
    std::lock_guard lock(mutex);
    scrolled[display * 1000 + axis] += value;
  }
  mutable std::mutex mutex;
  std::map<std::uint32_t, std::int32_t> scrolled;
};

// Copies a folder tree as it stands, but for the files `leave` names. A
// file that goes while it is copied (the warm-image writer's temporary
// file, renamed into place meanwhile) is passed over.
void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to,
              const std::function<bool(const std::filesystem::path&)>& leave) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(to, ec);
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& source = it->path();
    if (leave && leave(source)) continue;
    std::error_code gone;
    if (it->is_directory(gone))
      CopyTree(source, to / source.filename(), leave);
    else
      fs::copy_file(source, to / source.filename(), fs::copy_options::overwrite_existing, gone);
  }
}

}  // namespace

struct RigConsole::Parts {
  explicit Parts(std::unique_ptr<World> w) : world(std::move(w)) {}
  std::unique_ptr<World> world;
  kelvo::ManualClock clock{0};
  ScrollCountingShell shell;
  // The number of the last mark the engine thread has handled; it outlives
  // the console's threads.
  std::atomic<std::uint64_t> marksHandled{0};
  kelvo::Event markHandled{false};
  std::uint64_t marksPosted = 0;
  std::unique_ptr<CConsoleSystem> system;
  SystemWindowConsole windowConsole{system};
  CSystemWindow window{windowConsole, SystemWindowHooks{}};
  WindowPort port{window};
  SilentClick click;
  std::unique_ptr<kelvo::panel::PanelCore> panel;
  int ticks = 0;
  std::uint32_t sinceRefresh = 0;
  ScreenSurface image;
  LcdFrame frame;

  // The console on the world's root: show 0 (or a new show) started, its
  // threads running but for the output tick, which only the harness stands
  // in for, in engine time.
  void Build() {
    system = std::make_unique<CConsoleSystem>(shell, clock, ConsoleShowFolders{world->Root(), world->Data() / "medium"},
                                              nullptr, CConsoleSystem::OutputTickStart::kLeftStopped);
    // The mark is taken before any screen sees it; every other event goes
    // the console's own way. Set under the console mutex, which the engine
    // thread holds while it dispatches.
    CConsoleCore& core = system->Core();
    kelvo::ConsoleLock lock(core.Mutex);
    core.GenericHandler = [this](CConsoleCore& c, InputEvent* e) {
      if (e->code == kFnError && !(e->flags & event_flags::kKeyEvent)) {
        if (e->argument == kProbeMark) return msg::Done;
        if (e->argument == kSettleMark) {
          // A mark counts by its number: one a keystroke script recorded
          // and plays back again names a mark handled long ago.
          const auto number = static_cast<std::uint64_t>(static_cast<std::uint32_t>(e->value));
          for (std::uint64_t handled = marksHandled.load();
               number > handled && !marksHandled.compare_exchange_weak(handled, number);) {
          }
          markHandled.Set();
          return msg::Done;
        }
      }
      return c.HandleGlobalKeys(e);
    };
  }

  bool QueueEmpty() {
    CEngineThreadBlock& block = system->EngineBlock();
    block.QueueSemaphore().Acquire();
    const bool empty = block.Queue().Count() == 0;
    block.QueueSemaphore().Release();
    return empty;
  }

  // Whether a question waits for its answer: the question screen is up and
  // the queue is empty, so the mark posted last sits in the question's wait,
  // kept for after the answer. A question that has just taken its answer
  // still shows until the console acts on it, so a probe is posted behind
  // the answer: only a question still waiting takes it off the queue and
  // stays up.
  bool QuestionWaits() {
    CConsoleCore& core = system->Core();
    if (core.Modes.CurrentMode.load() != screen::kQuestion || !QueueEmpty()) return false;
    system->PostInputEvent(InputEvent{kFnError, kProbeMark, 0, 0});
    const auto deadline = std::chrono::steady_clock::now() + kKeyPatience;
    while (!QueueEmpty() && core.Modes.CurrentMode.load() == screen::kQuestion &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    return QueueEmpty() && core.Modes.CurrentMode.load() == screen::kQuestion;
  }

  bool Settle() {
    // One mark at a time: a mark kept by a question comes after its answer.
    if (marksHandled.load() >= marksPosted) {
      ++marksPosted;
      system->PostInputEvent(InputEvent{kFnError, kSettleMark, static_cast<std::int32_t>(marksPosted), 0});
    }
    const auto deadline = std::chrono::steady_clock::now() + kKeyPatience;
    while (marksHandled.load() < marksPosted && !QuestionWaits()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the console did not act on the keys in time";
        return false;
      }
      markHandled.WaitFor(1);
    }
    return true;
  }

  // One engine tick at the clock's time. The console's threads may hold the
  // engine for a moment (a refresh, a compose), when a tick skips its cycle:
  // it is tried until one has run.
  void Tick() {
    kelvo::CPlaybackEngine& engine = system->Engine();
    const std::uint32_t before = engine.TicksRun();
    const auto deadline = std::chrono::steady_clock::now() + kKeyPatience;
    for (engine.Tick(); engine.TicksRun() == before; engine.Tick()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "no tick of the engine ran";
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ++ticks;
  }

  // What the console's timer does every 100 ms, in engine time: the panel's
  // fader record, then the console's own tick (the refresh, taken by the
  // real timer when the console is busy; a keystroke script's next key).
  // The console's timer thread ticks beside it in real time; no wait counts
  // on its ticks.
  void Refresh() {
    panel->FaderTick();
    system->EngineBlock().ConsoleTimerProc();
  }

  void Run(std::uint32_t ms) {
    for (std::uint32_t t = 0; t < ms;) {
      const std::uint32_t step = std::min(kTickMs, ms - t);
      clock.Advance(step);
      Tick();
      t += step;
      sinceRefresh += step;
      if (sinceRefresh >= kRefreshMs) {
        sinceRefresh -= kRefreshMs;
        Refresh();
      }
    }
  }

  // Composes what the keys changed, as the console's screen thread does
  // after a drain: the page the screen shows then numbers the next keys.
  void Compose() {
    CConsoleCore& core = system->Core();
    std::uint8_t requests = 0;
    const auto deadline = std::chrono::steady_clock::now() + kKeyPatience;
    while (!core.ComposeAfterInput(&requests)) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the screen could not be composed";
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // Composes and paints the whole screen.
  void Paint() {
    Compose();
    system->RequestScreenRepaint(0xFF);
    system->PaintScreen(0);
    system->CopyScreenImage(image);
    frame = LcdFrameOf(image);
  }

  // The panel's lamps as the screen now composed lights them.
  std::vector<LedEntry> Lamps() {
    Paint();
    std::vector<LedEntry> lamps(kLedEntryCount);
    system->PanelState().CopyPanelLamps(lamps);
    return lamps;
  }

  // The console takes the panel's faders and stands still after its start.
  void SettleAfterStart() {
    Refresh();
    Settle();
    Run(kWaitStepMs);
  }

  std::vector<std::uint8_t> Output() {
    kelvo::CPlaybackEngine::BusyScope busy(system->Engine());
    const auto levels = system->OutputStage().Output().Levels();
    return {levels.begin(), levels.end()};
  }
};

RigConsole::RigConsole(Show show) : parts_(std::make_unique<Parts>(std::make_unique<World>())) {
  Parts& p = *parts_;
  std::error_code ec;
  std::filesystem::create_directories(p.world->Data() / "medium", ec);
  if (show == Show::kMovingLightRig) CopyRigDeviceIntoLibrary(p.world->Root());
  StartWithPanel();
  if (show == Show::kMovingLightRig) PatchRigSpots(*this);
}

RigConsole::RigConsole(std::unique_ptr<World> folders) : parts_(std::make_unique<Parts>(std::move(folders))) {
  StartWithPanel();
}

void RigConsole::StartWithPanel() {
  Parts& p = *parts_;
  p.Build();
  // The panel, with its faders where its fader file puts them (a new
  // panel's defaults without one).
  p.panel = std::make_unique<kelvo::panel::PanelCore>(p.port, p.click, p.world->Base(), p.world->Config() / "kelvo");
  static_cast<void>(p.panel->LoadFaders());
  p.SettleAfterStart();
}

RigConsole::~RigConsole() = default;

void RigConsole::Restart(First first, const std::function<void()>& whileDown) {
  Parts& p = *parts_;
  p.Settle();
  p.system.reset();  // the shut-down: snap 0 and the warm image written
  // A mark a question kept went with the console that kept it.
  p.marksHandled = p.marksPosted;
  if (whileDown) whileDown();
  p.Build();
  if (first == First::kEngineTick) p.Tick();
  p.SettleAfterStart();
}

bool RigConsole::Started() const { return parts_->system != nullptr; }

// --- the panel's controls ------------------------------------------------------------

kelvo::panel::PanelCore& RigConsole::Panel() { return *parts_->panel; }

void RigConsole::Hold(const std::function<void()>& press, const std::function<void()>& release) {
  // As a finger holds a key until the screen shows what it did: the next
  // key is given to the screen the user saw.
  press();
  parts_->Settle();
  parts_->Compose();
  release();
  parts_->Settle();
  parts_->Compose();
}

void RigConsole::Touch(int x, int y) {
  parts_->Paint();
  PanelConsole::Touch(x, y);
}

void RigConsole::Wheel(int wheel, int detents) {
  Parts& p = *parts_;
  // As a touch does: the screen the keys brought is composed first, so the
  // wheel turns with the labels (and wheel functions) a user reads before
  // turning it, not the screen before's.
  p.Paint();
  DragWheel(*p.panel, wheel, detents, [&p] {
    p.Settle();
    p.Compose();
    p.system->InputMapper().SetWheelAcceleration(0);
  });
  p.Settle();
  p.Compose();
}

void RigConsole::Post(const InputEvent& e) {
  parts_->system->PostInputEvent(e);
  parts_->Settle();
  parts_->Compose();
}

// --- what the console shows and sends ------------------------------------------------------

const LcdFrame& RigConsole::Frame() const {
  parts_->Paint();
  return parts_->frame;
}

int RigConsole::Lamp(std::uint16_t code) const {
  const std::vector<LedEntry> lamps = parts_->Lamps();
  return code < lamps.size() ? lamps[code].state : 0;
}

std::optional<int> RigConsole::Level(int address) const {
  if (parts_->ticks == 0 || address < 1 || address > static_cast<int>(kelvo::kDmxAddressCount)) return std::nullopt;
  kelvo::CPlaybackEngine::BusyScope busy(parts_->system->Engine());
  return parts_->system->OutputStage().Output()[static_cast<std::uint32_t>(address - 1)];
}

int RigConsole::Frames() const { return parts_->ticks; }

std::string RigConsole::Describe() const {
  std::string out = Screen().Describe();
  out += "screen " + std::to_string(static_cast<std::uint32_t>(ScreenId())) + ", lamps lit:";
  const std::vector<LedEntry> lamps = parts_->Lamps();
  for (const PanelKeyInfo& k : PanelKeyTable())
    if (k.code < lamps.size() && lamps[k.code].state != 0) {
      out += ' ';
      out += k.control;
    }
  out += "\nlevels 1..24:";
  for (int a = 1; a <= 24; ++a) {
    const auto l = Level(a);
    out += ' ';
    out += l ? std::to_string(*l) : std::string("-");
  }
  out += "\n" + RigLevels(*this);
  return out;
}

screen::Id RigConsole::ScreenId() const { return parts_->system->Core().Modes.CurrentMode.load(); }

std::map<std::uint32_t, std::int32_t> RigConsole::Scrolled() const {
  std::lock_guard lock(parts_->shell.mutex);
  return parts_->shell.scrolled;
}

// --- time and waiting ----------------------------------------------------------------------

void RigConsole::Run(std::uint32_t ms) {
  parts_->Settle();
  parts_->Run(ms);
}

std::chrono::milliseconds RigConsole::EngineTime() const {
  return std::chrono::milliseconds(parts_->clock.TickCount());
}

bool RigConsole::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  parts_->Settle();
  for (std::chrono::milliseconds spent{0};; spent += std::chrono::milliseconds(kWaitStepMs)) {
    if (done()) return true;
    if (spent >= limit) return false;
    Run(kWaitStepMs);
  }
}

bool RigConsole::Settle() {
  const bool settled = parts_->Settle();
  parts_->Paint();
  return settled;
}

void RigConsole::Reset() {
  Keys("Reset Shift CE");
  // What the cleared editor let go fades out in the system time.
  constexpr std::uint32_t kLongestFadeMs = 10000;
  std::vector<std::uint8_t> last = parts_->Output();
  for (std::uint32_t t = 0; t < kLongestFadeMs; t += kWaitStepMs) {
    Run(kWaitStepMs);
    std::vector<std::uint8_t> now = parts_->Output();
    if (now == last) break;
    last = std::move(now);
  }
}

std::string RigConsole::AwayFromHome() {
  std::string away = PanelConsole::AwayFromHome();
  auto add = [&](bool held, const char* what) {
    if (!held) return;
    if (!away.empty()) away += "; ";
    away += what;
  };
  const screen::Id on = ScreenId();
  if (on != screen::kMain) add(true, ("on screen " + std::to_string(static_cast<std::uint32_t>(on))).c_str());
  CConsoleCore& core = parts_->system->Core();
  kelvo::ConsoleLock lock(core.Mutex);
  add(core.Flags.InSetupFlag != 0, "in setup");
  add(core.PanelKeys.StoreInProgress != 0 || core.Prompt.StorePressed != 0, "a store under way");
  add(core.Prompt.CopyMode != 0 || core.Prompt.CopyTarget != 0, "a copy or move under way");
  add(core.Prompt.AtFlag != 0, "AT pressed");
  add(core.Prompt.InsertCue != 0 || core.Prompt.InsertStep != 0, "a cue or step insert armed");
  add(core.Prompt.SubmasterStore != 0, "a submaster store under way");
  add(core.Flags.ViewFlag != 0, "the view screen's flag");
  add(core.Flags.EditFlag != 0, "the editor's flag");
  return away;
}

std::unique_ptr<World> RigConsole::RestartFolders() {
  namespace fs = std::filesystem;
  Parts& p = *parts_;
  p.Settle();
  // What the warm-image writer's thread takes: snap 0 captured, the show
  // header and the rig stored, then the show memory copied while nothing
  // changes it. The console may be busy for a moment (a refresh).
  kelvo::WarmSnapshot snapshot;
  const auto deadline = std::chrono::steady_clock::now() + kKeyPatience;
  while (!CSystem::Of(p.system->Core()).TakeWarmSnapshot(snapshot)) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the console stayed too busy to take its warm image";
      return nullptr;
    }
  }
  const std::vector<std::uint8_t> image = kelvo::PackWarmImage(snapshot);
  EXPECT_FALSE(image.empty()) << "the warm image could not be packed";
  auto world = std::make_unique<World>();
  const fs::path images = p.world->Root() / "shows" / "0.bin";
  CopyTree(p.world->Root(), world->Root(), [&images](const fs::path& file) {
    return file.parent_path() == images && file.filename().string().rfind("warmdata.", 0) == 0;
  });
  CopyTree(p.world->Data() / "medium", world->Data() / "medium", {});
  fs::create_directories(world->Root() / "shows" / "0.bin");
  std::ofstream(world->Root() / "shows" / "0.bin" / kelvo::kWarmDataName, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  fs::create_directories(world->Config() / "kelvo");
  EXPECT_TRUE(p.panel->Faders().Save(world->Config() / "kelvo" / kelvo::panel::kFaderFileName));
  return world;
}

std::unique_ptr<World> CopyFolders(const World& from) {
  namespace fs = std::filesystem;
  auto world = std::make_unique<World>();
  CopyTree(from.Root(), world->Root(), {});
  CopyTree(from.Data() / "medium", world->Data() / "medium", {});
  const fs::path faders = from.Config() / "kelvo" / kelvo::panel::kFaderFileName;
  std::error_code ec;
  if (fs::exists(faders, ec)) {
    fs::create_directories(world->Config() / "kelvo", ec);
    fs::copy_file(faders, world->Config() / "kelvo" / kelvo::panel::kFaderFileName, ec);
  }
  return world;
}

CConsoleSystem& RigConsole::System() { return *parts_->system; }

const World& RigConsole::Folders() const { return *parts_->world; }

}  // namespace flow
