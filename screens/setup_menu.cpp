// Setup: entering and leaving it, the setup menu (screen 121) and the keys
// every setup screen shares. Leaving setup commits the patch working copy,
// so patch changes take effect even without an explicit store.
#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "screens/user_table.h"
#include "show_data/csv_column_table.h"
#include "show_data/show_storage.h"
#include "tables/help_texts.h"

namespace {
constexpr std::uint32_t kPressed = 0x01;
constexpr std::uint32_t kLastNavigation = 12;
constexpr std::size_t kSetupHelp = 274;  // exit setup, FIXT, DMX ADDRS, configure, LOAD, SAVE, DELETE, system
constexpr std::size_t kHelpDeleteDevice = 284;
constexpr std::uint8_t kUseWizardQuestion = 75;
constexpr std::uint8_t kYesNoPage = 1;  // the question screen's NO and YES keys
constexpr std::uint32_t kShowsMode = 2, kLibraryMode = 3;
constexpr std::uint32_t kFloppyUnreadable = 138;
constexpr std::uint32_t kFixtureMapGrid = 1, kDmxMapGrid = 2;
constexpr std::uint8_t kShiftedChase = 19, kShiftedMove = 145;

// The right each navigation argument needs; 0 none.
constexpr std::uint32_t kNavigationRight[kLastNavigation + 1] = {
    0, RightPatchFixtures, RightPatchDimmers, RightCreatePatch, RightLoadShows, RightSaveShows,
    RightSaveShows, 0, 0, 0, RightSaveShows, RightLoadShows, RightLoadShows};
}  // namespace

MessageCode CConsoleCore::LeaveSetup(std::uint8_t commit) {
  if (Shell != nullptr) Shell->CloseMapGrid();
  MessageCode r = msg::Done;
  if (PatchRig) {
    if (commit) r = CommitPatchEdit();
    EndPatchEdit();
  }
  Patch.External = 0;
  WizardState &= static_cast<std::uint8_t>(~kWizardRunning);
  // A show load or save that setup began gives the column table back.
  kelvo::CsvColumnTable().Release();
  if (PanelTest) PanelTest(false);
  if (Shows != nullptr) {
    Shows->UseDiskForShows();
    Shows->UseDiskForLibrary();
  }
  return r;
}

MessageCode CConsoleCore::OnSetupMenuKey(InputEvent* e) {
  switch (e->code) {
    case kFnSetup:
      if (e->argument == 2) {
        // The DMX-patch key action: the address screens over the copy.
        if (Help.State == 1) return ShowKeyHelp(kSetupHelp + 2);
        return OnDimPatchKey(e);
      }
      if (!(e->flags & kPressed)) return msg::Done;
      return SetupNavigate(e->argument);
    case kFnBack:
      if (Help.State == 1) return ShowKeyHelp(kSetupHelp);
      return OnSetupKey(e);
    default: return OnSetupCommonKey(e);
  }
}

MessageCode CConsoleCore::OnSetupCommonKey(InputEvent* e) {
  switch (e->code) {
    case kFnBank:
    case kFnSelectionKind:
    case kFnScene:
    case kFnChase:
    case kFnSnap:
    case kFnCue:
    case kFnCopy:
    case kShiftedChase:
    case kShiftedMove: {
      if (Help.State == 1) return CommonKeyHandler(e);
      // Setup closes and the same key then acts in the screen reached.
      const MessageCode r = OnSetupKey(e);
      if (msg::IsFailure(r)) return r;
      Dispatch.RedispatchFlag = 1;
      return r;
    }
    case kFnPb:
      if (Help.State == 1) return CommonKeyHandler(e);
      return Flags.InSetupFlag ? OnSetupKey(e) : msg::Done;
    default: return CommonKeyHandler(e);
  }
}

MessageCode CConsoleCore::SetupNavigate(std::uint32_t a) {
  if (a > kLastNavigation || a == 9) return msg::IllegalKey;
  if (Help.State == 1) return ShowKeyHelp(a <= 7 ? kSetupHelp + a : a == 10 ? kHelpDeleteDevice : kHelpNoHelp);
  if (kNavigationRight[a] != 0 && CheckRight(kNavigationRight[a]) != msg::Done) return msg::AccessDenied;
  auto open_copy = [this] { return PatchEditComplete() || BeginPatchEdit() == msg::Done; };
  auto select_folder = [this](std::uint32_t mode) -> MessageCode {
    Patch.ChosenSlot = PatchScreenState::kNone;
    // A range typed before on another screen must not reach a file delete.
    Keypad.range = false;
    Keypad.range_number = kNone32;
    if (Shows == nullptr) return msg::Error;
    MessageCode r = Shows->SelectShowFolder(static_cast<std::int32_t>(mode), -1);
    if (r == kFloppyUnreadable) r = Shows->ToggleMedium();
    return r;
  };
  switch (a) {
    case 0: return OnSetupKey(nullptr);
    case 1:
      if (!open_copy()) return msg::Done;
      CommitPatchEdit();
      if (Selections.FixtureSet == kNoFixtureSet) Selections.FixtureSet = 1;
      PatchFixtures->Clear();
      GoToMode(133, 0, 1);
      if (Shell != nullptr) Shell->OpenMapGrid(kFixtureMapGrid);
      return msg::Done;
    case 2:
      if (!open_copy()) return msg::Done;
      WizardState &= static_cast<std::uint8_t>(~kWizardRunning);
      if (Selections.FixtureSet == kNoFixtureSet) Selections.FixtureSet = 0;
      GoToMode(112, Selections.FixtureSet, 1);
      if (Shell != nullptr) Shell->OpenMapGrid(kDmxMapGrid);
      return msg::Done;
    case 3: {
      if (!open_copy()) return msg::Done;
      if (WizardState == kWizardUnasked) {
        const MessageCode answer = AskUser(0, nullptr, kUseWizardQuestion, 0, kYesNoPage);
        if (answer == msg::AnsweredReset) return kUseWizardQuestion;
        WizardState = answer == msg::Done ? kWizardChosen : 0;
      }
      if (WizardState & kWizardChosen) {
        WizardState |= kWizardRunning;
        InitPatchWizard();
      } else if (Selections.FixtureSet == kNoFixtureSet) {
        Selections.FixtureSet = 1;
      }
      GoToMode(122, Selections.FixtureSet != 0 ? 1 : 0, 1);
      return msg::Done;
    }
    case 4:
    case 6: {
      const MessageCode r = select_folder(kShowsMode);
      if (r != msg::Done) return r;
      return GoToMode(a == 4 ? 127 : 130, 0, 1);
    }
    case 5:
      select_folder(kShowsMode);
      Header->AutoSave = 0;  // a visit saves the show unless asked for the text
      // The save names the show by this entry.
      EntryText.SetText(ShowName.c_str());
      return GoToMode(129, 0, 1);
    case 7: return GoToMode(137, 0, 1);
    case 8:
      ShowDiagInfo();
      if (PanelTest) PanelTest(true);
      return msg::Done;
    case 10: {
      const MessageCode r = select_folder(kLibraryMode);
      if (r != msg::Done) return r;
      return GoToMode(132, 0, 1);
    }
    default: {
      if (Shows != nullptr) {
        if (a == 11) Shows->UseDiskForShows();
        else Shows->UseDiskForLibrary();
      }
      const MessageCode r = select_folder(a == 11 ? kShowsMode : kLibraryMode);
      if (r != msg::Done) return r;
      return GoToMode(a == 11 ? 159 : 160, 0, 1);
    }
  }
}
