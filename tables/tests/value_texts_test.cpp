/*
 * Tests the formatters that write levels, times, numbers, rates, cue numbers, DMX addresses, SMPTE
 * times and effect fields into a caller's buffer, then the name tables and the step search. Each
 * formatter runs in a lambda through Text, which fills a 64-byte buffer with '#', passes a room
 * and checks that the byte at the room is still '#', so a write past the room fails the case. The
 * returned count, not a terminator, sets the compared text.
 */
#include "tables/value_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/kelvo_types.h"
#include "show_data/containers.h"
#include "show_data/effect_waves.h"
#include "show_data/parameters.h"

namespace {

using Form = std::function<std::size_t(char*, std::size_t)>;

// room must stay under 64 so that buf[room] lies inside buf; a formatter returning 0 gives an
// empty text whatever it wrote.
std::string Text(const Form& form, std::size_t room = 32) {
  char buf[64];
  std::memset(buf, '#', sizeof buf);
  const std::size_t n = form(buf, room);
  EXPECT_EQ(buf[room], '#') << "wrote past its room";
  return std::string(buf, n);
}

std::string G(int code) { return std::string(1, static_cast<char>(code)); }

// Without a parameter, 768 is the first value giving 1 and 254*256 gives 99; with sixteenBit,
// 65535 is FL and 200 is still zr, while eightBit gives 1 from 3 and FL from 255, 300 included.
TEST(ValueTexts, Levels) {
  kelvo::ParameterRecord eightBit;
  kelvo::ParameterRecord sixteenBit;
  sixteenBit.flags = kelvo::ParameterRecord::kResolution;
  struct Case {
    std::uint16_t value;
    const kelvo::ParameterRecord* param;
    const char* text;
  } cases[] = {
      {0, nullptr, ""},         {1, nullptr, "zr"},          {255, nullptr, "zr"},
      {767, nullptr, "zr"},     {768, nullptr, "1"},         {128 * 256, nullptr, "50"},
      {254 * 256, nullptr, "99"}, {65535, &sixteenBit, "FL"}, {200, &sixteenBit, "zr"},
      {255, &eightBit, "FL"},   {253, &eightBit, "99"},      {3, &eightBit, "1"},
      {2, &eightBit, "zr"},     {300, &eightBit, "FL"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text([&](char* b, std::size_t r) { return LevelText(c.value, c.param, b, r); }),
              c.text)
        << c.value;
  // In a room of 1 the level 50 gives an empty text, not one digit.
  EXPECT_EQ(Text([](char* b, std::size_t r) { return LevelText(128 * 256, nullptr, b, r); }, 1),
            "");
}

// Times count hundredths: 12345 is 123.45 seconds, shown as 2:03.4, and 360000 is 60:00.0, with
// minutes not carried into hours; 0 and 1 both read Cut.
TEST(ValueTexts, Times) {
  struct Case {
    std::uint32_t time;
    const char* text;
  } cases[] = {
      {0xFFFFFFFF, "---"}, {0xFFFFFFFE, "Infinite"}, {0, "Cut"},          {1, "Cut"},
      {2, "0:00.0"},       {100, "0:01.0"},          {250, "0:02.5"},     {12345, "2:03.4"},
      {360000, "60:00.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text([&](char* b, std::size_t r) { return TimeText(c.time, b, r); }), c.text);
  // Parts that do not fit are left off.
  EXPECT_EQ(Text([](char* b, std::size_t r) { return TimeText(12345, b, r); }, 4), "2:03");
}

// -12 gives -12% with both flags and 12 with neither; the four-character 123% in a room of 4 gives
// nothing, as does 1234 in a room of 3.
TEST(ValueTexts, NumbersRatesCuesAndAddresses) {
  EXPECT_EQ(Text([](char* b, std::size_t r) { return IntToText(-12, b, r, true, true); }), "-12%");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return IntToText(-12, b, r, false, false); }), "12");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return IntToText(0, b, r, true, false); }), "0");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return IntToText(123, b, r, true, true); }, 4), "");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return UIntToText(1234, b, r); }, 3), "");
  // The padded form takes a width instead of a room and keeps the last digits: 12345 in width 3 is
  // 345.
  EXPECT_EQ(Text([](char* b, std::size_t) { return UIntToTextPadded(12345, b, 3); }, 3), "345");
  // 0 and 1000 give words; otherwise the flags pick the suffix, 75 giving 75%R and -5 giving -5E.
  EXPECT_EQ(Text([](char* b, std::size_t r) { return RateToText(0, b, r, false, true, true); }),
            "hold");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return RateToText(1000, b, r, false, true, false); }),
            "cut");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return RateToText(75, b, r, false, true, false); }),
            "75%R");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return RateToText(-5, b, r, true, false, true); }),
            "-5E");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return RateWord(0, b, r); }), "Hold");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return RateWord(1000, b, r); }), "Cut");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return RateWord(150, b, r); }), "150%");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return FractionPercentText(32768, b, r); }), "50%");
  // Cue numbers are tenths: 125 is 12.5 and 7 is 0.7.
  EXPECT_EQ(Text([](char* b, std::size_t r) { return CueNumberText(125, b, r); }), "12.5");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return CueNumberText(7, b, r); }), "0.7");
  // Addresses are zero-based in universes of 512, each with its own lead character: 511 is 512 of
  // the first universe, and 512 is 001 of the next.
  EXPECT_EQ(Text([](char* b, std::size_t r) { return DmxAddressText(511, b, r); }), G(143) + "512");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return DmxAddressText(512, b, r); }), G(144) + "001");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return DmxAddressText(1024, b, r); }), G(148) + "001");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return DmxAddressText(2047, b, r); }), G(149) + "512");
}

TEST(ValueTexts, Smpte) {
  // t is 1 h 2 min 3 s 520 ms; at 25 frames per second 520 ms is frame 13 (520*25/1000), a rate of
  // 0 shows the milliseconds, and 25 hours shows as 1 hour.
  const std::uint32_t t = 1 * 3600000 + 2 * 60000 + 3 * 1000 + 520;
  EXPECT_EQ(Text([&](char* b, std::size_t r) { return SmpteText(t, 25, b, r); }), "1:2:3:13");
  EXPECT_EQ(Text([&](char* b, std::size_t r) { return SmpteText(t, 0, b, r); }), "1:2:3:520");
  EXPECT_EQ(Text([&](char* b, std::size_t r) { return SmpteText(25 * 3600000u, 30, b, r); }),
            "1:0:0:0");
  EXPECT_EQ(Text([](char* b, std::size_t r) { return SmpteText(0xFFFFFFFF, 25, b, r); }), "---");
  EXPECT_EQ(Text([&](char* b, std::size_t r) { return SmpteText(t, 255, b, r); }), "1:2:3:173");
}

// The selectors follow kWheelEffectValue's parameters (2 time, 4 offset, 8 size, 128 loops), with
// 16 used here for the delta. Offset 16777215/4 shows as 24%, and Size -16384 as -50, while
// EightBit makes 64 read +50.
TEST(ValueTexts, EffectFields) {
  kelvo::CellEffect e;
  e.Prim = 4;
  e.Offset = 16777215 / 4;
  e.Size = -16384;
  EffectFieldContext c;
  auto field = [&](std::uint32_t selector) {
    return Text([&](char* b, std::size_t r) { return FormatParamValue(e, selector, c, b, r); });
  };
  // -5 and 10 read hold, 1000 and -1200 read cut; the numeric cases fit 600 over the rate's size,
  // with one decimal and a leading blank, 600/11 being 54.5 and 600/120 being 5.0.
  struct RateCase {
    std::int16_t rate;
    const char* text;
  } rates[] = {{-5, "hold"}, {10, "hold"}, {1000, "cut"}, {-1200, "cut"},
               {-120, " 5.0"}, {11, " 54.5"}, {999, " 0.6"}};
  for (const RateCase& rc : rates) {
    e.Rate = rc.rate;
    EXPECT_EQ(field(2), rc.text) << rc.rate;
  }
  e.Rate = 50;
  EXPECT_EQ(field(4), "24%");
  EXPECT_EQ(field(8), "-50");
  c.EightBit = true;
  e.Size = 64;
  EXPECT_EQ(field(8), "+50");
  // With Selected set, the offset field shows the option that OptionField names instead of the
  // percentage; option 3 puts StepCount into its text.
  c.Selected = true;
  for (auto [option, text] : {std::pair{1, "wave"}, {2, "rand"}, {3, "by 6"}, {4, "\x80"}}) {
    c.OptionField = static_cast<std::uint8_t>(option);
    c.OrderOption = 1;
    c.SpreadOption = 2;
    c.StepCount = 6;
    EXPECT_EQ(field(4), text);
  }
  // With option 4 still chosen, a rate of -1 changes the field to another single character.
  e.Rate = -1;
  EXPECT_EQ(field(4), G(129));
  for (auto [delta, text] : {std::pair{-2, "down"}, {-1, "cen"}, {0, "up"}, {1, ""}, {2, ""}}) {
    e.Delta = static_cast<std::int8_t>(delta);
    EXPECT_EQ(field(16), text) << delta;
  }
  // Loops 255 reads Inf; once the parameter is known, LoopsLeft and Loops show as left/total.
  e.Loops = 255;
  EXPECT_EQ(field(128), "Inf");
  c.KnownParameter = true;
  c.LoopsLeft = 3;
  e.Loops = 5;
  EXPECT_EQ(field(128), "3/5");
  // Selectors outside the named bits give nothing; selector 1 depends on Prim and is empty at 25.
  EXPECT_EQ(field(0), "");
  EXPECT_EQ(field(3), "");
  EXPECT_EQ(field(200), "");
  EXPECT_FALSE(field(1).empty());
  e.Prim = 25;
  EXPECT_EQ(field(1), "");
}

// Out-of-range indexes give empty names or null entries: kind 11, curve 9, waves 11 and 20.
TEST(ValueTexts, TablesAndSteps) {
  EXPECT_STREQ(KindName(8), "PlayBack");
  EXPECT_STREQ(KindName(11), "");
  EXPECT_STREQ(KindShortForm(3), "(Sn#)");
  EXPECT_EQ(ObjectLimit(10), 9999u);
  EXPECT_EQ(ObjectLimit(0), 0u);
  EXPECT_STREQ(BankName(3), "Int.");
  EXPECT_STREQ(SetName(2), "Extra");
  EXPECT_STREQ(OrientationName(6), "X<->-Y");
  EXPECT_STREQ(CurveName(6), "25%-100%");
  EXPECT_STREQ(CurveName(9), "");
  EXPECT_EQ(PlaybackObjectAbbreviation(4), G(136) + G(137));
  EXPECT_EQ(LibraryLetter(1), 'C');
  EXPECT_EQ(GetWaveEntry(20, false), nullptr);
  EXPECT_EQ(GetWaveEntry(11, false), nullptr);
  EXPECT_STREQ(GetWaveEntry(0, true)->name, "None");

  // StepIndexOfValue picks the first step whose MaxValue is at least the value, or the last step
  // for anything above it, and 0 when there is a single step: 101 falls in step 1 and 60000 in
  // step 2.
  kelvo::StepList steps;
  ASSERT_EQ(steps.Resize(1), msg::Done);
  EXPECT_EQ(StepIndexOfValue(steps, 999), 0u);
  ASSERT_EQ(steps.Resize(3), msg::Done);
  steps[0].MaxValue = 100;
  steps[1].MaxValue = 200;
  steps[2].MaxValue = 300;
  for (auto [value, index] : {std::pair{0, 0u}, {100, 0u}, {101, 1u}, {300, 2u}, {60000, 2u}})
    EXPECT_EQ(StepIndexOfValue(steps, static_cast<std::uint16_t>(value)), index) << value;
}

}  // namespace
