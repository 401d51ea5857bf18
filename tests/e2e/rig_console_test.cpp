// The in-process console on the moving-light rig takes the first-show road
// as the flow tests take it over the panel link: keys, a fader, a soft key,
// a wheel and a question, each read where a user sees it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "console/console_system.h"
#include "platform/sync.h"
#include "tests/e2e/rig_console.h"

namespace {

using flow::RigAddress;
using flow::RigConsole;

TEST(RigConsole, TakesTheFirstShowRoadOnTheMovingLightRig) {
  RigConsole console;
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(console.Started());
  EXPECT_EQ(console.ScreenId(), screen::Id::kMain) << console.Describe();

  console.Keys("Chan 1 Full");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Level(2), 0) << console.Describe();
  EXPECT_EQ(console.CommandLine(), "> Chn 1 Dimmer") << console.Describe();

  // A scene stored and played on a fader.
  flow::KeysAnswer(console, "Store Scene 1 Enter", "SCENE STORED(#1)");
  console.Reset();
  EXPECT_EQ(console.Level(1), 0) << console.Describe();
  console.Keys("Scene 1 PB1");
  console.Fader(0, 255);
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  console.Fader(0, 0);
  EXPECT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();

  // A spot by its own key lights its dimmer alone.
  console.Reset();
  console.Keys("ML 1 Full");
  EXPECT_TRUE(flow::RigShows(console, flow::kDimmer, {255, 0, 0, 0})) << flow::RigLevels(console) << console.Describe();

  // The wheels work the focus parameters of the spot selected: the third
  // tilts it.
  console.Keys("Focus");
  console.Wheel(2, 8);
  EXPECT_TRUE(console.WaitFor([&] { return console.Level(RigAddress(1, flow::kTilt)) != 128; }))
      << flow::RigLevels(console) << console.Describe();
  EXPECT_EQ(console.Level(RigAddress(2, flow::kTilt)), 128) << flow::RigLevels(console);

  // A soft key by its label.
  console.Reset();
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("System Options")) << console.Describe();
  EXPECT_TRUE(console.SoftKey("Defaults")) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();

  // A question is answered by the next key.
  console.Reset();
  flow::KeysAnswer(console, "Delete Scene 1 Enter", "OBJECT IS ON PB, DELETE IT ANY WAY?");
  EXPECT_EQ(console.ScreenId(), screen::Id::kQuestion) << console.Describe();
  flow::KeysAnswer(console, "Enter", "DELETE SUCCESSFUL");
  console.Reset();
  EXPECT_EQ(console.ScreenId(), screen::Id::kMain) << console.Describe();
  console.Keys("Scene 1 PB1");
  console.Fader(0, 255);
  console.Run(2000);
  EXPECT_EQ(console.Level(1), 0) << "scene 1 was deleted\n" << console.Describe();
}

// The keys return once the console has acted on them, a question's answer
// too, while another of the console's threads (the refresh, a window) holds
// it as the answer comes: the screen after it is read at once, never the
// question still standing while the console waits to act on the answer.
TEST(RigConsole, KeysReturnWithTheAnswerToAQuestionActedOn) {
  RigConsole console;
  ASSERT_TRUE(console.Started());
  // Scene 1 on a playback: deleting it asks, and CE keeps it.
  flow::KeysAnswer(console, "Chan 1 Full Store Scene 1 Enter", "SCENE STORED(#1)");
  console.Keys("Reset Scene 1 PB1");
  kelvo::ConsoleMutex& console_mutex = console.System().Core().Mutex;
  for (int round = 0; round < 10; ++round) {
    console.Keys("Reset Delete Scene 1 Enter");
    ASSERT_EQ(console.ScreenId(), screen::Id::kQuestion) << "round " << round << "\n" << console.Describe();
    std::atomic<bool> holding{false};
    std::thread busy([&] {
      kelvo::ConsoleLock lock(console_mutex);
      holding = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    while (!holding) std::this_thread::yield();
    console.Keys("CE");
    EXPECT_NE(console.ScreenId(), screen::Id::kQuestion) << "round " << round << "\n" << console.Describe();
    busy.join();
  }
}

}  // namespace
