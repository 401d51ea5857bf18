// The console's screens (modes) by name: the index of each screen's record in
// the screen table. Every switch of screen, every look at the current screen and
// every table keyed by screen uses these names; a screen never stands as a bare
// number (Index and Number are the doors between the two).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace screen {

enum class Id : std::uint32_t {
  kMain = 0,
  kRate = 1,
  kSubmaster = 2,
  kTextEntry = 3,
  kQuestion = 4,
  kNotice = 5,  // notices and tip pages
  kScene = 6,
  kChase = 7,
  kSnap = 8,
  kLibrary = 9,
  kGroup = 10,
  kEffect = 11,
  kChaseStep = 12,
  kPlaybackAssignment = 13,
  kPlaybackAssignmentScene = 14,
  kPlaybackAssignmentChase = 15,
  kSceneTimes = 16,
  kChaseTimes = 17,
  kSnapTimes = 18,
  kStepTimes = 19,
  kMoveScene = 20,
  kMoveChase = 21,
  kMoveSnap = 22,
  kMoveLibrary = 23,
  kMoveEffect = 24,
  kMoveGroup = 25,
  kMoveSceneIntoStep = 26,
  kMoveStep = 27,
  kMoveQlist = 28,
  kMoveCueTargetQlist = 29,
  kMoveCueSourceCue = 30,
  kCopyScene = 31,
  kCopyChase = 32,
  kCopySnap = 33,
  kCopyLibrary = 34,
  kCopyEffect = 35,
  kCopyGroup = 36,
  kCopySceneIntoStep = 37,
  kCopyStep = 38,
  kExchangeInEditor = 39,
  kExchangeScene = 40,
  kExchangeLibrary = 41,
  kExchangeChase = 42,
  kExchangeStep = 43,
  kChaseLoops = 44,
  kChasePattern = 45,
  kEditor = 46,
  kParameterEditor = 47,
  kLibraryPick = 48,
  kEffectsEditor = 49,
  kEffectCopyToParameter = 50,
  kPlaybackEditSelection = 51,
  kGroupSelect = 52,
  kPlaybackControls = 53,
  kAssignToPlayback = 54,
  kSpotControl = 55,
  kPlaybackProperties = 56,
  kQlistEditor = 57,  // the Qlist in the editor, and renumbering
  kCueEditor = 58,
  kCueScene = 59,
  kCueChase = 60,
  kQlist = 61,
  kCue = 62,
  kCueTimes = 63,
  kCueSnapPlaybacks = 64,  // playbacks 1-10
  kCueSnapPlaybackScene = 65,
  kCueSnapPlaybackChase = 66,
  kQlistSnapPlaybacks = 67,  // playbacks 11-20
  kQlistSnapPlaybackScene = 68,
  kQlistSnapPlaybackChase = 69,
  kCueLink = 70,
  kQlistLink = 71,
  kTrigger = 72,
  kSnapLink = 73,
  kParkAndTest = 74,
  kCopyQlist = 75,
  kCopyCueTargetQlist = 76,
  kCopyCueSourceCue = 77,
  kRenumberCues = 78,
  kCueLoop = 79,
  kParkScene = 80,
  kFan = 81,
  kFixtureNumberEntry = 82,
  kLibraryCategory = 83,
  kSceneSelect = 84,
  kChaseSelect = 85,
  kStore = 86,
  kStoreQlist = 87,
  kFlashAndHighlight = 88,
  kRemDim = 89,
  kParameterCells = 90,
  kFreePlayback = 91,
  kStoreGroup = 92,
  kStoreLibrary = 93,
  kStoreEffect = 94,
  kStoreScene = 95,
  kStoreCue = 96,
  kStoreChase = 97,
  kStoreSnap = 98,
  kEffectStoreOptions = 99,
  kDelete = 100,
  kDeleteScene = 101,
  kDeleteChase = 102,
  kDeleteGroup = 103,
  kDeleteLibrary = 104,
  kDeleteEffect = 105,
  kDeleteQlist = 106,
  kDeleteSnap = 107,
  kDeleteCue = 108,
  kDeleteStep = 109,
  kDeleteDmxAddress = 110,
  kDeleteFixtureAddress = 111,
  kDmxAddressPatch = 112,
  kScrollerAndExternalAddress = 113,
  kSelectionPattern = 114,
  kPlaybackNumber = 115,
  kCopyMoveExchangeSource = 116,
  kGrabFromEditor = 117,
  kGrabFromStage = 118,
  kView = 119,  // Exam
  kParameterTimes = 120,
  kSetup = 121,  // the setup menu; the setup screens run from it to kLastSetupScreen
  kPatch = 122,
  kFixtureQuantity = 123,
  kDevice = 124,
  kFixtureAddresses = 125,
  kDmxAddresses = 126,
  kLoadShow = 127,
  kPartialLoad = 128,
  kSaveShow = 129,
  kDeleteShow = 130,
  kDeviceLibrary = 131,
  kDeleteDevice = 132,
  kFixtureProperties = 133,
  kXyPatch = 134,
  kDimmerProperties = 135,
  kDimmerCurve = 136,
  kSystemOptions = 137,
  kBehavior = 138,
  kDefaults = 139,
  kTools = 140,
  kIo = 141,
  kHomeValuesScene = 142,
  kDefaultChasePattern = 143,
  kDefaultDimmerCurve = 144,
  kDefaultTime = 145,
  kObjectTimes = 146,
  kSoundToLight = 147,
  kEthernet = 148,
  kClock = 149,
  kStoreOptionsScene = 150,
  kStoreOptionsLibrary = 151,
  kClearSystem = 152,
  kSmpte = 153,
  kDiagnostics = 154,
  kMidi = 155,
  kUsers = 156,
  kLock = 157,
  kUserCodes = 158,
  kUploadShows = 159,
  kUploadDevices = 160,
  kDisplaySelect = 161,
  kCount  // the number of screens; no screen itself
};
using enum Id;

// The setup screens: the setup menu and the screens reached from it, up to
// the display select. Each asks the right its row names instead of the
// programming right. A new screen goes after them and is no setup screen;
// a new setup screen moves kLastSetupScreen.
inline constexpr Id kFirstSetupScreen = kSetup;
inline constexpr Id kLastSetupScreen = kDisplaySelect;
constexpr bool IsSetupScreen(Id id) { return id >= kFirstSetupScreen && id <= kLastSetupScreen; }

// A screen's row in a table keyed by screen.
constexpr std::size_t Index(Id id) { return static_cast<std::size_t>(id); }

// A screen's number where a text or a recording holds it.
constexpr std::uint32_t Number(Id id) { return static_cast<std::uint32_t>(id); }

// Every screen in order, for a walk over all of them.
constexpr std::array<Id, Index(kCount)> AllScreens() {
  std::array<Id, Index(kCount)> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<Id>(i);
  return all;
}
inline constexpr std::array<Id, Index(kCount)> kAll = AllScreens();

// A table with one row per screen, read by the screen's name.
template <class Row>
struct Table {
  std::array<Row, Index(kCount)> rows{};
  constexpr const Row& operator[](Id id) const { return rows[Index(id)]; }
  constexpr Row& operator[](Id id) { return rows[Index(id)]; }
};

// A screen written to a stream (a log line, a test's message) is its number.
template <class Stream>
auto operator<<(Stream& s, Id id) -> decltype(s << Number(id)) {
  return s << Number(id);
}

}  // namespace screen
