#include "controller/console_core.h"

#include <cstdlib>

#include "show_data/show_header.h"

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


CConsoleCore::CConsoleCore(const ConsoleCoreDeps& deps)
    : CConsoleContext(deps) {
  // The features first: the start-up below already reaches them.
  ownedFeatures_.reset(BuildConsoleFeatures(*this, deps));
  // The mutex exists with the object; the thread-side pointers are kept.
  ConsoleTickEvent = deps.console_tick_event;
  Queue = deps.queue;
  QueueSemaphore = deps.queue_semaphore;
  EngineWakeEvent = deps.engine_wake_event;

  // The show header is left as it is: its start flags (password and tip at
  // start) must reach the start-up below after a restart.
  Screen.CommandLine.SetPromptSource(&LinePromptSource);
  Screen.ExtraLine.SetPromptSource(&LinePromptSource);
  Screen.CommandLine.SetViewUpdateSink([this](std::uint32_t bits) { RequestViewUpdates(bits); });
  Screen.ExtraLine.SetViewUpdateSink([this](std::uint32_t bits) { RequestViewUpdates(bits); });
  Screen.CommandLine.Clear(1);
  Screen.ExtraLine.Clear(1);
  for (auto& s : Screen.SoftKeys) s.Clear();
  for (auto& w : Screen.WheelSlots) w.Clear();
  for (auto& a : WheelAccumulators) a.Clear();

  // Working blocks; the console cannot run without them, so a failure ends
  // the program with 92.
  SizeFeaturesForRig();
  Features().LoadDefaultTimes(kelvo::TimeKind::Scene);

  // Per-fixture flags cleared and a full home reset, so a restarted core
  // starts from the home screen.
  HomeReset(1);

  // The editor playbacks exist before anything can be selected or stored. A
  // slot the engine cannot make stays empty: the console runs on without
  // that slot's output.
  static_cast<void>(Features().CreateEditorSlots());

  // The start-up under the console mutex: show 0 and then the lock screen
  // or a tip. An owner that wires the engine to the core afterwards runs it
  // itself.
  if (!deps.defer_start_up) {
    kelvo::ConsoleLock lock(Mutex);
    // Only a core without an owner starts itself here (the tests' cores);
    // the console starts its core itself and reports a failed start-up.
    static_cast<void>(Features().StartUp(0));
  }

  // The panel shows a whole state before the first refresh.
  BuildSoftKeyBar();
  Display.DisplayMode = CurrentModeTraits().DisplayMode;
  Composers().ComposePanelState(Display.DisplayMode, redraw::kAll);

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
  // The shut-down save (SaveOnShutdown) is run by the owner while the
  // engine is still wired, before the core goes.
}

bool CConsoleCore::LinePrompt::ScriptRunning() const { return core_.KeyScriptState() != 0; }

bool CConsoleCore::LinePrompt::OperatorLoggedIn() const {
  return core_.UserAccounts().Current() == UserTable::kOperator;
}

