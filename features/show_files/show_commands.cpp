// The show and device commands: loading a show whole or in parts, saving
// it, deleting shows and library devices, and loading device types into the
// rig.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "controller/engine_busy_guard.h"
#include "controller/shell_port.h"
#include "controller/show_settings.h"
#include "engine/panel_control_state.h"
#include "engine/playback_engine.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "features/show_files/show_files.h"
#include "features/store/store.h"
#include "features/system/system.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"
#include "show_data/show_header.h"
#include "show_data/show_loaders.h"
#include "show_data/show_storage.h"
#include "show_data/snap_record.h"

namespace {
constexpr std::uint32_t kAllTypes = 0xFFFFFFFFu;
constexpr std::uint32_t kViewShowLoaded = 0x0400;
constexpr std::uint32_t kNetworkDmxPart = 13;
constexpr std::uint32_t kLibraryDevice = 10;

bool KnownPart(std::uint32_t part) { return part <= 9 || part == 13 || part == 14; }

// Runs the storage's load between the core's hand-over steps. The playbacks
// are kept in snap 0 while their pins are given back: a loaded show brings
// its own, a part load or a load that failed puts the running ones back.
kelvo::ShowCommitHooks CommitHooks(CConsoleContext& core) {
  // Snap 0 is made at start-up, so capturing into it fails only when its
  // record cannot be pinned; the playbacks then come back as snap 0 last held
  // them. A recall that fails leaves them released; the load stands either way.
  return kelvo::ShowCommitHooks{[&core] {
                                  static_cast<void>(CObjects::Of(core).CaptureSnap(0));
                                  CSystem::Of(core).ReleaseShowPins();
                                },
                                [&core](bool rig_changed) {
                                  if (rig_changed) core.ResizeForRig();
                                  CSystem::Of(core).RetakeShowPins();
                                  static_cast<void>(CSystem::Of(core).RecallStartState());
                                }};
}

class BusyFlag {
 public:
  explicit BusyFlag(std::atomic<std::uint8_t>& f) : f_(f) { f_ = 1; }
  ~BusyFlag() { f_ = 0; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  std::atomic<std::uint8_t>& f_;
};
}  // namespace

// ---- loading ------------------------------------------------------------------------

MessageCode CShowFiles::LoadShow(std::uint32_t n, std::uint32_t part) {
  if (!KnownPart(part) || shows_ == nullptr || core_.Services.Rig == nullptr || core_.Services.Directory == nullptr)
    return msg::Error;
  std::optional<kelvo::CPlaybackEngine::BusyScope> hold;
  if (core_.Services.Engine != nullptr) hold.emplace(*core_.Services.Engine);
  BusyFlag busy(core_.Refresh.ShowFileBusy);
  MessageCode rc = msg::Done;
  MessageCode rig_stored = msg::Done;
  std::string why;
  const bool whole = part == 0 || part == kelvo::load_part::kAll || part == kelvo::load_part::kLibraries;
  if (shows_->Format() == 0) {
    rc = part == 0 ? LoadBinaryRig(n) : LoadWarmImage(n);
  } else {
    // The show (or the running show with the part merged in) is read whole
    // beside the running one and taken over only when all of it was read: a
    // show that cannot be read leaves this one.
    std::string name = whole ? std::string() : showName_;
    rc = ReadAndTakeOverShow(kelvo::ShowLoadRequest{n, part, whole}, name, why);
    if (rc == msg::Done) showName_ = name;
    if (rc == msg::Done && whole) {
      if (part == 0) ResetShowSettings(*core_.Services.Header);
      rig_stored = CSystem::Of(core_).StoreRigObject();
    }
  }
  // Every part load makes the grand master be caught again: once the engine
  // is held again, so no tick of the read catches it meanwhile.
  if (part != 0) core_.Services.Panel->FaderCatchBits[0].fetch_and(~1u);
  if (rc == msg::Done && whole) {
    core_.ClearSelection(0);
    CPatch::Of(core_).ResetWizard();
  }
  if (msg::IsFailure(rc)) {
    if (!why.empty())
      std::fprintf(stderr, "KelvoVGA: show %u was not loaded, the running show stays: %s\n", n, why.c_str());
    return rc;
  }
  // The loaded show's chases are not the ones a step was picked in.
  CStore::Of(core_).ClearPendingStep();
  core_.Flags.BlindFlag = 0;
  CSystem::Of(core_).RefreshLiveDisplays();
  core_.RequestViewUpdates(kViewShowLoaded);
  shows_->SetFormat(1);
  if (part != kNetworkDmxPart) CSystem::Of(core_).ApplyNetworkDmxPorts();
  CSystem::Of(core_).SelectEventsList(1);
  if (core_.Services.Engine != nullptr) {
    core_.Services.Engine->Smpte.Follow = (core_.Services.Header->SystemFlags & kelvo::SystemFlag::Smpte) ? 1 : 0;
    CProgrammer::Of(core_).HomeParameters(kAllTypes, false, true, false, true, &core_.Services.Engine->BaseCells());
  }
  // The show runs, but a rig the show memory could not take would be missing
  // from the next warm start: that is said instead of the success.
  if (msg::IsFailure(rig_stored)) return rig_stored;
  return msg::LoadSuccessful;
}

MessageCode CShowFiles::ReadAndTakeOverShow(const kelvo::ShowLoadRequest& request, std::string& name,
                                            std::string& why) {
  kelvo::CPlaybackEngine* engine = core_.Services.Engine;
  std::unique_ptr<kelvo::ShowLoad> load;
  MessageCode rc;
  {
    EngineRelease output_runs(engine);
    rc = shows_->BeginLoad(request, load, &why);
  }
  // A part is merged into a copy of the running show, taken while it holds still.
  if (rc == msg::Done && !request.whole) rc = shows_->CopyRunningShow(*load);
  if (rc == msg::Done) {
    // The files are read while the output runs on: nothing of the running
    // show changes meanwhile, as the console mutex stays held.
    EngineRelease output_runs(engine);
    rc = shows_->ReadLoad(*load, *core_.Services.Rig, *core_.Services.Header, &why);
  }
  if (rc != msg::Done) return rc == msg::OutOfMemory ? rc : msg::Error;
  return shows_->CommitLoad(*load, *core_.Services.Rig, *core_.Services.Header, name, CommitHooks(core_), &why);
}

MessageCode CShowFiles::LoadWarmImage(std::uint32_t n) {
  std::string why;
  const MessageCode rc = shows_->RestoreWarmData(n, *core_.Services.Rig, CommitHooks(core_), &why);
  if (rc != msg::Done && !why.empty())
    std::fprintf(stderr, "KelvoVGA: the warm-start image was refused (%s)\n", why.c_str());
  if (rc == msg::Done) return CSystem::Of(core_).LoadShowHeaderObject();
  return rc;
}

MessageCode CShowFiles::LoadBinaryRig(std::uint32_t n) {
  const std::unique_ptr<kelvo::RunLengthCodec> config = shows_->LoadConfigFile(n);
  if (!config) return msg::Error;
  const MessageCode cleared = CSystem::Of(core_).ClearObjects(false, true);
  if (msg::IsFailure(cleared)) return cleared;
  return CSystem::Of(core_).RebuildAfterPatch(*config, kelvo::CRigSetup::kFixturesChanged | kelvo::CRigSetup::kAddressesChanged,
                                 true);
}

// ---- deleting -----------------------------------------------------------------------

MessageCode CShowFiles::DeleteShow(std::uint32_t n, std::uint32_t kind) {
  if (n == 0 || shows_ == nullptr) return msg::RecordNotFound;
  const std::uint32_t page = core_.Services.Panel->PageSizeMode.load() > 0 ? 12 : 20;
  if (!shows_->IsSlotUsed((n - 1) % page) && (kind == kLibraryDevice || !DamagedShowFile(n))) return msg::RecordNotFound;
  const MessageCode answer = core_.AskUser(0, msg::AreYouSure, n, 0);
  if (!msg::IsSuccess(answer)) return answer;
  const MessageCode rc = kind == kLibraryDevice ? shows_->DeleteLibraryDevice(n - 1) : shows_->DeleteShow(n);
  shows_->SetFormat(1);
  return rc == msg::Done ? msg::DeleteSuccessful : rc;
}

// ---- device types -------------------------------------------------------------------

MessageCode CShowFiles::LoadDeviceType(std::uint32_t n, std::uint16_t* index) {
  if (shows_ == nullptr || core_.Services.Rig == nullptr) return msg::IllegalType;
  std::string why;
  std::unique_ptr<kelvo::RunLengthCodec> stream = shows_->LoadLibraryDevice(n, &why);
  if (!stream) {
    std::fprintf(stderr, "KelvoVGA: the device type was not loaded: %s\n", why.c_str());
    return msg::IllegalType;
  }
  kelvo::CRigSetup& target = *CPatch::Of(core_).EditedRig();
  std::uint16_t slot = 0;
  MessageCode rc = target.AddDeviceFromStream(*stream, slot);
  bool replaced = false;
  if (rc == msg::TypeExists) {
    if (core_.AskUser(0, msg::AreYouSure, 0, 0) != msg::Done)
      return msg::TypeExists;
    stream->Rewind();
    rc = target.ReplaceDevice(*stream);
    replaced = rc == msg::Done;
  }
  if (index != nullptr) *index = slot;
  if (rc == msg::Done && &target == core_.Services.Rig) {
    // The live rig's copy, and with a replaced type everything built on its
    // cells, follow at once.
    if (const MessageCode copied = core_.Services.Rig->RebuildSerialCopy(); msg::IsFailure(copied)) return copied;
    kelvo::RunLengthCodec copy;
    if (replaced && copy.Load(core_.Services.Rig->SerialCopy()->Data(), core_.Services.Rig->SerialCopy()->DataSize()) == msg::Done) {
      // The rebuild runs to its end and answers its first failure.
      const MessageCode rebuilt = CSystem::Of(core_).RebuildAfterPatch(
          copy, kelvo::CRigSetup::kFixturesChanged | kelvo::CRigSetup::kAddressesChanged, false);
      if (msg::IsFailure(rebuilt)) return rebuilt;
    } else if (const MessageCode stored = CSystem::Of(core_).StoreRigObject(); msg::IsFailure(stored)) {
      return stored;
    }
  }
  return rc;
}

// ---- saving -------------------------------------------------------------------------

MessageCode CShowFiles::WriteShowFromCopy(std::uint32_t n, std::string& why) {
  kelvo::CPlaybackEngine* engine = core_.Services.Engine;
  std::unique_ptr<kelvo::ShowSaveSnapshot> snapshot;
  {
    EngineRelease output_runs(engine);
    snapshot = shows_->MakeSaveSnapshot();
  }
  bool taken = false;
  if (snapshot) {
    EngineBusyGuard hold(engine);
    taken = shows_->TakeSaveSnapshot(*core_.Services.Header, *snapshot);
  }
  if (!taken) {
    why = "no memory for the copy of the show";
    return msg::Error;
  }
  EngineRelease output_runs(engine);
  return shows_->WriteSavedShow(n, showName_.c_str(), *core_.Services.Rig, *snapshot, &why);
}

MessageCode CShowFiles::SaveShow(std::uint32_t n, bool write) {
  if (shows_ == nullptr || core_.Services.Rig == nullptr) return msg::Error;
  if (n > 0 && shows_->FolderMode() == kelvo::CShowStorage::kShowFolder &&
      shows_->IsSlotUsed((n - 1) % shows_->PageSize())) {
    const MessageCode answer = core_.AskUser(0, msg::AreYouSure, 0, 0);
    if (!msg::IsSuccess(answer)) return answer;
  }
  MessageCode rc = msg::Done;
  // A save that does not happen leaves no empty slot folder behind.
  const bool new_slot = shows_->Format() == 1 && !shows_->ShowFolderExists(n);
  if (shows_->Format() == 1) {
    core_.ShowMessageNow(msg::Saving);
    std::string why;
    if (msg::IsFailure(shows_->SelectShowFolder(kelvo::CShowStorage::kShowFolder, static_cast<std::int32_t>(n),
                                                &why))) {
      std::fprintf(stderr, "KelvoVGA: show %u was not saved: %s\n", n, why.c_str());
      return shows_->ShowMedium() == kelvo::CShowStorage::kFloppy ? msg::ErrorReadingFloppy : msg::Error;
    }
    core_.Refresh.ShowFileBusy = 1;
    // Snap 0 is made at start-up, so capturing into it fails only when its
    // record cannot be pinned; the show is saved with the playbacks snap 0
    // last held rather than not at all.
    static_cast<void>(CObjects::Of(core_).CaptureSnap(0));
  }
  // The show storage writes the patch files with the show, into one folder
  // that replaces the old one only when it is whole.
  std::string why;
  if (write) rc = WriteShowFromCopy(n, why);
  core_.Refresh.ShowFileBusy = 0;
  if (rc != msg::Done && new_slot) shows_->RemoveEmptyShowFolder(n);
  if (rc != msg::Done && !why.empty())
    std::fprintf(stderr, "KelvoVGA: show %u was not saved, the show on the disk stays: %s\n", n, why.c_str());
  return rc == msg::Done ? msg::SaveSuccessful : rc;
}
