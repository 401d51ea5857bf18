// The console core's share of every timer tick. It never blocks: when the
// engine thread holds the console mutex the whole refresh is skipped, and the
// redraw mask keeps what is still to do for the next one.
#include <cstdio>
#include <cstring>
#include <utility>

#include "controller/console_core.h"
#include "controller/engine_busy_guard.h"
#include "controller/input_mapper.h"
#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "platform/kelvo_types.h"
#include "show_data/show_header.h"

namespace {
constexpr std::uint32_t kMessageDisplay = 21;
constexpr std::uint32_t kEntryTextDisplay = 20;
constexpr std::int32_t kMessageRefreshes = 10;
constexpr std::uint32_t kShowMessageTickMs = 100;
}  // namespace

void FormatSmpteTime(std::int32_t ms, std::uint8_t fps, char* out, std::size_t size) {
  if (ms < 0) {
    std::snprintf(out, size, "---");
    return;
  }
  const std::uint32_t t = static_cast<std::uint32_t>(ms);
  // A rate above 1000 would make the divisor 0.
  std::uint32_t divisor = fps == 0 ? 1 : 1000u / fps;
  if (divisor == 0) divisor = 1;
  std::snprintf(out, size, "%u:%u:%u:%u", t / 3600000u % 24u, t % 3600000u / 60000u,
                t % 60000u / 1000u, t % 1000u / divisor);
}

void CConsoleCore::RefreshDisplays(std::uint8_t* requests) {
  // A busy show file asks for its zone even when the refresh is skipped.
  if (!Ready) return;
  if (Refresh.ShowFileBusy.load()) *requests |= repaint::kTextLines;
  if (!Mutex.TryLock()) return;
  // Every countdown below runs by the time since the last refresh that ran.
  const std::uint32_t now = Services.Clock->TickCount();
  const std::uint32_t elapsed = now - Refresh.LastTick;
  Refresh.LastTick = now;
  ++RefreshCounter;
  // Timed display.
  if (Refresh.TimedDisplayMs != 0) {
    Refresh.TimedDisplayMs -= static_cast<std::int32_t>(elapsed);
    if (Refresh.TimedDisplayMs <= 0) {
      Refresh.TimedDisplayMs = 0;
      Refresh.TimedDisplayValue = 0;
      Refresh.TimedDisplayByte = 0;
    }
  }
  // Full redraw.
  bool full = Refresh.FullRedrawRequest.exchange(0) != 0;
  if (Refresh.FullRedrawCountdown != 0 && --Refresh.FullRedrawCountdown == 0) full = true;
  if (full) Display.RedrawMask = redraw::kAll;
  // The PC link, every tenth call.
  if (RefreshCounter % 10 == 0) {
    const std::uint8_t present = Services.Shell->FindPcLinkWindow() ? 1 : 0;
    if (present != Refresh.PcLinkFlag) {
      Refresh.PcLinkFlag = present;
      RefreshSoftKeyStates();
      Display.RedrawRequests |= repaint::kMainArea | repaint::kTextLines;
    }
  }
  // Text entry: a pending multi-tap letter is taken.
  if (Refresh.TextEntryCountdown != 0 && --Refresh.TextEntryCountdown == 0) {
    Refresh.PendingEntryKey = 65535;
    ShowEntryCursor('>');
    Display.RedrawRequests |= repaint::kMainArea;
    if (Display.DisplayMode == kEntryTextDisplay) {
      if (EntryText.Empty())
        Screen.MessageArea.SetText("");
      else
        Screen.MessageArea.SetText(EntryText.c_str());
    }
  }
  // The wheels slow down while they rest.
  if (Services.InputMapper) Services.InputMapper->DecayWheelAcceleration();
  // Fader input, into the programmer the tick reads; then the playback keys'
  // lamps follow the playbacks on every screen (a fader, the end of a fade or
  // a time code changes a playback without a key).
  {
    EngineBusyGuard engine(Services.Engine);
    Features().RefreshFaderInput(elapsed);
    if (Composers().PlaybackKeyLampsChanged()) Display.RedrawMask |= redraw::kLamps;
  }
  // Live displays follow the playbacks.
  Composers().RedrawLiveScreenDisplays();
  // The message's time-out.
  CountDownMessage();
  ComposeAskedParts();
  // The Go lamp follows the end of the crossfade.
  if (Composers().Lamp(lamp_code::kGo) == (lamp_state::kSteady | lamp_state::kRed << 8)) {
    const kelvo::CPlayback* xf = PlaybackInSlot(kelvo::kQlistSlot);
    if (!xf || xf->StateValue() != kelvo::pb::Fading) Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
  }
  ComposeAskedPanelState();
  // Display 48 changes as a whole, so every zone is redrawn.
  if (Display.DisplayMode == 48) *requests = repaint::kAll;
  Composers().UpdateGrandMasterLamp(0);
  Composers().UpdateFixtureTimerLamp(elapsed);
  Composers().ComposeSmpteLine();
  Composers().UpdateCueNumbers();
  for (auto& acc : WheelAccumulators) acc.Tick();
  // A new page size makes the list pages start over.
  if (Services.Panel->PageSizeMode.load() != Refresh.SeenPageSizeMode) {
    ResetListPages();
    RecomputeMapperContext();  // the keys' meaning follows the fader layout it forces
    Refresh.SeenPageSizeMode = Services.Panel->PageSizeMode.load();
  }
  // A remote console follows every refresh.
  if (Services.RemoteState && Services.RemoteState->load() == 1) {
    Refresh.RemoteRedraw = 1;
    Composers().ComposeCommandLine();
  }
  // Last, so the zones asked for by every step above reach this tick's paint.
  PublishComposed(requests);
  Mutex.Unlock();
}

bool CConsoleCore::ComposeAfterInput(std::uint8_t* requests) {
  if (!Ready || !Mutex.TryLock()) return false;
  ComposeAskedParts();
  ComposeAskedPanelState();
  if (Display.DisplayMode == 48) *requests = repaint::kAll;
  // A GO moves the cue numbers the panel shows.
  Composers().UpdateCueNumbers();
  PublishComposed(requests);
  Mutex.Unlock();
  return true;
}

void CConsoleCore::ComposeAskedParts() {
  if (Display.RedrawMask & redraw::kSoftKeys) {
    BuildSoftKeyBar();
    Display.RedrawMask &= ~redraw::kSoftKeys;
  }
  if (Display.RedrawMask & redraw::kCommandLine) {
    Composers().ComposeCommandLine();
    Display.RedrawMask &= ~redraw::kCommandLine;
  }
  // A changed display mode takes its remembered page first.
  ComposeMainArea();
}

void CConsoleCore::ComposeAskedPanelState() {
  // The panel state is composed once however many steps asked for it.
  if ((Display.RedrawMask & (redraw::kScreen | redraw::kLamps)) == 0) return;
  const std::uint32_t start = Services.Clock->TickCount();
  {
    // The cells and lamps read the playbacks, which the output tick moves.
    EngineBusyGuard engine(Services.Engine);
    Composers().ComposePanelState(Display.DisplayMode, Display.RedrawMask);
  }
  Display.RedrawMask = 0;
  Refresh.LastComposeMs = Services.Clock->TickCount() - start;
  if (Refresh.LastComposeMs > Refresh.LongestComposeMs)
    Refresh.LongestComposeMs = Refresh.LastComposeMs;
}

void CConsoleCore::PublishComposed(std::uint8_t* requests) {
  // What changed since the painter's copy is painted again, whoever changed it.
  if (PublishScreen()) Display.RedrawRequests |= repaint::kScreen;
  *requests |= Display.RedrawRequests;
  Display.RedrawRequests = 0;
}

void CConsoleCore::CountDownMessage() {
  if (Display.DisplayMode == kMessageDisplay) {
    // What a key handler answered stays until the next key; only a message
    // given a time-out (0 or more) goes after ten refreshes, never on the
    // tip screen.
    if (Modes.CurrentMode == screen::kNotice || Display.MessageTimeout < 0) return;
    if (++Display.MessageTimeout < kMessageRefreshes) return;
    Display.MessageTimeout = -1;
    ClosePopup();
    Display.DisplayMode = CurrentModeTraits().DisplayMode;
    SelectPageForDisplay(Display.DisplayMode);
    Display.RedrawMask = redraw::kAll;
    return;
  }
  if (Help.State != HelpModeState::kShowing) ClosePopup();
  if (Display.DisplayMode == 18 && Toggles.SelectionField) Display.RedrawMask = redraw::kLamps;
  Display.MessageParams[0] = -1;
}

void CConsoleContext::ClosePopup() {
  // Only a popup this core opened is closed, so a quiet console does not
  // call into the view on every refresh.
  if (!Refresh.PopupShown) return;
  Refresh.PopupShown = 0;
  Services.Shell->CloseViewPopup();
}

CueNumberPair CueNumbersOf(std::uint32_t assigned, std::uint32_t next, std::uint32_t following,
                           bool reversed) {
  auto shown = [](std::uint32_t id) {
    return id == kNone32 ? -1 : static_cast<std::int32_t>(NumberInPage(id));
  };
  CueNumberPair pair{shown(assigned), shown(next != kNone32 ? next : following)};
  if (reversed) std::swap(pair.first, pair.second);
  return pair;
}

namespace {
template <std::size_t N>
void CopyLineText(char (&dst)[N], const char* src) {
  const std::size_t n = strnlen(src, N - 1);
  std::memcpy(dst, src, n);
  std::memset(dst + n, 0, N - n);
}
}  // namespace

bool CConsoleCore::PublishScreen() {
  PublishedScreen next;
  for (std::size_t k = 0; k < 12; ++k) next.SoftKeys[k] = Screen.SoftKeys[k];
  for (std::size_t w = 0; w < 3; ++w) next.WheelSlots[w] = Screen.WheelSlots[w];
  next.Grid = Screen.Grid;
  next.Message = Screen.MessageArea;
  CopyLineText(next.CommandLine, Screen.CommandLine.Text());
  CopyLineText(next.ExtraLine, Screen.ExtraLine.Text());
  next.CommandLineCentred = Display.CommandLineCentred;
  next.PageNumber = PageBytes.Page;
  std::lock_guard lock(publishedMutex_);
  const bool changed = !(next == published_);
  published_ = next;
  return changed;
}

void CConsoleCore::ReadPublishedScreen(PublishedScreen& out) const {
  std::lock_guard lock(publishedMutex_);
  out = published_;
}

void CConsoleCore::ShowMessageNow(MessageCode message) {
  ShowResultMessage(message);
  const std::uint8_t mask = Display.RedrawMask;
  Display.RedrawMask |= redraw::kScreen;
  const std::uint32_t composed = Refresh.ComposeCount.load();
  // Every level of the console mutex is let go while waiting, so the refresh
  // can compose the message and the repaint of the same tick draws it; the
  // wait ends after about a second whatever happens, so a stopped timer
  // cannot hold a command.
  if (ConsoleTickEvent) {
    ConsoleTickEvent->Reset();
    const HeldLocks held = ReleaseLocks();
    for (int tick = 0; tick < 10 && Refresh.ComposeCount.load() == composed; ++tick)
      ConsoleTickEvent->WaitFor(kShowMessageTickMs);
    RetakeLocks(held);
  }
  Display.RedrawMask = mask;
}
