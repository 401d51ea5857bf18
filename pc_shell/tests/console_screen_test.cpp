#include <gtest/gtest.h>

#include <cstring>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "engine/console_system.h"
#include "pc_shell/console_screen_source.h"
#include "pc_shell/tests/screen_test_util.h"
#include "platform/clock.h"

using screen_test::ReadText;

namespace {

TEST(ConsoleScreenSource, ReadsSoftKeysWheelsCellsAndMessageOfTheCore) {
  CConsoleCore core{ConsoleCoreDeps{}};
  std::strcpy(core.SoftKeys[3].Label, "Scenes");
  core.SoftKeys[3].Function = 0x12;
  core.SoftKeys[3].Marks = 7;
  core.SoftKeys[3].Label[25] = 4;  // event flags behind the text
  std::memset(core.WheelSlots[1].Label, 'w', sizeof core.WheelSlots[1].Label);
  core.Grid.Rows = 5;
  core.Grid.Columns = 4;
  core.MessageArea.SetText("HELLO");

  ConsoleScreenSource source(core);
  ScreenContent content;
  source.ReadScreen(content);
  EXPECT_STREQ("Scenes", content.SoftKeys[3].Label);
  EXPECT_EQ(0x12u, content.SoftKeys[3].FunctionCode);
  EXPECT_EQ(7, content.SoftKeys[3].Style);
  EXPECT_EQ(std::string(25, 'w'), content.Wheels[1].Label) << "cut before the flag byte";
  EXPECT_EQ(&core.MessageArea, content.Message);
  EXPECT_EQ(20u, content.Grid.CellCount());
  EXPECT_EQ(1, content.SideColumnsFree);
  core.SoftKeys[8].Function = 1;
  source.ReadScreen(content);
  EXPECT_EQ(0, content.SideColumnsFree);
}

TEST(ConsoleScreenSource, SystemPaintsTheCoreScreen) {
  NullShellPort shell;
  kelvo::ManualClock clock{0};
  CConsoleSystem system(shell, clock);
  {
    // The console threads run: change what they share under the console lock.
    system.Core().Mutex.Lock();
    system.Core().MessageArea.SetText("READY");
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
