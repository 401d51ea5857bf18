// The keys of the setup menu (121), the patch screens (122..126, 133..136)
// and the DMX patch screens (112, 113), with their help
// (tables/screen_records.h). A screen that hands the keys it does not take
// on to another names that screen (the screen table's kAnotherScreen), and
// help reads the rows of where the key goes.
#include <array>

#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "tables/screen_key_rows.h"

namespace {

constexpr std::uint32_t kAny = kAnyArgument;
constexpr std::uint32_t kOneToOne = 256;
constexpr auto kPlaceStepHelp = HelpOf<&CPatch::PlaceStepHelp>;
constexpr auto kToSetup = HandlerOf<&CPatch::HandPatchKeyToSetup>;

// 121: the setup menu's keys, which every setup screen hands on to: SETUP
// and BACK move in setup, the object keys leave it and act where it closed,
// and the keys the common keys take that help names here.
constexpr ScreenKey kSetupMenuKeys[] = {
    {kFnSetup, 2, HandlerOf<&CPatch::OnDimPatchKey>, 0, HelpOf<&CPatch::SetupKeyHelp>},
    {kFnSetup, kAnyArgument, HandlerOf<&CPatch::OnSetupNavigationKey>, 0, HelpOf<&CPatch::SetupKeyHelp>},
    {kFnBack, kAnyArgument, HandlerOf<&CConsoleContext::OnSetupKey>},
    {kFnBank, kAnyArgument, HandlerOf<&CPatch::LeaveSetupForKey>, 0, HelpOf<&CPlaybackKeys::BankKeyHelp>},
    {kFnSelectionKind, kAnyArgument, HandlerOf<&CPatch::LeaveSetupForKey>, kHelpWhereKeyGoes},
    {kFnScene, kAnyArgument, HandlerOf<&CPatch::LeaveSetupForKey>, kHelpScene},
    {kFnChase, kAnyArgument, HandlerOf<&CPatch::LeaveSetupForKey>, kHelpChase},
    {kFnSnap, kAnyArgument, HandlerOf<&CPatch::LeaveSetupForKey>, kHelpSnap},
    {kFnCue, kAnyArgument, HandlerOf<&CPatch::LeaveSetupForKey>, kHelpCue},
    {kFnQlist, kAnyArgument, HandlerOf<&CPatch::LeaveSetupForKey>, kHelpQlist},
    {kFnCopy, kAnyArgument, HandlerOf<&CPatch::LeaveSetupForKey>, kHelpWhereKeyGoes},
    {kFnMove, kAnyArgument, HandlerOf<&CPatch::LeaveSetupForKey>, kHelpWhereKeyGoes},
    {kFnPb, kAnyArgument, HandlerOf<&CPatch::OnSetupPbKey>, kHelpPlayback},
    // O.K. keeps the settings of the screen.
    {kFnStore, kAnyArgument, HandlerOf<&CConsoleContext::CommonKeyHandler>, kHelpOk},
    {kFnUKey, kAnyArgument, HandlerOf<&CConsoleContext::CommonKeyHandler>, 0, HelpOf<&CPlaybackKeys::PlaybackKeyHelp>},
};

// 122: every key shows the patch screen's help; PRESET FLASH plays.
constexpr ScreenKey kPatchKeys[] = {
    // CHANNEL, SPOT and EXTRA choose the set of the working copy.
    {kFnSelectionKind, kAny, ArgumentOf<&CPatch::OnPatchSetKey>, 0, HelpOf<&CPatch::PatchScreenSetKeyHelp>},
    {kFnWheel, kAny, HandlerOf<&CPatch::OnPatchScreenWheel>, kHelpPatchScreen},
    {kFnPrevNext, kAny, HandlerOf<&CPatch::StepPatchPlace>, kHelpPatchScreen},
    {kFnGroup, kAny, HandlerOf<&CObjects::OnGroupKey>, kHelpPatchScreen},
    {kFnSetup, kAny, HandlerOf<&CPatch::OnSetupNavigationKey>, kHelpPatchScreen},
    {kFnKeypad, kAny, HandlerOf<&CPatch::OnPatchKeypad>, kHelpPatchScreen},
    {kFnEnter, kAny, HandlerOf<&CPatch::OnPatchScreenEnter>, kHelpPatchScreen},
    {kFnUKey, kAny, HandlerOf<&CPatch::OnPatchUKey>, kHelpPatchScreen},
    {kFnDelete, kAny, KeylessOf<&CPatch::DeletePatchFixtures>, kHelpPatchScreen},
    {kFnStore, kAny, HandlerOf<&CPatch::StoreWizardValue>, kHelpPatchScreen},
    {kFnBack, kAny, KeylessOf<&CPatch::PatchBack>, kHelpPatchScreen},
    {kFnDevice, kAny, HandlerOf<&CPatch::OnPatchDeviceKey>, kHelpPatchScreen},
    {kFnMore, kAny, KeylessOf<&CPatch::ToggleWizard>, kHelpPatchScreen},
    {kFnExtra, kAny, HandlerOf<&CPatch::OnPatchExtraKey>, kHelpPatchScreen},
    {kFnSaveAsDefault, kAny, KeylessOf<&CPatch::SaveRigAsDefault>, kHelpPatchScreen},
    {kFnPresetFlash, kAny, kToSetup},
    // Every other key goes on to the setup menu; help names these not valid here.
    {kFnPark, kAny, kToSetup, kKeyRefused},
    {kFnStartUp, kAny, kToSetup, kKeyRefused},
    {kFnLib, kAny, kToSetup, kKeyRefused},
    {kFnEffect, kAny, kToSetup, kKeyRefused},
    {kFnRowFiftyEight, kAny, kToSetup, kKeyRefused},
    {kFnShiftOn, kAny, kToSetup, kKeyRefused},
    {kFnStep, kAny, kToSetup, kKeyRefused},
    {kFnExam, kAny, kToSetup, kKeyRefused},
    {kAnyKey, kAny, kToSetup, kHelpPatchScreen},
};

// 123: the wheels do nothing; O.K. goes back.
constexpr ScreenKey kFixtureQuantityKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CPatch::IgnoreKey>},
    {kFnStore, kAny, KeylessOf<&CPatch::LeaveFixtureQuantity>, kHelpOk},
};

// 124: a typed device number is chosen before the key (TakeTypedDevice).
constexpr ScreenKey kDeviceKeys[] = {
    {kFnFloppyDrive, kAny, KeylessOf<&CPatch::ToggleDeviceMedium>},
    {kFnEnter, kAny, KeylessOf<&CPatch::AssignDevice>},
    {kFnStore, kAny, KeylessOf<&CPatch::AssignDevice>, kHelpOk},
    {kFnUKey, kAny, HandlerOf<&CPatch::OnDeviceUKey>},
    {kFnKeypad, kAny, HandlerOf<&CConsoleContext::KeypadEntry>, 0, KeypadKeyHelp},
    {kFnDelete, kAny, KeylessOf<&CPatch::DeleteChosenDevice>, 0, HelpOf<&CPatch::DeleteDeviceKeyHelp>},
    {kFnBack, kAny, KeylessOf<&CPatch::LeaveDeviceSelect>},
    {kFnLoadDefaults, kAny, ArgumentOf<&CPatch::OpenDeviceLibrary>},
};

// 125: the fixtures to give addresses; a typed place is taken first.
constexpr ScreenKey kFixtureAddressesKeys[] = {
    {kFnSelectionKind, kAny, ArgumentOf<&CPatch::SelectSetForAddresses>, 0, HelpOf<&CPatch::PatchSetKeyHelp>},
    {kFnWheel, kAny, HandlerOf<&CPatch::OnPatchScrollWheel>},
    {kFnPrevNext, kAny, HandlerOf<&CPatch::StepPatchPlace>, 0, kPlaceStepHelp},
    {kFnGroup, kAny, HandlerOf<&CObjects::OnGroupKey>, kHelpGroup},
    // The scroller key has no help text.
    {kFnSetup, 2, HandlerOf<&CPatch::OnScrollerPatchKey>},
    {kFnKeypad, kAny, HandlerOf<&CConsoleContext::KeypadEntry>, 0, KeypadKeyHelp},
    {kFnEnter, kAny, KeylessOf<&CPatch::LeaveAddressMenu>},
    {kFnBack, kAny, KeylessOf<&CPatch::LeaveAddressMenu>},
    {kFnUKey, kAny, HandlerOf<&CPatch::SelectPlaceByUKey>},
    {kFnGridTouch, kAny, HandlerOf<&CPatch::OnMapGridTouch>},
    {kFnExternal, kAny, ArgumentOf<&CPatch::OnDimExternalKey>},
    {kFnDelete, kAny, KeylessOf<&CPatch::UnpatchSelectedFixtures>, kKeyRefused},
    {kFnNextPort, kAny, KeylessOf<&CPatch::NextDmxPort>},
};

// 126: the DMX addresses for them; "+", "-" and the other keys go on to 125.
constexpr ScreenKey kDmxAddressesKeys[] = {
    {kFnPrevNext, 0, ArgumentOf<&CPatch::StepAddressSelection>, kHelpPrev},
    {kFnPrevNext, 1, ArgumentOf<&CPatch::StepAddressSelection>, kHelpNext},
    {kFnKeypad, kAny, HandlerOf<&CConsoleContext::KeypadEntry>, 0, KeypadKeyHelp},
    {kFnEnter, kAny, HandlerOf<&CPatch::IgnoreKey>},
    {kFnUKey, kAny, HandlerOf<&CPatch::SelectAddressByUKey>},
    {kFnGridTouch, kAny, HandlerOf<&CPatch::OnMapGridTouch>},
    {kFnDelete, kAny, KeylessOf<&CPatch::UnpatchSelectedAddresses>},
    {kFnStore, 0, ArgumentOf<&CPatch::AssignAddresses>, kHelpOk},
    {kFnStore, kOneToOne, ArgumentOf<&CPatch::AssignAddresses>, kHelpOk},
    {kFnBack, kAny, KeylessOf<&CPatch::LeaveAddressSelection>},
    // CHANNEL, SPOT and EXTRA choose the set on 125; help as the common keys'.
    {kFnSelectionKind, 0, HandlerOf<&CPatch::HandToAddressMenu>, kHelpChannels},
    {kFnSelectionKind, 1, HandlerOf<&CPatch::HandToAddressMenu>, kHelpSpots},
    {kFnSelectionKind, 2, HandlerOf<&CPatch::HandToAddressMenu>, kHelpExtras},
    {kFnSelectionKind, kAny, HandlerOf<&CPatch::HandToAddressMenu>},
    {kFnExtra, kAny, HandlerOf<&CPatch::HandToAddressMenu>},
};

// 133: the fixtures' orientation and their dimmers.
constexpr ScreenKey kFixturePropertiesKeys[] = {
    {kFnSelectionKind, kAny, ArgumentOf<&CPatch::SelectSetForAddresses>, 0, HelpOf<&CPatch::PatchSetKeyHelp>},
    {kFnWheel, kAny, HandlerOf<&CPatch::OnPatchScrollWheel>},
    {kFnPrevNext, kAny, HandlerOf<&CPatch::StepPatchPlace>, 0, kPlaceStepHelp},
    {kFnGroup, kAny, HandlerOf<&CObjects::OnGroupKey>, kHelpGroup},
    {kFnKeypad, kAny, HandlerOf<&CConsoleContext::KeypadEntry>, 0, KeypadKeyHelp},
    {kFnUKey, kAny, HandlerOf<&CPatch::OnPropertyUKey>},
    {kFnGridTouch, kAny, HandlerOf<&CPatch::OnMapGridTouch>},
    {kFnBack, kAny, KeylessOf<&CPatch::LeaveFixtureProperties>},
    {kFnXyPatch, kAny, KeylessOf<&CPatch::OpenXyPatch>},
    {kFnExtra, kAny, HandlerOf<&CPatch::OnPropertiesExtraKey>, 0, HelpOf<&CPatch::DimKeyHelp>},
    {kFnDimmerProperties, kAny, KeylessOf<&CPatch::OpenDimmerProperties>},
};

// 134: the XY patch; "+", "-" and the other keys go on to 133.
constexpr ScreenKey kXyPatchKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CPatch::OnXyWheel>},
    {kFnPrevNext, 0, HandlerOf<&CPatch::StepXyFixture>, 0, kPlaceStepHelp},
    {kFnPrevNext, 1, HandlerOf<&CPatch::StepXyFixture>, 0, kPlaceStepHelp},
    {kFnKeypad, kAny, HandlerOf<&CConsoleContext::KeypadEntry>, 0, KeypadKeyHelp},
    {kFnEnter, kAny, HandlerOf<&CPatch::IgnoreKey>},
    {kFnUKey, kAny, HandlerOf<&CPatch::OnXyUKey>},
    {kFnBack, kAny, KeylessOf<&CPatch::LeaveXyPatch>},
    {kFnXyPatch, kAny, ArgumentOf<&CPatch::OnXyOrientationKey>},
};

// 135: the dimmers' properties; the other keys go on to 126.
constexpr ScreenKey kDimmerPropertiesKeys[] = {
    {kFnWheel, kAny, HandlerOf<&CPatch::OnDimmerWheel>},
    {kFnWheelPress, kAny, KeylessOf<&CPatch::StepDmxPort>},
    {kFnEnter, kAny, KeylessOf<&CPatch::LeaveDimmerProperties>},
    {kFnBack, kAny, KeylessOf<&CPatch::LeaveDimmerProperties>},
    {kFnGrandMaster, kAny, ArgumentOf<&CPatch::SetDimmersGm>},
    {kFnCurve, kAny, KeylessOf<&CPatch::OpenCurveSelect>},
};

// 136: the dimmer curve; the other keys go on to 135.
constexpr ScreenKey kDimmerCurveKeys[] = {
    {kFnKeypad, kAny, HandlerOf<&CConsoleContext::KeypadEntry>, 0, KeypadKeyHelp},
    {kFnEnter, kAny, HandlerOf<&CPatch::OnCurveEnter>},
    {kFnUKey, kAny, HandlerOf<&CPatch::OnCurveUKey>},
    {kFnBack, kAny, KeylessOf<&CPatch::BackToDimmerProperties>},
    {kFnCurve, kAny, KeylessOf<&CPatch::SetDefaultDimmerCurve>},
};

// 112 and 113 alike: the DMX set, the address steps, ENTER and STORE patch.
constexpr auto kDmxPatchSharedKeys = std::to_array<ScreenKey>({
    {kFnSelectionKind, kAny, HandlerOf<&CPatch::OnPatchAddressSetKey>, kHelpWhereKeyGoes},
    {kFnPrevNext, kAny, HandlerOf<&CPatch::StepPatchAddress>, 0, HelpOf<&CPatch::AddressStepHelp>},
    {kFnKeypad, kAny, HandlerOf<&CConsoleContext::KeypadEntry>, 0, KeypadKeyHelp},
    {kFnEnter, kAny, HandlerOf<&CPatch::OnPatchEnterKey>, kHelpSetAddresses},
    {kFnStore, kAny, HandlerOf<&CPatch::OnPatchEnterKey>, kHelpSetAddresses},
    {kFnExtra, kAny, HandlerOf<&CPatch::IgnoreKey>},
});

constexpr auto kDmxPatchOwnKeys = std::to_array<ScreenKey>({
    {kFnWheel, kAny, HandlerOf<&CPatch::OnDmxPatchWheel>},
    {kFnWheelPress, kAny, KeylessOf<&CPatch::StepDmxPort>},
    {kFnUKey, kAny, HandlerOf<&CPatch::SelectAddressByUKey>},
    {kFnGridTouch, kAny, HandlerOf<&CPatch::OnMapGridTouch>},
    {kFnExternal, kAny, ArgumentOf<&CPatch::OnDimExternalKey>},
    {kFnDelete, kAny, KeylessOf<&CPatch::ClearPatchedAddresses>, kHelpClearAddresses},
    {kFnBack, kAny, KeylessOf<&CPatch::LeaveDmxPatchScreen>},
    {kFnNextPort, kAny, KeylessOf<&CPatch::NextDmxPort>},
});
constexpr auto kDmxPatchKeys = JoinKeys(kDmxPatchSharedKeys, kDmxPatchOwnKeys);

constexpr auto kScrollerPatchOwnKeys = std::to_array<ScreenKey>({
    {kFnUKey, kAny, HandlerOf<&CPatch::SelectPlaceByUKey>},
    {kFnGridTouch, kAny, HandlerOf<&CPatch::OnMapGridTouch>},
    {kFnDelete, kAny, KeylessOf<&CPatch::ClearPatchedFixtures>, kHelpClearFixtures},
});
constexpr auto kScrollerPatchKeys = JoinKeys(kDmxPatchSharedKeys, kScrollerPatchOwnKeys);

// The DMX patch screens hand the other keys to the main screen's.
constexpr auto kToMainScreen = FrameOf<&CPatch::RunMainScreenAfterReset>;

}  // namespace

const ScreenKeys SetupScreenKeys{kSetupMenuKeys};
// A typed place is taken before the patch screen's keys while no wizard runs.
const ScreenKeys PatchScreenKeys{kPatchKeys, HandlerOf<&CPatch::TakeTypedPatchPlace>};
const ScreenKeys FixtureQuantityScreenKeys{.keys = kFixtureQuantityKeys, .handsOnTo = screen::kSetup};
const ScreenKeys DeviceScreenKeys{kDeviceKeys, HandlerOf<&CPatch::TakeTypedDevice>, nullptr, screen::kSetup};
const ScreenKeys FixtureAddressesScreenKeys{kFixtureAddressesKeys, HandlerOf<&CPatch::CommitTypedPlace>, nullptr,
                                            screen::kSetup};
const ScreenKeys DmxAddressesScreenKeys{kDmxAddressesKeys, HandlerOf<&CPatch::TakeTypedAddress>, nullptr,
                                        screen::kFixtureAddresses};
const ScreenKeys FixturePropertiesScreenKeys{kFixturePropertiesKeys, HandlerOf<&CPatch::CommitTypedPlace>, nullptr,
                                             screen::kSetup};
const ScreenKeys XyPatchScreenKeys{kXyPatchKeys, HandlerOf<&CPatch::CommitTypedXyPlace>, nullptr,
                                   screen::kFixtureProperties};
const ScreenKeys DimmerPropertiesScreenKeys{kDimmerPropertiesKeys, HandlerOf<&CPatch::TakeTypedDimmerAddress>, nullptr,
                                            screen::kDmxAddresses};
const ScreenKeys DimmerCurveScreenKeys{.keys = kDimmerCurveKeys, .handsOnTo = screen::kDimmerProperties};
const ScreenKeys DmxPatchScreenKeys{kDmxPatchKeys, HandlerOf<&CPatch::TakeTypedDmxAddress>, kToMainScreen};
const ScreenKeys ScrollerPatchScreenKeys{kScrollerPatchKeys, HandlerOf<&CPatch::TakeTypedScrollerPlace>,
                                         kToMainScreen};
