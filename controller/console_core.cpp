#include "controller/console_core.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "controller/console_services.h"
#include "controller/shell_port.h"
#include "show_data/handle_heap.h"
#include "engine/panel_control_state.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"


namespace {
constexpr std::uint32_t kViewFullRedraw = 0x01;
NullShellPort g_no_shell;
}  // namespace

bool WheelAccumulator::Admit(std::int32_t delta) {
  if (IdleTicks < IdleLimit) {  // moved recently
    IdleTicks = 0;
    return true;
  }
  if (std::abs(Accumulated) + std::abs(delta) > Threshold) {
    IdleTicks = 0;
    Accumulated = 0;
    return true;
  }
  Accumulated += delta;
  TicksSince = 0;
  return false;
}

void WheelAccumulator::Tick() {
  if (IdleTicks < IdleLimit) ++IdleTicks;
  if (++TicksSince >= ClearingPeriod) {
    Accumulated = 0;
    TicksSince = 0;
  }
}

bool CompareNamesNoCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size() &&
         std::tolower(static_cast<unsigned char>(a[i])) == std::tolower(static_cast<unsigned char>(b[j]))) {
    ++i;
    ++j;
  }
  while (i < a.size() && a[i] == ' ') ++i;
  while (j < b.size() && b[j] == ' ') ++j;
  return i == a.size() && j == b.size();
}

void* CConsoleCore::AllocateOrExit(std::size_t bytes) {
  // Never ask for zero bytes: a rig without cells still gets a block.
  void* block = (*alloc_)(bytes == 0 ? 1 : bytes);
  if (!block) ExitOutOfMemory();
  return block;
}

void CConsoleCore::ExitOutOfMemory() {
  std::fprintf(stderr, "KelvoVGA: out of memory while building the console core\n");
  std::_Exit(92);
}

CConsoleCore::CConsoleCore(const ConsoleCoreDeps& deps)
    : Services(deps, deps.shell ? deps.shell : &g_no_shell, deps.clock ? deps.clock : &kelvo::DefaultClock(),
               deps.panel ? deps.panel : &own_.Panel, deps.header ? deps.header : &own_.Header),
      alloc_(deps.alloc ? deps.alloc : &std::malloc),
      free_(deps.free ? deps.free : &std::free) {
  // The features first: the start-up below already reaches them.
  features_.reset(BuildConsoleFeatures(*this, deps));
  // The mutex exists with the object; the thread-side pointers are kept.
  ConsoleTickEvent = deps.console_tick_event;
  Queue = deps.queue;
  QueueSemaphore = deps.queue_semaphore;
  EngineWakeEvent = deps.engine_wake_event;
  Stopping = deps.stopping;
  if (deps.key_state) LiveKeys = deps.key_state;
  if (deps.view_updates) ViewUpdateRequests = deps.view_updates;
  Selections.Addresses.ViewUpdates = [this](std::uint32_t bits) { RequestViewUpdates(bits); };

  // The show header is left as it is: its start flags (password and tip at
  // start) must reach the start-up below after a restart.
  CommandLine.SetPromptSource(&LinePromptSource);
  ExtraLine.SetPromptSource(&LinePromptSource);
  CommandLine.SetViewUpdateSink([this](std::uint32_t bits) { RequestViewUpdates(bits); });
  ExtraLine.SetViewUpdateSink([this](std::uint32_t bits) { RequestViewUpdates(bits); });
  CommandLine.Clear(1);
  ExtraLine.Clear(1);
  for (auto& s : SoftKeys) s.Clear();
  for (auto& w : WheelSlots) w.Clear();
  for (auto& a : WheelAccumulators) a.Clear();

  // Working blocks; the console cannot run without them, so a failure ends
  // the program with 92.
  if (Features().SizeEditorForRig() != msg::Done || Features().SizeStoreForRig() != msg::Done)
    ExitOutOfMemory();
  Features().LoadDefaultTimes(kelvo::TimeKind::Scene);

  // Per-fixture flags cleared and a full home reset, so a restarted core
  // starts from the home screen.
  HomeReset(1);

  // The editor playbacks exist before anything can be selected or stored.
  Features().CreateEditorSlots();

  // The start-up under the console mutex: show 0 and then the lock screen
  // or a tip. An owner that wires the engine to the core afterwards runs it
  // itself.
  if (!deps.defer_start_up) {
    kelvo::ConsoleLock lock(Mutex);
    Features().StartUp(0, 0);
  }

  // The panel shows a whole state before the first refresh.
  BuildSoftKeyBar();
  Display.DisplayMode = CurrentModeTraits().DisplayMode;
  Composers().ComposePanelState(Display.DisplayMode, 0xFF);

  // Ready only once the trackball, fader layout and screen are set, as the
  // threads start using the core from then on.
  for (auto& a : WheelAccumulators) a.Configure();
  Services.Panel->SetFaderPage(2, false);
  ResetListPages();
  PublishScreen();
  Ready = 1;
}

CConsoleCore::~CConsoleCore() {
  Ready = 0;
  HomeReset(1);
  Features().UnpinObjectsUnderEdit();
  // The shutdown save (which waits at most 500 ms for the console mutex)
  // runs here once the show storage exists.
  // The shut-down save (SaveOnShutdown) is run by the owner while the
  // engine is still wired, before the core goes.
}

void CConsoleCore::ClearMessageArea() { InfoText.Clear(); }

bool CConsoleCore::LinePrompt::ScriptRunning() const { return core_.KeyScriptState() != 0; }

bool CConsoleCore::LinePrompt::OperatorLoggedIn() const {
  return core_.UserAccounts().Current() == UserTable::kOperator;
}

bool CConsoleCore::SingleLevelSelection() const {
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  return NumberSelection.IsSingleOrTag(level);
}

void CConsoleCore::ResizeForRig() {
  if (Services.Rig == nullptr) return;
  Services.CellCount = Services.Rig->CellCount();
  Services.FixtureCount = Services.Rig->FixtureCount();
  if (Features().SizeEditorForRig() != msg::Done || Features().SizeStoreForRig() != msg::Done)
    ExitOutOfMemory();
  RequestViewUpdates(kViewFullRedraw);
}
