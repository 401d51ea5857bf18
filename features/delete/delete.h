// DELETE: the command on the object path, the delete screen that names the
// kind (100), the kinds' number screens (101 to 109) and the DMX and fixture
// address screens (110, 111). The user is asked before anything goes, twice
// for the show's home scene. The objects themselves go by the core's delete
// operations; this unit keeps no state of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "controller/console_context.h"
#include "engine/input_event.h"

// The keys of the delete screens (screen_keys.cpp): 100 the kind, 101 to 109
// the kinds' numbers, 110 and 111 the DMX and fixture addresses.
extern const ScreenKeys DeleteScreenKeys, DeleteSceneScreenKeys, DeleteChaseScreenKeys, DeleteGroupScreenKeys,
    DeleteLibraryScreenKeys, DeleteEffectScreenKeys, DeleteQlistScreenKeys, DeleteSnapScreenKeys,
    DeleteCueScreenKeys, DeleteStepScreenKeys, DeleteDmxAddressScreenKeys, DeleteFixtureAddressScreenKeys;

class CDelete {
 public:
  using DeleteAction = MessageCode (CDelete::*)(InputEvent*);

  explicit CDelete(CConsoleContext& core) : core_(core) {}
  CDelete(const CDelete&) = delete;
  CDelete& operator=(const CDelete&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CDelete& Of(CConsoleContext& core) { return core.Units.Get<CDelete>(); }
  static const CDelete& Of(const CConsoleContext& core) { return core.Units.Get<CDelete>(); }

  // ---- The screens' keys (screen_keys.cpp) ----
  // 100: the kind to delete.
  MessageCode DeleteTargetScene(InputEvent* event);
  MessageCode DeleteTargetChase(InputEvent* event);
  MessageCode DeleteTargetGroup(InputEvent* event);
  MessageCode DeleteTargetLibrary(InputEvent* event);
  MessageCode DeleteTargetEffect(InputEvent* event);
  MessageCode DeleteTargetQlist(InputEvent* event);
  MessageCode DeleteTargetSnap(InputEvent* event);
  MessageCode DeleteTargetBank(InputEvent* event);
  MessageCode DeleteTargetQlistAndGo(InputEvent* event);
  MessageCode DeletePlaybackKey(InputEvent* event);
  MessageCode DeleteTargetPatch(InputEvent* event);
  MessageCode DeleteTargetSetPatch(InputEvent* event);
  // 101 to 109: the numbers of the kind; an object-number key deletes its
  // number, ENTER and DELETE the numbers chosen.
  MessageCode TakeTypedDeleteNumber(InputEvent* event);
  template <DeleteAction Delete>
  MessageCode DeleteNumberKey(InputEvent* event) { return DeleteByNumberKey(event, Delete); }
  template <DeleteAction Delete>
  MessageCode DeleteChosenKey(InputEvent* event) { return DeleteChosenNumbers(event, Delete); }
  MessageCode DeleteStepOfLevelChase(InputEvent* event);
  MessageCode DeleteCueOfLevelQlist(InputEvent* event);
  // 110 and 111: the addresses.
  MessageCode TakeTypedDmxAddress(InputEvent* event);
  MessageCode TakeTypedFixture(InputEvent* event);
  MessageCode ClearChosenAddresses(InputEvent* event);
  MessageCode SelectFixturesOfKey(InputEvent* event);

  // ---- Operations other screens call ----
  // DELETE on the object path: the type from the path, the numbers from the
  // number selection or the level.
  MessageCode DeleteCommand(InputEvent* event);
  // DELETE with a playback select key: what the playback holds.
  MessageCode DeletePlaybackObject(InputEvent* event);
  // The number screens' deletes: every number taken must be one the kind
  // can delete.
  MessageCode DeleteSceneNumber(InputEvent* event);
  MessageCode DeleteChaseNumber(InputEvent* event);
  MessageCode DeleteGroupNumber(InputEvent* event);
  MessageCode DeleteLibraryNumber(InputEvent* event);
  MessageCode DeleteEffectNumber(InputEvent* event);
  MessageCode DeleteQlistNumber(InputEvent* event);
  MessageCode DeleteSnapNumber(InputEvent* event);
  MessageCode DeleteCueNumber(InputEvent* event);
  MessageCode DeleteStepNumber(InputEvent* event);

  // ---- Help (screen_keys.cpp's rows) ----
  // DELETE, ENTER and the number keys: the text of the kind on the level.
  std::uint16_t DeleteKeyHelp(const InputEvent& event) const;
  // A playback select key on screen 100: the text of what it would delete.
  std::uint16_t PlaybackKeyHelp(const InputEvent& event) const;

 private:
  // The command (delete_command.cpp).
  bool ObjectIsOnPlayback(std::uint32_t type, std::uint32_t number) const;
  bool AnyStored(std::uint32_t type, const std::vector<std::uint32_t>& numbers) const;
  std::uint32_t DeleteKey(std::uint32_t type, std::uint32_t number) const;
  MessageCode DeleteOne(std::uint32_t type);

  // The screens (delete_screens.cpp).
  MessageCode ChooseDeleteTarget(std::uint32_t type, screen::Id screen);
  MessageCode DeleteTargetLibraryBank(std::uint32_t bank);
  MessageCode DeleteTargetCue();
  MessageCode DeleteTargetStep();
  MessageCode DeleteNumbersOnScreen(InputEvent* event, bool (*accepted)(std::uint32_t), MessageCode refused);
  MessageCode DeleteByNumberKey(InputEvent* event, DeleteAction action);
  MessageCode DeleteChosenNumbers(InputEvent* event, DeleteAction action);
  bool TypedBeforeAddressKey(const InputEvent& event) const;

  CConsoleContext& core_;
};
