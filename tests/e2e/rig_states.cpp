#include "tests/e2e/rig_states.h"

#include <gtest/gtest.h>

#include "tests/e2e/flow_console.h"

namespace flow {

// --- the rig ---------------------------------------------------------------
void RigReady(PanelConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Fader(20, 255);
}

// --- Qlists ---------------------------------------------------------------
void RigWithTwoQlistsOfThreeCues(PanelConsole& console) {
  RigReady(console);
  if (::testing::Test::HasFatalFailure()) return;
  StoreThreeCues(console);
  if (::testing::Test::HasFatalFailure()) return;
  KeysAnswer(console, "Reset Shift CE Shift Show 1 Copy At 2 Enter", "QLIST STORED(#2)");
}

}  // namespace flow
