// Checks the screen table against its rows: flags by letter, levels, prompt kind,
// display mode, pages and fader mode of every screen, then soft keys and wheel
// labels of sample screens on each layer.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "tables/mode_table.h"

namespace {

struct Row {
  unsigned screen;
  const char* flags;  // P playback, L live refresh, C object cells, W wheel pages, U library lamps
  unsigned level, prompt, display, pages, fader;
};

constexpr Row kRows[] = {
    {0, "PLC", 1, 0, 2, 2, 0},
    {1, "PLC", 1, 22, 6, 1, 0},
    {2, "PLC", 1, 23, 7, 1, 0},
    {3, "C", 5, 5, 20, 1, 1},
    {4, "C", 0, 0, 21, 2, 1},
    {5, "C", 0, 0, 21, 2, 0},
    {6, "C", 1, 0, 12, 1, 2},
    {7, "C", 1, 0, 13, 1, 2},
    {8, "C", 1, 0, 14, 1, 0},
    {9, "C", 1, 0, 15, 1, 1},
    {10, "C", 1, 0, 16, 1, 1},
    {11, "C", 1, 0, 17, 1, 1},
    {12, "C", 2, 0, 18, 1, 1},
    {13, "C", 2, 0, 19, 1, 1},
    {14, "C", 3, 0, 12, 1, 1},
    {15, "C", 3, 0, 13, 1, 1},
    {16, "C", 5, 1, 43, 2, 1},
    {17, "C", 5, 1, 13, 1, 1},
    {18, "C", 5, 1, 14, 1, 1},
    {19, "C", 5, 1, 44, 1, 1},
    {20, "C", 7, 28, 12, 1, 1},
    {21, "C", 7, 28, 13, 1, 1},
    {22, "C", 7, 28, 14, 1, 0},
    {23, "C", 7, 28, 15, 1, 1},
    {24, "C", 7, 28, 17, 1, 1},
    {25, "C", 7, 28, 16, 1, 1},
    {26, "C", 7, 28, 13, 1, 1},
    {27, "C", 8, 28, 18, 1, 2},
    {28, "", 7, 28, 38, 2, 0},
    {29, "C", 7, 28, 38, 2, 0},
    {30, "C", 8, 28, 39, 2, 0},
    {31, "C", 7, 3, 12, 1, 1},
    {32, "C", 7, 3, 13, 1, 1},
    {33, "C", 7, 3, 14, 1, 0},
    {34, "C", 7, 3, 15, 1, 1},
    {35, "C", 7, 3, 17, 1, 1},
    {36, "C", 7, 3, 16, 1, 1},
    {37, "C", 7, 3, 13, 1, 1},
    {38, "C", 8, 3, 18, 1, 2},
    {39, "LC", 7, 3, 9, 1, 1},
    {40, "C", 7, 3, 12, 1, 0},
    {41, "C", 7, 3, 15, 1, 0},
    {42, "C", 7, 3, 13, 1, 0},
    {43, "C", 8, 3, 18, 1, 0},
    {44, "C", 5, 6, 13, 1, 0},
    {45, "C", 5, 7, 13, 1, 0},
    {46, "LCW", 5, 2, 9, 2, 1},
    {47, "LCW", 5, 2, 9, 2, 1},
    {48, "WU", 6, 2, 15, 2, 0},
    {49, "LC", 6, 2, 32, 1, 0},
    {50, "C", 6, 2, 33, 1, 0},
    {51, "LC", 5, 2, 9, 1, 1},
    {52, "C", 6, 2, 16, 1, 2},
    {53, "PLC", 0, 0, 1, 2, 0},
    {54, "PLC", 1, 9, 2, 1, 0},
    {55, "C", 5, 2, 31, 1, 0},
    {56, "PLC", 1, 0, 2, 3, 0},
    {57, "C", 1, 0, 38, 2, 0},
    {58, "C", 2, 0, 39, 2, 2},
    {59, "C", 3, 0, 12, 2, 0},
    {60, "C", 3, 0, 13, 2, 0},
    {61, "", 1, 0, 38, 2, 0},
    {62, "C", 2, 0, 39, 2, 2},
    {63, "C", 5, 1, 45, 2, 0},
    {64, "C", 3, 0, 40, 2, 0},
    {65, "", 4, 0, 12, 2, 0},
    {66, "", 4, 0, 13, 2, 0},
    {67, "C", 2, 0, 41, 2, 0},
    {68, "", 3, 0, 12, 2, 0},
    {69, "", 3, 0, 13, 2, 0},
    {70, "", 5, 10, 46, 2, 0},
    {71, "", 5, 10, 38, 2, 0},
    {72, "", 5, 10, 38, 2, 0},
    {73, "C", 2, 10, 14, 2, 0},
    {74, "C", 5, 2, 42, 2, 0},
    {75, "", 7, 3, 38, 2, 0},
    {76, "C", 7, 3, 38, 2, 0},
    {77, "C", 8, 3, 39, 2, 0},
    {78, "C", 8, 3, 39, 2, 0},
    {79, "", 5, 11, 46, 2, 0},
    {80, "", 1, 0, 12, 2, 0},
    {81, "W", 1, 0, 9, 2, 0},
    {82, "LW", 5, 2, 48, 2, 0},
    {83, "LW", 1, 0, 15, 2, 0},
    {84, "L", 1, 0, 12, 2, 0},
    {85, "L", 1, 0, 13, 2, 0},
    {86, "PL", 1, 24, 2, 2, 0},
    {87, "L", 1, 24, 38, 2, 0},
    {88, "PLCW", 5, 2, 11, 2, 1},
    {89, "PLCW", 5, 2, 11, 2, 1},
    {90, "LCW", 5, 2, 10, 2, 3},
    {91, "PLC", 1, 0, 2, 2, 0},
    {92, "L", 1, 24, 16, 2, 0},
    {93, "L", 1, 24, 15, 2, 0},
    {94, "L", 1, 24, 17, 2, 0},
    {95, "L", 1, 24, 12, 2, 0},
    {96, "C", 2, 24, 39, 2, 2},
    {97, "L", 1, 24, 13, 2, 0},
    {98, "L", 1, 24, 14, 2, 0},
    {99, "L", 1, 0, 17, 2, 1},
    {100, "PL", 1, 4, 2, 2, 0},
    {101, "L", 1, 4, 12, 2, 0},
    {102, "L", 1, 4, 13, 2, 0},
    {103, "L", 1, 4, 16, 2, 0},
    {104, "L", 1, 4, 15, 2, 0},
    {105, "L", 1, 4, 17, 2, 0},
    {106, "L", 1, 4, 38, 2, 0},
    {107, "L", 1, 4, 14, 2, 0},
    {108, "C", 2, 4, 39, 2, 0},
    {109, "C", 2, 4, 18, 2, 0},
    {110, "L", 3, 4, 26, 2, 0},
    {111, "L", 3, 4, 9, 2, 0},
    {112, "C", 3, 25, 26, 2, 0},
    {113, "C", 3, 2, 25, 2, 1},
    {114, "C", 6, 2, 9, 1, 1},
    {115, "PLC", 0, 0, 1, 1, 0},
    {116, "PL", 1, 3, 2, 1, 0},
    {117, "LCW", 5, 2, 9, 1, 1},
    {118, "LCW", 5, 2, 9, 1, 1},
    {119, "PLC", 2, 31, 2, 1, 0},
    {120, "LCW", 5, 1, 9, 1, 1},
    {121, "PLC", 1, 0, 2, 1, 0},
    {122, "C", 2, 13, 23, 2, 0},
    {123, "C", 3, 13, 23, 1, 0},
    {124, "C", 3, 13, 24, 1, 0},
    {125, "C", 2, 14, 25, 2, 0},
    {126, "C", 3, 14, 26, 2, 0},
    {127, "C", 3, 16, 27, 1, 0},
    {128, "C", 3, 16, 27, 1, 0},
    {129, "C", 3, 17, 27, 1, 0},
    {130, "C", 3, 18, 27, 1, 0},
    {131, "C", 3, 13, 27, 1, 0},
    {132, "C", 3, 18, 27, 1, 0},
    {133, "C", 2, 19, 23, 1, 0},
    {134, "CW", 3, 19, 28, 1, 0},
    {135, "C", 3, 20, 29, 1, 0},
    {136, "C", 3, 14, 30, 1, 0},
    {137, "C", 1, 21, 37, 1, 0},
    {138, "C", 2, 21, 0, 1, 0},
    {139, "C", 2, 21, 0, 1, 0},
    {140, "C", 2, 21, 47, 1, 0},
    {141, "C", 2, 21, 0, 1, 0},
    {142, "", 3, 21, 12, 1, 0},
    {143, "C", 3, 21, 0, 1, 0},
    {144, "C", 3, 21, 30, 1, 0},
    {145, "C", 3, 21, 0, 1, 0},
    {146, "C", 3, 1, 0, 1, 0},
    {147, "LC", 3, 21, 4, 1, 0},
    {148, "C", 3, 21, 36, 1, 0},
    {149, "C", 3, 21, 51, 1, 0},
    {150, "PL", 1, 24, 2, 2, 0},
    {151, "PL", 1, 24, 2, 2, 0},
    {152, "C", 3, 21, 0, 1, 0},
    {153, "LC", 3, 0, 5, 1, 0},
    {154, "C", 0, 0, 35, 1, 0},
    {155, "LC", 3, 21, 3, 1, 0},
    {156, "LC", 3, 0, 47, 1, 0},
    {157, "LC", 3, 0, 49, 1, 0},
    {158, "LC", 3, 0, 50, 1, 0},
    {159, "C", 3, 29, 27, 1, 0},
    {160, "C", 3, 29, 27, 1, 0},
    {161, "LC", 3, 26, 52, 1, 0},
};

std::uint32_t FlagsOf(const char* letters) {
  std::uint32_t f = 0;
  for (const char* p = letters; *p; ++p) {
    switch (*p) {
      case 'P': f |= 1; break;
      case 'L': f |= 2; break;
      case 'C': f |= 8; break;
      case 'W': f |= 16; break;
      case 'U': f |= 32; break;
    }
  }
  return f;
}

TEST(ModeTable, EveryScreenMatchesItsRow) {
  ASSERT_EQ(std::size(kRows), kModeCount);
  for (const Row& row : kRows) {
    SCOPED_TRACE("screen " + std::to_string(row.screen));
    const ModeRecord& r = ModeTable[row.screen];
    EXPECT_EQ(r.flags, FlagsOf(row.flags));
    EXPECT_EQ(r.entryLevel, row.level);
    EXPECT_EQ(r.promptKind, row.prompt);
    EXPECT_EQ(r.displayMode, row.display);
    EXPECT_EQ(r.pages, row.pages);
    EXPECT_EQ(r.faderMode, row.fader);
  }
}

TEST(ModeTable, EveryRecordHasItsLayersAndHandler) {
  for (std::size_t s = 0; s < kModeCount; ++s) {
    SCOPED_TRACE("screen " + std::to_string(s));
    const ModeRecord& r = ModeTable[s];
    EXPECT_NE(r.handler, nullptr);
    for (int layer = 0; layer < 4; ++layer) {
      ASSERT_NE(r.softKeyLayers[layer], nullptr);
      ASSERT_NE(r.wheelLabelLayers[layer], nullptr);
      for (std::size_t k = 0; k < r.pages * kSoftKeysPerPage; ++k) {
        const SoftKeyDef& key = r.softKeyLayers[layer][k];
        EXPECT_LE(std::strlen(key.label), 18u);
        EXPECT_EQ(key.pad[0] | key.pad[1], 0);
        // An empty key carries nothing.
        if (key.code == 0) {
          EXPECT_STREQ(key.label, "");
        }
      }
      for (std::size_t w = 0; w < r.pages * kWheelsPerPage; ++w)
        EXPECT_LE(std::strlen(r.wheelLabelLayers[layer][w].label), 14u);
    }
  }
}

// A sample key: screen, layer, page, position, code, argument, label, flags.
struct KeyCase {
  unsigned screen, layer, page, pos;
  std::uint32_t code, argument;
  const char* label;
  std::uint8_t flags;
};

constexpr KeyCase kKeys[] = {
    // main screen: plain and SHIFT layers differ
    {0, 0, 0, 3, 74, 512, "Update\nSnap", 0},
    {0, 0, 0, 6, 62, 5, "Active", 0},
    {0, 0, 1, 6, 0, 0, "", 0},
    {0, 1, 0, 6, 154, 2, "Active\nCall", 0},
    {0, 1, 0, 10, 119, 0, "Live\nDisplay", 0},
    {0, 1, 1, 10, 119, 1, "Display", 0},
    {0, 1, 0, 3, 0, 0, "", 0},
    // question screen: both pages, flag 1 on its answers
    {4, 0, 0, 10, 77, 0, "Cancel", 1},
    {4, 0, 0, 11, 74, 0, "O.K.", 1},
    {4, 1, 1, 10, 77, 0, "NO", 1},
    {4, 0, 1, 11, 74, 0, "YES", 1},
    // text entry: lower case plain, capitals with SHIFT
    {3, 0, 0, 0, 65, 0, "abc1", 0},
    {3, 0, 0, 9, 11, 32, "-->", 0},
    {3, 1, 0, 8, 65, 8, "YZ90", 0},
    {3, 1, 0, 10, 11, 8, "<--", 0},
    // snap screen: the edit flag chooses the alternate layer
    {8, 0, 0, 3, 74, 512, "Update\nSnap", 0},
    {8, 2, 0, 3, 74, 64, "Store PBs\nas Snap", 0},
    {8, 2, 0, 4, 106, 1, "PBs\nOn", 0},
    {8, 3, 0, 5, 106, 0, "PBs\nOff", 0},
    {8, 3, 0, 10, 77, 0, "Back\n<<", 0},
    // "All If\nActive" keeps the command state
    {6, 0, 0, 5, 66, 2048, "All If\nActive", 4},
    {46, 0, 1, 5, 66, 2048, "All If\nActive", 4},
    {16, 0, 0, 3, 2, 9999, "Overall", 0},
    {16, 0, 1, 2, 162, 0, "Parts", 0},
    // editor: SHIFT layer and the live-display layer
    {46, 0, 0, 1, 78, 0, "Rele-\nase", 0},
    {46, 1, 1, 10, 136, 0, "Param\nControl", 0},
    {46, 2, 0, 10, 77, 0, "Back\n<<", 0},
    {46, 2, 0, 1, 0, 0, "", 0},
    // effects editor: the alternate layer
    {49, 0, 0, 11, 14, 0, "Page\nWheels", 0},
    {49, 2, 0, 2, 87, 16, "Up\nCenter\nDown", 0},
    {49, 3, 0, 9, 91, 2, "Random", 0},
    // three pages
    {56, 0, 1, 9, 93, 0, "# of\nLoops", 0},
    {56, 1, 2, 4, 153, 0, "PlayBack\nAs Xfader", 0},
    // cue screens: SHIFT page 2
    {62, 1, 1, 11, 74, 0, "O.K.", 0},
    {63, 0, 0, 1, 75, 64, "SMPTE", 0},
    {63, 0, 1, 11, 77, 1, "O.K.", 0},
    {68, 1, 1, 11, 156, 0, "O.K.", 0},
    {74, 0, 1, 3, 131, 3, "Mirror\n<-->", 0},
    {112, 0, 1, 6, 74, 128, "Auto", 0},
    {109, 0, 1, 10, 122, 0, "<-", 0},
    // setup screens
    {121, 0, 0, 6, 28, 7, "System\nOptions", 0},
    {122, 2, 0, 3, 133, 0, "Save As\nDefault", 0},
    {128, 0, 0, 3, 74, 4, "Patch +\nLibreries", 0},
    {138, 0, 0, 6, 103, 36, "Snap:\nMerge\nWait", 0},
    {150, 0, 0, 5, 103, 2048, "All If\nActive", 4},
    {161, 1, 0, 11, 77, 0, "O.K.", 0},
};

TEST(ModeTable, SampleSoftKeys) {
  for (const KeyCase& c : kKeys) {
    SCOPED_TRACE("screen " + std::to_string(c.screen) + " layer " + std::to_string(c.layer) +
                 " page " + std::to_string(c.page) + " key " + std::to_string(c.pos));
    const ModeRecord& r = ModeTable[c.screen];
    ASSERT_LT(c.page, r.pages);
    const SoftKeyDef& key = r.softKeyLayers[c.layer][c.page * kSoftKeysPerPage + c.pos];
    EXPECT_EQ(key.code, c.code);
    EXPECT_EQ(key.argument, c.argument);
    EXPECT_STREQ(key.label, c.label);
    EXPECT_EQ(key.flags, c.flags);
  }
}

TEST(ModeTable, SharedLayersAreOneObject) {
  // Screens listed together use the same layer; SHIFT shows the same keys where
  // both layers are the one table.
  EXPECT_EQ(ModeTable[55].softKeyLayers[0], ModeTable[115].softKeyLayers[0]);
  EXPECT_EQ(ModeTable[55].softKeyLayers[0], ModeTable[55].softKeyLayers[1]);
  EXPECT_EQ(ModeTable[101].softKeyLayers[0], ModeTable[111].softKeyLayers[3]);
  EXPECT_NE(ModeTable[0].softKeyLayers[0], ModeTable[0].softKeyLayers[1]);
  // Screens without a toggle show their layers 0 and 1 in place of 2 and 3.
  EXPECT_EQ(ModeTable[6].softKeyLayers[2], ModeTable[6].softKeyLayers[0]);
  EXPECT_EQ(ModeTable[6].softKeyLayers[3], ModeTable[6].softKeyLayers[1]);
  // The "Page" wheel layer is shared by the screens that show nothing else.
  EXPECT_EQ(ModeTable[6].wheelLabelLayers[0], ModeTable[57].wheelLabelLayers[0]);
}

struct WheelCase {
  unsigned screen, layer, page, wheel;
  std::uint8_t function, parameter;
  const char* label;
  std::uint8_t flags;
};

constexpr WheelCase kWheels[] = {
    {6, 0, 0, 2, 3, 1, "Page", 4},
    {6, 0, 0, 0, 0, 0, "", 4},
    {6, 0, 0, 3, 0, 0, "", 0},
    {0, 1, 1, 2, 0, 0, "", 4},
    {1, 0, 0, 0, 1, 0, "Rate", 0},
    {1, 1, 0, 1, 1, 2, "Effect", 0},
    {1, 0, 0, 2, 1, 1, "%\nFade", 0},
    {2, 0, 0, 0, 2, 0, "SubM", 0},
    {3, 0, 0, 0, 13, 0, "<-->", 0},
    {5, 0, 0, 2, 0, 0, "", 4},
    {5, 0, 1, 2, 14, 1, "Scroll", 0},
    {16, 0, 1, 0, 5, 2, "Min", 0},
    {16, 0, 1, 2, 5, 1, "Fine", 0},
    {17, 0, 0, 0, 5, 0, "Time", 0},
    {63, 0, 0, 0, 5, 2, "Min\n[Hours]", 0},
    {63, 1, 1, 0, 5, 3, "Hours\n[Min]", 0},
    {63, 3, 0, 1, 5, 0, "Sec", 0},
    {44, 0, 0, 1, 7, 10, "X10", 0},
    {46, 0, 1, 4, 6, 0, "", 0},
    {46, 0, 1, 2, 3, 1, "Page", 4},
    {49, 0, 0, 1, 8, 8, "Size", 0},
    {49, 2, 0, 2, 8, 128, "# of\nLoops", 0},
    {52, 0, 0, 0, 6, 0, "Dimmer", 0},
    {122, 0, 0, 2, 3, 1, "Page", 4},
    {122, 2, 1, 0, 11, 0, "Add #", 0},
    {122, 3, 0, 2, 12, 0, "Patch", 0},
    {123, 0, 0, 2, 4, 100, "X100", 0},
    {135, 0, 0, 0, 10, 0, "Prop.\nPatch", 0},
    {133, 0, 0, 1, 14, 8, "Scroll\nFixture", 0},
    {137, 0, 0, 0, 17, 0, "", 0},
    {138, 0, 0, 2, 0, 0, "", 0},
    {146, 0, 0, 0, 0, 0, "", 4},
    {146, 2, 0, 1, 5, 0, "Sec", 0},
    {148, 0, 0, 1, 16, 10, "X10", 0},
    {149, 0, 0, 0, 18, 3, "Hour", 0},
    {155, 0, 0, 1, 15, 4, "Offset", 0},
};

TEST(ModeTable, SampleWheelLabels) {
  for (const WheelCase& c : kWheels) {
    SCOPED_TRACE("screen " + std::to_string(c.screen) + " layer " + std::to_string(c.layer) +
                 " page " + std::to_string(c.page) + " wheel " + std::to_string(c.wheel));
    const ModeRecord& r = ModeTable[c.screen];
    ASSERT_LT(c.page, r.pages);
    const WheelLabelDef& w = r.wheelLabelLayers[c.layer][c.page * kWheelsPerPage + c.wheel];
    EXPECT_EQ(w.function, c.function);
    EXPECT_EQ(w.parameter, c.parameter);
    EXPECT_STREQ(w.label, c.label);
    EXPECT_EQ(w.flags, c.flags);
  }
}

TEST(ModeTable, HandlersShared) {
  EXPECT_EQ(ModeTable[99].handler, ModeTable[11].handler);
  EXPECT_EQ(ModeTable[96].handler, ModeTable[58].handler);
  EXPECT_EQ(ModeTable[145].handler, ModeTable[137].handler);
  EXPECT_NE(ModeTable[0].handler, ModeTable[6].handler);
}

TEST(ModeTable, PromptPrefixes) {
  EXPECT_STREQ(PromptPrefixTable[4], "Delete");
  EXPECT_STREQ(PromptPrefixTable[9], "Assign/enter");
  EXPECT_STREQ(PromptPrefixTable[26], "Select View:");
  EXPECT_STREQ(PromptPrefixTable[29], "Upload");
  EXPECT_STREQ(PromptPrefixTable[1], "");
  EXPECT_STREQ(PromptPrefixTable[31], "");
}

}  // namespace
