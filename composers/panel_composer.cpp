// What the user sees outside the command line: the screen message, the cells
// of the current display and the lamps of the panel keys, composed from the
// console core's state whenever the redraw mask asks for it.
#include "composers/panel_composer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "composers/cell_pages.h"
#include "composers/info_panels.h"
#include "composers/live_displays.h"
#include "composers/panel_lamps.h"
#include "composers/patch_displays.h"
#include "controller/console_context.h"
#include "controller/engine_busy_guard.h"
#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/system/system.h"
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

constexpr std::uint32_t kMessageDisplay = 21;
constexpr std::uint32_t kEntryTextDisplay = 20;
// This marks a sub-mode of mode 53 that lights no lamp.
constexpr std::uint32_t kNoLamp = 0xFFFFFFFF;

// Lamps of the sub-modes 0..7 of mode 53.
constexpr std::uint32_t kFreeModeLamps[8] = {lc::kPause, lc::kArrow, lc::kBack, lc::kFree,
                                             kNoLamp,    lc::kPageUp, kNoLamp,  lc::kPageUp};
// The bank lamps are indexed by wheel bank or library bank 0..2; callers check for an index below
// 3 first.
constexpr std::uint32_t kBankLamps[3] = {lc::kFocus, lc::kColor, lc::kBeam};
// The set lamps are indexed by fixture set 0..2.
constexpr std::uint32_t kSetLamps[3] = {lc::kChannels, lc::kSpots, lc::kExtra};

std::uint32_t KindOfType(std::uint32_t type) { return DirectoryKindOfType(type); }

// The mask is scanned byte by byte; any nonzero byte means at least one bit is set.
bool AnyBitSet(const kelvo::CBitArray& bits) {
  for (std::uint32_t i = 0; i < bits.ByteCount(); ++i)
    if (bits.Bytes()[i] != 0) return true;
  return false;
}

// A message parameter in decimal, or as tenths.
void AppendParameter(std::string& out, std::int32_t v, bool tenths) {
  // With tenths, 125 gives "12.5" and -125 gives "-12.5"; the digit after the point comes from the
  // absolute value.
  char buf[24];
  if (tenths)
    std::snprintf(buf, sizeof buf, "%d.%d", v / 10, (v < 0 ? -v : v) % 10);
  else
    std::snprintf(buf, sizeof buf, "%d", v);
  out += buf;
}

}  // namespace

// Each part is redrawn only when its bit is in the mask: kLamps rebuilds the lamps, and kScreen
// reshapes the grid and refills the cells. The lines, message and lamp publish run on every call,
// and the function always returns 0.
std::uint32_t CPanelComposer::ComposePanelState(std::uint32_t d, std::uint8_t mask) {
  // Lamps first: the later steps light lamps over the cleared set.
  if (mask & redraw::kLamps) {
    lamps_.ClearLamps();
    core_.Display.RedrawRequests |= repaint::kLamps;
    ComposeFaderLamps();
  }
  if (mask & redraw::kScreen) {
    // The grid is shaped to the display and page size before the display content fills its cells.
    ShapeCellGrid(core_.Screen.Grid, d, core_.Services.Panel->PageSizeMode.load());
    core_.Display.RedrawRequests |= repaint::kMainArea;
  }
  // The lines and the message take their start values.
  core_.Screen.ExtraLine.Clear(0);
  // Outside setup, a screen redraw sets both shown cue numbers to -1, so they are taken afresh.
  if ((mask & redraw::kScreen) && !core_.Flags.InSetupFlag) {
    core_.Refresh.CueNumbers[0] = -1;
    core_.Refresh.CueNumbers[1] = -1;
  }
  std::uint32_t codes[12];
  // The message is wide only while the soft keys' functions leave the side columns free.
  for (int k = 0; k < 12; ++k) codes[k] = core_.Screen.SoftKeys[k].Function;
  core_.Refresh.WideMessage = SideColumnsFreeFor(codes) ? 1 : 0;
  core_.Entry.EntryIdField = 65535;
  if ((mask & redraw::kLamps) && !core_.MapperContext.PlaybackSelectRemap) {
    EngineBusyGuard engine(core_.Services.Engine);  // the lamps read the playbacks the tick runs
    lamps_.PlaybackKeyLamps();
  }
  // By display mode; the message display sets the text itself.
  ComposeDisplayContent(d, mask);
  // The info text is put in the message area for every display except the message display, and
  // except the entry text display while no info text is set, so the typed text stays visible
  // there.
  if (d != kMessageDisplay && !(d == kEntryTextDisplay && core_.InfoText.Empty())) {
    ShowInfoText();
  }
  // The tail runs last: its lamps and help text override what the display
  // mode set.
  ComposeTail(d, mask);
  // Lamps are published only after the tail, so its overrides are part of what the panel shows.
  lamps_.PublishLamps();
  // The counter is bumped on every compose, whatever the mask.
  core_.Refresh.ComposeCount.fetch_add(1);
  return 0;
}

std::uint8_t CPanelComposer::EditorFixtureLevel(std::uint32_t fixture) const {
  const kelvo::FixtureRecord* record = core_.Services.Rig != nullptr ? core_.Services.Rig->Fixture(fixture) : nullptr;
  const kelvo::ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  // A missing fixture or a start cell past the active bank gives level 0.
  if (record == nullptr || record->StartCell >= bank.Count()) return 0;
  const std::uint16_t v = bank[record->StartCell].value;
  // A wide cell shows its high byte, so 0x8040 gives 0x80; a narrow cell is clamped to 255, so 300
  // gives 255.
  return static_cast<std::uint8_t>(core_.Services.RigCells.CellIsWide(record->StartCell) ? v >> 8 : std::min<std::uint16_t>(v, 255));
}

void CPanelComposer::ComposeFaderLamps() {
  const std::uint32_t layout = core_.Services.Panel->FaderLayout.load();
  // Toggled control 123 is bit 27 of word 3; while it is set, the first preset lamp flashes.
  if (core_.PanelKeys.ToggledControls[123 / 32] & (1u << (123 % 32))) lamps_.SetLamp(lc::kPreset1, kFlashing, kRed);
  // Layouts 1..3 each light one of the three lamps that start at kTwoPreset.
  if (layout >= 1 && layout <= 3) lamps_.SetLamp(lc::kTwoPreset + layout - 1, kSteady, kRed);
  if (layout != 1 && layout != 2) return;
  // Only layouts 1 and 2 show channel levels on the fader lamps; layout 1 also sets the alternate
  // fader layout.
  if (layout == 1) core_.AlternateFaderLayout = 1;
  const std::uint32_t n = core_.PageItemCount();
  const bool paged = core_.MapperContext.FaderLayoutIsContext ||
                     core_.Services.Header->HasFlag(kelvo::SystemFlag::Paging_Faders);
  // When paged, the lamps start at the current page's first fixture: with 12 items per page, page
  // 2 shows fixtures 24..35.
  const std::uint32_t offset = paged ? n * core_.PageBytes.Page : 0;
  // The loop stops at the page size or at the last fixture, whichever comes first.
  for (std::uint32_t i = 0; i < n && offset + i < core_.Services.FixtureCount; ++i) {
    const std::uint8_t level = EditorFixtureLevel(offset + i);
    lamps_.ChannelLamp(i, level);
    // Layout 1 shows each level twice, on the lamp of item i and on item i + n.
    if (layout == 1) lamps_.ChannelLamp(i + n, level);
  }
  if (core_.PanelKeys.ToggledControls[124 / 32] & (1u << (124 % 32))) lamps_.SetLamp(lc::kPreset2, kFlashing, kRed);
}

void CPanelComposer::ComposeDisplayContent(std::uint32_t d, std::uint8_t mask) {
  const bool screen = mask & redraw::kScreen;
  const bool lamps = mask & redraw::kLamps;
  const std::uint32_t level = core_.Path.Level();
  const std::uint32_t number =
      core_.Path.ObjectNumbers[level] < 0 ? 0 : static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level]);
  // Object page lamps are only lit in fader layout 3, and not in group mode, where the tail lights
  // the group lamps instead.
  const bool object_lamps = lamps && core_.Services.Panel->FaderLayout.load() == 3 &&
                            !core_.Services.Header->HasFlag(kelvo::SystemFlag::GroupMode);
  auto bank_lamp = [&] {
    const std::uint32_t wheel_bank = CProgrammer::Of(core_).WheelBank();
    // In setup, or with no bank chosen (3 or more), no bank lamp is lit.
    if (lamps && !core_.Flags.InSetupFlag && wheel_bank < 3) lamps_.SetLamp(kBankLamps[wheel_bank], kSteady, kRed);
  };
  // The info panel of the display mode, drawn by the core or by a feature;
  // a help text stands in its place until the next key.
  auto panel_of = [&](auto& owner, auto show) {
    // While a help text is showing, the panel is not drawn, so the help stays until the next key.
    // Otherwise the info text is cleared first, so the panel writes into an empty text.
    if (!screen || core_.Help.State == HelpModeState::kShowing) return;
    core_.InfoText.Clear();
    (owner.*show)();
  };
  auto info_panel = [&](void (CInfoPanels::*show)()) { panel_of(CInfoPanels::Of(core_), show); };
  switch (d) {
    case 1:
      // The sub-mode is checked against the array size before the lamp table is read.
      if (lamps && core_.Modes.CurrentMode == screen::kPlaybackControls && core_.Modes.CurrentSubMode < 8 && kFreeModeLamps[core_.Modes.CurrentSubMode] != kNoLamp)
        lamps_.SetLamp(kFreeModeLamps[core_.Modes.CurrentSubMode], kSteady, kRed);
      if (screen) CCellPages::Of(core_).FillPlaybackGrid(1, 0);
      break;
    case 2:
      if (screen) CCellPages::Of(core_).FillPlaybackGrid(2, 0);
      break;
    case 3: info_panel(&CInfoPanels::ShowMidiSettings); break;
    case 4: info_panel(&CInfoPanels::ShowSoundToLightSettings); break;
    case 5: info_panel(&CInfoPanels::ShowSmpteSettings); break;
    case 6:
    case 7:
      // Display 6 lights the flag lamps for flag 8, display 7 for flag 16.
      if (lamps) lamps_.PlaybackFlagLamps(d == 6 ? 8 : 16);
      if (screen) CCellPages::Of(core_).FillPlaybackGrid(d, 0);
      break;
    case 9:
    case 11:
      if (screen) CLiveDisplays::Of(core_).RenderLiveDisplay();
      bank_lamp();
      break;
    case 23:
      if (screen) CPatchDisplays::Of(core_).RenderPatchFixtureCells();
      bank_lamp();
      break;
    case 25:
      if (screen) CPatchDisplays::Of(core_).RenderScrollerAddressCells();
      bank_lamp();
      break;
    case 28:
      if (screen) CPatchDisplays::Of(core_).RenderXYPatchCells();
      bank_lamp();
      break;
    case 10:
      if (screen) CLiveDisplays::Of(core_).RenderParameterCells();
      break;
    case 12:
    case 13:
    case 14:
    case 38: {
      // The objects of the type at the entry level, or the deepest level
      // above it that has one.
      std::uint32_t l = level;
      while (l > 0 && core_.Path.ObjectTypes[l] == kObjNone) --l;
      // When no level has a type, not even level 0, nothing is drawn.
      const std::uint32_t type = core_.Path.ObjectTypes[l];
      if (type == kObjNone) break;
      // Only cues and steps are listed under a parent, the number of the level above; other types
      // pass -1.
      const std::int32_t parent = (type == kObjCue || type == kObjStep) ? CObjects::Of(core_).ParentNumber(l) : -1;
      const std::uint32_t selected = core_.Path.ObjectNumbers[l] < 0 ? 0 : static_cast<std::uint32_t>(core_.Path.ObjectNumbers[l]);
      if (object_lamps && KindOfType(type) != 0)
        lamps_.ObjectPageLamps(KindOfType(type), selected, parent < 0 ? 0 : static_cast<std::uint32_t>(parent));
      if (screen) CCellPages::Of(core_).FillObjectCells(type, core_.Path.ObjectNumbers[l], 0, parent);
      break;
    }
    case 15:
      if (lamps) {
        lamps_.ColourPresetLamps();
        lamps_.LibraryPageLamps(core_.Path.SelectedLibraryBank, number);
        lamps_.ObjectPageLamps(CObjectDirectory::kLibrary, number, 0);
      }
      // Library cells are drawn only for banks 0..2; the preset cells come first, and the library
      // objects are filled after them.
      if (screen && core_.Path.SelectedLibraryBank < 3) {
        const std::int32_t bank = static_cast<std::int32_t>(core_.Path.SelectedLibraryBank);
        CCellPages::Of(core_).FillColourPresetCells(core_.Path.SelectedLibraryBank, core_.FirstPageItem(), core_.Path.ObjectNumbers[level]);
        CCellPages::Of(core_).FillObjectCells(kObjLib, core_.Path.ObjectNumbers[level], 0, bank);
      }
      break;
    case 16:
      if (lamps) {
        lamps_.BuiltInGroupLamps();
        lamps_.ObjectPageLamps(8, number, 0);
      }
      if (screen) {
        CCellPages::Of(core_).FillGroupAndDeviceCells(core_.FirstPageItem(), core_.Path.ObjectNumbers[level]);
        CCellPages::Of(core_).FillObjectCells(kObjGroup, core_.Path.ObjectNumbers[level], 0, -1);
      }
      break;
    case 17:
      if (lamps) {
        lamps_.BuiltInEffectLamps();
        lamps_.ObjectPageLamps(9, number, 0);
      }
      if (screen) {
        CCellPages::Of(core_).FillBuiltInEffectCells(core_.FirstPageItem(), core_.Path.ObjectNumbers[level]);
        CCellPages::Of(core_).FillObjectCells(kObjEffect, core_.Path.ObjectNumbers[level], 0, -1);
      }
      break;
    case 18: {
      // The steps of the current chase.
      std::uint32_t chase = 0;
      // The deepest chase level with a positive number wins, so a nested chase's steps are shown.
      for (std::uint32_t l = 0; l < 9; ++l)
        if (core_.Path.ObjectTypes[l] == kObjChase && core_.Path.ObjectNumbers[l] > 0) chase = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[l]);
      if (lamps) lamps_.ObjectPageLamps(2, NumberInPage(number), chase);
      if (screen) CCellPages::Of(core_).FillObjectCells(kObjStep, core_.Path.ObjectNumbers[level], 0, static_cast<std::int32_t>(chase));
      // While the selection field is set, the redraw mask is replaced by a lamps-only redraw.
      if (core_.Toggles.SelectionField) core_.Display.RedrawMask = redraw::kLamps;
      break;
    }
    case 19:
    case 40:
    case 41:
      if (lamps) lamps_.HeldSnapLamps();
      if (screen) CCellPages::Of(core_).FillHeldSnapCells(d);
      break;
    case 20:
      // The text as typed so far, every character of it; a message in the
      // info text stands in front of it.
      if (core_.InfoText.Empty() && std::strncmp(core_.Screen.MessageArea.Text, core_.EntryText.c_str(), sizeof core_.Screen.MessageArea.Text - 1) != 0)
        core_.Screen.MessageArea.SetText(core_.EntryText.c_str());
      break;
    case kMessageDisplay:
      if (screen) ComposeMessage();
      break;
    case 22:
      if (screen) CCellPages::Of(core_).RenderEffectWaveCells();
      break;
    case 24:
      if (screen) CPatchDisplays::Of(core_).RenderDeviceTypeCells();
      break;
    case 30:
      if (screen) CPatchDisplays::Of(core_).RenderDimmerCurveCells();
      break;
    case 31:
      if (screen) CPatchDisplays::Of(core_).RenderDeviceEntryCells();
      if (lamps) lamps_.SetLamp(lc::kControl, kSteady, kRed);
      break;
    case 26:
    case 29:
      if (screen) CPatchDisplays::Of(core_).RenderDmxAddressCells(d);
      break;
    case 27:
      if (screen) CPatchDisplays::Of(core_).RenderShowFileCells();
      break;
    case 32:
      // The effects editor shows the effects, the waves or the fixtures.
      ComposeDisplayContent(EffectEditorDisplay(CLiveDisplays::Of(core_).Live().Kind, core_.Features().EffectsEditorField()), mask);
      break;
    case 33:
      if (CProgrammer::Of(core_).WheelBank() < 3) {
        // n counts only the wheel slots that have a parameter, so their lamps are packed from the
        // first item onward.
        std::uint32_t n = 0;
        for (std::uint32_t w = 0; w < 3; ++w) {
          const std::uint16_t id = CProgrammer::Of(core_).WheelBankParameter(w);
          if (id == kelvo::kNoParameter) continue;
          if (lamps && core_.Services.Panel->FaderLayout.load() == 3) lamps_.SetLamp(lamps_.PageItemLamp(n), kSteady, kRed);
          ++n;
        }
        bank_lamp();
      }
      break;
    case 35: info_panel(&CInfoPanels::ShowDiagInfo); break;
    case 36: info_panel(&CInfoPanels::ShowNetworkSettings); break;
    case 37: info_panel(&CInfoPanels::ShowVersions); break;
    case 47: info_panel(&CInfoPanels::ShowSettingsMenu); break;
    case 49: panel_of(CUsers::Of(core_), &CUsers::ShowLockScreen); break;
    case 50: panel_of(CUsers::Of(core_), &CUsers::ShowUsersPanel); break;
    case 51: info_panel(&CInfoPanels::ShowTimeSettings); break;
    case 52: panel_of(CSystem::Of(core_), &CSystem::ShowDisplaySelectHelp); break;
    case 39:
    case 46: {
      // The objects of the deepest level that has a type, below the number
      // of the level above.
      std::uint32_t l = 8;
      while (l > 0 && core_.Path.ObjectTypes[l] == kObjNone) --l;
      const std::uint32_t type = core_.Path.ObjectTypes[l];
      if (type == kObjNone) break;
      const std::int32_t parent = CObjects::Of(core_).ParentNumber(l);
      if (lamps && KindOfType(type) != 0)
        lamps_.ObjectPageLamps(KindOfType(type), number, parent < 0 ? 0 : static_cast<std::uint32_t>(parent));
      if (screen) CCellPages::Of(core_).FillObjectCells(type, core_.Path.ObjectNumbers[l], 0, parent);
      break;
    }
    case 42:
      if (screen) {
        // Display 42 shows the live cells while a fixture set is chosen, and the park cells
        // otherwise.
        if (core_.Selections.FixtureSet != kNoFixtureSet)
          CLiveDisplays::Of(core_).RenderLiveDisplay();
        else
          CPatchDisplays::Of(core_).RenderParkCells();
      }
      bank_lamp();
      break;
    case 43:
    case 44:
      // Displays 43 and 44 share the bank time editor and differ only in their lamps.
      info_panel(&CInfoPanels::ShowBankTimeEditor);
      if (lamps && d == 43) lamps_.SetLamp(lc::kScene, kSteady, kRed);
      if (lamps && d == 44) {
        if (core_.Path.SelectedLibraryBank < 3) lamps_.SetLamp(kBankLamps[core_.Path.SelectedLibraryBank], kSteady, kRed);
        lamps_.SetLamp(lc::kChase, kSteady, kRed);
      }
      break;
    case 45: info_panel(&CInfoPanels::ShowCueTimeEditor); break;
    default: break;
  }
}

void CPanelComposer::ShowInfoText() {
  // The same text keeps the place the wheel scrolled it to.
  if (std::strncmp(core_.Screen.MessageArea.Text, core_.InfoText.c_str(), sizeof core_.Screen.MessageArea.Text - 1) != 0)
    core_.Screen.MessageArea.SetText(core_.InfoText.c_str());
}

void CPanelComposer::ComposeMessage() {
  const MessageCode m{core_.Display.MessageNumber};
  // A tip shows the info text and sets the command line and the extra line to the tip's own start
  // values.
  if (m == msg::DidYouKnow) {
    ShowInfoText();
    core_.Screen.CommandLine.Clear(0, kTipCommandLine);
    core_.Screen.ExtraLine.Clear(0, kTipContactLine);
  } else {
    std::string text = MessageText(m);
    const std::int32_t p1 = core_.Display.MessageParams[0];
    const std::int32_t p2 = core_.Display.MessageParams[1];
    // Cue number messages show their parameters in tenths, so 125 reads 12.5.
    const bool tenths = (core_.Dispatch.StateFlags & state_flag::kCueNumberMessage) != 0;
    // p1 == -1 means the message has no parameters. Otherwise "(#p2-p1)" is appended, or "(#p1)"
    // when p2 is -1; e.g. text + "(#3-7)".
    if (p1 != -1) {
      if (!core_.Toggles.ParametersFirst) {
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
        // With ParametersFirst, only p1 is put in front, as "7-text", and the switch is cleared,
        // so it applies to one message.
        text = first + "-" + text;
        core_.Toggles.ParametersFirst = 0;
      }
    }
    if (std::strncmp(core_.Screen.MessageArea.Text, text.c_str(), sizeof core_.Screen.MessageArea.Text - 1) != 0)
      core_.Screen.MessageArea.SetText(text.c_str());
  }
  // Failure messages are shown with level 2, all others with level 1.
  core_.Services.Shell->ShowViewMessage(m, msg::IsFailure(m) ? 2 : 1);
  core_.Refresh.PopupShown = 1;
}

void CPanelComposer::ComposeTail(std::uint32_t d, std::uint8_t mask) {
  const kelvo::ShowHeader& header = *core_.Services.Header;
  const std::uint32_t layout = core_.Services.Panel->FaderLayout.load();
  const std::uint32_t level = core_.Path.Level();
  const std::uint32_t number =
      core_.Path.ObjectNumbers[level] < 0 ? 0 : static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level]);
  // Group faders.
  if (header.HasFlag(kelvo::SystemFlag::GroupMode) && layout == 3 && (mask & redraw::kLamps)) {
    lamps_.BuiltInGroupLamps();
    lamps_.ObjectPageLamps(8, number, 0);
  }
  // The objects of the fader-edit kind on the fader lamps.
  if (core_.FaderEditKind != 0 && core_.FaderEditKind < 11) {
    // For fader edit kinds 1..10, the lamp codes 138..233 are cleared before the kind's objects
    // are lit.
    for (std::uint32_t code = 138; code <= 233; ++code) lamps_.SetLamp(code, kOff, 0);
    std::uint32_t parent = 0;
    if (core_.FaderEditKind == kObjCue) {
      // For cues, PageNumberFlag is forced on while the lamps are lit, and the parent is the
      // deepest cue list with a positive number in the path.
      core_.Path.PageNumberFlag = 1;
      for (std::uint32_t l = 0; l < 9; ++l)
        if (core_.Path.ObjectTypes[l] == kObjQlist && core_.Path.ObjectNumbers[l] > 0) parent = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[l]);
    }
    if (KindOfType(core_.FaderEditKind) != 0) lamps_.ObjectPageLamps(KindOfType(core_.FaderEditKind), number, parent);
    if (core_.FaderEditKind == kObjGroup && layout == 3) lamps_.BuiltInGroupLamps();
    if (core_.FaderEditKind == kObjEffect && layout == 3 && !header.HasFlag(kelvo::SystemFlag::GroupMode))
      lamps_.BuiltInEffectLamps();
    if (core_.FaderEditKind == kObjCue) {
      // Afterwards the flag is set again from the type at the last object level, clamped to 8 so
      // the array stays in range.
      const std::uint32_t last = core_.Path.LastObjectLevel < 9 ? core_.Path.LastObjectLevel : 8;
      core_.Path.PageNumberFlag = core_.Path.ObjectTypes[last] == kObjCue;
    }
  }
  // The scroll help while the wheels scroll the displays.
  if (core_.Display.DisplayScrollFlag && d != 52) {
    core_.InfoText.Clear();
    CInfoPanels::Of(core_).ShowScrollDisplayHelp();
    core_.Screen.MessageArea.SetText(core_.InfoText.c_str());
  }
  // The state lamps, mode lamps and grand master run last, so they override the lamps set by the
  // display mode.
  ComposeStateLamps(d);
  lamps_.ModeLamps();
  lamps_.UpdateGrandMasterLamp(1);
  ComposeTimeLine();
}

void CPanelComposer::ComposeStateLamps(std::uint32_t d) {
  // The crossfader playback.
  if (const kelvo::CPlayback* xf = core_.PlaybackInSlot(kelvo::kQlistSlot)) {
    // On displays 6 and 7 the crossfader lamps are left to the playback flag lamps.
    if (d != 6 && d != 7) {
      const std::uint32_t state = xf->StateValue();
      if (xf->Pot.Mode != kelvo::PlaybackKind::kEmpty)
        lamps_.SetLamp(lc::kAB, state == kelvo::pb::Waiting ? kFlashing : kSteady, kRed);
      lamps_.SetLamp(lc::kGo, state == kelvo::pb::Fading ? kSteady : kOff, kRed);
      // Back flashes while the crossfader holds or its loop is manual.
      const bool back = (xf->Flags() & kelvo::pb::Hold) || (xf->Pot.Loop.flags & kelvo::loop_flag::Manual);
      lamps_.SetLamp(lc::kBack, back ? kFlashing : kOff, kRed);
    }
  }
  // Object keys and the console's own state.
  lamps_.ObjectKeyLamps();
  if (core_.Toggles.PlaybackTarget) lamps_.SetLamp(lc::kPb, kSteady, kRed);
  if (d == 14 && !core_.Flags.EditFlag && core_.Features().SnapRecallsWait()) lamps_.SetLamp(lc::kSnap, kFlashing, kRed);
  if (core_.Flags.EditFlag) lamps_.SetLamp(lc::kEdit, kSteady, kRed);
  if (core_.Flags.InSetupFlag)
    lamps_.SetLamp(lc::kSetup, core_.Toggles.PatchEditOpen && core_.Toggles.PatchChanged ? kFlashing : kSteady, kRed);
  for (std::uint32_t set = 0; set < 3; ++set) {
    // The current set's lamp is steady; other sets with fixture marks flash.
    if (set == core_.Selections.FixtureSet)
      lamps_.SetLamp(kSetLamps[set], kSteady, kRed);
    else if (core_.Toggles.SetsWithFixtureMarks & (1u << set))
      lamps_.SetLamp(kSetLamps[set], kFlashing, kRed);
  }
  if (core_.Help.State == HelpModeState::kArmed) lamps_.SetLamp(lc::kHelp, kFlashing, kRed);
  if (core_.Help.State == HelpModeState::kShowing) lamps_.SetLamp(lc::kHelp, kSteady, kRed);
  if (core_.Prompt.AdditiveParameter) lamps_.SetLamp(lc::kPlus, kFlashing, kRed);
  // Blackout and the grand master.
  const bool console_rate = core_.Services.Header->HasFlag(kelvo::SystemFlag::ConsoleRate);
  const bool blackout = core_.Services.Engine && core_.Services.Engine->Blackout.load() != 0;
  // Control 0 holds the grand master level that the blackout lamp rule reads.
  lamps_.SetLamp(lc::kBlackout, BlackoutLamp(core_.Services.Panel->PanelControlArray[0].load(), blackout, console_rate));
  // Locks and the panel's modes.
  if (core_.Toggles.AxisLocks & 0x1) lamps_.SetLamp(lc::kXLock, kFlashing, kRed);
  if (core_.Toggles.AxisLocks & 0x2) lamps_.SetLamp(lc::kYLock, kFlashing, kRed);
  if (core_.Display.DisplayScrollFlag) lamps_.SetLamp(lc::kMouse, kSteady, kRed);
  if (core_.Services.Engine && core_.Services.Engine->SoloMode) {
    const bool go_mode = core_.EntryPoints() && core_.EntryPoints()->GoMode() != 0;
    // Solo is steady, and flashes while the engine is in go mode.
    lamps_.SetLamp(lc::kSolo, go_mode ? kFlashing : kSteady, kRed);
  }
  if (core_.Services.Engine && core_.Services.Engine->Latch) lamps_.SetLamp(lc::kLatch, kSteady, kRed);
  if (core_.Modes.CurrentMode == screen::kFreePlayback) lamps_.SetLamp(lc::kFree, kFlashing, kRed);
  // The park key's steady lamp takes precedence; otherwise any parked address makes the lamp
  // flash.
  if (core_.Toggles.ParkKey)
    lamps_.SetLamp(lc::kPark, kSteady, kRed);
  else if (core_.Services.Engine && AnyBitSet(core_.Services.Engine->ParkMask()))
    lamps_.SetLamp(lc::kPark, kFlashing, kRed);
  if (core_.Flags.BlindFlag) lamps_.SetLamp(lc::kBlind, kFlashing, kRed);
  const screen::Id mode = core_.Modes.CurrentMode;
  if (mode == screen::kDeleteDmxAddress || mode == screen::kDmxAddressPatch || mode == screen::kScrollerAndExternalAddress) lamps_.SetLamp(lc::kExtra, kSteady, kRed);
}

void CPanelComposer::ComposeTimeLine() {
  // The time line is only drawn on the main screen with a nonzero page size mode.
  if (core_.Services.Panel->PageSizeMode.load() == 0 || core_.Modes.CurrentMode != screen::kMain) return;
  // The line must hold at most 1 character, or 2 when a user account other than 0 is current; any
  // longer text keeps the line free of the times.
  const std::uint32_t room = core_.UserAccounts().Current() != 0 ? 2 : 1;
  if (core_.Screen.ExtraLine.Length() > room) return;
  core_.Screen.ExtraLine.AppendText("TIME In:");
  // Default times are kept in milliseconds and written in hundredths, so 2500 ms is passed as 250.
  core_.Screen.ExtraLine.AppendTime(core_.Toggles.DefaultInTimeMs / 10, ' ');
  core_.Screen.ExtraLine.AppendText(" Out:", ' ');
  core_.Screen.ExtraLine.AppendTime(core_.Toggles.DefaultOutTimeMs / 10, ' ');
}

std::uint32_t CPanelComposer::UpdateCueNumbers() {
  // A default pair is stored when the crossfader slot does not play a cue list, and the function
  // then returns kNone32.
  CueNumberPair numbers;
  std::uint32_t qlist = kNone32;
  kelvo::CEngineEntryPoints* entries = core_.EntryPoints();
  const kelvo::CPlayback* xf = core_.PlaybackInSlot(kelvo::kQlistSlot);
  if (entries && xf && entries->SlotPlaysQlist(kelvo::kQlistSlot)) {
    const kelvo::PotCueState& cue = entries->CueState(kelvo::kQlistSlot);
    qlist = cue.qlist;
    const std::uint32_t following =
        cue.next == kNone32 ? entries->FollowingCueId(kelvo::kQlistSlot) : cue.next;
    // The cue numbers come from the crossfader's assignment, its next and following cues, and
    // whether its faders are reversed.
    numbers = CueNumbersOf(xf->Pot.AssignmentNum, cue.next, following,
                           (xf->Flags() & kelvo::pb::FadersReversed) != 0);
  }
  core_.Refresh.CueNumbers[0] = numbers.first;
  core_.Refresh.CueNumbers[1] = numbers.second;
  return qlist;
}
