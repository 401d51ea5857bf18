// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/show_files/show_files.h"

namespace {

// Load, save and delete show: ENTER runs the action as STORE does.
bool ShowFileScreen(screen::Id s) {
  return s == screen::kLoadShow || s == screen::kSaveShow || s == screen::kDeleteShow;
}
bool FileActionScreen(screen::Id s) {
  return ShowFileScreen(s) || s == screen::kPartialLoad || s == screen::kDeleteDevice;
}
// The screens whose slot keys run the action on the chosen slot.
bool SlotScreen(screen::Id s) {
  return FileActionScreen(s) || s == screen::kUploadShows || s == screen::kUploadDevices;
}

constexpr KeyHelpOf kActionHelp = HelpOf<&CShowFiles::FileActionHelp>;

constexpr ScreenKeyHelp kRows[] = {
    {ShowFileScreen, kFnEnter, kAnyArgument, 0, kActionHelp},
    {FileActionScreen, kFnStore, kAnyArgument, 0, kActionHelp},
    {SlotScreen, kFnUKey, kAnyArgument, 0, HelpOf<&CShowFiles::SlotKeyHelp>},
};

}  // namespace

const std::span<const ScreenKeyHelp> ShowFilesKeyHelp{kRows};
