// Checks the screen table against its rows: flags by letter, levels, prompt kind,
// display mode, pages and fader mode of every screen, then soft keys and wheel
// labels of sample screens on each layer.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace {

// The expected record of one screen: flags as letters, then its entry level, prompt kind, display
// mode, page count and fader mode. These are compared with the ModeRecord fields of the same
// names. The prompt kind is also the index into PromptPrefixTable.
struct Row {
  screen::Id screen;
  const char* flags;  // P playback, L live refresh, C object cells, W wheel pages, U library lamps
  unsigned level, prompt, display, pages, fader;
};

// One row per screen. Rows are found in ModeTable by their screen id, not by their place, so their
// order is free, but their count must equal kModeCount. An empty flags string, as for the Qlist
// screens, expects no flag bit. The pages column also bounds the samples further down: a sample on
// page 2 needs a row with 3 pages.
constexpr Row kRows[] = {
    {screen::kMain, "PLC", 1, 0, 2, 2, 0},
    {screen::kRate, "PLC", 1, 22, 6, 1, 0},
    {screen::kSubmaster, "PLC", 1, 23, 7, 1, 0},
    {screen::kTextEntry, "C", 5, 5, 20, 1, 1},
    {screen::kQuestion, "C", 0, 0, 21, 2, 1},
    {screen::kNotice, "C", 0, 0, 21, 2, 0},
    {screen::kScene, "C", 1, 0, 12, 1, 2},
    {screen::kChase, "C", 1, 0, 13, 1, 2},
    {screen::kSnap, "C", 1, 0, 14, 1, 0},
    {screen::kLibrary, "C", 1, 0, 15, 1, 1},
    {screen::kGroup, "C", 1, 0, 16, 1, 1},
    {screen::kEffect, "C", 1, 0, 17, 1, 1},
    {screen::kChaseStep, "C", 2, 0, 18, 1, 1},
    {screen::kPlaybackAssignment, "C", 2, 0, 19, 1, 1},
    {screen::kPlaybackAssignmentScene, "C", 3, 0, 12, 1, 1},
    {screen::kPlaybackAssignmentChase, "C", 3, 0, 13, 1, 1},
    {screen::kSceneTimes, "C", 5, 1, 43, 2, 1},
    {screen::kChaseTimes, "C", 5, 1, 13, 1, 1},
    {screen::kSnapTimes, "C", 5, 1, 14, 1, 1},
    {screen::kStepTimes, "C", 5, 1, 44, 1, 1},
    {screen::kMoveScene, "C", 7, 28, 12, 1, 1},
    {screen::kMoveChase, "C", 7, 28, 13, 1, 1},
    {screen::kMoveSnap, "C", 7, 28, 14, 1, 0},
    {screen::kMoveLibrary, "C", 7, 28, 15, 1, 1},
    {screen::kMoveEffect, "C", 7, 28, 17, 1, 1},
    {screen::kMoveGroup, "C", 7, 28, 16, 1, 1},
    {screen::kMoveSceneIntoStep, "C", 7, 28, 13, 1, 1},
    {screen::kMoveStep, "C", 8, 28, 18, 1, 2},
    {screen::kMoveQlist, "", 7, 28, 38, 2, 0},
    {screen::kMoveCueTargetQlist, "C", 7, 28, 38, 2, 0},
    {screen::kMoveCueSourceCue, "C", 8, 28, 39, 2, 0},
    {screen::kCopyScene, "C", 7, 3, 12, 1, 1},
    {screen::kCopyChase, "C", 7, 3, 13, 1, 1},
    {screen::kCopySnap, "C", 7, 3, 14, 1, 0},
    {screen::kCopyLibrary, "C", 7, 3, 15, 1, 1},
    {screen::kCopyEffect, "C", 7, 3, 17, 1, 1},
    {screen::kCopyGroup, "C", 7, 3, 16, 1, 1},
    {screen::kCopySceneIntoStep, "C", 7, 3, 13, 1, 1},
    {screen::kCopyStep, "C", 8, 3, 18, 1, 2},
    {screen::kExchangeInEditor, "LC", 7, 3, 9, 1, 1},
    {screen::kExchangeScene, "C", 7, 3, 12, 1, 0},
    {screen::kExchangeLibrary, "C", 7, 3, 15, 1, 0},
    {screen::kExchangeChase, "C", 7, 3, 13, 1, 0},
    {screen::kExchangeStep, "C", 8, 3, 18, 1, 0},
    {screen::kChaseLoops, "C", 5, 6, 13, 1, 0},
    {screen::kChasePattern, "C", 5, 7, 13, 1, 0},
    {screen::kEditor, "LCW", 5, 2, 9, 2, 1},
    {screen::kParameterEditor, "LCW", 5, 2, 9, 2, 1},
    {screen::kLibraryPick, "WU", 6, 2, 15, 2, 0},
    {screen::kEffectsEditor, "LC", 6, 2, 32, 1, 0},
    {screen::kEffectCopyToParameter, "C", 6, 2, 33, 1, 0},
    {screen::kPlaybackEditSelection, "LC", 5, 2, 9, 1, 1},
    {screen::kGroupSelect, "C", 6, 2, 16, 1, 2},
    {screen::kPlaybackControls, "PLC", 0, 0, 1, 2, 0},
    {screen::kAssignToPlayback, "PLC", 1, 9, 2, 1, 0},
    {screen::kSpotControl, "C", 5, 2, 31, 1, 0},
    {screen::kPlaybackProperties, "PLC", 1, 0, 2, 3, 0},
    {screen::kQlistEditor, "C", 1, 0, 38, 2, 0},
    {screen::kCueEditor, "C", 2, 0, 39, 2, 2},
    {screen::kCueScene, "C", 3, 0, 12, 2, 0},
    {screen::kCueChase, "C", 3, 0, 13, 2, 0},
    {screen::kQlist, "", 1, 0, 38, 2, 0},
    {screen::kCue, "C", 2, 0, 39, 2, 2},
    {screen::kCueTimes, "C", 5, 1, 45, 2, 0},
    {screen::kCueSnapPlaybacks, "C", 3, 0, 40, 2, 0},
    {screen::kCueSnapPlaybackScene, "", 4, 0, 12, 2, 0},
    {screen::kCueSnapPlaybackChase, "", 4, 0, 13, 2, 0},
    {screen::kQlistSnapPlaybacks, "C", 2, 0, 41, 2, 0},
    {screen::kQlistSnapPlaybackScene, "", 3, 0, 12, 2, 0},
    {screen::kQlistSnapPlaybackChase, "", 3, 0, 13, 2, 0},
    {screen::kCueLink, "", 5, 10, 46, 2, 0},
    {screen::kQlistLink, "", 5, 10, 38, 2, 0},
    {screen::kTrigger, "", 5, 10, 38, 2, 0},
    {screen::kSnapLink, "C", 2, 10, 14, 2, 0},
    {screen::kParkAndTest, "C", 5, 2, 42, 2, 0},
    {screen::kCopyQlist, "", 7, 3, 38, 2, 0},
    {screen::kCopyCueTargetQlist, "C", 7, 3, 38, 2, 0},
    {screen::kCopyCueSourceCue, "C", 8, 3, 39, 2, 0},
    {screen::kRenumberCues, "C", 8, 3, 39, 2, 0},
    {screen::kCueLoop, "", 5, 11, 46, 2, 0},
    {screen::kParkScene, "", 1, 0, 12, 2, 0},
    {screen::kFan, "W", 1, 0, 9, 2, 0},
    {screen::kFixtureNumberEntry, "LW", 5, 2, 48, 2, 0},
    {screen::kLibraryCategory, "LW", 1, 0, 15, 2, 0},
    {screen::kSceneSelect, "L", 1, 0, 12, 2, 0},
    {screen::kChaseSelect, "L", 1, 0, 13, 2, 0},
    {screen::kStore, "PL", 1, 24, 2, 2, 0},
    {screen::kStoreQlist, "L", 1, 24, 38, 2, 0},
    {screen::kFlashAndHighlight, "PLCW", 5, 2, 11, 2, 1},
    {screen::kRemDim, "PLCW", 5, 2, 11, 2, 1},
    {screen::kParameterCells, "LCW", 5, 2, 10, 2, 3},
    {screen::kFreePlayback, "PLC", 1, 0, 2, 2, 0},
    {screen::kStoreGroup, "L", 1, 24, 16, 2, 0},
    {screen::kStoreLibrary, "L", 1, 24, 15, 2, 0},
    {screen::kStoreEffect, "L", 1, 24, 17, 2, 0},
    {screen::kStoreScene, "L", 1, 24, 12, 2, 0},
    {screen::kStoreCue, "C", 2, 24, 39, 2, 2},
    {screen::kStoreChase, "L", 1, 24, 13, 2, 0},
    {screen::kStoreSnap, "L", 1, 24, 14, 2, 0},
    {screen::kEffectStoreOptions, "L", 1, 0, 17, 2, 1},
    {screen::kDelete, "PL", 1, 4, 2, 2, 0},
    {screen::kDeleteScene, "L", 1, 4, 12, 2, 0},
    {screen::kDeleteChase, "L", 1, 4, 13, 2, 0},
    {screen::kDeleteGroup, "L", 1, 4, 16, 2, 0},
    {screen::kDeleteLibrary, "L", 1, 4, 15, 2, 0},
    {screen::kDeleteEffect, "L", 1, 4, 17, 2, 0},
    {screen::kDeleteQlist, "L", 1, 4, 38, 2, 0},
    {screen::kDeleteSnap, "L", 1, 4, 14, 2, 0},
    {screen::kDeleteCue, "C", 2, 4, 39, 2, 0},
    {screen::kDeleteStep, "C", 2, 4, 18, 2, 0},
    {screen::kDeleteDmxAddress, "L", 3, 4, 26, 2, 0},
    {screen::kDeleteFixtureAddress, "L", 3, 4, 9, 2, 0},
    {screen::kDmxAddressPatch, "C", 3, 25, 26, 2, 0},
    {screen::kScrollerAndExternalAddress, "C", 3, 2, 25, 2, 1},
    {screen::kSelectionPattern, "C", 6, 2, 9, 1, 1},
    {screen::kPlaybackNumber, "PLC", 0, 0, 1, 1, 0},
    {screen::kCopyMoveExchangeSource, "PL", 1, 3, 2, 1, 0},
    {screen::kGrabFromEditor, "LCW", 5, 2, 9, 1, 1},
    {screen::kGrabFromStage, "LCW", 5, 2, 9, 1, 1},
    {screen::kView, "PLC", 2, 31, 2, 1, 0},
    {screen::kParameterTimes, "LCW", 5, 1, 9, 1, 1},
    {screen::kSetup, "PLC", 1, 0, 2, 1, 0},
    {screen::kPatch, "C", 2, 13, 23, 2, 0},
    {screen::kFixtureQuantity, "C", 3, 13, 23, 1, 0},
    {screen::kDevice, "C", 3, 13, 24, 1, 0},
    {screen::kFixtureAddresses, "C", 2, 14, 25, 2, 0},
    {screen::kDmxAddresses, "C", 3, 14, 26, 2, 0},
    {screen::kLoadShow, "C", 3, 16, 27, 1, 0},
    {screen::kPartialLoad, "C", 3, 16, 27, 1, 0},
    {screen::kSaveShow, "C", 3, 17, 27, 1, 0},
    {screen::kDeleteShow, "C", 3, 18, 27, 1, 0},
    {screen::kDeviceLibrary, "C", 3, 13, 27, 1, 0},
    {screen::kDeleteDevice, "C", 3, 18, 27, 1, 0},
    {screen::kFixtureProperties, "C", 2, 19, 23, 1, 0},
    {screen::kXyPatch, "CW", 3, 19, 28, 1, 0},
    {screen::kDimmerProperties, "C", 3, 20, 29, 1, 0},
    {screen::kDimmerCurve, "C", 3, 14, 30, 1, 0},
    {screen::kSystemOptions, "C", 1, 21, 37, 1, 0},
    {screen::kBehavior, "C", 2, 21, 0, 1, 0},
    {screen::kDefaults, "C", 2, 21, 0, 1, 0},
    {screen::kTools, "C", 2, 21, 47, 1, 0},
    {screen::kIo, "C", 2, 21, 0, 1, 0},
    {screen::kHomeValuesScene, "", 3, 21, 12, 1, 0},
    {screen::kDefaultChasePattern, "C", 3, 21, 0, 1, 0},
    {screen::kDefaultDimmerCurve, "C", 3, 21, 30, 1, 0},
    {screen::kDefaultTime, "C", 3, 21, 0, 1, 0},
    {screen::kObjectTimes, "C", 3, 1, 0, 1, 0},
    {screen::kSoundToLight, "LC", 3, 21, 4, 1, 0},
    {screen::kEthernet, "C", 3, 21, 36, 1, 0},
    {screen::kClock, "C", 3, 21, 51, 1, 0},
    {screen::kStoreOptionsScene, "PL", 1, 24, 2, 2, 0},
    {screen::kStoreOptionsLibrary, "PL", 1, 24, 2, 2, 0},
    {screen::kClearSystem, "C", 3, 21, 0, 1, 0},
    {screen::kSmpte, "LC", 3, 0, 5, 1, 0},
    {screen::kDiagnostics, "C", 0, 0, 35, 1, 0},
    {screen::kMidi, "LC", 3, 21, 3, 1, 0},
    {screen::kUsers, "LC", 3, 0, 47, 1, 0},
    {screen::kLock, "LC", 3, 0, 49, 1, 0},
    {screen::kUserCodes, "LC", 3, 0, 50, 1, 0},
    {screen::kUploadShows, "C", 3, 29, 27, 1, 0},
    {screen::kUploadDevices, "C", 3, 29, 27, 1, 0},
    {screen::kDisplaySelect, "LC", 3, 26, 52, 1, 0},
};

// Turns a row's letters into the bit mask the records carry: P is 1, L 2, C 8, W 16 and U 32; any
// other character adds nothing. No letter gives bit 4, so a record with that bit set matches no
// row. "PLC" yields 1 | 2 | 8 = 11 and "LCW" 2 | 8 | 16 = 26. A letter written twice sets its bit
// once, and an empty string gives 0.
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
  // The count is asserted first, so a row list and table of different lengths stop the test before
  // any per-screen check. The trace then names the failing screen by its number.
  ASSERT_EQ(std::size(kRows), kModeCount);
  for (const Row& row : kRows) {
    SCOPED_TRACE("screen " + std::to_string(screen::Number(row.screen)));
    const ModeRecord& r = ModeTable[row.screen];
    EXPECT_EQ(r.flags, FlagsOf(row.flags));
    EXPECT_EQ(r.entryLevel, row.level);
    EXPECT_EQ(r.promptKind, row.prompt);
    EXPECT_EQ(r.displayMode, row.display);
    EXPECT_EQ(r.pages, row.pages);
    EXPECT_EQ(r.faderMode, row.fader);
  }
}

// Walks every screen in screen::kAll rather than kRows and checks structure, not values. Each
// screen needs a key table with a handler on every key, four soft key layers, four wheel label
// layers, and bounded labels on every page the record claims.
TEST(ModeTable, EveryRecordHasItsLayersAndKeys) {
  for (const screen::Id s : screen::kAll) {
    SCOPED_TRACE("screen " + std::to_string(screen::Number(s)));
    const ModeRecord& r = ModeTable[s];
    // A null key table ends the whole test here, not just this screen, because ASSERT returns from
    // the test body.
    ASSERT_NE(r.keys, nullptr);
    for (const ScreenKey& key : r.keys->keys) EXPECT_NE(key.handler, nullptr);
    // A screen that hands its other keys to another screen names one that
    // has keys, and only such a screen names one.
    const bool hands_on = r.otherKeys == OtherKeys::kAnotherScreen;
    // OtherKeys::kAnotherScreen and a set handsOnTo must agree both ways. A screen marked as
    // handing on without a target fails, and so does a target on an unmarked screen. The target
    // may not be the screen itself and must have its own key table.
    EXPECT_EQ(hands_on, r.keys != nullptr && r.keys->handsOnTo.has_value());
    if (hands_on && r.keys->handsOnTo) {
      EXPECT_NE(*r.keys->handsOnTo, s);
      EXPECT_NE(ModeTable[*r.keys->handsOnTo].keys, nullptr);
    }
    for (int layer = 0; layer < 4; ++layer) {
      ASSERT_NE(r.softKeyLayers[layer], nullptr);
      ASSERT_NE(r.wheelLabelLayers[layer], nullptr);
      // Each layer is read as pages times kSoftKeysPerPage entries, laid out page after page. A
      // record with pages 2 must therefore supply two full pages on all four layers. The
      // 18-character bound counts each newline as one, so "Update\nSnap" is 11. Help must index
      // into the help texts.
      for (std::size_t k = 0; k < r.pages * kSoftKeysPerPage; ++k) {
        const SoftKeyDef& key = r.softKeyLayers[layer][k];
        EXPECT_LE(std::strlen(key.label), 18u);
        EXPECT_LT(key.help, kHelpTextCount);
        // An empty key carries nothing.
        if (key.code == 0) {
          EXPECT_STREQ(key.label, "");
          EXPECT_EQ(key.help, 0u);
        }
      }
      // Wheel labels follow the same layout with kWheelsPerPage per page and a 14-character bound,
      // newlines included.
      for (std::size_t w = 0; w < r.pages * kWheelsPerPage; ++w)
        EXPECT_LE(std::strlen(r.wheelLabelLayers[layer][w].label), 14u);
    }
  }
}

// A sample key: screen, layer, page, position, code, argument, label, flags.
struct KeyCase {
  // Layer, page and pos choose one soft key; code, argument, label and flags are what that key
  // must hold.
  screen::Id screen;
  unsigned layer, page, pos;
  std::uint32_t code, argument;
  const char* label;
  std::uint8_t flags;
};

// Sample keys are read as layer, then page, then position on the page. Going by the samples' own
// groupings, layer 0 holds the plain keys, 1 the SHIFT keys, and 2 and 3 the alternate pair chosen
// by a screen's toggle, such as the edit flag on the snap screen. Empty slots are sampled too,
// with code 0 and an empty label.
constexpr KeyCase kKeys[] = {
    // main screen: plain and SHIFT layers differ
    {screen::kMain, 0, 0, 3, 74, 512, "Update\nSnap", 0},
    {screen::kMain, 0, 0, 6, 62, 5, "Active", 0},
    {screen::kMain, 0, 1, 6, 0, 0, "", 0},
    {screen::kMain, 1, 0, 6, 154, 2, "Active\nCall", 0},
    {screen::kMain, 1, 0, 10, 119, 0, "Live\nDisplay", 0},
    {screen::kMain, 1, 1, 10, 119, 1, "Display", 0},
    {screen::kMain, 1, 0, 3, 0, 0, "", 0},
    // question screen: both pages, flag 1 on its answers
    {screen::kQuestion, 0, 0, 10, 77, 0, "Cancel", 1},
    {screen::kQuestion, 0, 0, 11, 74, 0, "O.K.", 1},
    {screen::kQuestion, 1, 1, 10, 77, 0, "NO", 1},
    {screen::kQuestion, 0, 1, 11, 74, 0, "YES", 1},
    // text entry: lower case plain, capitals with SHIFT
    {screen::kTextEntry, 0, 0, 0, 65, 0, "abc1", 0},
    {screen::kTextEntry, 0, 0, 9, 11, 32, "-->", 0},
    {screen::kTextEntry, 1, 0, 8, 65, 8, "YZ90", 0},
    {screen::kTextEntry, 1, 0, 10, 11, 8, "<--", 0},
    // snap screen: the edit flag chooses the alternate layer
    {screen::kSnap, 0, 0, 3, 74, 512, "Update\nSnap", 0},
    {screen::kSnap, 2, 0, 3, 74, 64, "Store PBs\nas Snap", 0},
    {screen::kSnap, 2, 0, 4, 106, 1, "PBs\nOn", 0},
    {screen::kSnap, 3, 0, 5, 106, 0, "PBs\nOff", 0},
    {screen::kSnap, 3, 0, 10, 77, 0, "Back\n<<", 0},
    // "All If\nActive" keeps the command state
    {screen::kScene, 0, 0, 5, 66, 2048, "All If\nActive", 4},
    {screen::kEditor, 0, 1, 5, 66, 2048, "All If\nActive", 4},
    {screen::kSceneTimes, 0, 0, 3, 2, 9999, "Overall", 0},
    {screen::kSceneTimes, 0, 1, 2, 162, 0, "Parts", 0},
    // editor: SHIFT layer and the live-display layer
    {screen::kEditor, 0, 0, 1, 78, 0, "Rele-\nase", 0},
    {screen::kEditor, 1, 1, 10, 136, 0, "Param\nControl", 0},
    {screen::kEditor, 2, 0, 10, 77, 0, "Back\n<<", 0},
    {screen::kEditor, 2, 0, 1, 0, 0, "", 0},
    // effects editor: the alternate layer
    {screen::kEffectsEditor, 0, 0, 11, 14, 0, "Page\nWheels", 0},
    {screen::kEffectsEditor, 2, 0, 2, 87, 16, "Up\nCenter\nDown", 0},
    {screen::kEffectsEditor, 3, 0, 9, 91, 2, "Random", 0},
    // three pages
    {screen::kPlaybackProperties, 0, 1, 9, 93, 0, "# of\nLoops", 0},
    {screen::kPlaybackProperties, 1, 2, 4, 153, 0, "PlayBack\nAs Xfader", 0},
    // cue screens: SHIFT page 2
    {screen::kCue, 1, 1, 11, 74, 0, "O.K.", 0},
    {screen::kCueTimes, 0, 0, 1, 75, 64, "SMPTE", 0},
    {screen::kCueTimes, 0, 1, 11, 77, 1, "O.K.", 0},
    {screen::kQlistSnapPlaybackScene, 1, 1, 11, 156, 0, "O.K.", 0},
    {screen::kParkAndTest, 0, 1, 3, 131, 3, "Mirror\n<-->", 0},
    {screen::kDmxAddressPatch, 0, 1, 6, 74, 128, "Auto", 0},
    {screen::kDeleteStep, 0, 1, 10, 122, 0, "<-", 0},
    // setup screens
    {screen::kSetup, 0, 0, 6, 28, 7, "System\nOptions", 0},
    {screen::kPatch, 2, 0, 3, 133, 0, "Save As\nDefault", 0},
    {screen::kPartialLoad, 0, 0, 3, 74, 4, "Patch +\nLibreries", 0},
    {screen::kBehavior, 0, 0, 6, 103, 36, "Snap:\nMerge\nWait", 0},
    {screen::kStoreOptionsScene, 0, 0, 5, 103, 2048, "All If\nActive", 4},
    {screen::kDisplaySelect, 1, 0, 11, 77, 0, "O.K.", 0},
};

TEST(ModeTable, SampleSoftKeys) {
  for (const KeyCase& c : kKeys) {
    SCOPED_TRACE("screen " + std::to_string(screen::Number(c.screen)) + " layer " + std::to_string(c.layer) +
                 " page " + std::to_string(c.page) + " key " + std::to_string(c.pos));
    const ModeRecord& r = ModeTable[c.screen];
    // The page is checked against the record's page count before the key is read, because page *
    // kSoftKeysPerPage + pos would otherwise reach past the layer. The playback properties sample
    // on page 2 passes because its row has 3 pages; the same key on a 2-page screen stops that
    // case here.
    ASSERT_LT(c.page, r.pages);
    const SoftKeyDef& key = r.softKeyLayers[c.layer][c.page * kSoftKeysPerPage + c.pos];
    EXPECT_EQ(key.code, c.code);
    EXPECT_EQ(key.argument, c.argument);
    EXPECT_STREQ(key.label, c.label);
    EXPECT_EQ(key.flags, c.flags);
  }
}

// These compare pointers, so each check means two screens or layers use the very same array, not
// two arrays with equal contents. An identical copy would fail the EXPECT_EQ checks.
TEST(ModeTable, SharedLayersAreOneObject) {
  // Screens listed together use the same layer; SHIFT shows the same keys where
  // both layers are the one table.
  EXPECT_EQ(ModeTable[screen::kSpotControl].softKeyLayers[0], ModeTable[screen::kPlaybackNumber].softKeyLayers[0]);
  EXPECT_EQ(ModeTable[screen::kSpotControl].softKeyLayers[0], ModeTable[screen::kSpotControl].softKeyLayers[1]);
  // Sharing can cross layer numbers: the delete scene screen's plain layer is the delete fixture
  // address screen's layer 3.
  EXPECT_EQ(ModeTable[screen::kDeleteScene].softKeyLayers[0], ModeTable[screen::kDeleteFixtureAddress].softKeyLayers[3]);
  EXPECT_NE(ModeTable[screen::kMain].softKeyLayers[0], ModeTable[screen::kMain].softKeyLayers[1]);
  // Screens without a toggle show their layers 0 and 1 in place of 2 and 3.
  EXPECT_EQ(ModeTable[screen::kScene].softKeyLayers[2], ModeTable[screen::kScene].softKeyLayers[0]);
  EXPECT_EQ(ModeTable[screen::kScene].softKeyLayers[3], ModeTable[screen::kScene].softKeyLayers[1]);
  // The "Page" wheel layer is shared by the screens that show nothing else.
  EXPECT_EQ(ModeTable[screen::kScene].wheelLabelLayers[0], ModeTable[screen::kQlistEditor].wheelLabelLayers[0]);
}

// Function, parameter, label and flags are what the wheel at that layer, page and wheel position
// must hold.
struct WheelCase {
  screen::Id screen;
  unsigned layer, page, wheel;
  std::uint8_t function, parameter;
  const char* label;
  std::uint8_t flags;
};

// Indexed like the soft keys, as page * kWheelsPerPage + wheel. Empty wheels appear with function
// 0 and an empty label, some with flags 4 and some with 0.
constexpr WheelCase kWheels[] = {
    {screen::kScene, 0, 0, 2, 3, 1, "Page", 4},
    {screen::kScene, 0, 0, 0, 0, 0, "", 4},
    {screen::kScene, 0, 0, 3, 0, 0, "", 0},
    {screen::kMain, 1, 1, 2, 0, 0, "", 4},
    {screen::kRate, 0, 0, 0, 1, 0, "Rate", 0},
    {screen::kRate, 1, 0, 1, 1, 2, "Effect", 0},
    {screen::kRate, 0, 0, 2, 1, 1, "%\nFade", 0},
    {screen::kSubmaster, 0, 0, 0, 2, 0, "SubM", 0},
    {screen::kTextEntry, 0, 0, 0, 13, 0, "<-->", 0},
    {screen::kNotice, 0, 0, 2, 0, 0, "", 4},
    {screen::kNotice, 0, 1, 2, 14, 1, "Scroll", 0},
    {screen::kSceneTimes, 0, 1, 0, 5, 2, "Min", 0},
    {screen::kSceneTimes, 0, 1, 2, 5, 1, "Fine", 0},
    {screen::kChaseTimes, 0, 0, 0, 5, 0, "Time", 0},
    {screen::kCueTimes, 0, 0, 0, 5, 2, "Min\n[Hours]", 0},
    {screen::kCueTimes, 1, 1, 0, 5, 3, "Hours\n[Min]", 0},
    {screen::kCueTimes, 3, 0, 1, 5, 0, "Sec", 0},
    {screen::kChaseLoops, 0, 0, 1, 7, 10, "X10", 0},
    {screen::kEditor, 0, 1, 4, 6, 0, "", 0},
    {screen::kEditor, 0, 1, 2, 3, 1, "Page", 4},
    {screen::kEffectsEditor, 0, 0, 1, 8, 8, "Size", 0},
    {screen::kEffectsEditor, 2, 0, 2, 8, 128, "# of\nLoops", 0},
    {screen::kGroupSelect, 0, 0, 0, 6, 0, "Dimmer", 0},
    {screen::kPatch, 0, 0, 2, 3, 1, "Page", 4},
    {screen::kPatch, 2, 1, 0, 11, 0, "Add #", 0},
    {screen::kPatch, 3, 0, 2, 12, 0, "Patch", 0},
    {screen::kFixtureQuantity, 0, 0, 2, 4, 100, "X100", 0},
    {screen::kDimmerProperties, 0, 0, 0, 10, 0, "Prop.\nPatch", 0},
    {screen::kFixtureProperties, 0, 0, 1, 14, 8, "Scroll\nFixture", 0},
    {screen::kSystemOptions, 0, 0, 0, 17, 0, "", 0},
    {screen::kBehavior, 0, 0, 2, 0, 0, "", 0},
    {screen::kObjectTimes, 0, 0, 0, 0, 0, "", 4},
    {screen::kObjectTimes, 2, 0, 1, 5, 0, "Sec", 0},
    {screen::kEthernet, 0, 0, 1, 16, 10, "X10", 0},
    {screen::kClock, 0, 0, 0, 18, 3, "Hour", 0},
    {screen::kMidi, 0, 0, 1, 15, 4, "Offset", 0},
};

TEST(ModeTable, SampleWheelLabels) {
  for (const WheelCase& c : kWheels) {
    SCOPED_TRACE("screen " + std::to_string(screen::Number(c.screen)) + " layer " + std::to_string(c.layer) +
                 " page " + std::to_string(c.page) + " wheel " + std::to_string(c.wheel));
    const ModeRecord& r = ModeTable[c.screen];
    // As with the soft keys, the page check guards the index before the wheel label is read.
    ASSERT_LT(c.page, r.pages);
    const WheelLabelDef& w = r.wheelLabelLayers[c.layer][c.page * kWheelsPerPage + c.wheel];
    EXPECT_EQ(w.function, c.function);
    EXPECT_EQ(w.parameter, c.parameter);
    EXPECT_STREQ(w.label, c.label);
    EXPECT_EQ(w.flags, c.flags);
  }
}

TEST(ModeTable, KeysShared) {
  // handsOnTo is an optional, so comparing it with a screen id is true only when it is set and
  // equal. The other checks compare key table pointers: store cue and cue editor, and default time
  // and system options, must each share one table, while main and scene must not.
  EXPECT_EQ(ModeTable[screen::kEffectStoreOptions].keys->handsOnTo, screen::kEffect);
  EXPECT_EQ(ModeTable[screen::kStoreCue].keys, ModeTable[screen::kCueEditor].keys);
  EXPECT_EQ(ModeTable[screen::kDefaultTime].keys, ModeTable[screen::kSystemOptions].keys);
  EXPECT_NE(ModeTable[screen::kMain].keys, ModeTable[screen::kScene].keys);
}

TEST(ModeTable, PromptPrefixes) {
  // The index is a row's prompt kind: the delete screens use 4, assign to playback 9, display
  // select 26, the upload screens 29, the times screens 1 and view 31. Kinds 1 and 31 carry an
  // empty prefix.
  EXPECT_STREQ(PromptPrefixTable[4], "Delete");
  EXPECT_STREQ(PromptPrefixTable[9], "Assign/enter");
  EXPECT_STREQ(PromptPrefixTable[26], "Select View:");
  EXPECT_STREQ(PromptPrefixTable[29], "Upload");
  EXPECT_STREQ(PromptPrefixTable[1], "");
  EXPECT_STREQ(PromptPrefixTable[31], "");
}

}  // namespace
