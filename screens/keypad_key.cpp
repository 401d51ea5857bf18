// The keypad key on the screens: the console core's typed number and point
// flag go through the keypad entry and back.
#include "controller/console_core.h"
#include "screens/keypad_entry.h"

namespace {

constexpr std::uint32_t kPointFlag = 0x200;  // command state: a point was typed
constexpr std::uint32_t kCueType = 10;
constexpr std::uint32_t kTimesPrompt = 1;

class CoreKeypadHost : public KeypadHost {
 public:
  explicit CoreKeypadHost(CConsoleCore& core) : core_(core) {}

  std::uint32_t TakeEntryLevelNumber() override {
    const std::uint32_t level = core_.CurrentLevel < 9 ? core_.CurrentLevel : 8;
    const std::int32_t number = core_.ObjectNumbers[level];
    if (number < 0) return 0xFFFFFFFF;
    core_.ObjectNumbers[level] = -1;
    return static_cast<std::uint32_t>(number);
  }
  // THRU alone is the TIME key of the cue time screen, whose keys come with
  // that screen; the range selections join with the selections.
  MessageCode ThruWithoutNumber(InputEvent&) override { return msg::Done; }
  MessageCode SelectThru(ThruTarget, std::uint16_t, std::uint32_t) override { return msg::Done; }
  MessageCode EscapeEntry() override { return core_.GoBack(); }

 private:
  CConsoleCore& core_;
};

}  // namespace

MessageCode CConsoleCore::KeypadKey(InputEvent* e) {
  const std::uint32_t level = CurrentLevel < 9 ? CurrentLevel : 8;
  Keypad.typed = TypedNumber;
  Keypad.digit_count = TypedDigits;
  Keypad.point = (StateFlags & kPointFlag) != 0;
  Keypad.cue_context = ObjectTypes[level] == kCueType || EntryKind == kTimesPrompt;

  KeypadContext ctx;
  ctx.screen = CurrentMode;
  ctx.entry_level = CurrentLevel;
  ctx.edit_mode = EditFlag != 0;
  ctx.at_flag = AtFlag != 0;
  ctx.fixture_set_chosen = FixtureSet != 255;

  CoreKeypadHost host(*this);
  bool redispatch = false;
  const MessageCode result = KeypadEntry(Keypad, ctx, host, *e, redispatch);

  TypedNumber = Keypad.typed;
  TypedDigits = Keypad.digit_count;
  // The point takes effect when the handler returns, through the pending copy.
  if (Keypad.point)
    PendingStateFlags |= kPointFlag;
  else
    PendingStateFlags &= ~kPointFlag;
  if (redispatch) RedispatchFlag = 1;
  return result;
}
