// The settings sheet's pages load from and apply to the settings record.
#include <gtest/gtest.h>

#include "pc_shell/settings_pages.h"
#include "show_data/show_header.h"

namespace {

namespace flag = kelvo::SystemFlag;

// A set ObjectInfo flag loads as object_info 0, and object_info 1 clears it on apply: page and
// record hold opposite senses.
TEST(SettingsPages, BehaviorInvertsObjectInfoAndKeepsOtherFlags) {
  kelvo::ShowHeader h;
  h.SystemFlags = flag::Track | flag::ObjectInfo | flag::Smpte;
  BehaviorPage page;
  page.LoadSettings(h);
  EXPECT_EQ(page.track, 1);
  EXPECT_EQ(page.object_info, 0);
  page.object_info = 1;
  // fader_go_off_zero sets FaderBO on apply, while Track and Smpte come through untouched.
  page.fader_go_off_zero = 1;
  page.ApplySettings(h);
  EXPECT_EQ(h.SystemFlags.load(), flag::Track | flag::FaderBO | flag::Smpte);
  page.object_info = 0;
  page.ApplySettings(h);
  EXPECT_TRUE(h.HasFlag(flag::ObjectInfo));
}

TEST(SettingsPages, DefaultsTimesAndHomeScene) {
  kelvo::ShowHeader h;
  DefaultsPage page;
  // Nothing is loaded, so pattern keeps its -1.
  EXPECT_FALSE(page.LoadSettings(false, h));  // no console: nothing loaded
  EXPECT_EQ(page.pattern, -1);

  h.DefaultTime[kelvo::TimeKind::Scene] = 250;
  h.Curve = 7;  // no button
  ASSERT_TRUE(page.LoadSettings(true, h));
  // Times are in hundredths: 250 splits into 0 minutes, 2 seconds and 5 tenths.
  EXPECT_EQ(page.object_time, (std::array<std::string, 3>{"0", "2", "5"}));
  EXPECT_EQ(page.curve, -1);
  EXPECT_EQ(page.home_scene, 0);
  EXPECT_EQ(page.scene, "0");

  page.system_time = {"1", "30", "5"};
  page.home_scene = 1;
  page.scene = "12";
  auto stored = [](std::uint32_t n) { return n == 3; };
  page.ApplySettings(h, stored);
  // 1 minute, 30 seconds and 5 tenths give 1 * 6000 + 30 * 100 + 5 * 10 = 9050.
  EXPECT_EQ(h.Time, 9050u);
  EXPECT_EQ(h.HomeScene, 0xFFFFFFFFu);  // scene 12 is not stored
  page.scene = "3";
  page.ApplySettings(h, stored);
  // Scene 3 passes the stored check and is kept as the home scene.
  EXPECT_EQ(h.HomeScene, 3u);
  page.system_time = {"x", "", "2"};  // no number reads 0
  page.ApplySettings(h, stored);
  // Only the tenths count: 2 * 10 = 20.
  EXPECT_EQ(h.Time, 20u);
}

TEST(SettingsPages, IoStoresTheLowByteOfAPortAndValidatesItsRanges) {
  kelvo::ShowHeader h;
  IoPage page;
  page.LoadSettings(h);
  EXPECT_EQ(page.vc_port[0], "1");
  page.vc_port[0] = "300";
  page.frames = "25";
  page.LoadDefaults();
  ASSERT_TRUE(page.Validate());
  page.ApplySettings(h);
  // Port 300 keeps its low byte, 300 - 256 = 44; LoadDefaults left the typed port and frames in
  // place.
  EXPECT_EQ(h.VC[0], 44);
  EXPECT_EQ(h.Midi_Chan, 1);
  EXPECT_EQ(h.Midi_Ofst, 36);
  for (const char* frames : {"0", "51", "x", ""}) {
    page.frames = frames;
    EXPECT_FALSE(page.Validate()) << frames;
  }
  page.frames = "50";
  page.offset = "65";
  // Frames 50 passes, but offset 65 is out of range.
  EXPECT_FALSE(page.Validate());
}

TEST(SettingsPages, TeachingTogglesTheClock) {
  SmpteClockBytes clock{0, 0, 0, 1234};
  TeachSmpte(clock);
  // The first teach sets enabled, running and teach and zeroes the time; the second clears all
  // three.
  EXPECT_EQ(clock.enabled + clock.running + clock.teach, 3);
  EXPECT_EQ(clock.time_ms, 0);
  TeachSmpte(clock);
  EXPECT_EQ(clock.enabled + clock.running + clock.teach, 0);
}

}  // namespace
