#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "tables/help_texts.h"

namespace {

struct PopupShell : NullShellPort {
  std::vector<std::string> popups;
  int closes = 0;
  void ShowViewText(const char* text) override { popups.push_back(text); }
  void CloseViewPopup() override { ++closes; }
};

constexpr std::uint8_t kStore = 74;  // has a help text
constexpr std::uint8_t kTyped = 11;  // a typed character: no screen but the text entry takes it
constexpr std::uint8_t kDirectGo = 42;  // a common key's route takes it, no row names its help
constexpr std::uint8_t kUntaken = 61;  // no screen takes it and no row names its help

class HelpTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    deps.shell = &shell;
    core = std::make_unique<CConsoleCore>(deps);
    core->GenericHandler = [](CConsoleCore&, InputEvent*) { return msg::NotTaken; };
    core->ModeHandler = [this](CConsoleCore&, InputEvent* e) -> MessageCode {
      if (e->code == kUntaken) return msg::NotTaken;
      acted.push_back(e->code);
      return msg::Done;
    };
  }

  void Press(std::uint8_t code) {
    InputEvent e{code, 0, 0, event_flags::kKeyEvent};
    core->DispatchInputEvent(&e);
  }

  PopupShell shell;
  ConsoleCoreDeps deps;
  std::unique_ptr<CConsoleCore> core;
  std::vector<std::uint8_t> acted;
};

}  // namespace

TEST_F(HelpTextTest, OnlyTextsWithThePrefixAreShown) {
  core->Help.State = 1;
  core->InfoText.SetText("before");
  for (const char* bad : {static_cast<const char*>(nullptr), "", "Help", "STORE"}) {
    EXPECT_EQ(core->ShowHelpText(bad), msg::Error);
    EXPECT_EQ(core->Help.State, 1u);
    EXPECT_EQ(core->InfoText.Text(), "before");
  }
  EXPECT_TRUE(shell.popups.empty());
  core->Screen.MessageArea.SetText("old message");
  EXPECT_EQ(core->ShowHelpText("Help:STORE\nstores"), msg::Done);
  EXPECT_TRUE(core->Screen.MessageArea.Empty());
  EXPECT_EQ(core->Help.State, 2u);
  EXPECT_EQ(core->InfoText.Text(), "STORE\nstores");
  EXPECT_EQ(shell.popups, std::vector<std::string>{"STORE\nstores"});
}

TEST_F(HelpTextTest, KeyWithHelpTextShowsItAndTheNextKeyActs) {
  core->Help.State = 1;  // HELP pressed
  Press(kStore);
  EXPECT_EQ(core->Help.State, 2u);
  EXPECT_EQ(core->InfoText.Text().rfind("SRTOR:\n", 0), 0u);
  EXPECT_TRUE(acted.empty());  // nothing stored

  Press(kTyped);  // closes the text and acts
  EXPECT_EQ(core->Help.State, 0u);
  EXPECT_TRUE(core->InfoText.Empty());
  EXPECT_EQ(acted, std::vector<std::uint8_t>{kTyped});
}

TEST_F(HelpTextTest, TheKeyThatClosesTheTextTakesItsPopupDown) {
  core->Help.State = 1;
  Press(kStore);
  ASSERT_EQ(shell.popups.size(), 1u);
  // The key answers with a message, which stays until the next key: the
  // help text must not stand over the grids meanwhile.
  Press(kUntaken);
  EXPECT_EQ(core->Help.State, 0u);
  EXPECT_EQ(shell.closes, 1);
}

// The defaults come from the key routes, without a handler: "no help" for a
// key the main screen leaves to a common route, "not valid" for a key no
// route takes.
TEST_F(HelpTextTest, KeyWithoutHelpTextGetsTheDefaults) {
  core->Help.State = 1;
  Press(kDirectGo);
  EXPECT_EQ(core->InfoText.Text(), "No help exists for this key in current system state");
  EXPECT_EQ(core->Help.State, 2u);

  Press(kTyped);
  core->Help.State = 1;
  Press(kUntaken);
  EXPECT_EQ(core->InfoText.Text(), "Key is not valid in current system state");
  core->Help.State = 1;
  Press(kTyped);
  EXPECT_EQ(core->InfoText.Text(), "Key is not valid in current system state");
  EXPECT_EQ(acted, std::vector<std::uint8_t>{kTyped}) << "only the key that closed a help text ran";
}
