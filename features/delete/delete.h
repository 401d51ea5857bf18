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

class CDelete {
 public:
  explicit CDelete(CConsoleContext& core) : core_(core) {}
  CDelete(const CDelete&) = delete;
  CDelete& operator=(const CDelete&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CDelete& Of(CConsoleContext& core) { return core.Units.Get<CDelete>(); }
  static const CDelete& Of(const CConsoleContext& core) { return core.Units.Get<CDelete>(); }

  // ---- The screens' handlers ----
  // 100 the kind, 101 to 109 the numbers, 110 and 111 the DMX and fixture
  // addresses.
  [[nodiscard]] MessageCode OnDeleteKindScreenKey(InputEvent* event);
  [[nodiscard]] MessageCode OnDeleteNumberScreenKey(InputEvent* event);
  [[nodiscard]] MessageCode OnDeleteAddressScreenKey(InputEvent* event);

  // ---- Operations other screens call ----
  // DELETE on the object path: the type from the path, the numbers from the
  // number selection or the level.
  [[nodiscard]] MessageCode DeleteCommand(InputEvent* event);
  // DELETE with a playback select key: what the playback holds.
  [[nodiscard]] MessageCode DeletePlaybackObject(InputEvent* event);
  // The number screens' deletes: every number taken must be one the kind
  // can delete.
  [[nodiscard]] MessageCode DeleteSceneNumber(InputEvent* event);
  [[nodiscard]] MessageCode DeleteChaseNumber(InputEvent* event);
  [[nodiscard]] MessageCode DeleteGroupNumber(InputEvent* event);
  [[nodiscard]] MessageCode DeleteLibraryNumber(InputEvent* event);
  [[nodiscard]] MessageCode DeleteEffectNumber(InputEvent* event);
  [[nodiscard]] MessageCode DeleteQlistNumber(InputEvent* event);
  [[nodiscard]] MessageCode DeleteSnapNumber(InputEvent* event);
  [[nodiscard]] MessageCode DeleteCueNumber(InputEvent* event);
  [[nodiscard]] MessageCode DeleteStepNumber(InputEvent* event);
  [[nodiscard]] MessageCode DeleteCueNumberAndRelink(InputEvent* event);

 private:
  // The command (delete_command.cpp).
  bool ObjectIsOnPlayback(std::uint32_t type, std::uint32_t number) const;
  bool AnyStored(std::uint32_t type, const std::vector<std::uint32_t>& numbers) const;
  std::uint32_t DeleteKey(std::uint32_t type, std::uint32_t number) const;
  [[nodiscard]] MessageCode DeleteOne(std::uint32_t type);

  // The screens (delete_screens.cpp).
  MessageCode ChooseDeleteTarget(std::uint32_t type, screen::Id screen);
  [[nodiscard]] MessageCode DeleteTargetScene();
  [[nodiscard]] MessageCode DeleteTargetChase();
  [[nodiscard]] MessageCode DeleteTargetGroup();
  [[nodiscard]] MessageCode DeleteTargetLibrary();
  [[nodiscard]] MessageCode DeleteTargetEffect();
  MessageCode DeleteTargetQlist();
  [[nodiscard]] MessageCode DeleteTargetSnap();
  [[nodiscard]] MessageCode DeleteTargetLibraryBank(std::uint32_t bank);
  [[nodiscard]] MessageCode DeleteTargetQlistAndGo(InputEvent* event);
  [[nodiscard]] MessageCode DeleteTargetCue();
  [[nodiscard]] MessageCode DeleteTargetStep();
  [[nodiscard]] MessageCode DeleteNumbersOnScreen(InputEvent* event, bool (*accepted)(std::uint32_t), MessageCode refused);
  [[nodiscard]] MessageCode DeleteTargetPatch(InputEvent* event);
  [[nodiscard]] MessageCode DeleteTargetSetPatch(InputEvent* event);
  [[nodiscard]] MessageCode DeleteStepOfLevelChase();
  [[nodiscard]] MessageCode DeleteCueOfLevelQlist();

  CConsoleContext& core_;
};
