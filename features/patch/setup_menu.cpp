// Setup: entering and leaving it, the setup menu (screen 121) and the keys
// every setup screen shares. Leaving setup commits the patch working copy,
// so patch changes take effect even without an explicit store.
#include "features/patch/patch.h"

#include "controller/shell_port.h"
#include "controller/user_table.h"
#include "features/show_files/show_files.h"
#include "show_data/csv_column_table.h"
#include "show_data/show_storage.h"
#include "tables/help_texts.h"
#include "tables/panel_key_help.h"

namespace {
constexpr std::uint32_t kPressed = 0x01;
constexpr std::uint32_t kLastNavigation = 12;
constexpr std::uint8_t kYesNoPage = 1;  // the question screen's NO and YES keys
constexpr std::uint32_t kShowsMode = 2, kLibraryMode = 3;
constexpr std::uint32_t kFixtureMapGrid = 1, kDmxMapGrid = 2;

// The right each navigation argument needs; 0 none.
constexpr std::uint32_t kNavigationRight[kLastNavigation + 1] = {
    0, RightPatchFixtures, RightPatchDimmers, RightCreatePatch, RightLoadShows, RightSaveShows,
    RightSaveShows, 0, 0, 0, RightSaveShows, RightLoadShows, RightLoadShows};
}  // namespace

MessageCode CPatch::LeaveSetup(std::uint8_t commit) {
  core_.CloseMapGrid();
  MessageCode r = msg::Done;
  if (patchRig_) {
    if (commit) r = CommitPatchEdit();
    EndPatchEdit();
  }
  state_.External = 0;
  state_.Wizard &= static_cast<std::uint8_t>(~kWizardRunning);
  // A show load or save that setup began gives the column table back.
  kelvo::CsvColumnTable().Release();
  if (core_.Services.Hooks.PanelTest) core_.Services.Hooks.PanelTest(false);
  if (kelvo::CShowStorage* shows = CShowFiles::Of(core_).Shows()) {
    shows->UseDiskForShows();
    shows->UseDiskForLibrary();
  }
  return r;
}

MessageCode CPatch::OnSetupMenuKey(InputEvent* e) { return core_.RunScreenHandler(screen::kSetup, e); }

MessageCode CPatch::OnSetupCommonKey(InputEvent* e) { return OnSetupMenuKey(e); }

MessageCode CPatch::OnSetupNavigationKey(InputEvent* e) {
  if (!(e->flags & kPressed)) return msg::Done;
  return SetupNavigate(e->argument);
}

MessageCode CPatch::LeaveSetupForKey(InputEvent* e) {
  // Setup closes and the same key then acts in the screen reached.
  const MessageCode r = core_.OnSetupKey(e);
  if (msg::IsFailure(r)) return r;
  core_.Dispatch.RedispatchFlag = 1;
  return r;
}

MessageCode CPatch::OnSetupPbKey(InputEvent* e) {
  return core_.Flags.InSetupFlag ? core_.OnSetupKey(e) : msg::Done;
}

std::uint16_t CPatch::SetupKeyHelp(const InputEvent& e) const {
  const std::uint32_t a = e.argument;
  if (a == 2) return kHelpSetupDmxAddresses;
  // Help mode asks only for presses, and a soft key asks with its slot's
  // flags, which carry no press: the argument alone names the entry.
  if (a > kLastNavigation || a == 9) return kHelpNotValid;
  return static_cast<std::uint16_t>(a <= 7 ? kHelpExitSetup + a : a == 10 ? kHelpDeleteDevice : kHelpNoHelp);
}

MessageCode CPatch::SetupNavigate(std::uint32_t a) {
  if (a > kLastNavigation || a == 9) return msg::IllegalKey;
  if (kNavigationRight[a] != 0 && !core_.CheckRight(kNavigationRight[a])) return msg::AccessDenied;
  auto open_copy = [this] { return PatchEditComplete() || BeginPatchEdit() == msg::Done; };
  auto select_folder = [this](std::uint32_t mode) -> MessageCode {
    state_.ChosenSlot = PatchScreenState::kNone;
    // A range typed before on another screen must not reach a file delete.
    core_.Keypad.range = false;
    core_.Keypad.range_number = kNone32;
    kelvo::CShowStorage* shows = CShowFiles::Of(core_).Shows();
    if (shows == nullptr) return msg::Error;
    MessageCode r = shows->SelectShowFolder(static_cast<std::int32_t>(mode), -1);
    if (r == msg::ErrorReadingFloppy) r = shows->ToggleMedium();
    return r;
  };
  switch (a) {
    case 0: return core_.OnSetupKey(nullptr);
    case 1:
      if (!open_copy()) return msg::Done;
      if (const MessageCode c = CommitPatchEdit(); msg::IsFailure(c)) return c;
      if (core_.Selections.FixtureSet == kNoFixtureSet) core_.Selections.FixtureSet = 1;
      patchFixtures_->Clear();
      core_.GoToMode(screen::kFixtureProperties, 0, 1);
      core_.OpenMapGrid(kFixtureMapGrid);
      return msg::Done;
    case 2:
      if (!open_copy()) return msg::Done;
      state_.Wizard &= static_cast<std::uint8_t>(~kWizardRunning);
      if (core_.Selections.FixtureSet == kNoFixtureSet) core_.Selections.FixtureSet = 0;
      core_.GoToMode(screen::kDmxAddressPatch, core_.Selections.FixtureSet, 1);
      core_.OpenMapGrid(kDmxMapGrid);
      return msg::Done;
    case 3: {
      if (!open_copy()) return msg::Done;
      if (state_.Wizard == kWizardUnasked) {
        const MessageCode answer = core_.AskUser(0, msg::UseWizard, 0, kYesNoPage);
        if (answer == msg::AnsweredReset) return msg::UseWizard;
        state_.Wizard = answer == msg::Done ? kWizardChosen : 0;
      }
      if (state_.Wizard & kWizardChosen) {
        state_.Wizard |= kWizardRunning;
        InitPatchWizard();
      } else if (core_.Selections.FixtureSet == kNoFixtureSet) {
        core_.Selections.FixtureSet = 1;
      }
      core_.GoToMode(screen::kPatch, core_.Selections.FixtureSet != 0 ? 1 : 0, 1);
      return msg::Done;
    }
    case 4:
    case 6: {
      const MessageCode r = select_folder(kShowsMode);
      if (r != msg::Done) return r;
      core_.GoToMode(a == 4 ? screen::kLoadShow : screen::kDeleteShow, 0, 1);
      return msg::Done;
    }
    case 5:
      // The save goes to the shows folder: without it there is nowhere to save.
      if (const MessageCode r = select_folder(kShowsMode); msg::IsFailure(r)) return r;
      core_.Services.Header->AutoSave = 0;  // a visit saves the show unless asked for the text
      // The save names the show by this entry.
      core_.EntryText.SetText(CShowFiles::Of(core_).ShowName().c_str());
      core_.GoToMode(screen::kSaveShow, 0, 1);
      return msg::Done;
    case 7:
      core_.GoToMode(screen::kSystemOptions, 0, 1);
      return msg::Done;
    case 8:
      core_.Composers().ShowDiagInfo();
      if (core_.Services.Hooks.PanelTest) core_.Services.Hooks.PanelTest(true);
      return msg::Done;
    case 10: {
      const MessageCode r = select_folder(kLibraryMode);
      if (r != msg::Done) return r;
      core_.GoToMode(screen::kDeleteDevice, 0, 1);
      return msg::Done;
    }
    default: {
      if (kelvo::CShowStorage* shows = CShowFiles::Of(core_).Shows()) {
        if (a == 11) shows->UseDiskForShows();
        else shows->UseDiskForLibrary();
      }
      const MessageCode r = select_folder(a == 11 ? kShowsMode : kLibraryMode);
      if (r != msg::Done) return r;
      core_.GoToMode(a == 11 ? screen::kUploadShows : screen::kUploadDevices, 0, 1);
      return msg::Done;
    }
  }
}
