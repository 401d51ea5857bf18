// The fixed keys of the front panel that are neither object keys nor
// playback keys: blackout, the fader page, solo and latch, the crossfader's
// GO and BACK, blind, ALL OFF, CHANNEL / SPOT / EXTRA, the wheel banks, the
// trackball locks, paging, the wheels, the store options, BACK and sound to
// light. Each answers help mode with its text and does nothing else then.
#include <algorithm>

#include "controller/console_core.h"
#include "controller/page_steps.h"
#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/patch/patch.h"
#include "renderer/display_page.h"
#include "features/cues/cues.h"
#include "screens/soft_key_bar.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/mode_table.h"
#include "tables/value_texts.h"

namespace {
constexpr std::int64_t kSnapPages = 72;  // PAGE steps snaps 1..72 where no list is shown

constexpr std::uint32_t kCrossfaderSlot = 25;
// OnGoKey rejects any slot at or past this count, so event values 0..21 give slots 5..26 and value
// 22 gives 27, which is refused as IllegalPlayback.
constexpr std::uint32_t kSlotCount = 27;
// Slot 0 is the editor's own playback: the one SHIFT-RESET releases, BLIND marks and SHIFT with
// the playback key selects.
constexpr std::uint32_t kEditorSlot = 0;
// GO on this screen, with a number on the current level, jumps to that cue instead of stepping the
// Qlist.
constexpr std::uint32_t kCueScreen = 62;
constexpr std::uint32_t kGrabStageScreen = 118;
// View bit requested after each BLIND toggle so the title band repaints.
constexpr std::uint32_t kTitleBandView = 0x400;
// Set in PendingStateFlags by the selection-kind key and tested in StateFlags on the next one,
// where it forces a selection reset.
constexpr std::uint32_t kTypedFixturePending = 0x008;  // console state: a fixture number is typed
constexpr std::uint32_t kPointEntered = 0x200;
// Bit of Dispatch.StateFlags passed through as the second argument of SetFaderMode when the fader
// page key runs.
constexpr std::uint32_t kKeepCatch = 0x40;
// Header system flag that, on screen 48, makes the selection-kind key reset the selection and stay
// on the screen.
constexpr std::uint32_t kTypedOnLibraryFlag = 0x800000;
// Header flag that lets display modes with no object type on the current level page over the
// fixture set's size.
constexpr std::uint32_t kFixtureListPaging = 0x8000;
// Header bit kept equal to the engine's sound-to-light state after each toggle.
constexpr std::uint32_t kSoundToLightOn = 0x80;

// Help entries.
constexpr std::size_t kHelpBlackout = 8, kHelpBlind = 9, kHelpBack = 5, kHelpFadeOutAll = 11,
                      kHelpAllOff = 12, kHelpCutAllOff = 16, kHelpSelectBank = 17,
                      kHelpPageBank = 18, kHelpPage = 20, kHelpGo = 151, kHelpXfaderBack = 152,
                      kHelpSolo = 153, kHelpLatch = 262, kHelpMode = 320, kHelpX = 316,
                      kHelpY = 318, kHelpIncludeAllStage = 23, kHelpAllIfActive = 21,
                      kHelpIncludeAll = 336, kHelpIncludeFaders = 335, kHelpByFixture = 25;
// Indexed by the selection-kind key's argument; arguments past 2 show kHelpNoHelp instead.
constexpr std::size_t kSetHelp[3] = {13, 14, 15};

// Marks control i changed and not caught, with its fader group's pending flag.
void TouchControl(CPanelControlState& panel, std::uint32_t i) {
  // Every key here that moves a panel control runs both steps, so the change is flagged and the
  // control is left uncaught.
  panel.MarkPanelControlChanged(i);
  panel.SetFaderCaught(i, false);
}

}  // namespace

// Used as the sub-mode when screen 46 is entered, so set 1 gives sub-mode 1 and every other set
// value, none included, gives 0.
std::uint8_t CConsoleCore::IsSpotSelection() const { return Selections.FixtureSet == 1 ? 1 : 0; }

// With no engine the console reads as unlatched, so flash releases are never swallowed then.
bool CConsoleCore::LatchOn() const { return Engine != nullptr && Engine->Latch != 0; }

MessageCode CConsoleCore::ResetEditorAndHome(std::uint8_t full) {
  // An open submaster store prompt keeps the editor; every other reset clears it before the fader
  // catch and home state are reset.
  if (!Prompt.SubmasterStore) ClearEditor(true);
  Panel->ResetPlaybackFaderCatch();
  HomeReset(full);
  if (Shell) Shell->CloseMapGrid();
  return msg::Done;
}

// With full 0, HomeReset keeps the fixture selection and masks no state flags, unlike the full
// reset.
MessageCode CConsoleCore::ResetAction() { return ResetEditorAndHome(0); }

// RESET with SHIFT: the live programmer is kept as the previous contents and
// the editor's output stops; blind, on the grab-from-stage screen, the blind
// bank becomes the live one instead.
MessageCode CConsoleCore::SaveLiveBankAndReleaseEditor() {
  // The copy comes first so Previous holds the output as it was before the editor's slot is
  // released.
  Editor.Previous.CopyFrom(Flags.BlindFlag ? Editor.BankB : ActiveBank());
  if (!Flags.BlindFlag) {
    if (kelvo::CEngineEntryPoints* ep = EntryPoints()) ep->ReleaseSlot(kEditorSlot);
  } else if (Modes.CurrentMode.load() == kGrabStageScreen) {
    // Only the grab-from-stage screen copies bank A over bank B; elsewhere in blind only Previous
    // changes.
    Editor.BankB.CopyFrom(Editor.BankA);
  }
  return msg::Done;
}

// The playback key with SHIFT: the editor's own playback is the one chosen.
MessageCode CConsoleCore::SelectEditorPlayback() {
  // Level 1 with object number 0 names slot 0, so later playback commands act on the editor.
  Path.ObjectNumbers[1] = static_cast<std::int32_t>(kEditorSlot);
  Path.CurrentLevel = 1;
  return msg::Done;
}

// The Qlist playback key while a playback waits to be stored: the store
// screen of the kind that playback takes.
MessageCode CConsoleCore::PendingStore(InputEvent*) {
  // Indexed by PendingPlaybackState: kind 4 opens screen 93, while kind 0, 11, 12 and any kind
  // past the table give 0 and so IllegalKey.
  static constexpr std::uint32_t kStoreScreenByType[] = {0, 95, 97, 98, 93, 92, 94, 12, 13, 87, 96, 0, 0};
  const std::uint32_t kind = PendingPlaybackState;
  const std::uint32_t screen = kind < std::size(kStoreScreenByType) ? kStoreScreenByType[kind] : 0;
  if (screen == 0) return msg::IllegalKey;
  // Pushed on the history so BACK returns from the store screen.
  return GoToMode(screen, 0, 1);
}

MessageCode CConsoleCore::ToggleBlackout(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpBlackout);
  // Without an engine nothing toggles, yet control 0 is still marked changed and uncaught.
  if (Engine) Engine->Blackout ^= 1;
  TouchControl(*Panel, 0);
  return msg::Done;
}

MessageCode CConsoleCore::OnPresetFlashKey(InputEvent* e) {
  // Press and release both flip the control, so the flash follows the key; while latched a release
  // is ignored and the flash stays on until the next press.
  const bool press = (e->flags & event_flags::kKeyEvent) != 0;
  if (!press && LatchOn()) return msg::Done;
  // The argument's low bit picks control 123 or 124.
  const std::uint32_t control = 123 + (e->argument & 1);
  // Word control/32, bit control%32: 123 is word 3 bit 27 and 124 is word 3 bit 28.
  PanelKeys.ToggledControls[control / 32] ^= 1u << (control % 32);
  TouchControl(*Panel, control);
  return msg::Done;
}

MessageCode CConsoleCore::OnModeKey(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpMode);
  // Fader page 0 is always set; the fader mode is reset only when the layout is not 3.
  Panel->SetFaderPage(0, false);
  if (Panel->FaderLayout.load() != 3) Panel->SetFaderMode(0, (Dispatch.StateFlags & kKeepCatch) != 0);
  return msg::Done;
}

MessageCode CConsoleCore::OnSoloKey(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpSolo);
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  // Without entry points the key reports Done and toggles nothing.
  return ep ? ep->ToggleSoloMode() : msg::Done;
}

MessageCode CConsoleCore::OnLatchKey(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpLatch);
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  return ep ? ep->ToggleLatch() : msg::Done;
}

MessageCode CConsoleCore::OnGoKey(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(e->argument == 0 ? kHelpGo : kHelpXfaderBack);
  // Event value 0 maps to slot 5, so slots 0..4 are never reached from this key.
  const std::uint32_t slot = static_cast<std::uint32_t>(e->value) + 5;
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  if (slot >= kSlotCount || ep == nullptr || ep->Playback(slot) == nullptr)
    return msg::IllegalPlayback;
  // A slot with no Qlist loaded acts on the flagged pots instead: GO starts them and BACK clears
  // their flags.
  if (ep->CueState(slot).qlist == kNone32)
    return e->argument == 0 ? ep->GoFlaggedPots() : ep->ClearGoFlags();
  if (Entry.TypedNumber != keypad::kNoNumber) {
    // The typed number goes on the last object level, clamped to 8, the highest of the nine path
    // levels.
    const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
    Path.ObjectNumbers[level] = Entry.TypedNumber;
  }
  if (Modes.CurrentMode.load() == kCueScreen && NumberOnCurrentLevel() >= 0) return GoToChosenCue(slot);
  // A nonzero argument, crossfader BACK, steps the Qlist backwards through the second flag.
  return Cues().GoQlistPlayback(slot, e->argument != 0);
}

// GO on the cue screen sends the crossfader straight to the chosen cue.
MessageCode CConsoleCore::GoToChosenCue(std::uint32_t slot) {
  // The cue is checked before anything changes, so a missing cue leaves the selection and typed
  // number as they were.
  if (!Cues().CueExists(QlistOnLevel1(), static_cast<std::uint32_t>(NumberOnCurrentLevel())))
    return msg::RecordNotFound;
  Cues().SelectCueNumber(-1);
  ClearTypedNumber();
  // Subtracting 5 turns the slot back into the playback index, e.g. slot 7 into playback 2.
  return Cues().GoToCueOnPlayback(slot - 5, false);
}

MessageCode CConsoleCore::ToggleBlind(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpBlind);
  Flags.BlindFlag ^= 1;
  // The editor slot's blind mark follows the flag; without entry points only the flag flips.
  if (kelvo::CEngineEntryPoints* ep = EntryPoints())
    Flags.BlindFlag ? ep->SetPotBlind(kEditorSlot) : ep->ClearPotBlind(kEditorSlot);
  RequestViewUpdates(kTitleBandView);
  return msg::Done;
}

MessageCode CConsoleCore::OnAllOffKey(InputEvent* e) {
  const std::uint32_t a = e->argument;
  // Argument bit 0 clear means fade-out-all help; set, bit 2 chooses between the two other texts.
  if (Help.State == 1) return ShowKeyHelp((a & 1) == 0 ? kHelpFadeOutAll : (a & 4) ? kHelpCutAllOff : kHelpAllOff);
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  if (!ep) return msg::Done;
  // Argument 0 only goes the pending pots; 1 clears the marked pots and releases all, 5 clears
  // them and calls FadeOutAllPots.
  if ((a & 1) == 0) return ep->GoAllPending();
  ep->ClearMarkedPots();
  return (a & 4) ? ep->FadeOutAllPots() : ep->ReleaseAllPots(true);
}

MessageCode CConsoleCore::OnSelectionKindKey(InputEvent* e) {
  const std::uint32_t set = e->argument;
  if (Help.State == 1) return ShowKeyHelp(set < 3 ? kSetHelp[set] : kHelpNoHelp);
  // Setup screens without a set of their own close setup for the key.
  if (Flags.InSetupFlag) return Patch().OnSetupCommonKey(e);
  // Both fader groups' pending flags are cleared even when the set is refused below.
  Panel->ChannelFadersPending = 0;
  Panel->PlaybackFadersPending = 0;
  // A group recall or channel intensity in progress is dropped: the selection is cleared keeping
  // the wheel bank and both flags end at zero.
  if (PanelKeys.GroupRecall || PanelKeys.ChannelIntensity) {
    ClearSelection(1);
    if (Editor.Selection) ReleaseFixtures(nullptr);
    PanelKeys.GroupRecall = 0;
    PanelKeys.ChannelIntensity = 0;
  }
  const kelvo::CFixtureTable* table = Rig ? Rig->Fixtures() : nullptr;
  // A set at or past the table's set count, or no rig, returns IllegalSet after the clearing above
  // has already run.
  if (table == nullptr || set >= table->SetCount()) return msg::IllegalSet;
  const std::uint32_t mode = Modes.CurrentMode;
  const bool typed_on_48 =
      mode == 48 && (Header->SystemFlags.load() & kTypedOnLibraryFlag);
  PanelKeys.InsertFlag = 0;
  // A pending fixture number or a number typed on screen 48 with the library flag starts a fresh
  // selection that keeps the set.
  if ((Dispatch.StateFlags & kTypedFixturePending) || typed_on_48) ResetSelection(1, 1);
  // 65535 stands for no chosen fixture; a typed number or a chosen fixture flags the next
  // selection-kind key to reset.
  if (Entry.TypedNumber != keypad::kNoNumber || PanelKeys.ChosenFixture != 65535)
    Dispatch.PendingStateFlags |= kTypedFixturePending;
  // 1 when no set was chosen or the new set is the same or higher: set 0 to 2 gives 1, set 1 to 0
  // gives 0.
  PanelKeys.SetChanged = Selections.FixtureSet == kNoFixtureSet || set >= Selections.FixtureSet ? 1 : 0;
  PanelKeys.PreviousSet = Selections.FixtureSet;
  Selections.FixtureSet = static_cast<std::uint8_t>(set);
  // Screens 74, 117 and 118, and screen 48 with the library flag, keep the current screen; all
  // others open the selection screen.
  if (!typed_on_48 && mode != 74 && mode != 117 && mode != 118)
    GoToMode(PanelKeys.GroupRecall ? 88 : 46, IsSpotSelection(), 1);
  // The typed number is cleared only now, after the check above has read it.
  ClearTypedNumber();
  return msg::Done;
}

// A number typed on the main screen starts a fixture selection in the set
// used last (the previous one when none is chosen).
MessageCode CConsoleCore::SelectCurrentSelectionKind() {
  // Falls back to the previous set when none is current; with neither there is nothing to select.
  const std::uint8_t set = Selections.FixtureSet != kNoFixtureSet ? Selections.FixtureSet : PanelKeys.PreviousSet;
  if (set == kNoFixtureSet) return msg::IllegalKey;
  ResetSelection(1, 0);
  // A key event built from kFnSelectionKind and the set so the normal key handler does the work.
  InputEvent key{kFnSelectionKind, set, 0, event_flags::kKeyEvent};
  // Any failure, IllegalSet included, is reported as IllegalKey.
  return OnSelectionKindKey(&key) == msg::Done ? msg::Done : msg::IllegalKey;
}

MessageCode CConsoleCore::OnBankKey(InputEvent* e) {
  const std::uint32_t bank = e->argument;
  // Pressing the current bank pages it, so its help differs from choosing another bank.
  if (Help.State == 1) return ShowKeyHelp(bank == WheelBank ? kHelpPageBank : kHelpSelectBank);
  // Arguments at or past kBanks change nothing once help is handled.
  if (bank >= CWheelBankPages::kBanks) return msg::Done;
  if (bank != WheelBank) {
    WheelBank = bank;
    WheelPages.SetCurrentBank(bank);
  } else {
    // Same bank: a page step, its direction reversed while SHIFT is held.
    WheelPages.PageUpDown(!ShiftHeld());
  }
  Editor.ParameterBank = bank;
  const std::uint8_t wheel = LastWheelOfBank[bank];
  // The bank's last-used wheel gives the current parameter; a wheel index past the page's slots
  // gives kEmpty.
  Editor.CurrentParameter = wheel < CWheelBankPages::kSlotsPerPage ? WheelPages.CurrentSlot(wheel)
                                                                   : CWheelBankPages::kEmpty;
  Display.RedrawMask |= 0x02;
  return msg::Done;
}

MessageCode CConsoleCore::OnPageWheelsKey(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(kHelpPageBank);
  // Only the patch screens page the wheel banks with these keys.
  if (!PatchFixtures || WheelBank >= CWheelBankPages::kBanks) return msg::Done;
  // Argument nonzero and zero page in opposite directions.
  WheelPages.PageUpDown(e->argument != 0);
  return msg::Done;
}

MessageCode CConsoleCore::OnLockKey(InputEvent* e) {
  // Argument 1 is X; any other value is taken as Y.
  const bool x = e->argument == 1;
  if (Help.State == 1) return ShowKeyHelp(x ? kHelpX : kHelpY);
  // While the wheels scroll the PC's displays the trackball stands for the
  // mouse and its lock keys for the mouse button. The console never presses
  // a button on the desktop for the user, so the key does nothing then.
  if (Display.DisplayScrollFlag) return msg::Done;
  std::uint8_t& presses = x ? PanelKeys.XPresses : PanelKeys.YPresses;
  // Each axis counts its presses and toggles its lock bit, X 0x1 and Y 0x2, on every second one;
  // the 8-bit counter wraps from 255 to 0, which keeps the parity.
  if (++presses % 2 == 0) Toggles.AxisLocks ^= x ? 0x1 : 0x2;
  return msg::Done;
}

MessageCode CConsoleCore::ToggleStoreOption(InputEvent* e) {
  const std::uint32_t bit = e->argument;
  if (Help.State == 1) {
    switch (bit) {
      case 0x40: return ShowKeyHelp(kHelpIncludeAllStage);
      // On screen 93 the 0x800 bit shows a different help entry.
      case 0x800: return ShowKeyHelp(Modes.CurrentMode == 93 ? kHelpIncludeAll : kHelpAllIfActive);
      case 0x1000: return ShowKeyHelp(kHelpIncludeFaders);
      case 0x2000: return ShowKeyHelp(kHelpByFixture);
      default: break;  // "+Base" and "Update Source" toggle even in help mode
    }
  }
  // StoreOptionBits maps the event's bit to the bit of the options byte; XOR toggles it.
  StoreOptionsByte() ^= StoreOptionBits(bit);
  return msg::Done;
}

MessageCode CConsoleCore::OnBackKey(InputEvent*) {
  if (Help.State == 1) return ShowKeyHelp(kHelpBack);
  // With a number typed on a level, BACK only drops that number and stays on the screen.
  if (Entry.TypedNumber != keypad::kNoNumber && PanelKeys.TypingOnLevel) {
    ClearTypedNumber();
    PanelKeys.TypingOnLevel = 0;
    return msg::Done;
  }
  switch (Modes.CurrentMode.load()) {
    // Screen 113 returns to 112 with the fixture set as sub-mode, not pushed on the history.
    case 113: return GoToMode(112, Selections.FixtureSet, 0);
    case 112: {
      std::uint32_t previous = 0;
      std::uint8_t sub = 0;
      // The previous screen is read before GoBack pops it.
      PeekPreviousMode(&previous, &sub);
      GoBack();
      if (previous == 133 || previous == 122) return msg::Done;
      // After going back, a previous screen of 133 or 122 is left as is; previous 113 moves on to
      // 122 and any other screen goes home through HomeReset(0).
      return GoToMode(previous == 113 ? 122 : 0, 0, 0);
    }
    default: return GoBack();
  }
}

MessageCode CConsoleCore::ToggleSoundToLight(InputEvent*) {
  if (!Engine) return msg::Done;
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  // Without entry points on stays false, so the header bit is cleared.
  const bool on = ep ? ep->ToggleSoundToLightEnabled() : false;
  kelvo::ShowHeader& header = *Header;
  if (on)
    header.SystemFlags.fetch_or(kSoundToLightOn);
  else
    header.SystemFlags.fetch_and(~kSoundToLightOn);
  // Called with the new state, 1 on and 0 off.
  if (ep) ep->StopSoundToLightPots(on ? 1 : 0);
  return msg::Done;
}

// ---- Wheels and paging ----

MessageCode CConsoleCore::HandleWheel(InputEvent* e) {
  const std::int32_t delta = e->value;
  // While the wheels scroll the PC displays, the turn goes to the view, and screens 57 and 61 are
  // also left.
  if (Display.DisplayScrollFlag) {
    ForwardWheelToView(e->argument, delta);
    const std::uint32_t mode = Modes.CurrentMode.load();
    if (mode == 57 || mode == 61) GoBack();
    return msg::Done;
  }
  // A zero turn only asks for a redraw.
  if (delta == 0) {
    Display.RedrawMask |= 0x01;
    return msg::Done;
  }
  const std::uint32_t wheel = e->argument;
  // Arguments 0..4 are the three wheels and the trackball's two axes; any other is ignored.
  if (wheel >= 5) return msg::Done;
  const WheelSlot& slot = WheelSlots[wheel];
  switch (slot.Function) {
    case kWheelPage: {
      // Parameter 0 counts as one step; with parameter 3 each event pages three times, in the
      // direction of the delta's sign only.
      const std::uint32_t steps = slot.Parameter == 0 ? 1 : slot.Parameter;
      for (std::uint32_t i = 0; i < steps; ++i) PageCurrentList(delta > 0, false);
      Display.RedrawMask |= 0x01 | 0x04 | 0x08;
      return msg::Done;
    }
    case kWheelParameter:
      GoToMode(46, IsSpotSelection(), 1);
      // Set after the screen switch, with the turn not handled here.
      Dispatch.RedispatchFlag = 1;
      return msg::Done;
    case kWheelScroll:
      if (delta > 0) {
        if (MessageArea.FirstShownLine > 0) --MessageArea.FirstShownLine;
      } else {
        ++MessageArea.FirstShownLine;
      }
      Display.RedrawMask |= 0x01;
      return msg::Done;
    default: return msg::Done;
  }
}

PageGeometry CConsoleCore::CurrentListGeometry(std::uint32_t display_mode) const {
  const std::uint32_t code = Panel->PageSizeMode.load();
  PageGeometry g;
  g.Keys = UKeysPerPage(code, Panel->FaderLayout.load(), Display.PagedFadersFlag != 0);
  g.PageSize = g.Keys;
  g.Block = FaderBlock(code);
  // Any set past 2, none included, reads as set 0.
  const std::uint32_t set = Selections.FixtureSet < 3 ? Selections.FixtureSet : 0;
  auto set_size = [&] {
    static constexpr std::uint32_t kPatchSets[3] = {512, 252, 24};
    // With patch editing open the sizes are fixed at 512, 252 and 24.
    if (Toggles.PatchEditOpen) return kPatchSets[set];
    return static_cast<std::uint32_t>(kelvo::CFixtureTable::kSetCapacity[set]);
  };
  // Rounds down to whole blocks below 1000: 84 with a block of 8 gives 80; 1000 or more, or a
  // block of 0, is kept.
  auto whole_blocks = [&](std::uint32_t n) { return n < 1000 && g.Block ? n / g.Block * g.Block : n; };
  switch (display_mode) {
    case 9: case 11: case 23: case 25: case 28: g.Entries = set_size(); break;
    case 10: g.Entries = 200; break;
    case 15: {
      static constexpr std::uint32_t kRows[3] = {60, 84, 60};
      // Library banks 0..2 have their own row counts; any other bank uses 84.
      g.Entries = whole_blocks(Path.SelectedLibraryBank < 3 ? kRows[Path.SelectedLibraryBank] : 84);
      break;
    }
    case 24: g.Entries = 24; break;
    case 26: case 29: g.Entries = 512; break;
    case 27: g.Entries = 120; break;
    case 32: g.Entries = 72; break;
    case 39: case 46: g.Entries = 9999; break;
    // No valid set gives 512 entries.
    case 42: g.Entries = Selections.FixtureSet < 3 ? set_size() : 512; break;
    default: {
      const std::uint32_t level = Path.Level();
      const std::uint32_t type = Path.ObjectTypes[level];
      // An object type on the current level sizes the list by its object limit; otherwise the
      // fixture set is used only with the paging flag and outside screen 0 with layout 3.
      if (type != 0) {
        g.Entries = whole_blocks(ObjectLimit(type));
      } else if ((Header->SystemFlags.load() & kFixtureListPaging) &&
                 !(Modes.CurrentMode == 0 && Panel->FaderLayout.load() == 3)) {
        g.Entries = set_size();
      }
      break;
    }
  }
  return g;
}

MessageCode CConsoleCore::PageCurrentList(bool up, bool blocks) {
  const std::uint32_t display = Display.DisplayMode;
  const PageGeometry g = CurrentListGeometry(display);
  // With no entries, PAGE steps snaps instead of a list.
  if (g.Entries == 0) return Cues().StepSnapPage(up);
  PageRecord r{PageBytes.Page, PageBytes.Row};
  StepPage(r, g, up, blocks);
  PageBytes.Page = static_cast<std::uint8_t>(r.Page);
  PageBytes.Row = static_cast<std::uint8_t>(r.Block);
  const bool fixture_list = display == 9 || display == 11 || display == 23 || display == 25 ||
                            display == 28;
  if (fixture_list) {
    // Fixture lists convert the page to U-key pages: page 2, page size 10 and block 5 in set 0
    // give 4; other sets divide by 4 and a zero divisor gives 0.
    const std::uint32_t f = Selections.FixtureSet == 0 ? g.Block : 4;
    PanelKeys.UKeyPage = f ? r.Page * g.PageSize / f : 0;
  } else {
    PanelKeys.UKeyPage = r.Page;
  }
  SelectPageForDisplay(display);
  // The playback faders are marked pending after every page step.
  Panel->PlaybackFadersPending = 1;
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

MessageCode CConsoleCore::OnPageKey(InputEvent* e) {
  if (Help.State == 1) return ShowKeyHelp(kHelpPage);
  const bool up = e->argument != 0;
  // A value of 0 or less steps once; SHIFT steps by blocks.
  if (e->value <= 0) return PageCurrentList(up, ShiftHeld());
  // The event's value names a 1-based page, so value 10 targets page 9.
  const std::int64_t target = e->value - 1;
  const std::int64_t current = PanelKeys.UKeyPage;
  const bool forward = target > current;
  // Each step moves at least one entry of the list (or one snap), so no
  // more steps than that are ever needed, whatever page the event names.
  const PageGeometry g = CurrentListGeometry(Display.DisplayMode);
  const std::int64_t limit = g.Entries != 0 ? g.Entries : kSnapPages;
  // From page 3 to value 10 is six forward steps, capped at the list's entries; a target equal to
  // the current page gives 0 steps and Done.
  const std::int64_t steps = std::min(forward ? target - current : current - target, limit);
  MessageCode r = msg::Done;
  // Only the last step's result is returned.
  for (std::int64_t i = 0; i < steps; ++i) r = PageCurrentList(forward, false);
  return r;
}
