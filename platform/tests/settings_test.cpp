/*
 * Tests the Settings store: an INI file under the XDG config folder, keys written as
 * "section/name", in-place rewriting by Set, and environment variables overriding the file. It
 * also covers the folder and device helpers built on it. The SettingsTest fixture saves and clears
 * the listed environment variables, points the XDG config and data folders into a TempDir, and
 * reloads the process-wide Settings instance both before and after each test. Separate Settings
 * objects opened on the same file stand in for other programs reading or writing it.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/tests/temp_dir.h"
#include "platform/udp_socket.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// Points the process's settings and data folders into a fresh folder and
// clears the overrides, restoring everything afterwards.
class SettingsTest : public ::testing::Test {
 protected:
  // These are the variables a test sets or that could change a result. All of them are saved and
  // restored, and all but HOME are cleared.
  static constexpr const char* kVars[] = {"XDG_CONFIG_HOME",
                                          "XDG_DATA_HOME",
                                          "XDG_RUNTIME_DIR",
                                          "KELVO_ROOT",
                                          "KELVO_MEDIUM",
                                          "KELVO_LINK_DIR",
                                          "KELVO_NET_BIND",
                                          "KELVO_NET_TARGET",
                                          "KELVO_SERIAL_PANEL",
                                          "KELVO_SERIAL_UNIT",
                                          "HOME"};
  void SetUp() override {
    for (const char* v : kVars) {
      const char* old = getenv(v);
      // The optional tells an unset variable from one set to an empty string, so TearDown puts
      // back exactly what was there.
      saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
      if (std::string(v) != "HOME") unsetenv(v);
    }
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir_.path() / "data").c_str(), 1);
    // Instance is shared by the whole process, so it is reloaded to pick up the folders just set
    // instead of state from earlier tests.
    Settings::Instance().Reload();
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    // Reloading after restoring the variables keeps the test folders out of later tests.
    Settings::Instance().Reload();
  }
  // This is the location the instance is expected to use, as checked at the start of the INI test.
  fs::path ConfFile() const { return dir_.path() / "config" / "kelvo" / "kelvo.conf"; }
  std::string ReadConf() const {
    std::ifstream in(ConfFile(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void WriteConf(const std::string& text) const {
    fs::create_directories(ConfFile().parent_path());
    // Binary mode keeps the "\r\n" line ends the parser test relies on.
    std::ofstream(ConfFile(), std::ios::binary) << text;
  }

  testing::TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsTest, ReadsIniWithSectionsAndComments) {
  // Lines starting with ";" or "#" and a line without "=" are skipped. " /media/floppy \r" is
  // trimmed to "/media/floppy". Keys after [panel] are reached only as "panel/…", so the second
  // KELVO_MEDIUM does not replace the top-level one.
  WriteConf(
      "; settings\r\n"
      "KELVO_MEDIUM = /media/floppy \r\n"
      "# other comment\n"
      "[panel]\n"
      "Fader1=120\n"
      "KELVO_MEDIUM=/not/this/one\n"
      "broken line\n");
  Settings& s = Settings::Instance();
  EXPECT_EQ(s.File(), ConfFile());
  EXPECT_EQ(s.Get("KELVO_MEDIUM"), "/media/floppy");
  EXPECT_EQ(s.Get("panel/Fader1"), "120");
  EXPECT_EQ(s.Get("panel/KELVO_MEDIUM"), "/not/this/one");
  // "Fader1" exists only inside [panel], so the bare key falls back to the default.
  EXPECT_EQ(s.Get("Fader1", "none"), "none");
  EXPECT_EQ(s.Get("panel/Fader2", "0"), "0");
}

TEST_F(SettingsTest, SetKeepsOtherLinesAndPersists) {
  WriteConf("; keep me\nA=1\n[panel]\nFader1=5\n");
  Settings& s = Settings::Instance();
  ASSERT_TRUE(s.Set("A", "2"));
  ASSERT_TRUE(s.Set("B", "3"));
  ASSERT_TRUE(s.Set("panel/Fader1", "6"));
  ASSERT_TRUE(s.Set("panel/Fader2", "7"));
  ASSERT_TRUE(s.Set("sound/Click", "on"));
  // A changed key is rewritten on its own line, and comments are kept. B is added at the end of
  // the top-level block before [panel], Fader2 at the end of [panel], and a new [sound] section
  // goes after a blank line at the end.
  EXPECT_EQ(ReadConf(), "; keep me\nA=2\nB=3\n[panel]\nFader1=6\nFader2=7\n\n[sound]\nClick=on\n");

  // Another program's reader sees the same values.
  Settings other(ConfFile());
  EXPECT_EQ(other.Get("panel/Fader2"), "7");
  EXPECT_EQ(other.Get("sound/Click"), "on");

  // A change by that other program is seen here without a reload.
  ASSERT_TRUE(other.Set("A", "changed elsewhere"));
  // The instance returns the other object's value without a Reload.
  EXPECT_EQ(s.Get("A"), "changed elsewhere");
}

TEST_F(SettingsTest, FileAndFolderAreTheOwnersAlone) {
  // An older file left readable by all is replaced by a private one.
  WriteConf("A=1\n");
  fs::permissions(ConfFile(), fs::perms(0644));
  ASSERT_TRUE(Settings::Instance().Set("A", "2"));
  // Masking with perms::all drops any special bits, so only the 0600 mode is compared.
  EXPECT_EQ(fs::status(ConfFile()).permissions() & fs::perms::all, fs::perms(0600));

  Settings fresh(dir_.path() / "fresh" / "kelvo" / "kelvo.conf");
  // Set creates the missing folders, with the last one private (0700) and the file 0600.
  ASSERT_TRUE(fresh.Set("A", "1"));
  EXPECT_EQ(fs::status(fresh.File()).permissions() & fs::perms::all, fs::perms(0600));
  EXPECT_EQ(fs::status(fresh.File().parent_path()).permissions() & fs::perms::all,
            fs::perms(0700));
}

TEST_F(SettingsTest, FindTellsAnEmptySettingFromAMissingOne) {
  WriteConf("EMPTY=\nFULL=x\n");
  Settings& s = Settings::Instance();
  // Find returns "" for a key present with no value and nullopt for an absent key. Get cannot tell
  // these apart, since it returns the default in both cases.
  EXPECT_EQ(s.Find("EMPTY"), std::optional<std::string>(""));
  EXPECT_EQ(s.Find("FULL"), std::optional<std::string>("x"));
  EXPECT_EQ(s.Find("MISSING"), std::nullopt);
  EXPECT_EQ(s.Get("MISSING", "d"), "d");
}

TEST_F(SettingsTest, ConcurrentWritersLoseNothing) {
  // Two programs writing the same file: each keeps the other's changes.
  Settings a(ConfFile()), b(ConfFile());
  // Each writer puts 40 keys into its own section. If one Set wrote over the file without the
  // other's latest changes, some keys would be missing in the check.
  auto writer = [](Settings& s, const char* section) {
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE(s.Set(std::string(section) + "/k" + std::to_string(i), std::to_string(i)));
    }
  };
  std::thread ta(writer, std::ref(a), "a");
  std::thread tb(writer, std::ref(b), "b");
  ta.join();
  tb.join();
  Settings check(ConfFile());
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(check.Get("a/k" + std::to_string(i)), std::to_string(i));
    EXPECT_EQ(check.Get("b/k" + std::to_string(i)), std::to_string(i));
  }
}

TEST_F(SettingsTest, RefusesValuesThatWouldAddLines) {
  Settings& s = Settings::Instance();
  ASSERT_TRUE(s.Set("KELVO_ROOT", "/srv/show"));
  // A newline in the value would add a KELVO_MEDIUM line of its own, so the Set is refused. The
  // key checks refuse "=", brackets, an empty key and an empty name after "sec/".
  EXPECT_FALSE(s.Set("KELVO_ROOT", "/x\nKELVO_MEDIUM=/evil"));
  EXPECT_FALSE(s.Set("A=B", "1"));
  EXPECT_FALSE(s.Set("[x]", "1"));
  EXPECT_FALSE(s.Set("", "1"));
  EXPECT_FALSE(s.Set("sec/", "1"));
  EXPECT_EQ(s.Get("KELVO_ROOT"), "/srv/show");
  // KELVO_MEDIUM was never written, so Get without a default returns "".
  EXPECT_EQ(s.Get("KELVO_MEDIUM"), "");
}

TEST_F(SettingsTest, EnvironmentOverridesTheFile) {
  Settings& s = Settings::Instance();
  ASSERT_TRUE(s.Set("KELVO_NET_TARGET", "127.0.0.42"));
  setenv("KELVO_NET_TARGET", "127.0.0.1", 1);
  EXPECT_EQ(s.Get("KELVO_NET_TARGET"), "127.0.0.1");
  setenv("KELVO_NET_TARGET", "", 1);  // empty counts as not set
  EXPECT_EQ(s.Get("KELVO_NET_TARGET"), "127.0.0.42");
}

TEST_F(SettingsTest, RootFolderDefaultIsCreatedOnFirstUse) {
  // The default root is XDG_DATA_HOME/kelvo, which must not exist yet so the test can show that
  // RootFolder creates it.
  const fs::path def = dir_.path() / "data" / "kelvo";
  ASSERT_FALSE(fs::exists(def));
  EXPECT_EQ(RootFolder(), def);
  EXPECT_TRUE(fs::is_directory(def));
  EXPECT_EQ(MediumFolder(), def / "floppy");

  // The order is environment first, then file, then default. MediumFolder follows the root as
  // root/floppy until KELVO_MEDIUM is set.
  ASSERT_TRUE(Settings::Instance().Set("KELVO_ROOT", (dir_.path() / "fromfile").string()));
  EXPECT_EQ(RootFolder(), dir_.path() / "fromfile");
  EXPECT_EQ(MediumFolder(), dir_.path() / "fromfile" / "floppy");
  setenv("KELVO_ROOT", "/from/env", 1);
  EXPECT_EQ(RootFolder(), "/from/env");
  setenv("KELVO_MEDIUM", "/media/a", 1);
  EXPECT_EQ(MediumFolder(), "/media/a");
}

TEST_F(SettingsTest, LinkFolderFallbacks) {
  // With no runtime folder the name carries the user id, for example /tmp/kelvo-1000 for uid 1000.
  // XDG_RUNTIME_DIR gives <dir>/kelvo, and KELVO_LINK_DIR wins over both.
  EXPECT_EQ(LinkFolder(), fs::path("/tmp") / ("kelvo-" + std::to_string(getuid())));
  setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
  EXPECT_EQ(LinkFolder(), "/run/user/4242/kelvo");
  setenv("KELVO_LINK_DIR", "/custom/link", 1);
  EXPECT_EQ(LinkFolder(), "/custom/link");
}

TEST_F(SettingsTest, DevicesAndTargetFromSettings) {
  // No device is opened unless a setting names it.
  EXPECT_EQ(SerialPanelDevice(), "");
  EXPECT_EQ(SerialUnitDevice(), "");
  // With no setting, NetTargetAddress returns the fallback it was given.
  EXPECT_EQ(NetTargetAddress("2.255.255.255"), "2.255.255.255");
  ASSERT_TRUE(Settings::Instance().Set("KELVO_SERIAL_UNIT", "/dev/ttyUSB0"));
  ASSERT_TRUE(Settings::Instance().Set("KELVO_NET_TARGET", "127.0.0.1"));
  setenv("KELVO_SERIAL_PANEL", "/dev/pts/7", 1);
  EXPECT_EQ(SerialPanelDevice(), "/dev/pts/7");
  EXPECT_EQ(SerialUnitDevice(), "/dev/ttyUSB0");
  EXPECT_EQ(NetTargetAddress("2.255.255.255"), "127.0.0.1");
}

TEST_F(SettingsTest, RelativeXdgFolderIsIgnored) {
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  setenv("HOME", (dir_.path() / "home").c_str(), 1);
  // A relative XDG_CONFIG_HOME is not used, so the path falls back to
  // HOME/.config/kelvo/kelvo.conf.
  EXPECT_EQ(DefaultSettingsFile(), dir_.path() / "home" / ".config" / "kelvo" / "kelvo.conf");
}

}  // namespace
}  // namespace kelvo
