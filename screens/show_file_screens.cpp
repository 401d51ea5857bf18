// The show and device file screens: loading a show whole or in parts,
// saving it (or its USITT ASCII text), deleting shows and library devices,
// loading a device type into the patch and sending a show or a device to
// another console. A slot is chosen by its U-key or a typed number; the
// same slot chosen again runs the screen's action. Every path is built from
// a slot number or a listed library name below the show storage's folders.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "controller/console_core.h"
#include "engine/panel_control_state.h"
#include "platform/paths.h"
#include "screens/help_texts.h"
#include "screens/mode_table.h"
#include "screens/user_table.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"

namespace {
constexpr std::uint32_t kLoadKind = 16, kSaveKind = 17, kDeleteKind = 18;
constexpr std::uint32_t kDeviceLoadScreen = 131, kDeviceDeleteScreen = 132;
constexpr std::uint32_t kSetupScreen = 121, kDeviceScreen = 124, kPartialLoadScreen = 128;
constexpr std::uint32_t kIoScreen = 141, kOptionsMenu = 137;
constexpr std::uint32_t kWholeShow = 1, kMerge = 13, kPatchOnly = 0;
constexpr std::uint32_t kShowKind = 1, kDeviceKind = 10;
constexpr std::uint32_t kUploadShows = 11, kUploadDevices = 12;
constexpr std::uint8_t kLoadingMessage = 58, kCheckingFloppyMessage = 59, kConnectingMessage = 60,
                       kSavingMessage = 61;
constexpr MessageCode kFloppyUnreadable = 138;
constexpr MessageCode kLinkedConsoles = 82;  // "Master/Slave is ENABLED can't send files"
constexpr std::size_t kHelpLoad = 278, kHelpSave = 279, kHelpDelete = 280, kHelpDeleteDevice = 284;
constexpr std::uint32_t kStatusSize = 512;
constexpr std::uint32_t kReportStepMs = 100;
constexpr std::uint32_t kNoRange = 0xFFFFFFFF;

bool IsPress(const InputEvent* e) { return (e->flags & event_flags::kKeyEvent) != 0; }

// The show list or the device list, whichever the screen shows.
bool ListOnFloppy(const kelvo::CShowStorage& shows) {
  const std::uint32_t medium =
      shows.FolderMode() == kelvo::CShowStorage::kDeviceFolder ? shows.LibraryMedium() : shows.ShowMedium();
  return medium == kelvo::CShowStorage::kFloppy;
}
// What refuses an upload before anything is sent: the right, a linked
// console, and no slot chosen.
MessageCode UploadRefusal(CConsoleCore& core) {
  if (core.CheckRight(RightLoadShows) != msg::Done) return msg::AccessDenied;
  const kelvo::ShowHeader& header = *core.Header;
  if (header.HasFlag(kelvo::SystemFlag::MasterEna) || header.HasFlag(kelvo::SystemFlag::SlaveEna))
    return kLinkedConsoles;
  if (core.Patch.ChosenSlot == PatchScreenState::kNone || core.Shows == nullptr) return msg::NoSelection;
  return msg::Done;
}
}  // namespace

// ---- choosing a slot -------------------------------------------------------------------

MessageCode CConsoleCore::ChooseShowSlot(std::uint32_t n) {
  const std::uint32_t kind = ModeTable[Modes.CurrentMode].promptKind;
  if (kind != kSaveKind && !FileSlotUsed(n)) return msg::RecordNotFound;
  if (n == Patch.ChosenSlot) return Modes.CurrentMode == kDeviceLoadScreen ? LoadChosenDevice() : RunShowFileAction(kWholeShow);
  Patch.ChosenSlot = static_cast<std::uint16_t>(n);
  if (Path.CurrentLevel < 9) Path.ObjectNumbers[Path.CurrentLevel] = static_cast<std::int32_t>(n);
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

bool CConsoleCore::FileSlotUsed(std::uint32_t n) {
  if (Shows == nullptr || n == 0 || n == PatchScreenState::kNone) return false;
  if (Shows->FolderMode() == kelvo::CShowStorage::kDeviceFolder) {
    if (n > kelvo::CShowStorage::kLibrarySlots) return false;
    // The library is read whole; from the page on show, as the cells read it.
    Shows->ScanList(static_cast<std::int32_t>(FirstPageItem()), static_cast<std::int32_t>(Grid.CellCount()));
    const char* name = Shows->SlotName(n - 1, false);
    return name != nullptr && *name != '\0';
  }
  // The list holds one page of shows: the page of n is read first.
  Shows->SetPageSizeMode(static_cast<std::uint8_t>(Panel->PageSizeMode.load()));
  const std::uint32_t page = Shows->PageSize();
  if (msg::IsFailure(Shows->ScanList(static_cast<std::int32_t>((n - 1) / page * page),
                                     static_cast<std::int32_t>(page))))
    return false;
  return Shows->IsSlotUsed((n - 1) % page);
}

// A number typed before the key is the slot. Taken again when it already is
// the chosen slot, it would run the action once more before the key runs it.
MessageCode CConsoleCore::TakeTypedSlot() {
  if (Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
  const std::uint32_t n = Entry.TypedNumber;
  ClearTypedNumber();
  return n == Patch.ChosenSlot ? msg::Done : ChooseShowSlot(n);
}

// ---- the screens' keys -----------------------------------------------------------------

MessageCode CConsoleCore::OnShowFileKey(InputEvent* e) {
  const std::uint8_t code = e->code;
  if (code != kFnKeypad && Entry.TypedNumber != keypad::kNoNumber) {
    const MessageCode r = TakeTypedSlot();
    const bool takes_slot = code == kFnFloppyDrive || code == kFnEnter || code == kFnStore;
    if (takes_slot && r != msg::Done) return r;
  }
  switch (code) {
    case kFnFloppyDrive: return ToggleListMedium();
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter: return RunShowFileAction(kWholeShow);
    case kFnUKey: return IsPress(e) ? ChooseShowSlot(e->argument) : msg::Done;
    case kFnPartialLoad: return GoToMode(kPartialLoadScreen, 0, 1);
    case kFnStore: return RunShowFileAction(e->argument);
    case kFnBack: return LeaveFileScreen();
    case kFnAutoSave: return ToggleAutoSave();
    case kFnUsittImport: return ImportUsittAscii();
    default: return OnSetupMenuKey(e);
  }
}

MessageCode CConsoleCore::OnPartialLoadKey(InputEvent* e) {
  switch (e->code) {
    case kFnKeypad: return KeypadEntry(e);
    case kFnUKey: return IsPress(e) ? ChooseShowSlot(e->argument) : msg::Done;
    case kFnStore: {
      const MessageCode r = TakeTypedSlot();
      return r != msg::Done ? r : RunShowFileAction(e->argument);
    }
    case kFnBack:
      DropShift();
      return GoBack();
    default: return OnSetupMenuKey(e);
  }
}

MessageCode CConsoleCore::OnDeviceLoadKey(InputEvent* e) {
  switch (e->code) {
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter: {
      if (Entry.TypedNumber != keypad::kNoNumber) {
        const std::uint32_t n = Entry.TypedNumber;
        ClearTypedNumber();
        return n == 0 ? msg::IllegalNumber : ChooseShowSlot(n);
      }
      if (Patch.ChosenSlot == PatchScreenState::kNone) return msg::IllegalKey;
      // ENTER confirms like "Set".
      e->code = kFnStore;
      e->argument = 0;
      Dispatch.RedispatchFlag = 1;
      return msg::Done;
    }
    case kFnUKey: return IsPress(e) ? ChooseShowSlot(e->argument) : msg::Done;
    case kFnStore: {
      const MessageCode r = TakeTypedSlot();
      return r != msg::Done ? r : LoadChosenDevice();
    }
    case kFnBack: return LeaveDeviceLoad();
    default: return OnDeviceSelectKey(e);
  }
}

MessageCode CConsoleCore::OnDeviceDeleteKey(InputEvent* e) {
  switch (e->code) {
    case kFnFloppyDrive: return ToggleListMedium();
    case kFnKeypad: return KeypadEntry(e);
    case kFnUKey: return IsPress(e) ? ChooseShowSlot(e->argument) : msg::Done;
    case kFnStore: {
      const MessageCode r = TakeTypedSlot();
      return r != msg::Done ? r : RunShowFileAction(e->argument);
    }
    case kFnBack: return GoToMode(kSetupScreen, 0, 1);
    default: return OnSetupMenuKey(e);
  }
}

MessageCode CConsoleCore::OnShowUploadKey(InputEvent* e) {
  switch (e->code) {
    case kFnKeypad: return KeypadEntry(e);
    case kFnUKey: return IsPress(e) ? ChooseShowSlot(e->argument) : msg::Done;
    case kFnBack: return GoToMode(kIoScreen, 0, 1);
    case kFnUpload: {
      const MessageCode r = TakeTypedSlot();
      return r != msg::Done ? r : UploadShowFile();
    }
    case kFnUploadDevices: return IsPress(e) ? SetupNavigate(kUploadDevices) : msg::Done;
    default: return RunScreenHandler(kOptionsMenu, e);  // the options menu's keys
  }
}

MessageCode CConsoleCore::OnDeviceUploadKey(InputEvent* e) {
  switch (e->code) {
    case kFnUKey:
      ClearTypedNumber();
      return IsPress(e) ? ChooseShowSlot(e->argument) : msg::Done;
    case kFnBack: return GoToMode(kIoScreen, 0, 1);
    case kFnUpload: return UploadDeviceFile();
    case kFnUploadShows: return IsPress(e) ? SetupNavigate(kUploadShows) : msg::Done;
    default: return RunScreenHandler(kOptionsMenu, e);  // the options menu's keys
  }
}

// ---- the actions -------------------------------------------------------------------------

MessageCode CConsoleCore::RunShowFileAction(std::uint32_t argument) {
  const std::uint32_t kind = ModeTable[Modes.CurrentMode].promptKind;
  if (Help.State == 1) {
    if (kind == kLoadKind) return ShowKeyHelp(kHelpLoad);
    if (kind == kSaveKind) return ShowKeyHelp(kHelpSave);
    if (kind == kDeleteKind) return ShowKeyHelp(Modes.CurrentMode == kDeviceDeleteScreen ? kHelpDeleteDevice : kHelpDelete);
    return ShowKeyHelp(kHelpNoHelp);
  }
  if (Patch.ChosenSlot == PatchScreenState::kNone) return msg::NoSelection;
  MessageCode r = msg::Error;
  switch (kind) {
    case kLoadKind: r = LoadFromShowFile(argument); break;
    case kSaveKind: r = SaveFromShowFile(); break;
    case kDeleteKind: r = DeleteShowFiles(); break;
    default: return msg::Error;
  }
  if (r <= msg::Done && Modes.CurrentMode != kSetupScreen) {
    Header->AutoSave = 0;  // the text was asked for this visit of the screens only
    GoToMode(kSetupScreen, 0, 1);
  }
  return r;
}

MessageCode CConsoleCore::LoadFromShowFile(std::uint32_t argument) {
  if (CheckRight(RightLoadShows) != msg::Done) return msg::AccessDenied;
  if (Shows == nullptr) return msg::Error;
  const std::uint32_t n = Patch.ChosenSlot;
  const bool floppy = Shows->ShowMedium() == kelvo::CShowStorage::kFloppy;
  ShowMessageNow(kLoadingMessage);
  LoadingFlag = 1;
  MessageCode r = floppy ? Shows->FetchShowFromFloppy(n) : msg::Done;
  if (r == msg::Done) r = LoadShow(n, argument);
  LoadingFlag = 0;
  if (msg::IsSuccess(r)) {
    // A show that brings its rig starts from its snap 0.
    if (argument == kPatchOnly || argument == kWholeShow || argument == kMerge) RecallSnap(0, 1);
    SelectEventsList(1);
  }
  if (floppy) Shows->DeleteTransferZip();
  return r;
}

MessageCode CConsoleCore::SaveFromShowFile() {
  if (CheckRight(RightSaveShows) != msg::Done) return msg::AccessDenied;
  ShowName = EntryText.Text();
  if (Header->AutoSave) {
    // Asked for the USITT ASCII text instead of the show folder.
    ShowMessageNow(kSavingMessage);
    LoadingFlag = 1;
    const MessageCode r = ExportUsittAscii();
    LoadingFlag = 0;
    return r;
  }
  // The show list's page of the slot tells the save whether to ask first.
  FileSlotUsed(Patch.ChosenSlot);
  return SaveShow(Patch.ChosenSlot, true);
}

MessageCode CConsoleCore::DeleteShowFiles() {
  if (CheckRight(RightSaveShows) != msg::Done) return msg::AccessDenied;
  const bool devices = Modes.CurrentMode == kDeviceDeleteScreen;
  const std::uint32_t kind = devices ? kDeviceKind : kShowKind;
  const std::int32_t last = Path.CurrentLevel < 9 ? Path.ObjectNumbers[Path.CurrentLevel] : -1;
  if (Keypad.range && Keypad.range_number != kNoRange && last > 0) {
    // first THRU last: every slot in turn, each with its own question.
    const std::uint32_t first = Keypad.range_number;
    Keypad.range = false;
    Keypad.range_number = kNoRange;
    MessageCode r = msg::RecordNotFound;
    const std::uint32_t to = static_cast<std::uint32_t>(last);
    for (std::uint32_t n = std::min(first, to); n <= std::max(first, to); ++n) {
      FileSlotUsed(n);
      r = DeleteShow(n, kind);
    }
    if (!devices && r == msg::DeleteSuccessful) Patch.ChosenSlot = PatchScreenState::kNone;
    return r;
  }
  FileSlotUsed(Patch.ChosenSlot);
  const MessageCode r = DeleteShow(Patch.ChosenSlot, kind);
  if (!devices && r == msg::DeleteSuccessful) {
    Patch.ChosenSlot = PatchScreenState::kNone;
    GoToMode(kSetupScreen, 0, 1);
  }
  return r;
}

MessageCode CConsoleCore::ToggleListMedium() {
  if (Shows == nullptr) return msg::Error;
  if (!ListOnFloppy(*Shows)) ShowMessageNow(kCheckingFloppyMessage);
  if (Shows->ToggleMedium() != msg::Done) return kFloppyUnreadable;
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

MessageCode CConsoleCore::LoadChosenDevice() {
  if (Patch.ChosenSlot == PatchScreenState::kNone) return msg::IllegalKey;
  std::uint16_t index = PatchScreenState::kNone;
  const MessageCode r = LoadDeviceType(Patch.ChosenSlot - 1u, &index);
  if (r != msg::Done) return r;
  Patch.DeviceIndex = index;
  const bool assigns = (WizardState & kWizardRunning) || (PatchFixtures && PatchFixtures->Count() > 0);
  if (!assigns) CommitPatchEdit();
  GoToMode(kDeviceScreen, 0, 1);
  // The same "Set" runs again on the device screen and gives the new type
  // to the selected fixtures.
  if (assigns) Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CConsoleCore::ToggleAutoSave() {
  std::uint8_t& ascii = Header->AutoSave;
  ascii = ascii != 0 ? 0 : 1;
  Display.RedrawMask |= 0x02;
  return msg::Done;
}

MessageCode CConsoleCore::LeaveFileScreen() {
  if (Shows != nullptr) Shows->UseDiskForShows();
  Header->AutoSave = 0;
  return GoToMode(kSetupScreen, 0, 1);
}

MessageCode CConsoleCore::LeaveDeviceLoad() {
  if (Shows != nullptr) Shows->UseDiskForLibrary();
  Patch.ChosenSlot = PatchScreenState::kNone;
  return GoToMode(kDeviceScreen, 0, 1);
}

// ---- upload ------------------------------------------------------------------------------

MessageCode CConsoleCore::UploadShowFile() {
  const MessageCode refused = UploadRefusal(*this);
  if (refused != msg::Done) return refused;
  ShowMessageNow(kConnectingMessage);
  return UploadFolder(std::to_string(Patch.ChosenSlot) + ".csv");
}

MessageCode CConsoleCore::UploadDeviceFile() {
  const MessageCode refused = UploadRefusal(*this);
  if (refused != msg::Done) return refused;
  const char* name = Shows->SlotName(Patch.ChosenSlot - 1u, false);
  if (name == nullptr || *name == '\0') return msg::RecordNotFound;
  return UploadFolder(std::string(name) + ".dev");
}

MessageCode CConsoleCore::UploadFolder(const std::string& name) {
  // The name is a slot number or a name the library listed from this very
  // folder: it names an entry of the folder and nothing outside it.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.rfind("..", 0) == 0)
    return msg::Error;
  const std::filesystem::path folder =
      kelvo::FindCaseInsensitive(Shows->CurrentFolder(), name).value_or(Shows->CurrentFolder() / name);
  char status[kStatusSize] = {};
  // The transfer waits for the other console's answers: the console runs on
  // meanwhile, and the report stays up a while before the key ends.
  HeldLocks held = ReleaseLocks();
  if (SendFolder)
    SendFolder(folder.string(), status, kStatusSize);
  else
    std::snprintf(status, sizeof status, "No file transfer.");
  RetakeLocks(held);
  InfoText.SetText(status);
  held = ReleaseLocks();
  for (std::uint32_t waited = 0; waited < UploadReportMs && !(Stopping && Stopping->load()); waited += kReportStepMs)
    std::this_thread::sleep_for(std::chrono::milliseconds(kReportStepMs));
  RetakeLocks(held);
  return msg::Done;
}
