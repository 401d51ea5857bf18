// STAND-IN: the editor screens' own handlers route each key to its action
// until the screens' handlers are built in full; they take the keys the
// fixture editor, FAN, flash, Rem. Dim, parameter-cell and time screens act
// on and give the rest to the fixture screen or the common keys.
#include "controller/console_core.h"

namespace {
bool ClosesTimeEdit(std::uint8_t code) {
  switch (code) {
    case kFnBank: case kFnWheel: case kFnPrevNext: case kFnGroup: case kFnEffectAlt:
    case kFnSelectionKind: case kFnEnter: case kFnStore: return true;
    default: return false;
  }
}
}  // namespace

// The 4.130 keys of the fixture screen (46); 94 for a key it does not take.
MessageCode CConsoleCore::FixtureEditorKeyAction(InputEvent* e) {
  switch (e->code) {
    case kFnBank: return OnEditorBankKey(e);
    case kFnWheel:
      if (EditorKeys.Fan.WheelFlag) return OnFanWheel(e);
      return OnWheelInFixtureEditor(e);
    case kFnLevel:
    case kFnLevelSoftKey:
    case kFnAt: return OnLevelKeyInFixtureEditor(e);
    case kFnStepUpDown: return OnStepKeyInFixtureEditor(e);
    case kFnFlashKey: return OnFlashKey(e);
    case kFnLib:
    case kFnLibAlt: return OnLibKeyInFixtureEditor(e);
    case kFnEffect:
    case kFnEffectAlt: return OnEffectKeyInFixtureEditor(e);
    case kFnInclude: return OnIncludeFixturesKey(e);
    case kFnRelease:
    case kFnReleaseAlt: return OnReleaseKey(e);
    case kFnControl: return OnControlKey(e);
    case kFnHome: return OnHomeKey(e);
    case kFnHighlight:
    case kFnLowlight: return OnHighlightKey(e);
    case kFnRemDim: return OnRemDimKey(e);
    case kFnParamControl: return OnParamControlKey(e);
    case kFnEnter: return OnEnterInFixtureEditor(e);
    case kFnActiveAll: return OnActiveAllKey(e);
    case kFnSubmaster:
      if (HelpState != 1) Prompt.SubmasterStore = 1;
      e->code = kFnStore;
      e->argument = 0;
      return CommonKeyHandler(e);
    case kFnBack: return OnEditorBack(e);
    case kFnFan: return OnFanKey(e);
    case kFnTime: return OnTimeKeyInFixtureEditor(e);
    case kFnFlip: return OnFlipKey(e);
    default: return msg::IllegalKey;
  }
}

MessageCode CConsoleCore::OnWheelInFixtureEditor(InputEvent* e) {
  if (!IsParameterWheel(e->argument)) return HandleWheel(e);
  if (!HasFixtureSelection()) return msg::NoSelection;
  GoToMode(47, IsSpotSelection(), 1);
  RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CConsoleCore::OnParameterEditorKey(InputEvent* e) {
  switch (e->code) {
    case kFnSelectionKind: return OnSetKeyInParameterEditor(e);
    case kFnWheel:
      if (EditorKeys.Fan.WheelFlag) return OnFanWheel(e);
      return OnParameterWheel(e, true);
    case kFnLevel:
    case kFnLevelSoftKey:
    case kFnAt: return OnLevelKey(e);
    case kFnStepUpDown: return OnStepKey(e);
    case kFnKeypad: return OnKeypadInParameterEditor(e);
    case kFnInclude: return OnIncludeParametersKey(e);
    case kFnPrevNext: return OnStepKeyInParameterEditor(e);
    case kFnCopy:
    case kFnMove: return OnCopyKeyInParameterEditor(e);
    case kFnFan: return OnFanKey(e);
    case kFnFlip: return OnFlipKey(e);
    case kFnActiveAll: return OnActiveAllKey(e);
    default: return OnEditorScreenKey(e);
  }
}

MessageCode CConsoleCore::OnFanScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnWheel: return OnFanWheel(e);
    case kFnFanDirection: return OnFanModeKey(e);
    case kFnBack: return OnFanBack(e);
    default: return CommonKeyHandler(e);
  }
}

MessageCode CConsoleCore::OnFixtureNumberEntryKey(InputEvent* e) {
  if (e->code == kFnWheel) return OnWheelWhileTyping(e);
  return OnEditorScreenKey(e);
}

MessageCode CConsoleCore::OnFlashScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnFlash:
    case kFnFader: return OnFlashModeFader(e);
    case kFnBack: return OnFlashModeBack(e);
    default: return OnEditorScreenKey(e);
  }
}

MessageCode CConsoleCore::OnRemDimScreenKeys(InputEvent* e) {
  switch (e->code) {
    case kFnReset:
    case kFnBack:
    case kFnRemDim: return OnRemDimScreenKey(e);
    case kFnWheel: return OnParameterWheel(e, true);
    default: return OnEditorScreenKey(e);
  }
}

MessageCode CConsoleCore::OnParameterCellsKey(InputEvent* e) {
  if (e->code == kFnUKey) {
    if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
    return SelectParameterCell(e);
  }
  return OnParameterEditorKey(e);
}

MessageCode CConsoleCore::OnParameterTimesKey(InputEvent* e) {
  switch (e->code) {
    case kFnTime: return ToggleParameterTimeKind();
    case kFnKeypad: return TypeParameterTime(e);
    case kFnReleaseAlt: return ClearParameterTime();
    default:
      if (ClosesTimeEdit(e->code)) return StoreParameterTimes();
      return CommonKeyHandler(e);
  }
}
