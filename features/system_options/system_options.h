// The system options screens: the options menu (137), behaviour toggles
// (138), defaults (139) with their editors (142..146, 150, 151), tools (140),
// the clock (149) and clearing the memory (152). Every setting lives in the
// show header; the operations that write one check the right themselves, so
// no road around a key handler writes without it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/system_options/option_screens_state.h"
#include "tables/screen_records.h"

extern const ScreenKeys SystemOptionsScreenKeys, BehaviorScreenKeys, DefaultsScreenKeys, ToolsScreenKeys,
    HomeSceneScreenKeys, DefaultChasePatternScreenKeys, DefaultCurveScreenKeys, ObjectTimesScreenKeys, ClockScreenKeys,
    StoreOptionsScreenKeys, LibraryStoreOptionsScreenKeys, ClearSystemScreenKeys;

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

  // The keys of the screens (screen_keys.cpp).
  MessageCode RunSystemOptionKey(InputEvent* event);
  MessageCode StoreEditedTimeKey(InputEvent* event);
  MessageCode LeaveOptionScreenKey(InputEvent* event);
  MessageCode GoBackKey(InputEvent* event);
  MessageCode TakeKey(InputEvent* event);
  MessageCode ToggleBehaviorOptionKey(InputEvent* event);
  MessageCode ToggleTipAtStartKey(InputEvent* event);
  MessageCode OpenDefaultsOptionKey(InputEvent* event);
  MessageCode RunToolsOptionKey(InputEvent* event);
  MessageCode RunScriptKey(InputEvent* event);
  MessageCode SetHomeSceneKey(InputEvent* event);
  MessageCode ClearHomeSceneKey(InputEvent* event);
  MessageCode SetDefaultChasePatternKey(InputEvent* event);
  MessageCode SetDefaultCurveKey(InputEvent* event);
  MessageCode ChooseObjectTimeKindKey(InputEvent* event);
  // Every other key of the object times screen: the options menu's, with
  // the time edited for the chosen kind kept.
  MessageCode EditObjectTimeKey(InputEvent* event);
  // The same for a key the screen hands on (ScreenKeys::others).
  MessageCode EditObjectTimeThenHandOn(InputEvent* event, screen::Id from);
  MessageCode ToggleStoreOptionKey(InputEvent* event);
  MessageCode OpenLibraryStoreOptionsKey(InputEvent* event);
  MessageCode ToggleLibraryStoreOptionKey(InputEvent* event);
  MessageCode ClearMemoryKey(InputEvent* event);
  MessageCode OnOptionTimeWheel(InputEvent* event);
  MessageCode TypeOptionTime(InputEvent* event);
  MessageCode RunSystemOption(std::uint32_t option);
  // The help of an option key (and of SYS RATE, option 5) in help mode.
  std::uint16_t OptionKeyHelp(const InputEvent& event) const;
  MessageCode StoreEditedTime();
  MessageCode LeaveOptionScreen();
  void ForgetObjectTimeEdits();
  MessageCode ToggleBehaviorOption(std::uint32_t option);
  MessageCode OpenDefaultsOption(std::uint32_t option);
  MessageCode RunToolsOption(std::uint32_t option);
  MessageCode SetHomeScene(std::uint32_t n);
  MessageCode ClearHomeScene();
  MessageCode TakeHomeScene(std::uint32_t n);  // kNone32 none
  MessageCode SetDefaultChasePattern(std::uint32_t pattern);
  MessageCode SetDefaultCurve(std::uint32_t n);
  MessageCode ChooseObjectTimeKind(std::uint32_t option);
  MessageCode OnClockWheel(InputEvent* event);
  MessageCode OnClockKeypad(InputEvent* event);
  MessageCode NextClockField();
  MessageCode NextClockFieldKey(InputEvent* event);
  // Moves the console's clock so that the field (0 hour, 1 minute) reads
  // `value`; false, and nothing changed, for a value the field cannot take.
  bool SetClockField(std::uint32_t field, std::int32_t value);
  // The console's local time: the machine's plus the Set Clock offset.
  void ConsoleLocalTime(int& hour, int& minute) const;
  MessageCode ClearMemory(std::uint32_t argument);

 private:
  CConsoleContext& core_;
  OptionScreensState state_;
};

// The help of the bank keys and of the U-keys where a setup screen hands
// them on to the common keys (the U-keys flash the playbacks there).
std::uint16_t BankKeyHelpOnSetup(const CConsoleContext& core, const InputEvent& event);
std::uint16_t UKeyHelpOnSetup(const CConsoleContext& core, const InputEvent& event);
