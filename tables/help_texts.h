// Help texts of the keys and the did-you-know tips that follow them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

constexpr std::size_t kHelpTextCount = 343;
constexpr std::size_t kTipCount = 16;

// Entries that show something begin with "Help:"; their first line names the key.
// The 16 tips follow the help texts in the same array.
extern const char* const HelpTexts[kHelpTextCount + kTipCount];
extern const char* const* const TipTable;  // HelpTexts + kHelpTextCount

// Entries with a fixed meaning for the help path.
constexpr std::size_t kHelpPressKey = 0;     // "press key for help:"
constexpr std::size_t kHelpNoHelp = 1;       // the key has no help text
constexpr std::size_t kHelpNotValid = 2;     // the key is not valid here
// PREV, NEXT, "+" and "-", in the order of their key arguments 0..3.
constexpr std::size_t kHelpPrev = 264;
constexpr std::size_t kHelpNext = 265;
constexpr std::size_t kHelpPlus = 266;
constexpr std::size_t kHelpMinus = 267;

// The help texts of the keys, by name. Where a comment names a run, the
// entries that follow stand in that order.
constexpr std::size_t kHelpEdit = 3;
constexpr std::size_t kHelpExitEditor = 4;
constexpr std::size_t kHelpBack = 5;
constexpr std::size_t kHelpSetup = 6;
constexpr std::size_t kHelpBlackout = 8;
constexpr std::size_t kHelpBlind = 9;
constexpr std::size_t kHelpText = 10;
constexpr std::size_t kHelpFadeOutAll = 11;
constexpr std::size_t kHelpAllOff = 12;
constexpr std::size_t kHelpChannels = 13;  // then SPOT, EXTRA: the fixture sets in order
constexpr std::size_t kHelpSpots = 14;
constexpr std::size_t kHelpExtras = 15;
constexpr std::size_t kHelpCutAllOff = 16;
constexpr std::size_t kHelpSelectWheelBank = 17;
constexpr std::size_t kHelpPageWheelBank = 18;
constexpr std::size_t kHelpPage = 20;
constexpr std::size_t kHelpAllIfActive = 21;
constexpr std::size_t kHelpIncludeAllStage = 23;
constexpr std::size_t kHelpByFixture = 25;
constexpr std::size_t kHelpRate = 26;
constexpr std::size_t kHelpSubmaster = 27;
constexpr std::size_t kHelpAllPlaybacks = 28;  // "All": the next command acts on every playback
constexpr std::size_t kHelpScene = 30;  // then CHASE, SNAP, LIB, GROUP, EFFECT
constexpr std::size_t kHelpChase = 31;
constexpr std::size_t kHelpSnap = 32;
constexpr std::size_t kHelpLibrary = 33;
constexpr std::size_t kHelpGroup = 34;
constexpr std::size_t kHelpEffect = 35;
constexpr std::size_t kHelpStore = 36;  // then one per store option bit 16, 32, 64, 128, 512, 1024
constexpr std::size_t kHelpStoreStage = 39;  // 64: what is live on stage
constexpr std::size_t kHelpUpdateSnap = 41;  // 512
constexpr std::size_t kHelpCopy = 43;
constexpr std::size_t kHelpCopySource = 46;  // + the object type: the copy source of Scene .. Step
constexpr std::size_t kHelpDelete = 54;  // + the object type: DELETE of Scene .. Cue
constexpr std::size_t kHelpPlaybackSelect = 65;
constexpr std::size_t kHelpPlaybackAssignment = 66;
constexpr std::size_t kHelpPlayback = 68;
constexpr std::size_t kHelpFreezeAndInsert = 72;
constexpr std::size_t kHelpFreezeAndClear = 73;
constexpr std::size_t kHelpChaseLoops = 76;
constexpr std::size_t kHelpChasePattern = 77;
constexpr std::size_t kHelpChaseManual = 78;
constexpr std::size_t kHelpChaseSound = 79;
constexpr std::size_t kHelpChaseDirection = 80;
constexpr std::size_t kHelpChaseRewind = 81;
constexpr std::size_t kHelpChaseAdvanced = 82;
constexpr std::size_t kHelpStep = 83;
constexpr std::size_t kHelpChaseTimes = 84;
constexpr std::size_t kHelpChaseRestart = 85;
constexpr std::size_t kHelpAssignmentTiming = 86;
constexpr std::size_t kHelpEditAssignedScene = 87;
constexpr std::size_t kHelpEditAssignedChase = 88;
constexpr std::size_t kHelpClearAssignment = 89;
constexpr std::size_t kHelpStoreIntoSnap = 90;
constexpr std::size_t kHelpSnapApplying = 91;
constexpr std::size_t kHelpFreezeInSnap = 99;
constexpr std::size_t kHelpDeleteChosenDevice = 210;  // DELETE on the device choice
constexpr std::size_t kHelpGoInSnap = 100;
constexpr std::size_t kHelpFixtureNumbers = 101;
constexpr std::size_t kHelpPrevFixture = 102;
constexpr std::size_t kHelpNextFixture = 103;
constexpr std::size_t kHelpSelectBankParameters = 104;
constexpr std::size_t kHelpEditorZero = 105;
constexpr std::size_t kHelpEditorOn = 106;
constexpr std::size_t kHelpEditorFull = 107;
constexpr std::size_t kHelpEditorLastLevel = 108;
constexpr std::size_t kHelpFlash = 109;
constexpr std::size_t kHelpEditorLibrary = 110;
constexpr std::size_t kHelpEffectsEditor = 111;
constexpr std::size_t kHelpIncludeFixtures = 112;
constexpr std::size_t kHelpExcludeFixtures = 113;
constexpr std::size_t kHelpIncludeParameters = 114;
constexpr std::size_t kHelpExcludeParameters = 115;
constexpr std::size_t kHelpRelease = 116;
constexpr std::size_t kHelpReleaseSelected = 117;
constexpr std::size_t kHelpControl = 118;
constexpr std::size_t kHelpSpotControl = 119;
constexpr std::size_t kHelpHome = 120;
constexpr std::size_t kHelpHomeBank = 121;
constexpr std::size_t kHelpStepDown = 122;
constexpr std::size_t kHelpStepUp = 123;
constexpr std::size_t kHelpAdditive = 124;
constexpr std::size_t kHelpReplacing = 125;
constexpr std::size_t kHelpRateSelect = 126;
constexpr std::size_t kHelpSubmasterSelect = 127;
constexpr std::size_t kHelpStoreTimes = 128;
constexpr std::size_t kHelpAddCharacter = 129;  // the text entry's keys
constexpr std::size_t kHelpBackspace = 130;
constexpr std::size_t kHelpAddSpace = 131;
constexpr std::size_t kHelpStoreLoops = 132;
constexpr std::size_t kHelpStorePattern = 133;
constexpr std::size_t kHelpFirstPattern = 135;  // NORMAL, then BUILD, RANDOM, BOUNCE
constexpr std::size_t kHelpPatternBuild = 136;
constexpr std::size_t kHelpPatternRandom = 137;
constexpr std::size_t kHelpPatternBounce = 138;
constexpr std::size_t kHelpApplyToAll = 141;
constexpr std::size_t kHelpSelectPlaybacks = 142;
constexpr std::size_t kHelpPark = 144;
constexpr std::size_t kHelpParkByAddress = 145;
constexpr std::size_t kHelpUnparkDimmers = 146;
constexpr std::size_t kHelpParkSelected = 147;
constexpr std::size_t kHelpUnparkSelected = 148;
constexpr std::size_t kHelpTest = 149;
constexpr std::size_t kHelpGo = 151;
constexpr std::size_t kHelpXfaderBack = 152;
constexpr std::size_t kHelpSolo = 153;
constexpr std::size_t kHelpCue = 154;
constexpr std::size_t kHelpInsertCue = 155;
constexpr std::size_t kHelpQlistPlaybacks = 157;  // "pb 11-20"
constexpr std::size_t kHelpCuePlaybacks = 165;  // "pb 1-10"
constexpr std::size_t kHelpCueTimes = 166;  // then Clear, TIME_IN, TIME_OUT, DELAY_IN, DELAY_OUT, FOLLOW
constexpr std::size_t kHelpCueTimesClear = 167;
constexpr std::size_t kHelpCueTimeIn = 168;
constexpr std::size_t kHelpCueTimeOut = 169;
constexpr std::size_t kHelpCueDelayIn = 170;
constexpr std::size_t kHelpCueFollow = 172;
constexpr std::size_t kHelpSmpte = 173;
constexpr std::size_t kHelpView = 174;
constexpr std::size_t kHelpTeachRate = 175;
constexpr std::size_t kHelpSmpteButton = 176;  // the I/O screen's key to the SMPTE screen
constexpr std::size_t kHelpSmpteKeys = 177;  // the six SMPTE keys in the order of their arguments
constexpr std::size_t kHelpSmpteOnOff = 178;
constexpr std::size_t kHelpSmpteStart = 179;
constexpr std::size_t kHelpSmpteStop = 180;
constexpr std::size_t kHelpTeachSmpte = 181;
constexpr std::size_t kHelpSmpteRestart = 182;
constexpr std::size_t kHelpLoadMidiDefaults = 183;
constexpr std::size_t kHelpMidiOnOff = 184;
constexpr std::size_t kHelpMidiWheels = 185;
constexpr std::size_t kHelpSoundToLight = 186;
constexpr std::size_t kHelpLastSelection = 187;  // then "Select Editor"
constexpr std::size_t kHelpSelectEditor = 188;
constexpr std::size_t kHelpDim = 212;  // then EXTERNAL
constexpr std::size_t kHelpExternal = 213;
constexpr std::size_t kHelpClearAddresses = 214;
constexpr std::size_t kHelpPrevAddress = 215;  // then the next address
constexpr std::size_t kHelpSetAddresses = 217;
constexpr std::size_t kHelpClearFixtures = 218;
constexpr std::size_t kHelpHomeValues = 244;
constexpr std::size_t kHelpFaderOff = 245;  // the option screens' entries run to kHelpInverseLcd
constexpr std::size_t kHelpRateOption = 246;
constexpr std::size_t kHelpClearMemory = 247;
constexpr std::size_t kHelpDefaultCurve = 248;
constexpr std::size_t kHelpDefaultPattern = 249;
constexpr std::size_t kHelpTracking = 251;
constexpr std::size_t kHelpDefaults = 252;
constexpr std::size_t kHelpBehavior = 253;
constexpr std::size_t kHelpEnableControl = 254;
constexpr std::size_t kHelpSoundToLightOption = 255;
constexpr std::size_t kHelpNetwork = 256;
constexpr std::size_t kHelpProtection = 257;
constexpr std::size_t kHelpInputOutput = 258;
constexpr std::size_t kHelpInverseLcd = 259;
constexpr std::size_t kHelpStoreChanges = 260;
constexpr std::size_t kHelpUnassignHomeValues = 261;
constexpr std::size_t kHelpLatch = 262;
constexpr std::size_t kHelpTime = 263;
constexpr std::size_t kHelpZero = 268;  // then ON, FULL, LAST INT.
constexpr std::size_t kHelpOn = 269;
constexpr std::size_t kHelpFull = 270;
constexpr std::size_t kHelpAt = 273;
constexpr std::size_t kHelpExitSetup = 274;  // then FIXT, DMX ADDRS, configure, LOAD, SAVE, DELETE, system
constexpr std::size_t kHelpSetupDmxAddresses = 276;
constexpr std::size_t kHelpLoadShow = 278;
constexpr std::size_t kHelpSaveShow = 279;
constexpr std::size_t kHelpDeleteShow = 280;
constexpr std::size_t kHelpDeleteDevice = 284;
constexpr std::size_t kHelpDigit0 = 285;  // then the digits 1 .. 9
constexpr std::size_t kHelpPoint = 295;
constexpr std::size_t kHelpClearEntry = 296;
constexpr std::size_t kHelpThru = 299;
constexpr std::size_t kHelpOk = 300;
constexpr std::size_t kHelpSlash = 302;
constexpr std::size_t kHelpPause = 303;  // then DIRECTION, HOLD, FREE
constexpr std::size_t kHelpFreeAll = 307;
constexpr std::size_t kHelpMove = 312;
constexpr std::size_t kHelpHighlight = 313;  // then Lowlight
constexpr std::size_t kHelpLowlight = 314;
constexpr std::size_t kHelpFanMode = 315;
constexpr std::size_t kHelpTrackballX = 316;
constexpr std::size_t kHelpGrab = 317;
constexpr std::size_t kHelpTrackballY = 318;
constexpr std::size_t kHelpGrabFlash = 319;
constexpr std::size_t kHelpMode = 320;
constexpr std::size_t kHelpUKeys = 321;
constexpr std::size_t kHelpCe = 325;
constexpr std::size_t kHelpQlist = 326;
constexpr std::size_t kHelpEnter = 327;
constexpr std::size_t kHelpQlistSelect = 328;
constexpr std::size_t kHelpReset = 331;
constexpr std::size_t kHelpIncludeFaders = 335;
constexpr std::size_t kHelpIncludeAll = 336;
constexpr std::size_t kHelpMasterMode = 340;  // the I/O screen's Master and Slave keys
constexpr std::size_t kHelpSlaveMode = 341;
constexpr std::size_t kHelpPatchScreen = 342;  // DMX ADDRS, the patch screen's keys

// STORE's entry by its argument (+, -, stage, set data automatically, update
// snap, update): the lowest of those bits set names it.
constexpr std::size_t StoreHelpEntry(std::uint32_t argument) {
  constexpr std::uint32_t kBits[] = {16, 32, 64, 128, 512, 1024};
  for (std::size_t i = 0; i < std::size(kBits); ++i)
    if (argument & kBits[i]) return kHelpStore + i + 1;
  return kHelpStore;
}

// The named entries inside the runs stand where the runs put them.
static_assert(StoreHelpEntry(64) == kHelpStoreStage && StoreHelpEntry(512) == kHelpUpdateSnap);
static_assert(kHelpPatternBuild == kHelpFirstPattern + 1 && kHelpPatternBounce == kHelpFirstPattern + 3);
static_assert(kHelpExternal == kHelpDim + 1 && kHelpFull == kHelpZero + 2);
static_assert(kHelpSmpteOnOff == kHelpSmpteKeys + 1 && kHelpTeachSmpte == kHelpSmpteKeys + 4 &&
              kHelpSmpteRestart == kHelpSmpteKeys + 5);
