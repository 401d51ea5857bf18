// The chase step screen (12): walking a chase's steps, loading a step into
// the editor, its times, the start of a step copy, and ENTER or STORE,
// which store into the step while a store is under way and otherwise only
// load it. The chase screens open it as their step view.
#include "features/chases/chases.h"

#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"
#include "tables/help_texts.h"
#include "tables/panel_key_help.h"

namespace {

constexpr std::uint32_t kChaseType = 2;
constexpr std::uint32_t kStepType = 7;
constexpr std::int32_t kLastStep = 48;
constexpr std::int32_t kLastChase = 72;
constexpr std::uint32_t kClearEditorOption = 0x1000000;

}  // namespace

// The keys the object frame leaves to the screen (screen_keys.cpp). While a
// copy from the editor waits, the SET key grabs from the editor.
MessageCode CChases::StepSelectionKind(InputEvent* e) {
  if (GrabFromEditorWhileCopying()) return msg::Done;
  return OnSetKeyInStepScreen(e);
}

bool CChases::GrabFromEditorWhileCopying() {
  if (core_.Prompt.CopyMode != 1) return false;
  core_.Prompt.CopyMode = 3;
  core_.GoToMode(screen::kGrabFromEditor, 0, 1);
  return true;
}

// NEXT and PREV load the step they go to.
MessageCode CChases::StepAndLoadStep(InputEvent* e) {
  const MessageCode r = StepChaseStep(e);
  if (e->argument < 2 && msg::IsSuccess(r)) {
    if (const MessageCode loaded = LoadStepIntoEditor(0); msg::IsFailure(loaded)) return loaded;
  }
  return r;
}

// A U-key stores into the step while STORE is held or a store is under way.
MessageCode CChases::StoreStepOnUKey(InputEvent* e) {
  if (!core_.Keys->IsHeld(kFnStore, 0) && !core_.PanelKeys.StoreInProgress) return msg::Done;
  InputEvent store = *e;
  CStore::Of(core_).SetStoreEventArg(&store);
  const MessageCode r = core_.RunScreenHandler(screen::kChase, &store);
  if (core_.Services.Header->SystemFlags.load() & kClearEditorOption) CProgrammer::Of(core_).ClearEditor(true);
  return r;
}

MessageCode CChases::LoadViewedStep(InputEvent* e) { return LoadStepIntoEditor(e->argument); }

MessageCode CChases::RunStepScreenKey(InputEvent* e) { return core_.RunScreenHandler(screen::kChaseStep, e); }

// The step screen's keys that load the step into the editor, once the object
// frame leaves them to the screen.
std::uint16_t CChases::StepKeyHelp(const InputEvent& e) const {
  if (!FrameLeavesKeyToScreen()) return 0;
  switch (e.code) {
    case kFnView: return e.argument == 0 ? kHelpFreezeAndInsert : kHelpFreezeAndClear;
    case kFnPrevNext: return e.argument < 2 ? kHelpFreezeAndInsert : 0;
    case kFnSelectionKind: return core_.Prompt.CopyMode == 1 ? kKeyTaken : kHelpFreezeAndClear;
    case kFnEnter:
    case kFnStore:
      // With a store under way they store, as the chase screen's STORE does.
      if (core_.PanelKeys.StoreInProgress) return kKeyTaken;
      return e.argument == 0 ? kHelpFreezeAndInsert : kHelpFreezeAndClear;
    // The chase screen's keys.
    case kFnMore: return kHelpChaseAdvanced;
    case kFnStep:
    case kFnStepAlt: return ChaseOpeningHelp(kHelpStep);
    default: return 0;
  }
}

// NEXT and PREV go to the next step that exists; + and - add to and take
// from the number selection.
MessageCode CChases::StepChaseStep(InputEvent* e) {
  if (e->argument >= 2) {
    // + and - outside a single-level selection do nothing here, and the
    // message line keeps what it shows.
    static_cast<void>(core_.OnNumberPlusMinusKey(e));
    return msg::KeepMessage;
  }
  const std::int32_t step = core_.NumberOnCurrentLevel();
  const std::int32_t chase = core_.NumberOnLevel(1);
  if (!InRange(step, 1, kLastStep) || chase < 1 || core_.Services.Directory == nullptr) return msg::NoSelection;
  const std::int32_t direction = e->argument == 1 ? 1 : -1;
  for (std::int32_t s = step + direction; InRange(s, 1, kLastStep); s += direction) {
    const std::uint32_t key = PagedNumber(static_cast<std::uint32_t>(chase), static_cast<std::uint32_t>(s));
    if (core_.Services.Directory->FindObject(CObjectDirectory::kChaseStep, 0, key) == kNoHandle) continue;
    if (core_.Modes.CurrentMode.load() == screen::kView) CProgrammer::Of(core_).ClearEditor(true);
    // The step stepped to is the one chosen now: what acts on the chosen
    // steps (the times, the line) must not reach the one left.
    core_.NumberSelection.Clear();
    return SelectChaseStep(s);
  }
  return msg::IllegalNumber;
}

MessageCode CChases::SelectChaseStep(std::int32_t n) {
  if (n >= 0) core_.PutOnCurrentLevel(n);
  const std::int32_t step = core_.NumberOnCurrentLevel();
  if (!InRange(step, 1, kLastStep)) return msg::IllegalNumber;
  // A step picked to insert at stays the chase's insert position until it
  // is stored here.
  const std::int32_t chase = core_.NumberOnLevel(1);
  if (core_.Prompt.InsertStep && core_.Modes.CurrentMode.load() == screen::kChaseStep && InRange(chase, 1, kLastChase))
    CStore::Of(core_).SetPendingStep(ChaseStepRef{static_cast<std::uint32_t>(chase), static_cast<std::uint32_t>(step)});
  return CObjects::Of(core_).OpenStepForEdit();
}

MessageCode CChases::ViewChaseStep(std::uint32_t step) {
  if (!InRange(core_.NumberOnLevel(1), 1, kLastChase) || step > kLastStep) return msg::IllegalNumber;
  core_.GoToMode(screen::kChaseStep, 0, 1);
  core_.Path.CurrentLevel = 2;
  core_.Path.ObjectTypes[2] = kStepType;
  // A view inserts nothing.
  core_.Prompt.InsertStep = 0;
  if (step == 0) {
    core_.PutOnCurrentLevel(-1);
  } else {
    const MessageCode r = SelectChaseStep(static_cast<std::int32_t>(step));
    if (msg::IsFailure(r)) return r;
  }
  return LoadStepIntoEditor(0);
}

MessageCode CChases::OnSetKeyInStepScreen(InputEvent* e) {
  if (const MessageCode r = LoadStepIntoEditor(1); msg::IsFailure(r)) return r;
  return core_.OnSelectionKindKey(e);
}

// The step into the editor: argument 1 freezes the playbacks first (not in
// blind) and clears the editor; 0 adds to it or replaces it by the
// add-to-editor flag.
MessageCode CChases::LoadStepIntoEditor(std::uint32_t argument) {
  CObjects::Of(core_).FreezeForView(argument == 1);
  const std::int32_t chase = core_.NumberOnLevel(1);
  const std::int32_t step = core_.NumberOnLevel(2) >= 0 ? core_.NumberOnLevel(2) : 1;
  if (chase < 1 || core_.Services.Directory == nullptr) return msg::Done;
  const ObjectHandle h = core_.Services.Directory->FindObject(
      CObjectDirectory::kChaseStep, 0, PagedNumber(static_cast<std::uint32_t>(chase), static_cast<std::uint32_t>(step)));
  if (h == kNoHandle) return msg::Done;
  if (const MessageCode r = CObjects::Of(core_).LoadViewedLook(h, CObjects::Of(core_).AddToEditor()); msg::IsFailure(r))
    return r;
  return msg::Done;
}

MessageCode CChases::OpenStepTime(InputEvent*) {
  if (!InRange(core_.NumberOnLevel(2), 1, kLastStep)) return msg::IllegalKey;
  if (const MessageCode r = CObjects::Of(core_).OpenStepForEdit(); msg::IsFailure(r)) return r;
  core_.GoToMode(screen::kStepTimes, 0, 1);
  BeginTimeEdit();
  return msg::Done;
}

// Argument 1 of the variant copies from the editor.
MessageCode CChases::StartStepCopy(InputEvent* e) {
  return CObjectTransfer::Of(core_).StartCopyFromScreen(e, kLastStep, screen::kMoveSceneIntoStep, screen::kCopySceneIntoStep, kChaseType);
}

MessageCode CChases::OnStepScreenBack(InputEvent*) {
  if (core_.NumberOnCurrentLevel() >= 0) {
    core_.PutOnCurrentLevel(-1);
    return msg::Done;
  }
  return core_.GoBack();
}

// Without a store under way ENTER and STORE load the step; with one they
// store into it as the chase screen's STORE does.
MessageCode CChases::StoreOrLoadStep(InputEvent* e) {
  if (!core_.PanelKeys.StoreInProgress) return LoadStepIntoEditor(e->argument);
  InputEvent store = *e;
  CStore::Of(core_).SetStoreEventArg(&store);
  const MessageCode r = core_.RunScreenHandler(screen::kChase, &store);
  if (r == msg::StepUpdated) CProgrammer::Of(core_).ClearEditor(true);
  if (!msg::IsSuccess(r)) return r;
  if (!core_.Flags.EditFlag) {
    core_.GoToMode(screen::kMain, 0, 1);
  }
  if (core_.Services.Header->SystemFlags.load() & kClearEditorOption) CProgrammer::Of(core_).ClearEditor(true);
  return r;
}
