// The keys that act on the 22 playbacks: SELECT and flash, the U-keys (as
// channel flash keys or as the objects of their kind), the direct playback's
// go, stop, level and flash, and PB.
#include "features/playbacks/playbacks.h"

#include <algorithm>
#include <iterator>

#include "controller/keypad_entry.h"
#include "controller/page_steps.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "renderer/display_page.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"
#include "show_data/playback_slots.h"
#include "show_data/rig_setup.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace {

constexpr std::uint32_t kSlotCount = 27;
constexpr std::uint32_t kQlistPlayback = 21;
constexpr std::uint32_t kGrabPlayback = kelvo::kPotCount;
constexpr std::uint32_t kPresetXControl = 123;  // master of the lower preset row
constexpr std::uint32_t kPresetYControl = 124;  // master of the upper preset row

enum Type : std::uint32_t { kPlayBack = 8, kQlist = 9, kCue = 10 };

bool IsFlashKey(const InputEvent& e) { return e.code == kFnFlash || e.code == kFnUKey; }

// The object screens and the Qlist and cue screens hand their keys to the
// main screen's only while no number is typed and no object is on the
// level; otherwise some of them take SELECT, the U-keys or the flash keys
// for their object, and those keys are the screen's own, with no help text.
bool ObjectChosenOrTyped(const CConsoleContext& core) {
  return core.Entry.TypedNumber != keypad::kNoNumber || core.Keypad.range || core.ObjectIdOnLevel() != kNone32;
}

// On the object screens a U-key within the numbers of the level's object
// type counts as a typed number.
bool UKeyNamesObject(const CConsoleContext& core, const InputEvent& e) {
  const std::uint32_t type = core.Path.ObjectTypes[core.ObjectLevelIndex()];
  return type < std::size(kLastObjectNumber) && e.argument <= kLastObjectNumber[type];
}

}  // namespace

bool CPlaybackKeys::AssignmentEditor(const InputEvent& e) const {
  const kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  return core_.Flags.EditFlag && ep != nullptr && ep->GoMode() == 0 && !IsFlashKey(e);
}

std::uint16_t CPlaybackKeys::PlaybackKeyHelp(const InputEvent& e) const {
  const bool flash = IsFlashKey(e);
  if (AssignmentEditor(e)) return (e.flags & event_flags::kKeyEvent) ? kHelpPlaybackAssignment : 0;
  if (e.argument == kGrabPlayback) return flash ? kHelpGrabFlash : kHelpGrab;
  if (flash) return kHelpFlash;
  return e.argument == kQlistPlayback ? kHelpQlistSelect : kHelpPlaybackSelect;
}

std::uint16_t CPlaybackKeys::ObjectScreenKeyHelp(const InputEvent& e) const {
  const bool taken = ObjectChosenOrTyped(core_) || (e.code == kFnUKey && UKeyNamesObject(core_, e));
  return taken ? kKeyTaken : PlaybackKeyHelp(e);
}

MessageCode CPlaybackKeys::OnPlaybackSelectKey(InputEvent* e) {
  const std::uint32_t p = e->argument;
  const bool press = (e->flags & event_flags::kKeyEvent) != 0;
  const bool flash = IsFlashKey(*e);
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (!AssignmentEditor(*e)) {
    core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps;
    const std::uint32_t slot = p + 4;
    if (slot >= kSlotCount || ep == nullptr || ep->Playback(slot) == nullptr)
      return msg::IllegalPlayback;
    if (CObjects::Of(core_).PlaysQlist(slot) != kNone32) {
      if (!press) return msg::Done;
      return flash ? RunQlistFlash(slot) : ep->PotButton(slot, kFnPlaybackSelect, false, true);
    }
    if (ep->Playback(slot)->Pot.Mode != kelvo::PlaybackKind::kEmpty) {
      // A U-key arrives once, as a number key does (a cell on the touch's
      // press, a panel key on its release), and no release of it follows:
      // its flash is let go with the same event, as a flash key tapped, or
      // the playback would stay flashed with no key held.
      if (e->code == kFnUKey && press) {
        if (const MessageCode r = ep->PotButton(slot, kFnFlash, false, true); msg::IsFailure(r)) return r;
        return ep->PotButton(slot, kFnFlash, false, false);
      }
      return ep->PotButton(slot, flash ? kFnFlash : kFnPlaybackSelect, false, press);
    }
  }
  return OpenAssignmentProperties(p, press);
}

MessageCode CPlaybackKeys::RunQlistFlash(std::uint32_t slot) {
  // GO of the Qlist, or with SHIFT its BACK.
  return CCues::Of(core_).GoQlistPlayback(slot, core_.ShiftHeld());
}

MessageCode CPlaybackKeys::SelectPlaybackRange(InputEvent* e) {
  const bool press = (e->flags & event_flags::kKeyEvent) != 0;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  const std::uint32_t typed = core_.Entry.TypedNumber;
  // A Qlist that cannot go says so once the range is walked; the others still run.
  MessageCode refused = msg::Done;
  if (ep != nullptr && typed != keypad::kNoNumber && typed >= 1) {
    const std::uint32_t last = std::min<std::uint32_t>(typed, 20);
    const std::uint32_t first = core_.Keypad.playback_index != 255 ? core_.Keypad.playback_index : typed - 1;
    const bool may_run = !core_.Flags.EditFlag || ep->GoMode() != 0;
    for (std::uint32_t index = first; may_run && index < last; ++index) {
      const std::uint32_t slot = index + 1 + 4;
      kelvo::CPlayback* pb = ep->Playback(slot);
      if (pb == nullptr || pb->Pot.Mode == kelvo::PlaybackKind::kEmpty) continue;
      // The slot holds a playback (looked up just above), and a pot key is refused only
      // for a slot without one.
      if (CObjects::Of(core_).PlaysQlist(slot) == kNone32) {
        static_cast<void>(ep->PotButton(slot, kFnPlaybackSelect, false, press));
      } else if (press) {
        if (pb->StateValue() != kelvo::pb::Waiting)
          static_cast<void>(ep->PotButton(slot, kFnPlaybackSelect, false, true));
        else if (const MessageCode r = RunQlistFlash(slot); msg::IsFailure(r) && !msg::IsFailure(refused))
          refused = r;
      }
    }
  }
  core_.GoToMode(screen::kMain, 0, 1);
  return msg::IsFailure(refused) ? refused : msg::Done;
}

MessageCode CPlaybackKeys::OpenAssignmentProperties(std::uint32_t p, bool press) {
  if (!press) return msg::Done;
  if (p < 1 || p > kQlistPlayback) return msg::Done;
  const kelvo::CPlayback* pb = core_.PlaybackInSlot(p + 4);
  if (pb == nullptr) return msg::Error;
  CChases::Of(core_).TakePlaybackSettings(*pb);
  core_.PanelKeys.AssignmentSlot = static_cast<std::uint8_t>(p + 4);
  core_.Path.ObjectTypes[1] = kPlayBack;
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(p);
  const std::uint8_t sub = pb->Pot.Mode == kelvo::PlaybackKind::kChase ? 1 : CObjects::Of(core_).PlaysQlist(p + 4) != kNone32 ? 2 : 0;
  core_.GoToMode(screen::kPlaybackProperties, sub, 1);
  return msg::Done;
}

MessageCode CPlaybackKeys::OnDirectPlaybackKey(InputEvent* e) {
  const std::uint32_t slot = e->argument + 4;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  kelvo::CPlayback* pb = ep != nullptr && slot < kSlotCount ? ep->Playback(slot) : nullptr;
  const bool press = (e->flags & event_flags::kKeyEvent) != 0;
  switch (e->code) {
    case kFnDirectGo:
      if (pb == nullptr) return msg::IllegalPlayback;
      if (pb->Pot.Mode != kelvo::PlaybackKind::kEmpty && pb->StateValue() != kelvo::pb::Waiting) return msg::Done;
      return ep->GoPot(slot);
    case kFnDirectStop:
      if (pb == nullptr) return msg::IllegalPlayback;
      if (pb->Pot.Mode == kelvo::PlaybackKind::kEmpty || pb->StateValue() == kelvo::pb::Waiting) return msg::Done;
      return ep->StopPot(slot);
    case kFnDirectLevel:
      if (pb == nullptr) return msg::RecordNotFound;
      if (core_.Services.Engine == nullptr || core_.Services.Engine->SoloMode == 0)
        pb->SetFaderLevel(static_cast<std::uint8_t>(e->value));
      return ep->PotButton(slot, kFnPlaybackSelect, false, press);
    case kFnDirectFlash:
      if (pb == nullptr) return msg::RecordNotFound;
      return ep->PotButton(slot, kFnFlash, true, (e->value & 0xFF) != 0);
    default: return msg::IllegalKey;
  }
}

// A key that stores a waiting playback or opens an object has no help text:
// only the channel keys have one.
std::uint16_t CPlaybackKeys::QlistPlaybackKeyHelp(const InputEvent&) const {
  return state_.PendingPlaybackState == 0 && core_.PanelKeys.UKeyType == 0 ? kHelpUKeys : 0;
}

MessageCode CPlaybackKeys::OnQlistPlaybackKey(InputEvent* e) {
  // While a playback waits to be stored, its press stores it.
  if (state_.PendingPlaybackState != 0)
    return (e->flags & event_flags::kKeyEvent) ? PendingStore(e) : msg::Done;
  if (core_.PanelKeys.UKeyType == 0) return OnUKeyAsChannel(e);
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  return OnUKeyAsObject(e);
}

std::uint8_t CPlaybackKeys::UKeyChannelLevel(std::uint32_t key, bool press, std::uint32_t* channel_key) {
  const std::uint32_t control = key + 23 < 119 ? key + 23 : 118;
  const std::uint32_t bit = 1u << (control % 32);
  std::uint8_t& stored = state_.FlashLevels[control & 0x7F];
  *channel_key = key;
  // On the two-preset page the row's upper half is preset Y over the same
  // channels as the lower half, preset X.
  const bool two_preset = core_.Services.Panel->FaderLayout.load() == 1;
  const std::uint32_t half = UKeysPerPage(core_.Services.Panel->PageSizeMode.load(), 0, false) / 2;
  const bool upper = two_preset && half != 0 && key >= half;
  if (upper) *channel_key = key - half;
  if (!press) {
    core_.PanelKeys.ToggledControls[control / 32] |= bit;
    return stored;
  }
  core_.PanelKeys.ToggledControls[control / 32] &= ~bit;
  core_.Services.Panel->MarkPanelControlChanged(control);
  const std::uint32_t gm = core_.Services.Engine ? core_.Services.Engine->GrandMaster() : 255;
  const std::uint32_t fader = core_.Services.Panel->PanelControlArray[control].load();
  stored = static_cast<std::uint8_t>(gm * fader / 255);
  if (!two_preset) {
    core_.Services.Panel->PlaybackFadersPending = 1;
    return stored;
  }
  // A preset toggled on stands at full: the key keeps its own level;
  // otherwise the preset's master scales the key's fader.
  const std::uint32_t preset = upper ? kPresetYControl : kPresetXControl;
  if ((core_.PanelKeys.ToggledControls[preset / 32] >> (preset % 32)) & 1u) return stored;
  core_.Services.Panel->PlaybackFadersPending = 1;
  return static_cast<std::uint8_t>(core_.Services.Panel->PanelControlArray[preset].load() * fader / 255);
}

MessageCode CPlaybackKeys::OnUKeyAsChannel(InputEvent* e) {
  const bool press = (e->flags & event_flags::kKeyEvent) != 0;
  if (!press && LatchOn()) return msg::Done;
  std::uint32_t key = e->argument;
  const std::uint8_t level = UKeyChannelLevel(e->argument, press, &key);
  const std::uint32_t per_page =
      UKeysPerPage(core_.Services.Panel->PageSizeMode.load(), core_.Services.Panel->FaderLayout.load(), core_.Display.PagedFadersFlag != 0);
  const std::uint32_t offset = key + core_.PanelKeys.UKeyPage * per_page;
  const std::uint16_t fixture = core_.Services.Rig ? core_.Services.Rig->FixtureAt(0, offset) : kelvo::kNoFixture;
  const kelvo::FixtureRecord* r = core_.Services.Rig ? core_.Services.Rig->Fixture(fixture) : nullptr;
  if (r == nullptr || r->device == nullptr) return msg::IllegalFixture;
  if (r->device->FindParameter(kelvo::kCodeDimmer) < 0) return msg::IllegalParameter;
  kelvo::CFixtureCellSelection* sel = CProgrammer::Of(core_).WorkingSelection();
  if (sel == nullptr) return msg::IllegalFixture;
  sel->Clear(false);
  if (const MessageCode r = sel->Select(fixture); msg::IsFailure(r)) return r;
  const std::uint16_t value = level == 0 ? 0 : static_cast<std::uint16_t>(level * 257);
  return CProgrammer::Of(core_).SetSelectedIntensity(kelvo::kCodeDimmer, value == 0 ? 1 : value, true, nullptr);
}

MessageCode CPlaybackKeys::OnUKeyAsObject(InputEvent* e) {
  const std::uint32_t type = core_.PanelKeys.UKeyType;
  if (type > 10) return msg::IllegalKey;
  std::uint32_t number = e->argument + 1;
  if (type == kCue) {
    number *= 10;
    core_.Path.ObjectTypes[1] = kQlist;
    core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(core_.PanelKeys.UKeyQlist);
  }
  e->code = kFnUKey;
  e->argument = number;
  core_.GoToMode(ObjectScreenByType[type], 0, 1);
  const std::uint32_t level = core_.Path.LastObjectLevel < 9 ? core_.Path.LastObjectLevel : 8;
  core_.Path.ObjectTypes[level] = type;
  if (!core_.PanelKeys.StoreInProgress) return core_.RunScreenHandler(ObjectScreenByType[type], e);
  const std::uint32_t per_page =
      UKeysPerPage(core_.Services.Panel->PageSizeMode.load(), core_.Services.Panel->FaderLayout.load(), core_.Display.PagedFadersFlag != 0);
  e->argument = number + core_.PanelKeys.UKeyPage * per_page;
  const MessageCode r = core_.RunScreenHandler(StoreScreenByType[type], e);
  core_.Services.Panel->MarkAllPanelControlsChanged();
  core_.Services.Panel->PlaybackFadersPending = 1;
  return r;
}

// The posted SELECT and flash keys of the playbacks, taken while the main
// screen shows; the outcome is the screen's message.
void CPlaybackKeys::OnPlaybackKey(InputEvent e) {
  core_.Display.MessageNumber = static_cast<std::uint8_t>(msg::Shown(OnPlaybackSelectKey(&e)).value);
}

// A playback chosen by its number: the free-playback screen opens on it;
// with SHIFT it becomes the editor's own playback.
MessageCode CPlaybackKeys::OnPlaybackByNumberKey(InputEvent* e) {
  core_.ResetEditorAndHome(0);
  if (const MessageCode r = OnPbKey(e); msg::IsFailure(r)) return r;
  core_.Path.ObjectTypes[1] = 8;  // PlayBack
  if (core_.ShiftHeld()) return SelectEditorPlayback();
  core_.GoToMode(screen::kFreePlayback, 0, 1);
  return msg::Done;
}

MessageCode CPlaybackKeys::OnPbKey(InputEvent*) {
  if (core_.Modes.CurrentMode == screen::kMain && !core_.Flags.EditFlag && !core_.SingleLevelSelection()) {
    core_.Path.ObjectNumbers[1] = -1;
    return msg::Done;
  }
  core_.GoToMode(screen::kPlaybackNumber, 0, 1);
  core_.Path.ObjectNumbers[1] = -1;
  return msg::Done;
}

MessageCode CPlaybackKeys::ForgetChosenObject() { return OnPbKey(nullptr); }
