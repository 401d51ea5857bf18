/*
 * Maps panel controls to input events. A press or release looks its row up in the normal table, or
 * in the alternate one while SHIFT is held, and builds an event by the row's kind. It then marks
 * the row held or free in both tables. Number keys pass through a range state (HeldRow,
 * HeldNumber) and the P.Up flag ModifierUsed. Wheels scale their step by the shared acceleration
 * factor. Fader rows and mouse wheels over fader zones change panel control levels and do not set
 * an event code.
 */
#include "controller/input_mapper.h"

#include <algorithm>

#include "controller/console_context.h"
#include "engine/panel_control_state.h"
#include "tables/screen_records.h"

namespace {
// Added to or taken from a fader's level per mouse-wheel notch; MoveControlLevel clamps the result
// to 0..255.
constexpr std::int32_t kMouseWheelFaderStep = 16;
constexpr std::uint32_t kReversedFader = 124;  // its level runs the other way
constexpr std::uint32_t kPageUpCode = 1;        // of the page keys (kind 15)

std::int32_t Sign(std::int32_t v) { return (v > 0) - (v < 0); }

// Codes 25..27 are the three wheels; MapMouseWheelOnControl turns them into wheels 0..2.
bool IsWheelCode(std::uint16_t code) { return code >= 25 && code <= 27; }
bool IsFaderZone(std::uint16_t code) { return code >= 234 && code <= 361; }
}  // namespace

CInputMapper::CInputMapper(InputMapperDeps deps) { SetDeps(std::move(deps)); }

void CInputMapper::SetDeps(InputMapperDeps deps) {
  deps_ = std::move(deps);
  // Rebinding replaces both holders; a null pointer in deps leaves the mapper with its own object,
  // as the deps struct states.
  context_ = kelvo::GivenOrOwn<const MapperContextBytes>(deps_.context);
  panel_ = kelvo::GivenOrOwn<CPanelControlState>(deps_.panel);
}

void CInputMapper::SetWheelAcceleration(std::int32_t factor) {
  // A factor of 40 is stored as 16, and -3 is stored as 0.
  WheelAcceleration.store(std::clamp(factor, 0, kMaxAcceleration));
}

// Returns the stepped factor. Outside slave mode each call moves the stored factor 0→1, then
// doubles it below 9, so successive turns give 1, 2, 4, 8, 16, 16. In slave mode the stored value
// is returned unchanged.
std::int32_t CInputMapper::NextAcceleration() {
  std::int32_t factor = WheelAcceleration.load();
  if (!(deps_.slave_mode && deps_.slave_mode())) {
    factor = factor == 0 ? 1 : factor < 9 ? factor * 2 : factor;
    WheelAcceleration.store(std::min(factor, kMaxAcceleration));
  }
  return factor;
}

bool CInputMapper::MapControl(std::uint16_t row, std::uint8_t pressed, std::int32_t value,
                              InputEvent* e) {
  *e = InputEvent{};
  // Rows past the table give no event; the event is still cleared.
  if (row >= kPanelControlRows) return false;
  if (pressed)
    MapPress(row, value, e);
  else
    MapRelease(row, e);
  // True only when the mapping set an event code.
  return e->code != kFnNone;
}

void CInputMapper::MapPress(std::uint16_t row, std::int32_t value, InputEvent* e) {
  const PanelControlRow& r =
      (AlternateTable() ? AlternatePanelControls() : NormalPanelControls())[row];
  // Read before MarkRow, so it tells whether the row was already held. A repeated press while held
  // reports nothing for rows that report on press.
  const bool held = held_rows_[row];
  switch (r.kind) {
    case kFnPlaybackSelect:
    case kFnFlash:
      *e = InputEvent{r.kind, r.code, 0, 0};
      break;
    case kFnWheel: {
      // A fine turn (SHIFT, or that wheel's press key held) moves one step; otherwise the sign is
      // multiplied by the factor. For example, value -5 with factor 4 gives -4, or -1 when fine.
      const std::int32_t factor = NextAcceleration();
      const bool fine = AlternateTable() || IsControlHeld(kFnWheelPress, r.code);
      *e = InputEvent{r.kind, r.code, fine ? Sign(value) : Sign(value) * factor, 0};
      break;
    }
    case kFnFader:
      // The row's value is a delta on the control's level; no event code is set.
      MoveControlLevel(r.code, value);
      break;
    case kFnStartUp:  // the number value row: its value is the argument
      *e = InputEvent{r.kind, static_cast<std::uint32_t>(value), 0, 0};
      break;
    case kFnUKey:
      // Only the first press of a held key reports. A touch becomes a playback select, and a panel
      // key becomes a zero-based Qlist slot (code - 1). Otherwise the key is a number key.
      if (Touching() ? Context().ModeTakesPlaybackKeys != 0 : Context().NumberKeysSelectPlayback != 0) {
        if (!held) {
          *e = Touching() ? InputEvent{kFnPlaybackSelect, r.code, 0, 0}
                          : InputEvent{kFnQlistPlayback, r.code - 1, 0, 0};
        }
      } else {
        MapNumberKey(row, 1, e);
      }
      break;
    default:
      if ((r.flags & row_flag::kPressReports) && !held) *e = InputEvent{r.kind, r.code, 0, 0};
      break;
  }
  e->flags |= event_flags::kKeyEvent;
  // The touch's release may let go of SHIFT before the console takes the
  // press: the press keeps the layer it was made on.
  if (e->code == kFnSoftKey && keys_.ShiftHeld()) e->flags |= event_flags::kShiftLayer;
  MarkRow(row, true);
  // Rows flagged to skip handlers carry that flag on the press event.
  if (r.flags & row_flag::kPressSkipsHandlers) e->flags |= event_flags::kNoHandlers;
}

void CInputMapper::MapRelease(std::uint16_t row, InputEvent* e) {
  const PanelControlRow& r =
      (AlternateTable() ? AlternatePanelControls() : NormalPanelControls())[row];
  const bool held = held_rows_[row];
  switch (r.kind) {
    // These kinds report nothing on release.
    case kFnPlaybackSelect:
    case kFnWheel:
    case kFnWheelPress:
      break;
    case kFnPage:
      // SHIFT goes with the release that ends the key, before the event is
      // handled: the event keeps it.
      if (!ModifierUsed && held)
        *e = InputEvent{r.kind, r.code, 0, AlternateTable() ? event_flags::kShiftLayer : 0u};
      ModifierUsed = 0;
      break;
    case kFnUKey:
      if (Touching()) break;
      if (Context().NumberKeysSelectPlayback) {
        // The release carries value 1; the matching press carried 0.
        if (held) *e = InputEvent{kFnQlistPlayback, r.code - 1, 1, 0};
      } else {
        // A number key acts on its release, and SHIFT goes with it before
        // the event is handled: the event keeps it.
        const bool shift = keys_.ShiftHeld();
        MapNumberKey(row, 0, e);
        if (shift && e->code != kFnNone) e->flags |= event_flags::kShiftLayer;
      }
      break;
    case kFnFlash:
      *e = InputEvent{r.kind, r.code, 0, 0};
      break;
    default:
      if ((r.flags & row_flag::kReleaseReports) && held) *e = InputEvent{r.kind, r.code, 0, 0};
      break;
  }
  MarkRow(row, false);
  // Releasing any control other than SHIFT drops SHIFT.
  DropShiftUnless(r.kind);
  if (r.flags & row_flag::kReleaseSkipsHandlers) e->flags |= event_flags::kNoHandlers;
}

void CInputMapper::MapNumberKey(std::uint16_t row, std::uint8_t pressed, InputEvent* e) {
  // Always read from the normal table, whatever SHIFT picked.
  const PanelControlRow& r = NormalPanelControls()[row];
  const bool context = Context().FaderLayoutIsContext != 0;
  // A touch names a cell directly: the event is converted to an absolute number with value -1.
  if (Touching()) {
    *e = InputEvent{r.kind, r.code, 0, 0};
    ToAbsoluteNumber(e);
    e->flags |= event_flags::kNumberMapped;
    e->value = -1;
    return;
  }
  if (IsControlHeld(kFnPage, kPageUpCode)) {
    // P.Up with a number key: its own release then reports nothing.
    *e = InputEvent{kFnPage, kPageUpCode, static_cast<std::int32_t>(r.code), 0};
    ModifierUsed = 1;
    return;
  }
  // In edit or deep level, or single selection, a first press only stores the range start. A press
  // while a start is held reports a range, with the argument set to this key and the value set to
  // the held start.
  if (pressed && (Context().EditOrDeepLevel || Context().SingleSelection)) {
    if (NumberRangeStarts(row, r.code)) return;
    // The second key of a range: from the held number to this one.
    *e = InputEvent{r.kind, context ? AbsoluteNumber(r.code) : r.code, HeldNumber, 0};
    e->flags |= event_flags::kNumberMapped;
    HeldNumber = -1;
    return;
  }
  // While P.Up has served as a modifier, number keys report nothing until the page key's release
  // clears the flag.
  if (ModifierUsed) return;
  // A release reports only while a start is held. In range mode, a key pressed and let go alone
  // reports its own number here with value -1. Elsewhere the press has already reported and
  // cleared the start.
  if (!pressed && HeldNumber == -1) return;
  *e = InputEvent{r.kind, context ? AbsoluteNumber(r.code) : r.code, -1, 0};
  e->flags |= event_flags::kNumberMapped | event_flags::kKeyEvent;
  HeldNumber = -1;
}

// Returns true when this key becomes the held start. An existing start either creeps toward this
// key under SHIFT (it is cleared on reaching it) or is dropped once its row has been let go.
bool CInputMapper::NumberRangeStarts(std::uint16_t row, std::uint32_t code) {
  if (HeldNumber != -1) {
    if (AlternateTable()) {
      // With SHIFT the range start creeps one step toward this key.
      const std::int32_t target = static_cast<std::int32_t>(AbsoluteNumber(code));
      HeldNumber += Sign(target - HeldNumber);
      if (HeldNumber == target) HeldNumber = -1;
    } else if (!RowHeld(HeldRow)) {
      HeldNumber = -1;
    }
  }
  if (HeldNumber != -1) return false;
  HeldRow = row;
  HeldNumber = static_cast<std::int32_t>(Context().FaderLayoutIsContext ? AbsoluteNumber(code)
                                                                        : code);
  return true;
}

// Example: key code 3, page 2 of 40 items, row 1 shown, PageSizeMode 0 gives 3 + 80 + 20 = 103.
// Any other page size mode counts a row as 12, giving 95.
std::uint32_t CInputMapper::AbsoluteNumber(std::uint32_t code) const {
  // The page's first item, then its row the screen shows: a key counts from
  // the first cell on show, as a touch of a cell does, so that the key under
  // a cell takes the object that cell names (the group screen opens on the
  // second row of its page, with the built-in groups).
  return code + Context().ListPage.load() * Context().PageItems.load() +
         Context().ListRow.load() * (panel_->PageSizeMode.load() == 0 ? 20u : 12u);
}

void CInputMapper::ToAbsoluteNumber(InputEvent* e) const {
  e->code = kFnUKey;
  e->argument = AbsoluteNumber(e->argument);
  // Flags are cleared here; the caller adds its own.
  e->flags = 0;
}

// Both tables' controls are set, so a key pressed with SHIFT and released without it still frees
// the control that was marked.
void CInputMapper::MarkRow(std::uint16_t row, bool held) {
  held_rows_[row] = held;
  const PanelControlRow& n = NormalPanelControls()[row];
  const PanelControlRow& a = AlternatePanelControls()[row];
  keys_.Set(n.kind, n.code, held);
  keys_.Set(a.kind, a.code, held);
}

void CInputMapper::DropShiftUnless(std::uint8_t kind) {
  if (kind != CKeyState::kShiftKind) keys_.SetShift(false);
}

void CInputMapper::MoveControlLevel(std::uint32_t control, std::int32_t delta) {
  // Controls past the array are ignored. For example, 250 + 16 is clamped to 255, and 10 - 16 to
  // 0.
  if (control >= panel_->PanelControlArray.size()) return;
  const std::int32_t level = std::clamp<std::int32_t>(panel_->PanelControlArray[control] + delta, 0, 255);
  panel_->PanelControlArray[control] = static_cast<std::uint8_t>(level);
  panel_->MarkPanelControlChanged(control);
}

bool CInputMapper::MapRawControl(std::uint16_t code, std::uint8_t pressed, std::uint8_t positive,
                                 InputEvent* e) {
  *e = InputEvent{};
  // Codes past the key map, and entries without a valid row, give no event.
  if (code >= kPanelKeyCodes) return false;
  const PanelKeyMapEntry& entry = PanelKeyMap()[code];
  if (entry.row >= kPanelControlRows) return false;
  std::int32_t value = entry.step;
  // A pressed wheel or fader-zone code carries only a direction (±1); any other code carries its
  // entry's step.
  if (pressed && (IsWheelCode(code) || IsFaderZone(code))) value = positive ? 1 : -1;
  // A touch's release frees the control and posts nothing.
  if (!pressed && Touching()) {
    // A touch's release only lets go of the control.
    MarkRow(entry.row, false);
    const PanelControlRow& r =
        (AlternateTable() ? AlternatePanelControls() : NormalPanelControls())[entry.row];
    DropShiftUnless(r.kind);
    return false;
  }
  return MapControl(entry.row, pressed, value, e);
}

bool CInputMapper::MapMouseWheelOnControl(std::uint16_t zone, std::uint8_t direction,
                                          InputEvent* e) {
  *e = InputEvent{};
  if (zone >= 234 && zone <= 360) {
    const std::uint32_t size = panel_->PageSizeMode.load();
    // With page size mode 1 or 2, zones 293..352 move down by 24 or 12 before indexing. For
    // example, zone 300 in mode 1 becomes 276, which is fader index 42.
    if (zone >= 293 && zone <= 352) zone -= size == 1 ? 24 : size == 2 ? 12 : 0;
    const std::uint32_t index = zone - 234u;
    // Fader 124 runs reversed, so its direction is inverted.
    const bool up = (direction != 0) != (index == kReversedFader);
    MoveControlLevel(index, up ? kMouseWheelFaderStep : -kMouseWheelFaderStep);
    return false;
  }
  if (!IsWheelCode(zone)) return false;
  const std::uint32_t wheel = zone - 25u;
  // Mouse wheels share the panel wheels' acceleration and fine rule.
  const std::int32_t factor = NextAcceleration();
  const std::int32_t sign = direction ? 1 : -1;
  const bool fine = AlternateTable() || IsControlHeld(kFnWheelPress, wheel);
  *e = InputEvent{kFnWheel, wheel, fine ? sign : sign * factor, 0};
  return true;
}

bool CInputMapper::IsControlHeld(std::uint8_t kind, std::uint32_t code) const {
  return keys_.IsHeld(kind, code);
}

void CInputMapper::SetControlHeld(std::uint8_t kind, std::uint32_t code, std::uint32_t held) {
  keys_.Set(kind, code, held != 0);
  // Only a release of a kind other than SHIFT drops SHIFT.
  if (!held) DropShiftUnless(kind);
}

void CInputMapper::SetKindPressed(std::uint8_t kind, std::uint32_t pressed) {
  // Marks every row whose normal or alternate kind matches.
  for (std::uint16_t row = 0; row < kPanelControlRows; ++row) {
    if (NormalPanelControls()[row].kind == kind || AlternatePanelControls()[row].kind == kind)
      MarkRow(row, pressed != 0);
  }
}
