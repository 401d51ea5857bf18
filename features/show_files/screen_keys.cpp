// The keys of the show and device file screens (127 to 132, 159 and 160),
// with their help (tables/screen_records.h). They hand the keys they do not
// take to the setup menu; the upload screens to the options menu, and the
// device library to the device screen.
#include "features/show_files/show_files.h"
#include "features/system_options/system_options.h"

namespace {

constexpr ScreenHandler kToDeviceScreen = HandlerOf<&CShowFiles::DeviceScreenFallback>;
constexpr ScreenHandler kKeypad = HandlerOf<&CConsoleContext::KeypadEntry>;
// ENTER and STORE run the screen's action (load, save or delete).
constexpr KeyHelpOf kActionHelp = HelpOf<&CShowFiles::FileActionHelp>;
// A slot key on the chosen slot runs the action too.
constexpr KeyHelpOf kSlotHelp = HelpOf<&CShowFiles::SlotKeyHelp>;

// 127, 129 and 130: load, save and delete show.
constexpr ScreenKey kShowFileOwnKeys[] = {
    {kFnFloppyDrive, kAnyArgument, HandlerOf<&CShowFiles::ToggleListMedium>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, kKeypad, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CShowFiles::RunWholeShowAction>, kHelpWhereKeyGoes, kActionHelp},
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseSlotKey>, kHelpWhereKeyGoes, kSlotHelp},
    {kFnPartialLoad, kAnyArgument, HandlerOf<&CShowFiles::OpenPartialLoad>, kHelpWhereKeyGoes},
    {kFnStore, kAnyArgument, HandlerOf<&CShowFiles::RunShowFileActionKey>, kHelpWhereKeyGoes, kActionHelp},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeaveFileScreen>, kHelpWhereKeyGoes},
    {kFnAutoSave, kAnyArgument, HandlerOf<&CShowFiles::ToggleAutoSave>, kHelpWhereKeyGoes},
    {kFnUsittImport, kAnyArgument, HandlerOf<&CShowFiles::ImportFromShowFile>, kHelpWhereKeyGoes},
};
constexpr auto kShowFileKeys = JoinKeys(kShowFileOwnKeys, kSetupKeysThrough<kToSetupMenu>);

// 128: the parts of a show to load.
constexpr ScreenKey kPartialLoadOwnKeys[] = {
    {kFnKeypad, kAnyArgument, kKeypad, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseSlotKey>, kHelpWhereKeyGoes, kSlotHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CShowFiles::RunTypedSlotAction>, kHelpWhereKeyGoes, kActionHelp},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeavePartialLoad>, kHelpWhereKeyGoes},
};
constexpr auto kPartialLoadKeys = JoinKeys(kPartialLoadOwnKeys, kSetupKeysThrough<kToSetupMenu>);

// 131: the device library, which loads a device type into the patch.
constexpr ScreenKey kDeviceLibraryOwnKeys[] = {
    {kFnKeypad, kAnyArgument, kKeypad, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CShowFiles::ChooseTypedDevice>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseSlotKey>, kHelpWhereKeyGoes},
    {kFnStore, kAnyArgument, HandlerOf<&CShowFiles::LoadTypedDevice>, kHelpOk},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeaveDeviceLoad>, kHelpWhereKeyGoes},
    // The device screen takes DELETE, which deletes nothing from here.
    {kFnDelete, kAnyArgument, kToDeviceScreen, kKeyRefused},
};
constexpr auto kDeviceLibraryKeys = JoinKeys(kDeviceLibraryOwnKeys, kSetupKeysThrough<kToDeviceScreen>);

// 132: delete a library device.
constexpr ScreenKey kDeleteDeviceOwnKeys[] = {
    {kFnFloppyDrive, kAnyArgument, HandlerOf<&CShowFiles::ToggleListMedium>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, kKeypad, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseSlotKey>, kHelpWhereKeyGoes, kSlotHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CShowFiles::RunTypedSlotAction>, kHelpWhereKeyGoes, kActionHelp},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeaveDeviceDelete>, kHelpWhereKeyGoes},
};
constexpr auto kDeleteDeviceKeys = JoinKeys(kDeleteDeviceOwnKeys, kSetupKeysThrough<kToSetupMenu>);

// 159 and 160: a show or a device sent to another console.
constexpr ScreenKey kUploadShowsOwnKeys[] = {
    {kFnKeypad, kAnyArgument, kKeypad, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseSlotKey>, kHelpWhereKeyGoes, kSlotHelp},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeaveUpload>, kHelpWhereKeyGoes},
    {kFnUpload, kAnyArgument, HandlerOf<&CShowFiles::UploadShowFile>, kHelpWhereKeyGoes},
    {kFnUploadDevices, kAnyArgument, HandlerOf<&CShowFiles::OpenDeviceUpload>, kHelpWhereKeyGoes},
};
constexpr auto kUploadShowsKeys = JoinKeys(kUploadShowsOwnKeys, kOptionsMenuKeys<kToOptionsMenu>);

constexpr ScreenKey kUploadDevicesOwnKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseUploadSlotKey>, kHelpWhereKeyGoes, kSlotHelp},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeaveUpload>, kHelpWhereKeyGoes},
    {kFnUpload, kAnyArgument, HandlerOf<&CShowFiles::UploadDeviceFile>, kHelpWhereKeyGoes},
    {kFnUploadShows, kAnyArgument, HandlerOf<&CShowFiles::OpenShowUpload>, kHelpWhereKeyGoes},
};
constexpr auto kUploadDevicesKeys = JoinKeys(kUploadDevicesOwnKeys, kOptionsMenuKeys<kToOptionsMenu>);

}  // namespace

const ScreenKeys ShowFileScreenKeys{kShowFileKeys, HandlerOf<&CShowFiles::TakeTypedSlotFirst>, kToSetupMenu};
const ScreenKeys PartialLoadScreenKeys{kPartialLoadKeys, nullptr, kToSetupMenu};
const ScreenKeys DeviceLibraryScreenKeys{kDeviceLibraryKeys, nullptr, kToDeviceScreen};
const ScreenKeys DeleteDeviceScreenKeys{kDeleteDeviceKeys, nullptr, kToSetupMenu};
const ScreenKeys UploadShowsScreenKeys{kUploadShowsKeys, nullptr, kToOptionsMenu};
const ScreenKeys UploadDevicesScreenKeys{kUploadDevicesKeys, nullptr, kToOptionsMenu};
