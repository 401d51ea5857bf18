// Storing into the cues of a Qlist from the store screens: the keypad types
// the cue number of the Qlist the crossfader plays (or the one on level 1),
// UPDATE on a chosen playback updates its Qlist's cues, and CUE on the
// playback number screen starts storing a cue link for that playback.
#include "features/cues/cues.h"

#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "features/objects/objects.h"
#include "features/store/store.h"
#include "renderer/display_page.h"
#include "tables/screen_records.h"

// Level 1 the Qlist (the crossfader's when the level names none), level 2
// its cue; both current levels on the cue.
void CCues::PutQlistCueLevels() {
  core_.Path.ObjectTypes[1] = kObjQlist;
  if (core_.Path.ObjectNumbers[1] < 0) {
    const std::uint32_t q = CObjects::Of(core_).PlaysQlist(kelvo::kQlistSlot);
    if (q != kNone32) core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
  }
  core_.Path.ObjectTypes[2] = kObjCue;
  core_.Path.CurrentLevel = 2;
  core_.Path.LastObjectLevel = 2;
}

MessageCode CCues::TypeQlistCueNumber(InputEvent* e) {
  PutQlistCueLevels();
  // Only the first digit starts from the remembered cue; the next ones go on
  // typing the same number.
  const bool first_digit = core_.Entry.TypedNumber == keypad::kNoNumber;
  if (first_digit && CStore::Of(core_).RememberedCue() >= 0) {
    core_.Path.ObjectNumbers[2] = CStore::Of(core_).RememberedCue();
  } else if (core_.Path.ObjectNumbers[2] < 0 && core_.Path.ObjectNumbers[1] >= 0) {
    const std::uint32_t first = CStore::Of(core_).FirstCueOfQlist(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]));
    if (first != kNone32) core_.Path.ObjectNumbers[2] = static_cast<std::int32_t>(NumberInPage(first));
  }
  const MessageCode r = core_.KeypadEntry(e);
  if (const MessageCode opened = CStore::Of(core_).OpenQlistCueTarget(); msg::IsFailure(opened)) return opened;
  core_.MarkStoreEntryStarted();
  CStore::Of(core_).SetRememberedCue(core_.Path.ObjectNumbers[2]);
  return msg::IsFailure(r) ? r : msg::Done;
}

// THRU with the update option: the range runs from the cue typed last.
MessageCode CCues::TakeQlistCueNumber(InputEvent*) {
  PutQlistCueLevels();
  core_.Path.ObjectNumbers[2] = CStore::Of(core_).RememberedCue();
  core_.ClearTypedNumber();
  CStore::Of(core_).BeginQlistStore();
  if (const MessageCode r = CStore::Of(core_).OpenQlistCueTarget(); msg::IsFailure(r)) return r;
  return msg::Done;
}

MessageCode CCues::StartLinkStore(InputEvent*) {
  if (core_.Keypad.playback_index == 255 && core_.Entry.TypedNumber != keypad::kNoNumber &&
      core_.Entry.TypedNumber >= 1)
    core_.Keypad.playback_index = static_cast<std::uint8_t>(core_.Entry.TypedNumber - 1);
  // The typed number named the playback, not a Qlist.
  core_.ClearTypedNumber();
  CStore::Of(core_).StoreOptionsByte() = 0;
  core_.PanelKeys.StoreInProgress = 1;
  core_.Dispatch.RedispatchFlag = 1;
  core_.GoToMode(screen::kQlist, 0, 1);
  return msg::Done;
}

MessageCode CCues::StartQlistUpdate() {
  core_.PanelKeys.StoreInProgress = 1;
  CStore::Of(core_).StoreOptionsByte() |= store::kUpdate;
  CStore::Of(core_).BeginQlistStore();
  return msg::Done;
}
