// The console thread's "System" window, reached over the panel link.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/console_state.h"
#include "controller/shell_port.h"
#include "pc_shell/console_thread.h"
#include "platform/clock.h"
#include "platform/link/panel_link.h"

using namespace kelvo::link;

namespace {

// Every test of this program keeps its link sockets in a folder of its own.
class LinkFolderEnvironment : public ::testing::Environment {
 public:
  // Runs once before any test of the program. mkdtemp replaces the XXXXXX in tmpl in place and
  // creates the folder. KELVO_LINK_DIR then names a "link" folder inside it, which
  // FindSystemWindow reads back below.
  void SetUp() override {
    char tmpl[] = "/tmp/kelvo-shell-test-XXXXXX";
    folder_ = mkdtemp(tmpl);
    setenv("KELVO_LINK_DIR", (folder_ + "/link").c_str(), 1);
  }
  // Runs once after every test, removing the folder together with any sockets left in it.
  void TearDown() override { std::filesystem::remove_all(folder_); }

 private:
  // The path mkdtemp returned, kept so that TearDown can remove it.
  std::string folder_;
};
// Registering at namespace scope makes gtest wrap every test in this environment without a main of
// its own. gtest takes ownership of the object, and the pointer is kept only so that the call runs
// during static initialisation.
[[maybe_unused]] auto* const g_linkFolder =
    ::testing::AddGlobalTestEnvironment(new LinkFolderEnvironment);

// Yields an empty pointer when no System window listens in the folder. The tests use that to prove
// the window is absent before Start and after the console closes.
std::unique_ptr<LinkConnection> FindSystemWindow() {
  return FindWindow(std::getenv("KELVO_LINK_DIR"), kSystemWindowClass, kSystemWindowCaption,
                    nullptr, nullptr, LinkTimeouts::PanelToConsole());
}

}  // namespace

// A PanelKey with Store must be answered with 0. A Close from the panel must bring the console
// down before its own reply reaches the panel.
TEST(ConsoleThreadLink, SystemWindowListensWhileTheConsoleRunsAndClosesItDown) {
  NullShellPort shell;
  kelvo::ManualClock clock;
  ConsoleThread console(shell, clock);
  std::atomic<int> mainWindowClosed{0};
  SystemWindowHooks hooks;
  hooks.closeMainWindow = [&] { ++mainWindowClosed; };
  console.SetWindowHooks(hooks);
  EXPECT_FALSE(FindSystemWindow());

  ASSERT_TRUE(console.Start());
  EXPECT_TRUE(console.Running());
  auto panel = FindSystemWindow();
  ASSERT_TRUE(panel);
  const RemoteWindow system{panel->Channel(), window_id::System};
  EXPECT_EQ(system.Send(panel_msg::PanelKey, PanelKeyWParam(panel_key::Store, 1), 0).value_or(-1), 0);

  // The panel quits: the console goes down before the reply comes back.
  EXPECT_EQ(system.Send(wm::Close, 0, 0).value_or(-1), 0);
  // By the time Close has been answered, the global system pointer is already cleared and the
  // close hook has run exactly once.
  EXPECT_EQ(TheConsoleSystem.load(), nullptr);
  EXPECT_EQ(mainWindowClosed.load(), 1);
  // Stop after the console has already closed itself still ends with the console not running and
  // the window gone.
  console.Stop();
  EXPECT_FALSE(console.Running());
  EXPECT_FALSE(FindSystemWindow());
}

// With no Close message from a panel, Stop alone must run the close hook once and clear the global
// pointer.
TEST(ConsoleThreadLink, StopTakesTheSameClosePath) {
  NullShellPort shell;
  kelvo::ManualClock clock;
  ConsoleThread console(shell, clock);
  std::atomic<int> mainWindowClosed{0};
  SystemWindowHooks hooks;
  hooks.closeMainWindow = [&] { ++mainWindowClosed; };
  console.SetWindowHooks(hooks);
  ASSERT_TRUE(console.Start());
  console.Stop();
  EXPECT_EQ(mainWindowClosed.load(), 1);
  EXPECT_EQ(TheConsoleSystem.load(), nullptr);
  EXPECT_FALSE(FindSystemWindow());
}
