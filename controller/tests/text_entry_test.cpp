#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "tables/screen_records.h"

namespace {

class TextEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    deps.shell = &shell;
    core = std::make_unique<CConsoleCore>(deps);
    core->GoToMode(screen::kTextEntry, 0, 1);
  }

  // k: 0..8 the multi-tap keys, 'L'/'R' the cursor, '<' backspace, any
  // other character typed on the keyboard.
  void Keys(const std::string& keys) {
    for (char k : keys) {
      InputEvent e{};
      e.flags = event_flags::kKeyEvent;
      if (k >= '0' && k <= '8') {
        e.code = kFnLetters;
        e.argument = static_cast<std::uint32_t>(k - '0');
        EXPECT_EQ(core->OnMultiTapKey(&e), msg::Done);
      } else if (k == 'L' || k == 'R') {
        e.code = kFnNext;
        e.argument = k == 'R' ? 1 : 0;
        EXPECT_EQ(core->MoveTextCursor(&e), msg::Done);
      } else {
        e.code = kFnCharacter;
        e.argument = k == '<' ? 8u : static_cast<std::uint32_t>(static_cast<unsigned char>(k));
        e.flags = 0;  // the PC keyboard sends no press bit
        EXPECT_EQ(core->OnTextCharacter(&e), msg::Done);
      }
    }
  }
  std::string Shown() { return std::string(core->EntryText.Text()); }
  void Expire() {
    core->Ready = 1;
    std::uint8_t requests = 0;
    for (int i = 0; i < 10; ++i) core->RefreshDisplays(&requests);
  }

  NullShellPort shell;
  ConsoleCoreDeps deps;
  std::unique_ptr<CConsoleCore> core;
};

TEST_F(TextEntryTest, MultiTapLettersCycleThroughTheKeysLabel) {
  struct Case {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"0", "a<"},
      {"00", "b<"},
      {"0000", "1<"},
      {"00000", "a<"},     // past the label's end the first letter again
      {"001", "bd<"},      // another key starts a new letter
      {"88", "z<"},
      {"8888", "0<"},
      {"0a", "aa>"},       // a typed character closes the letter
      {"0R0", "aa<"},      // the cursor step closes it too
  };
  for (const Case& c : cases) {
    SetUp();
    Keys(c.keys);
    EXPECT_EQ(Shown(), c.shown) << c.keys;
  }
}

TEST_F(TextEntryTest, CountDownTakesTheOpenLetter) {
  Keys("00");
  Expire();
  EXPECT_EQ(Shown(), "b>");
  Keys("0");
  EXPECT_EQ(Shown(), "ba<") << "the same key after the count-down starts a new letter";
}

TEST_F(TextEntryTest, CursorEditsInsideTheText) {
  Keys("abcLL");
  EXPECT_EQ(Shown(), "a>bc");
  Keys("x");
  EXPECT_EQ(Shown(), "ax>bc");
  Keys("<<<");
  EXPECT_EQ(Shown(), ">bc") << "backspace at the start changes nothing";
  Keys("LRRRR");
  EXPECT_EQ(Shown(), "bc>") << "the cursor stays within the text";
}

TEST_F(TextEntryTest, ReleasesNeitherTapNorEndTheEntry) {
  InputEvent release{kFnLetters, 0, 0, 0};
  EXPECT_EQ(core->OnMultiTapKey(&release), msg::Done);
  EXPECT_EQ(Shown(), "");
  InputEvent text_release{kFnText, 0, 0, 0};
  EXPECT_EQ(core->FinishTextEntry(&text_release), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kTextEntry);
}

TEST_F(TextEntryTest, AnotherKeyEndsTheEntryAndActsAgain) {
  Keys("ab");
  InputEvent e{kFnScene, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(core->FinishTextEntry(&e), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
  EXPECT_EQ(core->Dispatch.RedispatchFlag, 1);
  EXPECT_TRUE(core->EntryText.Empty());
}

// Each character from the PC keyboard reaches the screen with the next
// refresh, as does a BackSpace and the "<--" soft key.
TEST_F(TextEntryTest, EveryTypedCharacterIsRedrawn) {
  core->Ready = 1;
  core->Display.DisplayMode = 20;  // as the TEXT key left it
  std::uint8_t requests = 0;
  core->RefreshDisplays(&requests);
  const auto type = [&](std::uint32_t c) {
    InputEvent e{kFnCharacter, c, 0, 0};
    core->DispatchInputEvent(&e);
    core->RefreshDisplays(&requests);
    return std::string(core->Screen.MessageArea.Text);
  };
  EXPECT_EQ(type('F'), "F>");
  EXPECT_EQ(type('o'), "Fo>");
  EXPECT_EQ(type('x'), "Fox>");
  EXPECT_EQ(type(8), "Fo>");
  InputEvent back_soft_key{kFnCharacter, 8, 0, event_flags::kKeyEvent};
  core->DispatchInputEvent(&back_soft_key);
  core->RefreshDisplays(&requests);
  EXPECT_STREQ(core->Screen.MessageArea.Text, "F>");
}

}  // namespace
