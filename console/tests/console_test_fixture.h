// A running console over five channels, with the console mutex held as a key
// handler holds it, for tests that drive the core's screens directly.
#pragma once

#include "console/console_system.h"
#include "console/tests/console_test_rig.h"
#include "controller/tests/recording_shell_port.h"

namespace kelvo::test {

class FiveChannelConsole : public FiveChannels<CConsoleSystem, RecordingShellPort> {};

}  // namespace kelvo::test
