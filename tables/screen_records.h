// The screen table's types: soft keys, wheel labels and the screen records,
// the declaration of the constant table of 162 records that the key dispatch and
// the soft-key bar read (its rows are console/screen_table.cpp), and the object
// and store screens by object type. Nothing writes the table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

#include "engine/input_event.h"
#include "platform/kelvo_types.h"
#include "tables/panel_key_help.h"
#include "tables/screen_ids.h"

// One soft key of a layer. 36 bytes as the painter and the bar copy it.
struct SoftKeyDef {
  std::uint32_t code;         // function code sent; 0 for an empty key
  std::uint32_t argument;
  char label[25];             // '\n' between lines
  std::uint8_t flags;         // OR-ed into the event's flags
  // The key's entry in the help texts (tables/help_texts.h), which help mode
  // shows for it; 0 where the key's handler answers help itself.
  std::uint16_t help;
};
static_assert(sizeof(SoftKeyDef) == 36, "the painter and the bar copy soft keys of 36 bytes");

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

// The bits of a screen's flags (ModeRecord::flags, ModeTraits::Type).
enum ModeFlag : std::uint32_t {
  kModePlayback = 1,          // playback context: the number keys select playbacks
  kModeLiveRefresh = 2,       // the live displays refresh while no message stands
  kModeObjectCells = 8,       // the chosen object's information shows
  kModeWheelPageLabels = 16,  // the wheel labels show the wheel banks
  kModeLibraryLamps = 32,
};

// What a key does on a screen: a row of the screen's keys names a method of
// the console core or of a feature as HandlerOf<&CPark::OnParkUKey>; a
// feature is fetched from the core by its static Of(core).
class CConsoleContext;
using ScreenHandler = MessageCode (*)(CConsoleContext& core, InputEvent* event);

template <class Method>
struct HandlerClass;
template <class Unit>
struct HandlerClass<MessageCode (Unit::*)(InputEvent*)> {
  using Type = Unit;
};

template <auto Method>
MessageCode HandlerOf(CConsoleContext& core, InputEvent* event) {
  using Unit = typename HandlerClass<decltype(Method)>::Type;
  if constexpr (std::is_same_v<Unit, CConsoleContext>) {
    return (core.*Method)(event);
  } else {
    return (Unit::Of(core).*Method)(event);
  }
}

// One key a screen takes: the key, what it does there and what help mode
// shows for it. A screen's row in the screen table names its keys; the
// dispatcher runs the handler of the first row a key matches, and help mode
// shows that same row's entry without running anything. A soft key's label,
// and the entry help mode reads before the row's, stand in its slot of the
// screen's layers (SoftKeyDef, console/screen_table.cpp).
struct ScreenKey {
  std::uint8_t code;       // a FunctionCode, or kAnyKey
  std::uint32_t argument;  // kAnyArgument: every argument
  ScreenHandler handler;
  // The entry where `of` is null or answers 0. kHelpWhereKeyGoes: the
  // handler hands the key on, in the states `of` leaves, to where the screen
  // sends its other keys, whose help answers.
  std::uint16_t help = kKeyTaken;
  KeyHelpOf of = nullptr;
};

// Help of a row whose key, in the states its `of` leaves, goes on to where
// the screen sends the keys it does not take.
inline constexpr std::uint16_t kHelpWhereKeyGoes = 0;

// The first row of `keys` that takes `event`. HELP always leaves help mode,
// whatever a screen's rows say, so no kAnyKey row takes it.
constexpr const ScreenKey* FindScreenKey(std::span<const ScreenKey> keys, const InputEvent& event) {
  for (const ScreenKey& key : keys) {
    const bool code = key.code == event.code || (key.code == kAnyKey && event.code != kFnHelp);
    if (code && (key.argument == kAnyArgument || key.argument == event.argument)) return &key;
  }
  return nullptr;
}

// The entry `key` gives `event` now (its `of`, else its help); 0 where no
// row takes the key or the row leaves it to where the screen sends it.
inline std::uint16_t EntryOfKey(const ScreenKey* key, const CConsoleContext& core, const InputEvent& event) {
  if (key == nullptr) return 0;
  const std::uint16_t entry = key->of != nullptr ? key->of(core, event) : 0;
  return entry != 0 ? entry : key->help;
}

// What a screen does around handing on a key its rows do not name: it ends
// or takes what it holds first (a rate teach, a typed number, the object
// frame's number), then hands the key on with CConsoleContext::HandOn (from,
// event), which sends it where the screen table's otherKeys says, or answers
// without it to end the key there. `from` is the screen the key is handed on
// from. Where the key goes is the table's alone, so help follows it.
using HandOnFrame = MessageCode (*)(CConsoleContext& core, InputEvent* event, screen::Id from);

template <class Method>
struct FrameClass;
template <class Unit>
struct FrameClass<MessageCode (Unit::*)(InputEvent*, screen::Id)> {
  using Type = Unit;
};

// A frame that is a method of the console core or of a feature, taking the
// event and the screen the key is handed on from.
template <auto Method>
MessageCode FrameOf(CConsoleContext& core, InputEvent* event, screen::Id from) {
  using Unit = typename FrameClass<decltype(Method)>::Type;
  if constexpr (std::is_same_v<Unit, CConsoleContext>) {
    return (core.*Method)(event, from);
  } else {
    return (Unit::Of(core).*Method)(event, from);
  }
}

// The keys of a screen, or of several that share them.
struct ScreenKeys {
  std::span<const ScreenKey> keys;
  // Runs before every key the screen receives, its own and the ones it hands
  // on, and answers msg::NotTaken to let the key go on (a number typed
  // before the key is taken first, ...). Help mode never runs it.
  ScreenHandler first = nullptr;
  // What the screen ends first before it hands on a key its rows do not
  // name (HandOnFrame). Null: the key goes on at once, where the screen
  // table's otherKeys says.
  HandOnFrame others = nullptr;
  // The screen whose keys take the keys these rows do not name, on the
  // screens whose row in the screen table says OtherKeys::kAnotherScreen.
  std::optional<screen::Id> handsOnTo = std::nullopt;
};

// Where a screen's handler sends the keys it does not take itself. Help mode
// reads it to tell the keys a screen takes from those nothing takes there
// without running the handler (tables/panel_key_help.h).
enum class OtherKeys : std::uint8_t {
  kMainScreen,  // the main screen's keys, and the common keys after them
  kCommonKeys,  // the common keys
  kScreenBefore,  // the screen before it, which it goes back to first
  kAnotherScreen,  // the screen its keys name (ScreenKeys::handsOnTo), and where that one sends them
  kObjectScreen,  // the screen of the object on the path's last object level (ObjectScreenByType)
  kNone,        // nowhere: the screen's own keys are all it takes
};

struct ModeRecord {
  std::uint32_t flags;
  OtherKeys otherKeys = OtherKeys::kMainScreen;
  // The screen's keys.
  const ScreenKeys* keys = nullptr;
  // The user rights (UserRight bits) of which one is needed to work on the
  // screen; 0 for a screen every user may use. The setup screens name their
  // own; the screens that exist only to change show objects (times, copies,
  // moves and exchanges, loops, links and triggers, renumbering, the Qlist and
  // cue editors, the store and delete screens, the copy source) ask programming.
  std::uint32_t right = 0;
  std::uint32_t entryLevel;   // 0 keeps the levels
  std::uint32_t promptKind;
  std::uint32_t displayMode;
  std::uint32_t pages;        // 1..3 pages of soft keys and wheel labels
  std::uint32_t faderMode;
  const SoftKeyDef* softKeyLayers[4];       // Pages x 12 keys each
  const WheelLabelDef* wheelLabelLayers[4];  // Pages x 5 labels each
};


constexpr std::size_t kModeCount = screen::Index(screen::kCount);
constexpr std::size_t kSoftKeysPerPage = 12;
constexpr std::size_t kWheelsPerPage = 5;

extern const screen::Table<ModeRecord> ModeTable;

// Names of the command-line prompt prefixes, by prompt kind (empty: none, or
// composed by the command line itself).
constexpr std::size_t kPromptKindCount = 32;
extern const char PromptPrefixTable[kPromptKindCount][13];

// Screens that set the console's edit flag when they are entered.
bool IsEditingMode(screen::Id mode);

// Screen of each display object type (1 Scene .. 10 Cue; 0 and 11, 12 none):
// the object screen its keys open, and the STORE screen of the pending store.
// Steps and playbacks are stored on their object screens.
inline constexpr screen::Id ObjectScreenByType[13] = {
    screen::kMain,      screen::kScene,      screen::kChase,      screen::kSnap,
    screen::kLibrary,   screen::kGroup,      screen::kEffect,     screen::kChaseStep,
    screen::kPlaybackAssignment, screen::kQlistEditor, screen::kCueEditor, screen::kMain,
    screen::kMain};
inline constexpr screen::Id StoreScreenByType[13] = {
    screen::kMain,      screen::kStoreScene,   screen::kStoreChase, screen::kStoreSnap,
    screen::kStoreLibrary, screen::kStoreGroup, screen::kStoreEffect, screen::kChaseStep,
    screen::kPlaybackAssignment, screen::kStoreQlist, screen::kStoreCue, screen::kMain,
    screen::kMain};
