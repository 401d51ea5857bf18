// Storing into the cues of a Qlist from the store screens: the keypad types
// the cue number of the Qlist the crossfader plays (or the one on level 1),
// UPDATE on a chosen playback updates its Qlist's cues, and CUE on the
// playback number screen starts storing a cue link for that playback.
#include "controller/console_core.h"
#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "renderer/display_page.h"
#include "tables/mode_table.h"

namespace {

constexpr std::uint32_t kQlistScreen = 61;

}  // namespace

// Level 1 the Qlist (the crossfader's when the level names none), level 2
// its cue; both current levels on the cue.
void CConsoleCore::PutQlistCueLevels() {
  Path.ObjectTypes[1] = kObjQlist;
  if (Path.ObjectNumbers[1] < 0) {
    const std::uint32_t q = PlaysQlist(kelvo::kQlistSlot);
    if (q != kNone32) Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
  }
  Path.ObjectTypes[2] = kObjCue;
  Path.CurrentLevel = 2;
  Path.LastObjectLevel = 2;
}

MessageCode CConsoleCore::TypeQlistCueNumber(InputEvent* e) {
  PutQlistCueLevels();
  // Only the first digit starts from the remembered cue; the next ones go on
  // typing the same number.
  const bool first_digit = Entry.TypedNumber == keypad::kNoNumber;
  if (first_digit && StoreTargets.RememberedCue >= 0) {
    Path.ObjectNumbers[2] = StoreTargets.RememberedCue;
  } else if (Path.ObjectNumbers[2] < 0 && Path.ObjectNumbers[1] >= 0) {
    const std::uint32_t first = FirstCueOfQlist(static_cast<std::uint32_t>(Path.ObjectNumbers[1]));
    if (first != kNone32) Path.ObjectNumbers[2] = static_cast<std::int32_t>(NumberInPage(first));
  }
  const MessageCode r = KeypadEntry(e);
  OpenQlistCueTarget();
  MarkStoreEntryStarted();
  StoreTargets.RememberedCue = Path.ObjectNumbers[2];
  return msg::IsFailure(r) ? r : msg::Done;
}

// THRU with the update option: the range runs from the cue typed last.
MessageCode CConsoleCore::TakeQlistCueNumber(InputEvent*) {
  PutQlistCueLevels();
  Path.ObjectNumbers[2] = StoreTargets.RememberedCue;
  ClearTypedNumber();
  StoreTargets.QlistStore = 1;
  OpenQlistCueTarget();
  return msg::Done;
}

MessageCode CConsoleCore::StartLinkStore(InputEvent*) {
  if (Keypad.playback_index == 255 && Entry.TypedNumber != keypad::kNoNumber && Entry.TypedNumber >= 1)
    Keypad.playback_index = static_cast<std::uint8_t>(Entry.TypedNumber - 1);
  // The typed number named the playback, not a Qlist.
  ClearTypedNumber();
  StoreOptionsByte() = 0;
  PanelKeys.StoreInProgress = 1;
  Dispatch.RedispatchFlag = 1;
  return GoToMode(kQlistScreen, 0, 1);
}

MessageCode CConsoleCore::StartQlistUpdate() {
  PanelKeys.StoreInProgress = 1;
  StoreOptionsByte() |= store::kUpdate;
  StoreTargets.QlistStore = 1;
  return msg::Done;
}
