// Group faders: a group on an object fader plays as a temporary scene
// 240 + n that holds the group's fixtures at full.
#include "controller/console_core.h"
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

MessageCode CConsoleCore::MakeGroupScene(std::uint32_t& number, std::uint32_t& kind) {
  if (Rig == nullptr) return msg::Error;
  if (!GroupFaderSelection) GroupFaderSelection = std::make_unique<kelvo::CFixtureCellSelection>(*Rig, false);
  kelvo::CFixtureCellSelection& selection = *GroupFaderSelection;
  selection.ResizeToRig();
  selection.Clear(false);
  const MessageCode selected = SelectGroup(number, false, true, false, &selection);
  if (selected > msg::Done) return selected;
  // The scene is built in the alternate array, which may hold a GRAB waiting
  // to be pasted: it is set aside and comes back once the scene is stored.
  kelvo::ParamValueArray grabbed;
  if (grabbed.Init(static_cast<std::uint16_t>(Editor.Alternate.Count()), nullptr) != msg::Done &&
      Editor.Alternate.Count() != 0)
    return msg::OutOfMemory;
  grabbed.CopyFrom(Editor.Alternate);
  Editor.Alternate.Clear();
  SetSelectedIntensity(kelvo::kCodeDimmer, 65535, true, &selection);
  number += kGroupSceneBase;
  kind = kKindScene;
  std::uint8_t& options = StoreOptionsByte();
  const std::uint8_t kept = options;
  options = static_cast<std::uint8_t>((options | kNoQuestion) & ~kUpdate);
  StoreCore(kKindScene, 0, kAnyBank, number, false, &selection, &Editor.Alternate);
  selection.Clear(false);
  options = kept;
  Editor.Alternate.CopyFrom(grabbed);
  return msg::Done;
}

// The scenes lie above the numbers a scene may be stored or deleted under by
// hand, so they go as looks.
MessageCode CConsoleCore::DeleteGroupScenes() {
  if (Directory == nullptr) return msg::Done;
  const std::uint32_t first = PageBytes.Page * PageItemCount();
  for (std::uint32_t i = 1; i <= 96; ++i) DeleteLook(first + i + kGroupSceneBase);
  return msg::Done;
}
