// Parking and the park and test screens: the park screen (74) works on the
// fixtures of a set, or with no set on single DMX addresses of the shown
// output port; the scene park screen (80) parks a scene's levels. Parked
// addresses hold a fixed level whatever the playbacks do; the test levels
// are the output stage's direct levels, sent while test mode is on.
#pragma once

#include <cstdint>
#include <functional>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/park/park_screen_state.h"

namespace kelvo {
struct AddressPair;
}  // namespace kelvo

extern const ScreenKeys ParkScreenKeys, ParkSceneScreenKeys;

class CPark {
 public:
  explicit CPark(CConsoleContext& core) : core_(core) {}
  CPark(const CPark&) = delete;
  CPark& operator=(const CPark&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CPark& Of(CConsoleContext& core) { return core.Units.Get<CPark>(); }
  static const CPark& Of(const CConsoleContext& core) { return core.Units.Get<CPark>(); }

  // The output port the address mode shows, 0..3.
  std::uint32_t Port() const { return state_.Port; }
  // The set PARK DIMMER goes back to when the address mode is left.
  void SetPreviousSet(std::uint8_t set) { state_.PreviousSet = set; }

  // The help of the park screens' keys; 0 where the key's handler answers.
  std::uint16_t CommandKeyHelp(const InputEvent& event) const;
  std::uint16_t LevelKeyHelp(const InputEvent& event) const;
  std::uint16_t SetKeyHelp(const InputEvent& event) const;
  std::uint16_t StepKeyHelp(const InputEvent& event) const;

  // The keys of the park screen (74) and the scene park screen (80)
  // (screen_keys.cpp).
  MessageCode TakeTypedParkKey(InputEvent* event);
  MessageCode OnParkResetKey(InputEvent* event);
  MessageCode ParkSelection(InputEvent* event);
  MessageCode OnParkUKey(InputEvent* event);
  MessageCode ShowNextPort(InputEvent* event);
  MessageCode EnterParkScreenAgain(InputEvent* event);
  MessageCode OnParkSceneUKey(InputEvent* event);
  MessageCode ParkSceneSelection(InputEvent* event);
  MessageCode TakeTypedParkEntry(std::uint8_t code);
  bool ParkAddressMode() const { return core_.Selections.FixtureSet == kNoFixtureSet; }
  MessageCode SetParkFixtureSet(InputEvent* event);
  MessageCode ToggleParkAddressMode(InputEvent* event);
  MessageCode OnParkObjectNumber(InputEvent* event);
  MessageCode SelectParkAddresses(std::uint32_t number, std::uint32_t thru_end);
  MessageCode OnParkKeypad(InputEvent* event);
  MessageCode OnParkStepKey(InputEvent* event);
  MessageCode OnParkLevelKey(InputEvent* event);
  MessageCode OnParkWheel(InputEvent* event);
  MessageCode AdjustAddressTestLevels(std::int32_t delta);
  MessageCode OnParkTestKey(InputEvent* event);
  MessageCode OnParkCommandKey(InputEvent* event);
  MessageCode OpenParkScene(InputEvent* event);
  MessageCode OnParkReset(InputEvent* event);
  MessageCode SetParkSceneNumber(InputEvent* event);
  MessageCode OnParkSceneCommand(InputEvent* event);
  MessageCode OnParkSceneBack(InputEvent* event);
  void SelectProgrammedDimmerAddresses();
  void ClearTestLevels();
  void SetTestLevel(std::uint16_t address, std::uint8_t level);
  void SetTestMode(bool on);
  void WalkFixtureTest();
  // A patch working copy the address mode opened; closed when the address
  // mode or the park screens are left, never kept open behind them.
  MessageCode BeginParkPatchEdit();
  void CloseParkPatchEdit();

  // Selected DMX addresses park at their direct level (the selection is
  // cleared) or leave parking (it stays); 124 without a selection.
  MessageCode ParkSelectedAddresses();
  MessageCode UnparkSelectedAddresses();
  // After "ARE YOU SURE?": every park level, direct level and park bit gone.
  MessageCode UnparkAll();
  // The selected fixtures' Dimmer addresses park at the programmer's levels
  // (the selection is cleared) or leave parking (it stays); 124 without one.
  MessageCode ParkSelectedFixtures();
  MessageCode UnparkSelectedFixtures();

 private:
  void SelectDimmerCells();
  void ForEachSelectedAddressPair(
      const std::function<void(std::uint16_t cell, const kelvo::AddressPair&)>& f);

  CConsoleContext& core_;
  ParkScreenState state_;
};
