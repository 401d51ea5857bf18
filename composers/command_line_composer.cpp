// The command line as the console core composes it on every refresh that
// asks for it: the screen's mode word, the object path the keys have built,
// the prompt of the current screen and the number being typed. Nothing typed
// survives in the line; it is rebuilt from the core's state each time, and a
// piece that does not fit is left out whole (CCommandLine refuses it).
#include "composers/command_line_composer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controller/console_context.h"
#include "engine/playback.h"
#include "engine/rate_curve.h"
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/io/io.h"
#include "features/effects/effects.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "platform/kelvo_types.h"
#include "show_data/cue_loop.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"
#include "tables/value_texts.h"

namespace {

// The DMX addresses the line shows: the patch working copy's while a patch
// edit is open, else the console's.
const kelvo::CChannelSelection& ShownAddresses(const CConsoleContext& core) {
  // Without an open patch edit the patch unit gives no selection, and the console's own addresses
  // are shown instead.
  const kelvo::CChannelSelection* patch = CPatch::Of(core).PatchAddressSelection();
  return patch ? *patch : core.Selections.Addresses;
}

// System flag bits. The first adds "(G#)" after the mode word; the second makes the library pick
// screen show the typed number inside the editor prompt, so the tail leaves it out.
constexpr std::uint32_t kGroupKeysFlag = 0x400000;
constexpr std::uint32_t kTypedOnLibraryFlag = 0x800000;
constexpr char kSep = ' ';
// The A/B playback the rate and submaster screens show: the crossfader.
constexpr std::uint32_t kCrossfaderSlot = 25;
// Time-kind bits as TimeKindWord reads them: bit 1 is "Fade-In", bit 3 "Delay-In" and bit 6
// "SMPTE:". The two "in" bits make a zero time read "Rels.".
constexpr std::uint32_t kFadeInBit = 0x02;
constexpr std::uint32_t kDelayInBit = 0x08;
constexpr std::uint32_t kSmpteBit = 0x40;

// Object type codes of the path levels as this file compares them.
enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kStep = 7, kQlist = 9, kCue = 10,
  kBankLevel = 11,
};

// Indexed by the playback screen's sub-mode; empty entries and out-of-range sub-modes add an empty
// word.
constexpr const char* kPlaybackSubModeWords[] = {
    "Hold", "Direction", "", "Free", "", "Fade-In", "Fade-Out", "Delay-In", "Delay-Out",
    "Follow", "SMPTE:"};
// Indexed by CopyWord modulo 4, so any copy word picks one of these.
constexpr const char* kCopyWords[] = {"Copy", "Exchng", "Move to", "To"};
constexpr const char* kTimeKindWords[] = {"", "Fade-In", "Fade-Out", "Delay-In", "Delay-Out",
                                          "Follow", "SMPTE:"};
constexpr const char* kPatternWords[] = {"", "Normal", "Build", "Random", "Bounce"};

template <std::size_t N>
const char* WordAt(const char* const (&table)[N], std::uint32_t i) {
  // An index past the table gives an empty word instead of reading outside it.
  return i < N ? table[i] : "";
}

// The word of the lowest set time-kind bit 1..6; "" for bit 0 or none.
const char* TimeKindWord(std::uint32_t bits) {
  // Example: bits 0x0A have bit 1 as their lowest, so the word is "Fade-In". Bits 0x01 give the
  // empty entry 0, and bits only above 6 give "".
  for (std::uint32_t b = 0; b < 7; ++b)
    if (bits & (1u << b)) return WordAt(kTimeKindWords, b);
  return "";
}

// The cue time screen edits the time its selector names: the bank of a
// parameter part, the kind, then the time (the SMPTE event's as a time code).
void AppendCueTime(CConsoleContext& core) {
  const CCues& cue = CCues::Of(core);
  // Parts below 3 name a parameter bank; other parts add no bank name.
  if (cue.TimePart() < 3) core.Screen.CommandLine.AppendText(BankName(cue.TimePart()), kSep);
  core.Screen.CommandLine.AppendText(TimeKindWord(cue.TimeSelector()), kSep);
  // A negative edited time is passed on as kNone32, so neither the SMPTE form nor AppendTime gets
  // a negative value.
  const std::uint32_t shown = cue.EditedTime() < 0 ? kNone32 : static_cast<std::uint32_t>(cue.EditedTime());
  if ((cue.TimeSelector() & kSmpteBit) && shown != kNone32) {
    char text[24] = {};
    // The buffer is zeroed and one byte is held back, so the time code stays terminated; the frame
    // rate comes from the show header.
    SmpteText(shown, core.Services.Header->SMPTE_Frames, text, sizeof text - 1);
    core.Screen.CommandLine.AppendText(text, kSep);
  } else {
    core.Screen.CommandLine.AppendTime(shown, kSep);
  }
}

// MINUS was pressed on the programmer's selection.
bool RemovingFixtures(CConsoleContext& core) {
  const kelvo::CFixtureCellSelection* fixtures = CProgrammer::Of(core).WorkingSelection();
  return fixtures != nullptr && fixtures->RemoveMode();
}

}  // namespace

void CCommandLineComposer::ComposeModePrefix() {
  // A remote state of 1 puts "REMOTE" into the freshly cleared line; any other value, or no remote
  // state, clears it plainly.
  const bool remote = core_.Services.RemoteState && core_.Services.RemoteState->load() == 1;
  core_.Screen.CommandLine.Clear(1, remote ? "REMOTE" : nullptr);
  if (core_.Modes.CurrentMode == screen::kPlaybackControls) {
    // The sub-mode word is followed by a colon glued to it rather than set apart by the separator.
    core_.Screen.CommandLine.AppendText(WordAt(kPlaybackSubModeWords, core_.Modes.CurrentSubMode), kSep);
    core_.Screen.CommandLine.AppendToLastStep(":");
  } else {
    // Only the first matching word is shown: setup, then edit (when not examining), exam, live,
    // store or update, then delete. The store options' 0x02 bit turns "Store" into "Update".
    if (core_.Flags.InSetupFlag) {
      core_.Screen.CommandLine.AppendText("Setup:");
    } else if (core_.Flags.EditFlag && !core_.Prompt.Exam) {
      core_.Screen.CommandLine.AppendText("Edit:");
    } else if (core_.Prompt.Exam) {
      core_.Screen.CommandLine.AppendText("EXAM:");
    } else if (core_.Flags.ViewFlag) {
      core_.Screen.CommandLine.AppendText("Live:");
    } else if (core_.Prompt.StorePressed) {
      core_.Screen.CommandLine.AppendText(CStore::Of(core_).CurrentStoreOptions() & 0x02 ? "Update" : "Store", kSep);
      core_.Screen.CommandLine.AppendText(":");
    } else if (core_.Entry.EntryKind == 4) {
      core_.Screen.CommandLine.AppendText("Delete", kSep);
      core_.Screen.CommandLine.AppendText(":");
    }
    // Copy modes 1 and 3 take their word from the copy word, and mode 2 always reads "Move".
    if (core_.Prompt.CopyMode == 1 || core_.Prompt.CopyMode == 3) core_.Screen.CommandLine.AppendText(kCopyWords[core_.Prompt.CopyWord % 4], kSep);
    if (core_.Prompt.CopyMode == 2) core_.Screen.CommandLine.AppendText("Move", kSep);
  }
  // The text lines are queued for repaint on every call, even when only the prefix changed.
  core_.Display.RedrawRequests |= repaint::kTextLines;
}

void CCommandLineComposer::ComposeCommandLine() {
  // The prefix comes first because it clears the line; the setup screens then get their own prompt
  // and nothing else.
  core_.Display.CommandLineCentred = 0;
  ComposeModePrefix();
  if (core_.Flags.InSetupFlag) {
    ComposeSetupPrompt();
    return;
  }
  if (core_.Services.Header->SystemFlags.load() & kGroupKeysFlag) core_.Screen.CommandLine.AppendToLastStep("(G#)");
  // A cue selection names its Qlist in parentheses; other selection kinds add their short form.
  if (core_.Prompt.SelectionKind == kCue) {
    core_.Screen.CommandLine.AppendToLastStep("(QL#");
    core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(core_.Prompt.QlistNumber), 0, 0, kSep);
    core_.Screen.CommandLine.AppendToLastStep(")");
  } else if (core_.Prompt.SelectionKind != 0) {
    core_.Screen.CommandLine.AppendText(KindShortForm(core_.Prompt.SelectionKind), kSep);
  }
  if (core_.Modes.CurrentMode == screen::kPlaybackControls || core_.Modes.CurrentMode == screen::kPlaybackNumber) {
    // The playback screens show only "PlayBack", the playback's index from 1 with a "-" glued to
    // it, and the typed number; an index of 255 means none is chosen yet.
    if (!core_.Prompt.PlaybackEntry) return;
    core_.Screen.CommandLine.AppendText("PlayBack", kSep);
    if (core_.Keypad.playback_index != 255) {
      core_.Screen.CommandLine.AppendNumber(core_.Keypad.playback_index + 1, 0, 0, kSep);
      core_.Screen.CommandLine.AppendToLastStep("-");
    }
    AppendTypedNumber();
    return;
  }
  // When a copy target is entered outside the grab screens, "To" and the fixture selection come
  // ahead of the object path. ComposeTail rebuilds the grab screens' line instead.
  if (core_.Modes.CurrentMode != screen::kGrabFromEditor && core_.Modes.CurrentMode != screen::kGrabFromStage && core_.Prompt.EntryStarted && CopyTargetEntered()) {
    core_.Screen.CommandLine.AppendText("To", kSep);
    AppendFixtureSelection();
  }
  ComposeObjectPath();
  // A false result means the prompt word has completed the line, and the tail is skipped.
  if (!ComposePromptWord()) return;
  ComposeTail();
}

void CCommandLineComposer::ComposeObjectPath() {
  // A group at level 6 is named by the editor's prompt; the path leaves the
  // kind names out then.
  const bool group_at_six = core_.Path.ObjectTypes[6] == kGroup;
  for (std::uint32_t level = 0; level <= 4; ++level) {
    const std::uint32_t type = core_.Path.ObjectTypes[level];
    // "Insert" goes in front of the kind name of a step or cue being inserted.
    if ((type == kStep && core_.Prompt.InsertStep) || (type == kCue && core_.Prompt.InsertCue))
      core_.Screen.CommandLine.AppendText("Insert", kSep);
    if (type != 0 && !group_at_six) core_.Screen.CommandLine.AppendText(KindName(type), kSep);
    // A library level always names its bank; a bank level names it only for a bank below 3.
    if (type == kLib || (type == kBankLevel && core_.Path.SelectedLibraryBank < 3))
      core_.Screen.CommandLine.AppendText(BankName(core_.Path.SelectedLibraryBank), kSep);
    ComposeLevelNumber(level);
  }
}

void CCommandLineComposer::ComposeLevelNumber(std::uint32_t level) {
  const std::uint32_t type = core_.Path.ObjectTypes[level];
  const std::int32_t number = core_.Path.ObjectNumbers[level];
  const bool has_number = number >= 0;
  const bool typed = core_.Entry.TypedNumber != keypad::kNoNumber;
  const screen::Id mode = core_.Modes.CurrentMode;
  // On the current level, a typed number with entry kind 0, or a single-level selection, shows the
  // number selection of this kind followed by "+" when pressed. Failing that, it shows the level's
  // own number, unless a number has been typed outside a playback entry.
  if (level == core_.Path.CurrentLevel && ((typed && core_.Entry.EntryKind == 0) || core_.SingleLevelSelection())) {
    if (core_.NumberSelection.Count() > 0 && core_.NumberSelection.Kind() == DirectoryKindOfType(type)) {
      AppendNumberSelection();
      if (core_.Prompt.Plus) core_.Screen.CommandLine.AppendText("+", kSep);
    } else if (has_number && (!typed || core_.Prompt.PlaybackEntry)) {
      // The level's own number; left out while there is no type to carry it.
      if (type == kCue) {
        AppendCueNumber(static_cast<std::uint32_t>(number));
      } else if (core_.Entry.EntryKind == 30) {
        AppendABMarker();
      } else if (core_.Prompt.CopyMode != 2 && type != 0) {
        core_.Screen.CommandLine.AppendNumber(number, 0, 0, kSep);
      }
    }
  } else if (has_number) {
    // The move and copy cue screens list the selected cues, as does renumbering; elsewhere a cue
    // level shows its own number in tenths.
    const bool cue_list_screen = mode == screen::kMoveCueTargetQlist || mode == screen::kMoveCueSourceCue || mode == screen::kCopyCueTargetQlist || mode == screen::kCopyCueSourceCue;
    if (type == kCue) {
      if (cue_list_screen || mode == screen::kRenumberCues)
        AppendNumberSelection();
      else
        AppendCueNumber(static_cast<std::uint32_t>(number));
    } else if (mode == screen::kEditor || mode == screen::kParameterEditor || mode == screen::kGroupSelect) {
    } else if ((core_.Path.CurrentLevel == 7 || core_.Path.CurrentLevel == 8) && !cue_list_screen &&
               (type != kChase || core_.NumberSelection.Kind() == DirectoryKindOfType(kChase))) {
      AppendNumberSelection();
    } else if (type != 0) {
      core_.Screen.CommandLine.AppendNumber(number, 0, 0, kSep);
    }
  }
  // In edit on the editor, every numbered level other than the current one shows its number, snaps
  // and cues excepted.
  if (mode == screen::kEditor && core_.Flags.EditFlag && has_number && type != 0 && type != kSnap && type != kCue &&
      level != core_.Path.CurrentLevel)
    core_.Screen.CommandLine.AppendNumber(number, 0, 0, kSep);
}

bool CCommandLineComposer::ComposePromptWord() {
  const std::uint32_t kind = core_.Entry.EntryKind;
  // Prompt kinds 0, 4, 19 and 23 take no prefix word, nor do kinds past the table or with an empty
  // entry.
  if (kind != 0 && kind != 4 && kind != 19 && kind != 23 && kind < kPromptKindCount &&
      PromptPrefixTable[kind][0] != '\0')
    core_.Screen.CommandLine.AppendText(PromptPrefixTable[kind], kSep);
  switch (kind) {
    case 1:
      if (core_.Modes.CurrentMode == screen::kParameterTimes) {
        AppendFixtureSelection();
        if (ShownParameter() != kelvo::kNoParameter) AppendParameterName(ShownParameter());
      }
      AppendTimingPrompt();
      return true;
    case 2: return ComposeEditorPrompt();
    case 3:
    case 10: return ComposeCopyPrompt();
    case 4:
      if (core_.Modes.CurrentMode == screen::kDeleteDmxAddress) {
        AppendAddressSelection(core_.Selections.Addresses);
        AppendTypedEntry();
        // Deleting a DMX address ends the line with the addresses and the typed entry, so the tail
        // is skipped.
        return false;
      }
      if (core_.Modes.CurrentMode == screen::kDeleteFixtureAddress) AppendFixtureSelection();
      return true;
    case 7: core_.Screen.CommandLine.AppendText(WordAt(kPatternWords, core_.Prompt.ChasePattern), kSep); return true;
    case 9:
      if (!core_.Prompt.PlaybackEntry) AppendTypedNumber();
      return true;
    case 11:
      // With a number on the level and nothing typed the link cue is shown; a typed number is
      // shown in cue form; with neither, nothing is added.
      if (core_.Path.NumberHere() >= 0 && core_.Entry.TypedNumber == keypad::kNoNumber)
        AppendCueNumber(LinkCue());
      else if (core_.Entry.TypedNumber != keypad::kNoNumber)
        AppendCueNumber(core_.Entry.TypedNumber);
      return true;
    case 19: AppendFixtureSelection(); return true;
    case 22: AppendRates(); return true;
    case 23: AppendSubmasterLevel(); return true;
    case 24:
      if (core_.Prompt.SubmasterStore) core_.Screen.CommandLine.AppendText("Submaster:", kSep);
      if (core_.Prompt.EntryStarted) {
        const bool tenths = core_.TypedInTenths();
        // A range shows its first number, the thru glyph, then the typed number, each in cue form
        // when typed in tenths.
        if (core_.Keypad.range) {
          if (tenths)
            AppendCueNumber(core_.Keypad.range_number);
          else
            core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(core_.Keypad.range_number), 0, 0, kSep);
          core_.Screen.CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
        }
        if (core_.Entry.TypedNumber != keypad::kNoNumber) {
          if (tenths)
            AppendCueNumber(core_.Entry.TypedNumber);
          else
            core_.Screen.CommandLine.AppendNumber(core_.Entry.TypedNumber, 0, 0, kSep);
        }
      }
      return false;
    case 25:
      AppendPatchAddressSelection();
      AppendTypedEntry();
      // The "+" is glued on only when there are addresses for it to follow.
      if (core_.Prompt.Plus && ShownAddresses(core_).Count() > 0) core_.Screen.CommandLine.AppendToLastStep("+");
      return false;
    case 28:
      if (CopyTargetEntered()) {
        core_.Screen.CommandLine.AppendText("To", kSep);
        core_.Screen.CommandLine.AppendText(KindName(core_.Path.ObjectTypes[7]), kSep);
      }
      // A number on level 7 is shown whether or not a copy target was entered.
      if (core_.Path.ObjectNumbers[7] >= 0) core_.Screen.CommandLine.AppendNumber(core_.Path.ObjectNumbers[7], 0, 0, kSep);
      if (core_.Path.ObjectTypes[7] == kLib && CopyTargetEntered())
        core_.Screen.CommandLine.AppendText(BankName(core_.Path.SelectedLibraryBank), kSep);
      // On level 8 a scene under the move step screen reads "Step"; any other type reads its kind
      // name.
      if (core_.Path.CurrentLevel == 8)
        core_.Screen.CommandLine.AppendText(core_.Modes.CurrentMode == screen::kMoveStep && core_.Path.ObjectTypes[8] == kScene
                                   ? "Step" : KindName(core_.Path.ObjectTypes[8]), kSep);
      return true;
    case 31: core_.Screen.CommandLine.AppendText(TimeKindWord(CProgrammer::Of(core_).TimeKind()), kSep); return true;
    default: return true;
  }
}

bool CCommandLineComposer::ComposeEditorPrompt() {
  const screen::Id mode = core_.Modes.CurrentMode;
  // Only on the library pick screen, and with the system flag set, is the typed number shown here
  // rather than in the tail.
  const bool typed_on_48 = mode == screen::kLibraryPick && (core_.Services.Header->SystemFlags.load() & kTypedOnLibraryFlag);
  if (mode == screen::kScrollerAndExternalAddress) {
    AppendPatchAddressSelection();
  } else if (!(mode == screen::kParkAndTest && core_.Selections.FixtureSet == kNoFixtureSet) && mode != screen::kGroupSelect) {
    if (core_.Prompt.ActiveKey) core_.Screen.CommandLine.AppendText("Active", kSep);
    if (CopyTargetEntered()) core_.Screen.CommandLine.AppendText("To", kSep);
    AppendFixtureSelection();
    if (typed_on_48) {
      // Without a range, a whole typed number is shown; with a range, the thru glyph and the typed
      // number follow.
      if (!core_.TypedInTenths() && !core_.Keypad.range) AppendTypedNumber();
      if (core_.Keypad.range) {
        core_.Screen.CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
        AppendTypedNumber();
      }
    }
  }
  const std::uint16_t selected = CProgrammer::Of(core_).WorkingSelection() ? CProgrammer::Of(core_).WorkingSelection()->Count() : 0;
  if (core_.Prompt.Plus && selected > 0) core_.Screen.CommandLine.AppendText("+", kSep);
  if (mode == screen::kGrabFromEditor && CopyTargetEntered()) core_.Screen.CommandLine.AppendText("To", kSep);
  const std::uint16_t shown = ShownParameter();
  // On the effects editor a set wheel parameter hides the parameter name; in park test with a
  // fixture set the name is hidden as well.
  if (shown != kelvo::kNoParameter && !(mode == screen::kEffectsEditor && CProgrammer::Of(core_).WheelParameter() != kelvo::kNoParameter)) {
    if (!(core_.Prompt.ParkTest && core_.Selections.FixtureSet != kNoFixtureSet)) AppendParameterName(shown);
    if (mode == screen::kParameterEditor && core_.Entry.TypedNumber == keypad::kNoNumber && core_.Prompt.PendingLevel != 0) {
      // A pending level of 1 reads " ZR", 65535 reads " FL", and any other level is shown as a
      // percentage. Example: 32768 * 100 / 65535 = 50.
      if (core_.Prompt.PendingLevel == 1)
        core_.Screen.CommandLine.AppendToLastStep(" ZR");
      else if (core_.Prompt.PendingLevel == 65535)
        core_.Screen.CommandLine.AppendToLastStep(" FL");
      else
        core_.Screen.CommandLine.AppendNumber(core_.Prompt.PendingLevel * 100 / 65535, 0, 0, kSep);
      // The pending level is shown once and then cleared, unless the dispatch state asks to keep
      // it.
      if (!(core_.Dispatch.StateFlags & state_flag::kKeepPendingLevel)) core_.Prompt.PendingLevel = 0;
    }
    if (core_.Prompt.AdditiveParameter) core_.Screen.CommandLine.AppendToLastStep("(+)");
  }
  if (core_.Path.ObjectTypes[6] != 0) {
    core_.Screen.CommandLine.AppendText(KindName(core_.Path.ObjectTypes[6]), kSep);
    // With shift held, a group on level 6 gets "(-)" glued on.
    if (core_.Path.ObjectTypes[6] == kGroup && core_.ShiftHeld()) core_.Screen.CommandLine.AppendToLastStep("(-)");
    if (core_.Path.ObjectTypes[6] == kLib && core_.Path.SelectedLibraryBank < 3)
      core_.Screen.CommandLine.AppendText(BankName(core_.Path.SelectedLibraryBank), kSep);
    // Groups chosen by the number selection read once: the selection stands
    // for the group last put on the level.
    const bool group_selection = core_.Path.ObjectTypes[6] == kGroup && core_.NumberSelection.Count() > 0;
    if (core_.Path.ObjectNumbers[6] >= 0 && !group_selection)
      core_.Screen.CommandLine.AppendNumber(core_.Path.ObjectNumbers[6], 0, 0, kSep);
    if (group_selection) AppendNumberSelection();
  }
  switch (mode) {
    case screen::kGroupSelect:
      if (core_.Prompt.Plus && core_.NumberSelection.Count() > 0) core_.Screen.CommandLine.AppendText("+", kSep);
      return true;
    case screen::kSpotControl: core_.Screen.CommandLine.AppendText("Control", kSep); return true;
    case screen::kParkAndTest: {
      const bool with_set = core_.Selections.FixtureSet != kNoFixtureSet;
      // Park test shows the 1-based test address under "Dimmer" when there is no set, then "Test".
      if (core_.Prompt.ParkTest) {
        if (!with_set) {
          core_.Screen.CommandLine.AppendText("Dimmer", kSep);
          core_.Screen.CommandLine.AppendNumber(core_.Prompt.TestAddress + 1, 0, 0, kSep);
        }
        core_.Screen.CommandLine.AppendText("Test", kSep);
        return true;
      }
      // With a set, the tail shows the remove mode.
      if (with_set) return true;
      AppendAddressSelection(core_.Selections.Addresses);
      if (core_.Prompt.Plus && core_.Selections.Addresses.Count() > 0) core_.Screen.CommandLine.AppendToLastStep("+");
      AppendTypedEntry();
      return false;
    }
    case screen::kSelectionPattern:
      core_.Screen.CommandLine.AppendText("Every:", kSep);
      // After a slash the every-count and "/" come first, with "0" while nothing is typed after
      // them.
      if (core_.Keypad.slash) {
        core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(core_.Prompt.EveryCount), 0, 0, kSep);
        core_.Screen.CommandLine.AppendToLastStep("/");
        if (core_.Entry.TypedNumber == keypad::kNoNumber) core_.Screen.CommandLine.AppendText("0");
      }
      AppendTypedNumber();
      return false;
    default: return true;
  }
}

bool CCommandLineComposer::ComposeCopyPrompt() {
  const std::uint32_t kind = core_.Entry.EntryKind;
  // Before an entry has started, a copy target adds "Exchange With" for copy word 1 and "To" for
  // every other word.
  if (CopyTargetEntered() && !core_.Prompt.EntryStarted)
    core_.Screen.CommandLine.AppendText(core_.Prompt.CopyWord == 1 ? "Exchange With" : "To", kSep);
  if (kind == 3 && CopyTargetEntered()) core_.Screen.CommandLine.AppendText(KindName(core_.Path.ObjectTypes[7]), kSep);
  // The last object level is clamped to 8 so it can index the path arrays.
  const std::uint32_t current = core_.Path.LastObjectLevel < 9 ? core_.Path.LastObjectLevel : 8;
  // Kind 10 names the current level's kind and then level 7's kind; kind 3 names level 7's kind
  // only once a target is entered.
  if (kind == 10) core_.Screen.CommandLine.AppendText(KindName(core_.Path.ObjectTypes[current]), kSep);
  if (kind != 3) core_.Screen.CommandLine.AppendText(KindName(core_.Path.ObjectTypes[7]), kSep);
  if (core_.Path.ObjectNumbers[7] >= 0 && !core_.Prompt.Renumber) core_.Screen.CommandLine.AppendNumber(core_.Path.ObjectNumbers[7], 0, 0, kSep);
  // Renumbering cues ends the prompt with its word; the bank and level 8 parts are not added.
  if (core_.Modes.CurrentMode == screen::kRenumberCues && core_.Prompt.Renumber) {
    core_.Screen.CommandLine.AppendText("Renumber From Cue:", kSep);
    return true;
  }
  if (core_.Path.ObjectTypes[7] == kLib && CopyTargetEntered())
    core_.Screen.CommandLine.AppendText(BankName(core_.Path.SelectedLibraryBank), kSep);
  if (core_.Path.CurrentLevel == 8)
    core_.Screen.CommandLine.AppendText(core_.Modes.CurrentMode == screen::kCopyStep && core_.Path.ObjectTypes[8] == kScene
                               ? "Step" : KindName(core_.Path.ObjectTypes[8]), kSep);
  if (kind == 10) {
    const bool typed = core_.Entry.TypedNumber != keypad::kNoNumber;
    // Kind 10 shows the link cue when the level has a number and nothing is typed, a typed number
    // in cue form on a cue level, and otherwise the typed number as it is.
    if (core_.Path.NumberHere() >= 0 && !typed)
      AppendCueNumber(LinkCue());
    else if (typed && core_.Path.ObjectTypes[current] == kCue)
      AppendCueNumber(core_.Entry.TypedNumber);
    else
      AppendTypedNumber();
  }
  return true;
}

void CCommandLineComposer::ComposeTail() {
  const screen::Id mode = core_.Modes.CurrentMode;
  const bool typed_on_48 = mode == screen::kLibraryPick && (core_.Services.Header->SystemFlags.load() & kTypedOnLibraryFlag);
  const std::uint16_t selected = CProgrammer::Of(core_).WorkingSelection() ? CProgrammer::Of(core_).WorkingSelection()->Count() : 0;
  // On the grab screens with a target entered, ComposeModePrefix clears the line and everything
  // composed so far. The line is rebuilt as parameter, wheel bank, "To" and the fixture set.
  if ((mode == screen::kGrabFromEditor || mode == screen::kGrabFromStage) && core_.Prompt.EntryStarted && CopyTargetEntered()) {
    ComposeModePrefix();
    if (ShownParameter() != kelvo::kNoParameter) AppendParameterName(ShownParameter());
    core_.Screen.CommandLine.AppendText(BankName(CProgrammer::Of(core_).WheelBank()), kSep);
    core_.Screen.CommandLine.AppendText("To", kSep);
    if (core_.Selections.FixtureSet != kNoFixtureSet) AppendFixtureSelection();
    if (core_.Prompt.Plus && selected > 0) core_.Screen.CommandLine.AppendText("+", kSep);
  }
  // Either the programmer's selection or the number selection in remove mode shows "-".
  if (RemovingFixtures(core_) || core_.NumberSelection.RemoveMode())
    core_.Screen.CommandLine.AppendText("-", kSep);
  if (mode == screen::kQlistEditor && core_.Prompt.Renumber) core_.Screen.CommandLine.AppendText("Renumber From Cue:", kSep);
  if (core_.Prompt.PlaybackEntry) core_.Screen.CommandLine.AppendText("PlayBack", kSep);
  // While examining, the text typed for the store is shown as it stands.
  if (core_.Prompt.Exam) core_.Screen.CommandLine.AppendText(CStore::Of(core_).TypedText().c_str(), kSep);
  if (core_.Prompt.PlaybackEntry && core_.Keypad.playback_index != 255)
    core_.Screen.CommandLine.AppendNumber(core_.Keypad.playback_index + 1, 0, 0, kSep);
  // The library pick screen with its flag set has already shown its own thru glyph in the editor
  // prompt, so none is added here.
  if (core_.Keypad.range && !typed_on_48)
    core_.Screen.CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
  const bool count_wheel = core_.Prompt.CurrentWheel < 5 &&
                           core_.Screen.WheelSlots[core_.Prompt.CurrentWheel].Function == kWheelCount;
  // The assign prompt has shown the number already unless a playback is entered.
  const bool shown_by_prompt = core_.Entry.EntryKind == 9 && !core_.Prompt.PlaybackEntry;
  // The typed number is left out when a count wheel is current, for entry kinds 1 and 10, on the
  // flagged library pick screen, and when the assign prompt showed it.
  if (!count_wheel && core_.Entry.EntryKind != 1 && core_.Entry.EntryKind != 10 && !typed_on_48 && !shown_by_prompt) {
    if (core_.TypedInTenths())
      AppendTypedNumber();
    else if (core_.Entry.TypedNumber != keypad::kNoNumber)
      core_.Screen.CommandLine.AppendNumber(core_.Entry.TypedNumber, 0, 0, kSep);
  }
  AppendWheelValue();
}

void CCommandLineComposer::AppendTypedNumber() {
  // Nothing is typed, so nothing is added.
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return;
  if (core_.TypedInTenths())
    AppendCueNumber(core_.Entry.TypedNumber);
  else
    core_.Screen.CommandLine.AppendNumber(core_.Entry.TypedNumber, 0, 0, kSep);
}

void CCommandLineComposer::AppendCueNumber(std::uint32_t n) {
  // Example: 125 gives "12" as its own step and ".5" glued on, reading "12.5".
  core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(n / 10), 0, 0, kSep);
  const char tail[3] = {'.', static_cast<char>('0' + n % 10), '\0'};
  core_.Screen.CommandLine.AppendToLastStep(tail);
}

// The parameter the programmer works on (kNoParameter none), the one the cells show.
std::uint16_t CCommandLineComposer::ShownParameter() const { return CProgrammer::Of(core_).CurrentParameter(); }

void CCommandLineComposer::AppendParameterName(std::uint16_t code) {
  char name[16];
  // The low seven bits pick the name; trailing blanks of the name are trimmed before a digit is
  // added.
  std::snprintf(name, sizeof name, "%s", kelvo::ParameterShortName(code & 0x7F));
  std::size_t n = std::strlen(name);
  while (n > 0 && name[n - 1] == ' ') name[--n] = '\0';
  // Codes of 128 and above get a digit of code / 128 + 1. Example: code 130 appends '2' and code
  // 256 appends '3'; the digit is dropped if the buffer has no room left.
  if (code >= 128 && n + 1 < sizeof name) {
    name[n] = static_cast<char>('0' + code / 128 + 1);
    name[n + 1] = '\0';
  }
  core_.Screen.CommandLine.AppendText(name, kSep);
}

// The selection is walked in its own order, grouping runs of offsets that step by 1 in one
// direction inside one set. Example: offsets 0, 1, 2, 5 of one set read the set name then "1",
// thru, "3", then ",6". If nothing is written, only the current fixture set's name appears.
void CCommandLineComposer::AppendFixtureSelection() {
  const kelvo::CFixtureTable* table = core_.Services.Rig ? core_.Services.Rig->Fixtures() : nullptr;
  bool written = false;
  if (CProgrammer::Of(core_).WorkingSelection() && table && CProgrammer::Of(core_).WorkingSelection()->Count() > 0) {
    const kelvo::CSelectionOrderList& order = CProgrammer::Of(core_).WorkingSelection()->Order();
    std::uint32_t set = 255;
    std::int32_t run_first = -1, run_last = -1, step = 0;
    auto flush = [&] {
      // The first number of a run is its own step and the last is glued after the thru glyph;
      // offsets are shown from 1.
      if (run_first < 0) return;
      core_.Screen.CommandLine.AppendNumber(run_first + 1, 0, 0, kSep);
      if (run_last != run_first) {
        core_.Screen.CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
        char last[8];
        std::snprintf(last, sizeof last, "%d", run_last + 1);
        core_.Screen.CommandLine.AppendToLastStep(last);
      }
      run_first = -1;
    };
    for (std::uint16_t id = order.First(); id != kNone16; id = order.Next(id)) {
      // A record index past the table's capacity ends the walk; any run already collected is still
      // flushed below.
      if (id >= table->Capacity()) break;
      const kelvo::FixtureRecord& r = table->Record(id);
      const std::int32_t offset = r.OfstInSet;
      // The first follower fixes the direction as +1 or -1; later offsets must continue it.
      // Example: 5, 4, 3 read "6 thru 4", but 5, 4, 5 starts a new run.
      if (r.Set == set && run_first >= 0 &&
          (step == 0 ? (offset == run_last + 1 || offset == run_last - 1)
                     : offset == run_last + step)) {
        step = offset - run_last;
        run_last = offset;
        continue;
      }
      flush();
      // A change of set writes the new set's name, while a new run inside the same set is joined
      // with a comma.
      if (r.Set != set) {
        core_.Screen.CommandLine.AppendText(SetName(r.Set), kSep);
        set = r.Set;
      } else {
        core_.Screen.CommandLine.AppendToLastStep(",");
      }
      run_first = run_last = offset;
      step = 0;
      written = true;
    }
    flush();
  }
  if (!written) core_.Screen.CommandLine.AppendText(SetName(core_.Selections.FixtureSet), kSep);
}

void CCommandLineComposer::AppendNumberSelection() {
  if (core_.NumberSelection.Count() == 0) return;
  const std::uint32_t current = core_.Path.LastObjectLevel < 9 ? core_.Path.LastObjectLevel : 8;
  // The selection reads as cues only when it holds snap-kind numbers and the last object level is
  // 2. Cue numbers are in tenths, and their next number comes from the selection's own stepping.
  const bool cues = core_.NumberSelection.Kind() == DirectoryKindOfType(kSnap) && current == 2;
  const bool chase = core_.NumberSelection.Kind() == DirectoryKindOfType(kChase);
  // The text of one number: the cue form for cues, the current level's
  // number for chases (their steps are selected under it).
  auto text = [&](std::uint32_t n, char* out, std::size_t room) {
    if (cues)
      std::snprintf(out, room, "%u.%u", n / 10, n % 10);
    else if (chase && core_.Path.ObjectNumbers[current] >= 0)
      std::snprintf(out, room, "%d", core_.Path.ObjectNumbers[current]);
    else
      std::snprintf(out, room, "%u", n);
  };
  auto next_of = [&](std::uint32_t n) { return cues ? core_.NumberSelection.Step(n, 1) : n + 1; };
  bool first = true;
  for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32;) {
    std::uint32_t end = n;
    while (next_of(end) < kPageSpan && core_.NumberSelection.IsSelected(next_of(end))) end = next_of(end);
    if (!first) core_.Screen.CommandLine.AppendToLastStep(",");
    first = false;
    char word[16];
    text(n, word, sizeof word);
    core_.Screen.CommandLine.AppendText(word, kSep);
    if (end != n) {
      core_.Screen.CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
      text(end, word, sizeof word);
      core_.Screen.CommandLine.AppendToLastStep(word);
    }
    // The next run starts after the end of this one, so each number is written once.
    n = core_.NumberSelection.Next(end);
  }
}

void CCommandLineComposer::AppendTypedEntry() {
  // A remove mode on the shown addresses glues a "-" on before the typed entry.
  if (ShownAddresses(core_).RemoveMode())
    core_.Screen.CommandLine.AppendToLastStep("-");
  const bool typed = core_.Entry.TypedNumber != keypad::kNoNumber;
  if (!typed && !core_.Keypad.range && !core_.Keypad.slash) return;
  if (core_.Keypad.range) {
    core_.Screen.CommandLine.AppendSeparator(kSep);
    core_.Screen.CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
  }
  if (core_.Keypad.slash) {
    // After a slash the port number and "/" come first, and "0" follows when nothing has been
    // typed.
    core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(core_.Keypad.port_number), 0, 0, kSep);
    core_.Screen.CommandLine.AppendToLastStep("/");
    if (!typed) core_.Screen.CommandLine.AppendText("0");
  }
  if (typed) core_.Screen.CommandLine.AppendNumber(core_.Entry.TypedNumber, 0, 0, kSep);
}

void CCommandLineComposer::AppendPatchAddressSelection() { AppendAddressSelection(ShownAddresses(core_)); }

void CCommandLineComposer::AppendAddressSelection(const kelvo::CChannelSelection& addresses) {
  // "Dimmer" is written even when no address is selected.
  core_.Screen.CommandLine.AppendText("Dimmer", kSep);
  if (addresses.Count() == 0) return;
  bool first = true;
  std::uint32_t a = addresses.Lowest();
  const std::uint32_t high = addresses.Highest();
  // Addresses count from 0 but are shown from 1. Example: 0, 1, 2 and 7 read "1", thru, "3", then
  // ",8".
  while (a <= high) {
    if (!addresses.IsSelected(a)) {
      ++a;
      continue;
    }
    std::uint32_t end = a;
    while (end + 1 <= high && addresses.IsSelected(end + 1)) ++end;
    if (!first) core_.Screen.CommandLine.AppendToLastStep(",");
    first = false;
    core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(a + 1), 0, 0, kSep);
    if (end != a) {
      core_.Screen.CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
      char text[8];
      std::snprintf(text, sizeof text, "%u", end + 1);
      core_.Screen.CommandLine.AppendToLastStep(text);
    }
    a = end + 1;
  }
}

void CCommandLineComposer::AppendTimingPrompt() {
  const std::uint8_t wheel = core_.Prompt.CurrentWheel;
  // A wheel index of 5 or more counts as no wheel function.
  const std::uint8_t function = wheel < 5 ? core_.Screen.WheelSlots[wheel].Function : std::uint8_t{kWheelNone};
  // A rate wheel shows the chase rate; any function other than none or time shows nothing.
  if (function == kWheelRate) return AppendChaseRate(core_.Screen.WheelSlots[wheel].Parameter);
  if (function != kWheelNone && function != kWheelTime) return;
  // The cue time screen has its own form, with bank, kind and time taken from the cue editor.
  if (core_.Modes.CurrentMode == screen::kCueTimes) return AppendCueTime(core_);
  if (core_.Path.SelectedLibraryBank < 3) core_.Screen.CommandLine.AppendText(BankName(core_.Path.SelectedLibraryBank), kSep);
  // The kind the time keys act on: the parameter times' TIME and the scene
  // and step time screens' Fade, Delay and TIME all set this one.
  const CProgrammer& programmer = CProgrammer::Of(core_);
  core_.Screen.CommandLine.AppendText(TimeKindWord(programmer.TimeKind()), kSep);
  const std::uint32_t shown = programmer.ShownTime();
  const bool in_kind = (programmer.TimeKind() & (kFadeInBit | kDelayInBit)) != 0;
  // An "in" kind with a zero time reads "Rels."; any other combination shows the time.
  if (in_kind && shown == 0)
    core_.Screen.CommandLine.AppendText("Rels.", kSep);
  else
    core_.Screen.CommandLine.AppendTime(shown, kSep);
}

// A rate wheel's word by its parameter and, on a chase, the chase's rate or
// fade percentage.
void CCommandLineComposer::AppendChaseRate(std::uint8_t parameter) {
  const kelvo::FadeSettings& fade = CChases::Of(core_).EditedChaseFade();
  // Only parameters 0 (rate) and 1 (fade) have words, and their values are shown only while level
  // 1 holds a chase.
  if (parameter == 0) core_.Screen.CommandLine.AppendText("Rate", kSep);
  if (parameter == 1) core_.Screen.CommandLine.AppendText("%Fade", kSep);
  if (core_.Path.ObjectTypes[1] != kObjChase) return;
  if (parameter == 0) AppendRatePercent(kelvo::RatePercentFromPosition(fade.RateAmp));
  if (parameter == 1) core_.Screen.CommandLine.AppendNumber(fade.SoftLevel, 0, 1, kSep);
}

// A rate as the screens show it: "Hold", "Cut" or the percentage.
void CCommandLineComposer::AppendRatePercent(std::uint32_t percent) {
  // Hold is tested before the cut threshold, so the hold value never reads "Cut".
  if (percent == kelvo::kRateHold)
    core_.Screen.CommandLine.AppendText("Hold", kSep);
  else if (percent >= kelvo::kRateCut)
    core_.Screen.CommandLine.AppendText("Cut", kSep);
  else
    core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(percent), 0, 1, kSep);
}

// The cue the cue screens' link or loop goes to, in tenths, and the loop's
// count (none for a link).
std::uint32_t CCommandLineComposer::LinkCue() const {
  const std::uint32_t link = CCues::Of(core_).EditedSnapLoopLink();
  // No link gives cue 0; otherwise the link's number within its page.
  return link == kNone32 ? 0 : NumberInPage(link);
}

std::uint32_t CCommandLineComposer::CueLoopCount() const {
  const std::uint32_t count = CCues::Of(core_).EditedSnapLoopCount();
  // A one-way loop counts as 0, so the count wheel shows nothing for it.
  return count == kelvo::CueLoop::kOneWay ? 0 : count;
}

void CCommandLineComposer::AppendWheelValue() {
  const std::uint8_t wheel = core_.Prompt.CurrentWheel;
  if (wheel >= 5) return;
  const WheelSlot& slot = core_.Screen.WheelSlots[wheel];
  switch (slot.Function) {
    case kWheelCount: {
      // Entry kind 6 shows its typed loop count; any other kind shows the edited cue's loop count.
      // A zero count shows nothing.
      const std::uint32_t count = core_.Entry.EntryKind == 6 ? core_.Prompt.LoopCount : CueLoopCount();
      if (count == 0) return;
      core_.Screen.CommandLine.AppendText("X", kSep);
      core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(count), 0, 0, kSep);
      return;
    }
    case kWheelParameter: return AppendParameterChange();
    case kWheelEffectValue:
      // An effect value is shown only for the field the effects editor is currently on.
      if (slot.Parameter != CEffectsEditor::Of(core_).Field()) return;
      AppendWheelLabel(slot);
      AppendEffectFieldValue(slot.Parameter);
      return;
    case kWheelFixtureCount:
      AppendWheelLabel(slot);
      core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(CEffectsEditor::Of(core_).GroupCount()), 0, 0, kSep);
      return;
    default: return;
  }
}

// The wheel's label on one line.
void CCommandLineComposer::AppendWheelLabel(const WheelSlot& slot) {
  char label[sizeof slot.Label] = {};
  // The buffer is zeroed and the copy stops two bytes short of its size, so the label stays
  // terminated.
  std::memcpy(label, slot.Label, strnlen(slot.Label, sizeof label - 2));
  // Line breaks become blanks, so a two-line label reads on the single command line.
  for (char& c : label)
    if (c == '\n') c = ' ';
  core_.Screen.CommandLine.AppendText(label, kSep);
}

// How far the wheel moved the first selected cell, in percent of a byte.
void CCommandLineComposer::AppendParameterChange() {
  const kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr || !selection->HasSelectedCells()) return;
  const std::uint16_t cell = selection->FirstSelectedCell();
  std::int32_t change = CProgrammer::Of(core_).WheelChange(cell);
  // A wide cell's change is scaled down by 256 to byte steps before the percentage is taken.
  if (core_.Services.RigCells.CellIsWide(cell)) change /= 256;
  if (change == 0) return;
  // Example: a change of 128 gives 128 * 100 / 255 = 50; the result is clamped to the range -100
  // to 100.
  core_.Screen.CommandLine.AppendNumber(std::clamp(change * 100 / 255, -100, 100), 1, 1, kSep);
}

// The effects editor's value of a field, as the live displays write it.
void CCommandLineComposer::AppendEffectFieldValue(std::uint32_t field) {
  const kelvo::CellEffect effect = CEffectsEditor::Of(core_).DisplayedEffect();
  EffectFieldContext context;
  context.KnownParameter = true;
  context.LoopsLeft = CEffectsEditor::Of(core_).LoopsLeft();
  char text[24] = {};
  // One byte is held back so the terminator can follow the formatted text.
  const std::size_t n = FormatParamValue(effect, field, context, text, sizeof text - 1);
  text[n] = '\0';
  const char* t = text;
  while (*t == ' ') ++t;  // the rate's period comes with a blank in front
  // A value that is all blanks adds nothing to the line.
  if (*t != '\0') core_.Screen.CommandLine.AppendText(t, kSep);
}

void CCommandLineComposer::AppendRates() {
  // The words and values appear only on the rate screen; without an A/B playback only the words
  // are shown.
  if (core_.Modes.CurrentMode != screen::kRate) return;
  core_.Screen.CommandLine.AppendText("[A\\B Rate]:", kSep);
  const kelvo::CPlayback* ab = core_.PlaybackInSlot(kCrossfaderSlot);
  if (ab != nullptr) AppendRatePercent(ab->RatePercent());
  core_.Screen.CommandLine.AppendText(",[A\\B Effect Rate]:");
  if (ab != nullptr) AppendRatePercent(ab->EffectRatePercent());
}

void CCommandLineComposer::AppendSubmasterLevel() {
  if (core_.Modes.CurrentMode != screen::kSubmaster) return;
  core_.Screen.CommandLine.AppendText("[A\\B SubMaster]:", kSep);
  const kelvo::CPlayback* ab = core_.PlaybackInSlot(kCrossfaderSlot);
  if (ab == nullptr) return;
  const std::uint32_t level = ab->Pot.SubMaster;
  // The submaster level is scaled from 0..65535 to percent. Example: 65535 gives 100 and 32768
  // gives 50.
  core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(level * 100 / 65535), 0, 1, kSep);
}

bool CCommandLineComposer::CopyTargetEntered() const {
  // A target counts as entered once a copy target is set, or when "@" was pressed during a copy.
  return core_.Prompt.CopyTarget || (core_.Prompt.AtFlag && core_.Prompt.CopyMode != 0);
}

void CCommandLineComposer::AppendABMarker() {
  // The A/B marker appears only when the last function was a flash.
  if (core_.Prompt.LastFunctionCode == kFnFlash) core_.Screen.CommandLine.AppendText("[A\\B]", kSep);
}

void CCommandLineComposer::ComposeSmpteLine() {
  // When the io unit hides the SMPTE line, the extra line is left as it is.
  if (!CIo::Of(core_).SmpteLineShown()) return;
  // Every field is bounded, so the line stays within its 32 characters.
  core_.Screen.ExtraLine.Clear(1);
  if (CIo::Of(core_).SmpteTeachOn()) core_.Screen.ExtraLine.AppendText("TEACH ", ' ');
  core_.Screen.ExtraLine.AppendText("SMPTE:");
  char time[40];
  // The time is formatted at the show header's frame rate into a buffer far wider than its fields.
  FormatSmpteTime(CIo::Of(core_).SmpteTimeMs(), core_.Services.Header->SMPTE_Frames, time, sizeof time);
  core_.Screen.ExtraLine.AppendText(time, ' ');
  core_.Display.RedrawRequests |= repaint::kTextLines;
}
