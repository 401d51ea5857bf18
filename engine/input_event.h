// The 16-byte input record that every console input becomes, and the
// vocabulary every layer reads it with: function codes and event flags.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Function code of an InputEvent: which key (or soft key, wheel, touch) it is. The
// argument tells apart keys that share a code. A screen's handler gives a code its
// meaning on that screen; the common key handler gives its default.
enum FunctionCode : std::uint8_t {
  kFnNone = 0,                // empty soft key
  kFnReset = 1,
  kFnBank = 2,                // FOCUS 0, COLOR 1, BEAM 2, "Overall" 9999
  kFnGridTouch = 3,           // a touch on the DMX map, fixture map or Extra grid (item up, item down)
  kFnSelectionKind = 4,       // CHAN 0, ML 1, EXTRA with SHIFT 2
  kFnScene = 5,
  kFnChase = 6,
  kFnError = 7,
  kFnPlaybackSelect = 8,      // select keys 1..20, A/B 21, GRAB 22
  kFnGo = 9,                  // GO 0, crossfader BACK 1
  kFnPlaybackByNumber = 10,
  kFnCharacter = 11,          // argument = character; "-->" 32, "<--" 8
  kFnWheel = 12,              // wheels 0..2, trackball Y 3, X 4; value = delta
  kFnSoftKey = 13,            // soft key slot 0..11
  kFnPageWheels = 14,
  kFnPage = 15,               // 0 down, 1 up
  kFnPb = 16,
  kFnSnap = 17,
  kFnSolo = 18,
  kFnQlist = 19,
  kFnEdit = 20,
  kFnHoldKeys = 21,           // PAUSE 0, ARROW 1, HOLD 2, FREE 3
  kFnLevel = 22,              // ZERO 0, ON 1, FULL 2
  kFnControl = 23,
  kFnShift = 24,
  kFnPrevNext = 25,           // PREV 0, NEXT 1, "+" 2, "-" 3
  kFnGroup = 26,              // GROUP 0, "Last\nSelection" 1, "Select\nEditor" 2
  kFnPark = 27,
  kFnSetup = 28,              // SETUP 0 (SHIFT 3), setup menu keys 1..12
  kFnBlackout = 29,
  kFnFader = 30,              // a fader row: moves its panel control level, no event
  kFnLock = 31,               // X LOCK 1, Y LOCK 3
  kFnHelp = 32,
  kFnWheelPress = 33,
  kFnFloppyDrive = 34,
  kFnStartUp = 35,            // argument = ask for a cold start; the panel map's number value row
  kFnSnapRecall = 37,
  kFnDirectLevel = 38,
  kFnDirectFlash = 39,
  kFnCue = 40,
  kFnKeypad = 41,             // digits 0..9 as 61..70, point 71, THRU 75, slash 78
  kFnDirectGo = 42,
  kFnDirectStop = 43,
  kFnLib = 44,
  kFnEffect = 45,
  kFnStepAlt = 46,            // the step keys of the store screens
  kFnEnter = 49,
  kFnAt = 50,
  kFnLatch = 51,
  kFnMode = 52,
  kFnPresetFlash = 53,
  kFnUKey = 54,               // argument = key number
  kFnQlistPlayback = 55,
  kFnFlash = 56,              // flash keys 1..20, GRAB flash 22
  kFnBlind = 57,
  kFnRelease = 58,
  kFnSysRate = 59,
  kFnRowFiftyEight = 61,     // row 58 of the panel map; no key code reaches it
  kFnSelectionPattern = 62,   // Every 0, Odds 1, Even 2, Third 3, Active 5
  kFnPartialLoad = 63,
  kFnShiftOn = 64,
  kFnLetters = 65,            // multi-tap letter keys 0..8
  kFnStoreOption = 66,        // argument = option bit
  kFnPlaybackGroup = 67,      // playback group commands
  kFnBlindAlt = 70,
  kFnExternal = 71,           // "Scroller", "Extern"
  kFnDelete = 72,
  kFnCopy = 73,               // COPY 0, "Exchange" 1
  kFnStore = 74,              // STORE 0, STORE+ 16, UPDATE 1024, confirming soft keys
  kFnTime = 75,
  kFnLibAlt = 76,
  kFnBack = 77,               // "Back\n<<", "O.K.", "Cancel", "NO"
  kFnReleaseAlt = 78,
  kFnInclude = 79,            // Include 0, Exclude 1
  kFnEffectAlt = 80,
  kFnFlashKey = 81,
  kFnHome = 82,               // "Home" 0, "Home\nFCB" 1
  kFnStep = 83,               // STEP, "Insert\nStep" 1
  kFnLevelSoftKey = 84,       // "Zero" 0, "On" 1, "Full" 2, "Last\nLevel" 3
  kFnRate = 85,
  kFnSubmaster = 86,
  kFnEffectOption = 87,
  kFnNext = 88,
  kFnChasePattern = 89,       // Pattern 0, Norm 1, Build 2, Random 3, Bounce 4
  kFnManual = 90,
  kFnEffectOrder = 91,        // Normal 0, Center 1, Random 2
  kFnDirection = 92,          // "<->", "Invert\nSize" 8
  kFnLoops = 93,
  kFnEditObject = 94,
  kFnStepUpDown = 95,         // "Step\nUP" 1, "Step\nDN" 0
  kFnText = 96,
  kFnClearMemory = 97,        // "Objects\nOnly" 0, "All\nData" 1
  kFnView = 98,               // "View" 0, "View\nSolo" 1, "Preview Chase"
  kFnDevice = 99,
  kFnXyPatch = 100,
  kFnGrandMaster = 101,       // "GM off" 1, "GM on" 2
  kFnCurve = 102,
  kFnOption = 103,            // settings toggles and setup navigation, argument = option
  kFnAll = 104,
  kFnLoadDefaults = 105,      // "Load\nDefaults" 0, "From Disk" 10
  kFnPlaybacksOnOff = 106,
  kFnRewind = 107,
  kFnMore = 108,
  kFnSync = 109,
  kFnExtra = 110,
  kFnSoundToLight = 111,
  kFnSound = 112,
  kFnEnableVc = 113,
  kFnRestart = 114,
  kFnPcLink = 115,
  kFnSmpte = 116,
  kFnMidi = 117,
  kFnPlaybackPage = 118,
  kFnDisplay = 119,           // "Display" 1, "Live\nDisplay" 0
  kFnParkCommand = 120,       // "UnPark\nAll" 1, "Park" 2, "UnPark" 3
  kFnLinkLoop = 121,          // Link 1, Loop 3, clear 4, clear trigger 5
  kFnClearLast = 122,         // "<-", "Clear"
  kFnTeachSmpte = 123,
  kFnNextPort = 124,
  kFnTeach = 125,
  kFnUnloadQlist = 126,
  kFnTipOption = 127,         // "No Tips\nAt Start"
  kFnParkDimmer = 128,
  kFnTest = 129,
  kFnFan = 130,
  kFnFanDirection = 131,      // Negative 0, "<-" 1, "->" 2, mirror 3, "->->" 4
  kFnFlip = 132,
  kFnSaveAsDefault = 133,
  kFnUsers = 134,             // "Change\nUser" 1, "Define\nPassWord" 2
  kFnOpenDisplaySelect = 135,
  kFnParamControl = 136,
  kFnCe = 137,
  kFnScript = 138,            // Run 1, Write 2, Delete 3
  kFnCueLink = 139,           // Link 1, Clear Link 2
  kFnResetRate = 140,
  kFnDimmerProperties = 141,
  kFnHighlight = 142,
  kFnMove = 145,
  kFnFreezeEffect = 146,
  kFnLowlight = 147,
  kFnResetSubmaster = 148,
  kFnUpload = 149,
  kFnUploadShows = 150,
  kFnUploadDevices = 151,
  kFnFanMode = 152,
  kFnPlaybackAsXfader = 153,
  kFnActiveAll = 154,         // "Active\nAll" 1, "Active\nCall" 2
  kFnLockLibraries = 155,
  kFnParkOk = 156,
  kFnAutoSave = 157,
  kFnUsittImport = 158,
  kFnRemDim = 159,
  kFnExam = 160,              // also the Display key on a screen other than 0
  kFnRenumber = 161,
  kFnParts = 162,
  kFnDefaultStoreOption = 163,
  kFnTrigger = 164,
  kFnEnableArtNet = 165,
};

// Event flag bits of InputEvent::flags as the dispatcher reads them.
namespace event_flags {
constexpr std::uint32_t kKeyEvent = 0x01;      // a key: help mode and display mode follow it
constexpr std::uint32_t kNoHandlers = 0x02;    // swallowed: no handler runs
constexpr std::uint32_t kMergeState = 0x04;    // OR the pending key-state flags in
constexpr std::uint32_t kNumberPaged = 0x08;   // an object number key already made absolute
constexpr std::uint32_t kNumberMapped = 0x10;  // the input mapper gave a number key its number
constexpr std::uint32_t kShiftLayer = 0x20;    // SHIFT was in force: a soft key's touch, PAGE's release
}  // namespace event_flags

struct InputEvent {
  std::uint8_t code = 0;       // a FunctionCode; 0 is no event
  std::uint32_t argument = 0;
  std::int32_t value = 0;      // level or signed delta
  std::uint32_t flags = 0;

  static constexpr std::size_t kSize = 16;

  // Raw little-endian layout: code padded to four bytes, argument, value, flags.
  std::array<std::uint8_t, kSize> Encode() const;
  static InputEvent Decode(const std::uint8_t* bytes);

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};
