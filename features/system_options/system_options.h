// The system options screens: the options menu (137), behaviour toggles
// (138), defaults (139) with their editors (142..146, 150, 151), tools (140),
// the clock (149) and clearing the memory (152). Every setting lives in the
// show header; the operations that write one check the right themselves, so
// no road around a key handler writes without it.
#pragma once

#include <cstdint>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/system_options/option_screens_state.h"

class CSystemOptions {
 public:
  explicit CSystemOptions(CConsoleContext& core) : core_(core) {}
  CSystemOptions(const CSystemOptions&) = delete;
  CSystemOptions& operator=(const CSystemOptions&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CSystemOptions& Of(CConsoleContext& core) { return core.Units.Get<CSystemOptions>(); }
  static const CSystemOptions& Of(const CConsoleContext& core) { return core.Units.Get<CSystemOptions>(); }

  // What the command line and the info panels show of the screens.
  std::uint32_t EditedTime() const { return state_.EditedTime; }
  std::uint8_t ClockField() const { return state_.ClockField; }

  MessageCode OnSystemOptionsKey(InputEvent* event);
  MessageCode OnOptionTimeWheel(InputEvent* event);
  MessageCode TypeOptionTime(InputEvent* event);
  MessageCode RunSystemOption(std::uint32_t option);
  // The help of an option key (and of SYS RATE, option 5) in help mode.
  std::uint16_t OptionKeyHelp(const InputEvent& event) const;
  MessageCode StoreEditedTime();
  MessageCode LeaveOptionScreen();
  void ForgetObjectTimeEdits();
  MessageCode OnBehaviorKey(InputEvent* event);
  MessageCode ToggleBehaviorOption(std::uint32_t option);
  MessageCode OnDefaultsKey(InputEvent* event);
  MessageCode OpenDefaultsOption(std::uint32_t option);
  MessageCode OnToolsKey(InputEvent* event);
  MessageCode RunToolsOption(std::uint32_t option);
  MessageCode OnHomeSceneKey(InputEvent* event);
  MessageCode SetHomeScene(std::uint32_t n);
  MessageCode ClearHomeScene();
  MessageCode TakeHomeScene(std::uint32_t n);  // kNone32 none
  MessageCode OnChasePatternKey(InputEvent* event);
  MessageCode SetDefaultChasePattern(std::uint32_t pattern);
  MessageCode OnDefaultCurveKey(InputEvent* event);
  MessageCode SetDefaultCurve(std::uint32_t n);
  MessageCode OnObjectTimeKey(InputEvent* event);
  MessageCode ChooseObjectTimeKind(std::uint32_t option);
  MessageCode OnClockKey(InputEvent* event);
  MessageCode OnClockWheel(InputEvent* event);
  MessageCode OnClockKeypad(InputEvent* event);
  MessageCode NextClockField();
  // Moves the console's clock so that the field (0 hour, 1 minute) reads
  // `value`; false, and nothing changed, for a value the field cannot take.
  bool SetClockField(std::uint32_t field, std::int32_t value);
  // The console's local time: the machine's plus the Set Clock offset.
  void ConsoleLocalTime(int& hour, int& minute) const;
  MessageCode OnStoreOptionsKey(InputEvent* event);
  MessageCode OnLibraryStoreOptionsKey(InputEvent* event);
  MessageCode OnClearMemoryKey(InputEvent* event);
  MessageCode ClearMemory(std::uint32_t argument);
  // The setup menu's handler, where every setup screen's chain ends.
  MessageCode SetupMenuFallback(InputEvent* event);

 private:
  CConsoleContext& core_;
  OptionScreensState state_;
};
