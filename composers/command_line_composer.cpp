// The command line as the console core composes it on every refresh that
// asks for it: the screen's mode word, the object path the keys have built,
// the prompt of the current screen and the number being typed. Nothing typed
// survives in the line; it is rebuilt from the core's state each time, and a
// piece that does not fit is left out whole (CCommandLine refuses it).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controller/console_core.h"
#include "engine/playback.h"
#include "engine/rate_curve.h"
#include "features/cues/cues.h"
#include "platform/kelvo_types.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/mode_table.h"
#include "tables/value_texts.h"

namespace {

constexpr std::uint8_t kLinesChanged = 0x08;  // redraw request: command and extra line
constexpr std::uint32_t kGroupKeysFlag = 0x400000;
constexpr std::uint32_t kTypedOnLibraryFlag = 0x800000;
constexpr std::uint32_t kPlaybackControls = 53;
constexpr char kSep = ' ';
// The A/B playback the rate and submaster screens show: the crossfader.
constexpr std::uint32_t kCrossfaderSlot = 25;
constexpr std::uint32_t kFadeInBit = 0x02;
constexpr std::uint32_t kDelayInBit = 0x08;
constexpr std::uint32_t kSmpteBit = 0x40;
constexpr std::uint32_t kCueTimeScreen = 63;

enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kStep = 7, kQlist = 9, kCue = 10,
  kBankLevel = 11,
};

constexpr const char* kPlaybackSubModeWords[] = {
    "Hold", "Direction", "", "Free", "", "Fade-In", "Fade-Out", "Delay-In", "Delay-Out",
    "Follow", "SMPTE:"};
constexpr const char* kCopyWords[] = {"Copy", "Exchng", "Move to", "To"};
constexpr const char* kTimeKindWords[] = {"", "Fade-In", "Fade-Out", "Delay-In", "Delay-Out",
                                          "Follow", "SMPTE:"};
constexpr const char* kPatternWords[] = {"", "Normal", "Build", "Random", "Bounce"};

template <std::size_t N>
const char* WordAt(const char* const (&table)[N], std::uint32_t i) {
  return i < N ? table[i] : "";
}

// The word of the lowest set time-kind bit 1..6; "" for bit 0 or none.
const char* TimeKindWord(std::uint32_t bits) {
  for (std::uint32_t b = 0; b < 7; ++b)
    if (bits & (1u << b)) return WordAt(kTimeKindWords, b);
  return "";
}

// The cue time screen edits the time its selector names: the bank of a
// parameter part, the kind, then the time (the SMPTE event's as a time code).
void AppendCueTime(CConsoleCore& core) {
  const CCues& cue = core.Cues();
  if (cue.TimePart() < 3) core.CommandLine.AppendText(BankName(cue.TimePart()), kSep);
  core.CommandLine.AppendText(TimeKindWord(cue.TimeSelector()), kSep);
  const std::uint32_t shown = cue.EditedTime() < 0 ? kNone32 : static_cast<std::uint32_t>(cue.EditedTime());
  if ((cue.TimeSelector() & kSmpteBit) && shown != kNone32) {
    char text[24] = {};
    SmpteText(shown, core.Header->SMPTE_Frames, text, sizeof text - 1);
    core.CommandLine.AppendText(text, kSep);
  } else {
    core.CommandLine.AppendTime(shown, kSep);
  }
}

// A rate wheel's word by its parameter and, on a chase, the chase's rate or
// fade percentage.
void AppendChaseRate(CConsoleCore& core, std::uint8_t parameter) {
  if (parameter == 0) core.CommandLine.AppendText("Rate", kSep);
  if (parameter == 1) core.CommandLine.AppendText("%Fade", kSep);
  if (core.Path.ObjectTypes[1] != kObjChase) return;
  if (parameter == 0) core.AppendRatePercent(kelvo::RatePercentFromPosition(core.Objects.ChaseFade.RateAmp));
  if (parameter == 1) core.CommandLine.AppendNumber(core.Objects.ChaseFade.SoftLevel, 0, 1, kSep);
}

}  // namespace

bool CConsoleCore::LinePrompt::ScriptRunning() const { return core_.KeyScriptState() != 0; }

bool CConsoleCore::LinePrompt::OperatorLoggedIn() const {
  return core_.UserAccounts().Current() == UserTable::kOperator;
}

bool CConsoleCore::SingleLevelSelection() const {
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  return NumberSelection.IsSingleOrTag(level);
}

void CConsoleCore::ComposeModePrefix() {
  const bool remote = RemoteState && RemoteState->load() == 1;
  CommandLine.Clear(1, remote ? "REMOTE" : nullptr);
  if (Modes.CurrentMode == kPlaybackControls) {
    CommandLine.AppendText(WordAt(kPlaybackSubModeWords, Modes.CurrentSubMode), kSep);
    CommandLine.AppendToLastStep(":");
  } else {
    if (Flags.InSetupFlag) {
      CommandLine.AppendText("Setup:");
    } else if (Flags.EditFlag && !Prompt.Exam) {
      CommandLine.AppendText("Edit:");
    } else if (Prompt.Exam) {
      CommandLine.AppendText("EXAM:");
    } else if (Flags.ViewFlag) {
      CommandLine.AppendText("Live:");
    } else if (Prompt.StorePressed) {
      CommandLine.AppendText(CurrentStoreOptions() & 0x02 ? "Update" : "Store", kSep);
      CommandLine.AppendText(":");
    } else if (Entry.EntryKind == 4) {
      CommandLine.AppendText("Delete", kSep);
      CommandLine.AppendText(":");
    }
    if (Store.CopyMode == 1 || Store.CopyMode == 3) CommandLine.AppendText(kCopyWords[Prompt.CopyWord % 4], kSep);
    if (Store.CopyMode == 2) CommandLine.AppendText("Move", kSep);
  }
  Display.RedrawRequests |= kLinesChanged;
}

void CConsoleCore::ComposeCommandLine() {
  Display.CommandLineCentred = 0;
  ComposeModePrefix();
  if (Flags.InSetupFlag) {
    ComposeSetupPrompt();
    return;
  }
  if (Header->SystemFlags.load() & kGroupKeysFlag) CommandLine.AppendToLastStep("(G#)");
  if (Prompt.SelectionKind == kCue) {
    CommandLine.AppendToLastStep("(QL#");
    CommandLine.AppendNumber(static_cast<std::int32_t>(Prompt.QlistNumber), 0, 0, kSep);
    CommandLine.AppendToLastStep(")");
  } else if (Prompt.SelectionKind != 0) {
    CommandLine.AppendText(KindShortForm(Prompt.SelectionKind), kSep);
  }
  if (Modes.CurrentMode == kPlaybackControls || Modes.CurrentMode == 115) {
    if (!Prompt.PlaybackEntry) return;
    CommandLine.AppendText("PlayBack", kSep);
    if (Keypad.playback_index != 255) {
      CommandLine.AppendNumber(Keypad.playback_index + 1, 0, 0, kSep);
      CommandLine.AppendToLastStep("-");
    }
    AppendTypedNumber();
    return;
  }
  if (Modes.CurrentMode != 117 && Modes.CurrentMode != 118 && Prompt.EntryStarted && Prompt.CopyTarget) {
    CommandLine.AppendText("To", kSep);
    AppendFixtureSelection();
  }
  ComposeObjectPath();
  if (!ComposePromptWord()) return;
  ComposeTail();
}

void CConsoleCore::ComposeObjectPath() {
  for (std::uint32_t level = 0; level <= 4; ++level) {
    const std::uint32_t type = Path.ObjectTypes[level];
    if ((type == kStep && Prompt.InsertStep) || (type == kCue && Prompt.InsertCue))
      CommandLine.AppendText("Insert", kSep);
    if (type != 0) CommandLine.AppendText(KindName(type), kSep);
    if (type == kLib || (type == kBankLevel && Path.SelectedLibraryBank < 3))
      CommandLine.AppendText(BankName(Path.SelectedLibraryBank), kSep);
    ComposeLevelNumber(level);
  }
}

void CConsoleCore::ComposeLevelNumber(std::uint32_t level) {
  const std::uint32_t type = Path.ObjectTypes[level];
  const std::int32_t number = Path.ObjectNumbers[level];
  const bool has_number = number >= 0;
  const bool typed = Entry.TypedNumber != keypad::kNoNumber;
  const std::uint32_t mode = Modes.CurrentMode;
  if (level == Path.CurrentLevel && ((typed && Entry.EntryKind == 0) || SingleLevelSelection())) {
    if (NumberSelection.Count() > 0 && NumberSelection.Kind() == DirectoryKindOfType(type)) {
      AppendNumberSelection();
      if (Prompt.Plus) CommandLine.AppendText("+", kSep);
    } else if (has_number && (!typed || Prompt.PlaybackEntry)) {
      // The level's own number; left out while there is no type to carry it.
      if (type == kCue) {
        AppendCueNumber(static_cast<std::uint32_t>(number));
      } else if (Entry.EntryKind == 30) {
        AppendABMarker();
      } else if (Store.CopyMode != 2 && type != 0) {
        CommandLine.AppendNumber(number, 0, 0, kSep);
      }
    }
  } else if (has_number) {
    const bool cue_list_screen = mode == 29 || mode == 30 || mode == 76 || mode == 77;
    if (type == kCue) {
      if (cue_list_screen || mode == 78)
        AppendNumberSelection();
      else
        AppendCueNumber(static_cast<std::uint32_t>(number));
    } else if (mode == 46 || mode == 47 || mode == 52) {
    } else if ((Path.CurrentLevel == 7 || Path.CurrentLevel == 8) && !cue_list_screen &&
               (type != kChase || NumberSelection.Kind() == DirectoryKindOfType(kChase))) {
      AppendNumberSelection();
    } else if (type != 0) {
      CommandLine.AppendNumber(number, 0, 0, kSep);
    }
  }
  if (mode == 46 && Flags.EditFlag && has_number && type != 0 && type != kSnap && type != kCue &&
      level != Path.CurrentLevel)
    CommandLine.AppendNumber(number, 0, 0, kSep);
}

bool CConsoleCore::ComposePromptWord() {
  const std::uint32_t kind = Entry.EntryKind;
  if (kind != 0 && kind != 4 && kind != 19 && kind != 23 && kind < kPromptKindCount &&
      PromptPrefixTable[kind][0] != '\0')
    CommandLine.AppendText(PromptPrefixTable[kind], kSep);
  switch (kind) {
    case 1:
      if (Modes.CurrentMode == 120) {
        AppendFixtureSelection();
        if (Prompt.ShownParameter != 65535) AppendParameterName(Prompt.ShownParameter);
      }
      AppendTimingPrompt();
      return true;
    case 2: return ComposeEditorPrompt();
    case 3:
    case 10: return ComposeCopyPrompt();
    case 4:
      if (Modes.CurrentMode == 110) {
        AppendAddressSelection(Selections.Addresses);
        AppendTypedEntry();
        return false;
      }
      if (Modes.CurrentMode == 111) AppendFixtureSelection();
      return true;
    case 7: CommandLine.AppendText(WordAt(kPatternWords, Prompt.ChasePattern), kSep); return true;
    case 9:
      if (!Prompt.PlaybackEntry) AppendTypedNumber();
      return true;
    case 11:
      if (Path.NumberHere() >= 0 && Entry.TypedNumber == keypad::kNoNumber)
        AppendCueNumber(Prompt.LinkNumber);
      else if (Entry.TypedNumber != keypad::kNoNumber)
        AppendCueNumber(Entry.TypedNumber);
      return true;
    case 19: AppendFixtureSelection(); return true;
    case 22: AppendRates(); return true;
    case 23: AppendSubmasterLevel(); return true;
    case 24:
      if (Prompt.SubmasterStore) CommandLine.AppendText("Submaster:", kSep);
      if (Prompt.EntryStarted) {
        const bool tenths = TypedInTenths();
        if (Keypad.range) {
          if (tenths)
            AppendCueNumber(Keypad.range_number);
          else
            CommandLine.AppendNumber(static_cast<std::int32_t>(Keypad.range_number), 0, 0, kSep);
          CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
        }
        if (Entry.TypedNumber != keypad::kNoNumber) {
          if (tenths)
            AppendCueNumber(Entry.TypedNumber);
          else
            CommandLine.AppendNumber(Entry.TypedNumber, 0, 0, kSep);
        }
      }
      return false;
    case 25:
      // The patch working copy's addresses while a patch edit is open.
      AppendAddressSelection(PatchAddresses ? *PatchAddresses : Selections.Addresses);
      AppendTypedEntry();
      if (Prompt.Plus && Selections.Addresses.Count() > 0) CommandLine.AppendToLastStep("+");
      return false;
    case 28:
      if (Prompt.CopyTarget) {
        CommandLine.AppendText("To", kSep);
        CommandLine.AppendText(KindName(Path.ObjectTypes[7]), kSep);
      }
      if (Path.ObjectNumbers[7] >= 0) CommandLine.AppendNumber(Path.ObjectNumbers[7], 0, 0, kSep);
      if (Path.ObjectTypes[7] == kLib && Prompt.CopyTarget)
        CommandLine.AppendText(BankName(Path.SelectedLibraryBank), kSep);
      if (Path.CurrentLevel == 8)
        CommandLine.AppendText(Modes.CurrentMode == 27 && Path.ObjectTypes[8] == kScene
                                   ? "Step" : KindName(Path.ObjectTypes[8]), kSep);
      return true;
    case 31: CommandLine.AppendText(TimeKindWord(Prompt.TimeKindBits), kSep); return true;
    default: return true;
  }
}

bool CConsoleCore::ComposeEditorPrompt() {
  const std::uint32_t mode = Modes.CurrentMode;
  const bool typed_on_48 = mode == 48 && (Header->SystemFlags.load() & kTypedOnLibraryFlag);
  if (mode == 113) {
    AppendAddressSelection(PatchAddresses ? *PatchAddresses : Selections.Addresses);
  } else if (!(mode == 74 && Selections.FixtureSet == kNoFixtureSet) && mode != 52) {
    if (Prompt.ActiveKey) CommandLine.AppendText("Active", kSep);
    if (Prompt.CopyTarget) CommandLine.AppendText("To", kSep);
    AppendFixtureSelection();
    if (typed_on_48) {
      if (!TypedInTenths() && !Keypad.range) AppendTypedNumber();
      if (Keypad.range) {
        CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
        AppendTypedNumber();
      }
    }
  }
  const std::uint16_t selected = Editor.Selection ? Editor.Selection->Count() : 0;
  if (Prompt.Plus && selected > 0) CommandLine.AppendText("+", kSep);
  if (mode == 117 && Prompt.CopyTarget) CommandLine.AppendText("To", kSep);
  const std::uint16_t shown = Prompt.ShownParameter;
  if (shown != 65535 && !(mode == 49 && Editor.WheelParameter != 65535)) {
    if (!(Prompt.ParkTest && Selections.FixtureSet != kNoFixtureSet)) AppendParameterName(shown);
    if (mode == 47 && Entry.TypedNumber == keypad::kNoNumber && Prompt.PendingLevel != 0) {
      if (Prompt.PendingLevel == 1)
        CommandLine.AppendToLastStep(" ZR");
      else if (Prompt.PendingLevel == 65535)
        CommandLine.AppendToLastStep(" FL");
      else
        CommandLine.AppendNumber(Prompt.PendingLevel * 100 / 65535, 0, 0, kSep);
      if (!(Dispatch.StateFlags & 0x1000)) Prompt.PendingLevel = 0;
    }
    if (Prompt.AdditiveParameter) CommandLine.AppendToLastStep("(+)");
  }
  if (Path.ObjectTypes[6] != 0) {
    CommandLine.AppendText(KindName(Path.ObjectTypes[6]), kSep);
    if (Path.ObjectTypes[6] == kGroup && ShiftHeld()) CommandLine.AppendToLastStep("(-)");
    if (Path.ObjectTypes[6] == kLib && Path.SelectedLibraryBank < 3)
      CommandLine.AppendText(BankName(Path.SelectedLibraryBank), kSep);
    if (Path.ObjectNumbers[6] >= 0) CommandLine.AppendNumber(Path.ObjectNumbers[6], 0, 0, kSep);
    if (Path.ObjectTypes[6] == kGroup) AppendNumberSelection();
  }
  switch (mode) {
    case 52:
      if (Prompt.Plus && NumberSelection.Count() > 0) CommandLine.AppendText("+", kSep);
      return true;
    case 55: CommandLine.AppendText("Control", kSep); return true;
    case 74: {
      const bool with_set = Selections.FixtureSet != kNoFixtureSet;
      if (Prompt.ParkTest) {
        if (!with_set) {
          CommandLine.AppendText("Dimmer", kSep);
          CommandLine.AppendNumber(Prompt.TestAddress + 1, 0, 0, kSep);
        }
        CommandLine.AppendText("Test", kSep);
        if (with_set && Editor.Selection && Editor.Selection->RemoveMode())
          CommandLine.AppendText("-", kSep);
        return true;
      }
      if (with_set) {
        if (Editor.Selection && Editor.Selection->RemoveMode()) CommandLine.AppendText("-", kSep);
        return true;
      }
      AppendAddressSelection(Selections.Addresses);
      if (Prompt.Plus && Selections.Addresses.Count() > 0) CommandLine.AppendToLastStep("+");
      AppendTypedEntry();
      return false;
    }
    case 114:
      CommandLine.AppendText("Every:", kSep);
      if (Keypad.slash) {
        CommandLine.AppendNumber(static_cast<std::int32_t>(Prompt.EveryCount), 0, 0, kSep);
        CommandLine.AppendToLastStep("/");
        if (Entry.TypedNumber == keypad::kNoNumber) CommandLine.AppendText("0");
      }
      AppendTypedNumber();
      return false;
    default: return true;
  }
}

bool CConsoleCore::ComposeCopyPrompt() {
  const std::uint32_t kind = Entry.EntryKind;
  if (Prompt.CopyTarget && !Prompt.EntryStarted)
    CommandLine.AppendText(Prompt.CopyWord == 1 ? "Exchange With" : "To", kSep);
  if (kind == 3 && Prompt.CopyTarget) CommandLine.AppendText(KindName(Path.ObjectTypes[7]), kSep);
  const std::uint32_t current = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  if (kind == 10) CommandLine.AppendText(KindName(Path.ObjectTypes[current]), kSep);
  if (kind != 3) CommandLine.AppendText(KindName(Path.ObjectTypes[7]), kSep);
  if (Path.ObjectNumbers[7] >= 0 && !Prompt.Renumber) CommandLine.AppendNumber(Path.ObjectNumbers[7], 0, 0, kSep);
  if (Modes.CurrentMode == 78 && Prompt.Renumber) {
    CommandLine.AppendText("Renumber From Cue:", kSep);
    return true;
  }
  if (Path.ObjectTypes[7] == kLib && Prompt.CopyTarget)
    CommandLine.AppendText(BankName(Path.SelectedLibraryBank), kSep);
  if (Path.CurrentLevel == 8)
    CommandLine.AppendText(Modes.CurrentMode == 38 && Path.ObjectTypes[8] == kScene
                               ? "Step" : KindName(Path.ObjectTypes[8]), kSep);
  if (kind == 10) {
    const bool typed = Entry.TypedNumber != keypad::kNoNumber;
    if (Path.NumberHere() >= 0 && !typed)
      AppendCueNumber(Prompt.LinkNumber);
    else if (typed && Path.ObjectTypes[current] == kCue)
      AppendCueNumber(Entry.TypedNumber);
    else
      AppendTypedNumber();
  }
  return true;
}

void CConsoleCore::ComposeTail() {
  const std::uint32_t mode = Modes.CurrentMode;
  const bool typed_on_48 = mode == 48 && (Header->SystemFlags.load() & kTypedOnLibraryFlag);
  const std::uint16_t selected = Editor.Selection ? Editor.Selection->Count() : 0;
  if ((mode == 117 || mode == 118) && Prompt.EntryStarted && Prompt.CopyTarget) {
    ComposeModePrefix();
    if (Prompt.ShownParameter != 65535) AppendParameterName(Prompt.ShownParameter);
    CommandLine.AppendText(BankName(WheelBank), kSep);
    CommandLine.AppendText("To", kSep);
    if (Selections.FixtureSet != kNoFixtureSet) AppendFixtureSelection();
    if (Prompt.Plus && selected > 0) CommandLine.AppendText("+", kSep);
  }
  if ((Editor.Selection && Editor.Selection->RemoveMode()) || NumberSelection.RemoveMode())
    CommandLine.AppendText("-", kSep);
  if (mode == 57 && Prompt.Renumber) CommandLine.AppendText("Renumber From Cue:", kSep);
  if (Prompt.PlaybackEntry) CommandLine.AppendText("PlayBack", kSep);
  if (Prompt.Exam) CommandLine.AppendText(Store.TypedText.c_str(), kSep);
  if (Prompt.PlaybackEntry && Keypad.playback_index != 255)
    CommandLine.AppendNumber(Keypad.playback_index + 1, 0, 0, kSep);
  if (Keypad.range && !typed_on_48)
    CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
  const bool count_wheel = Prompt.CurrentWheel < 5 &&
                           WheelSlots[Prompt.CurrentWheel].Function == kWheelCount;
  if (!count_wheel && Entry.EntryKind != 1 && Entry.EntryKind != 10 && !typed_on_48) {
    if (TypedInTenths())
      AppendTypedNumber();
    else if (Entry.TypedNumber != keypad::kNoNumber)
      CommandLine.AppendNumber(Entry.TypedNumber, 0, 0, kSep);
  }
  AppendWheelValue();
}

void CConsoleCore::AppendTypedNumber() {
  if (Entry.TypedNumber == keypad::kNoNumber) return;
  if (TypedInTenths())
    AppendCueNumber(Entry.TypedNumber);
  else
    CommandLine.AppendNumber(Entry.TypedNumber, 0, 0, kSep);
}

void CConsoleCore::AppendCueNumber(std::uint32_t n) {
  CommandLine.AppendNumber(static_cast<std::int32_t>(n / 10), 0, 0, kSep);
  const char tail[3] = {'.', static_cast<char>('0' + n % 10), '\0'};
  CommandLine.AppendToLastStep(tail);
}

void CConsoleCore::AppendParameterName(std::uint16_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "%s", kelvo::ParameterShortName(code & 0x7F));
  std::size_t n = std::strlen(name);
  while (n > 0 && name[n - 1] == ' ') name[--n] = '\0';
  if (code >= 128 && n + 1 < sizeof name) {
    name[n] = static_cast<char>('0' + code / 128 + 1);
    name[n + 1] = '\0';
  }
  CommandLine.AppendText(name, kSep);
}

void CConsoleCore::AppendFixtureSelection() {
  const kelvo::CFixtureTable* table = Rig ? Rig->Fixtures() : nullptr;
  bool written = false;
  if (Editor.Selection && table && Editor.Selection->Count() > 0) {
    const kelvo::CSelectionOrderList& order = Editor.Selection->Order();
    std::uint32_t set = 255;
    std::int32_t run_first = -1, run_last = -1, step = 0;
    auto flush = [&] {
      if (run_first < 0) return;
      CommandLine.AppendNumber(run_first + 1, 0, 0, kSep);
      if (run_last != run_first) {
        CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
        char last[8];
        std::snprintf(last, sizeof last, "%d", run_last + 1);
        CommandLine.AppendToLastStep(last);
      }
      run_first = -1;
    };
    for (std::uint16_t id = order.First(); id != kNone16; id = order.Next(id)) {
      if (id >= table->Capacity()) break;
      const kelvo::FixtureRecord& r = table->Record(id);
      const std::int32_t offset = r.OfstInSet;
      if (r.Set == set && run_first >= 0 &&
          (step == 0 ? (offset == run_last + 1 || offset == run_last - 1)
                     : offset == run_last + step)) {
        step = offset - run_last;
        run_last = offset;
        continue;
      }
      flush();
      if (r.Set != set) {
        CommandLine.AppendText(SetName(r.Set), kSep);
        set = r.Set;
      } else {
        CommandLine.AppendToLastStep(",");
      }
      run_first = run_last = offset;
      step = 0;
      written = true;
    }
    flush();
  }
  if (!written) CommandLine.AppendText(SetName(Selections.FixtureSet), kSep);
}

void CConsoleCore::AppendNumberSelection() {
  if (NumberSelection.Count() == 0) return;
  const std::uint32_t current = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  const bool cues = NumberSelection.Kind() == DirectoryKindOfType(kSnap) && current == 2;
  const bool chase = NumberSelection.Kind() == DirectoryKindOfType(kChase);
  // The text of one number: the cue form for cues, the current level's
  // number for chases (their steps are selected under it).
  auto text = [&](std::uint32_t n, char* out, std::size_t room) {
    if (cues)
      std::snprintf(out, room, "%u.%u", n / 10, n % 10);
    else if (chase && Path.ObjectNumbers[current] >= 0)
      std::snprintf(out, room, "%d", Path.ObjectNumbers[current]);
    else
      std::snprintf(out, room, "%u", n);
  };
  auto next_of = [&](std::uint32_t n) { return cues ? NumberSelection.Step(n, 1) : n + 1; };
  bool first = true;
  for (std::uint32_t n = NumberSelection.First(); n != kNone32;) {
    std::uint32_t end = n;
    while (next_of(end) < kPageSpan && NumberSelection.IsSelected(next_of(end))) end = next_of(end);
    if (!first) CommandLine.AppendToLastStep(",");
    first = false;
    char word[16];
    text(n, word, sizeof word);
    CommandLine.AppendText(word, kSep);
    if (end != n) {
      CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
      text(end, word, sizeof word);
      CommandLine.AppendToLastStep(word);
    }
    n = NumberSelection.Next(end);
  }
}

void CConsoleCore::AppendTypedEntry() {
  if ((PatchAddresses ? *PatchAddresses : Selections.Addresses).RemoveMode())
    CommandLine.AppendToLastStep("-");
  const bool typed = Entry.TypedNumber != keypad::kNoNumber;
  if (!typed && !Keypad.range && !Keypad.slash) return;
  if (Keypad.range) {
    CommandLine.AppendSeparator(kSep);
    CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
  }
  if (Keypad.slash) {
    CommandLine.AppendNumber(static_cast<std::int32_t>(Keypad.port_number), 0, 0, kSep);
    CommandLine.AppendToLastStep("/");
    if (!typed) CommandLine.AppendText("0");
  }
  if (typed) CommandLine.AppendNumber(Entry.TypedNumber, 0, 0, kSep);
}

void CConsoleCore::AppendAddressSelection(const kelvo::CChannelSelection& addresses) {
  CommandLine.AppendText("Dimmer", kSep);
  if (addresses.Count() == 0) return;
  bool first = true;
  std::uint32_t a = addresses.Lowest();
  const std::uint32_t high = addresses.Highest();
  while (a <= high) {
    if (!addresses.IsSelected(a)) {
      ++a;
      continue;
    }
    std::uint32_t end = a;
    while (end + 1 <= high && addresses.IsSelected(end + 1)) ++end;
    if (!first) CommandLine.AppendToLastStep(",");
    first = false;
    CommandLine.AppendNumber(static_cast<std::int32_t>(a + 1), 0, 0, kSep);
    if (end != a) {
      CommandLine.AppendSeparator(static_cast<std::uint8_t>(kThruGlyph));
      char text[8];
      std::snprintf(text, sizeof text, "%u", end + 1);
      CommandLine.AppendToLastStep(text);
    }
    a = end + 1;
  }
}

void CConsoleCore::AppendTimingPrompt() {
  const std::uint8_t wheel = Prompt.CurrentWheel;
  const std::uint8_t function = wheel < 5 ? WheelSlots[wheel].Function : std::uint8_t{kWheelNone};
  if (function == kWheelRate) return AppendChaseRate(*this, WheelSlots[wheel].Parameter);
  if (function != kWheelNone && function != kWheelTime) return;
  if (Modes.CurrentMode == kCueTimeScreen) return AppendCueTime(*this);
  if (Path.SelectedLibraryBank < 3) CommandLine.AppendText(BankName(Path.SelectedLibraryBank), kSep);
  CommandLine.AppendText(TimeKindWord(Prompt.TimeKindBits), kSep);
  const std::uint32_t shown = EditorKeys.Time.Shown;
  const bool in_kind = (Prompt.TimeKindBits & (kFadeInBit | kDelayInBit)) != 0;
  if (in_kind && shown == 0)
    CommandLine.AppendText("Rels.", kSep);
  else
    CommandLine.AppendTime(shown, kSep);
}

// A rate as the screens show it: "Hold", "Cut" or the percentage.
void CConsoleCore::AppendRatePercent(std::uint32_t percent) {
  if (percent == kelvo::kRateHold)
    CommandLine.AppendText("Hold", kSep);
  else if (percent >= kelvo::kRateCut)
    CommandLine.AppendText("Cut", kSep);
  else
    CommandLine.AppendNumber(static_cast<std::int32_t>(percent), 0, 1, kSep);
}

void CConsoleCore::AppendWheelValue() {
  const std::uint8_t wheel = Prompt.CurrentWheel;
  if (wheel >= 5) return;
  const WheelSlot& slot = WheelSlots[wheel];
  switch (slot.Function) {
    case kWheelCount: {
      const std::uint32_t count = Entry.EntryKind == 6 ? Prompt.LoopCount : Prompt.LinkCount;
      if (count == 0) return;
      CommandLine.AppendText("X", kSep);
      CommandLine.AppendNumber(static_cast<std::int32_t>(count), 0, 0, kSep);
      return;
    }
    case kWheelParameter: return AppendParameterChange();
    case kWheelEffectValue:
      if (slot.Parameter != Effects.Field) return;
      AppendWheelLabel(slot);
      AppendEffectFieldValue(slot.Parameter);
      return;
    case kWheelFixtureCount:
      AppendWheelLabel(slot);
      CommandLine.AppendNumber(static_cast<std::int32_t>(Effects.GroupCount), 0, 0, kSep);
      return;
    default: return;
  }
}

// The wheel's label on one line.
void CConsoleCore::AppendWheelLabel(const WheelSlot& slot) {
  char label[sizeof slot.Label] = {};
  std::strncpy(label, slot.Label, sizeof label - 2);
  for (char& c : label)
    if (c == '\n') c = ' ';
  CommandLine.AppendText(label, kSep);
}

// How far the wheel moved the first selected cell, in percent of a byte.
void CConsoleCore::AppendParameterChange() {
  const kelvo::CFixtureCellSelection* selection = Editor.Selection.get();
  if (selection == nullptr || !selection->HasSelectedCells()) return;
  const std::uint16_t cell = selection->FirstSelectedCell();
  if (cell >= Editor.WheelAccumulator.size()) return;
  std::int32_t change = Editor.WheelAccumulator[cell];
  if (CellIsWide(cell)) change /= 256;
  if (change == 0) return;
  CommandLine.AppendNumber(std::clamp(change * 100 / 255, -100, 100), 1, 1, kSep);
}

// The effects editor's value of a field, as the live displays write it.
void CConsoleCore::AppendEffectFieldValue(std::uint32_t field) {
  kelvo::CellEffect effect;
  effect.Prim = Effects.Wave;
  effect.Rate = Effects.Rate;
  effect.Offset = Effects.Phase;
  effect.Size = Effects.Size;
  effect.Delta = static_cast<std::int8_t>(Effects.Delta);
  effect.Loops = Effects.Loops;
  EffectFieldContext context;
  context.KnownParameter = true;
  context.LoopsLeft = Effects.LoopsLeft;
  char text[24] = {};
  const std::size_t n = FormatParamValue(effect, field, context, text, sizeof text - 1);
  text[n] = '\0';
  const char* t = text;
  while (*t == ' ') ++t;  // the rate's period comes with a blank in front
  if (*t != '\0') CommandLine.AppendText(t, kSep);
}

void CConsoleCore::AppendRates() {
  if (Modes.CurrentMode != 1) return;
  CommandLine.AppendText("[A\\B Rate]:", kSep);
  const kelvo::CPlayback* ab = PlaybackInSlot(kCrossfaderSlot);
  if (ab != nullptr) AppendRatePercent(ab->RatePercent());
  CommandLine.AppendText(",[A\\B Effect Rate]:");
  if (ab != nullptr) AppendRatePercent(ab->EffectRatePercent());
}

void CConsoleCore::AppendSubmasterLevel() {
  if (Modes.CurrentMode != 2) return;
  CommandLine.AppendText("[A\\B SubMaster]:", kSep);
  const kelvo::CPlayback* ab = PlaybackInSlot(kCrossfaderSlot);
  if (ab == nullptr) return;
  const std::uint32_t level = ab->Pot.SubMaster;
  CommandLine.AppendNumber(static_cast<std::int32_t>(level * 100 / 65535), 0, 1, kSep);
}

void CConsoleCore::AppendABMarker() {
  if (Prompt.LastFunctionCode == kFnFlash) CommandLine.AppendText("[A\\B]", kSep);
}
