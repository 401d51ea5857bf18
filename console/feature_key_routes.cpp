// The rows of the first pass's keys, of the main screen's keys and of the
// common keys, each with its help. The common keys check the rights for
// STORE and DELETE before the feature takes them.
#include "tables/key_routes.h"

#include "controller/console_context.h"
#include "features/chases/chases.h"
#include "features/delete/delete.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "features/system_options/system_options.h"

namespace {

// The panel map's number value row starts the console up.
MessageCode StartUpKey(CConsoleContext& core, InputEvent* e) {
  return core.Features().StartUp(static_cast<std::uint8_t>(e->argument));
}

// The selection pattern and Active keys leave their mark for the command line.
MessageCode SelectionPatternKey(CConsoleContext& core, InputEvent* e) {
  core.Prompt.ActiveKey = 1;
  return CObjects::Of(core).OnSelectionPatternKey(e);
}
MessageCode ActiveAllKey(CConsoleContext& core, InputEvent* e) {
  core.Prompt.ActiveKey = 1;
  return CProgrammer::Of(core).OnActiveAllKey(e);
}

// Sound to light on the main screen works as on the I/O screen.
MessageCode SoundToLightKey(CConsoleContext& core, InputEvent* e) { return core.RunScreenHandler(screen::kIo, e); }

// GO as the first pass takes it: a press at full speed.
MessageCode GoKey(CConsoleContext& core, InputEvent* e) {
  e->value = 20;
  return CPlaybackKeys::Of(core).OnGoKey(e);
}

// A map grid stands where the Extra grid was: the patch screens that show
// one take its touches.
MessageCode GridTouch(CConsoleContext& core, InputEvent* e) {
  if (core.Display.MapGrid != 0) return msg::NotTaken;
  return core.OnExtraGridTouch(e);
}

// CE while the patch wizard runs sets the chosen wizard wheel back to 0.
MessageCode CeKey(CConsoleContext& core, InputEvent* e) {
  CPatch& patch = CPatch::Of(core);
  if (core.Modes.CurrentMode != screen::kPatch || !(patch.WizardState() & 0x02)) return core.OnCeKey(e);
  core.ClearTypedNumber();
  return patch.PatchWizardCe(e);
}

// SHIFT with a keypad key picks a display layout; a key alone goes on.
std::uint16_t ShiftedKeypadHelp(const CConsoleContext& core, const InputEvent&) {
  return core.ShiftHeld() ? kKeyTaken : kHelpWhereKeyGoes;
}

// DISPLAY on the main screen opens the live display; the other screens take
// it as their own key.
std::uint16_t DisplayKeyHelp(const CConsoleContext& core, const InputEvent&) {
  return core.DisplayKeyGoesToScreen() ? kHelpWhereKeyGoes : kHelpView;
}

constexpr ScreenKey kFirstPassKeys[] = {
    {kFnGo, 0, GoKey, kHelpGo},
    {kFnGo, kAnyArgument, GoKey, kHelpXfaderBack},
    {kFnPage, kAnyArgument, HandlerOf<&CPlaybackKeys::OnPageKey>, kHelpPage},
    {kFnBlackout, kAnyArgument, HandlerOf<&CPlaybackKeys::ToggleBlackout>, kHelpBlackout},
    {kFnLock, 1, HandlerOf<&CPlaybackKeys::OnLockKey>, kHelpTrackballX},
    {kFnLock, kAnyArgument, HandlerOf<&CPlaybackKeys::OnLockKey>, kHelpTrackballY},
    {kFnMode, kAnyArgument, HandlerOf<&CPlaybackKeys::OnModeKey>, kHelpMode},
    {kFnPresetFlash, kAnyArgument, HandlerOf<&CPlaybackKeys::OnPresetFlashKey>},
    {kFnHelp, kAnyArgument, HandlerOf<&CConsoleContext::OnHelpKey>},
    {kFnGridTouch, kAnyArgument, GridTouch, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, HandlerOf<&CConsoleContext::OnShiftedKeypadKey>, kHelpWhereKeyGoes,
     ShiftedKeypadHelp},
    {kFnDisplay, kAnyArgument, HandlerOf<&CConsoleContext::OnDisplayKey>, kHelpWhereKeyGoes, DisplayKeyHelp},
    {kFnCe, kAnyArgument, CeKey, kHelpCe},
};

// The first pass's keys that still work while the start-up lock holds: they
// play and light the stage, page, lock an axis and show help, and open no
// screen. SHIFT with a digit picks a display layout; a digit alone goes on
// to the lock screen.
constexpr std::uint8_t kKeysWhileLocked[] = {kFnGo,   kFnPage,        kFnBlackout, kFnLock,
                                             kFnMode, kFnPresetFlash, kFnHelp,     kFnKeypad};

// The main screen's ENTER and STEP work only with SHIFT, while a playback
// entry waits to be stored.
std::uint16_t ShiftedEnterOrStepHelp(const CConsoleContext& core, const InputEvent&) {
  return core.ShiftHeld() && CPlaybackKeys::Of(core).PendingPlaybackState() == 2 ? kKeyTaken : kKeyRefused;
}

// The main screen hands the U-keys on to the common keys, which select or
// flash playbacks.
MessageCode HandOnToCommonKeys(CConsoleContext& core, InputEvent* e) { return core.CommonKeyHandler(e); }

constexpr ScreenKey kMainScreenKeys[] = {
    {kFnStartUp, kAnyArgument, StartUpKey},
    {kFnSoundToLight, kAnyArgument, SoundToLightKey},
    {kFnBank, kAnyArgument, HandlerOf<&CObjects::OnLibKey>, kHelpLibrary},
    {kFnLib, kAnyArgument, HandlerOf<&CObjects::OnLibKey>, kHelpLibrary},
    {kFnScene, kAnyArgument, HandlerOf<&CObjects::OnSceneKey>, kHelpScene},
    {kFnChase, kAnyArgument, HandlerOf<&CObjects::OnChaseKey>, kHelpChase},
    {kFnSnap, kAnyArgument, HandlerOf<&CObjects::OnSnapKey>, kHelpSnap},
    {kFnQlist, kAnyArgument, HandlerOf<&CObjects::OnQlistKey>, kHelpQlist},
    {kFnGroup, kAnyArgument, HandlerOf<&CObjects::OnGroupKey>, kHelpGroup},
    {kFnPark, kAnyArgument, HandlerOf<&CObjects::OnParkKey>, kKeyTaken, HelpOf<&CObjects::ParkKeyHelp>},
    {kFnSnapRecall, kAnyArgument, HandlerOf<&CObjects::OnSnapRecallKey>},
    {kFnCue, kAnyArgument, HandlerOf<&CObjects::OnCueKey>, kHelpCue},
    {kFnEffect, kAnyArgument, HandlerOf<&CObjects::OnEffectKey>, kHelpEffect},
    {kFnEffectAlt, kAnyArgument, HandlerOf<&CObjects::OnEffectKey>, kHelpEffect},
    {kFnSelectionPattern, kAnyArgument, SelectionPatternKey},
    {kFnActiveAll, kAnyArgument, ActiveAllKey},
    {kFnExtra, kAnyArgument, HandlerOf<&CPatch::OnDimPatchKey>, kKeyTaken, HelpOf<&CPatch::DimKeyHelp>},
    {kFnEnter, kAnyArgument, HandlerOf<&CPlaybackKeys::OnShiftedEnterOrStep>, kKeyRefused, ShiftedEnterOrStepHelp},
    {kFnStep, kAnyArgument, HandlerOf<&CPlaybackKeys::OnShiftedEnterOrStep>, kKeyRefused, ShiftedEnterOrStepHelp},
    {kFnUKey, kAnyArgument, HandOnToCommonKeys, kKeyTaken, HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

// PB on the main screen, outside edit, forgets the chosen object; elsewhere
// it opens the playback number screen.
MessageCode PbKey(CConsoleContext& core, InputEvent* e) {
  if (core.Modes.CurrentMode == screen::kMain && !core.Flags.EditFlag) return CPlaybackKeys::Of(core).ForgetChosenObject();
  return core.OpenPlaybackNumber(e);
}

MessageCode DeleteKey(CConsoleContext& core, InputEvent* e) {
  if (!core.CheckRight(RightProgramming)) return msg::AccessDenied;
  return CDelete::Of(core).DeleteCommand(e);
}

// STORE after AT cancels the command.
MessageCode StoreKey(CConsoleContext& core, InputEvent* e) {
  if (core.Prompt.AtFlag) return core.ResetAction();
  if (!core.CheckRight(RightProgramming)) return msg::AccessDenied;
  return CStore::Of(core).StoreCommand(e);
}

std::uint16_t EditKeyHelp(const CConsoleContext& core, const InputEvent&) {
  return core.Flags.EditFlag ? kHelpExitEditor : kHelpEdit;
}

// SETUP's release reports too; only its press has help.
std::uint16_t SetupKeyHelp(const CConsoleContext&, const InputEvent& event) {
  return (event.flags & event_flags::kKeyEvent) ? kHelpSetup : 0;
}

constexpr auto kHelpOnly = HandlerOf<&CConsoleContext::TakeWithHelpOnly>;
constexpr auto kSelectionKind = HandlerOf<&CConsoleContext::OnSelectionKindKey>;
constexpr auto kPlaybackSelect = HandlerOf<&CPlaybackKeys::OnPlaybackSelectKey>;
constexpr auto kDirectPlayback = HandlerOf<&CPlaybackKeys::OnDirectPlaybackKey>;
constexpr auto kRateKeys = HandlerOf<&CChases::OnRateKeys>;
constexpr auto kPlaybackKeyHelp = HelpOf<&CPlaybackKeys::PlaybackKeyHelp>;

constexpr ScreenKey kCommonKeys[] = {
    {kFnReset, kAnyArgument, HandlerOf<&CConsoleContext::OnResetKey>, kHelpReset},
    {kFnSelectionKind, 0, kSelectionKind, kHelpChannels},
    {kFnSelectionKind, 1, kSelectionKind, kHelpSpots},
    {kFnSelectionKind, 2, kSelectionKind, kHelpExtras},
    {kFnSelectionKind, kAnyArgument, kSelectionKind},
    {kFnError, kAnyArgument, HandlerOf<&CConsoleContext::OnErrorKey>, kKeyRefused},
    {kFnWheel, kAnyArgument, HandlerOf<&CConsoleContext::HandleWheel>},
    {kFnPb, kAnyArgument, PbKey, kHelpPlayback},
    {kFnEdit, kAnyArgument, HandlerOf<&CConsoleContext::OnEditKey>, kKeyTaken, EditKeyHelp},
    // LEVEL, CONTROL, PREV and NEXT, AT, TIME and RELEASE: only their help
    // is common to every screen.
    {kFnLevel, 0, kHelpOnly, kHelpZero},
    {kFnLevel, 1, kHelpOnly, kHelpOn},
    {kFnLevel, 2, kHelpOnly, kHelpFull},
    {kFnLevel, kAnyArgument, kHelpOnly},
    {kFnControl, kAnyArgument, kHelpOnly, kHelpControl},
    {kFnPrevNext, 0, kHelpOnly, kHelpPrev},
    {kFnPrevNext, 1, kHelpOnly, kHelpNext},
    {kFnPrevNext, 2, kHelpOnly, kHelpPlus},
    {kFnPrevNext, 3, kHelpOnly, kHelpMinus},
    {kFnPrevNext, kAnyArgument, kHelpOnly},
    {kFnAt, kAnyArgument, kHelpOnly, kHelpAt},
    {kFnTime, kAnyArgument, kHelpOnly, kHelpTime},
    {kFnReleaseAlt, kAnyArgument, kHelpOnly, kHelpRelease},
    {kFnSetup, kAnyArgument, HandlerOf<&CConsoleContext::OnSetupPress>, kKeyTaken, SetupKeyHelp},
    // A wheel press turns into a wheel event of no turn.
    {kFnWheelPress, kAnyArgument, HandlerOf<&CConsoleContext::OnWheelPress>},
    {kFnKeypad, kAnyArgument, HandlerOf<&CConsoleContext::OnKeypadInMain>, kKeyRefused, KeypadKeyHelp},
    // SYS RATE works on every screen as on the behaviour screen.
    {kFnSysRate, kAnyArgument, HandlerOf<&CConsoleContext::OnSysRateKey>, kKeyTaken,
     HelpOf<&CSystemOptions::OptionKeyHelp>},
    {kFnDelete, kAnyArgument, DeleteKey, kKeyTaken, HelpOf<&CDelete::DeleteKeyHelp>},
    {kFnCopy, kAnyArgument, HandlerOf<&CConsoleContext::OnCopyOrMoveKey>, kHelpCopy},
    {kFnMove, kAnyArgument, HandlerOf<&CConsoleContext::OnCopyOrMoveKey>, kHelpMove},
    {kFnStore, kAnyArgument, StoreKey, kKeyTaken, HelpOf<&CStore::StoreKeyHelp>},
    {kFnText, kAnyArgument, HandlerOf<&CConsoleContext::OnTextKey>, kHelpText},
    {kFnSmpte, kAnyArgument, HandlerOf<&CConsoleContext::OpenSmpte>, kKeyRefused},
    {kFnBank, kAnyArgument, HandlerOf<&CPlaybackKeys::OnBankKey>, kKeyTaken, HelpOf<&CPlaybackKeys::BankKeyHelp>},
    {kFnPlaybackSelect, kAnyArgument, kPlaybackSelect, kKeyTaken, kPlaybackKeyHelp},
    {kFnUKey, kAnyArgument, kPlaybackSelect},
    {kFnFlash, kAnyArgument, kPlaybackSelect, kKeyTaken, kPlaybackKeyHelp},
    {kFnPlaybackByNumber, kAnyArgument, HandlerOf<&CPlaybackKeys::OnPlaybackByNumberKey>},
    {kFnPageWheels, kAnyArgument, HandlerOf<&CPlaybackKeys::OnPageWheelsKey>, kHelpPageWheelBank},
    {kFnSolo, kAnyArgument, HandlerOf<&CPlaybackKeys::OnSoloKey>, kHelpSolo},
    {kFnHoldKeys, kAnyArgument, HandlerOf<&CChases::OnHoldKey>, kKeyTaken, HelpOf<&CChases::HoldKeyHelp>},
    {kFnRate, kAnyArgument, kRateKeys, kHelpRate},
    {kFnSubmaster, kAnyArgument, kRateKeys, kHelpSubmaster},
    {kFnAll, kAnyArgument, kRateKeys},
    {kFnDirectLevel, kAnyArgument, kDirectPlayback},
    {kFnDirectFlash, kAnyArgument, kDirectPlayback},
    {kFnDirectGo, kAnyArgument, kDirectPlayback},
    {kFnDirectStop, kAnyArgument, kDirectPlayback},
    {kFnLatch, kAnyArgument, HandlerOf<&CPlaybackKeys::OnLatchKey>, kHelpLatch},
    {kFnQlistPlayback, kAnyArgument, HandlerOf<&CPlaybackKeys::OnQlistPlaybackKey>, kKeyTaken,
     HelpOf<&CPlaybackKeys::QlistPlaybackKeyHelp>},
    {kFnBlind, kAnyArgument, HandlerOf<&CPlaybackKeys::ToggleBlind>, kHelpBlind},
    {kFnBlindAlt, kAnyArgument, HandlerOf<&CPlaybackKeys::ToggleBlind>, kHelpBlind},
    {kFnStoreOption, kAnyArgument, HandlerOf<&CPlaybackKeys::ToggleStoreOption>},
    {kFnPlaybackGroup, kAnyArgument, HandlerOf<&CPlaybackKeys::OnAllOffKey>, kKeyTaken,
     HelpOf<&CPlaybackKeys::AllOffKeyHelp>},
    {kFnBack, kAnyArgument, HandlerOf<&CPlaybackKeys::OnBackKey>},
    {kFnSoundToLight, kAnyArgument, HandlerOf<&CPlaybackKeys::ToggleSoundToLight>},
};

}  // namespace

const std::span<const ScreenKey> FirstPassKeys{kFirstPassKeys};
const std::span<const std::uint8_t> KeysWhileLocked{kKeysWhileLocked};
const ScreenKeys MainScreenKeys{kMainScreenKeys};
const std::span<const ScreenKey> CommonKeys{kCommonKeys};
