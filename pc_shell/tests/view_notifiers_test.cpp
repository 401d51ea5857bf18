/*
 * Each view notifier sends one message, with its own wparam and lparam, to the sender installed by
 * SetViewWindow, and returns that sender's answer. With no sender installed the notifiers return
 * 0. MoveMouseByWheel forwards halved wheel deltas to the function set by SetMouseMover.
 */
#include "pc_shell/view_notifiers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {
// Defaulted equality lets whole messages be compared with EXPECT_EQ.
struct Sent {
  std::uint32_t message;
  std::uint64_t wparam;
  std::int64_t lparam;
  friend bool operator==(const Sent&, const Sent&) = default;
};

// Installs a sender for its lifetime that records every message and answers 77. The destructor
// removes it, so later tests start with no view.
struct RecordingView {
  std::vector<Sent> sent;
  RecordingView() {
    SetViewWindow(std::make_shared<const ViewWindowSend>(
        [this](std::uint32_t m, std::uint64_t w, std::int64_t l) {
          sent.push_back({m, w, l});
          return std::int64_t{77};
        }));
  }
  ~RecordingView() { SetViewWindow(nullptr); }
};
}  // namespace

// Three of the calls share message 0x415 and differ only in wparam and lparam. ShowViewPopup
// passes the text pointer itself as wparam, so the text must outlive the call.
TEST(ViewNotifiers, EachSendsItsMessageToTheView) {
  const char* text = "Help: text";
  struct Case {
    std::function<std::int64_t()> call;
    Sent sent;
  } cases[] = {
      {[] { return UpdateViews(3, 4); }, {0x40A, 3, 4}},
      {[] { return SendDisplayScroll(2, 1, -3); }, {0x40B, 2001, -3}},
      {[] { return OpenDisplaySelectDialog(); }, {0x40C, 0, 0}},
      {[] { return SetDisplayLayout(0xFFFFFFFF, 1); }, {0x40E, 0xFFFFFFFF, 1}},
      {[] { return OpenMapGrid(2); }, {0x40F, 2, 0}},
      {[] { return CloseMapGrid(); }, {0x410, 0, 0}},
      {[] { return PingView(); }, {0x412, 0, 0}},
      {[] { return NotifySettingsChanged(9); }, {0x413, 9, 0}},
      {[&] { return ShowViewPopup(text); }, {0x415, reinterpret_cast<std::uintptr_t>(text), 0}},
      {[] { return ShowViewMessage(msg::IllegalKey, 2); }, {0x415, 94, 2}},
      {[] { return CloseViewPopup(); }, {0x415, 0, 3}},
      {[] { return OpenSoftKeyDialog(1, 2); }, {0x416, 1, 2}},
      {[] { return CloseSoftKeyDialog(0, 0); }, {0x417, 0, 0}},
      {[] { return SetViewWaitCursor(1); }, {0x418, 1, 0}},
      {[] { return FocusLayoutButton(4, 1); }, {0x41A, 4, 1}},
  };
  RecordingView view;
  for (const Case& c : cases) {
    view.sent.clear();
    EXPECT_EQ(c.call(), 77);
    ASSERT_EQ(view.sent.size(), 1u);
    EXPECT_EQ(view.sent[0], c.sent) << std::hex << c.sent.message;
  }
}

// A missing view gives 0 both from the view notifiers and from the settings page call.
TEST(ViewNotifiers, WithoutAViewNothingIsSentAndTheAnswerIsZero) {
  SetViewWindow(nullptr);
  EXPECT_FALSE(ViewWindowExists());
  EXPECT_EQ(CloseViewPopup(), 0);
  EXPECT_EQ(UpdateViews(1, 1), 0);
  EXPECT_EQ(SelectSettingsPage(1, 1), 0);  // no settings sheet either
}

TEST(ViewNotifiers, MouseMovesByHalfTheWheelDelta) {
  std::vector<std::pair<int, int>> moves;
  SetMouseMover([&](int dx, int dy) { moves.emplace_back(dx, dy); });
  // Halving truncates toward zero: 5 / 2 = 2. On axis 0 the sign is flipped, so 5 moves dy by -2.
  EXPECT_EQ(MoveMouseByWheel(0, 5), 1);   // 2 up
  // Axis 1 keeps the sign, so -5 moves dx by -2.
  EXPECT_EQ(MoveMouseByWheel(1, -5), 1);  // 2 left
  // A zero move still reaches the mover, as the third recorded pair shows.
  EXPECT_EQ(MoveMouseByWheel(0, -1), 1);  // rounds to nothing
  // Axis 2 reaches no mover, yet the call still returns 1.
  EXPECT_EQ(MoveMouseByWheel(2, 8), 1);   // no such axis
  SetMouseMover(nullptr);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, -2}, {-2, 0}, {0, 0}}));
}
