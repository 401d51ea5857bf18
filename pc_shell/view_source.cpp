#include "pc_shell/view_source.h"

#include <memory>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "controller/mapper_context.h"
#include "controller/shell_port.h"
#include "controller/user_table.h"
#include "engine/playback_engine.h"
#include "features/io/io.h"
#include "features/show_files/show_files.h"
#include "renderer/screen_surface.h"

namespace {

template <typename T, typename F>
T WithHeld(T none, F f) {
  PublishedSystem held;
  return held.get() ? f(*held.get()) : none;
}

// How long the GUI waits for the console before it gives a change up: a
// console thread waiting on the GUI holds the mutex, so the GUI never waits
// for long.
constexpr std::uint32_t kConsoleWaitMs = 50;

}  // namespace

bool ConsoleViewSource::Exists() { return WithHeld(false, [](CConsoleSystem&) { return true; }); }

std::uint32_t ConsoleViewSource::TakeRequests() {
  return WithHeld(0u, [](CConsoleSystem& s) { return s.PendingViewUpdates.exchange(0); });
}

void ConsoleViewSource::OrRequests(std::uint32_t bits) {
  WithHeld(0, [bits](CConsoleSystem& s) { s.PendingViewUpdates.fetch_or(bits); return 0; });
}

ViewConsoleState ConsoleViewSource::State() {
  return WithHeld(ViewConsoleState{}, [](CConsoleSystem& s) {
    ViewConsoleState st;
    CConsoleCore& core = s.Core();
    // Flags and texts are read without the mutex: one seen mid-change is
    // mended by the next refresh. The lines come from the published copy.
    st.blind = core.Flags.BlindFlag != 0;
    st.exam = core.Prompt.Exam != 0;
    auto screen = std::make_unique<PublishedScreen>();
    core.ReadPublishedScreen(*screen);
    st.command_line = screen->CommandLine;
    st.extra_line = screen->ExtraLine;
    if (core.Mutex.TryLock()) {
      st.show_name = CShowFiles::Of(core).ShowName();
      core.Mutex.Unlock();
    }
    st.grand_master = s.Engine().GrandMaster();
    st.blackout = s.Engine().Blackout.load() != 0;
    st.rate = s.Engine().ConsoleRate();
    return st;
  });
}

bool ConsoleViewSource::EngineBusy() {
  return WithHeld(true, [](CConsoleSystem& s) {
    if (!s.Engine().TryEnter()) return true;
    // Our own entry counts as one.
    const bool busy = s.Engine().BusyCount() > 1;
    s.Engine().Leave();
    return busy;
  });
}

LiveGridSnapshot ConsoleViewSource::Live() {
  return WithHeld(LiveGridSnapshot{}, [](CConsoleSystem& s) { return TakeLiveGridSnapshot(s); });
}
UKeysSnapshot ConsoleViewSource::UKeys() {
  return WithHeld(UKeysSnapshot{}, [](CConsoleSystem& s) { return TakeUKeysSnapshot(s); });
}
QlistSnapshot ConsoleViewSource::Qlist() {
  return WithHeld(QlistSnapshot{}, [](CConsoleSystem& s) { return TakeQlistSnapshot(s); });
}
MapSnapshot ConsoleViewSource::Map() {
  return WithHeld(MapSnapshot{}, [](CConsoleSystem& s) { return TakeMapSnapshot(s); });
}

bool ConsoleViewSource::CopyScreen(ScreenSurface& out) {
  return WithHeld(false, [&out](CConsoleSystem& s) { s.CopyScreenImage(out); return true; });
}

void ConsoleViewSource::PostEvent(const InputEvent& e) {
  WithHeld(0, [&e](CConsoleSystem& s) { s.PostInputEvent(e); return 0; });
}
void ConsoleViewSource::PressPanelRow(std::uint32_t row, std::uint32_t state) {
  ::PostPanelKey(row, state, 0);
}
bool ConsoleViewSource::KeyboardKey(std::uint16_t virtual_key, bool down) {
  return ::OnKeyboardKey(virtual_key, down ? 1 : 0);
}
bool ConsoleViewSource::TextEntryActive() {
  return WithHeld(false, [](CConsoleSystem& s) { return s.Core().MapperContext.TextEntryActive.load() != 0; });
}
void ConsoleViewSource::PostCharacter(char c) {
  WithHeld(0, [c](CConsoleSystem& s) { s.PostCharacter(static_cast<std::int8_t>(c)); return 0; });
}
void ConsoleViewSource::TouchScreen(int x, int y) { ::OnTouch(x, y, 1, 1, 1); }

void ConsoleViewSource::GoToMainScreen() {
  WithHeld(0, [](CConsoleSystem& s) {
    CConsoleCore& core = s.Core();
    // A console thread that waits on the GUI holds the mutex; it leaves the
    // screen by itself then, so the GUI gives up rather than wait for it.
    if (!core.Mutex.TryLockFor(kConsoleWaitMs)) return 0;
    // The start-up lock keeps its screen in front of the user.
    if (!core.StartupLocked()) core.GoToMode(screen::kMain, 0, 1);
    // No key is dispatched here, so the bar is built as a key would build it.
    core.BuildSoftKeyBar();
    core.Mutex.Unlock();
    return 0;
  });
}

void ConsoleViewSource::RequestFullRedraw() {
  WithHeld(0, [](CConsoleSystem& s) {
    s.RequestScreenRepaint(0xFF);
    s.RequestViewUpdates(0xFFFFFFFFu);
    return 0;
  });
}

bool ConsoleViewSource::SceneExists(std::uint32_t n) {
  return WithHeld(false, [n](CConsoleSystem& s) {
    CConsoleCore& core = s.Core();
    if (!core.Mutex.TryLockFor(kConsoleWaitMs)) return false;
    const bool found = s.Directory().FindObject(CObjectDirectory::kScene, 0, n) != kNoHandle;
    core.Mutex.Unlock();
    return found;
  });
}

SmpteClockBytes ConsoleViewSource::Smpte() {
  return WithHeld(SmpteClockBytes{}, [this](CConsoleSystem& s) {
    SmpteClockBytes c;
    c.enabled = s.Engine().Smpte.Follow.load();
    c.running = smpte_running_;
    c.teach = CIo::Of(s.Core()).SmpteTeachOn();
    c.time_ms = s.Engine().Smpte.TimeMs.load();
    return c;
  });
}

void ConsoleViewSource::SetSmpte(const SmpteClockBytes& c) {
  smpte_running_ = c.running;
  WithHeld(0, [&c](CConsoleSystem& s) {
    s.Engine().Smpte.Follow = c.enabled;
    CIo::Of(s.Core()).SetSmpteTeach(c.teach);
    CIo::Of(s.Core()).SetSmpteTime(c.time_ms);
    return 0;
  });
}

bool ConsoleViewSource::MayChangeSystemOptions() {
  // Without a console the program's one user table still says who is on.
  return WithHeld(Users().HasRight(RightSystemOptions),
                  [](CConsoleSystem& s) { return s.Core().UserAccounts().HasRight(RightSystemOptions); });
}

void ConsoleViewSource::ShowConsoleMessage(MessageCode message) {
  WithHeld(0, [message](CConsoleSystem& s) {
    CConsoleCore& core = s.Core();
    if (!core.Mutex.TryLockFor(kConsoleWaitMs)) return 0;
    core.ShowResultMessage(message);
    // No key follows: the next tick draws the message area by itself.
    core.Display.RedrawMask |= redraw::kScreen;
    core.Mutex.Unlock();
    return 0;
  });
}
