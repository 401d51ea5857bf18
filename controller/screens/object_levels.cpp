// The numbers and kinds on the object path's levels, as the object screens
// read and set them, and typed object numbers into the command line's
// number selection.
#include <iterator>

#include "controller/console_context.h"
#include "controller/keypad_entry.h"
#include "engine/panel_control_state.h"
#include "renderer/display_page.h"
#include "tables/value_texts.h"

namespace {

constexpr std::uint32_t kStep = 7, kCue = 10, kLib = 4;

}  // namespace

std::int32_t CConsoleContext::NumberOnLevel(std::uint32_t level) const {
  return Path.ObjectNumbers[level < 9 ? level : 8];
}

std::int32_t CConsoleContext::NumberOnCurrentLevel() const { return NumberOnLevel(Path.CurrentLevel); }

void CConsoleContext::PutOnCurrentLevel(std::int32_t n) { Path.NumberHere() = n; }

std::uint32_t CConsoleContext::QlistOnLevel1() const {
  return Path.ObjectNumbers[1] >= 0 ? static_cast<std::uint32_t>(Path.ObjectNumbers[1]) : kNone32;
}

std::uint32_t CConsoleContext::LevelType() const { return Path.TypeHere(); }

void CConsoleContext::SetTypeOnCurrentLevel(std::uint32_t type) { Path.TypeHere() = type; }

std::uint32_t CConsoleContext::ObjectLevelIndex() const { return Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8; }

std::uint32_t CConsoleContext::TypedObjectKey(std::uint32_t number) const {
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  const std::uint32_t type = Path.ObjectTypes[level];
  if ((type == kStep || type == kCue) && level == 2 && Path.ObjectNumbers[1] >= 0)
    return PagedNumber(static_cast<std::uint32_t>(Path.ObjectNumbers[1]), number);
  if (type == kLib && Path.SelectedLibraryBank < 3) return PagedNumber(Path.SelectedLibraryBank, number);
  return number;
}

void CConsoleContext::AddTypedToNumberSelection(bool clear_first, bool shift_removes) {
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  const std::uint32_t kind = DirectoryKindOfType(Path.ObjectTypes[level]);
  const std::uint32_t n = TypedObjectKey(Entry.TypedNumber);
  // A number without an object is not selected (the path keeps it, as the
  // target of a store), and taking away one that is not selected changes
  // nothing.
  if (Keypad.range && Keypad.range_number != kNone32) {
    static_cast<void>(NumberSelection.AddRange(kind, level, TypedObjectKey(Keypad.range_number), n));
  } else {
    if (PanelKeys.ClearBeforeNext) NumberSelection.Clear();
    if (!NumberSelection.RemoveMode() && !(shift_removes && ShiftHeld())) {
      if (clear_first) NumberSelection.Clear();
      static_cast<void>(NumberSelection.Add(kind, n, level));
    } else {
      static_cast<void>(NumberSelection.Remove(kind, n));
    }
  }
  Keypad.range = false;
  Keypad.range_index = 0xFFFF;
  Keypad.range_number = kNone32;
  NumberSelection.SetRemoveMode(false);
  Entry.TypedNumber = keypad::kNoNumber;
  Entry.TypedDigits = 0;
  Dispatch.StateFlags &= ~state_flag::kEditorChanged;
  Dispatch.PendingStateFlags &= ~state_flag::kEditorChanged;
}

bool CConsoleContext::SelectTypedObjects(const std::function<MessageCode(std::uint32_t)>& action) {
  if (Entry.TypedNumber == keypad::kNoNumber) return false;
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  Path.ObjectNumbers[level] = Entry.TypedNumber;
  AddTypedToNumberSelection(true);
  if (NumberSelection.Count() == 0) return true;
  // Each selected object takes the action on its own: one that refuses it
  // does not keep it from the others.
  for (std::uint32_t n = NumberSelection.First(); n != kNone32; n = NumberSelection.Next(n))
    static_cast<void>(action(n));
  return true;
}

void CConsoleContext::AddTypedObjectNumber() {
  if (Entry.TypedNumber == keypad::kNoNumber && !Keypad.range) return;
  if (!SingleLevelSelection()) PanelKeys.ClearBeforeNext = 1;
  const std::uint16_t number = Entry.TypedNumber;
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  AddTypedToNumberSelection(false);
  if (number != keypad::kNoNumber) Path.ObjectNumbers[level] = number;
}

// Steps the number at the first object level; false (and back to mode 0)
// when it left the range of its type, or when there was no step.
bool CConsoleContext::StepObjectNumber(std::uint8_t options) {
  const int step = (options & 16) ? 1 : (options & 32) ? -1 : 0;
  if (step == 0) return false;
  static constexpr std::uint32_t kLibraryLimits[] = {60, 84, 60};
  const std::uint32_t type = Path.ObjectTypes[1];
  std::uint32_t limit = type < std::size(kLastObjectNumber) ? kLastObjectNumber[type] : 0;
  if (type == 4 && Path.SelectedLibraryBank < std::size(kLibraryLimits)) limit = kLibraryLimits[Path.SelectedLibraryBank];
  if (limit != 0 && limit < 1000) {
    const std::uint32_t page = Services.Panel->PageSizeMode > 0 ? 12 : 20;
    limit -= limit % page;
  }
  const std::int32_t n = Path.ObjectNumbers[1] + step;
  if (n <= 0 || static_cast<std::uint32_t>(n) > limit) {
    GoToMode(screen::kMain, 0, 0);
    return false;
  }
  Path.ObjectNumbers[1] = n;
  return true;
}
