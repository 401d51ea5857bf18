// Screen 161: the keys point at a layout and step the PC's dialog through the
// shell; a keypad number applies a layout, closes the dialog and leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "features/system/system.h"
#include "show_data/show_header.h"

namespace {

class DialogShell : public NullShellPort {
 public:
  void SetDisplayLayout(std::uint32_t layout, bool close) override {
    // Reaching screen 0 dismisses the dialog with no layout.
    calls.push_back(layout == 0xFFFFFFFFu && close ? "dismiss"
                                                     : "layout " + std::to_string(layout) + (close ? " close" : ""));
  }
  void OpenDisplaySelectDialog() override { calls.push_back("open"); }
  void StepDisplaySelect(std::uint32_t vk) override { calls.push_back("step " + std::to_string(vk)); }
  void CloseMapGrid() override { calls.push_back("close map"); }
  std::vector<std::string> calls;
};

class DisplaySelectScreen : public ::testing::Test {
 protected:
  DisplaySelectScreen() {
    ConsoleCoreDeps deps;
    deps.shell = &shell;
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
    show_header.Display.select_index = 7;
    show_header.Display.layout = 7;  // the dialog opens on the layout shown
    shell.calls.clear();
    Send(kFnDisplay, 1);  // from screen 0
  }
  ~DisplaySelectScreen() override { show_header.Display = {}; }

  void Send(std::uint8_t code, std::uint32_t argument = 0) {
    InputEvent e;
    e.code = code;
    e.argument = argument;
    e.flags = event_flags::kKeyEvent;
    core->DispatchInputEvent(&e);
  }
  std::uint32_t Index() const { return show_header.Display.select_index; }

  DialogShell shell;
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};

TEST_F(DisplaySelectScreen, DisplayKeyClosesTheMapAndOpensTheDialog) {
  EXPECT_EQ(core->Modes.CurrentMode, screen::kDisplaySelect);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"close map", "open"}));
}

TEST_F(DisplaySelectScreen, TheKeysStartFromTheLayoutShown) {
  Send(kFnReset);
  show_header.Display.layout = 2;
  Send(kFnDisplay, 1);
  EXPECT_EQ(Index(), 2u);
  Send(kFnPrevNext, 1);
  shell.calls.clear();
  Send(kFnEnter);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"step 13", "layout 3", "dismiss"}));
}

// A typed layout shows, the dialog closes and the main screen is back at
// once, so a second digit cannot be typed here.
TEST_F(DisplaySelectScreen, KeypadAppliesTheLayoutAndLeaves) {
  struct Case {
    std::uint32_t key;
    std::uint32_t layout;
  };
  for (const Case& c : {Case{64, 3}, Case{71, 10}, Case{61, 0}}) {
    SCOPED_TRACE(c.key);
    Send(kFnDisplay, 1);
    ASSERT_EQ(core->Modes.CurrentMode, screen::kDisplaySelect);
    shell.calls.clear();
    Send(kFnKeypad, c.key);
    EXPECT_EQ(Index(), c.layout);
    ASSERT_FALSE(shell.calls.empty());
    EXPECT_EQ(shell.calls.front(), "layout " + std::to_string(c.layout) + " close");
    EXPECT_EQ(core->Modes.CurrentMode, screen::kMain);
    EXPECT_NE(core->Display.DisplayMode, 21u) << "no message";
    EXPECT_EQ(core->Entry.TypedNumber, keypad::kNoNumber);
  }
}

TEST_F(DisplaySelectScreen, NextAndPrevStepTheDialogButNotPastTheEnds) {
  shell.calls.clear();
  Send(kFnPrevNext, 1);
  EXPECT_EQ(Index(), 8u);
  Send(kFnPrevNext, 0);
  EXPECT_EQ(Index(), 7u);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"step 40", "step 38"}));

  shell.calls.clear();
  show_header.Display.select_index = 10;
  Send(kFnPrevNext, 1);
  EXPECT_EQ(Index(), 10u);
  show_header.Display.select_index = 0;
  Send(kFnPrevNext, 0);
  EXPECT_EQ(Index(), 0u);
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_EQ(core->Modes.CurrentMode, screen::kDisplaySelect);
}

TEST_F(DisplaySelectScreen, SelectionKeysPointAtALayoutThatEnterApplies) {
  shell.calls.clear();
  Send(kFnSelectionKind, 1);  // ML
  EXPECT_EQ(Index(), 2u);
  Send(kFnQlist);
  EXPECT_EQ(Index(), 5u);
  EXPECT_TRUE(shell.calls.empty());
  Send(kFnEnter);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"step 13", "layout 5", "dismiss"}));
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMain);
}

TEST_F(DisplaySelectScreen, InfoTextTellsTheWays) {
  core->InfoText.Clear();
  CSystem::Of(*core).ShowDisplaySelectHelp();
  const std::string text(core->InfoText.Text());
  EXPECT_EQ(text.rfind("Display Select:\n- For direct selection", 0), 0u);
  EXPECT_NE(text.find("- To apply press OK or ENTER key.\n"), std::string::npos);
}

}  // namespace

namespace {

// The dialog's OK, clicked with the mouse, lays the view out and takes the
// console home without the screen's keys: RESET in the editor then puts that
// layout back, not the one the keys pointed at.
TEST_F(DisplaySelectScreen, ResetInTheEditorKeepsTheLayoutTheMouseChose) {
  show_header.Display.layout = 4;
  core->GoToMode(screen::kMain, 0, 1);
  core->GoToMode(screen::kEditor, 0, 1);
  shell.calls.clear();
  Send(kFnReset);
  ASSERT_GE(shell.calls.size(), 2u);
  EXPECT_EQ(shell.calls[0], "close map");
  EXPECT_EQ(shell.calls[1], "layout 4");
}

}  // namespace
