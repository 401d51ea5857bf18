// The keys every screen shares through the common key handler: RESET's
// home reset, CHANNEL / SPOT / EXTRA, the wheels, and the paging of the list
// the current display shows. Their help is the help column of their rows.
#include <algorithm>
#include <vector>

#include "controller/console_context.h"
#include "controller/page_steps.h"
#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "renderer/display_page.h"
#include "controller/screens/soft_key_bar.h"
#include "show_data/fixtures.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"
#include "tables/value_texts.h"

namespace {
constexpr std::uint32_t kTypedOnLibraryFlag = 0x800000;
constexpr std::uint32_t kFixtureListPaging = 0x8000;

// The slots of a live set up to its last fixture: its list pages through
// every fixture and has no page without one. An empty set still has one
// entry, so its page stays where it is rather than paging the snaps.
std::uint32_t LiveSetEntries(const kelvo::CRigSetup* rig, std::uint32_t set) {
  const kelvo::CFixtureTable* table = rig ? rig->Fixtures() : nullptr;
  if (table == nullptr || set >= table->SetCount()) return 1;
  const std::vector<std::uint16_t>& slots = table->SetAt(set).slots;
  for (std::size_t n = slots.size(); n > 0; --n)
    if (slots[n - 1] != 0xFFFF) return static_cast<std::uint32_t>(n);
  return 1;
}

}  // namespace

std::uint8_t CConsoleContext::IsSpotSelection() const { return Selections.FixtureSet == 1 ? 1 : 0; }

void CConsoleContext::ResetEditorAndHome(std::uint8_t full) {
  if (!Prompt.SubmasterStore) Features().ClearEditor(true);
  Services.Panel->ResetPlaybackFaderCatch();
  HomeReset(full);
  CloseMapGrid();
}

MessageCode CConsoleContext::ResetAction() {
  ResetEditorAndHome(0);
  return msg::Done;
}

MessageCode CConsoleContext::OnSelectionKindKey(InputEvent* e) {
  const std::uint32_t set = e->argument;
  // Setup screens without a set of their own close setup for the key.
  if (Flags.InSetupFlag) return Features().OnSetupCommonKey(e);
  // Only the playback faders' pass is called off: a move of a channel fader
  // stays pending for the engine's tick, which drives the pots' faders by it.
  Services.Panel->PlaybackFadersPending = 0;
  Keypad.typed_on_main = false;
  if (PanelKeys.GroupRecall || PanelKeys.ChannelIntensity) {
    ClearSelection(1);
    if (Features().WorkingSelection() != nullptr) Features().ReleaseFixtures();
    PanelKeys.GroupRecall = 0;
    PanelKeys.ChannelIntensity = 0;
  }
  const kelvo::CFixtureTable* table = Services.Rig ? Services.Rig->Fixtures() : nullptr;
  if (table == nullptr || set >= table->SetCount()) return msg::IllegalSet;
  const screen::Id mode = Modes.CurrentMode;
  const bool typed_on_48 =
      mode == screen::kLibraryPick && (Services.Header->SystemFlags.load() & kTypedOnLibraryFlag);
  PanelKeys.InsertFlag = 0;
  if ((Dispatch.StateFlags & state_flag::kEditorChanged) || typed_on_48) ResetSelection(1, 1);
  if (Entry.TypedNumber != keypad::kNoNumber || PanelKeys.ChosenFixture != 65535)
    Dispatch.PendingStateFlags |= state_flag::kEditorChanged;
  PanelKeys.SetChanged = Selections.FixtureSet == kNoFixtureSet || set >= Selections.FixtureSet ? 1 : 0;
  PanelKeys.PreviousSet = Selections.FixtureSet;
  if (set != Selections.FixtureSet) SpotPage = 0;
  Selections.FixtureSet = static_cast<std::uint8_t>(set);
  if (!typed_on_48 && mode != screen::kParkAndTest && mode != screen::kGrabFromEditor && mode != screen::kGrabFromStage) {
    const screen::Id target = PanelKeys.GroupRecall ? screen::kFlashAndHighlight : screen::kEditor;
    GoToMode(target, IsSpotSelection(), 1);
  }
  ClearTypedNumber();
  return msg::Done;
}

// Elsewhere a digit goes to the keypad entry; on the main screen it opens the
// selection screen of the current selection kind and is typed there.
MessageCode CConsoleContext::OnKeypadInMain(InputEvent* e) {
  if (Modes.CurrentMode != screen::kMain) return KeypadEntry(e);
  const MessageCode r = SelectCurrentSelectionKind();
  if (r == msg::IllegalKey) return r;
  Keypad.typed_on_main = true;
  Dispatch.RedispatchFlag = 1;
  return r;
}

// A number typed on the main screen starts a fixture selection in the set
// used last (the previous one when none is chosen).
MessageCode CConsoleContext::SelectCurrentSelectionKind() {
  const std::uint8_t set = Selections.FixtureSet != kNoFixtureSet ? Selections.FixtureSet : PanelKeys.PreviousSet;
  if (set == kNoFixtureSet) return msg::IllegalKey;
  ResetSelection(1, 0);
  InputEvent key{kFnSelectionKind, set, 0, event_flags::kKeyEvent};
  return OnSelectionKindKey(&key) == msg::Done ? msg::Done : msg::IllegalKey;
}

// ---- Wheels and paging ----

MessageCode CConsoleContext::HandleWheel(InputEvent* e) {
  const std::int32_t delta = e->value;
  if (Display.DisplayScrollFlag) {
    ForwardWheelToView(e->argument, delta);
    const screen::Id mode = Modes.CurrentMode.load();
    // A view screen opened without a screen before it stays up; the view has
    // scrolled either way.
    if (mode == screen::kQlistEditor || mode == screen::kQlist) static_cast<void>(GoBack());
    return msg::Done;
  }
  if (delta == 0) {
    Display.RedrawMask |= redraw::kScreen;
    return msg::Done;
  }
  const std::uint32_t wheel = e->argument;
  if (wheel >= 5) return msg::Done;
  const WheelSlot& slot = Screen.WheelSlots[wheel];
  switch (slot.Function) {
    case kWheelPage: {
      const std::uint32_t steps = slot.Parameter == 0 ? 1 : slot.Parameter;
      Display.RedrawMask |= redraw::kScreen | redraw::kLamps | redraw::kCommandLine;
      for (std::uint32_t i = 0; i < steps; ++i)
        if (const MessageCode r = PageCurrentList(delta > 0, false); msg::IsFailure(r)) return r;
      return msg::Done;
    }
    case kWheelParameter:
      GoToMode(screen::kEditor, IsSpotSelection(), 1);
      Dispatch.RedispatchFlag = 1;
      return msg::Done;
    case kWheelScroll:
      ScrollMessageArea(delta);
      return msg::Done;
    default: return msg::Done;
  }
}

void CConsoleContext::ScrollMessageArea(std::int32_t delta) {
  if (delta > 0) {
    if (Screen.MessageArea.FirstShownLine > 0) --Screen.MessageArea.FirstShownLine;
  } else {
    ++Screen.MessageArea.FirstShownLine;
  }
  Display.RedrawMask |= redraw::kScreen;
}

PageGeometry CConsoleContext::CurrentListGeometry(std::uint32_t display_mode) const {
  const std::uint32_t code = Services.Panel->PageSizeMode.load();
  PageGeometry g;
  g.Keys = UKeysPerPage(code, Services.Panel->FaderLayout.load(), Display.PagedFadersFlag != 0);
  g.PageSize = g.Keys;
  g.Block = FaderBlock(code);
  const std::uint32_t set = Selections.FixtureSet < 3 ? Selections.FixtureSet : 0;
  auto set_size = [&] {
    static constexpr std::uint32_t kPatchSets[3] = {512, 252, 24};
    if (Toggles.PatchEditOpen) return kPatchSets[set];
    return LiveSetEntries(Services.Rig, set);
  };
  auto whole_blocks = [&](std::uint32_t n) { return n < 1000 && g.Block ? n / g.Block * g.Block : n; };
  switch (display_mode) {
    case 9: case 11: case 23: case 25: case 28: g.Entries = set_size(); break;
    case 10: g.Entries = 200; break;
    case 15: {
      static constexpr std::uint32_t kRows[3] = {60, 84, 60};
      g.Entries = whole_blocks(Path.SelectedLibraryBank < 3 ? kRows[Path.SelectedLibraryBank] : 84);
      break;
    }
    case 24: g.Entries = 24; break;
    case 26: case 29: g.Entries = 512; break;
    case 27: g.Entries = 120; break;
    case 32: g.Entries = 72; break;
    // Cue numbers: 9999 tenths, or 999 whole cues while the pages step by tenths.
    case 39: case 46: g.Entries = Path.PageNumberFlag ? 999 : 9999; break;
    case 42: g.Entries = Selections.FixtureSet < 3 ? set_size() : 512; break;
    default: {
      const std::uint32_t level = Path.Level();
      const std::uint32_t type = Path.ObjectTypes[level];
      if (type != 0) {
        g.Entries = whole_blocks(ObjectLimit(type));
      } else if ((Services.Header->SystemFlags.load() & kFixtureListPaging) &&
                 !(Modes.CurrentMode == screen::kMain && Services.Panel->FaderLayout.load() == 3)) {
        g.Entries = set_size();
      }
      break;
    }
  }
  return g;
}

MessageCode CConsoleContext::StepSpotPage(bool up) {
  constexpr std::uint32_t kSpotsPerPage = 4;
  const std::uint32_t pages = (LiveSetEntries(Services.Rig, Selections.FixtureSet) + kSpotsPerPage - 1) / kSpotsPerPage;
  const std::uint32_t page = SpotPage < pages ? SpotPage : 0;
  SpotPage = static_cast<std::uint8_t>(up ? (page + 1) % pages : (page == 0 ? pages - 1 : page - 1));
  Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

MessageCode CConsoleContext::PageCurrentList(bool up, bool blocks) {
  const std::uint32_t display = Display.DisplayMode;
  const bool spots = Selections.FixtureSet == 1 || Selections.FixtureSet == 2;
  if (Flags.ViewFlag && spots && (display == 9 || display == 11 || display == 42)) return StepSpotPage(up);
  const PageGeometry g = CurrentListGeometry(display);
  if (g.Entries == 0) return Features().StepSnapPage(up);
  PageRecord r{PageBytes.Page, PageBytes.Row};
  StepPage(r, g, up, blocks);
  PageBytes.Page = static_cast<std::uint8_t>(r.Page);
  PageBytes.Row = static_cast<std::uint8_t>(r.Block);
  const bool fixture_list = display == 9 || display == 11 || display == 23 || display == 25 ||
                            display == 28;
  if (fixture_list) {
    const std::uint32_t f = Selections.FixtureSet == 0 ? g.Block : 4;
    PanelKeys.UKeyPage = f ? r.Page * g.PageSize / f : 0;
  } else {
    PanelKeys.UKeyPage = r.Page;
  }
  SelectPageForDisplay(display);
  Services.Panel->PlaybackFadersPending = 1;
  Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}
