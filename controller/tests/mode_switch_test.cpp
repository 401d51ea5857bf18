// The modal question: answers by key kind, what arrives before the answer,
// and a question left open when the console stops.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "controller/console_core.h"
#include "engine/event_queue.h"
#include "tables/screen_records.h"

namespace {

// Builds a core on its own queue, semaphore, wake event and stopping flag, holds the console mutex
// as AskUser's callers do, and asks from playback controls.
class Question : public ::testing::Test {
 protected:
  Question() {
    ConsoleCoreDeps deps;
    deps.queue = &queue;
    deps.queue_semaphore = &semaphore;
    deps.engine_wake_event = &wake;
    deps.stopping = &stopping;
    core = std::make_unique<CConsoleCore>(deps);
    core->Mutex.Lock();
    core->GoToMode(screen::kPlaybackControls, 0, 1);
  }
  // Releases the lock taken in the constructor; each test expects the depth back at 1 after
  // AskUser.
  ~Question() override { core->Mutex.Unlock(); }

  void Queue(InputEvent e) { queue.Push(e); }
  // The first argument 0 asks; SkipAsksNothing shows that -1 returns without asking.
  MessageCode Ask(std::uint8_t sub_mode = 0) {
    return core->AskUser(0, msg::AreYouSure, 0, sub_mode);
  }
  // Drains whatever the question left queued, in queue order.
  std::vector<InputEvent> Left() {
    std::vector<InputEvent> left;
    while (const InputEvent* e = queue.PopSlot()) left.push_back(*e);
    return left;
  }

  CEventQueue queue;
  kelvo::BinarySemaphore semaphore{true};
  kelvo::Event wake{false};
  std::atomic<bool> stopping{false};
  std::unique_ptr<CConsoleCore> core;
};

// Each key is queued before asking, so AskUser finds its answer at once; the question must return
// to the asking screen and leave its message shown.
TEST_F(Question, EachKindOfKeyAnswers) {
  struct Case {
    const char* name;
    InputEvent key;
    std::uint8_t sub_mode;
    MessageCode answer;
  };
  const std::uint32_t press = event_flags::kKeyEvent;
  const Case cases[] = {
      {"O.K.", {kFnSoftKey, 11, 0, press}, 0, msg::Done},
      {"Cancel", {kFnSoftKey, 10, 0, press}, 0, msg::Cancelled},
      {"YES", {kFnSoftKey, 11, 0, press}, 1, msg::Done},
      {"STORE", {kFnStore, 0, 0, press}, 0, msg::Done},
      {"ENTER", {kFnEnter, 0, 0, press}, 0, msg::Done},
      {"DELETE", {kFnDelete, 0, 0, press}, 0, msg::Done},
      {"RESET", {kFnReset, 0, 0, press}, 0, msg::AnsweredReset},
      {"GO", {kFnGo, 0, 0, press}, 0, msg::Cancelled},
  };
  for (const Case& c : cases) {
    Queue(c.key);
    EXPECT_EQ(Ask(c.sub_mode), c.answer) << c.name;
    // Back where the question was asked, the console mutex held as before.
    EXPECT_EQ(core->Modes.CurrentMode, screen::kPlaybackControls) << c.name;
    EXPECT_EQ(core->Mutex.Depth(), 1u) << c.name;
    EXPECT_EQ(core->Display.MessageNumber, msg::AreYouSure.value) << c.name;
  }
}

// The two releases queued ahead of ENTER, and the GO after it, stay queued in their first order;
// only the answering ENTER is consumed.
TEST_F(Question, EventsBeforeTheAnswerRunAfterIt) {
  const InputEvent flash_release{kFnFlash, 3, 0, 0};
  const InputEvent shift_release{kFnShift, 0, 0, event_flags::kNoHandlers};
  const InputEvent later{kFnGo, 0, 0, event_flags::kKeyEvent};
  Queue(flash_release);
  Queue(shift_release);
  Queue({kFnEnter, 0, 0, event_flags::kKeyEvent});
  Queue(later);
  EXPECT_EQ(Ask(), msg::Done);
  EXPECT_EQ(Left(), (std::vector<InputEvent>{flash_release, shift_release, later}));
}

// A history filled by screen changes drops its oldest entry, so the question
// and BACK still return to the screen just left.
TEST_F(Question, FullHistoryStillReturnsToTheAskingScreen) {
  // Thirty alternating changes end on chase (i = 29 is odd), so BACK from playback controls must
  // reach chase even though the history has dropped its oldest entries.
  for (std::uint32_t i = 0; i < 30; ++i) core->GoToMode(i % 2 ? screen::kChase : screen::kSnap, 0, 1);
  core->GoToMode(screen::kPlaybackControls, 0, 1);
  Queue({kFnEnter, 0, 0, event_flags::kKeyEvent});
  EXPECT_EQ(Ask(), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kPlaybackControls);
  EXPECT_EQ(core->GoBack(), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kChase);
}

// Skipping asks nothing and consumes nothing: the queued ENTER is still there.
TEST_F(Question, SkipAsksNothing) {
  Queue({kFnEnter, 0, 0, event_flags::kKeyEvent});
  EXPECT_EQ(core->AskUser(-1, msg::AreYouSure, 0, 0), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kPlaybackControls);
  EXPECT_EQ(queue.Count(), 1u);
}

// With the console stopping, the question ends as cancelled and the release it did not consume
// stays queued.
TEST_F(Question, StoppingConsoleAnswersCancel) {
  const InputEvent release{kFnFlash, 3, 0, 0};
  Queue(release);
  stopping = true;
  EXPECT_EQ(Ask(), msg::Cancelled);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kPlaybackControls);
  EXPECT_EQ(Left(), std::vector<InputEvent>{release});
}

}  // namespace
