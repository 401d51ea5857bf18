// One console per root folder, and the panel link that reaches it: a second
// console, a second panel and connections that hang about must not take the
// show or the console from the one that is running.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/link/link_transport.h"
#include "panel/panel_startup.h"
#include "platform/link/panel_link.h"
#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
namespace fs = std::filesystem;

std::string FileText(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A scene stored on playback 1 is in the warm image once this returns.
void StoreSceneOnPlaybackOne(FlowConsole& console) {
  flow::SwitchArtNetOn(console);
  console.Keys("Chan 1 Full");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  const fs::path image = console.Folders().Root() / "shows" / "0.bin" / "warmdata.bin";
  const auto before = fs::file_time_type::clock::now();
  console.Keys("Store 1 PB1");
  ASSERT_TRUE(console.WaitForText("SCENE STORED")) << console.Describe();
  ASSERT_TRUE(console.WaitFor([&] {
    std::error_code ec;
    return fs::last_write_time(image, ec) > before && !ec;
  })) << "no warm image after the store";
}

// A second console on a root that a console runs on ends at once and says
// why, whether it shares the first one's link folder or has its own, and so
// does one on another root whose shows folder is the first one's; the first
// one's show is untouched, and the scene stored on it plays after a restart.
TEST(OneConsolePerRoot, ASecondConsoleOnTheSameRootRefusesToStart) {
  FlowConsole first;
  ASSERT_TRUE(first.Started()) << first.Describe();
  StoreSceneOnPlaybackOne(first);

  flow::World ownLinks;  // another link folder, the same root
  ASSERT_TRUE(ownLinks.Set("KELVO_ROOT", first.Folders().Root().string() + "/"));
  flow::World sharedShows;  // another root, its shows folder a link to the first one's
  fs::create_directory_symlink(first.Folders().Root() / "shows", sharedShows.Root() / "shows");
  struct Case {
    const char* what;
    const flow::World* world;
    fs::path named;  // the folder the refusal names
  } const cases[] = {
      {"shared link folder", &first.Folders(), first.Folders().Root()},
      {"own link folder", &ownLinks, first.Folders().Root()},
      {"shows folder linked", &sharedShows, sharedShows.Root() / "shows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path log = ownLinks.Base() / "second.err";
    flow::ConsoleProcess second;
    second.Start(*c.world, log);
    EXPECT_EQ(second.WaitForExit(flow::kDeadline), 1) << FileText(log);
    const std::string said = FileText(log);
    EXPECT_NE(said.find("another console"), std::string::npos) << said;
    EXPECT_NE(said.find(c.named.string()), std::string::npos) << said;
  }

  ASSERT_TRUE(first.Running());
  ASSERT_TRUE(first.Restart()) << first.Describe();
  first.Fader(0, 255);
  EXPECT_TRUE(first.WaitForLevel(1, 255)) << "the stored scene after a restart\n" << first.Describe();
  EXPECT_EQ(first.Quit(), 0);
}

// Connections that said something once and then fell silent take the
// window's every place in turn: each newcomer still gets in, the attached
// panel keeps its place, and a panel that comes afresh attaches and drives
// the console.
TEST(OneConsolePerRoot, SilentConnectionsGiveWayToANewcomer) {
  using namespace kelvo::link;
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  const std::string linkDir = console.Folders().LinkDir().string();
  std::vector<std::unique_ptr<LinkConnection>> silent;
  const std::vector<std::uint8_t> record(kFaderRecordSize, 0);
  for (std::size_t i = 0; i < kMaxLinkConnections; ++i) {
    auto c = FindWindow(linkDir, kSystemWindowClass, kSystemWindowCaption, nullptr, {},
                        LinkTimeouts::PanelToConsole());
    ASSERT_TRUE(c) << "connection " << i;
    EXPECT_TRUE(c->Channel()->Send(window_id::System, wm::CopyData, window_id::PanelForm, 0, record))
        << "connection " << i << " was kept out";
    silent.push_back(std::move(c));
  }
  console.Keys("Chan 1");
  EXPECT_TRUE(console.WaitForCommandLine("Chn 1")) << "the attached panel\n" << console.Describe();
  ASSERT_TRUE(console.Start()) << "a panel attaching afresh\n" << console.Describe();
  console.Keys("2");
  EXPECT_TRUE(console.WaitForCommandLine("Chn 12")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A second panel that comes while one is attached is refused: it gets no
// screen, and its close leaves the console running under the first one.
TEST(OneConsolePerRoot, ASecondPanelIsRefusedAndCannotCloseTheConsole) {
  using namespace kelvo::link;
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  LinkThreadQueue secondQueue;
  int secondScreens = 0;
  auto second = FindWindow(console.Folders().LinkDir().string(), kSystemWindowClass,
                           kSystemWindowCaption, &secondQueue,
                           [&](const LinkMessage& m) {
                             secondScreens += m.message == wm::LcdFrame;
                             return std::int64_t{0};
                           },
                           LinkTimeouts::PanelToConsole());
  ASSERT_TRUE(second);
  const RemoteWindow system{second->Channel(), window_id::System};
  EXPECT_FALSE(kelvo::panel::AttachConsole(system));
  console.Keys("Chan 1");
  EXPECT_TRUE(console.WaitForCommandLine("Chn 1")) << console.Describe();
  secondQueue.Pump();
  EXPECT_EQ(secondScreens, 0) << "the screen went to the second panel";

  system.Send(wm::Close, 0, 0);
  console.Keys("2");
  EXPECT_TRUE(console.WaitForCommandLine("Chn 12")) << "the console closed under the first panel\n"
                                                    << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
