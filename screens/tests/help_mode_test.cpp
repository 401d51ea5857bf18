/*
 * Tests the help-key state machine through a fake console that is both the help display and the
 * host of the help path. Press sends HELP to OnHelpKey and sends other keys through RunHelpPath
 * while help is not off. A key reaches the screen handler only when help is off or that path asks
 * for a redispatch. The default handler shows a help text for STORE when armed and otherwise logs
 * it, logs ENTER and refuses other keys, so a test can tell acting from showing help.
 */
#include "screens/help_mode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screens/help_texts.h"
#include "screens/mode_table.h"

namespace {

// A console with one screen whose handler is given by the test. The STORE key
// has a help text; every key that acts is recorded.
struct FakeConsole : HelpDisplay, HelpPathHost {
  std::uint32_t help_mode = kHelpOff;
  std::string info = "old info";
  bool popup_open = false;
  int soft_key_rebuilds = 0;
  std::vector<std::uint8_t> acted;
  std::function<MessageCode(InputEvent&)> handler = [this](InputEvent& e) -> MessageCode {
    if (e.code == kFnStore) {
      if (help_mode == kHelpArmed) return ShowHelpText(HelpTexts[36]);
      acted.push_back(e.code);
      return msg::Done;
    }
    if (e.code == kFnEnter) {
      acted.push_back(e.code);
      return msg::Done;
    }
    return msg::IllegalKey;
  };

  void ShowHelp(const char* text) override {
    info = text;
    popup_open = true;
  }
  void ClosePopup() override { popup_open = false; }
  void RequestFullRedraw() override {}
  void NoteHelpWheel(const InputEvent&) override {}
  // Every soft key is rewritten into STORE with the same flags, so a soft key shows STORE's help.
  void RewriteSoftKey(InputEvent& e) override { e = InputEvent{kFnStore, 0, 0, e.flags}; }
  void ClearInfoText() override { info.clear(); }
  MessageCode DispatchKey(InputEvent& e, bool&) override { return handler(e); }
  void RebuildSoftKeys() override { ++soft_key_rebuilds; }
  // Forwards to the free ShowHelpText, which changes help_mode through the reference.
  MessageCode ShowHelpText(const char* text) override {
    return ::ShowHelpText(help_mode, *this, text);
  }

  // The event processing: the help path first, then the normal pass.
  MessageCode Press(std::uint8_t code, std::uint32_t argument = 0) {
    InputEvent e{code, argument, 0, 1};
    if (code == kFnHelp) return OnHelpKey(help_mode, *this);
    bool redispatch = false;
    if (help_mode != kHelpOff) {
      MessageCode r = RunHelpPath(help_mode, *this, e, redispatch);
      if (!redispatch) return r;
    }
    return handler(e);
  }
};

}  // namespace

TEST(HelpMode, ShowHelpTextNeedsThePrefix) {
  FakeConsole c;
  c.help_mode = kHelpArmed;
  // Null, empty and unprefixed texts are refused and leave mode and info as they were; the
  // accepted text is shown with its "Help:" prefix removed.
  for (const char* bad : {static_cast<const char*>(nullptr), "", "Help", "STORE"}) {
    EXPECT_EQ(ShowHelpText(c.help_mode, c, bad), msg::Error);
    EXPECT_EQ(c.help_mode, kHelpArmed);
    EXPECT_EQ(c.info, "old info");
  }
  EXPECT_EQ(ShowHelpText(c.help_mode, c, "Help:STORE\nstores"), msg::Done);
  EXPECT_EQ(c.help_mode, kHelpShowing);
  EXPECT_EQ(c.info, "STORE\nstores");
  EXPECT_TRUE(c.popup_open);
}

TEST(HelpMode, HelpKeyStates) {
  struct Case {
    std::uint32_t before, after;
  };
  // HELP arms from off, cancels when armed and re-arms from showing. popup_open starts true, so
  // the check shows which transition closes the popup.
  for (const Case& t : {Case{kHelpOff, kHelpArmed}, Case{kHelpArmed, kHelpOff},
                        Case{kHelpShowing, kHelpArmed}}) {
    FakeConsole c;
    c.help_mode = t.before;
    c.popup_open = true;
    c.Press(kFnHelp);
    EXPECT_EQ(c.help_mode, t.after) << t.before;
    EXPECT_EQ(c.popup_open, t.before != kHelpArmed) << t.before;  // cancelling closes it
  }
}

TEST(HelpMode, KeyWithHelpTextShowsItInsteadOfActing) {
  FakeConsole c;
  c.Press(kFnHelp);
  EXPECT_EQ(c.Press(kFnStore), msg::Done);
  EXPECT_EQ(c.help_mode, kHelpShowing);
  EXPECT_EQ(c.info.rfind("SRTOR:\n", 0), 0u);
  EXPECT_TRUE(c.acted.empty());

  // The next key closes the text and acts.
  c.Press(kFnEnter);
  EXPECT_EQ(c.help_mode, kHelpOff);
  EXPECT_EQ(c.info, "");
  EXPECT_EQ(c.acted, std::vector<std::uint8_t>{kFnEnter});
}

// A key whose handler succeeds without showing a text gets the no-help message and help stays
// showing; a refused key gets the not-valid message.
TEST(HelpMode, KeyWithoutHelpTextGetsADefault) {
  FakeConsole took;  // the handler acted and succeeded
  took.handler = [](InputEvent&) { return msg::Done; };
  took.Press(kFnHelp);
  took.Press(kFnEnter);
  EXPECT_EQ(took.help_mode, kHelpShowing);
  EXPECT_EQ(took.info, "No help exists for this key in current system state");

  FakeConsole refused;  // no meaning on this screen
  refused.Press(kFnHelp);
  refused.Press(kFnBlind);
  EXPECT_EQ(refused.info, "Key is not valid in current system state");
}

TEST(HelpMode, ShiftWheelAndSoftKeys) {
  FakeConsole c;
  c.Press(kFnHelp);
  c.Press(kFnShift);
  EXPECT_EQ(c.help_mode, kHelpArmed);  // SHIFT leaves help mode armed

  c.Press(kFnSoftKey, 3);  // becomes the STORE of its slot
  EXPECT_EQ(c.help_mode, kHelpShowing);
  std::string shown = c.info;

  int wheel_turns = 0;
  // From here every key acts, so the wheel count shows whether the wheel reached the handler.
  c.handler = [&](InputEvent& e) {
    if (e.code == kFnWheel) ++wheel_turns;
    return msg::Done;
  };
  c.Press(kFnWheel, 2);  // scrolls, the text stays
  EXPECT_EQ(wheel_turns, 1);
  EXPECT_EQ(c.help_mode, kHelpShowing);
  EXPECT_EQ(c.info, shown);
}

TEST(HelpMode, HandlerThatEndsHelpModeRebuildsTheSoftKeys) {
  FakeConsole c;
  // A handler that turns help off during the help path must lead to exactly one soft key rebuild.
  c.handler = [&](InputEvent&) {
    c.help_mode = kHelpOff;
    return msg::Done;
  };
  c.Press(kFnHelp);
  c.Press(kFnEnter);
  EXPECT_EQ(c.soft_key_rebuilds, 1);
}
