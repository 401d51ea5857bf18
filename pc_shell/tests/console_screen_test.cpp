#include <gtest/gtest.h>

#include <cstring>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "controller/keypad_entry.h"
#include "controller/shell_port.h"
#include "platform/clock.h"
#include "renderer/tests/screen_test_util.h"
#include "controller/screens/console_screen_source.h"
#include "tables/screen_records.h"

using screen_test::ReadText;

namespace {

TEST(ConsoleScreenSource, ReadsSoftKeysWheelsCellsAndMessageOfTheCore) {
  CConsoleCore core{ConsoleCoreDeps{}};
  std::strcpy(core.Screen.SoftKeys[3].Label, "Scenes");
  core.Screen.SoftKeys[3].Function = 0x12;
  core.Screen.SoftKeys[3].Marks = 7;
  core.Screen.SoftKeys[3].Label[25] = 4;  // event flags behind the text
  std::memset(core.Screen.WheelSlots[1].Label, 'w', sizeof core.Screen.WheelSlots[1].Label);
  core.Screen.Grid.Rows = 5;
  core.Screen.Grid.Columns = 4;
  core.Screen.MessageArea.SetText("HELLO");

  ConsoleScreenSource source(core);
  ScreenContent content;
  source.ReadScreen(content);
  EXPECT_STREQ("", content.Message.Text) << "nothing before the core publishes";
  EXPECT_TRUE(core.PublishScreen());
  EXPECT_FALSE(core.PublishScreen()) << "the same screen again";
  source.ReadScreen(content);
  EXPECT_STREQ("Scenes", content.SoftKeys[3].Label);
  EXPECT_EQ(0x12u, content.SoftKeys[3].FunctionCode);
  EXPECT_EQ(7, content.SoftKeys[3].Style);
  EXPECT_EQ(std::string(25, 'w'), content.Wheels[1].Label) << "cut before the flag byte";
  EXPECT_STREQ("HELLO", content.Message.Text);
  EXPECT_EQ(20u, content.Grid.CellCount());
  EXPECT_EQ(1, content.SideColumnsFree);
  core.Screen.SoftKeys[8].Function = 1;
  core.PublishScreen();
  source.ReadScreen(content);
  EXPECT_EQ(0, content.SideColumnsFree);
}

TEST(ConsoleScreenSource, PaintingLeavesTheCoresMessageAlone) {
  CConsoleCore core{ConsoleCoreDeps{}};
  core.Screen.MessageArea.SetText("one\ntwo\nthree");
  core.Screen.MessageArea.FirstShownLine = 7;  // past the end: the painter shows less
  core.PublishScreen();
  ConsoleScreenSource source(core);
  CScreenPainter painter;
  painter.SetSource(&source);
  ScreenSurface screen;
  painter.Paint(screen);
  EXPECT_EQ("three", ReadText(screen, 0, 30, 5));
  // The scroll it worked out is its own; the console's fields are the
  // engine thread's.
  EXPECT_EQ(7u, core.Screen.MessageArea.FirstShownLine);
  EXPECT_EQ(0u, core.Screen.MessageArea.FirstShownOffset);
  EXPECT_EQ(0u, core.Screen.MessageArea.ReachedOffset);
}

TEST(ConsoleScreenSource, TypedNumberReachesThePaintedCommandLine) {
  CConsoleCore core{ConsoleCoreDeps{}};
  ConsoleScreenSource source(core);
  CScreenPainter painter;
  painter.SetSource(&source);
  ScreenSurface screen;
  painter.Paint(screen);
  EXPECT_EQ(">  ", ReadText(screen, 1, 181, 3)) << "the prompt of a fresh core";

  // Digits on the keypad of a screen that types them: the next refresh
  // composes them into the line and asks for the lines to be painted again.
  core.GoToMode(screen::kScene, 0, 1);
  for (std::uint32_t digit : {4u, 2u}) {
    InputEvent key{kFnKeypad, keypad::kDigit0 + digit, 0, event_flags::kKeyEvent};
    core.DispatchInputEvent(&key);
  }
  std::uint8_t requests = 0;
  core.RefreshDisplays(&requests);
  EXPECT_STREQ("> 42", core.Screen.CommandLine.Text());
  EXPECT_TRUE(requests & repaint::kTextLines);
  painter.RequestScreenRepaint(requests);
  painter.Paint(screen);
  EXPECT_EQ("> 42 ", ReadText(screen, 1, 181, 5));

  // While a long operation runs the bar covers the line; the centred line
  // comes back when it ends.
  core.ProgressFlag = 1;
  painter.RequestScreenRepaint(repaint::kTextLines);
  painter.Paint(screen);
  EXPECT_EQ(1u, painter.ProgressCounter());
  core.ProgressFlag = 0;
  core.Display.CommandLineCentred = 1;
  core.Screen.CommandLine.Clear(0, "MID");
  core.PublishScreen();
  painter.RequestScreenRepaint(repaint::kTextLines);
  painter.Paint(screen);
  EXPECT_EQ("MID", ReadText(screen, 1 + 18 * 8, 181, 3));
}

TEST(ConsoleScreenSource, SystemPaintsTheCoreScreen) {
  NullShellPort shell;
  kelvo::ManualClock clock{0};
  CConsoleSystem system(shell, clock);
  {
    // The console threads run: change what they share under the console lock,
    // in the message area too, so the refresh's composition keeps it.
    system.Core().Mutex.Lock();
    system.Core().InfoText.SetText("READY");
    system.Core().Screen.MessageArea.SetText("READY");
    system.Core().PublishScreen();
    system.Core().Mutex.Unlock();
  }
  system.PaintScreen(0);
  ScreenSurface image;
  system.CopyScreenImage(image);
  EXPECT_EQ("READY", ReadText(image, 0, 30, 5)) << "the wide area: no side keys yet";
  EXPECT_EQ(kColourBlack, image.At(319, 239)) << "framed";

  system.ShowFullText("Loading show");
  system.CopyScreenImage(image);
  EXPECT_EQ("Loading show", ReadText(image, 0, 0, 12));
}

}  // namespace
