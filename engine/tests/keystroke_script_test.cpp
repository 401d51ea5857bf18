#include "engine/keystroke_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/tests/temp_dir.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class KeystrokeScriptTest : public ::testing::Test {
 protected:
  void Record(std::initializer_list<InputEvent> events) {
    script.SetMode(CKeystrokeScript::kRecord);
    for (const InputEvent& e : events) script.OnHandledEvent(e);
    script.SetMode(CKeystrokeScript::kOff);
    script.EndRecording();
  }
  // The events pushed on each of `ticks` timer ticks, with their tick.
  std::vector<std::pair<int, InputEvent>> Play(int ticks) {
    std::vector<std::pair<int, InputEvent>> pushed;
    script.SetMode(CKeystrokeScript::kPlay);
    for (int t = 0; t < ticks; ++t)
      script.PlayStep([&](const InputEvent& e) { pushed.push_back({t, e}); });
    return pushed;
  }

  kelvo::testing::TempDir dir;
  CKeystrokeScript script{dir.path()};
  const InputEvent a{12, 1, -3, 1};
  const InputEvent b{56, 7, 255, 0x10};
};

TEST_F(KeystrokeScriptTest, RecordsRawEventsAndPlaysThemEveryFourthTickOverAndOver) {
  Record({a, b});
  const std::string file = Bytes(dir.path() / "script.000");
  ASSERT_EQ(file.size(), 32u);
  // Access codes typed while recording are in it: its owner alone reads it.
  EXPECT_EQ(fs::status(dir.path() / "script.000").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const auto first = a.Encode();
  EXPECT_EQ(file.substr(0, 16), std::string(first.begin(), first.end()));
  // 400 ms apart; the step after the last finds the end, so the first comes
  // again 800 ms after the last.
  const auto pushed = Play(17);
  ASSERT_EQ(pushed.size(), 4u);
  EXPECT_EQ(pushed[0], std::make_pair(0, a));
  EXPECT_EQ(pushed[1], std::make_pair(4, b));
  EXPECT_EQ(pushed[2], std::make_pair(12, a));
  EXPECT_EQ(pushed[3], std::make_pair(16, b));
}

TEST_F(KeystrokeScriptTest, ANewRecordingStartsANewFile) {
  Record({a, b});
  Record({b});
  EXPECT_EQ(Bytes(dir.path() / "script.000").size(), 16u);
  const auto pushed = Play(1);
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0].second, b);
}

TEST_F(KeystrokeScriptTest, DeleteWaitsForTheNextHandledEvent) {
  Record({a});
  script.SetMode(CKeystrokeScript::kDelete);
  EXPECT_TRUE(fs::exists(dir.path() / "script.000"));
  script.OnHandledEvent(b);
  EXPECT_FALSE(fs::exists(dir.path() / "script.000"));
  EXPECT_EQ(script.Mode(), CKeystrokeScript::kOff);
  // Playing without a file gives nothing; an unknown mode is refused.
  EXPECT_TRUE(Play(8).empty());
  EXPECT_FALSE(script.SetMode(4));
  EXPECT_EQ(script.Mode(), CKeystrokeScript::kPlay);
}

TEST_F(KeystrokeScriptTest, ALinkInPlaceOfTheFileIsNotWrittenThrough) {
  const fs::path target = dir.path() / "elsewhere";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, dir.path() / "script.000");
  Record({a, b});
  EXPECT_EQ(Bytes(target), "keep");
  EXPECT_TRUE(Play(8).empty());
}

}  // namespace
}  // namespace kelvo
