// Group faders: a group on an object fader plays as a temporary scene
// 240 + n that holds the group's fixtures at full.
#include "features/fader_input/fader_input.h"

#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/fixture_selection.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"

namespace {
constexpr std::uint32_t kGroupSceneBase = 240;
constexpr std::uint32_t kKindScene = 1;
constexpr std::uint8_t kUpdate = 0x02;
constexpr std::uint8_t kNoQuestion = 0x20;
constexpr std::uint32_t kAnyBank = 9999;
}  // namespace

MessageCode CFaderInput::MakeGroupScene(std::uint32_t& number, std::uint32_t& kind) {
  if (core_.Services.Rig == nullptr) return msg::Error;
  if (!groupSelection_) groupSelection_ = std::make_unique<kelvo::CFixtureCellSelection>(*core_.Services.Rig, false);
  kelvo::CFixtureCellSelection& selection = *groupSelection_;
  selection.ResizeToRig();
  selection.Clear(false);
  const MessageCode selected = CObjects::Of(core_).SelectGroup(number, false, true, false, &selection);
  if (!msg::IsSuccess(selected)) return selected;
  // The scene is built in the alternate array, which may hold a GRAB waiting
  // to be pasted: it is set aside and comes back once the scene is stored.
  kelvo::ParamValueArray& alternate = CProgrammer::Of(core_).AlternateArray();
  kelvo::ParamValueArray grabbed;
  if (grabbed.Init(static_cast<std::uint16_t>(alternate.Count()), nullptr) != msg::Done && alternate.Count() != 0)
    return msg::OutOfMemory;
  grabbed.CopyFrom(alternate);
  alternate.Clear();
  const MessageCode lit = CProgrammer::Of(core_).SetSelectedIntensity(kelvo::kCodeDimmer, 65535, true, &selection);
  if (msg::IsFailure(lit)) {
    selection.Clear(false);
    alternate.CopyFrom(grabbed);
    return lit;
  }
  number += kGroupSceneBase;
  kind = kKindScene;
  std::uint8_t& options = CStore::Of(core_).StoreOptionsByte();
  const std::uint8_t kept = options;
  options = static_cast<std::uint8_t>((options | kNoQuestion) & ~kUpdate);
  const MessageCode stored = CStore::Of(core_).StoreCore(kKindScene, 0, kAnyBank, number, false, &selection, &alternate);
  selection.Clear(false);
  options = kept;
  alternate.CopyFrom(grabbed);
  if (msg::IsFailure(stored)) return stored;
  return msg::Done;
}

// The scenes lie above the numbers a scene may be stored or deleted under by
// hand, so they go as looks.
void CFaderInput::DeleteGroupScenes() {
  if (core_.Services.Directory == nullptr) return;
  const std::uint32_t first = core_.PageBytes.Page * core_.PageItemCount();
  // Most of the page's group scenes were never made and are not found; one
  // that cannot go now is tried again the next time the home screen
  // releases its playbacks.
  for (std::uint32_t i = 1; i <= 96; ++i)
    static_cast<void>(CObjectTransfer::Of(core_).DeleteLook(first + i + kGroupSceneBase));
}
