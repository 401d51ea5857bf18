// The console's screens (modes): function codes, soft keys, wheel labels and the
// constant table of 162 screen records that the key dispatch and the soft-key bar
// read. Nothing writes the table.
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
  kFnStartUp = 35,
  kFnNumberValue = 35,        // the number value row of the panel map: argument = value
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
  kFnTipOption = 127,         // no key of the table sends it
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

// One soft key of a layer. 36 bytes as the painter and the bar copy it.
struct SoftKeyDef {
  std::uint32_t code;         // function code sent; 0 for an empty key
  std::uint32_t argument;
  char label[25];             // '\n' between lines
  std::uint8_t flags;         // OR-ed into the event's flags
  std::uint8_t pad[2];
};

// How the common wheel handler treats a turn of a wheel.
enum WheelFunction : std::uint8_t {
  kWheelNone = 0,
  kWheelRate = 1,             // parameter 0 rate, 1 fade %, 2 effect
  kWheelSubmaster = 2,
  kWheelPage = 3,
  kWheelNumber = 4,           // parameter = multiplier
  kWheelTime = 5,             // parameter 0 seconds, 1 fine, 2 minutes, 3 hours
  kWheelParameter = 6,
  kWheelCount = 7,            // parameter = multiplier
  kWheelEffectValue = 8,      // 2 time, 4 offset, 8 size, 128 loops
  kWheelFixtureCount = 9,
  kWheelProportionalPatch = 10,
  kWheelWizardCount = 11,     // 0 add count, 1 start number
  kWheelPatchAddress = 12,
  kWheelCursor = 13,
  kWheelScroll = 14,          // 1 scroll, 7 DMX, 8 fixtures
  kWheelUnitValue = 15,       // sound to light and MIDI values
  kWheelEthernet = 16,        // parameter = multiplier
  kWheelSetupOption = 17,
  kWheelClock = 18,           // 3 hour, 2 minute
};

// One wheel label of a layer: entries 0..2 of a page are wheels 1..3, 3 and 4 the
// trackball's Y and X axes.
struct WheelLabelDef {
  std::uint8_t function;
  std::uint8_t parameter;
  char label[25];
  std::uint8_t flags;         // OR-ed (with the press bit) into a wheel event
};

enum ModeFlag : std::uint32_t {
  kModePlayback = 1,          // playback context
  kModeLiveRefresh = 2,
  kModeObjectCells = 8,
  kModeWheelPageLabels = 16,
  kModeLibraryLamps = 32,
};

// The key handler of a screen. Screens that share a handler share its id; the
// dispatch maps each id to its console-core method.
enum class ModeHandlerId : std::uint8_t {
  MainScreen,
  RateScreen,
  SubmasterScreen,
  TextEntry,
  Question,
  TipScreen,
  SceneScreen,
  ChaseScreen,
  SnapScreen,
  LibraryScreen,
  GroupScreen,
  EffectScreen,
  StepScreen,
  SnapPlaybackEntry,
  SnapEntryObject,
  SceneTimes,
  ChaseTimes,
  SnapTimes,
  StepTimes,
  TargetPrompt,
  QlistMove,
  CueTargetQlist,
  CueSource,
  ParameterSource,
  ParameterSourcePick,
  ParameterSourceStep,
  ChaseLoops,
  ChasePattern,
  Editor,
  ParameterEditor,
  LibraryPick,
  EffectsEditor,
  EffectCopyToParameter,
  PlaybackEditSelection,
  GroupSelect,
  PlaybackControl,
  AssignToPlayback,
  SpotControl,
  PlaybackProperties,
  QlistEditor,
  CueEditor,
  CueObject,
  Qlist,
  Cue,
  CueTimes,
  CuePlaybacks,
  QlistPlaybacks,
  CueLink,
  QlistLink,
  Trigger,
  SnapLink,
  ParkTest,
  QlistCopy,
  CueRenumber,
  CueLoop,
  ParkScene,
  Fan,
  FixtureNumberEntry,
  LibraryCategory,
  SceneSelect,
  ChaseSelect,
  Store,
  StoreQlist,
  FlashMode,
  RemDim,
  ParameterCells,
  FreePlayback,
  StoreGroup,
  StoreLibrary,
  StoreEffect,
  StoreScene,
  StoreChase,
  StoreSnap,
  Delete,
  DeleteObject,
  DeleteAddress,
  DmxAddressPatch,
  ScrollerAddress,
  SelectionPattern,
  PlaybackNumber,
  CopySource,
  GrabEditor,
  GrabStage,
  View,
  ParameterTimes,
  SetupMenu,
  PatchScreen,
  DimmerCount,
  DeviceSelect,
  PatchAddressMenu,
  AddressSelect,
  ShowFile,
  PartialLoad,
  DeviceLoad,
  DeviceDelete,
  FixtureProperties,
  XyPatch,
  DimmerProperties,
  CurveSelect,
  SystemOptions,
  Behavior,
  Defaults,
  Tools,
  Io,
  HomeScene,
  ChasePatternDefault,
  DefaultCurve,
  ObjectTime,
  SoundToLight,
  Ethernet,
  Clock,
  StoreOptions,
  LibraryStoreOptions,
  ClearMemory,
  Smpte,
  Diag,
  Midi,
  UsersMenu,
  PasswordEntry,
  DefinePassword,
  ShowUpload,
  DeviceUpload,
  DisplaySelect,
  Count
};

struct ModeRecord {
  std::uint32_t flags;
  ModeHandlerId handler;
  std::uint32_t entryLevel;   // 0 keeps the levels
  std::uint32_t promptKind;
  std::uint32_t displayMode;
  std::uint32_t pages;        // 1..3 pages of soft keys and wheel labels
  std::uint32_t faderMode;
  const SoftKeyDef* softKeyLayers[4];       // Pages x 12 keys each
  const WheelLabelDef* wheelLabelLayers[4];  // Pages x 5 labels each
};

constexpr std::size_t kModeCount = 162;
constexpr std::size_t kSoftKeysPerPage = 12;
constexpr std::size_t kWheelsPerPage = 5;

extern const std::array<ModeRecord, kModeCount> ModeTable;

// Names of the command-line prompt prefixes, by prompt kind (empty: none, or
// composed by the command line itself).
constexpr std::size_t kPromptKindCount = 32;
extern const char PromptPrefixTable[kPromptKindCount][13];

// Screens that set the console's edit flag when they are entered.
bool IsEditingMode(std::uint32_t mode);

// Screen of each display object type (1 Scene .. 10 Cue; 0 and 11, 12 none):
// the object screen its keys open, and the STORE screen of the pending store.
extern const std::uint32_t ObjectScreenByType[13];
extern const std::uint32_t StoreScreenByType[13];
