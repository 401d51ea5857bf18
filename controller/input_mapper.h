// Turns physical controls (panel keys, touches, soft-key buttons, PC keys,
// mouse wheels over the console screen) into input events through the panel
// control map. It keeps which controls are held, the SHIFT state that picks
// the alternate table, the first key of a number range and the wheel
// acceleration, and moves panel control levels for fader rows. One object, a
// member of the system object; all mapping runs on the console thread.
#pragma once

#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>

#include "controller/key_state.h"
#include "controller/mapper_context.h"
#include "engine/input_event.h"
#include "engine/panel_control_state.h"
#include "platform/given_or_own.h"
#include "tables/panel_control_table.h"

struct InputMapperDeps {
  const MapperContextBytes* context = nullptr;  // the console's; null: one of its own
  // True while the console is a slave: its wheels do not accelerate.
  std::function<bool()> slave_mode;
  // True while a touch on the console screen is being mapped.
  std::function<bool()> touching;
  // The faders a mouse wheel moves and the panel's page size; null: the
  // mapper's own.
  CPanelControlState* panel = nullptr;
};

class CInputMapper {
 public:
  explicit CInputMapper(InputMapperDeps deps = {});

  // Binds the console's state once it exists.
  void SetDeps(InputMapperDeps deps);

  // A raw panel key code (panel message, touch zone) with its press state.
  // True when an event results; the event is always cleared first.
  bool MapRawControl(std::uint16_t panel_key_code, std::uint8_t pressed, std::uint8_t positive,
                     InputEvent* event);
  // A row of the panel control table with its press state and value.
  bool MapControl(std::uint16_t row, std::uint8_t pressed, std::int32_t value, InputEvent* event);
  // A mouse-wheel step over a zone of the console screen: faders move their
  // level, the three wheels turn.
  // Reached by no key: KelvoVGA's screen view passes no mouse wheel on.
  bool MapMouseWheelOnControl(std::uint16_t zone, std::uint8_t direction, InputEvent* event);

  bool IsControlHeld(std::uint8_t kind, std::uint32_t code) const;
  // Clearing a control of a kind other than SHIFT drops SHIFT too.
  // Reached by no key, as SetKindPressed: a control's press and release mark
  // its rows held as they are mapped (MarkRow).
  void SetControlHeld(std::uint8_t kind, std::uint32_t code, std::uint32_t held);
  void SetKindPressed(std::uint8_t kind, std::uint32_t pressed);
  bool RowHeld(std::uint16_t row) const { return row < kPanelControlRows && held_rows_[row]; }
  bool AlternateTable() const { return keys_.ShiftHeld(); }

  CKeyState& KeyState() { return keys_; }

  // One periodic refresh of rest: the acceleration halves on every second
  // call while it is not 0.
  void DecayWheelAcceleration();

  std::uint16_t HeldRow = 0xFFFF;
  std::int32_t HeldNumber = -1;
  std::uint32_t ModifierUsed = 0;
  std::int32_t AccelerationCalls = 0;  // refreshes counted while the factor decays
  // Wheel acceleration: 0, or 1..16 while a wheel turns; the periodic refresh
  // lets it decay, a remote console's keys double it for their call.
  std::atomic<std::int32_t> WheelAcceleration{0};
  static constexpr std::int32_t kMaxAcceleration = 16;
  // A factor from outside (a master's wheel message, a remote key), held to
  // the range the wheels use.
  void SetWheelAcceleration(std::int32_t factor);

 private:
  void MapPress(std::uint16_t row, std::int32_t value, InputEvent* e);
  void MapRelease(std::uint16_t row, InputEvent* e);
  void MapNumberKey(std::uint16_t row, std::uint8_t pressed, InputEvent* e);
  bool NumberRangeStarts(std::uint16_t row, std::uint32_t code);
  // Marks the row held or free in both tables, with the bits of both rows.
  void MarkRow(std::uint16_t row, bool held);
  void DropShiftUnless(std::uint8_t kind);
  std::int32_t NextAcceleration();
  // A number key's (or a touched cell's) object number: counted from the
  // first item of the list's page and row on show.
  std::uint32_t AbsoluteNumber(std::uint32_t code) const;
  void ToAbsoluteNumber(InputEvent* e) const;
  void MoveControlLevel(std::uint32_t control, std::int32_t delta);
  bool Touching() const { return deps_.touching && deps_.touching(); }
  const MapperContextBytes& Context() const { return *context_; }

  InputMapperDeps deps_;
  kelvo::GivenOrOwn<const MapperContextBytes> context_{nullptr};
  kelvo::GivenOrOwn<CPanelControlState> panel_{nullptr};
  CKeyState keys_;
  std::bitset<kPanelControlRows> held_rows_;
};
