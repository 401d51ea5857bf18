// The keys of the show and device file screens (127 to 132, 159 and 160),
// with their help (tables/screen_records.h). They hand the keys they do not
// take to the setup menu; the upload screens to the options menu, and the
// device library to the device screen (which takes DELETE, and deletes
// nothing from here).
#include "features/show_files/show_files.h"

namespace {

constexpr ScreenHandler kKeypad = HandlerOf<&CConsoleContext::KeypadEntry>;
// ENTER and STORE run the screen's action (load, save or delete).
constexpr KeyHelpOf kActionHelp = HelpOf<&CShowFiles::FileActionHelp>;
// A slot key on the chosen slot runs the action too.
constexpr KeyHelpOf kSlotHelp = HelpOf<&CShowFiles::SlotKeyHelp>;

// 127, 129 and 130: load, save and delete show.
constexpr ScreenKey kShowFileKeys[] = {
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

// 128: the parts of a show to load.
constexpr ScreenKey kPartialLoadKeys[] = {
    {kFnKeypad, kAnyArgument, kKeypad, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseSlotKey>, kHelpWhereKeyGoes, kSlotHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CShowFiles::RunTypedSlotAction>, kHelpWhereKeyGoes, kActionHelp},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeavePartialLoad>, kHelpWhereKeyGoes},
};

// 131: the device library, which loads a device type into the patch.
constexpr ScreenKey kDeviceLibraryKeys[] = {
    {kFnKeypad, kAnyArgument, kKeypad, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CShowFiles::ChooseTypedDevice>, kKeyRefused},
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseDeviceSlotKey>, kHelpWhereKeyGoes},
    {kFnStore, kAnyArgument, HandlerOf<&CShowFiles::LoadTypedDevice>, kHelpOk},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeaveDeviceLoad>, kHelpWhereKeyGoes},
};

// 132: delete a library device.
constexpr ScreenKey kDeleteDeviceKeys[] = {
    {kFnFloppyDrive, kAnyArgument, HandlerOf<&CShowFiles::ToggleListMedium>, kHelpWhereKeyGoes},
    {kFnKeypad, kAnyArgument, kKeypad, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseSlotKey>, kHelpWhereKeyGoes, kSlotHelp},
    {kFnStore, kAnyArgument, HandlerOf<&CShowFiles::RunTypedSlotAction>, kHelpWhereKeyGoes, kActionHelp},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeaveDeviceDelete>, kHelpWhereKeyGoes},
};

// 159 and 160: a show or a device sent to another console.
constexpr ScreenKey kUploadShowsKeys[] = {
    {kFnKeypad, kAnyArgument, kKeypad, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseSlotKey>, kHelpWhereKeyGoes, kSlotHelp},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeaveUpload>, kHelpWhereKeyGoes},
    {kFnUpload, kAnyArgument, HandlerOf<&CShowFiles::UploadShowFile>, kHelpWhereKeyGoes},
    {kFnUploadDevices, kAnyArgument, HandlerOf<&CShowFiles::OpenDeviceUpload>, kHelpWhereKeyGoes},
};

constexpr ScreenKey kUploadDevicesKeys[] = {
    {kFnUKey, kAnyArgument, HandlerOf<&CShowFiles::ChooseUploadSlotKey>, kHelpWhereKeyGoes, kSlotHelp},
    {kFnBack, kAnyArgument, HandlerOf<&CShowFiles::LeaveUpload>, kHelpWhereKeyGoes},
    {kFnUpload, kAnyArgument, HandlerOf<&CShowFiles::UploadDeviceFile>, kHelpWhereKeyGoes},
    {kFnUploadShows, kAnyArgument, HandlerOf<&CShowFiles::OpenShowUpload>, kHelpWhereKeyGoes},
};

}  // namespace

const ScreenKeys ShowFileScreenKeys{kShowFileKeys, HandlerOf<&CShowFiles::TakeTypedSlotFirst>, nullptr, screen::kSetup};
const ScreenKeys PartialLoadScreenKeys{.keys = kPartialLoadKeys, .handsOnTo = screen::kSetup};
const ScreenKeys DeviceLibraryScreenKeys{.keys = kDeviceLibraryKeys, .handsOnTo = screen::kDevice};
const ScreenKeys DeleteDeviceScreenKeys{.keys = kDeleteDeviceKeys, .handsOnTo = screen::kSetup};
const ScreenKeys UploadShowsScreenKeys{.keys = kUploadShowsKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys UploadDevicesScreenKeys{.keys = kUploadDevicesKeys, .handsOnTo = screen::kSystemOptions};
