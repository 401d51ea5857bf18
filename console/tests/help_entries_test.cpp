// What every key shows in help mode, screen by screen: each soft key of every
// page and SHIFT layer and every key of the panel, pressed after HELP on a
// fresh entry to the screen, against the entries recorded in
// help_entries_shown.h; on a fresh console, and again in the states the
// README's roads leave (a patch working copy open, a device type chosen, a
// chase under edit, a scene on a playback) on the screens of that state. No
// press in help mode changes the show, the stage, the screen, the typed
// number or the command line; and what help says of a key (its text or "no
// help": the screen takes it; "not valid": nothing does) holds for the same
// key pressed outside help mode, in the same state.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/tests/console_test_fixture.h"
#include "console/tests/help_entries_shown.h"
#include "controller/keypad_entry.h"
#include "engine/playback.h"
#include "features/patch/patch.h"
#include "show_data/pot_state.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"
#include "tables/help_texts.h"
#include "tables/key_routes.h"
#include "tables/panel_control_table.h"
#include "tables/screen_records.h"

namespace kelvo {
namespace {

// A key as the loop presses it: the page and layer its screen shows, the event.
struct LoopKey {
  std::string name;
  std::uint32_t page = 0;
  bool toggled = false;
  InputEvent event;
};

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

// What no key may change in help mode, each part apart so a failure names it.
struct Digest {
  std::uint64_t show = 14695981039346656037ull;
  std::uint64_t header = 14695981039346656037ull;
  std::uint64_t playbacks = 14695981039346656037ull;
  std::uint64_t output = 14695981039346656037ull;
  std::uint32_t screen = 0;
  std::uint32_t sub_mode = 0;
  std::uint32_t typed_number = 0;
  std::uint32_t typed_digits = 0;
  std::uint32_t state_flags = 0;
  std::string command_line;

  // The parts that differ from `other`, by name.
  std::string Differences(const Digest& other) const {
    std::string out;
    auto part = [&](const char* name, bool same) {
      if (!same) out += std::string(out.empty() ? "" : ", ") + name;
    };
    part("show memory", show == other.show);
    part("show header", header == other.header);
    part("playbacks", playbacks == other.playbacks);
    part("output levels", output == other.output);
    part("screen", screen == other.screen && sub_mode == other.sub_mode);
    part("typed number", typed_number == other.typed_number && typed_digits == other.typed_digits);
    part("pending command", state_flags == other.state_flags && command_line == other.command_line);
    return out;
  }
};

// The console's state the keys are pressed in.
enum class HelpState {
  kFresh,
  kPatchCopy,         // setup, "Create And Patch": the patch working copy open
  kDeviceChosen,      // and a moving light's device type chosen, spots the set
  kChaseUnderEdit,    // EDIT CHASE 1 on a stored chase: the chase on the level, the edit flag
  kSceneOnPlayback,   // scene 1 stored and assigned to playback 1
};

const char* StateName(HelpState state) {
  switch (state) {
    case HelpState::kFresh: return "";
    case HelpState::kPatchCopy: return "patch";
    case HelpState::kDeviceChosen: return "device";
    case HelpState::kChaseUnderEdit: return "chase";
    case HelpState::kSceneOnPlayback: return "playback";
  }
  return "?";
}

class HelpEntries : public test::FiveChannelConsole {
 protected:
  void SetUp() override {
    test::FiveChannelConsole::SetUp();
    BuildState();
    kept_ = core().Flags;
  }

  // The state, built by the keys a user presses where there are keys for it.
  void BuildState() {
    const auto keys = [&](std::initializer_list<std::pair<std::uint8_t, std::uint32_t>> road) {
      for (const auto& [code, argument] : road) Dispatch(InputEvent{code, argument, 0, event_flags::kKeyEvent});
    };
    constexpr std::uint32_t kOne = keypad::kDigit0 + 1;
    // CHAN c FULL STORE, the kind's key, 1 ENTER RESET: object 1 of the kind.
    const auto store_first = [&](std::uint32_t channel, std::uint8_t kind) {
      keys({{kFnSelectionKind, 0}, {kFnKeypad, keypad::kDigit0 + channel}, {kFnLevel, 2}, {kFnStore, 0}, {kind, 0},
            {kFnKeypad, kOne}, {kFnEnter, 0}, {kFnReset, 0}});
    };
    switch (state_) {
      case HelpState::kFresh: break;
      case HelpState::kPatchCopy:
      case HelpState::kDeviceChosen: {
        core().Flags.InSetupFlag = 1;
        CPatch& patch = CPatch::Of(core());
        ASSERT_EQ(patch.OpenPatchEdit(), msg::Done);
        if (state_ == HelpState::kPatchCopy) break;
        const std::uint16_t mover = test::AddMover(*patch.PatchRig());
        ASSERT_EQ(patch.ChooseDevice(mover + 1u), msg::Done);
        core().Selections.FixtureSet = 1;
        break;
      }
      case HelpState::kChaseUnderEdit:
        store_first(3, kFnChase);
        // EDIT CHASE 1; "# of Loops" opens the chase on the level, BACK returns to it.
        keys({{kFnEdit, 0}, {kFnChase, 0}, {kFnKeypad, kOne}, {kFnLoops, 0}, {kFnBack, 0}});
        ASSERT_EQ(core().Modes.CurrentMode.load(), screen::kChase);
        ASSERT_EQ(core().Flags.EditFlag, 1);
        break;
      case HelpState::kSceneOnPlayback:
        store_first(1, kFnScene);
        keys({{kFnScene, 0}, {kFnKeypad, kOne}, {kFnPlaybackSelect, 1}, {kFnReset, 0}});
        ASSERT_NE(core().PlaybackInSlot(5), nullptr);
        break;
    }
  }

  // The entry of the text help shows now, "-" when it shows none.
  std::string EntryShown() {
    if (core().Help.State != 2) return "-";
    const std::string_view shown = core().InfoText.Text();
    for (std::size_t i = 0; i < kHelpTextCount; ++i) {
      // Past the "Help:" that starts every entry showing something.
      const std::string_view entry = HelpTexts[i];
      if (entry.size() >= 5 && shown == entry.substr(5)) return std::to_string(i);
    }
    return "?";
  }

  // Shows the screen's second (toggled) layer of soft keys.
  void Toggle(screen::Id screen) {
    switch (screen) {
      case screen::kSnap: core().Flags.EditFlag = 1; break;
      case screen::kEditor: core().Flags.ViewFlag = 1; break;
      default: core().Flags.AlternateLayerFlag = 1; break;
    }
  }

  void Enter(screen::Id screen, const LoopKey& key) {
    core().GoToMode(screen, 0, 1);
    core().Modes.CurrentSubMode = static_cast<std::uint8_t>(key.page);
    if (key.toggled) Toggle(screen);
  }

  void Leave() {
    core().Help.State = 0;
    core().Flags.EditFlag = kept_.EditFlag;
    core().Flags.ViewFlag = kept_.ViewFlag;
    core().Flags.AlternateLayerFlag = kept_.AlternateLayerFlag;
  }

  // Runs the key through the console's dispatch; a key that asks a question
  // is answered CE.
  void Dispatch(InputEvent e) {
    EXPECT_EQ(test::AnsweredBy(*system, {InputEvent{kFnCe, 0, 0, event_flags::kKeyEvent}}, [&] {
      core().DispatchInputEvent(&e);
      return msg::Done;
    }), msg::Done);
  }

  Digest TakeDigest() {
    // The engine's next tick, with no time gone by, brings the output up to
    // what the playbacks and the editor hold.
    test::TickHoldingTheCore(*system, clock, 0);
    Digest d;
    const CHandleHeap& heap = system->Heap();
    for (std::uint32_t h = 0; h < heap.HandleCount(); ++h) {
      const auto handle = static_cast<ObjectHandle>(h);
      if (heap.BlockState(handle) == 0) continue;
      const std::uint32_t size = heap.BlockSize(handle);
      d.show = Mix(d.show, &h, sizeof h);
      d.show = Mix(d.show, heap.ArenaBase() + heap.BlockOffset(handle) + CHandleHeap::kHeaderSize,
                   size - CHandleHeap::kOverhead);
    }
    std::uint8_t header[ShowHeader::kImageSize];
    system->Header().WriteImage(header);
    d.header = Mix(d.header, header, sizeof header);
    for (std::uint32_t slot = 0; slot < kSlotCount; ++slot) {
      const CPlayback* pb = core().PlaybackInSlot(slot);
      if (pb == nullptr) continue;
      std::uint8_t pot[PotState::kBytes];
      pb->State().Put(pot);
      const std::uint32_t play[2] = {pb->PlayState(), pb->Flags()};
      d.playbacks = Mix(Mix(d.playbacks, pot, sizeof pot), play, sizeof play);
    }
    const auto out = system->OutputStage().Output().Levels();
    d.output = Mix(d.output, out.data(), out.size());
    d.screen = screen::Number(core().Modes.CurrentMode.load());
    d.sub_mode = core().Modes.CurrentSubMode;
    d.typed_number = core().Entry.TypedNumber;
    d.typed_digits = core().Entry.TypedDigits;
    d.state_flags = core().Dispatch.StateFlags;
    core().Display.RedrawMask |= redraw::kCommandLine;
    core().ComposeAskedParts();
    d.command_line = core().Screen.CommandLine.Text();
    return d;
  }

  // The key a soft key sends on the screen, for the messages.
  std::string SentBy(screen::Id screen, const LoopKey& key) {
    if (key.event.code != kFnSoftKey) return "";
    Enter(screen, key);
    core().BuildSoftKeyBar((key.event.flags & event_flags::kShiftLayer) != 0);
    const SoftKeySlot& slot = core().Screen.SoftKeys[key.event.argument];
    std::string sent = " (code " + std::to_string(slot.Function) + " argument " + std::to_string(slot.Argument) + ")";
    Leave();
    return sent;
  }

  // The entry help shows for a panel key on screen `from`, and the one it
  // shows in the same state where screen `there` takes the key.
  std::pair<std::string, std::string> HelpHere(screen::Id from, screen::Id there, const InputEvent& key) {
    Enter(from, LoopKey{});
    std::pair<std::string, std::string> shown;
    for (std::string* entry : {&shown.first, &shown.second}) {
      core().Help.State = 1;
      core().InfoText.SetText("");
      InputEvent e = key;
      core().DispatchInputEvent(&e);
      *entry = EntryShown();
      core().Modes.CurrentMode = there;
    }
    core().Modes.CurrentMode = from;
    Leave();
    return shown;
  }

  // The entry help shows for the key; nothing else may change.
  std::string PressInHelp(screen::Id screen, const LoopKey& key) {
    Enter(screen, key);
    core().Help.State = 1;
    core().InfoText.SetText("");
    const Digest before = TakeDigest();
    Dispatch(key.event);
    const std::string entry = EntryShown();
    const std::string changed = before.Differences(TakeDigest());
    EXPECT_EQ(changed, "") << "screen " << screen << ", key " << key.name << " in help mode";
    Leave();
    return entry;
  }

  // The message the key leaves pressed outside help mode; with `typed`,
  // after a digit typed on the screen.
  MessageCode PressOutsideHelp(screen::Id screen, const LoopKey& key, bool typed = false) {
    Enter(screen, key);
    core().ClearTypedNumber();
    if (typed) Dispatch(InputEvent{kFnKeypad, keypad::kDigit0 + 1, 0, event_flags::kKeyEvent});
    core().Display.MessageNumber = msg::Done.value;
    Dispatch(key.event);
    const MessageCode shown{core().Display.MessageNumber};
    Leave();
    core().Flags.InSetupFlag = kept_.InSetupFlag;
    return shown;
  }

  HelpState state_ = HelpState::kFresh;
  // The switches the state leaves, which each press starts from again.
  ModeFlagsState kept_;

  MessageCode PressOnFreshConsole(screen::Id screen, const LoopKey& key, bool typed) {
    TearDown();
    SetUp();
    return PressOutsideHelp(screen, key, typed);
  }
};

std::set<std::pair<std::uint8_t, std::uint32_t>> PanelKeys() {
  std::set<std::pair<std::uint8_t, std::uint32_t>> keys;
  for (const PanelControlRows* rows : {&NormalPanelControls(), &AlternatePanelControls()})
    for (const PanelControlRow& row : *rows)
      if (row.kind != 0 && row.kind != kFnHelp && row.kind != kFnWheel) keys.insert({row.kind, row.code});
  return keys;
}

// The keys of a screen in the order of its recording: one line for each page
// and layer of soft keys, then one for the panel keys.
struct ScreenKeys {
  std::vector<std::string> lines;      // each line's head
  std::vector<std::size_t> line_ends;  // the index past each line's last key
  std::vector<LoopKey> keys;
};

ScreenKeys KeysOf(screen::Id screen, const std::set<std::pair<std::uint8_t, std::uint32_t>>& panel) {
  ScreenKeys out;
  const ModeRecord& record = ModeTable[screen];
  const bool toggles = record.softKeyLayers[2] != record.softKeyLayers[0] ||
                       record.softKeyLayers[3] != record.softKeyLayers[1];
  for (std::uint32_t toggled = 0; toggled < (toggles ? 2u : 1u); ++toggled) {
    for (std::uint32_t page = 0; page < record.pages; ++page) {
      for (std::uint32_t shift = 0; shift < 2; ++shift) {
        std::ostringstream head;
        head << screen << " soft " << page << (toggled ? " toggled" : "") << (shift ? " shift:" : " plain:");
        out.lines.push_back(head.str());
        for (std::uint32_t k = 0; k < kSoftKeysPerPage; ++k) {
          const std::uint32_t flags = event_flags::kKeyEvent | (shift ? event_flags::kShiftLayer : 0u);
          out.keys.push_back({head.str() + " key " + std::to_string(k), page, toggled != 0,
                              InputEvent{kFnSoftKey, k, 0, flags}});
        }
        out.line_ends.push_back(out.keys.size());
      }
    }
  }
  std::ostringstream head;
  head << screen << " panel:";
  out.lines.push_back(head.str());
  for (const auto& [kind, code] : panel) {
    out.keys.push_back({"code " + std::to_string(kind) + " argument " + std::to_string(code), 0, false,
                        InputEvent{kind, code, 0, event_flags::kKeyEvent}});
  }
  out.line_ends.push_back(out.keys.size());
  return out;
}

// Keys help shows a text for that their screens take only with an object
// the fresh console does not have: a chase being edited, a snap's playback
// entry, a playback on the properties' level, a cue, a library bank to store
// into, a scene number to store a selection kind with, a selection of
// scrollers, a library category, the patch wizard's device, spots on the rig
// (the delete menu's SPOT).
bool TakenInAnotherState(screen::Id screen, std::uint8_t code) {
  struct StateKey {
    screen::Id screen;
    std::uint8_t code;
  };
  static constexpr StateKey kKeys[] = {
      {screen::kChase, kFnPrevNext},
      {screen::kPlaybackAssignment, kFnScene},
      {screen::kPlaybackAssignment, kFnChase},
      {screen::kPlaybackAssignmentScene, kFnScene},
      {screen::kPlaybackAssignmentScene, kFnChase},
      {screen::kPlaybackAssignmentChase, kFnScene},
      {screen::kPlaybackAssignmentChase, kFnChase},
      {screen::kPlaybackProperties, kFnStore},
      {screen::kPlaybackProperties, kFnTime},
      {screen::kCueTimes, kFnPrevNext},
      {screen::kStoreLibrary, kFnEnter},
      {screen::kStoreLibrary, kFnStore},
      {screen::kStoreLibrary, kFnUKey},
      {screen::kStoreScene, kFnSelectionKind},
      {screen::kScrollerAndExternalAddress, kFnStore},
      {screen::kLibraryPick, kFnPrevNext},
      {screen::kLibraryPick, kFnUKey},
      {screen::kPatch, kFnDelete},
      {screen::kDelete, kFnSelectionKind},
  };
  for (const StateKey& k : kKeys)
    if (k.screen == screen && k.code == code) return true;
  return false;
}

// The screens in runs of neighbours, so the presses spread over the test
// machine's cores and each run stays short under ThreadSanitizer on a loaded
// machine (eight runs took 40-48 s each there).
constexpr std::size_t kScreenRuns = 24;

// The screens recorded again in each state: those whose keys the state
// changes, in runs as short as the fresh console's.
struct StateRun {
  HelpState state;
  std::vector<screen::Id> screens;
};
const std::vector<StateRun>& StateRuns() {
  static const std::vector<StateRun> runs = {
      {HelpState::kPatchCopy, {screen::kSetup, screen::kPatch, screen::kDevice, screen::kFixtureAddresses}},
      {HelpState::kPatchCopy,
       {screen::kDmxAddresses, screen::kFixtureProperties, screen::kXyPatch, screen::kDimmerProperties,
        screen::kDimmerCurve}},
      {HelpState::kDeviceChosen, {screen::kPatch, screen::kDevice, screen::kFixtureAddresses}},
      {HelpState::kChaseUnderEdit, {screen::kChase, screen::kChaseStep, screen::kChaseTimes, screen::kStepTimes}},
      {HelpState::kChaseUnderEdit, {screen::kChaseLoops, screen::kChasePattern, screen::kEditor, screen::kAssignToPlayback}},
      {HelpState::kSceneOnPlayback, {screen::kMain, screen::kPlaybackControls, screen::kPlaybackProperties, screen::kEditor}},
  };
  return runs;
}

class HelpEntriesOfScreens : public HelpEntries, public ::testing::WithParamInterface<std::size_t> {
 protected:
  // "Not valid" is what a key shows that fails on the screen; a text or "no
  // help" what the screen takes: the key does not answer ILLEGAL KEY.
  static bool Agrees(const std::string& entry, MessageCode shown) {
    return entry == std::to_string(kHelpNotValid) ? msg::IsFailure(shown) : shown != msg::IllegalKey;
  }

  void CheckAgainstHandlers(screen::Id screen, const LoopKey& key, const std::string& entry) {
    if (Agrees(entry, PressOutsideHelp(screen, key))) return;
    const bool taken = entry != std::to_string(kHelpNotValid);
    // What help says a screen takes may be refused for the state alone: a
    // soft key on the screen's bar (a key of the screen's own, ILLEGAL while
    // its object is missing), the keypad's point, THRU and slash (in a cue or
    // a time, after a number), a key that wants a number typed before it, the
    // keys listed in TakenInAnotherState.
    if (taken) {
      const bool own_soft_key = key.event.code == kFnSoftKey;
      const bool keypad_sign = key.event.code == kFnKeypad && key.event.argument >= keypad::kPoint;
      if (own_soft_key || keypad_sign || TakenInAnotherState(screen, key.event.code)) return;
      if (Agrees(entry, PressOutsideHelp(screen, key, true))) return;
    }
    // The keys pressed before on the same console (a store, BLIND, ...) may
    // have changed what this one finds: the key is pressed again on a fresh
    // console.
    const MessageCode fresh = PressOnFreshConsole(screen, key, false);
    if (Agrees(entry, fresh) || (taken && Agrees(entry, PressOnFreshConsole(screen, key, true)))) return;
    ADD_FAILURE() << "screen " << screen << ", key " << key.name << SentBy(screen, key) << ": help shows entry "
                  << entry << ", the key answers message " << fresh.value << " outside help mode";
  }

  // The recorded lines of the screen, and the checks of each entry against
  // the key outside help mode.
  std::string Lines(screen::Id screen, const ScreenKeys& keys) {
    TearDown();
    SetUp();
    std::vector<std::string> entries;
    for (const LoopKey& key : keys.keys) entries.push_back(PressInHelp(screen, key));
    TearDown();
    SetUp();
    for (std::size_t i = 0; i < keys.keys.size(); ++i) {
      if (entries[i] != "-") CheckAgainstHandlers(screen, keys.keys[i], entries[i]);  // SHIFT shows nothing
    }
    std::string lines;
    std::size_t first = 0;
    for (std::size_t line = 0; line < keys.lines.size(); ++line) {
      lines += keys.lines[line];
      for (std::size_t i = first; i < keys.line_ends[line]; ++i) lines += ' ' + entries[i];
      lines += '\n';
      first = keys.line_ends[line];
    }
    return lines;
  }
};

TEST_P(HelpEntriesOfScreens, EveryKeyOfEveryScreenShowsTheEntryRecordedForIt) {
  const auto panel = PanelKeys();
  // The recording by state and screen: a line starts with the screen's
  // number, or in a state with the state's name before it.
  std::map<std::pair<std::string, std::uint32_t>, std::string> expected;
  std::istringstream recorded(kHelpEntriesShown);
  for (std::string line; std::getline(recorded, line);) {
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string state;
    if (!std::isdigit(static_cast<unsigned char>(line[0]))) words >> state;
    std::uint32_t number = 0;
    words >> number;
    expected[{state, number}] += line + '\n';
  }
  std::vector<screen::Id> screens;
  const std::size_t count = screen::kAll.size();
  if (GetParam() < kScreenRuns) {
    for (std::size_t i = GetParam() * count / kScreenRuns; i < (GetParam() + 1) * count / kScreenRuns; ++i)
      screens.push_back(screen::kAll[i]);
  } else {
    state_ = StateRuns()[GetParam() - kScreenRuns].state;
    screens = StateRuns()[GetParam() - kScreenRuns].screens;
  }
  const std::string prefix = state_ == HelpState::kFresh ? "" : std::string(StateName(state_)) + ' ';
  std::string all;
  for (const screen::Id screen : screens) {
    std::string lines;
    std::istringstream plain(Lines(screen, KeysOf(screen, panel)));
    for (std::string line; std::getline(plain, line);) lines += prefix + line + '\n';
    all += lines;
    EXPECT_EQ(lines, (expected[{StateName(state_), screen::Number(screen)}])) << StateName(state_) << " screen " << screen;
  }
  // Where the table is written for a new recording: each run adds its screens.
  if (const char* out = std::getenv("KELVO_TEST_HELP_ENTRIES_OUT")) std::ofstream(out, std::ios::app) << all;
}

INSTANTIATE_TEST_SUITE_P(Runs, HelpEntriesOfScreens, ::testing::Range<std::size_t>(0, kScreenRuns + StateRuns().size()));

// A key a screen's rows do not name goes on where the screen table's
// otherKeys says (the screen's frame first, where it has one), and help
// reads the same: on every screen that hands its other keys to a screen,
// every panel key its rows do not name shows what it shows where it goes,
// the screen it reaches taking it in the state the screen leaves; on a
// fresh console, with a chase under edit and with a scene on a playback.
TEST_F(HelpEntries, AHandedOnKeyShowsTheHelpOfTheScreenItReaches) {
  // The screens that hand on to another screen's keys, in the states where
  // the key acts there.
  const struct {
    HelpState state;
    screen::Id from, reaches;
  } roads[] = {
      {HelpState::kChaseUnderEdit, screen::kChaseLoops, screen::kChase},
      {HelpState::kChaseUnderEdit, screen::kChasePattern, screen::kChase},
      {HelpState::kChaseUnderEdit, screen::kChaseTimes, screen::kChase},
      {HelpState::kChaseUnderEdit, screen::kChaseStep, screen::kChase},
      {HelpState::kChaseUnderEdit, screen::kStepTimes, screen::kChaseStep},
      {HelpState::kChaseUnderEdit, screen::kEditor, screen::kChase},
      {HelpState::kFresh, screen::kSceneTimes, screen::kScene},
      {HelpState::kFresh, screen::kSnapTimes, screen::kSnap},
      {HelpState::kFresh, screen::kPlaybackAssignment, screen::kSnap},
      {HelpState::kFresh, screen::kPlaybackAssignmentScene, screen::kPlaybackAssignment},
      {HelpState::kFresh, screen::kCue, screen::kQlist},
      {HelpState::kFresh, screen::kLibraryPick, screen::kEditor},
      {HelpState::kFresh, screen::kEffectsEditor, screen::kEditor},
  };
  for (const auto& road : roads) {
    state_ = road.state;
    TearDown();
    SetUp();
    const ModeRecord& record = ModeTable[road.from];
    const screen::Id there = record.otherKeys == OtherKeys::kObjectScreen ? core().ObjectScreenOfLevel()
                             : record.otherKeys == OtherKeys::kAnotherScreen ? *record.keys->handsOnTo
                                                                             : screen::kMain;
    EXPECT_EQ(there, road.reaches) << "screen " << road.from << " hands its other keys on there";
  }

  // Every screen with a frame or a screen to hand on to on the fresh
  // console; the screens of each state's recording in that state.
  const auto panel = PanelKeys();
  for (const HelpState state : {HelpState::kFresh, HelpState::kChaseUnderEdit, HelpState::kSceneOnPlayback}) {
    state_ = state;
    TearDown();
    SetUp();
    std::vector<screen::Id> screens(screen::kAll.begin(), screen::kAll.end());
    if (state != HelpState::kFresh) {
      screens.clear();
      for (const StateRun& run : StateRuns())
        if (run.state == state) screens.insert(screens.end(), run.screens.begin(), run.screens.end());
    }
    for (const screen::Id from : screens) {
      const ModeRecord& record = ModeTable[from];
      screen::Id there = screen::kMain;
      switch (record.otherKeys) {
        case OtherKeys::kMainScreen:
          if (record.keys->others == nullptr) continue;
          break;
        case OtherKeys::kAnotherScreen: there = *record.keys->handsOnTo; break;
        case OtherKeys::kObjectScreen: there = core().ObjectScreenOfLevel(); break;
        case OtherKeys::kCommonKeys:
        case OtherKeys::kScreenBefore:
        case OtherKeys::kNone: continue;  // no screen's keys take them
      }
      // The text entry ends the entry first and runs the key again on the
      // screen it returns to.
      if (from == screen::kTextEntry) continue;
      for (const auto& [code, argument] : panel) {
        // A soft key is the bar's of the screen it is pressed on; the first
        // pass's keys reach no screen, or as the screen they are pressed on
        // makes them.
        const InputEvent key{code, argument, 0, event_flags::kKeyEvent};
        if (code == kFnSoftKey || FindScreenKey(FirstPassKeys, key) != nullptr) continue;
        if (FindScreenKey(record.keys->keys, key) != nullptr) continue;
        const auto [here, where_it_goes] = HelpHere(from, there, key);
        EXPECT_EQ(here, where_it_goes)
            << StateName(state) << " screen " << from << " hands code " << int{code} << " argument " << argument
            << " on to screen " << there;
      }
    }
  }
}

// A soft key beyond the bar, whatever its number, is an empty key in help mode
// as outside it: nothing takes it, and help reads nothing past the bar.
TEST_F(HelpEntries, ASoftKeyBeyondTheBarIsNotValid) {
  for (const std::uint32_t slot : {12u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
    core().GoToMode(screen::kMain, 0, 1);
    core().Help.State = 1;
    InputEvent e{kFnSoftKey, slot, 0, event_flags::kKeyEvent};
    core().DispatchInputEvent(&e);
    EXPECT_EQ(EntryShown(), std::to_string(kHelpNotValid)) << "soft key " << slot;
    core().Help.State = 0;
  }
}

}  // namespace
}  // namespace kelvo
