// The keys the core hands to a feature, by key code. The core's first pass
// and common key handler take their own keys (and check the rights for STORE
// and DELETE) before they look here; the main screen's keys are all here.
#include "tables/key_routes.h"

#include "controller/console_context.h"
#include "features/chases/chases.h"
#include "features/delete/delete.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"

namespace {

// PB on the main screen, outside edit.
MessageCode ForgetChosenObject(CConsoleContext& core, InputEvent*) { return CPlaybackKeys::Of(core).ForgetChosenObject(); }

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

constexpr KeyRoute kGlobalKeyRoutes[] = {
    {kFnGo, HandlerOf<&CPlaybackKeys::OnGoKey>},
    {kFnPage, HandlerOf<&CPlaybackKeys::OnPageKey>},
    {kFnBlackout, HandlerOf<&CPlaybackKeys::ToggleBlackout>},
    {kFnLock, HandlerOf<&CPlaybackKeys::OnLockKey>},
    {kFnMode, HandlerOf<&CPlaybackKeys::OnModeKey>},
    {kFnPresetFlash, HandlerOf<&CPlaybackKeys::OnPresetFlashKey>},
};

constexpr KeyRoute kMainScreenKeyRoutes[] = {
    {kFnStartUp, StartUpKey},
    {kFnSoundToLight, SoundToLightKey},
    {kFnBank, HandlerOf<&CObjects::OnLibKey>},
    {kFnLib, HandlerOf<&CObjects::OnLibKey>},
    {kFnScene, HandlerOf<&CObjects::OnSceneKey>},
    {kFnChase, HandlerOf<&CObjects::OnChaseKey>},
    {kFnSnap, HandlerOf<&CObjects::OnSnapKey>},
    {kFnQlist, HandlerOf<&CObjects::OnQlistKey>},
    {kFnGroup, HandlerOf<&CObjects::OnGroupKey>},
    {kFnPark, HandlerOf<&CObjects::OnParkKey>},
    {kFnSnapRecall, HandlerOf<&CObjects::OnSnapRecallKey>},
    {kFnCue, HandlerOf<&CObjects::OnCueKey>},
    {kFnEffect, HandlerOf<&CObjects::OnEffectKey>},
    {kFnEffectAlt, HandlerOf<&CObjects::OnEffectKey>},
    {kFnSelectionPattern, SelectionPatternKey},
    {kFnActiveAll, ActiveAllKey},
    {kFnExtra, HandlerOf<&CPatch::OnDimPatchKey>},
    {kFnEnter, HandlerOf<&CPlaybackKeys::OnShiftedEnterOrStep>},
    {kFnStep, HandlerOf<&CPlaybackKeys::OnShiftedEnterOrStep>},
};

constexpr KeyRoute kCommonKeyRoutes[] = {
    {kFnBank, HandlerOf<&CPlaybackKeys::OnBankKey>},
    {kFnPlaybackSelect, HandlerOf<&CPlaybackKeys::OnPlaybackSelectKey>},
    {kFnUKey, HandlerOf<&CPlaybackKeys::OnPlaybackSelectKey>},
    {kFnFlash, HandlerOf<&CPlaybackKeys::OnPlaybackSelectKey>},
    {kFnPlaybackByNumber, HandlerOf<&CPlaybackKeys::OnPlaybackByNumberKey>},
    {kFnPageWheels, HandlerOf<&CPlaybackKeys::OnPageWheelsKey>},
    {kFnPb, ForgetChosenObject},
    {kFnSolo, HandlerOf<&CPlaybackKeys::OnSoloKey>},
    {kFnHoldKeys, HandlerOf<&CChases::OnHoldKey>},
    {kFnRate, HandlerOf<&CChases::OnRateKeys>},
    {kFnSubmaster, HandlerOf<&CChases::OnRateKeys>},
    {kFnAll, HandlerOf<&CChases::OnRateKeys>},
    {kFnDirectLevel, HandlerOf<&CPlaybackKeys::OnDirectPlaybackKey>},
    {kFnDirectFlash, HandlerOf<&CPlaybackKeys::OnDirectPlaybackKey>},
    {kFnDirectGo, HandlerOf<&CPlaybackKeys::OnDirectPlaybackKey>},
    {kFnDirectStop, HandlerOf<&CPlaybackKeys::OnDirectPlaybackKey>},
    {kFnLatch, HandlerOf<&CPlaybackKeys::OnLatchKey>},
    {kFnQlistPlayback, HandlerOf<&CPlaybackKeys::OnQlistPlaybackKey>},
    {kFnBlind, HandlerOf<&CPlaybackKeys::ToggleBlind>},
    {kFnBlindAlt, HandlerOf<&CPlaybackKeys::ToggleBlind>},
    {kFnStoreOption, HandlerOf<&CPlaybackKeys::ToggleStoreOption>},
    {kFnPlaybackGroup, HandlerOf<&CPlaybackKeys::OnAllOffKey>},
    {kFnDelete, HandlerOf<&CDelete::DeleteCommand>},
    {kFnStore, HandlerOf<&CStore::StoreCommand>},
    {kFnBack, HandlerOf<&CPlaybackKeys::OnBackKey>},
    {kFnSoundToLight, HandlerOf<&CPlaybackKeys::ToggleSoundToLight>},
};

}  // namespace

const std::span<const KeyRoute> GlobalKeyRoutes{kGlobalKeyRoutes};
const std::span<const KeyRoute> MainScreenKeyRoutes{kMainScreenKeyRoutes};
const std::span<const KeyRoute> CommonKeyRoutes{kCommonKeyRoutes};
