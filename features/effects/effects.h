// The effects editor (screen 49) and its copy screen (50): a wave, rate,
// phase, size, direction, loop count and grouping put on the selected cells
// of the programmer. The editor owns its display fields; the command line,
// the page choice and the wave list read them through the getters below.
#pragma once

#include <cstdint>
#include <vector>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/effects/effects_editor_state.h"
#include "features/effects/libraries.h"
#include "show_data/containers.h"

// An effect rate stepped by d: within 10..1000 in magnitude, never across 0.
std::int16_t AdjustEffectRate(std::int16_t r, std::int32_t d);
// The largest k in 2..on dividing on and total; 1 when none.
std::uint8_t EffectGroupDivisor(std::uint8_t on, std::uint8_t total);
// The fields of an effect block the mask names (1 wave, 2 rate, 4 phase,
// 8 size, 16 delta, 32 grouping, 128 loops).
void CopyEffectFields(kelvo::CellEffect& to, const kelvo::CellEffect& from, std::uint32_t mask);

extern const ScreenKeys EffectCopyScreenKeys, EffectsEditorScreenKeys;

class CEffectsEditor {
 public:
  explicit CEffectsEditor(CConsoleContext& core) : core_(core) {}
  CEffectsEditor(const CEffectsEditor&) = delete;
  CEffectsEditor& operator=(const CEffectsEditor&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CEffectsEditor& Of(CConsoleContext& core) { return core.Units.Get<CEffectsEditor>(); }
  static const CEffectsEditor& Of(const CConsoleContext& core) { return core.Units.Get<CEffectsEditor>(); }

  // 124 without a selection.
  MessageCode EnterEffectsEditor();
  void SelectCellsWithEffects();
  // One field into the effect blocks of the selected cells in [first, end).
  void SetEffectField(std::uint16_t first, std::uint16_t end, double factor, std::uint32_t phase_clock,
                      std::uint32_t index, std::uint8_t field, std::int32_t value, std::uint8_t mode, bool bank_b);
  // spread: 0 in selection order, 1 from both ends, 2 at random.
  MessageCode ApplyEffectChange(std::uint8_t field, std::int32_t value, std::uint8_t mode,
                                std::uint8_t spread, bool blind_aware);
  MessageCode SpreadEffectGroups(std::uint8_t a, std::uint8_t b, std::uint32_t n);
  MessageCode ToggleEffectSign(std::uint32_t argument);
  MessageCode CycleEffectDelta();
  MessageCode OnEffectWheel(InputEvent* event);
  // n < 0 takes the event's number.
  MessageCode EffectKeypadEntry(InputEvent* event, std::int32_t n);
  MessageCode ToggleEffectFreeze(InputEvent* event);
  MessageCode SelectEffectField(InputEvent* event);
  MessageCode LeaveEffectField();
  // The effects editor's keys (screen_keys.cpp); the keys it does not take
  // are the fixture editor's.
  MessageCode TakeTypedEffectNumber(InputEvent* event);
  MessageCode LeaveForOverallBank(InputEvent* event);
  MessageCode PageEffectWheels(InputEvent* event);
  MessageCode EffectUKey(InputEvent* event);
  MessageCode ReleaseEffects(InputEvent* event);
  MessageCode SpreadEffectOrder(InputEvent* event);
  MessageCode ShowMoreWaves(InputEvent* event);
  MessageCode OpenEffectCopy(InputEvent* event);
  // The keys of the copy to a parameter screen (50) (screen_keys.cpp): a
  // U-key copies the effect from that parameter; the other keys go back
  // and act on the screen before, but BACK, which only goes back.
  MessageCode CopyEffectFromUKey(InputEvent* event);
  MessageCode CopyEffectFromParameter(std::uint32_t k);
  MessageCode BackAndRedispatch(InputEvent* event);
  MessageCode LoadEffectNumber(std::uint32_t n);
  MessageCode EffectsEditorFallback(InputEvent* event);

  // ---- What the displays read ----
  // The field the wheels edit: 0 none, 1 wave, 2 rate, 4 phase, 8 size,
  // 16 delta, 32 grouping, 64 parameter wheel, 128 loops.
  std::uint8_t Field() const { return state_.Field; }
  std::uint8_t Wave() const { return state_.Wave; }
  // "More..." offers the waves that are not generic too.
  bool More() const { return state_.More; }
  // "Freeze Effect" holds the rate; the delta byte Up/Center/Down cycles.
  bool Frozen() const { return state_.Frozen; }
  std::uint8_t Delta() const { return state_.Delta; }
  std::uint32_t GroupCount() const { return state_.GroupCount; }
  // The display fields as one effect block (wave, rate, phase, size, delta,
  // loops), and the loops the first cell has left.
  kelvo::CellEffect DisplayedEffect() const;
  std::uint8_t LoopsLeft() const { return state_.LoopsLeft; }

  // The fixture editor's EFFECT key opens the editor on one parameter.
  void ForgetMultipleParameters() { state_.MultipleParameters = false; }

 private:
  friend struct EffectsEditorTestAccess;

  template <typename Visit>
  void ForEachSelectedCell(Visit&& visit);
  std::vector<std::uint16_t> SelectedEffectFixtures() const;
  bool HasSelectedCells() const;
  void DefaultCellEffect(std::uint16_t cell, kelvo::CellValue& v);
  void TakeDisplayFields(std::uint16_t cell, const kelvo::CellValue& v);
  std::uint32_t EditorPhaseClock() const;
  MessageCode UpdateEffectDisplay(std::uint8_t field, std::int32_t value, std::uint8_t mode,
                                  double& factor, std::int32_t& cell_value);
  std::uint32_t CellStepCount(std::uint16_t cell) const;

  CConsoleContext& core_;
  EffectsEditorState state_;
};
