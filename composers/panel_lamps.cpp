// The lamps of the panel keys: which key is lit, steady or flashing, and in
// which colour, from the playbacks, the object path and the key toggles. The
// composer builds them into a buffer of its own and publishes the whole
// buffer at once, so the panel never sees half a composition.
#include "composers/panel_lamps.h"

#include <algorithm>
#include <functional>

#include "controller/console_context.h"
#include "engine/console_engine_wiring.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "platform/kelvo_types.h"
#include "renderer/display_page.h"
#include "show_data/chase_record.h"
#include "show_data/device_library.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/automatic_objects.h"
#include "tables/builtin_effects.h"
#include "tables/screen_records.h"

using namespace lamp_state;
namespace lc = lamp_code;

namespace {

// Lamp of each display object type (0 none): Scene, Chase, Snap, Lib, Group,
// Effect, Step, PlayBack, Qlist, Cue.
constexpr std::uint32_t kNoLamp = 0xFFFFFFFF;
// Indexed by display object type. Entry 0 and the Step entry (7) light nothing, and the Cue entry
// (10) shares the Qlist lamp with the Qlist entry (9).
constexpr std::uint32_t kTypeLamps[11] = {kNoLamp, lc::kScene, lc::kChase,  lc::kSnap,
                                          lc::kLib, lc::kGroup, lc::kEffect, kNoLamp,
                                          lc::kPb,  lc::kQlist, lc::kQlist};
// Indexed by SelectedLibraryBank 0 to 2; ObjectKeyLamps checks that the bank is below 3 before
// reading it.
constexpr std::uint32_t kBankLamps[3] = {lc::kFocus, lc::kColor, lc::kBeam};

// Types of 11 and above give kNoLamp, and SetLamp ignores that code because it lies past the
// buffer. Callers can therefore pass any path type without checking it.
std::uint32_t TypeLamp(std::uint32_t type) { return type < 11 ? kTypeLamps[type] : kNoLamp; }

// The STORE screens: the one of the STORE key (86), the assignment to a
// playback (54) and each object type's own; steps and playbacks are stored
// on their object screens, which light no STORE lamp.
bool IsStoreMode(screen::Id mode) {
  if (mode == screen::kAssignToPlayback || mode == screen::kStore) return true;
  // A screen counts when some type stores on it and that same type does not also use it as its
  // object screen.
  for (std::size_t type = 0; type < std::size(StoreScreenByType); ++type) {
    if (StoreScreenByType[type] == mode && ObjectScreenByType[type] != mode) return true;
  }
  return false;
}

}  // namespace

// ---- The rules, free of the console ----

std::uint8_t KindColour(std::uint32_t kind) {
  // Kinds 10, 11 and 15, and any kind of 16 or more, get colour 0.
  static constexpr std::uint8_t kColours[16] = {
      kRed, kGreen, kRed, kRed, kRed, kAmber, kRed, kRed, kAmber, kRed, 0, 0, kAmber, kRed, kGreen, 0};
  return kind < 16 ? kColours[kind] : 0;
}

// The key colour comes first. A chase is amber in manual loop mode and red otherwise; any other
// kind is amber when on Hold and green otherwise; any level parameter other than the dimmer forces
// green. The state and the off colour come after.
LampWord PlaybackKeyLamp(const PlaybackLampView& p, bool edit_without_pick, bool in_path) {
  if (!p.exists || p.mode == kelvo::PlaybackKind::kEmpty) return {};
  const bool chase = p.mode == kelvo::PlaybackKind::kChase;
  std::uint8_t colour = chase ? ((p.chase_flags & kelvo::loop_flag::Manual) ? kAmber : kRed)
                              : ((p.flags & kelvo::pb::Hold) ? kAmber : kGreen);
  if (p.level_parameter != kelvo::pb::kDimmerId) colour = kGreen;
  // While editing without a pick, the lamp only marks the playback that is in the object path,
  // with no off colour.
  if (edit_without_pick) return {in_path ? kFlashing : kSteady, colour};
  if (p.state == kelvo::pb::Waiting) return {kSteady, colour};
  // Held_moving covers a running or fading playback that is on Hold or in manual/releasing mode.
  // Looping needs Flag80 together with the chase Loop flag, or flag bit 0x8 for any other kind.
  const bool held_moving =
      (p.state == kelvo::pb::Running || p.state == kelvo::pb::Fading) &&
      ((p.flags & kelvo::pb::Hold) ||
       (chase ? (p.chase_flags & kelvo::loop_flag::Manual) : (p.flags & kelvo::pb::Releasing)));
  const bool looping = (p.flags & kelvo::pb::Flag80) &&
                       (chase ? (p.chase_flags & kelvo::loop_flag::Loop) : (p.flags & 0x8));
  std::uint8_t off = 0;
  if (p.temporary_cue)
    off = kRed;
  else if (held_moving || looping || p.pending_go)
    off = kAmber;
  // The off colour goes in the high nibble, as SetLamp packs it. For example, a running manual
  // chase gives {kFlashing, kAmber | kAmber << 4}, and a temporary cue gives colour | kRed << 4.
  return {kFlashing, static_cast<std::uint8_t>(colour | off << 4)};
}

// A toggled control is always green. A raised level shows amber until its fader is caught.
LampWord ChannelLampRule(bool toggled, std::uint8_t level, bool caught) {
  if (toggled) return {kSteady, kGreen};
  if (level != 0) return {kSteady, caught ? kGreen : kAmber};
  return {kSteady, kRed};
}

LampWord BlackoutLamp(std::uint8_t grand_master, bool blackout, bool console_rate) {
  // When console_rate is set, only blackout lights the lamp. Otherwise a grand master of 0 is
  // steady red, a partial master flashes red, and 255 leaves the lamp off.
  if (blackout || (grand_master == 0 && !console_rate)) return {kSteady, kRed};
  if (grand_master < 255 && !console_rate) return {kFlashing, kRed};
  return {};
}

// ---- The lamp buffer ----

void CPanelLamps::SetLamp(std::uint32_t code, std::uint8_t state, std::uint8_t colour,
                           std::uint8_t off_colour) {
  if (code >= lamps_.size()) return;
  // The state sits in the low byte, and the high byte holds the colour in its low nibble and the
  // off colour in its high nibble.
  lamps_[code] = static_cast<std::uint16_t>(state | (colour | off_colour << 4) << 8);
}

void CPanelLamps::SetLamp(std::uint32_t code, LampWord w) {
  // The LampWord colour is already packed, with any off colour in its high nibble.
  if (code < lamps_.size()) lamps_[code] = static_cast<std::uint16_t>(w.state | w.colour << 8);
}

void CPanelLamps::PublishLamps() {
  // The whole buffer is copied only here, after every lamp group has written its lamps, so the
  // panel sees a finished composition.
  for (std::size_t i = 0; i < lamps_.size(); ++i) core_.Services.Panel->PanelLampBuffer[i] = lamps_[i];
}





PlaybackLampView CPanelLamps::PlaybackView(std::uint32_t slot) const {
  // A slot with no playback keeps exists false, which PlaybackKeyLamp turns into an unlit key.
  PlaybackLampView v;
  const kelvo::CPlayback* p = core_.PlaybackInSlot(slot);
  if (!p) return v;
  v.exists = true;
  v.mode = p->Pot.Mode;
  v.state = p->StateValue();
  v.flags = p->Flags();
  v.chase_flags = p->Pot.Loop.flags;
  v.level_parameter = p->LevelParameter();
  v.pending_go = p->PendingGo() != nullptr;
  v.temporary_cue = PlaysLiveScene(*p);
  return v;
}

bool PlaysLiveScene(const kelvo::CPlayback& p) {
  // Only Look playbacks whose assignment number lies within the temporary cue range, both ends
  // included, count as live scenes.
  return p.Pot.Mode == kelvo::PlaybackKind::kLook && p.Pot.AssignmentNum >= kelvo::pb::kFirstTemporaryCue &&
         p.Pot.AssignmentNum <= kelvo::pb::kLastTemporaryCue;
}

// ---- The lamp groups ----

std::array<LampWord, 20> CPanelLamps::PlaybackKeyWords() const {
  std::array<LampWord, 20> words{};
  const bool edit_without_pick = core_.Flags.EditFlag && core_.Features().EffectsEditorField() == 0;
  // The path level is clamped to at most 8 before it indexes ObjectTypes and ObjectNumbers.
  const std::uint32_t level = core_.Path.LastObjectLevel < 9 ? core_.Path.LastObjectLevel : 8;
  for (std::uint32_t i = 0; i < 20; ++i) {
    // Path numbers for playbacks start at 1, so key i matches number i + 1.
    const bool in_path = core_.Path.ObjectTypes[level] == kObjPlayBack &&
                         core_.Path.ObjectNumbers[level] == static_cast<std::int32_t>(i + 1);
    words[i] = PlaybackKeyLamp(PlaybackView(kelvo::kFirstPotSlot + i), edit_without_pick, in_path);
  }
  return words;
}

void CPanelLamps::PlaybackKeyLamps() {
  // The words are cached so that PlaybackKeyLampsChanged can compare a fresh computation with what
  // was last set.
  playback_words_ = PlaybackKeyWords();
  for (std::uint32_t i = 0; i < 20; ++i) SetLamp(lc::kFirstPlayback + i, playback_words_[i]);
  // The grab key is red, steady while its playback waits and flashing otherwise. An empty grab
  // slot leaves the key untouched.
  const PlaybackLampView grab = PlaybackView(kelvo::kControl119Slot);
  if (grab.exists && grab.mode != kelvo::PlaybackKind::kEmpty)
    SetLamp(lc::kGrab, grab.state == kelvo::pb::Waiting ? kSteady : kFlashing, kRed);
}

bool CPanelLamps::PlaybackKeyLampsChanged() const {
  // While PlaybackSelectRemap is set, this always reports no change. Otherwise it recomputes all
  // 20 words against the cache.
  return !core_.MapperContext.PlaybackSelectRemap && PlaybackKeyWords() != playback_words_;
}

void CPanelLamps::PlaybackFlagLamps(std::uint32_t flag_mask) {
  auto lamp = [&](std::uint32_t code, std::uint32_t slot) {
    const PlaybackLampView p = PlaybackView(slot);
    // The key flashes only when every bit of flag_mask is set, and stays steady otherwise. Missing
    // playbacks keep their lamp unchanged.
    if (p.exists) SetLamp(code, (p.flags & flag_mask) == flag_mask ? kFlashing : kSteady, kRed);
  };
  for (std::uint32_t i = 0; i < 20; ++i) lamp(lc::kFirstPlayback + i, kelvo::kFirstPotSlot + i);
  lamp(lc::kAB, kelvo::kQlistSlot);
}

void CPanelLamps::ObjectPageLamps(std::uint32_t kind, std::uint32_t selected,
                                   std::uint32_t parent) {
  if (!core_.Services.Directory) return;
  std::uint32_t n = core_.PageItemCount();
  std::uint32_t step = core_.Path.PageNumberFlag ? 10 : 1;
  // Base is page * n * step + step. With n = 10 and page 2, step 10 gives 210, 220, ... 300, while
  // step 1 gives 21 to 30.
  std::uint32_t base = core_.PageBytes.Page * n * step + step;
  if (core_.Dispatch.StateFlags & state_flag::kPointTyped) {
    n = std::min<std::uint32_t>(n, 10);
    step = 1;
    const std::uint32_t level = core_.Path.Level();
    const std::int32_t number = core_.Path.ObjectNumbers[level];
    const std::uint32_t from = number != -1 ? static_cast<std::uint32_t>(number)
                               : core_.Entry.TypedNumber != keypad::kNoNumber ? core_.Entry.TypedNumber
                                                      : 0;
    // When a point has been typed, the page becomes the decade of the path number, or else of the
    // typed number. For example, a typed 47 gives numbers 40 to 49, with n capped at 10.
    base = from / 10 * 10;
  }
  const std::uint8_t colour = KindColour(kind);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t number = PagedNumber(parent, base + i * step);
    if (core_.Services.Directory->FindObject(kind, 0, number) == kNoHandle) continue;
    // Existing objects light steadily in the kind's colour; those in the number selection flash.
    SetLamp(PageItemLamp(i), NumberSelected(number) ? kFlashing : kSteady, colour);
  }
  const std::uint32_t level = core_.Path.Level();
  // When editing a fader while the path points at a playback, the selected object is not flashed.
  if (core_.FaderEditKind != 0 && core_.Path.ObjectTypes[level] == kObjPlayBack) return;
  // The selected number is mapped back to an item index. For example, with step 10, selection 30
  // flashes item 2, but only if that item is on the current page.
  if (selected >= step)
    SetPagedLampFlashing(static_cast<std::int32_t>(selected / step - 1), colour, 0);
}

void CPanelLamps::LibraryPageLamps(std::uint32_t bank, std::uint32_t selected) {
  if (!core_.Services.Directory || bank > 2) return;
  const std::uint32_t n = core_.PageItemCount();
  // Library numbers run page * n + 1 onward, within the bank passed to PagedNumber.
  const std::uint32_t first = core_.PageBytes.Page * n + 1;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (core_.Services.Directory->FindObject(CObjectDirectory::kLibrary, 0, PagedNumber(bank, first + i)) != kNoHandle)
      SetLamp(PageItemLamp(i), kSteady, KindColour(CObjectDirectory::kLibrary));
  }
  // The names in the cells are the library page filler's work.
  (void)selected;
}

void CPanelLamps::AutomaticItemLamps(std::uint32_t first_item, std::uint8_t colour,
                                      const std::function<bool(std::uint32_t)>& exists) {
  const std::uint32_t n = core_.PageItemCount();
  const std::uint32_t first = core_.PageBytes.Page * n + 1;
  for (std::uint32_t i = 0; i < n; ++i) {
    // Items numbered below first_item never light, even when exists accepts them.
    if (first + i >= first_item && exists(first + i)) SetLamp(PageItemLamp(i), kSteady, colour);
  }
  const std::uint32_t level = core_.Path.Level();
  const std::int32_t selected = core_.Path.ObjectNumbers[level];
  // The path number at the current level flashes green, taken as a one-based overall index and
  // only when it is on the current page.
  if (selected >= static_cast<std::int32_t>(first_item)) SetPagedLampFlashing(selected - 1, kGreen, 0);
}

void CPanelLamps::ColourPresetLamps() {
  AutomaticItemLamps(automatic::kFirstColour, kRed, [this](std::uint32_t item) {
    // The item is turned into a colour preset index. It lights only when the preset has a name and
    // its type matches the selected library bank.
    const std::uint32_t i = item - automatic::kFirstColour;
    return i < automatic::kColourCount && automatic::ColourName(i)[0] != '\0' &&
           automatic::ColourType(i) == core_.Path.SelectedLibraryBank;
  });
}

void CPanelLamps::BuiltInEffectLamps() {
  AutomaticItemLamps(automatic::kFirstEffect, kRed,
                     [](std::uint32_t item) { return automatic::BuiltInEffectRecord(item) != nullptr; });
}

void CPanelLamps::BuiltInGroupLamps() {
  const kelvo::CDeviceLibrary* library = core_.Services.Rig != nullptr ? core_.Services.Rig->Library() : nullptr;
  AutomaticItemLamps(automatic::kFirstGroup, kAmber, [library](std::uint32_t item) {
    // Groups below the device groups always exist. Each device group needs an occupied slot in the
    // rig's device library.
    if (item < automatic::kFirstDeviceGroup) return true;
    const std::uint32_t slot = item - automatic::kFirstDeviceGroup;
    return item <= automatic::kLastGroup && library != nullptr && slot < kelvo::CDeviceLibrary::kSlots &&
           !library->Slot(slot).IsFree();
  });
}

void CPanelLamps::ObjectKeyLamps() {
  const std::uint32_t level = core_.Path.LastObjectLevel < 9 ? core_.Path.LastObjectLevel : 8;
  // TypeLamp may return kNoLamp, which SetLamp ignores.
  SetLamp(TypeLamp(core_.Path.ObjectTypes[level]), kSteady, kRed);
  if (level == 6) SetLamp(TypeLamp(core_.Path.ObjectTypes[6]), kSteady, kRed);
  // This is set after the path lamp, so flashing wins when the fader edit kind maps to the same
  // lamp.
  if (core_.FaderEditKind != 0) SetLamp(TypeLamp(core_.FaderEditKind), kFlashing, kRed);
  if (core_.Path.SelectedLibraryBank < 3) SetLamp(kBankLamps[core_.Path.SelectedLibraryBank], kSteady, kRed);
}

void CPanelLamps::ModeLamps() {
  const screen::Id mode = core_.Modes.CurrentMode;
  // Direct counts only for a value of exactly 1. The store branch below, by contrast, suppresses
  // the STORE lamp for any nonzero DirectPlayback.
  const bool direct = core_.Toggles.DirectPlayback == 1;
  if (mode == screen::kRate) SetLamp(lc::kRateKey, kFlashing, kRed);
  if (mode == screen::kSubmaster) {
    SetLamp(lc::kSubmaster, kFlashing, kRed);
    if (core_.Prompt.CopyMode == 1) SetLamp(lc::kAt, kSteady, kRed);
  }
  if ((mode >= screen::kSceneTimes && mode <= screen::kStepTimes) || mode == screen::kCueTimes) SetLamp(lc::kLamp83, kSteady, kRed);
  if (mode == screen::kParameterEditor) SetLamp(lc::kAt, kSteady, kRed);
  if (mode == screen::kPlaybackControls || mode == screen::kPlaybackNumber) {
    if (direct) SetLamp(lc::kDirect, kSteady, kRed);
    if (core_.Toggles.RecordFlag) SetLamp(lc::kFree, kFlashing, kRed);
  }
  if (IsStoreMode(mode)) {
    // Both lamps are cleared first, so at most one of UPDATE or STORE is lit: UPDATE when store
    // option bit 0x02 is set, otherwise STORE.
    SetLamp(lc::kUpdate, kOff, 0);
    SetLamp(lc::kStore, kOff, 0);
    if (CStore::Of(core_).CurrentStoreOptions() & 0x02)
      SetLamp(lc::kUpdate, kSteady, kRed);
    else if (!core_.Toggles.DirectPlayback)
      SetLamp(lc::kStore, kSteady, kRed);
    if (direct) SetLamp(lc::kDirect, kSteady, kRed);
  }
}

void CPanelLamps::ChannelLamp(std::uint32_t item, std::uint8_t level) {
  const std::uint32_t control = item + 23;
  // Toggles are kept 32 per word. For example, item 10 gives control 33, which is word 1, bit 1.
  // Controls of 128 or above count as untoggled.
  const bool toggled = control < 128 && (core_.PanelKeys.ToggledControls[control / 32] >> (control % 32)) & 1;
  SetLamp(PageItemLamp(item), ChannelLampRule(toggled, level, core_.Services.Panel->IsFaderCaught(control)));
}

void CPanelLamps::SetPagedLampFlashing(std::int32_t item, std::uint8_t colour,
                                        std::uint8_t off_colour) {
  const std::uint32_t n = core_.PageItemCount();
  // The n == 0 guard keeps the division below from dividing by zero. Negative items light nothing.
  if (item < 0 || n == 0) return;
  const std::uint32_t i = static_cast<std::uint32_t>(item);
  // Item is an overall index. For example, with n = 10 and page 1, item 14 lights page lamp 4,
  // while items on other pages light nothing.
  if (i / n == core_.PageBytes.Page) SetLamp(PageItemLamp(i % n), kFlashing, colour, off_colour);
}


void CPanelLamps::UpdateGrandMasterLamp(std::uint8_t force) {
  if (!core_.Services.Header->HasFlag(kelvo::SystemFlag::ConsoleRate)) return;
  // Unless force is set, the lamp is redrawn only when panel control 0 has changed.
  if (!force && !core_.Services.Panel->IsPanelControlChanged(0)) return;
  SetLamp(lc::kRate, core_.Services.Panel->IsFaderCaught(0) ? kSteady : kFlashing, kRed);
  // This one lamp is written straight into the panel buffer and a lamp repaint is requested,
  // without waiting for PublishLamps.
  core_.Services.Panel->PanelLampBuffer[lc::kRate] = lamps_[lc::kRate];
  core_.Display.RedrawRequests |= repaint::kLamps;
}

void CPanelLamps::UpdateFixtureTimerLamp(std::uint32_t elapsed_ms) {
  // The fixture times count down even when the serial timer flag makes the function return before
  // touching the lamp.
  const bool running = CProgrammer::Of(core_).CountDownFixtureTimes(elapsed_ms) != 0;
  if (core_.Toggles.SerialTimerFlag) return;
  if (running) {
    SetLamp(lc::kControl, kFlashing, kRed);
    core_.Display.RedrawRequests |= repaint::kLamps;
  } else if (core_.Display.DisplayMode != 31) {
    SetLamp(lc::kControl, kOff, 0);
  }
  core_.Services.Panel->PanelLampBuffer[lc::kControl] = lamps_[lc::kControl];
}




void CPanelLamps::HeldSnapLamps() {
  const std::uint32_t level = core_.Path.LastObjectLevel < 9 ? core_.Path.LastObjectLevel : 8;
  // Only a playback chosen in the path can flash; otherwise chosen is -1 and matches no key.
  const std::int32_t chosen = core_.Path.ObjectTypes[level] == kObjPlayBack ? core_.Path.ObjectNumbers[level] : -1;
  for (std::uint32_t i = 0; i < 20; ++i) {
    if (CObjects::Of(core_).HeldSnapEntry(i).Mode == kelvo::PlaybackKind::kEmpty) continue;
    SetLamp(lc::kFirstPlayback + i, chosen == static_cast<std::int32_t>(i + 1) ? kFlashing : kSteady, kRed);
  }
}

std::uint32_t CPanelLamps::PageItemLamp(std::uint32_t item) const {
  // When PageSizeMode is 0, the playback keys serve as the page item lamps.
  return (core_.Services.Panel->PageSizeMode.load() == 0 ? lc::kFirstPlayback : lc::kFirstPageItem) + item;
}

bool CPanelLamps::NumberSelected(std::uint32_t n) const {
  const kelvo::CSelectionSet& selection = core_.NumberSelection;
  // A number counts as selected only when the selection is non-empty and its page matches the
  // number's page.
  return selection.Count() > 0 && selection.Page() == PageOf(n) && selection.IsSelected(n);
}
