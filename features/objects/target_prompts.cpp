// The target prompts of MOVE (screens 20 to 27) and COPY (31 to 38): the
// sources are chosen already; AT, then a number (typed or a U-key) names the
// target, and ENTER or STORE runs the move or copy.
#include "features/objects/objects.h"

#include "features/object_transfer/object_transfer.h"
#include "renderer/display_page.h"
#include "tables/screen_records.h"

namespace {

bool IsStepScreen(screen::Id screen) { return screen == screen::kMoveSceneIntoStep || screen == screen::kMoveStep || screen == screen::kCopySceneIntoStep || screen == screen::kCopyStep; }
bool IsTargetPrompt(screen::Id screen) { return (screen >= screen::kMoveScene && screen <= screen::kMoveStep) || (screen >= screen::kCopyScene && screen <= screen::kCopyStep); }

// The screen BACK returns to: the kind's own object screen.
screen::Id KindScreenOf(screen::Id screen) {
  if (IsStepScreen(screen)) return screen::kChaseStep;
  switch (screen) {
    case screen::kMoveScene: case screen::kCopyScene: return screen::kScene;
    case screen::kMoveChase: case screen::kCopyChase: return screen::kChase;
    case screen::kMoveSnap: case screen::kCopySnap: return screen::kSnap;
    case screen::kMoveLibrary: case screen::kCopyLibrary: return screen::kLibrary;
    case screen::kMoveEffect: case screen::kCopyEffect: return screen::kEffect;
    case screen::kMoveGroup: case screen::kCopyGroup: return screen::kGroup;
    default: return screen::kMain;
  }
}

}  // namespace

MessageCode CObjects::TargetAt(InputEvent*) {
  // The command line reads "To" from here on. A number typed before AT is
  // the target as it stands; digits typed after AT name it anew.
  core_.Prompt.AtFlag = 1;
  core_.Prompt.CopyTarget = 1;
  core_.EndTypedNumber();
  return msg::Done;
}

// ENTER and STORE run the move or copy to the number typed after AT.
MessageCode CObjects::RunTypedTarget(InputEvent* e) {
  const screen::Id screen = core_.Modes.CurrentMode.load();
  const bool typed = core_.Entry.TypedNumber != keypad::kNoNumber;
  if (screen == screen::kMoveSnap && !core_.Prompt.AtFlag) core_.ClearTypedNumber();
  if (!core_.Prompt.AtFlag || !typed) return msg::Done;
  const std::uint32_t target = core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  return RunTargetOnce(screen, e, target);
}

MessageCode CObjects::RunUKeyTarget(InputEvent* e) {
  const screen::Id screen = core_.Modes.CurrentMode.load();
  core_.SetTypedNumber(static_cast<std::uint16_t>(e->argument));
  // Copying chases needs no AT: the U-key names the target at once.
  if (!core_.Prompt.AtFlag && screen != screen::kCopyChase) return msg::Done;
  core_.ClearTypedNumber();
  return RunTargetOnce(screen, e, e->argument);
}

MessageCode CObjects::LeaveTargetPrompt(InputEvent*) {
  core_.ClearTypedNumber();
  core_.Prompt.AtFlag = 0;
  core_.Prompt.CopyTarget = 0;
  core_.GoToMode(KindScreenOf(core_.Modes.CurrentMode.load()), 0, 1);
  return msg::Done;
}

// A target names one copy or move: the next one waits for its own AT and
// its own COPY or MOVE. A target that leads on to the next prompt (a chase,
// then its step) keeps them.
MessageCode CObjects::RunTargetOnce(screen::Id screen, InputEvent* e, std::uint32_t target) {
  const MessageCode r = RunTargetPrompt(screen, e, target);
  if (!IsTargetPrompt(core_.Modes.CurrentMode.load())) {
    core_.Prompt.AtFlag = 0;
    core_.Prompt.CopyTarget = 0;
    core_.Prompt.CopyMode = 0;
  }
  return r;
}

MessageCode CObjects::RunTargetPrompt(screen::Id screen, InputEvent* e, std::uint32_t target) {
  const bool scenes_on_level = core_.LevelType() == kObjScene;
  // These objects have whole numbers, whatever a cue stored before named.
  core_.Dispatch.ClearCueNumberMessage();
  CObjectTransfer& transfer = CObjectTransfer::Of(core_);
  switch (screen) {
    case screen::kMoveScene: return transfer.MoveScenes(target);
    case screen::kMoveChase: return transfer.MoveChases(target);
    case screen::kMoveSnap: return transfer.MoveSnaps(target);
    case screen::kMoveLibrary: return transfer.MoveLibraries(target);
    case screen::kMoveEffect: return transfer.MoveEffects(target);
    case screen::kMoveGroup: return transfer.MoveGroups(target);
    case screen::kMoveSceneIntoStep: return e->code == kFnUKey ? transfer.CopyScenesIntoSteps(target) : transfer.MoveSceneIntoStep(target);
    case screen::kMoveStep: return scenes_on_level ? transfer.MoveScenesIntoSteps(target) : transfer.MoveSteps(target);
    case screen::kCopyScene: {
      // Only the copy begun on the scene screen is finished here.
      if (core_.Prompt.CopyMode == 0) return msg::Done;
      const MessageCode r = transfer.CopyScenes(target);
      core_.Prompt.CopyMode = 0;
      core_.Flags.EditFlag = 0;
      return r;
    }
    case screen::kCopyChase: return transfer.CopyChases(target);
    case screen::kCopySnap: return transfer.CopySnaps(target);
    case screen::kCopyLibrary: return transfer.CopyLibraries(target);
    case screen::kCopyEffect: return transfer.CopyEffects(target);
    case screen::kCopyGroup: return transfer.CopyGroups(target);
    case screen::kCopySceneIntoStep: return transfer.CopyScenesIntoSteps(target);
    case screen::kCopyStep: return scenes_on_level ? transfer.CopyScenesIntoSteps(target) : transfer.CopySteps(target);
    default: return msg::IllegalKey;
  }
}

// Every key the prompt does not take drops the typed number and has its
// common meaning.
MessageCode CObjects::OnTargetPromptOtherKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return core_.CommonKeyHandler(e);
}

// The keys the scene prompts take beside the target: GRAB names the scenes
// on stage as the source, CHASE after AT copies into a chase's steps.
MessageCode CObjects::GrabSceneSource(InputEvent*) { return CObjectTransfer::Of(core_).CopyScenes(0); }

MessageCode CObjects::SceneTargetChase(InputEvent* e) {
  if (!core_.Prompt.AtFlag) return OnTargetPromptOtherKey(e);
  return CObjectTransfer::Of(core_).ChooseChaseCopySourceAlt();
}

// STEP after a typed number copies the scenes into the steps from there on.
MessageCode CObjects::CopyScenesIntoTypedStep(InputEvent* e) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return OnTargetPromptOtherKey(e);
  const std::uint32_t step = core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  return CObjectTransfer::Of(core_).CopyScenesIntoSteps(step);
}
