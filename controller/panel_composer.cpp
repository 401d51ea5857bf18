// What the user sees outside the command line: the screen message, the cells
// of the current display and the lamps of the panel keys, composed from the
// console core's state whenever the redraw mask asks for it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controller/console_core.h"
#include "controller/engine_busy_guard.h"
#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/users/users.h"
#include "platform/kelvo_types.h"
#include "renderer/display_page.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/message_table.h"
#include "tables/tips.h"
#include "tables/value_texts.h"

using namespace lamp_state;
namespace lc = lamp_code;

namespace {

// Display mode drawn by ComposeMessage, which writes the message area itself; ComposePanelState
// therefore skips its generic copy of InfoText for this mode, and ShowMessageNow switches to it.
constexpr std::uint32_t kMessageDisplay = 21;
// Display mode that shows the typed entry text; the generic InfoText copy is skipped here while
// InfoText is empty, so the typed text stays in the message area.
constexpr std::uint32_t kEntryTextDisplay = 20;
// Marks a mode 53 sub-mode that lights no lamp; case 1 checks for it before calling SetLamp.
constexpr std::uint32_t kNoLamp = 0xFFFFFFFF;
// One slice of ShowMessageNow's wait; ten slices bound the wait to about a second.
constexpr std::uint32_t kShowMessageTickMs = 100;

// Lamps of the sub-modes 0..7 of mode 53.
constexpr std::uint32_t kFreeModeLamps[8] = {lc::kPause, lc::kArrow, lc::kBack, lc::kFree,
                                             kNoLamp,    lc::kPageUp, kNoLamp,  lc::kPageUp};
// Indexed by WheelBank or SelectedLibraryBank; every caller checks the index is below 3 first.
constexpr std::uint32_t kBankLamps[3] = {lc::kFocus, lc::kColor, lc::kBeam};
// Indexed by fixture set 0..2: the selected set lights steady, the others flash when their bit is
// set in SetsWithFixtureMarks.
constexpr std::uint32_t kSetLamps[3] = {lc::kChannels, lc::kSpots, lc::kExtra};

// Callers treat a result of 0 as "no directory kind" and then skip ObjectPageLamps.
std::uint32_t KindOfType(std::uint32_t type) { return DirectoryKindOfType(type); }

// Stops at the first nonzero byte; an array with no bytes gives false. Used to flash the Park
// lamp.
bool AnyBitSet(const kelvo::CBitArray& bits) {
  for (std::uint32_t i = 0; i < bits.ByteCount(); ++i)
    if (bits.Bytes()[i] != 0) return true;
  return false;
}

// A message parameter in decimal, or as tenths.
void AppendParameter(std::string& out, std::int32_t v, bool tenths) {
  // Room for any 32-bit value with sign, point and one digit.
  char buf[24];
  // Tenths print the quotient, a point, then the last digit without sign: 125 gives "12.5", -125
  // gives "-12.5".
  if (tenths)
    std::snprintf(buf, sizeof buf, "%d.%d", v / 10, (v < 0 ? -v : v) % 10);
  else
    std::snprintf(buf, sizeof buf, "%d", v);
  out += buf;
}

}  // namespace

// Bit 0x04 of the mask rebuilds the lamps and bit 0x01 the screen cells; the rest (lines, message,
// tail, publishing) runs on every call. Always returns 0.
std::uint32_t CConsoleCore::ComposePanelState(std::uint32_t d, std::uint8_t mask) {
  // Lamps first: the later steps light lamps over the cleared set.
  if (mask & 0x04) {
    // Every lamp is cleared before the fader lamps, and the display is asked for a 0x01 redraw.
    Lamps.fill(0);
    Display.RedrawRequests |= 0x01;
    ComposeFaderLamps();
  }
  if (mask & 0x01) {
    // The grid is reshaped for the display mode and page size before any cells are filled into it.
    ShapeCellGrid(Grid, d, Panel->PageSizeMode.load());
    Display.RedrawRequests |= 0x04;
  }
  // The lines and the message take their start values.
  ExtraLine.Clear(0);
  // Cue numbers go back to -1 on each screen rebuild outside setup.
  if ((mask & 0x01) && !Flags.InSetupFlag) {
    Refresh.CueNumbers[0] = -1;
    Refresh.CueNumbers[1] = -1;
  }
  // The soft keys' function codes decide whether the side columns are free, and so whether the
  // message may be wide.
  std::uint32_t codes[12];
  for (int k = 0; k < 12; ++k) codes[k] = SoftKeys[k].Function;
  Refresh.WideMessage = SideColumnsFreeFor(codes) ? 1 : 0;
  // The entry id field is reset to 65535 on every compose.
  Entry.EntryIdField = 65535;
  // Playback key lamps are left out while the playback select remap is active.
  if ((mask & 0x04) && !MapperContext.PlaybackSelectRemap) {
    EngineBusyGuard engine(Engine);  // the lamps read the playbacks the tick runs
    PlaybackKeyLamps();
  }
  // By display mode; the message display sets the text itself.
  ComposeDisplayContent(d, mask);
  if (d != kMessageDisplay && !(d == kEntryTextDisplay && InfoText.Empty())) {
    // The same text keeps the place the wheel scrolled it to.
    if (std::strncmp(MessageArea.Text, InfoText.c_str(), sizeof MessageArea.Text - 1) != 0)
      MessageArea.SetText(InfoText.c_str());
  }
  // The tail runs last: its lamps and help text override what the display
  // mode set.
  ComposeTail(d, mask);
  // The lamp set is published once, after every step above has lit its lamps.
  PublishLamps();
  // ShowMessageNow waits for this count to move to know a compose has run.
  Refresh.ComposeCount.fetch_add(1);
  return 0;
}

// Reads the fixture's first cell from bank B while the editor playback is fading and not blind,
// else from bank A. A wide cell gives its high byte (0x8040 gives 128); a narrow one is clamped
// (300 gives 255). An unknown fixture or a cell beyond the bank gives 0.
std::uint8_t CConsoleCore::EditorFixtureLevel(std::uint32_t fixture) const {
  const kelvo::FixtureRecord* record = Rig != nullptr ? Rig->Fixture(fixture) : nullptr;
  const kelvo::ParamValueArray& bank = IsEditPlaybackLoaded() ? Editor.BankB : Editor.BankA;
  if (record == nullptr || record->StartCell >= bank.Count()) return 0;
  const std::uint16_t v = bank[record->StartCell].value;
  return static_cast<std::uint8_t>(CellIsWide(record->StartCell) ? v >> 8 : std::min<std::uint16_t>(v, 255));
}

// Layouts 1..3 each light one lamp counted from kTwoPreset; the channel lamps follow only for
// layouts 1 and 2, and layout 1 also sets AlternateFaderLayout and draws each level twice.
void CConsoleCore::ComposeFaderLamps() {
  const std::uint32_t layout = Panel->FaderLayout.load();
  // Control 123 lives in word 3, bit 27 of ToggledControls.
  if (PanelKeys.ToggledControls[123 / 32] & (1u << (123 % 32))) SetLamp(lc::kPreset1, kFlashing, kRed);
  if (layout >= 1 && layout <= 3) SetLamp(lc::kTwoPreset + layout - 1, kSteady, kRed);
  if (layout != 1 && layout != 2) return;
  if (layout == 1) AlternateFaderLayout = 1;
  const std::uint32_t n = PageItemCount();
  const bool paged = MapperContext.FaderLayoutIsContext ||
                     Header->HasFlag(kelvo::SystemFlag::Paging_Faders);
  // With paging the page's items start n times the page further on: n = 24 on page 2 shows
  // fixtures 48..71.
  const std::uint32_t offset = paged ? n * PageBytes.Page : 0;
  // The loop also stops at the last fixture, so a short final page lights fewer lamps.
  for (std::uint32_t i = 0; i < n && offset + i < FixtureCount; ++i) {
    const std::uint8_t level = EditorFixtureLevel(offset + i);
    ChannelLamp(i, level);
    // Layout 1 repeats the level on the second bank of n lamps.
    if (layout == 1) ChannelLamp(i + n, level);
  }
  if (PanelKeys.ToggledControls[124 / 32] & (1u << (124 % 32))) SetLamp(lc::kPreset2, kFlashing, kRed);
}

// Dispatches on the display mode; each case fills cells only with the screen bit and lights lamps
// only with the lamp bit.
void CConsoleCore::ComposeDisplayContent(std::uint32_t d, std::uint8_t mask) {
  const bool screen = mask & 0x01;
  const bool lamps = mask & 0x04;
  const std::uint32_t level = Path.Level();
  // A negative object number on the path counts as 0.
  const std::uint32_t number =
      Path.ObjectNumbers[level] < 0 ? 0 : static_cast<std::uint32_t>(Path.ObjectNumbers[level]);
  // Object page lamps only apply in fader layout 3 and outside group mode.
  const bool object_lamps = lamps && Panel->FaderLayout.load() == 3 &&
                            !Header->HasFlag(kelvo::SystemFlag::GroupMode);
  auto bank_lamp = [&] {
    if (lamps && !Flags.InSetupFlag && WheelBank < 3) SetLamp(kBankLamps[WheelBank], kSteady, kRed);
  };
  // The info panel of the display mode, drawn by the core or by a feature.
  auto panel_of = [&](auto& owner, auto show) {
    if (!screen) return;
    InfoText.Clear();
    (owner.*show)();
  };
  auto info_panel = [&](void (CConsoleCore::*show)()) { panel_of(*this, show); };
  switch (d) {
    case 1:
      // Mode 53 lights the lamp of its sub-mode, unless the table marks it with kNoLamp.
      if (lamps && Modes.CurrentMode == 53 && Modes.CurrentSubMode < 8 && kFreeModeLamps[Modes.CurrentSubMode] != kNoLamp)
        SetLamp(kFreeModeLamps[Modes.CurrentSubMode], kSteady, kRed);
      if (screen) FillPlaybackGrid(1, 0);
      break;
    case 2:
      if (screen) FillPlaybackGrid(2, 0);
      break;
    case 3: info_panel(&CConsoleCore::ShowMidiSettings); break;
    case 4: info_panel(&CConsoleCore::ShowSoundToLightSettings); break;
    case 5: info_panel(&CConsoleCore::ShowSmpteSettings); break;
    case 6:
    case 7:
      if (lamps) PlaybackFlagLamps(d == 6 ? 8 : 16);
      if (screen) FillPlaybackGrid(d, 0);
      break;
    case 9:
    case 11:
      if (screen) RenderLiveDisplay(Live.Kind, Live.EffectField);
      bank_lamp();
      break;
    case 23:
      if (screen) RenderPatchFixtureCells();
      bank_lamp();
      break;
    case 25:
      if (screen) RenderScrollerAddressCells();
      bank_lamp();
      break;
    case 28:
      if (screen) RenderXYPatchCells();
      bank_lamp();
      break;
    case 10:
      if (screen) RenderParameterCells();
      break;
    case 12:
    case 13:
    case 14:
    case 38: {
      // The objects of the type at the entry level, or the deepest level
      // above it that has one.
      std::uint32_t l = level;
      while (l > 0 && Path.ObjectTypes[l] == kObjNone) --l;
      const std::uint32_t type = Path.ObjectTypes[l];
      if (type == kObjNone) break;
      // Only cues and steps are listed under the number of their parent level; other types get -1.
      const std::int32_t parent = (type == kObjCue || type == kObjStep) ? ParentNumber(l) : -1;
      const std::uint32_t selected = Path.ObjectNumbers[l] < 0 ? 0 : static_cast<std::uint32_t>(Path.ObjectNumbers[l]);
      // ObjectPageLamps gets 0 in place of a missing parent.
      if (object_lamps && KindOfType(type) != 0)
        ObjectPageLamps(KindOfType(type), selected, parent < 0 ? 0 : static_cast<std::uint32_t>(parent));
      if (screen) FillObjectCells(type, Path.ObjectNumbers[l], 0, parent);
      break;
    }
    case 15:
      if (lamps) {
        ColourPresetLamps();
        LibraryPageLamps(Path.SelectedLibraryBank, number);
        ObjectPageLamps(CObjectDirectory::kLibrary, number, 0);
      }
      // The cells need a valid bank below 3, which is also passed as the parent number of the
      // library objects.
      if (screen && Path.SelectedLibraryBank < 3) {
        const std::int32_t bank = static_cast<std::int32_t>(Path.SelectedLibraryBank);
        FillColourPresetCells(Path.SelectedLibraryBank, FirstPageItem(), Path.ObjectNumbers[level]);
        FillObjectCells(kObjLib, Path.ObjectNumbers[level], 0, bank);
      }
      break;
    case 16:
      if (lamps) {
        BuiltInGroupLamps();
        ObjectPageLamps(8, number, 0);
      }
      if (screen) {
        FillGroupAndDeviceCells(FirstPageItem(), Path.ObjectNumbers[level]);
        FillObjectCells(kObjGroup, Path.ObjectNumbers[level], 0, -1);
      }
      break;
    case 17:
      if (lamps) {
        BuiltInEffectLamps();
        ObjectPageLamps(9, number, 0);
      }
      if (screen) {
        FillBuiltInEffectCells(FirstPageItem(), Path.ObjectNumbers[level]);
        FillObjectCells(kObjEffect, Path.ObjectNumbers[level], 0, -1);
      }
      break;
    case 18: {
      // The steps of the current chase.
      std::uint32_t chase = 0;
      // Later path levels override earlier ones, so the deepest chase with a positive number wins.
      for (std::uint32_t l = 0; l < 9; ++l)
        if (Path.ObjectTypes[l] == kObjChase && Path.ObjectNumbers[l] > 0) chase = static_cast<std::uint32_t>(Path.ObjectNumbers[l]);
      if (lamps) ObjectPageLamps(2, NumberInPage(number), chase);
      if (screen) FillObjectCells(kObjStep, Path.ObjectNumbers[level], 0, static_cast<std::int32_t>(chase));
      // With the selection field set, the redraw mask is set to the lamp bit alone.
      if (Toggles.SelectionField) Display.RedrawMask = 0x04;
      break;
    }
    case 19:
    case 40:
    case 41:
      if (lamps) HeldSnapLamps();
      if (screen) FillHeldSnapCells(d);
      break;
    case 20:
      // The text as typed so far, every character of it; a message in the
      // info text stands in front of it.
      if (InfoText.Empty() && std::strncmp(MessageArea.Text, EntryText.c_str(), sizeof MessageArea.Text - 1) != 0)
        MessageArea.SetText(EntryText.c_str());
      break;
    case kMessageDisplay:
      if (screen) ComposeMessage();
      break;
    case 22:
      if (screen) RenderEffectWaveCells();
      break;
    case 24:
      if (screen) RenderDeviceTypeCells();
      break;
    case 30:
      if (screen) RenderDimmerCurveCells();
      break;
    case 31:
      if (screen) RenderDeviceEntryCells();
      if (lamps) SetLamp(lc::kControl, kSteady, kRed);
      break;
    case 26:
    case 29:
      if (screen) RenderDmxAddressCells(d);
      break;
    case 27:
      if (screen) RenderShowFileCells();
      break;
    // Each target case (17, 22 or 42) is handled without further recursion, so this nests at most
    // once.
    case 32:
      // The effects editor shows the effects, the waves or the live display.
      if (Toggles.EffectEditorPage == 4 && !Toggles.EffectPick)
        ComposeDisplayContent(17, mask);
      else if (Toggles.EffectPick == 1)
        ComposeDisplayContent(22, mask);
      else
        ComposeDisplayContent(42, mask);
      break;
    case 33:
      // Wheels without a parameter (id 65535) are skipped and lamps are numbered without gaps:
      // wheels 0 and 2 set light page items 0 and 1.
      if (WheelBank < 3) {
        std::uint32_t n = 0;
        for (std::uint32_t w = 0; w < 3; ++w) {
          const std::uint16_t id = WheelBankParameter(w);
          if (id == 65535) continue;
          if (lamps && Panel->FaderLayout.load() == 3) SetLamp(PageItemLamp(n), kSteady, kRed);
          ++n;
        }
        bank_lamp();
      }
      break;
    case 35: info_panel(&CConsoleCore::ShowDiagInfo); break;
    case 36: info_panel(&CConsoleCore::ShowNetworkSettings); break;
    case 37: info_panel(&CConsoleCore::ShowVersions); break;
    case 47: info_panel(&CConsoleCore::ShowSettingsMenu); break;
    case 49: panel_of(Users(), &CUsers::ShowLockScreen); break;
    case 50: panel_of(Users(), &CUsers::ShowUsersPanel); break;
    case 51: info_panel(&CConsoleCore::ShowTimeSettings); break;
    case 52: info_panel(&CConsoleCore::ShowDisplaySelectHelp); break;
    case 39:
    case 46: {
      // The objects of the deepest level that has a type, below the number
      // of the level above.
      std::uint32_t l = 8;
      while (l > 0 && Path.ObjectTypes[l] == kObjNone) --l;
      const std::uint32_t type = Path.ObjectTypes[l];
      if (type == kObjNone) break;
      // The parent number is passed for every type here.
      const std::int32_t parent = ParentNumber(l);
      if (lamps && KindOfType(type) != 0)
        ObjectPageLamps(KindOfType(type), number, parent < 0 ? 0 : static_cast<std::uint32_t>(parent));
      if (screen) FillObjectCells(type, Path.ObjectNumbers[l], 0, parent);
      break;
    }
    case 42:
      if (screen) {
        // With a fixture set chosen the live display is shown, otherwise the park cells.
        if (Selections.FixtureSet != kNoFixtureSet)
          RenderLiveDisplay(Live.Kind, Live.EffectField);
        else
          RenderParkCells();
      }
      bank_lamp();
      break;
    case 43:
    case 44:
      // Both modes share the bank time panel; 43 lights Scene, 44 lights the selected bank and
      // Chase.
      info_panel(&CConsoleCore::ShowBankTimeEditor);
      if (lamps && d == 43) SetLamp(lc::kScene, kSteady, kRed);
      if (lamps && d == 44) {
        if (Path.SelectedLibraryBank < 3) SetLamp(kBankLamps[Path.SelectedLibraryBank], kSteady, kRed);
        SetLamp(lc::kChase, kSteady, kRed);
      }
      break;
    case 45: info_panel(&CConsoleCore::ShowCueTimeEditor); break;
    default: break;
  }
}

// The tip message shows InfoText and the tip lines; any other message takes its table text plus
// parameters, where -1 means absent. With p1 = 5 and p2 = 3 the text gets "(#3-5)"; with
// ParametersFirst it becomes "5-" before the text.
void CConsoleCore::ComposeMessage() {
  const std::uint8_t m = Display.MessageNumber;
  if (m == msg::DidYouKnow) {
    MessageArea.SetText(InfoText.c_str());
    CommandLine.Clear(0, kTipCommandLine);
    ExtraLine.Clear(0, kTipContactLine);
  } else {
    std::string text = MessageText(m);
    const std::int32_t p1 = Display.MessageParams[0];
    const std::int32_t p2 = Display.MessageParams[1];
    // State flag 0x400 prints the parameters as tenths.
    const bool tenths = (Dispatch.StateFlags & 0x400) != 0;
    if (p1 != -1) {
      if (!Toggles.ParametersFirst) {
        text += "(#";
        if (p2 != -1) {
          AppendParameter(text, p2, tenths);
          text += '-';
        }
        AppendParameter(text, p1, tenths);
        text += ')';
      } else {
        std::string first;
        AppendParameter(first, p1, tenths);
        text = first + "-" + text;
        // ParametersFirst is cleared after use, so it applies to one message only.
        Toggles.ParametersFirst = 0;
      }
    }
    // The area is rewritten only when the text differs, so an unchanged message keeps its scroll
    // place.
    if (std::strncmp(MessageArea.Text, text.c_str(), sizeof MessageArea.Text - 1) != 0)
      MessageArea.SetText(text.c_str());
  }
  // The second argument is 2 for message numbers 92 and up, else 1.
  Shell->ShowViewMessage(m, m >= 92 ? 2 : 1);
  Refresh.PopupShown = 1;
}

// Runs after the display content, so its lamps and help text take effect last.
void CConsoleCore::ComposeTail(std::uint32_t d, std::uint8_t mask) {
  const kelvo::ShowHeader& header = *Header;
  const std::uint32_t layout = Panel->FaderLayout.load();
  const std::uint32_t level = Path.Level();
  const std::uint32_t number =
      Path.ObjectNumbers[level] < 0 ? 0 : static_cast<std::uint32_t>(Path.ObjectNumbers[level]);
  // Group faders.
  if (header.HasFlag(kelvo::SystemFlag::GroupMode) && layout == 3 && (mask & 0x04)) {
    BuiltInGroupLamps();
    ObjectPageLamps(8, number, 0);
  }
  // The objects of the fader-edit kind on the fader lamps.
  if (FaderEditKind != 0 && FaderEditKind < 11) {
    // The fader lamp codes 138..233 are cleared before the fader-edit kind's objects are lit on
    // them.
    for (std::uint32_t code = 138; code <= 233; ++code) SetLamp(code, kOff, 0);
    std::uint32_t parent = 0;
    // For cues the parent is the deepest Qlist with a positive number; PageNumberFlag is held at 1
    // while the lamps are built and then set from the path.
    if (FaderEditKind == kObjCue) {
      Path.PageNumberFlag = 1;
      for (std::uint32_t l = 0; l < 9; ++l)
        if (Path.ObjectTypes[l] == kObjQlist && Path.ObjectNumbers[l] > 0) parent = static_cast<std::uint32_t>(Path.ObjectNumbers[l]);
    }
    if (KindOfType(FaderEditKind) != 0) ObjectPageLamps(KindOfType(FaderEditKind), number, parent);
    if (FaderEditKind == kObjGroup && layout == 3) BuiltInGroupLamps();
    if (FaderEditKind == kObjEffect && layout == 3 && !header.HasFlag(kelvo::SystemFlag::GroupMode))
      BuiltInEffectLamps();
    if (FaderEditKind == kObjCue) {
      // The last object level is clamped to 8; the flag stays set only if that level is a cue.
      const std::uint32_t last = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
      Path.PageNumberFlag = Path.ObjectTypes[last] == kObjCue;
    }
  }
  // The scroll help while the wheels scroll the displays.
  if (Display.DisplayScrollFlag && d != 52) {
    InfoText.Clear();
    ShowScrollDisplayHelp();
    MessageArea.SetText(InfoText.c_str());
  }
  ComposeStateLamps(d);
  ModeLamps();
  UpdateGrandMasterLamp(1);
  ComposeTimeLine();
}

// The crossfader lamps are skipped in displays 6 and 7. AB flashes while waiting and is lit only
// when the pot mode is nonzero; Go is steady while fading; Back flashes on hold or on a manual
// loop in pot mode 2.
void CConsoleCore::ComposeStateLamps(std::uint32_t d) {
  // The crossfader playback.
  if (const kelvo::CPlayback* xf = PlaybackInSlot(kelvo::kQlistSlot)) {
    if (d != 6 && d != 7) {
      const std::uint32_t state = xf->StateValue();
      if (xf->Pot.Mode != 0)
        SetLamp(lc::kAB, state == kelvo::pb::Waiting ? kFlashing : kSteady, kRed);
      SetLamp(lc::kGo, state == kelvo::pb::Fading ? kSteady : kOff, kRed);
      const bool back = (xf->Flags() & kelvo::pb::Hold) ||
                        (xf->Pot.Mode == 2 && (xf->Pot.Loop.flags & kelvo::loop_flag::Manual));
      SetLamp(lc::kBack, back ? kFlashing : kOff, kRed);
    }
  }
  // Object keys and the console's own state.
  ObjectKeyLamps();
  if (Toggles.PlaybackTarget) SetLamp(lc::kPb, kSteady, kRed);
  if (d == 14 && !Flags.EditFlag && Toggles.DelayedSnap) SetLamp(lc::kSnap, kFlashing, kRed);
  if (Flags.EditFlag) SetLamp(lc::kEdit, kSteady, kRed);
  if (Flags.InSetupFlag)
    SetLamp(lc::kSetup, Toggles.PatchEditOpen && Toggles.PatchChanged ? kFlashing : kSteady, kRed);
  for (std::uint32_t set = 0; set < 3; ++set) {
    if (set == Selections.FixtureSet)
      SetLamp(kSetLamps[set], kSteady, kRed);
    else if (Toggles.SetsWithFixtureMarks & (1u << set))
      SetLamp(kSetLamps[set], kFlashing, kRed);
  }
  if (Help.State == 1) SetLamp(lc::kHelp, kFlashing, kRed);
  if (Help.State == 2) SetLamp(lc::kHelp, kSteady, kRed);
  if (Toggles.AdditiveSelection) SetLamp(lc::kPlus, kFlashing, kRed);
  // Blackout and the grand master.
  const bool console_rate = Header->HasFlag(kelvo::SystemFlag::ConsoleRate);
  // Without an engine the blackout counts as off.
  const bool blackout = Engine && Engine->Blackout.load() != 0;
  SetLamp(lc::kBlackout, BlackoutLamp(Panel->PanelControlArray[0].load(), blackout, console_rate));
  // Locks and the panel's modes.
  if (Toggles.AxisLocks & 0x1) SetLamp(lc::kXLock, kFlashing, kRed);
  if (Toggles.AxisLocks & 0x2) SetLamp(lc::kYLock, kFlashing, kRed);
  if (Display.DisplayScrollFlag) SetLamp(lc::kMouse, kSteady, kRed);
  if (Engine && Engine->SoloMode) {
    // Solo flashes when the entry points report a nonzero go mode, else it is steady.
    const bool go_mode = EntryPoints() && EntryPoints()->GoMode() != 0;
    SetLamp(lc::kSolo, go_mode ? kFlashing : kSteady, kRed);
  }
  if (Engine && Engine->Latch) SetLamp(lc::kLatch, kSteady, kRed);
  if (Modes.CurrentMode == 91) SetLamp(lc::kFree, kFlashing, kRed);
  // The Park key's own state takes precedence; otherwise any parked bit in the engine's mask makes
  // it flash.
  if (Toggles.ParkKey)
    SetLamp(lc::kPark, kSteady, kRed);
  else if (Engine && AnyBitSet(Engine->ParkMask()))
    SetLamp(lc::kPark, kFlashing, kRed);
  if (Flags.BlindFlag) SetLamp(lc::kBlind, kFlashing, kRed);
  const std::uint32_t mode = Modes.CurrentMode;
  if (mode == 110 || mode == 112 || mode == 113) SetLamp(lc::kExtra, kSteady, kRed);
}

// Only in mode 0 with a nonzero page size mode, and only if the extra line holds at most 1
// character (2 when a user is logged in). Times are divided by 10, so 3000 ms is passed as 300.
void CConsoleCore::ComposeTimeLine() {
  if (Panel->PageSizeMode.load() == 0 || Modes.CurrentMode != 0) return;
  const std::uint32_t room = UserAccounts().Current() != 0 ? 2 : 1;
  if (ExtraLine.Length() > room) return;
  ExtraLine.AppendText("TIME In:");
  ExtraLine.AppendTime(Toggles.DefaultInTimeMs / 10, ' ');
  ExtraLine.AppendText(" Out:", ' ');
  ExtraLine.AppendTime(Toggles.DefaultOutTimeMs / 10, ' ');
}

// Switches to the message display with timeout -1, forces a screen redraw, waits for one compose,
// then restores the redraw mask it found.
void CConsoleCore::ShowMessageNow(std::uint8_t message) {
  Display.MessageNumber = message;
  Display.DisplayMode = kMessageDisplay;
  Display.MessageTimeout = -1;
  const std::uint8_t mask = Display.RedrawMask;
  Display.RedrawMask |= 0x01;
  const std::uint32_t composed = Refresh.ComposeCount.load();
  // Every level of the console mutex is let go while waiting, so the refresh
  // can compose the message and the repaint of the same tick draws it; the
  // wait ends after about a second whatever happens, so a stopped timer
  // cannot hold a command.
  if (ConsoleTickEvent) {
    // Reset before the locks are released, so the loop waits for a tick signalled after this
    // point.
    ConsoleTickEvent->Reset();
    const HeldLocks held = ReleaseLocks();
    // Up to 10 waits of 100 ms, ending as soon as ComposeCount moves.
    for (int tick = 0; tick < 10 && Refresh.ComposeCount.load() == composed; ++tick)
      ConsoleTickEvent->WaitFor(kShowMessageTickMs);
    RetakeLocks(held);
  }
  // The prior mask comes back even when no compose ran within the wait.
  Display.RedrawMask = mask;
}
