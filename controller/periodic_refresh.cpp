// The console core's share of every timer tick. It never blocks: when the
// engine thread holds the console mutex the whole refresh is skipped, and the
// redraw mask keeps what is still to do for the next one.
#include "controller/console_core.h"

void CConsoleCore::RefreshDisplays(std::uint8_t* requests) {
  if (!Ready) return;
  if (!Mutex.TryLock()) return;
  ++RefreshCounter;
  // Fader input, timed displays, the PC-link poll, wheel acceleration and
  // the panel-state composition join here as their parts are built.
  for (auto& acc : WheelAccumulators) acc.Tick();
  if (RedrawMask & 0x02) {
    BuildSoftKeyBar();
    RedrawMask &= ~0x02;
  }
  // The line first: the main area's page build may put its own text there.
  if (RedrawMask & 0x08) {
    ComposeCommandLine();
    RedrawMask &= ~0x08;
  }
  ComposeMainArea();
  *requests |= RedrawRequests;
  RedrawRequests = 0;
  // A remote console follows every refresh.
  if (RemoteState && RemoteState->load() == 1) {
    ComposeCommandLine();
    *requests |= RedrawRequests;
    RedrawRequests = 0;
  }
  Mutex.Unlock();
}
