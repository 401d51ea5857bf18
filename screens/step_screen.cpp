// The chase step screen (12): walking a chase's steps, loading a step into
// the editor, its times, the start of a step copy, and ENTER or STORE,
// which store into the step while a store is under way and otherwise only
// load it. The chase screens open it as their step view.
#include "controller/console_core.h"
#include "screens/copy_start.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/mode_table.h"

namespace {

constexpr std::uint32_t kChaseType = 2;
constexpr std::uint32_t kStepType = 7;
constexpr std::int32_t kLastStep = 48;
constexpr std::int32_t kLastChase = 72;
constexpr std::uint32_t kChaseScreen = 7;
constexpr std::uint32_t kStepScreen = 12;
constexpr std::uint32_t kViewScreen = 119;
constexpr std::uint32_t kGrabScreen = 117;
constexpr std::uint32_t kClearEditorOption = 0x1000000;
constexpr MessageCode kStepUpdated = 6;
constexpr std::size_t kHelpViewAdd = 72, kHelpViewSolo = 73;

}  // namespace

MessageCode CConsoleCore::OnStepScreenKey(InputEvent* e) {
  return RunObjectScreen(e, HandlerOf<&CConsoleCore::StepScreenKeys>);
}

MessageCode CConsoleCore::StepScreenKeys(InputEvent* e) {
  switch (e->code) {
    case kFnSelectionKind:
      if (Store.CopyMode == 1) {
        Store.CopyMode = 3;
        return GoToMode(kGrabScreen, 0, 1);
      }
      return OnSetKeyInStepScreen(e);
    case kFnPlaybackSelect: return OnStorePlaybackKey(e);
    case kFnPrevNext: {
      const MessageCode r = StepChaseStep(e);
      if (e->argument < 2 && msg::IsSuccess(r)) LoadStepIntoEditor(0);
      return r;
    }
    case kFnGroup: return OnGroupKey(e);
    case kFnEnter:
    case kFnStore: return StoreOrLoadStep(e);
    case kFnUKey: {
      if (!Keys->IsHeld(kFnStore, 0) && !PanelKeys.StoreInProgress) return msg::Done;
      InputEvent store = *e;
      SetStoreEventArg(&store);
      const MessageCode r = RunScreenHandler(kChaseScreen, &store);
      if (Header->SystemFlags.load() & kClearEditorOption) ClearEditor(true);
      return r;
    }
    case kFnCopy:
    case kFnMove: return StartStepCopy(e);
    case kFnTime: return OpenStepTime();
    case kFnBack: return OnStepScreenBack();
    case kFnView: return LoadStepIntoEditor(e->argument);
    default: return OnChaseScreenKey(e);
  }
}

// NEXT and PREV go to the next step that exists; + and - add to and take
// from the number selection.
MessageCode CConsoleCore::StepChaseStep(InputEvent* e) {
  if (e->argument >= 2) {
    OnNumberPlusMinusKey(e);
    return msg::KeepMessage;
  }
  const std::int32_t step = NumberOnCurrentLevel();
  const std::int32_t chase = NumberOnLevel(1);
  if (!InRange(step, 1, kLastStep) || chase < 1 || Directory == nullptr) return msg::NoSelection;
  const std::int32_t direction = e->argument == 1 ? 1 : -1;
  for (std::int32_t s = step + direction; InRange(s, 1, kLastStep); s += direction) {
    const std::uint32_t key = PagedNumber(static_cast<std::uint32_t>(chase), static_cast<std::uint32_t>(s));
    if (Directory->FindObject(CObjectDirectory::kChaseStep, 0, key) == kNoHandle) continue;
    if (Modes.CurrentMode.load() == kViewScreen) ClearEditor(true);
    return SelectChaseStep(s);
  }
  return msg::IllegalNumber;
}

MessageCode CConsoleCore::SelectChaseStep(std::int32_t n) {
  if (n >= 0) PutOnCurrentLevel(n);
  const std::int32_t step = NumberOnCurrentLevel();
  if (!InRange(step, 1, kLastStep)) return msg::IllegalNumber;
  // A step picked to insert at stays the chase's insert position until it
  // is stored here.
  const std::int32_t chase = NumberOnLevel(1);
  if (Prompt.InsertStep && Modes.CurrentMode.load() == kStepScreen && InRange(chase, 1, kLastChase))
    Store.PendingStep = ChaseStepRef{static_cast<std::uint32_t>(chase), static_cast<std::uint32_t>(step)};
  return OpenStepForEdit();
}

MessageCode CConsoleCore::ViewChaseStep(std::uint32_t step) {
  if (!InRange(NumberOnLevel(1), 1, kLastChase) || step > kLastStep) return msg::IllegalNumber;
  const MessageCode opened = GoToMode(kStepScreen, 0, 1);
  if (msg::IsFailure(opened)) return opened;
  Path.CurrentLevel = 2;
  Path.ObjectTypes[2] = kStepType;
  // A view inserts nothing.
  Prompt.InsertStep = 0;
  if (step == 0) {
    PutOnCurrentLevel(-1);
  } else {
    const MessageCode r = SelectChaseStep(static_cast<std::int32_t>(step));
    if (msg::IsFailure(r)) return r;
  }
  return LoadStepIntoEditor(0);
}

MessageCode CConsoleCore::OnSetKeyInStepScreen(InputEvent* e) {
  LoadStepIntoEditor(1);
  return OnSelectionKindKey(e);
}

// The step into the editor: argument 1 freezes the playbacks first (not in
// blind) and clears the editor; 0 adds to it or replaces it by the
// add-to-editor flag.
MessageCode CConsoleCore::LoadStepIntoEditor(std::uint32_t argument) {
  if (Help.State == 1) return ShowKeyHelp(argument == 0 ? kHelpViewAdd : kHelpViewSolo);
  FreezeForView(argument == 1);
  const std::int32_t chase = NumberOnLevel(1);
  const std::int32_t step = NumberOnLevel(2) >= 0 ? NumberOnLevel(2) : 1;
  if (chase < 1 || Directory == nullptr) return msg::Done;
  const ObjectHandle h = Directory->FindObject(
      CObjectDirectory::kChaseStep, 0, PagedNumber(static_cast<std::uint32_t>(chase), static_cast<std::uint32_t>(step)));
  if (h == kNoHandle) return msg::Done;
  LoadViewedLook(h, ObjectScreens.AddToEditor != 0);
  return msg::Done;
}

MessageCode CConsoleCore::OpenStepTime() {
  if (!InRange(NumberOnLevel(2), 1, kLastStep)) return msg::IllegalKey;
  OpenStepForEdit();
  GoToMode(19, 0, 1);
  BeginTimeEdit();
  return msg::Done;
}

// Argument 1 of the variant copies from the editor.
MessageCode CConsoleCore::StartStepCopy(InputEvent* e) {
  return StartCopyFromScreen(*this, e, kLastStep, 26, 37, kChaseType);
}

MessageCode CConsoleCore::OnStepScreenBack() {
  if (NumberOnCurrentLevel() >= 0) {
    PutOnCurrentLevel(-1);
    return msg::Done;
  }
  return GoBack();
}

// Without a store under way ENTER and STORE load the step; with one they
// store into it as the chase screen's STORE does.
MessageCode CConsoleCore::StoreOrLoadStep(InputEvent* e) {
  if (!PanelKeys.StoreInProgress) return LoadStepIntoEditor(e->argument);
  InputEvent store = *e;
  SetStoreEventArg(&store);
  const MessageCode r = RunScreenHandler(kChaseScreen, &store);
  if (r == kStepUpdated) ClearEditor(true);
  if (!msg::IsSuccess(r)) return r;
  if (!Flags.EditFlag) GoToMode(0, 0, 1);
  if (Header->SystemFlags.load() & kClearEditorOption) ClearEditor(true);
  return r;
}
