// The frame the object screens share (their own keys are the objects
// feature's, the chase, step, snap, Qlist and cue screens the chases' and
// cues'): a typed number (or a U-key within the type's limit) becomes the
// object of the last level and is opened before the screen's own keys act.
// And the copy source screen.
#include <algorithm>
#include <iterator>

#include "controller/console_context.h"
#include "renderer/display_page.h"
#include "show_data/object_directory.h"
#include "tables/screen_records.h"

namespace {

enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kStep = 7, kPlayBack = 8,
  kQlist = 9, kCue = 10,
};

// Keys that make the screen's work an edit (bank keys, CHAN, GROUP, DELETE,
// COPY, TIME, STEP, TEXT, the link and loop keys, MOVE).
bool IsEditCode(std::uint8_t code) {
  switch (code) {
    case 2: case 4: case 26: case 72: case 73: case 75: case 83: case 96: case 121: case 145:
      return true;
    default: return false;
  }
}

// Keys that act on every selected number rather than open one.
bool IsMultiNumberCode(std::uint8_t code) {
  return code == kFnPrevNext || code == kFnDelete || code == kFnTime || code == kFnLoops;
}

// Keys a screen still takes while its level holds no object.
bool TakenWithoutObject(screen::Id screen, std::uint8_t code) {
  if (code == kFnDelete) return screen == screen::kScene || screen == screen::kChase || screen == screen::kLibrary || screen == screen::kEffect || screen == screen::kEffectStoreOptions;
  return code == kFnBack && screen == screen::kSnap;
}

}  // namespace

// ---- The frame ----

std::uint32_t CConsoleContext::ObjectIdOnLevel() const {
  const std::uint32_t level = std::min<std::uint32_t>(Path.LastObjectLevel, 8);
  const std::int32_t n = Path.ObjectNumbers[level];
  if (n < 0) return kNone32;
  const std::uint32_t type = Path.ObjectTypes[level];
  if (type == kLib && Path.SelectedLibraryBank < 3) return PagedNumber(Path.SelectedLibraryBank, n);
  const bool paged = type == kStep || type == kCue || type == kLib;
  if (paged && level > 1 && Path.ObjectNumbers[level - 1] >= 0)
    return PagedNumber(static_cast<std::uint32_t>(Path.ObjectNumbers[level - 1]), n);
  return static_cast<std::uint32_t>(n);
}

bool CConsoleContext::ObjectScreenFrame(InputEvent* e, MessageCode& result) {
  const std::uint32_t level = std::min<std::uint32_t>(Path.LastObjectLevel, 8);
  const std::uint32_t type = Path.ObjectTypes[level];
  if (e->code == kFnPrevNext) {
    // "+" and "-" take a typed number (or a THRU run) into the selection
    // first: they decide only what the numbers typed next do.
    if (e->argument >= 2) AddTypedObjectNumber();
    if (MultiSelection()) return false;
    ClearTypedNumber();
    result = Features().OpenObjectOnLevel();
    return msg::IsFailure(result);
  }
  if (e->code == kFnUKey && type < std::size(kLastObjectNumber) && e->argument <= kLastObjectNumber[type])
    SetTypedNumber(static_cast<std::uint16_t>(e->argument));
  const bool typed = e->code != kFnKeypad && (Entry.TypedNumber != keypad::kNoNumber || Keypad.range);
  if (!typed) {
    if (ObjectIdOnLevel() != kNone32 || TakenWithoutObject(Modes.CurrentMode.load(), e->code)) return false;
    result = OnMainScreenKey(e);
    return true;
  }
  AddTypedObjectNumber();
  if (IsEditCode(e->code)) Flags.EditFlag = 1;
  if (IsMultiNumberCode(e->code) && MultiSelection()) return false;
  result = Features().OpenObjectOnLevel();
  return msg::IsFailure(result);
}

template <class Act>
MessageCode CConsoleContext::RunInObjectFrame(InputEvent* e, Act&& act) {
  MessageCode r = msg::Done;
  const bool scene_screen = Modes.CurrentMode.load() == screen::kScene;
  if (!ObjectScreenFrame(e, r)) {
    const bool store_key = e->code == kFnEnter || e->code == kFnStore;
    if (scene_screen && store_key && Prompt.AtFlag && MultiSelection()) {
      Features().ApplyStoreKeyOptions(e->argument);
      Dispatch.RedispatchFlag = 1;
      GoToMode(screen::kGrabFromEditor, 0, 1);
      return msg::Done;
    }
    r = e->code != kFnAt || AtStartsCopy(e) ? act(e) : msg::Done;
    if (scene_screen && (r == msg::SceneStored || r == msg::SceneUpdated)) Features().ClearEditor(true);
  }
  // Digits stay typed for the next key.
  if (e->code != kFnKeypad) ClearTypedNumber();
  return r;
}

MessageCode CConsoleContext::RunObjectScreen(InputEvent* e, ScreenHandler own) {
  return RunInObjectFrame(e, [&](InputEvent* key) { return own(*this, key); });
}

MessageCode CConsoleContext::HandOnInObjectFrame(InputEvent* e, screen::Id from) {
  return RunInObjectFrame(e, [&](InputEvent* key) { return HandOn(from, key); });
}

bool CConsoleContext::AtStartsCopy(InputEvent* e) {
  if (Prompt.CopyMode == 0) return false;
  Prompt.AtFlag = 1;
  Prompt.CopyTarget = 1;
  e->code = kFnCopy;
  return true;
}

// ---- Actions the screens share ----

// SELECT, and a U-key outside the editor while the U-keys show other objects,
// go on to the assign-to-playback screen.
MessageCode CConsoleContext::OpenAssignPlayback(InputEvent* e) {
  if (NumberOnCurrentLevel() == 0) return msg::IllegalNumber;
  if (e->code == kFnUKey) {
    const bool stepped = (e->flags & event_flags::kNumberPaged) != 0;
    const std::uint32_t type = Path.ObjectTypes[std::min<std::uint32_t>(Path.LastObjectLevel, 8)];
    if (Flags.EditFlag || stepped || PanelKeys.UKeyType == type) return msg::Done;
  }
  GoToMode(screen::kAssignToPlayback, 0, 1);
  if (e->code == kFnPlaybackSelect) Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

