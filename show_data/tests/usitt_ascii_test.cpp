// The USITT ASCII reader and the text forms the writer uses.
#include <gtest/gtest.h>

#include <string>

#include "show_data/usitt_ascii.h"

namespace kelvo {
namespace {

TEST(UsittAsciiText, CueNumbers) {
  const struct {
    const char* text;
    std::uint32_t key;
  } cases[] = {
      {"   12.3", 123}, {"12", 120},  {"0012.0", 120}, {" .5", 50},     {"1.25", 12},
      {"", kAsciiNone}, {"   ", kAsciiNone}, {"1x", kAsciiNone}, {"4.0", 40}, {"999.9", 9999},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCueNumber(c.text), c.key) << '"' << c.text << '"';
}

TEST(UsittAsciiText, TimesBothWays) {
  const struct {
    std::uint32_t t;
    const char* text;
  } written[] = {{12345, "2:03.4"}, {500, "0:05.0"}, {0, "Cut"}, {1, "Cut"},
                 {kAsciiNone, "0.0"}, {kAsciiInfinite, "Infinite"}, {360000, "60:00.0"}};
  for (const auto& c : written) EXPECT_EQ(AsciiTimeText(c.t), c.text) << c.t;

  const struct {
    const char* text;
    bool ok;
    std::uint32_t t;
  } read[] = {{"2:03.4", true, 12340}, {"cut", true, 0},      {"INFINITE", true, kAsciiInfinite},
              {"0.0", true, kAsciiNone}, {"5", true, 500},     {"2.5", true, 250},
              {"1:30", true, 9000},      {"0.25", true, 25},   {"fast", false, 0},
              {"1:x", false, 0},         {"99999999:00", false, 0}};
  for (const auto& c : read) {
    // Preset to 7 so that a refused parse is not checked for a value.
    std::uint32_t t = 7;
    EXPECT_EQ(ParseAsciiTime(c.text, t), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(t, c.t) << c.text;
    }
  }
}

TEST(UsittAsciiText, PaddingAndNames) {
  EXPECT_EQ(AsciiPad2(7), "07");
  EXPECT_EQ(AsciiPad2(12), "12");
  EXPECT_EQ(AsciiPad4(7), "0007");
  EXPECT_EQ(AsciiPad4(12), "0012");
  EXPECT_EQ(AsciiPad4(512), "0512");
  // AsciiPad4 gives 1000 as "01000", while AsciiPad4a adds no padding at four digits or more.
  EXPECT_EQ(AsciiPad4(1000), "01000");
  EXPECT_EQ(AsciiPad4a(1000), "1000");
  EXPECT_EQ(AsciiPad4a(65536), "65536");
  // CR, LF and tab each become one space, so "\r\n" turns into two.
  EXPECT_EQ(AsciiName("Act 1\r\nCHAN\t1@255"), "Act 1  CHAN 1@255");
}

// A file as another console writes it: mixed case, spaces instead of tabs,
// comments, keywords of its own, FL and hexadecimal levels, CR LF, a page
// after the cue number and a line far beyond 79 characters.
TEST(UsittAsciiReader, AnotherConsolesFileIsReadInTheStandardsForms) {
  std::string long_chan = "Chan";
  for (int c = 1; c <= 30; ++c) long_chan += " " + std::to_string(c) + "/50";
  // Here "!" starts a comment only at the start of a line; inside TEXT it is kept.
  const std::string text =
      "! Written by another console\r\n"
      "Ident 3:0\r\n"
      "Manufacturer Other Lights\r\n"
      "console Board 9\r\n"
      "Clear All\r\n"
      "$OTHER_SETTING 4 5 6\r\n"
      "patch 1 1<3@FL 2<4@100 3<5@H1F\r\n"
      "cue 5 1\r\n"
      "text Opening look ! with a bang\r\n"
      "up 3 1.5\r\n"
      "Down 2.5\r\n"
      "$$unknown 1 2\r\n"
      "CHAN 1/FL 2/h80 3/0.5\r\n"
      "cue 5.5\r\n"
      "link 5\r\n"
      "$$SPOT 1 0@50\r\n"  // another maker's "$" keyword: not ours, skipped
      + long_chan + "\r\n" +
      "Group 2\r\n"
      "chan 1/FL 3/FL\r\n"
      "EndData\r\n"
      "CUE 9\r\n";
  AsciiShow show;
  std::string error;
  // On success the reader returns msg::Done and error explains any refusal.
  ASSERT_EQ(ReadUsittAscii(text, show, error), msg::Done) << error;
  EXPECT_EQ(show.manufacturer, "Other Lights");
  ASSERT_EQ(show.patch.size(), 3u);
  EXPECT_EQ(show.patch[0].channel, 1);
  // Addresses are stored one below the file's value: "1<3" gives address 2.
  EXPECT_EQ(show.patch[0].address, 2u);
  EXPECT_EQ(show.patch[2].address, 4u);
  // FL as a proportion is 255, and H1F is read as hexadecimal 0x1F.
  EXPECT_EQ(show.patch[0].proportion, 255);
  EXPECT_EQ(show.patch[2].proportion, 0x1F);
  // ENDDATA ends the read, so the CUE 9 after it is never read.
  ASSERT_EQ(show.cues.size(), 2u);  // nothing after ENDDATA
  const AsciiCue& a = show.cues[0];
  EXPECT_EQ(a.qlist, 1u);
  // "cue 5 1" is cue 5 in Qlist 1, so the key is 50.
  EXPECT_EQ(a.key, 50u);
  EXPECT_EQ(a.text, "Opening look ! with a bang");
  // "up 3 1.5" gives a 300 fade and a 150 delay; the delay DOWN never set stays kAsciiUnset.
  EXPECT_EQ(a.up, 300u);
  EXPECT_EQ(a.up_delay, 150u);
  EXPECT_EQ(a.down, 250u);
  EXPECT_EQ(a.down_delay, kAsciiUnset);
  ASSERT_EQ(a.channels.size(), 3u);
  // FL is kept as Percent 100, h80 as Hex 0x80 and 0.5 as level 0.
  EXPECT_EQ(a.channels[0].level.form, AsciiLevelForm::Percent);
  EXPECT_EQ(a.channels[0].level.level, 100u);
  EXPECT_EQ(a.channels[1].level.form, AsciiLevelForm::Hex);
  EXPECT_EQ(a.channels[1].level.level, 0x80u);
  EXPECT_EQ(a.channels[2].level.level, 0u);
  const AsciiCue& b = show.cues[1];
  EXPECT_EQ(b.key, 55u);
  EXPECT_EQ(b.link, 50u);
  // The manufacturer is not this console's, so "$$SPOT" is skipped instead of read as a spot.
  EXPECT_TRUE(b.spots.empty());
  EXPECT_EQ(b.channels.size(), 30u);
  ASSERT_EQ(show.groups.size(), 1u);
  EXPECT_EQ(show.groups[0].channels, (std::vector<std::uint16_t>{1, 3}));
}

TEST(UsittAsciiReader, OwnKeywordsCarryQlistsSpotsLibrariesAndGroups) {
  const std::string text =
      "MANUFACTURER\tQUORVANTA\nCONSOLE\tKELVO\n"
      "PATCH 1\t\t0001<0005@100 0002<65536@100 \n"
      "$DEVICEDEF\t002\tMover 2000\t01<03 02<00 \n"
      "$PATCHSPOT\t0001=02<1/2 0002=02<0/0 \n"
      "$PATCHXY\t0001<05 \n"
      "$QLIST\t 2\nCUE\t   12.3\nTEXT\t\tSunrise\nDOWN\t\tCut\nUP\t\t0:05.0\n$$DELAY\t\t0.0\n"
      "LINK\t\t0.0\n$$LOOP\t\t4.0 , 3\n"
      "CHAN\t\t1@255, 2@7, \n"
      "$$SPOT\t1 0@100=POS<4, 1@50, \n"
      "\n$LIB_C\t 3\nTEXT\tBlue\n$$SPOT\t2 1@25, \n"
      "GROUP\t 4\n\nTEXT\tFront\nCHAN\t1, 2, \n$$SPOT\t1, \n"
      "ENDDATA\t\n";
  AsciiShow show;
  std::string error;
  ASSERT_EQ(ReadUsittAscii(text, show, error), msg::Done) << error;
  ASSERT_EQ(show.patch.size(), 2u);
  EXPECT_EQ(show.patch[0].address, 4u);
  // Address 65536 is out of range and gives kAsciiNone, while @100 gives proportion 255.
  EXPECT_EQ(show.patch[1].address, kAsciiNone);
  EXPECT_EQ(show.patch[1].proportion, 255);
  ASSERT_EQ(show.devices.size(), 1u);
  EXPECT_EQ(show.devices[0].name, "Mover 2000");
  ASSERT_EQ(show.spot_patch.size(), 2u);
  EXPECT_EQ(show.spot_patch[0].address, 512u);  // address 1 of port 2
  EXPECT_EQ(show.spot_patch[1].address, kAsciiNone);
  // The $PATCHXY value 05 is kept as the orientation bits 5.
  EXPECT_EQ(show.orientation[0].bits, 5);
  ASSERT_EQ(show.cues.size(), 1u);
  const AsciiCue& c = show.cues[0];
  EXPECT_EQ(c.qlist, 2u);
  EXPECT_EQ(c.key, 123u);
  EXPECT_EQ(c.down, 0u);
  EXPECT_EQ(c.up, 500u);
  EXPECT_EQ(c.up_delay, kAsciiNone);
  // "$$DELAY 0.0" leaves up_delay at kAsciiNone; "$$LOOP 4.0 , 3" sets the link to key 40 and the
  // loop count to 3.
  EXPECT_EQ(c.link, 40u);
  EXPECT_EQ(c.loop_count, 3u);
  ASSERT_EQ(c.channels.size(), 2u);
  // "@" levels are Raw, so 1@255 is kept as 255.
  EXPECT_EQ(c.channels[0].level.form, AsciiLevelForm::Raw);
  EXPECT_EQ(c.channels[0].level.level, 255u);
  ASSERT_EQ(c.spots.size(), 2u);
  // "=POS<4" on a spot level sets library 4.
  EXPECT_EQ(c.spots[0].library, 4);
  EXPECT_EQ(c.spots[1].parameter, 1);
  ASSERT_EQ(show.libraries.size(), 1u);
  EXPECT_EQ(show.libraries[0].row, 1u);
  EXPECT_EQ(show.libraries[0].text, "Blue");
  ASSERT_EQ(show.groups.size(), 1u);
  EXPECT_EQ(show.groups[0].text, "Front");
  EXPECT_EQ(show.groups[0].spots, (std::vector<std::uint16_t>{1}));
}

// Each cue as one line: Qlist, number, name, fade times and levels.
std::string CueSummary(const AsciiCue& cue) {
  std::string out = std::to_string(cue.qlist) + "/" + std::to_string(cue.key) + " \"" + cue.text + "\"";
  if (cue.down != kAsciiUnset) out += " down " + std::to_string(cue.down);
  if (cue.up != kAsciiUnset) out += " up " + std::to_string(cue.up);
  for (const AsciiChannelLevel& c : cue.channels)
    out += " " + std::to_string(c.channel) + (c.level.form == AsciiLevelForm::Hex ? "=H" : "=") +
           std::to_string(c.level.level);
  return out;
}

// Files as other consoles write them: sections of their own ("$" keywords,
// SUB) between and after the cues take their TEXT, CHAN and time lines with
// them; "$$" keywords stand inside a cue and leave it open.
TEST(UsittAsciiReader, OtherConsolesSectionsEndTheCueBeforeThem) {
  const struct {
    const char* text;
    std::vector<std::string> cues;
  } cases[] = {
      {"CUE 95\nTEXT Warm\nCHAN 1/50\n$ColorPalette 10\nText sky blue\nChan 5/H80\nENDDATA\n",
       {"1/950 \"Warm\" 1=50"}},
      {"CUE 1\nCHAN 1/FL\n$Palette 3\nTEXT Blue\nCHAN 2/H40\nDOWN 3\nCUE 2\nTEXT Two\nCHAN 3/20\n",
       {"1/10 \"\" 1=100", "1/20 \"Two\" 3=20"}},
      {"CUE 10\nTEXT Blackout\nUP 2\n$CUE 1 1\nTEXT Chaser 2\nUP 0.5\nCHAN 10/40 11/40\n$CUE 1 2\n"
       "CHAN 12/H66\nENDDATA\n",
       {"1/100 \"Blackout\" up 200"}},
      {"CUE 3\nCHAN 1/10\nSUB 1\nTEXT Sub one\nCHAN 2/FL\nCUE 4\n$$Wait 2\nCHAN 1/H10\n",
       {"1/30 \"\" 1=10", "1/40 \"\" 1=H16"}},
      {"$Palette 1\nCHAN 9/FL\nCUE 5\nTEXT Five\n", {"1/50 \"Five\""}},
  };
  for (const auto& c : cases) {
    AsciiShow show;
    std::string error;
    ASSERT_EQ(ReadUsittAscii(c.text, show, error), msg::Done) << error;
    std::vector<std::string> cues;
    for (const AsciiCue& cue : show.cues) cues.push_back(CueSummary(cue));
    EXPECT_EQ(cues, c.cues) << c.text;
  }
}

TEST(UsittAsciiReader, AGroupNumberWithAZeroFractionIsTheWholeNumber) {
  AsciiShow show;
  std::string error;
  // "1.0" and "12.00" give groups 1 and 12; a nonzero fraction such as "1.5" is refused.
  ASSERT_EQ(ReadUsittAscii("GROUP 1.0\nCHAN 1 2\nGroup 12.00\nCHAN 3\n", show, error), msg::Done) << error;
  ASSERT_EQ(show.groups.size(), 2u);
  EXPECT_EQ(show.groups[0].number, 1u);
  EXPECT_EQ(show.groups[0].channels, (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(show.groups[1].number, 12u);
}

// A name is read as the writer writes it back, so a round trip keeps it.
TEST(UsittAsciiReader, ControlCharactersInNamesBecomeSpaces) {
  AsciiShow show;
  std::string error;
  // The string is split after \x04 and \x02 so that the hex escape does not swallow the 2 or the B
  // that follows.
  ASSERT_EQ(ReadUsittAscii("MANUFACTURER\tQUORVANTA\n$DEVICEDEF\t01\tMover\x04" "2\t01<03 \nCUE 1\nTEXT \x02" "Blue\nCUE 2\n"
                           "TEXT Sky\tBlue\x7f\nGROUP 1\nTEXT \x1b[2J\n",
                           show, error),
            msg::Done)
      << error;
  ASSERT_EQ(show.devices.size(), 1u);
  // Control characters become spaces, and the ones at either end vanish: "\x1b[2J" is read as
  // "[2J".
  EXPECT_EQ(show.devices[0].name, "Mover 2");
  ASSERT_EQ(show.cues.size(), 2u);
  EXPECT_EQ(show.cues[0].text, "Blue");
  EXPECT_EQ(show.cues[1].text, "Sky Blue");
  ASSERT_EQ(show.groups.size(), 1u);
  EXPECT_EQ(show.groups[0].text, "[2J");
}

TEST(UsittAsciiReader, BadNumbersAndEntriesAreRefusedWithTheirLine) {
  const std::string own = "MANUFACTURER\tQUORVANTA\n";
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"PATCH 1 513<1@FL\n", "line 1: channel 513"},
      {"PATCH 1 1<2049@FL\n", "line 1: DMX address 2049"},
      {"PATCH 1 1-2\n", "line 1: patch entry"},
      {"PATCH 1 1<1@150\n", "line 1: level 150"},
      {"CUE 1000\n", "line 1: cue number 1000"},
      {"CUE x\n", "line 1: bad cue number"},
      {"CUE 1\nCHAN 1/101\n", "line 2: level 101"},
      {"CUE 1\nCHAN 1/H123\n", "line 2: bad hexadecimal"},
      {"CUE 1\nCHAN 1\n", "line 2: channel 1 without a level"},
      {"CUE 1\nUP soon\n", "line 2: bad time"},
      {"GROUP 61\n", "line 1: group 61"},
      {"GROUP 61.0\n", "line 1: group 61"},
      {"GROUP 1.5\n", "line 1: not a number: group \"1.5\""},
      {own + "$QLIST\t 73\n", "line 2: Qlist 73"},
      {own + "$PATCHSPOT\t0253=01<1/1 \n", "line 2: spot 0253"},
      {own + "$PATCHSPOT\t0001=01<1/5 \n", "line 2: port 5"},
      {own + "$PATCHSPOT\t0001=01<0/1 \n", "line 2: spot 1: address and port"},
      {own + "CUE\t 1\nCHAN\t\t1@65536, \n", "line 3: level 65536"},
      {own + "CUE\t 1\n$$SPOT\t1 0@50=POS<84, \n", "line 3: library reference 84"},
      {own + "$DEVICEDEF\t025\tX\t01<00 \n", "line 2: device number 025"},
      {std::string("CUE 1\nTEXT a\0b\n", 15), "line 2: not a text line"},
  };
  for (const auto& c : cases) {
    AsciiShow show;
    std::string error;
    EXPECT_EQ(ReadUsittAscii(c.text, show, error), msg::Error) << c.text;
    // An rfind at position 0 checks that error begins with the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace kelvo
