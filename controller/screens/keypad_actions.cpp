// The keypad action of the console core and the two operations that change
// the typed number. The rules live in keypad_entry.cpp; this file hands them the
// core's state.
#include "controller/console_context.h"
#include "renderer/display_page.h"
#include "show_data/fixture_selection.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"
#include "tables/value_texts.h"

namespace {

constexpr std::uint32_t kCueType = 10;
constexpr std::uint32_t kTimePrompt = 1;
constexpr std::uint32_t kStorePrompt = 24;  // the store target screens
constexpr std::uint32_t kMaxLevel = 8;
constexpr std::uint32_t kTypedFixturesOn48 = 0x800000;  // typed numbers on screen 48 are fixtures

class CoreKeypadHost final : public KeypadHost {
 public:
  explicit CoreKeypadHost(CConsoleContext& core) : core_(core) {}

  std::uint32_t TakeEntryLevelNumber() override {
    const std::uint32_t level = core_.Path.CurrentLevel;
    if (level > kMaxLevel || core_.Path.ObjectNumbers[level] < 0) return 0xFFFFFFFF;
    const std::int32_t n = core_.Path.ObjectNumbers[level];
    core_.Path.ObjectNumbers[level] = -1;
    return static_cast<std::uint32_t>(n);
  }
  // THRU with nothing typed is the TIME key of the cue time screen.
  MessageCode ThruWithoutNumber(InputEvent&) override {
    return core_.Modes.CurrentMode.load() == screen::kCueTimes ? core_.Features().CycleCueTimeSelector() : msg::IllegalKey;
  }
  // A range stays pending until the next key takes it; its start is
  // selected at once, so the screen and the command line show where it
  // begins. On a cue level the typed cue starts the range the next cue
  // number ends.
  MessageCode SelectThru(ThruTarget target, std::uint16_t index, std::uint32_t number) override {
    if (target != ThruTarget::kNumbers) return msg::Done;
    if (core_.LevelType() == kCueType) return core_.Features().StartCueRange(number);
    SelectRangeStart(index, number);
    return msg::Done;
  }
  // The painter's hold is released here too once the core reaches the painter.
  MessageCode EscapeEntry() override {
    core_.Display.RedrawMask = redraw::kAll;
    return core_.GoBack();
  }

 private:
  // The number of the object path's entry level, or the fixture (member
  // index of the current set), where the range begins.
  void SelectRangeStart(std::uint16_t index, std::uint32_t number) {
    const std::uint32_t level = core_.Path.CurrentLevel;
    const bool numbered = level == 1 || level == 2 || level == 6;
    const bool typed_fixtures =
        core_.Modes.CurrentMode == screen::kLibraryPick && (core_.Services.Header->SystemFlags.load() & kTypedFixturesOn48) != 0;
    if (numbered && !core_.Flags.InSetupFlag && !typed_fixtures) {
      const std::uint32_t at = core_.Path.LastObjectLevel < 9 ? core_.Path.LastObjectLevel : 8;
      if (core_.PanelKeys.ClearBeforeNext) core_.NumberSelection.Clear();
      core_.PanelKeys.ClearBeforeNext = 0;
      // A start with no object yet (a range to store into) is refused by the
      // selection and stays pending alone.
      static_cast<void>(
          core_.NumberSelection.Add(DirectoryKindOfType(core_.Path.ObjectTypes[at]), core_.TypedObjectKey(number), at));
      return;
    }
    kelvo::CFixtureCellSelection* sel = core_.Features().WorkingSelection();
    if (core_.Selections.FixtureSet == kNoFixtureSet || sel == nullptr || sel->RemoveMode()) return;
    if (core_.PanelKeys.ClearBeforeNext && core_.Modes.CurrentMode != screen::kGrabFromEditor) core_.ClearSelection(1);
    core_.PanelKeys.ClearBeforeNext = 0;
    // An empty place of the set selects nothing; the range still starts there.
    static_cast<void>(sel->SelectInSet(core_.Selections.FixtureSet, index));
    core_.Display.RedrawMask |= redraw::kScreen;
  }

  CConsoleContext& core_;
};

}  // namespace

bool CConsoleContext::TenthsEntry() const {
  const std::uint32_t level = Path.CurrentLevel <= kMaxLevel ? Path.CurrentLevel : kMaxLevel;
  return Path.ObjectTypes[level] == kCueType || Entry.EntryKind == kTimePrompt;
}

void CConsoleContext::MarkStoreEntryStarted() {
  if (Entry.EntryKind == kStorePrompt && (Entry.TypedNumber != keypad::kNoNumber || Keypad.range))
    Prompt.EntryStarted = 1;
}

void CConsoleContext::LoadKeypadPoint() {
  Keypad.point = ((Dispatch.StateFlags | Dispatch.PendingStateFlags) & state_flag::kPointTyped) != 0;
  Keypad.cue_context = TenthsEntry();
}

void CConsoleContext::StoreKeypadPoint() {
  // The point reaches the command state when the handler returns.
  if (Keypad.point) {
    Dispatch.PendingStateFlags |= state_flag::kPointTyped;
  } else {
    Dispatch.StateFlags &= ~state_flag::kPointTyped;
    Dispatch.PendingStateFlags &= ~state_flag::kPointTyped;
  }
}

MessageCode CConsoleContext::AddTypedDigit(std::uint32_t digit) {
  LoadKeypadPoint();
  const MessageCode r = ::AddTypedDigit(Keypad, Entry, digit);
  StoreKeypadPoint();
  return r;
}

void CConsoleContext::SetTypedNumber(std::uint16_t number) {
  LoadKeypadPoint();
  ::SetTypedNumber(Entry, number);
  StoreKeypadPoint();
}

void CConsoleContext::EndTypedNumber() {
  if (Entry.TypedNumber != keypad::kNoNumber) Keypad.number_ended = true;
}

MessageCode CConsoleContext::KeypadEntry(InputEvent* e) {
  LoadKeypadPoint();
  KeypadContext ctx;
  ctx.screen = Modes.CurrentMode;
  ctx.entry_level = Path.CurrentLevel;
  ctx.edit_mode = Flags.EditFlag != 0;
  ctx.at_flag = Prompt.AtFlag != 0;
  ctx.fixture_set_chosen = Selections.FixtureSet != 255;
  CoreKeypadHost host(*this);
  bool redispatch = false;
  const MessageCode r = ::KeypadEntry(Keypad, Entry, ctx, host, *e, redispatch);
  StoreKeypadPoint();
  MarkStoreEntryStarted();
  if (redispatch) Dispatch.RedispatchFlag = 1;
  return r;
}
