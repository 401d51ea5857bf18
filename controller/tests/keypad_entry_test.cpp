/*
 * Drives KeypadEntry one key at a time and checks what each key sequence leaves in the keypad
 * state, in the typed number and in the calls made on the host. A Keypad bundles the state, the
 * typed number, the context and a FakeHost, so each case starts from defaults and sets only the
 * screen, entry level or flags it needs. The cases cover whole and tenths numbers and their
 * overflow, the point key, port/address typing, THRU and where it sends a number, escape, keys
 * that do nothing, and a number already taken.
 */
#include "controller/keypad_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs each host callback by name in calls and keeps SelectThru's arguments, so a test can check
// both which callbacks KeypadEntry made and what it passed.
struct FakeHost : KeypadHost {
  // The value the fake holds when it has nothing to hand over; a case that never sets it gets this
  // value from its first take.
  std::uint32_t level_number = 0xFFFFFFFF;
  MessageCode select_result = msg::Done;
  std::vector<std::string> calls;
  ThruTarget last_target = ThruTarget::kNumbers;
  std::uint16_t last_index = 0;
  std::uint32_t last_number = 0;

  // Hands over the held number once, then puts the empty value back, so a second take gets
  // nothing.
  std::uint32_t TakeEntryLevelNumber() override {
    calls.push_back("take");
    std::uint32_t n = level_number;
    level_number = 0xFFFFFFFF;
    return n;
  }
  // Logged as "time"; the empty-THRU case expects this to be the only call.
  MessageCode ThruWithoutNumber(InputEvent&) override {
    calls.push_back("time");
    return msg::Done;
  }
  // Returns select_result, so a case can make the host refuse a selection and see whether the
  // entry survives.
  MessageCode SelectThru(ThruTarget target, std::uint16_t index, std::uint32_t number) override {
    calls.push_back("select");
    last_target = target;
    last_index = index;
    last_number = number;
    return select_result;
  }
  MessageCode EscapeEntry() override {
    calls.push_back("escape");
    return msg::Done;
  }
};

// Keys as typed on the panel: digits, '.', 'C' (CE), 'T' (THRU), '/' and 'E' (escape).
std::uint32_t Argument(char key) {
  // Only digits reach the default branch, each mapped by its offset from '0'.
  switch (key) {
    case '.': return keypad::kPoint;
    case 'C': return keypad::kClearEntry;
    case 'T': return keypad::kThru;
    case '/': return keypad::kSlash;
    case 'E': return keypad::kEscape;
    default: return keypad::kDigit0 + static_cast<std::uint32_t>(key - '0');
  }
}

// One keypad with all its state; KeypadEntry mutates state, number and last_event in place.
struct Keypad {
  KeypadState state;
  TypedEntryState number;
  KeypadContext ctx;
  FakeHost host;
  InputEvent last_event;
  bool redispatch = false;

  // Only the last key's result is returned, and an empty string returns Done without calling
  // KeypadEntry.
  MessageCode Type(const std::string& keys) {
    MessageCode r = msg::Done;
    for (char k : keys) {
      // The event is kept because KeypadEntry may rewrite it for redispatch; redispatch is cleared
      // for each key, so afterwards it reflects the last key only.
      last_event = InputEvent{keypad::kCode, Argument(k), 0, event_flags::kKeyEvent};
      redispatch = false;
      r = KeypadEntry(state, number, ctx, host, last_event, redispatch);
    }
    return r;
  }
};

}  // namespace

// Whole numbers stop at 9999: "99995" would make 99995, so the 5 starts a new number. In tenths
// each digit counts tenths: "5" is 50, "12.5" is 125, and "100" is 1000, where a further 0 would
// give 10000 and so restarts at 0.
TEST(KeypadEntry, TypedSequences) {
  struct Case {
    bool tenths;
    std::string keys;
    std::uint16_t typed;
  };
  const Case cases[] = {
      {false, "12", 12},
      {false, "0042", 42},
      {false, "9999", 9999},
      {false, "99995", 5},      // a fifth digit that would pass 9999 starts again
      {false, "12345", 5},
      {false, "1234C", 123},
      {false, "7C", keypad::kNoNumber},
      {false, "C", keypad::kNoNumber},
      {true, "5", 50},
      {true, "12.5", 125},      // 12.5
      {true, "12.53", 30},      // a digit after the tenths starts a new number
      {true, "12.5C", 120},
      {true, "12.5CC", 10},
      {true, "999.9", 9999},
      {true, "100", 1000},      // 100.0
      {true, "1000", 0},        // 1000.0 would pass 9999: the zero starts again
  };
  for (const Case& c : cases) {
    Keypad k;
    // cue_context turns on tenths entry.
    k.state.cue_context = c.tenths;
    EXPECT_EQ(k.Type(c.keys), msg::Done);
    EXPECT_EQ(k.number.TypedNumber, c.typed) << c.keys << (c.tenths ? " in tenths" : "");
  }
}

// After "99995" only the restarting 5 is counted. "3C" types 53 and clears back to 5, one digit.
// SetTypedNumber counts 250's three digits but leaves the count alone for zero.
TEST(KeypadEntry, DigitCountFollowsTheNumber) {
  Keypad k;
  EXPECT_EQ(k.Type("99995"), msg::Done);
  EXPECT_EQ(k.number.TypedDigits, 1);
  EXPECT_EQ(k.Type("3C"), msg::Done);
  EXPECT_EQ(k.number.TypedDigits, 1);
  EXPECT_EQ(k.Type("C"), msg::Done);
  EXPECT_EQ(k.number.TypedDigits, 0);

  TypedEntryState n;
  SetTypedNumber(n, 250);
  EXPECT_EQ(n.TypedNumber, 250);
  EXPECT_EQ(n.TypedDigits, 3);
  SetTypedNumber(n, 0);
  EXPECT_EQ(n.TypedDigits, 3);  // zero has no digits to count
}

// In tenths, a point with nothing typed takes the host's entry level number and sets point, so 30
// followed by 5 gives 35.
TEST(KeypadEntry, PointInTenthsTakesTheEntryLevelNumber) {
  Keypad k;
  k.state.cue_context = true;
  k.host.level_number = 30;  // cue 3
  EXPECT_EQ(k.Type("."), msg::Done);
  EXPECT_EQ(k.number.TypedNumber, 30);
  EXPECT_TRUE(k.state.point);
  EXPECT_EQ(k.host.level_number, 0xFFFFFFFFu);
  EXPECT_EQ(k.Type("5"), msg::Done);
  EXPECT_EQ(k.number.TypedNumber, 35);

  // With no level number to take, the point starts from zero, so ".5" is 5.
  Keypad none;
  none.state.cue_context = true;
  EXPECT_EQ(none.Type(".5"), msg::Done);
  EXPECT_EQ(none.number.TypedNumber, 5);  // 0.5
}

// Outside tenths the point depends on context: entry level 5 rewrites the event to code 26
// argument 3 and asks for redispatch, entry level 1 refuses it, and the display select screen
// types 10.
TEST(KeypadEntry, PointOutsideTenths) {
  Keypad editor;
  editor.ctx.entry_level = 5;
  EXPECT_EQ(editor.Type("."), msg::Done);
  EXPECT_TRUE(editor.redispatch);
  EXPECT_EQ(editor.last_event.code, 26);  // recall the last selection
  EXPECT_EQ(editor.last_event.argument, 3u);

  Keypad plain;
  plain.ctx.entry_level = 1;
  EXPECT_EQ(plain.Type("."), msg::IllegalKey);
  EXPECT_FALSE(plain.redispatch);

  Keypad display_select;
  display_select.ctx.screen = screen::kDisplaySelect;
  EXPECT_EQ(display_select.Type("."), msg::Done);
  EXPECT_EQ(display_select.number.TypedNumber, 10);  // layout 10
}

// With a slash, the index is (port - 1) * 512 + address - 1, so "2/10" gives 512 + 9 = 521 and
// "4/512" gives 2047. Without one, the number less one, so "2048" gives 2047. Anything out of
// range gives 65535.
TEST(KeypadEntry, DmxAddressTyping) {
  struct Case {
    std::string keys;
    std::uint16_t index;
  };
  const Case cases[] = {
      {"2/10", 521},        // port 2, address 10
      {"1/50", 49},
      {"4/512", 2047},      // the last channel
      {"4/513", 65535},     // past channel 2048
      {"5/1", 65535},       // no fifth port
      {"0/1", 65535},
      {"2/0", 65535},       // address 0 is not port 1 address 512
      {"1/600", 65535},     // nor does an address run on into port 2
      {"1/513", 65535},
      {"2/", 65535},
      {"2048", 2047},
      {"2049", 65535},
  };
  for (const Case& c : cases) {
    Keypad k;
    EXPECT_EQ(k.Type(c.keys), msg::Done);
    EXPECT_EQ(TypedDmxAddressIndex(k.state, k.number), c.index) << c.keys;
  }

  // On the patch screen a good address goes to SelectThru as a patch index; the slash and the
  // number are cleared and the range flag is set.
  Keypad patch;
  patch.ctx.screen = screen::kDmxAddressPatch;
  EXPECT_EQ(patch.Type("2/10T"), msg::Done);
  EXPECT_EQ(patch.host.last_target, ThruTarget::kPatchAddresses);
  EXPECT_EQ(patch.host.last_index, 521);
  EXPECT_FALSE(patch.state.slash);
  EXPECT_FALSE(patch.number.HasNumber());
  EXPECT_TRUE(patch.state.range);

  // THRU on a bad address answers 114 and keeps the entry for CE.
  for (const char* keys : {"2/0T", "1/600T", "5/1T"}) {
    Keypad bad;
    bad.ctx.screen = screen::kDmxAddressPatch;
    EXPECT_EQ(bad.Type(keys), msg::IllegalAddress) << keys;
    EXPECT_TRUE(bad.state.slash) << keys;
    EXPECT_TRUE(bad.number.HasNumber()) << keys;
    EXPECT_FALSE(bad.state.range) << keys;
  }

  // A slash with no port typed is refused and sets nothing.
  Keypad nothing;
  EXPECT_EQ(nothing.Type("/"), msg::IllegalKey);
  EXPECT_FALSE(nothing.state.slash);
}

// On the move scene screen "5T" selects number 5 at index 4, keeps 5 as range_number and clears
// the entry.
TEST(KeypadEntry, ThruSelectsOrPassesOn) {
  Keypad k;
  k.ctx.screen = screen::kMoveScene;
  EXPECT_EQ(k.Type("5T"), msg::Done);
  EXPECT_EQ(k.host.last_target, ThruTarget::kNumbers);
  EXPECT_EQ(k.host.last_index, 4);
  EXPECT_EQ(k.host.last_number, 5u);
  EXPECT_EQ(k.state.range_number, 5u);
  EXPECT_FALSE(k.number.HasNumber());

  // A refused selection keeps the number for correction.
  Keypad refused;
  refused.host.select_result = msg::RecordNotFound;
  EXPECT_EQ(refused.Type("7T"), msg::RecordNotFound);
  EXPECT_EQ(refused.number.TypedNumber, 7);
  EXPECT_FALSE(refused.state.range);

  // THRU with nothing typed goes to ThruWithoutNumber instead of SelectThru.
  Keypad empty;
  EXPECT_EQ(empty.Type("T"), msg::Done);
  EXPECT_EQ(empty.host.calls, std::vector<std::string>{"time"});

  // The playback screens take the number as the playback when PB was pressed.
  Keypad pb;
  pb.ctx.screen = screen::kAssignToPlayback;
  pb.state.pb_key = true;
  EXPECT_EQ(pb.Type("3T"), msg::Done);
  EXPECT_EQ(pb.state.playback_index, 2);
  EXPECT_TRUE(pb.host.calls.empty());

  // The screen, and on park and test whether a fixture set is chosen, decides which target
  // SelectThru receives.
  struct Target {
    screen::Id screen;
    bool set_chosen;
    ThruTarget target;
  };
  for (const Target& t : {Target{screen::kParkAndTest, false, ThruTarget::kParkAddresses},
                          Target{screen::kParkAndTest, true, ThruTarget::kNumbers},
                          Target{screen::kDeleteDmxAddress, false, ThruTarget::kPatchAddresses},
                          Target{screen::kScrollerAndExternalAddress, false, ThruTarget::kPatchFixtures}}) {
    Keypad s;
    s.ctx.screen = t.screen;
    s.ctx.fixture_set_chosen = t.set_chosen;
    EXPECT_EQ(s.Type("9T"), msg::Done);
    EXPECT_EQ(s.host.last_target, t.target) << t.screen;
  }
}

// Escape calls EscapeEntry once and drops the typed 42.
TEST(KeypadEntry, EscapeAndInertKeys) {
  Keypad k;
  EXPECT_EQ(k.Type("42"), msg::Done);
  EXPECT_EQ(k.Type("E"), msg::Done);
  EXPECT_EQ(k.host.calls, std::vector<std::string>{"escape"});
  EXPECT_FALSE(k.number.HasNumber());

  // These arguments are accepted and stored as last_argument without touching the entry; argument
  // 90 is refused.
  for (std::uint32_t arg : {73u, 74u, 76u}) {
    KeypadState s;
    TypedEntryState n;
    KeypadContext ctx;
    FakeHost host;
    InputEvent e{keypad::kCode, arg, 0, event_flags::kKeyEvent};
    bool redispatch = false;
    EXPECT_EQ(KeypadEntry(s, n, ctx, host, e, redispatch), msg::Done);
    EXPECT_EQ(s.last_argument, arg);
  }
  KeypadState s;
  TypedEntryState n;
  KeypadContext ctx;
  FakeHost host;
  InputEvent e{keypad::kCode, 90, 0, event_flags::kKeyEvent};
  bool redispatch = false;
  EXPECT_EQ(KeypadEntry(s, n, ctx, host, e, redispatch), msg::IllegalKey);
}

// A number a key has taken as it stands (AT on a copy target) is not typed
// on: the next digit starts a new number, while CE takes it up again.
TEST(KeypadEntry, AnEndedNumberIsNotTypedOn) {
  struct Case {
    std::string before, after;
    std::uint16_t typed;
  };
  const Case cases[] = {
      {"50", "", 50},
      {"50", "113", 113},
      {"50", "C3", 53},
      {"", "12", 12},  // nothing typed: nothing ended
  };
  for (const Case& c : cases) {
    Keypad k;
    EXPECT_EQ(k.Type(c.before), msg::Done);
    // number_ended is set only when something was typed, matching the empty case.
    if (k.number.HasNumber()) k.state.number_ended = true;
    EXPECT_EQ(k.Type(c.after), msg::Done);
    EXPECT_EQ(k.number.TypedNumber, c.typed) << c.before << " ended, then " << c.after;
  }
}
