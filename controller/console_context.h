// The console's context: what every screen of the console shares and what
// the features are handed. It keeps the mode stack and the modal question,
// the object path, the typed entry and keypad, the message and the soft-key
// bar, the rights check and the state the screens hand each other, with what
// the console is built over (Services). The core (controller/console_core.h)
// is the dispatcher over it: it owns the event queue, the threads' links and
// the screen it publishes.
//
// The methods are defined in controller/ (the message, the mapper's context,
// the live rig) and in controller/screens/ (the shared screens' key handlers). Features
// (features/) are classes of their own over the context: each owns its state
// and its screens' handlers; the context reaches them only through its ports
// below.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "controller/command_line.h"
#include "controller/composer_port.h"
#include "controller/console_services.h"
#include "controller/core_state.h"
#include "controller/feature_port.h"
#include "controller/feature_units.h"
#include "controller/input_mapper.h"
#include "controller/key_state.h"
#include "controller/keypad_entry.h"
#include "controller/mapper_context.h"
#include "controller/page_steps.h"
#include "controller/panel_key_state.h"
#include "controller/panel_state.h"
#include "controller/pinned_object.h"
#include "controller/prompt_state.h"
#include "controller/rig_cells.h"
#include "controller/user_table.h"
#include "engine/input_event.h"
#include "engine/panel_control_state.h"
#include "platform/clock.h"
#include "platform/kelvo_types.h"
#include "platform/sync.h"
#include "renderer/cell_grid.h"
#include "renderer/display_page.h"
#include "show_data/group_selection.h"
#include "show_data/parameters.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/warm_image.h"
#include "tables/info_text.h"
#include "tables/screen_records.h"
#include "tables/screen_ids.h"
#include "tables/tips.h"

class CConsoleContext;
namespace kelvo {
class CEngineEntryPoints;
class CPlayback;
}  // namespace kelvo
struct ModeRecord;
struct ScreenKey;

struct ConsoleCoreDeps;

// Equal ignoring case and trailing spaces of either.
bool CompareNamesNoCase(std::string_view a, std::string_view b);

// One of the twelve soft keys as the bar shows it now.
struct SoftKeySlot {
  std::uint32_t Function = 0;  // only the low byte becomes the event type
  std::uint32_t Argument = 0;
  char Label[28] = {};         // two lines split by '\n'; byte 25 carries event flags
  std::uint8_t Marks = 0;      // bits 0..2 indicator, 0x08 the SHIFT layer differs
  std::uint16_t Help = 0;      // the key's help entry; 0: its handler answers help

  std::uint8_t EventFlags() const { return static_cast<std::uint8_t>(Label[25]); }
  void Clear() { *this = SoftKeySlot{}; }
  bool operator==(const SoftKeySlot&) const = default;
};

// The function of one wheel as the bar shows it now (slots 0..4 are used).
struct WheelSlot {
  std::uint8_t Function = 0;
  std::uint8_t Parameter = 0;
  char Label[26] = {};         // the last byte carries event flags
  std::uint8_t Marks = 0;      // bits 0..2 set while the wheel's parameter is selected

  std::uint8_t EventFlags() const { return static_cast<std::uint8_t>(Label[25]); }
  void Clear() { *this = WheelSlot{}; }
  bool operator==(const WheelSlot&) const = default;
};

// The console screen as the screens and the composers build it: the soft-key
// bar and the wheel labels, the touch cells, the message shown instead of
// them and the two command lines. The refresh publishes a copy of it for the
// painter (PublishedScreen, controller/console_core.h).
struct ComposedScreen {
  SoftKeySlot SoftKeys[12];
  WheelSlot WheelSlots[12];
  CellGrid Grid;              // touch cells of the screen's main area
  ScreenMessage MessageArea;  // free text shown instead of the cells
  CCommandLine CommandLine;   // rebuilt from the core's state by the command line composer
  CCommandLine ExtraLine;     // TEACH and SMPTE time, tips, patch-wizard texts
};

// What the dispatcher reads of the current mode's screen record.
struct ModeTraits {
  std::uint32_t Type = 0;         // the screen's ModeFlag bits (tables/screen_records.h)
  std::uint32_t DisplayMode = 0;
  std::uint32_t FaderMode = 0;
};

// The selections the commands act on.
struct ConsoleSelections {
  kelvo::CChannelSelection Addresses;  // DMX addresses: park and DMX level screens
  std::uint8_t FixtureSet = 255;       // 0 Channels, 1 Spots, 2 Extras, 255 none
  std::uint8_t WheelChoice[4] = {255, 255, 255, 255};
  std::uint8_t EffectSpread = 0;
  std::uint8_t MultiSelectionFlag = 0;  // set by the grab screens' keys
};

class CConsoleContext {
 public:
  CConsoleContext(const CConsoleContext&) = delete;
  CConsoleContext& operator=(const CConsoleContext&) = delete;

  // ---- The message area and the input mapper ----
  void ClearMessageArea();
  // The input mapper's context worked out again from the current screen.
  void RecomputeMapperContext();

  // ---- The screen table ----
  ModeTraits CurrentModeTraits() const;
  // Runs the handler of the first of `keys` that takes the event's key;
  // msg::NotTaken when none does.
  MessageCode RunKeyRow(std::span<const ScreenKey> keys, InputEvent* event);
  // Shows a "Help:" text in the info area and the PC's popup and moves the help
  // state to 2; 92 and nothing changed for a text without the prefix.
  MessageCode ShowHelpText(const char* text);

  // ---- Key handlers of the shared screens (controller/screens/) ----

  // Screen table, mode switching and the soft-key bar (controller/screens/).
  const ModeRecord& CurrentModeRecord() const;
  // The key on `screen`: its `first`, the row that takes it, or where the
  // screen sends the keys it does not take.
  MessageCode RunScreenHandler(screen::Id screen, InputEvent* event);
  // A key the rows of `from` do not name, where the screen table's otherKeys
  // of `from` sends it.
  MessageCode HandOn(screen::Id from, InputEvent* event);
  MessageCode HandOnOtherKey(OtherKeys other, InputEvent* event);
  MessageCode CommonKeyHandler(InputEvent* event);
  // The object screen of the type at the last object level (the main screen
  // without one), and its handler run on a key.
  screen::Id ObjectScreenOfLevel() const;
  MessageCode DispatchToMode(InputEvent* event);
  // Opens a screen, pushing the one shown when `push` is set; the start-up
  // lock is not asked here but where a key or an outside request comes in.
  void GoToMode(screen::Id mode, std::uint8_t sub_mode, std::uint8_t push);
  void PushHistory();
  // Back to the last screen of the history; 92 when it is empty.
  MessageCode GoBack();
  // The one door of the start-up lock: while it holds, the lock screen takes
  // every key but the first pass's stage keys, and no request from outside
  // the keys (the PC's dialogs) changes the screen.
  bool StartupLocked() const { return Features().StartupLocked(); }
  // Part of the home reset.
  void ReleaseHomePlaybacks();
  // The modal question: shows the message on the question screen and waits,
  // without the console mutex, for the next key. 57 for a yes (O.K., YES,
  // STORE, ENTER, DELETE), 136 for RESET, 79 for anything else and when the
  // console stops meanwhile; skip -1 asks nothing and gives 57.
  // The core waits for the answer on its event queue.
  virtual MessageCode AskUser(std::int32_t skip, MessageCode message,
                              std::uint32_t parameter, std::uint8_t sub_mode) = 0;
  // The modal question on its soft-key page (0 Cancel/O.K., 1 NO/YES).
  MessageCode AskStoreQuestion(MessageCode message, std::uint32_t parameter, std::uint8_t sub_mode) {
    return AskUser(0, message, parameter, sub_mode);
  }
  bool PeekPreviousMode(screen::Id* mode, std::uint8_t* sub_mode) const;
  void ApplyModeEntry();
  void ResetObjectPath();
  // Unpins the editor's held records.
  void ReleaseHeldRecords();
  // With `clear` the selections go (ClearSelection); the wheel choices and
  // the effect spread are reset whatever.
  void ResetSelection(std::uint8_t clear, std::uint8_t keep_set);
  // The number and DMX-address selections cleared; without `keep` the
  // fixture set is dropped too.
  void ClearSelection(std::uint8_t keep);
  // Every list back to its first page; the device, show and step lists
  // start at their fixed items. Run at construction and when the panel's
  // page size changes.
  void ResetListPages();
  void HomeReset(std::uint8_t full);
  void BuildSoftKeyBar();
  // The bar of the SHIFT layer or of the plain one, whatever SHIFT is now.
  void BuildSoftKeyBar(bool shifted_layer);
  void RefreshSoftKeyStates();
  std::uint32_t SoftKeyToggle() const;
  std::uint32_t WheelToggle() const;
  MessageCode ShowKeyHelp(std::size_t entry);
  // Whether a key writes a show object (copy, move, times, links and loops,
  // names, stores and updates, deletes, step inserts, chase patterns) on a
  // screen outside setup: the key then asks the programming right.
  static bool WritesShowObject(screen::Id screen, const InputEvent& event);
  // The help entry of a numbered option of the option and I/O screens.
  static std::size_t OptionHelpEntry(std::uint32_t option);
  void ClearTypedNumber();

  // First-pass and common key actions.
  MessageCode OnHelpKey(InputEvent* event);
  MessageCode OnExtraGridTouch(InputEvent* event);
  // The map grid of the patch screens on the PC view (1 fixture map, 2 DMX
  // map); the console keeps which one it opened, for the grid's touches.
  void OpenMapGrid(std::uint32_t kind);
  void CloseMapGrid();
  // SHIFT with a keypad key picks a display layout; without SHIFT the key
  // goes on.
  MessageCode OnShiftedKeypadKey(InputEvent* event);
  // DISPLAY on the main screen; on the others it goes on as kFnExam.
  MessageCode OnDisplayKey(InputEvent* event);
  // Other screens than the main screen give the Display key their own
  // meaning, as code 160 (kFnExam).
  bool DisplayKeyGoesToScreen() const { return Modes.CurrentMode != screen::kMain; }
  // The set the live display opens on when no fixture set is chosen.
  std::uint8_t LiveDisplaySet() const;
  MessageCode OnSetupKey(InputEvent* event);
  MessageCode OnTextKey(InputEvent* event);
  // The common keys' own actions (controller/screens/key_dispatch.cpp); the
  // rows that name them are console/feature_key_routes.cpp's.
  MessageCode OnResetKey(InputEvent* event);
  MessageCode OnErrorKey(InputEvent* event);
  MessageCode OpenPlaybackNumber(InputEvent* event);
  MessageCode OnEditKey(InputEvent* event);
  // A key whose only common part is its help text: taken, nothing done.
  MessageCode TakeWithHelpOnly(InputEvent* event);
  MessageCode OnSetupPress(InputEvent* event);
  MessageCode OnWheelPress(InputEvent* event);
  MessageCode OnSysRateKey(InputEvent* event);
  MessageCode OnCopyOrMoveKey(InputEvent* event);
  MessageCode OpenSmpte(InputEvent* event);
  MessageCode OnCeKey(InputEvent* event);
  MessageCode TakeBackOneStep(InputEvent* event);
  // A key that reaches the question screen by another road than the
  // question's own (controller/screens/entry_screens.cpp).
  MessageCode AskAgain(InputEvent* event);
  MessageCode OnNumberPlusMinusKey(InputEvent* event);
  MessageCode ResetAction();
  std::uint32_t KeyScriptState() const;
  MessageCode SetScriptState(std::uint32_t state);
  MessageCode OnSelectionKindKey(InputEvent* event);
  MessageCode SelectCurrentSelectionKind();
  MessageCode OnKeypadInMain(InputEvent* event);
  MessageCode HandleWheel(InputEvent* event);
  // Scrolls the message area (a help text, a notice) a line up for a wheel
  // turned up, down otherwise.
  void ScrollMessageArea(std::int32_t delta);
  // RESET's editor clear: the editor (unless a submaster store runs), the
  // playback faders' catch and the home reset.
  void ResetEditorAndHome(std::uint8_t full);
  std::uint8_t IsSpotSelection() const;
  // The list the current display shows, as PAGE steps it.
  PageGeometry CurrentListGeometry(std::uint32_t display_mode) const;
  MessageCode PageCurrentList(bool up, bool blocks);
  // PAGE on the live display of the spots or extras: four fixtures a page.
  MessageCode StepSpotPage(bool up);

  // Typed object numbers into the number selection (controller/screens/object_levels.cpp).
  // The typed number as the object key of the current level's type.
  std::uint32_t TypedObjectKey(std::uint32_t number) const;
  // The typed number (or THRU range) joins the number selection; in remove
  // mode, or with SHIFT where `shift_removes`, it leaves it instead.
  void AddTypedToNumberSelection(bool clear_first, bool shift_removes = true);
  // Runs the action for every number the typed entry selects; false when
  // nothing was typed.
  // Reached by no key: the object screens' frame takes the typed number
  // (AddTypedObjectNumber) and each key acts on the number selection itself.
  bool SelectTypedObjects(const std::function<MessageCode(std::uint32_t)>& action);
  void AddTypedObjectNumber();
  std::uint32_t ObjectLevelIndex() const;  // the last object level, clamped

  // A key on the main screen, from a screen that hands it on
  // (controller/screens/live_screens.cpp); its rows are MainScreenKeys
  // (tables/key_routes.h).
  MessageCode OnMainScreenKey(InputEvent* event);

  // The object screens (controller/screens/object_screens.cpp): the frame every object
  // screen runs around its own keys.
  MessageCode RunObjectScreen(InputEvent* event, ScreenHandler own);
  // A key an object screen hands on, in the same frame (HandOnFrame).
  MessageCode HandOnInObjectFrame(InputEvent* event, screen::Id from);
  // True when the frame took the key (result set).
  bool ObjectScreenFrame(InputEvent* event, MessageCode& result);
  // The object at the last object level opened as its screen's number opens it.
  // Its directory number, kNone32 when the level holds none.
  std::uint32_t ObjectIdOnLevel() const;
  bool MultiSelection() const { return NumberSelectionCount() > 1; }
  // AT while copying becomes the screen's COPY, which then starts the copy
  // (true); otherwise it does nothing.
  bool AtStartsCopy(InputEvent* event);
  MessageCode OpenAssignPlayback(InputEvent* event);
  // The scene, library, group, effect and direct play screens' own keys
  // are the feature CObjects (features/objects); the copy source screen is
  // CObjectTransfer's (features/object_transfer).

  // The type on the current level (controller/screens/object_levels.cpp).
  std::uint32_t LevelType() const;

  // The numbers and kinds on the object path's levels (controller/screens/object_levels.cpp).
  std::int32_t NumberOnLevel(std::uint32_t level) const;
  std::int32_t NumberOnCurrentLevel() const;
  void PutOnCurrentLevel(std::int32_t n);
  std::uint32_t QlistOnLevel1() const;
  // Steps the number at the first object level (options 16 up, 32 down);
  // false, and back to mode 0, when it left its type's range or did not step.
  bool StepObjectNumber(std::uint8_t options);
  void SetTypeOnCurrentLevel(std::uint32_t type);
  void ClearNumberSelection();
  std::uint32_t NumberSelectionCount() const;

  // ---- Held keys, the locks of a command, the shared panel and header ----
  // The held keys, SHIFT among them, as they were when the event being
  // handled was queued (the last one handled between events): a key let go
  // before its press is handled still counts as held for that press.
  CKeyState* Keys = &own_.Keys;
  bool ShiftHeld() const { return Keys->ShiftHeld(); }
  // A command holds the console mutex and the engine (the output tick skips
  // while it changes what the tick reads). A wait for another thread lets go
  // of both and takes them back, mutex first, when it ends.
  struct HeldLocks {
    std::uint32_t mutex = 0;
    std::uint32_t engine = 0;
  };
  HeldLocks ReleaseLocks();
  void RetakeLocks(HeldLocks held);
  // Commands that let go of the console mutex to wait and have not taken it
  // back: each stands in the middle of its work, so the show memory may
  // hold what one took out and has not yet put back (an object being moved
  // while its question waits). Changed and read under the console mutex.
  std::uint32_t CommandsWaiting = 0;
  // SHIFT has done its work: neither the next handler nor the next key's
  // mapping sees it held.
  void DropShift() {
    Keys->SetShift(false);
    Services.LiveKeys->SetShift(false);
  }
  // ORs view-update request bits into the services' word.
  void RequestViewUpdates(std::uint32_t bits) { Services.ViewUpdateRequests->fetch_or(bits); }

  // ---- State ----
  // Set once the core is built and until it is taken down: the refresh does
  // nothing and the home reset releases no playbacks before.
  std::atomic<std::uint32_t> Ready{0};
  // What the console is built over (controller/console_services.h).
  ConsoleServices Services;
  ConsoleSelections Selections;
  ModeState Modes;
  DispatchState Dispatch;
  ObjectPathState Path;
  TypedEntryState Entry;
  DisplayState Display;
  HelpModeState Help;
  ModeFlagsState Flags;
  LastWheelState Wheels;
  std::uint32_t FaderEditKind = 0;
  PinnedObject HeldRecords[5];  // show records the editor keeps pinned
  // The console mutex: the core's state (modes, path, selections, display,
  // programmer). The outermost lock of the console. The locks are taken in
  // this order, never against it (a thread may skip any of them):
  //   1. this mutex: the engine and refresh threads, the console thread's
  //      flash keys and start-up, the warm writer, the GUI's views (tries
  //      only, or waits briefly; a command may be waiting on the GUI);
  //   2. the engine lock and busy count (CPlaybackEngine::BusyScope,
  //      EngineBusyGuard): every command, the output tick (tries only);
  //   3. the output stage's pass lock (CDmxOutputStage): the tick (tries),
  //      park and direct edits;
  //   4. the CSV column table (CsvTableLock): show load, save and lists;
  //   5. the object directory, shared or exclusive, for one call;
  //   6. the handle heap, for one call (the directory takes it inside);
  //   7. the rig's mutex, for one change of the rig; nothing inside.
  // Smaller locks (the published screen, the queue and screen semaphores,
  // the warm writer's, the links' and the serial rings') are leaves: their
  // holders take no other lock, except the screen semaphore, which takes the
  // published screen, the painter's hit map and the console link's lock
  // while it paints.
  // A wait for another thread (a question, a message shown now, a transfer)
  // lets go of 1 and 2 with ReleaseLocks() and must hold none of 3 to 7.
  kelvo::ConsoleMutex Mutex;
  // The command line's numbers of one object kind and page.
  kelvo::CSelectionSet NumberSelection{Services.Directory};

  // What the input mapper reads of this console; worked out after every pass.
  MapperContextBytes MapperContext;
  // The screen the keys and composers build; the refresh publishes it.
  ComposedScreen Screen;
  // The page bytes of the current display (page number, screen row), the
  // page every display keeps for itself, and what the page choice left.
  PagePair PageBytes;
  PageMemory DisplayPages;
  std::uint8_t SpotPage = 0;  // the live display's page of four spots
  // Takes the page of the new display mode's context and numbers the cells
  // from it; called whenever the display mode changes (controller/screens/).
  void SelectPageForDisplay(std::uint32_t displayMode);
  // The item index of position n on the current page, with the screen row's
  // offset when asked.
  // Reached by no key: the grids and U-keys count their page themselves
  // (CInputMapper::AbsoluteNumber, the page fillers).
  std::uint32_t PlaybackIndexOnPage(std::uint32_t n, bool with_row) const;
  void ClosePopup();
  // A wheel turned while the wheels scroll the PC's displays.
  void ForwardWheelToView(std::uint32_t wheel, std::int32_t delta);

  // ---- Screen message and the periodic refresh (controller/) ----
  // Shows message m at once from inside a long command: gives the console
  // mutex up until the next timer tick has composed it, then waits (bounded)
  // for the painter.
  virtual void ShowMessageNow(MessageCode message) = 0;
  // Page items on one fader page.
  std::uint32_t PageItemCount() const;
  kelvo::CPlayback* PlaybackInSlot(std::uint32_t slot) const;
  // The engine's entry points; null while none are attached.
  kelvo::CEngineEntryPoints* EntryPoints() const;

  // First item of the page the page bytes show (controller/screens/selection_pages.cpp).
  std::uint32_t FirstPageItem() const;
  // The wheel-bank pages' parameters as the soft-key bar's wheel labels
  // (controller/screens/soft_key_bar.cpp); the pages are the programmer's.
  void WheelBankLabels();

  KeyToggleState Toggles;       // what key actions toggle and the lamps show
  RefreshState Refresh;         // counters and values of the periodic refresh
  CInfoText EntryText;          // the text being typed on the text-entry screen
  PromptState Prompt;                        // what the keys leave for the command line
  PanelKeyState PanelKeys;                   // what the panel keys keep between presses

  // A single object, or a tag, is selected at the last object level.
  bool SingleLevelSelection() const;
  // A point was typed (the cue pages then step by tenths).
  bool DecimalEntry() const { return ((Dispatch.StateFlags | Dispatch.PendingStateFlags) & state_flag::kPointTyped) != 0; }
  // Digits go in as tenths: the entry level holds a cue, or a time is typed.
  bool TenthsEntry() const;
  // The typed number carries a decimal digit and shows as "12.5".
  bool TypedInTenths() const { return DecimalEntry() || TenthsEntry(); }
  // The store screens show the number being typed once its first digit came.
  void MarkStoreEntryStarted();
  std::uint8_t AlternateFaderLayout = 0;  // page size by the fader layout

  // ---- Messages, keypad entry, tips and users (controller/screens/) ----
  CInfoText InfoText;             // help texts, tips and the information panels
  KeypadState Keypad;             // keypad fields beside Entry's typed number
  TipPicker Tips;

  // Keypad entry and the typed number (controller/screens/keypad_actions.cpp).
  MessageCode KeypadEntry(InputEvent* event);
  MessageCode AddTypedDigit(std::uint32_t digit);
  void SetTypedNumber(std::uint16_t number);
  // The typed number stays as it stands, and a digit typed next starts a
  // new one.
  void EndTypedNumber();
  // The keypad's rules work on Keypad and Entry; these move the point
  // between Keypad and the state flags.
  void LoadKeypadPoint();
  void StoreKeypadPoint();

  // The text entry screen 3 (controller/screens/text_entry.cpp): the entry text holds
  // its cursor as one character, '>' or '<' while a multi-tap letter is open.
  MessageCode OnTextCharacter(InputEvent* event);
  MessageCode OnMultiTapKey(InputEvent* event);
  MessageCode OnTextCursorWheel(InputEvent* event);
  MessageCode MoveTextCursor(InputEvent* event);
  MessageCode FinishTextEntry(InputEvent* event);
  // The open multi-tap letter is taken; the cursor shows '>' again.
  void CloseMultiTapLetter();
  void HideEntryCursor();
  void ShowEntryCursor(char c);
  // The entry text without its cursor and trailing blanks.
  std::string TypedEntryText();
  // The screen 5 tip pages.
  MessageCode OnTipScreenKey(InputEvent* event);
  // Turns the tip shown after start-up on or off (the tip screen's and the
  // behaviour options' "No Tips At Start" key).
  void ToggleTipAtStart();

  // The rights test of the key actions (controller/screens/user_rights.cpp); the users'
  // screens and the start-up lock are the users feature's.
  UserTable& UserAccounts();
  // Whether the current user has the right.
  bool CheckRight(std::uint32_t right);

  // ---- The editor playback and the live rig ----
  // The programmer's state and operations are the feature CProgrammer's
  // (features/programmer); creating, opening, naming and storing chases,
  // snaps, Qlists and groups, the pins of the objects under edit and the
  // objects on the playbacks are the feature CObjects' (features/objects).

  // A cue is loaded on the editor playback (it fades) and blind is off.
  bool IsEditPlaybackLoaded() const;

  // Every per-cell and per-fixture store sized for the live rig and emptied
  // (controller/console_core.cpp).
  void ResizeForRig();
  // Blocks of the core's allocator (see ConsoleCoreDeps): a block that cannot
  // be had ends the program with 92.
  void* AllocateOrExit(std::size_t bytes);
  void FreeBlock(void* block) { Services.Free(block); }

  // ---- Features ----
  // Each feature owns its state and its screens' key handlers; the
  // composition root (console/) builds them and the display composers over
  // the core and puts them, with the two ports it answers, into Units. The
  // core's own files ask the features only through the feature port and the
  // composers through the composer port; a feature reaches another by that
  // one's `Of(core)` and its public header.
  CFeatureUnits Units;
  IFeaturePort& Features() { return Units.Get<IFeaturePort>(); }
  const IFeaturePort& Features() const { return Units.Get<IFeaturePort>(); }
  IComposerPort& Composers() { return Units.Get<IComposerPort>(); }
  const IComposerPort& Composers() const { return Units.Get<IComposerPort>(); }

 protected:
  explicit CConsoleContext(const ConsoleCoreDeps& deps);
  ~CConsoleContext() = default;

  [[noreturn]] static void ExitOutOfMemory();
  // The programmer's and the store's working state sized for the rig's
  // counts in Services; the console cannot run without it, so a block that
  // cannot be had ends the program with 92.
  void SizeFeaturesForRig();

 private:
  // The object screens' frame around `act`, a key's action (object_screens.cpp).
  template <class Act>
  MessageCode RunInObjectFrame(InputEvent* event, Act&& act);

  // What the core keeps of its own when built alone; Keys, and the services
  // the deps leave out, point at it.
  OwnShared own_;
};

// A frame of the keys a screen hands on (ScreenKeys::others) that runs
// `Step` first: the key goes on where the screen table says when it answers
// msg::NotTaken, any other answer ends it there.
template <ScreenHandler Step>
MessageCode EndsFirst(CConsoleContext& core, InputEvent* event, screen::Id from) {
  const MessageCode r = Step(core, event);
  return r == msg::NotTaken ? core.HandOn(from, event) : r;
}

// The object screens hand the keys they leave on in their frame, which opens
// a typed or chosen number first.
inline MessageCode HandOnInFrame(CConsoleContext& core, InputEvent* event, screen::Id from) {
  return core.HandOnInObjectFrame(event, from);
}

// A frame that forgets a typed number before the key goes on.
inline MessageCode DropTypedNumberFirst(CConsoleContext& core, InputEvent* event, screen::Id from) {
  core.ClearTypedNumber();
  return core.HandOn(from, event);
}

// The keys of the core's own screens (controller/screens/screen_keys.cpp):
// the text entry, the question, the notice and tip pages, the diagnostics.
extern const ScreenKeys TextEntryScreenKeys;
extern const ScreenKeys QuestionScreenKeys;
extern const ScreenKeys NoticeScreenKeys;
