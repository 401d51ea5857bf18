// The keypad action of the console core and the two operations that change
// the typed number. The rules live in keypad_entry.cpp; this file hands them the
// core's state.
#include "controller/console_core.h"
#include "screens/mode_table.h"

namespace {

constexpr std::uint32_t kPointEntered = 0x200;  // command state: a point was typed
constexpr std::uint32_t kCueType = 10;
constexpr std::uint32_t kTimePrompt = 1;
constexpr std::uint32_t kMaxLevel = 8;
constexpr std::uint32_t kCueTimeScreen = 63;

class CoreKeypadHost final : public KeypadHost {
 public:
  explicit CoreKeypadHost(CConsoleCore& core) : core_(core) {}

  std::uint32_t TakeEntryLevelNumber() override {
    const std::uint32_t level = core_.CurrentLevel;
    if (level > kMaxLevel || core_.ObjectNumbers[level] < 0) return 0xFFFFFFFF;
    const std::int32_t n = core_.ObjectNumbers[level];
    core_.ObjectNumbers[level] = -1;
    return static_cast<std::uint32_t>(n);
  }
  // THRU with nothing typed is the TIME key of the cue time screen.
  MessageCode ThruWithoutNumber(InputEvent&) override {
    return core_.CurrentMode.load() == kCueTimeScreen ? core_.CycleCueTimeSelector() : msg::IllegalKey;
  }
  // A range of numbers, fixtures or addresses stays pending until the next
  // key takes it. On a cue level the typed cue starts the range the next cue
  // number ends.
  MessageCode SelectThru(ThruTarget target, std::uint16_t, std::uint32_t number) override {
    if (target == ThruTarget::kNumbers && core_.LevelType() == kCueType) return core_.StartCueRange(number);
    return msg::Done;
  }
  // The painter's hold is released here too once the core reaches the painter.
  MessageCode EscapeEntry() override {
    core_.RedrawMask = 0xFF;
    return core_.GoBack();
  }

 private:
  CConsoleCore& core_;
};

}  // namespace

void CConsoleCore::LoadTypedNumber() {
  Keypad.typed = TypedNumber;
  Keypad.digit_count = TypedDigits;
  Keypad.point = ((StateFlags | PendingStateFlags) & kPointEntered) != 0;
  const std::uint32_t level = CurrentLevel <= kMaxLevel ? CurrentLevel : kMaxLevel;
  Keypad.cue_context = ObjectTypes[level] == kCueType || EntryKind == kTimePrompt;
}

void CConsoleCore::StoreTypedNumber() {
  TypedNumber = Keypad.typed;
  TypedDigits = Keypad.digit_count;
  // The point reaches the command state when the handler returns.
  if (Keypad.point) {
    PendingStateFlags |= kPointEntered;
  } else {
    StateFlags &= ~kPointEntered;
    PendingStateFlags &= ~kPointEntered;
  }
}

MessageCode CConsoleCore::AddTypedDigit(std::uint32_t digit) {
  LoadTypedNumber();
  const MessageCode r = ::AddTypedDigit(Keypad, digit);
  StoreTypedNumber();
  return r;
}

void CConsoleCore::SetTypedNumber(std::uint16_t number) {
  LoadTypedNumber();
  ::SetTypedNumber(Keypad, number);
  StoreTypedNumber();
}

MessageCode CConsoleCore::KeypadEntry(InputEvent* e) {
  if (HelpState == 1) {
    const std::uint32_t arg = e->argument;
    if (arg >= keypad::kDigit0 && arg < keypad::kPoint) return ShowKeyHelp(285 + arg - keypad::kDigit0);
    if (arg == keypad::kPoint) return ShowKeyHelp(295);
    if (arg == keypad::kClearEntry) return ShowKeyHelp(296);
    if (arg == keypad::kThru) return ShowKeyHelp(299);
    if (arg == keypad::kSlash) return ShowKeyHelp(302);
  }
  LoadTypedNumber();
  KeypadContext ctx;
  ctx.screen = CurrentMode;
  ctx.entry_level = CurrentLevel;
  ctx.edit_mode = EditFlag != 0;
  ctx.at_flag = AtFlag != 0;
  ctx.fixture_set_chosen = FixtureSet != 255;
  CoreKeypadHost host(*this);
  bool redispatch = false;
  const MessageCode r = ::KeypadEntry(Keypad, ctx, host, *e, redispatch);
  StoreTypedNumber();
  if (redispatch) RedispatchFlag = 1;
  return r;
}
