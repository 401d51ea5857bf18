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
// why, whether it shares the first one's link folder or has its own; the
// first one's show is untouched, and the scene stored on it plays after a
// restart.
TEST(OneConsolePerRoot, ASecondConsoleOnTheSameRootRefusesToStart) {
  FlowConsole first;
  ASSERT_TRUE(first.Started()) << first.Describe();
  StoreSceneOnPlaybackOne(first);

  flow::World ownLinks;  // another link folder, the same root
  ASSERT_TRUE(ownLinks.Set("KELVO_ROOT", first.Folders().Root().string() + "/"));
  const flow::World* worlds[] = {&first.Folders(), &ownLinks};
  for (const flow::World* world : worlds) {
    SCOPED_TRACE(world == &ownLinks ? "own link folder" : "shared link folder");
    const fs::path log = ownLinks.Base() / "second.err";
    flow::ConsoleProcess second;
    second.Start(*world, log);
    EXPECT_EQ(second.WaitForExit(flow::kDeadline), 1) << FileText(log);
    const std::string said = FileText(log);
    EXPECT_NE(said.find("another console"), std::string::npos) << said;
    EXPECT_NE(said.find(first.Folders().Root().string()), std::string::npos) << said;
  }

  ASSERT_TRUE(first.Running());
  ASSERT_TRUE(first.Restart()) << first.Describe();
  first.Fader(0, 255);
  EXPECT_TRUE(first.WaitForLevel(1, 255)) << "the stored scene after a restart\n" << first.Describe();
  EXPECT_EQ(first.Quit(), 0);
}

}  // namespace
