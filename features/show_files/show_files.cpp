// The show and device file screens: loading a show whole or in parts,
// saving it (or its USITT ASCII text), deleting shows and library devices,
// loading a device type into the patch and sending a show or a device to
// another console. A slot is chosen by its U-key or a typed number; the
// same slot chosen again runs the screen's action. Every path is built from
// a slot number or a listed library name below the show storage's folders.
#include "features/show_files/show_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "controller/user_table.h"
#include "engine/panel_control_state.h"
#include "features/patch/patch.h"
#include "features/system/system.h"
#include "platform/paths.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"
#include "show_data/snap_record.h"
#include "tables/help_texts.h"
#include "tables/panel_key_help.h"
#include "tables/screen_records.h"

namespace {
constexpr std::uint32_t kLoadKind = 16, kSaveKind = 17, kDeleteKind = 18;
constexpr std::uint32_t kWholeShow = 1, kMerge = 13, kPatchOnly = 0;
constexpr std::uint32_t kShowKind = 1, kDeviceKind = 10;
constexpr std::uint32_t kUploadShows = 11, kUploadDevices = 12;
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
// What refuses an upload before anything is sent: the right and a linked
// console. Without a chosen slot the upload still goes out and the
// transfer's report says what it found.
MessageCode UploadRefusal(CConsoleContext& core) {
  if (!core.CheckRight(RightLoadShows)) return msg::AccessDenied;
  const kelvo::ShowHeader& header = *core.Services.Header;
  if (header.HasFlag(kelvo::SystemFlag::MasterEna) || header.HasFlag(kelvo::SystemFlag::SlaveEna))
    return msg::MasterSlaveCantSendFiles;
  if (CShowFiles::Of(core).Shows() == nullptr) return msg::Error;
  return msg::Done;
}
}  // namespace

// ---- choosing a slot -------------------------------------------------------------------

CShowFiles::CShowFiles(CConsoleContext& core, const std::filesystem::path& root, const std::filesystem::path& medium)
    : core_(core) {
  if (!root.empty() && core.Services.Directory != nullptr) {
    shows_ = std::make_unique<kelvo::CShowStorage>(core.Services.Directory, root, medium);
    shows_->report = [](const std::string& text) { std::fprintf(stderr, "KelvoVGA: %s\n", text.c_str()); };
  }
}

CShowFiles::~CShowFiles() = default;

MessageCode CShowFiles::ChooseShowSlot(std::uint32_t n) {
  const std::uint32_t kind = ModeTable[core_.Modes.CurrentMode].promptKind;
  if (kind != kSaveKind && !FileSlotUsed(n)) {
    if (kind == kLoadKind && ReportUnreadableShow(n)) return msg::Error;
    // A damaged show is left out of the list, yet it can still be deleted.
    if (kind != kDeleteKind || !DamagedShowFile(n)) return msg::RecordNotFound;
  }
  if (n == CPatch::Of(core_).ChosenSlot())
    return core_.Modes.CurrentMode == screen::kDeviceLibrary ? LoadChosenDevice() : RunShowFileAction(kWholeShow);
  CPatch::Of(core_).SetChosenSlot(static_cast<std::uint16_t>(n));
  if (core_.Path.CurrentLevel < 9) core_.Path.ObjectNumbers[core_.Path.CurrentLevel] = static_cast<std::int32_t>(n);
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

// A show folder whose System.csv is damaged is left out of the list, yet it
// is there: its load is refused as a damaged ShowData.zip is, naming the file.
std::optional<std::filesystem::path> CShowFiles::DamagedShowFile(std::uint32_t n) const {
  if (!IsShowSlot(n)) return std::nullopt;
  return shows_->UnreadableShowHeader(n);
}

bool CShowFiles::IsShowSlot(std::uint32_t n) const {
  return shows_ != nullptr && n != 0 && n != CPatch::kNoSlot &&
         shows_->FolderMode() != kelvo::CShowStorage::kDeviceFolder;
}

bool CShowFiles::ReportUnreadableShow(std::uint32_t n) {
  if (!IsShowSlot(n)) return false;
  const std::optional<std::string> fault = shows_->ShowFolderFault(n);
  if (!fault) return false;
  std::fprintf(stderr, "KelvoVGA: show %u was not loaded, the running show stays: %s\n", n, fault->c_str());
  return true;
}

bool CShowFiles::FileSlotUsed(std::uint32_t n) {
  if (shows_ == nullptr || n == 0 || n == CPatch::kNoSlot) return false;
  if (shows_->FolderMode() == kelvo::CShowStorage::kDeviceFolder) {
    if (n > kelvo::CShowStorage::kLibrarySlots) return false;
    // The library is read whole; from the page on show, as the cells read it.
    if (msg::IsFailure(shows_->ScanList(static_cast<std::int32_t>(core_.FirstPageItem()),
                                        static_cast<std::int32_t>(core_.Screen.Grid.CellCount()))))
      return false;
    const char* name = shows_->SlotName(n - 1, false);
    return name != nullptr && *name != '\0';
  }
  // The list holds one page of shows: the page of n is read first.
  shows_->SetPageSizeMode(static_cast<std::uint8_t>(core_.Services.Panel->PageSizeMode.load()));
  const std::uint32_t page = shows_->PageSize();
  if (msg::IsFailure(
          shows_->ScanList(static_cast<std::int32_t>((n - 1) / page * page), static_cast<std::int32_t>(page))))
    return false;
  return shows_->IsSlotUsed((n - 1) % page);
}

// A number typed before the key is the slot. Taken again when it already is
// the chosen slot, it would run the action once more before the key runs it.
MessageCode CShowFiles::TakeTypedSlot() {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
  const std::uint32_t n = core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  return n == CPatch::Of(core_).ChosenSlot() ? msg::Done : ChooseShowSlot(n);
}

// ---- the screens' keys -----------------------------------------------------------------

MessageCode CShowFiles::TakeTypedSlotFirst(InputEvent* e) {
  if (e->code == kFnKeypad || core_.Entry.TypedNumber == keypad::kNoNumber) return msg::NotTaken;
  const MessageCode r = TakeTypedSlot();
  const bool takes_slot = e->code == kFnFloppyDrive || e->code == kFnEnter || e->code == kFnStore;
  return takes_slot && r != msg::Done ? r : msg::NotTaken;
}

MessageCode CShowFiles::ChooseSlotKey(InputEvent* e) { return IsPress(e) ? ChooseShowSlot(e->argument) : msg::Done; }

MessageCode CShowFiles::ChooseDeviceSlotKey(InputEvent* e) {
  const MessageCode r = ChooseSlotKey(e);
  // The chosen device's key again loads it; what runs again on the device
  // screen is "Set", which gives the new type to the selected fixtures (the
  // U-key there would choose the device of its number instead).
  if (core_.Dispatch.RedispatchFlag) {
    e->code = kFnStore;
    e->argument = 0;
  }
  return r;
}

MessageCode CShowFiles::ChooseUploadSlotKey(InputEvent* e) {
  core_.ClearTypedNumber();
  return ChooseSlotKey(e);
}

MessageCode CShowFiles::RunWholeShowAction(InputEvent*) { return RunShowFileAction(kWholeShow); }

MessageCode CShowFiles::RunShowFileActionKey(InputEvent* e) { return RunShowFileAction(e->argument); }

MessageCode CShowFiles::RunTypedSlotAction(InputEvent* e) {
  const MessageCode r = TakeTypedSlot();
  return r != msg::Done ? r : RunShowFileAction(e->argument);
}

MessageCode CShowFiles::OpenPartialLoad(InputEvent*) {
  core_.GoToMode(screen::kPartialLoad, 0, 1);
  return msg::Done;
}

MessageCode CShowFiles::LeavePartialLoad(InputEvent*) {
  core_.DropShift();
  return core_.GoBack();
}

MessageCode CShowFiles::ChooseTypedDevice(InputEvent* e) {
  if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    const std::uint32_t n = core_.Entry.TypedNumber;
    core_.ClearTypedNumber();
    return n == 0 ? msg::IllegalNumber : ChooseShowSlot(n);
  }
  if (CPatch::Of(core_).ChosenSlot() == CPatch::kNoSlot) return msg::IllegalKey;
  // ENTER confirms like "Set".
  e->code = kFnStore;
  e->argument = 0;
  core_.Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CShowFiles::LoadTypedDevice(InputEvent*) {
  const MessageCode r = TakeTypedSlot();
  return r != msg::Done ? r : LoadChosenDevice();
}

MessageCode CShowFiles::LeaveDeviceDelete(InputEvent*) {
  core_.GoToMode(screen::kSetup, 0, 1);
  return msg::Done;
}

MessageCode CShowFiles::LeaveUpload(InputEvent*) {
  core_.GoToMode(screen::kIo, 0, 1);
  return msg::Done;
}

MessageCode CShowFiles::OpenDeviceUpload(InputEvent* e) {
  return IsPress(e) ? CPatch::Of(core_).SetupNavigate(kUploadDevices) : msg::Done;
}

MessageCode CShowFiles::OpenShowUpload(InputEvent* e) {
  return IsPress(e) ? CPatch::Of(core_).SetupNavigate(kUploadShows) : msg::Done;
}

// ---- the actions -------------------------------------------------------------------------

// The help of the keys that run the screen's action (load, save or delete),
// named by the screen's kind.
std::uint16_t CShowFiles::FileActionHelp(const InputEvent&) const {
  switch (ModeTable[core_.Modes.CurrentMode].promptKind) {
    case kLoadKind: return kHelpLoadShow;
    case kSaveKind: return kHelpSaveShow;
    case kDeleteKind: return core_.Modes.CurrentMode == screen::kDeleteDevice ? kHelpDeleteDevice : kHelpDeleteShow;
    default: return kHelpNoHelp;
  }
}

// A slot key pressed again on the chosen slot runs the action; on any other
// slot it chooses that slot, with no help text.
std::uint16_t CShowFiles::SlotKeyHelp(const InputEvent& e) const {
  const bool again = (e.flags & event_flags::kKeyEvent) && e.argument == CPatch::Of(core_).ChosenSlot();
  return again ? FileActionHelp(e) : kKeyTaken;
}

MessageCode CShowFiles::RunShowFileAction(std::uint32_t argument) {
  const std::uint32_t kind = ModeTable[core_.Modes.CurrentMode].promptKind;
  if (CPatch::Of(core_).ChosenSlot() == CPatch::kNoSlot) return msg::NoSelection;
  MessageCode r = msg::Error;
  switch (kind) {
    case kLoadKind: r = LoadFromShowFile(argument); break;
    case kSaveKind: r = SaveFromShowFile(); break;
    case kDeleteKind: r = DeleteShowFiles(); break;
    default: return msg::Error;
  }
  // A save of the USITT ASCII text alone answers TEXT STORED: it went through.
  if ((msg::IsSuccess(r) || r == msg::TextStored) && core_.Modes.CurrentMode != screen::kSetup) {
    core_.Services.Header->AutoSave = 0;  // the text was asked for this visit of the screens only
    core_.GoToMode(screen::kSetup, 0, 1);
  }
  return r;
}

MessageCode CShowFiles::LoadFromShowFile(std::uint32_t argument) {
  if (!core_.CheckRight(RightLoadShows)) return msg::AccessDenied;
  if (shows_ == nullptr) return msg::Error;
  const std::uint32_t n = CPatch::Of(core_).ChosenSlot();
  const bool floppy = shows_->ShowMedium() == kelvo::CShowStorage::kFloppy;
  core_.ShowMessageNow(msg::Loading);
  loadingFlag_ = 1;
  MessageCode r = floppy ? shows_->FetchShowFromFloppy(n) : msg::Done;
  if (r == msg::Done) r = LoadShow(n, argument);
  loadingFlag_ = 0;
  if (msg::IsSuccess(r)) {
    // A show that brings its rig starts from its snap 0.
    // The show is in either way; a snap 0 that cannot be recalled leaves the
    // playbacks released.
    if (argument == kPatchOnly || argument == kWholeShow || argument == kMerge)
      static_cast<void>(CSystem::Of(core_).RecallSnap(0, kelvo::recall::kEmpty));
    CSystem::Of(core_).SelectEventsList(1);
  }
  // A transfer copy that cannot be removed is replaced by the next fetch.
  if (floppy) shows_->DeleteTransferZip();
  return r;
}

MessageCode CShowFiles::SaveFromShowFile() {
  if (!core_.CheckRight(RightSaveShows)) return msg::AccessDenied;
  showName_ = core_.EntryText.Text();
  if (core_.Services.Header->AutoSave) {
    // Asked for the USITT ASCII text instead of the show folder: the answer
    // says that the text was written, and no show slot.
    core_.ShowMessageNow(msg::Saving);
    loadingFlag_ = 1;
    const MessageCode r = ExportUsittAscii();
    loadingFlag_ = 0;
    return r == msg::SaveSuccessful ? msg::TextStored : r;
  }
  // The show list's page of the slot tells the save whether to ask first.
  FileSlotUsed(CPatch::Of(core_).ChosenSlot());
  return SaveShow(CPatch::Of(core_).ChosenSlot(), true);
}

// The USITT ASCII text read as a new show, guarded and answered as a load.
// One press replaces the running show and its patch, with no slot chosen
// first, so it asks before.
MessageCode CShowFiles::ImportFromShowFile(InputEvent*) {
  if (!core_.CheckRight(RightLoadShows)) return msg::AccessDenied;
  const MessageCode answer = core_.AskUser(0, msg::AreYouSure, 0, 0);
  if (!msg::IsSuccess(answer)) return answer;
  core_.ShowMessageNow(msg::Loading);
  loadingFlag_ = 1;
  const MessageCode r = ImportUsittAscii();
  loadingFlag_ = 0;
  if (!msg::IsSuccess(r)) return r;
  core_.Services.Header->AutoSave = 0;
  core_.GoToMode(screen::kSetup, 0, 1);
  return msg::LoadSuccessful;
}

MessageCode CShowFiles::DeleteShowFiles() {
  if (!core_.CheckRight(RightSaveShows)) return msg::AccessDenied;
  const bool devices = core_.Modes.CurrentMode == screen::kDeleteDevice;
  const std::uint32_t kind = devices ? kDeviceKind : kShowKind;
  const std::int32_t last = core_.Path.CurrentLevel < 9 ? core_.Path.ObjectNumbers[core_.Path.CurrentLevel] : -1;
  if (core_.Keypad.range && core_.Keypad.range_number != kNoRange && last > 0) {
    // first THRU last: every slot in turn, each with its own question.
    const std::uint32_t first = core_.Keypad.range_number;
    core_.Keypad.range = false;
    core_.Keypad.range_number = kNoRange;
    MessageCode r = msg::RecordNotFound;
    const std::uint32_t to = static_cast<std::uint32_t>(last);
    for (std::uint32_t n = std::min(first, to); n <= std::max(first, to); ++n) {
      FileSlotUsed(n);
      r = DeleteShow(n, kind);
    }
    if (!devices && r == msg::DeleteSuccessful) CPatch::Of(core_).SetChosenSlot(CPatch::kNoSlot);
    return r;
  }
  FileSlotUsed(CPatch::Of(core_).ChosenSlot());
  const MessageCode r = DeleteShow(CPatch::Of(core_).ChosenSlot(), kind);
  if (!devices && r == msg::DeleteSuccessful) {
    CPatch::Of(core_).SetChosenSlot(CPatch::kNoSlot);
    core_.GoToMode(screen::kSetup, 0, 1);
  }
  return r;
}

MessageCode CShowFiles::ToggleListMedium(InputEvent*) {
  if (shows_ == nullptr) return msg::Error;
  if (!ListOnFloppy(*shows_)) core_.ShowMessageNow(msg::CheckingFloppy);
  if (shows_->ToggleMedium() != msg::Done) return msg::ErrorReadingFloppy;
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

MessageCode CShowFiles::LoadChosenDevice() {
  if (CPatch::Of(core_).ChosenSlot() == CPatch::kNoSlot) return msg::IllegalKey;
  std::uint16_t index = CPatch::kNoSlot;
  const MessageCode r = LoadDeviceType(CPatch::Of(core_).ChosenSlot() - 1u, &index);
  if (r != msg::Done) return r;
  CPatch::Of(core_).SetDeviceIndex(index);
  const bool assigns =
      (CPatch::Of(core_).WizardState() & CPatch::kWizardRunning) || (CPatch::Of(core_).PatchFixtureSelection() && CPatch::Of(core_).PatchFixtureSelection()->Count() > 0);
  if (!assigns) {
    if (const MessageCode c = CPatch::Of(core_).CommitPatchEdit(); msg::IsFailure(c)) return c;
  }
  core_.GoToMode(screen::kDevice, 0, 1);
  // The same "Set" runs again on the device screen and gives the new type
  // to the selected fixtures.
  if (assigns) core_.Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

MessageCode CShowFiles::ToggleAutoSave(InputEvent*) {
  std::uint8_t& ascii = core_.Services.Header->AutoSave;
  ascii = ascii != 0 ? 0 : 1;
  core_.Display.RedrawMask |= redraw::kSoftKeys;
  return msg::Done;
}

MessageCode CShowFiles::LeaveFileScreen(InputEvent*) {
  if (shows_ != nullptr) shows_->UseDiskForShows();
  core_.Services.Header->AutoSave = 0;
  core_.GoToMode(screen::kSetup, 0, 1);
  return msg::Done;
}

MessageCode CShowFiles::LeaveDeviceLoad(InputEvent*) {
  if (shows_ != nullptr) shows_->UseDiskForLibrary();
  CPatch::Of(core_).SetChosenSlot(CPatch::kNoSlot);
  core_.GoToMode(screen::kDevice, 0, 1);
  return msg::Done;
}

// ---- upload ------------------------------------------------------------------------------

MessageCode CShowFiles::UploadShowFile(InputEvent*) {
  const MessageCode refused = UploadRefusal(core_);
  if (refused != msg::Done) return refused;
  core_.ShowMessageNow(msg::Connecting);
  return UploadFolder(std::to_string(CPatch::Of(core_).ChosenSlot()) + ".csv");
}

MessageCode CShowFiles::UploadDeviceFile(InputEvent*) {
  const MessageCode refused = UploadRefusal(core_);
  if (refused != msg::Done) return refused;
  // No slot names no device: the transfer finds nothing to send and says so.
  const std::uint16_t slot = CPatch::Of(core_).ChosenSlot();
  const char* name = slot == CPatch::kNoSlot ? nullptr : shows_->SlotName(slot - 1u, false);
  return UploadFolder(std::string(name != nullptr ? name : "") + ".dev");
}

MessageCode CShowFiles::UploadFolder(const std::string& name) {
  // The name is a slot number or a name the library listed from this very
  // folder: it names an entry of the folder and nothing outside it.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.rfind("..", 0) == 0)
    return msg::Error;
  const std::filesystem::path folder =
      kelvo::FindCaseInsensitive(shows_->CurrentFolder(), name).value_or(shows_->CurrentFolder() / name);
  char status[kStatusSize] = {};
  // The transfer waits for the other console's answers: the console runs on
  // meanwhile, and the report stays up a while before the key ends.
  CConsoleContext::HeldLocks held = core_.ReleaseLocks();
  if (core_.Services.Hooks.SendFolder)
    core_.Services.Hooks.SendFolder(folder.string(), status, kStatusSize);
  else
    std::snprintf(status, sizeof status, "No file transfer.");
  core_.RetakeLocks(held);
  core_.InfoText.SetText(status);
  held = core_.ReleaseLocks();
  for (std::uint32_t waited = 0; waited < uploadReportMs_ && !(core_.Services.Stopping && core_.Services.Stopping->load());
       waited += kReportStepMs)
    std::this_thread::sleep_for(std::chrono::milliseconds(kReportStepMs));
  core_.RetakeLocks(held);
  return msg::Done;
}
