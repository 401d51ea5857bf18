// Start-up and shut-down of the console: show 0 from its warm image (or
// the default show), the lock screen or a tip, and at the end snap 0, the
// show header and the warm image.
#include "features/system/system.h"

#include <cstdio>
#include <cstring>

#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/show_files/show_files.h"
#include "features/users/users.h"
#include "controller/engine_busy_guard.h"
#include "engine/console_engine_wiring.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback_engine.h"
#include "platform/thread.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/show_loaders.h"
#include "show_data/show_storage.h"
#include "show_data/warm_image.h"

namespace {
constexpr std::uint32_t kShutdownWaitMs = 500;
constexpr std::uint32_t kWarmSnapshotWaitMs = 200;

// The default show of a cold start: show 0's folder, else a rig of channels
// built through a patch working copy.
class StartupShow final : public kelvo::IStartupShow {
 public:
  explicit StartupShow(CConsoleContext& core) : core_(core) {}
  void SetLoading() override { CShowFiles::Of(core_).SetLoading(true); }
  MessageCode LoadShow(std::uint32_t slot) override { return CShowFiles::Of(core_).LoadShow(slot, kelvo::load_part::kAll); }
  MessageCode BeginPatchEdit() override { return CPatch::Of(core_).BeginPatchEdit(); }
  MessageCode SetFixtureDevice(std::uint8_t set, std::uint16_t offset, std::uint8_t device) override {
    kelvo::CRigSetup* copy = CPatch::Of(core_).PatchRig();
    return copy ? copy->SetFixtureDevice(set, offset, device) : msg::Error;
  }
  MessageCode PatchFixture(std::uint8_t set, std::uint16_t offset, std::uint16_t address) override {
    kelvo::CRigSetup* copy = CPatch::Of(core_).PatchRig();
    return copy ? copy->PatchFixture(set, offset, 0, address) : msg::Error;
  }
  MessageCode CommitPatchEdit() override { return CPatch::Of(core_).CommitPatchEdit(); }
  void EndPatchEdit() override { CPatch::Of(core_).EndPatchEdit(); }
  // The show storage unpacks into a scratch folder of its own: nothing
  // loose is left in the show folders.
  void DeleteLooseShowFiles() override {}
  void ChooseDisplayLayout() override { CSystem::Of(core_).ChooseDisplayLayout(); }

 private:
  CConsoleContext& core_;
};
}  // namespace

MessageCode CSystem::StartUp(std::uint8_t ask) {
  // Only YES starts cold: RESET, like cancel, keeps the show.
  const bool cold = ask != 0 && core_.AskUser(0, msg::ColdStart, 0, 1) == msg::Done;
  core_.Services.Panel->ResetChannelFaderCatch();
  core_.Services.Panel->ResetPlaybackFaderCatch();
  MessageCode loaded = msg::Error;
  // Nothing here may stop the start-up screen (and its lock) coming up: a
  // step that fails is reported once the console has started.
  MessageCode failed = msg::Done;
  CShowFiles& files = CShowFiles::Of(core_);
  if (files.Shows() != nullptr) files.Shows()->RemoveSaveLeftovers();
  if (!cold && files.Shows() != nullptr) {
    files.Shows()->SetFormat(0);
    loaded = files.LoadShow(0, kelvo::load_part::kAll);
    files.Shows()->SetFormat(1);
    if (msg::IsSuccess(loaded)) {
      core_.Services.Panel->ResetChannelFaderCatch();
      core_.Services.Panel->ResetPlaybackFaderCatch();
      core_.Flags.BlindFlag = 0;
      // The playbacks come back once more now that the catch is reset, so
      // their faders are taken where they stand instead of waiting for a
      // pick-up of levels the faders no longer hold.
      failed = RecallStartState();
      // The view's layout is not part of the show: it follows the rig that
      // came back, as after any other start-up load.
      ChooseDisplayLayout();
    }
  }
  if (!msg::IsSuccess(loaded) && files.Shows() != nullptr) {
    SelectEventsList(1);
    if (cold) failed = ClearObjects(false, true);
    StartupShow show(core_);
    // A show that does not load is replaced by the default rig, which is
    // what a start-up without a show wants.
    static_cast<void>(kelvo::LoadShowOrDefault(show, static_cast<std::uint8_t>(core_.Services.Panel->PageSizeMode.load())));
    CShowFiles::Of(core_).SetLoading(false);
  }
  const MessageCode r = CUsers::Of(core_).EnterStartupScreen();
  // The panel's first key is mapped by the screen the console starts on, not
  // by a context no event has worked out yet.
  core_.RecomputeMapperContext();
  if (msg::IsFailure(r)) return r;
  if (msg::IsFailure(failed)) return failed;
  if (r == msg::DidYouKnow) return msg::Done;
  return r;
}

MessageCode CSystem::RecallSnap(std::uint32_t n, std::uint32_t flag) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  if (core_.Services.Directory->FindObject(CObjectDirectory::kSnap, 0, n) == kNoHandle && CObjects::Of(core_).CreateSnap(n) == kNoHandle)
    return msg::OutOfMemory;
  kelvo::CEngineEntryPoints* entries = core_.EntryPoints();
  return entries != nullptr ? entries->RecallSnapOnPots(kNone8, n, flag) : msg::Done;
}

MessageCode CSystem::RecallStartState() {
  // The playbacks take their faders where the console has them first: at
  // start-up that is down, the panel not having sent its faders yet.
  // Whichever then comes first, the engine's fader pass or the panel's first
  // record, the position the panel sends is a move from there, and a fader
  // found raised gives the go of a playback that waits for it as any raise
  // does; taken as the full level of a new playback, it would never move.
  if (kelvo::CEngineEntryPoints* entries = core_.EntryPoints()) entries->TakePotFaderLevelsFromPanel();
  return RecallSnap(0, kelvo::recall::kEmpty);
}

MessageCode CSystem::SaveOnShutdown() {
  kelvo::CShowStorage* const shows = CShowFiles::Of(core_).Shows();
  if (shows == nullptr || core_.Services.Directory == nullptr || core_.Services.Rig == nullptr) return msg::Error;
  if (!core_.Mutex.TryLockFor(kShutdownWaitMs)) {
    std::fprintf(stderr, "KelvoVGA: the show was not saved: the console stayed busy\n");
    return msg::Error;
  }
  // The last save must still be written when the snap or the header cannot
  // be: the show keeps their previous copies, and the log says so.
  if (msg::IsFailure(CObjects::Of(core_).CaptureSnap(0)))
    std::fprintf(stderr, "KelvoVGA: the playbacks' snap could not be taken; the show keeps the previous one\n");
  if (msg::IsFailure(StoreShowHeaderObject()))
    std::fprintf(stderr, "KelvoVGA: the show settings could not be stored; the show keeps the previous ones\n");
  shows->UseDiskForShows();
  shows->SetFormat(0);
  const MessageCode r = shows->StoreWarmData(0, *core_.Services.Rig);
  shows->SetFormat(1);
  if (r != msg::SaveSuccessful)
    std::fprintf(stderr,
                 "KelvoVGA: the warm-start image could not be written; the previous one is kept\n");
  core_.Mutex.Unlock();
  return r;
}

bool CSystem::TakeWarmSnapshot(kelvo::WarmSnapshot& out) {
  kelvo::CShowStorage* const shows = CShowFiles::Of(core_).Shows();
  if (shows == nullptr || core_.Services.Directory == nullptr || core_.Services.Rig == nullptr) return false;
  // Room for the copy first, with nothing held: the hold below only copies.
  kelvo::ReserveWarmSnapshot(*core_.Services.Directory, out);
  // The writer's thread runs at normal priority; what it holds here the
  // engine thread and the output tick wait for, so it holds it at the engine
  // thread's priority, not behind every other task of a busy machine.
  const kelvo::ScopedThreadPriority urgent(kelvo::ThreadPriority::Highest);
  if (!core_.Mutex.TryLockFor(kWarmSnapshotWaitMs)) return false;
  // A command waiting for its question's answer is half done (a moved object
  // is out of the directory until the answer puts it somewhere): the show is
  // taken once it is whole again, and the image before stays meanwhile.
  if (core_.CommandsWaiting != 0) {
    core_.Mutex.Unlock();
    return false;
  }
  // A snap or header that cannot be written now keeps its previous copy; the
  // snapshot still holds every object stored since, so it is taken anyway.
  static_cast<void>(CObjects::Of(core_).CaptureSnap(0));
  static_cast<void>(StoreShowHeaderObject());
  // The rig goes into the image as its object.
  const bool rig_stored = core_.Services.Rig->SerialCopy() == nullptr || !msg::IsFailure(StoreRigObject());
  if (rig_stored) {
    // The output tick pins records too: it waits while the arena is copied.
    EngineBusyGuard hold(core_.Services.Engine);
    kelvo::TakeWarmSnapshot(*core_.Services.Directory, out);
  }
  core_.Mutex.Unlock();
  return rig_stored;
}

MessageCode CSystem::StoreRigObject() {
  if (core_.Services.Rig == nullptr || core_.Services.Directory == nullptr) return msg::Error;
  const MessageCode r = core_.Services.Rig->StoreInDirectory(*core_.Services.Directory);
  return r == msg::Done ? msg::Done : msg::OutOfMemory;
}

MessageCode CSystem::LoadRigObject() {
  if (core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(kelvo::CRigSetup::kObjectKind, 0, 0);
  if (h == kNoHandle) return msg::RecordNotFound;
  CObjectDirectory::Entry entry;
  if (!core_.Services.Directory->ReadEntry(h, entry)) return msg::Error;
  kelvo::RunLengthCodec stream;
  {
    CObjectCursor cursor(*core_.Services.Directory, h);
    const std::uint8_t* record = cursor.Pin();
    if (record == nullptr || stream.Load(record, entry.record_size) != msg::Done) return msg::Error;
  }
  const MessageCode rebuilt =
      RebuildAfterPatch(stream, kelvo::CRigSetup::kFixturesChanged | kelvo::CRigSetup::kAddressesChanged, false);
  if (msg::IsFailure(rebuilt)) return rebuilt;
  return msg::Done;
}

MessageCode CSystem::StoreShowHeaderObject() {
  if (core_.Services.Directory == nullptr) return msg::Error;
  constexpr std::uint32_t kind = kelvo::ShowHeader::kObjectKind;
  constexpr std::uint32_t size = kelvo::ShowHeader::kImageSize;
  ObjectHandle h = core_.Services.Directory->FindObject(kind, 0, 0);
  const bool created = h == kNoHandle;
  if (created) {
    core_.Services.Directory->AllocRecord(h, size);
    if (h == kNoHandle) return msg::OutOfMemory;
  } else if (core_.Services.Directory->ResizeRecord(h, size, false) != msg::Done) {
    return msg::OutOfMemory;
  }
  std::uint8_t* record = core_.Services.Directory->PinRecord(h);
  // A record allocated here is not in the index yet, so freeing it cannot fail.
  if (record == nullptr) {
    if (created) msg::CannotFail(core_.Services.Directory->FreeRecord(h));
    return msg::Error;
  }
  core_.Services.Header->WriteImage(record);
  core_.Services.Directory->UnpinRecord(record);
  if (created && core_.Services.Directory->Insert(h, kind, 0, 0) != msg::Done) {
    static_cast<void>(core_.Services.Directory->FreeRecord(h));
    return msg::Error;
  }
  return msg::Done;
}

MessageCode CSystem::LoadShowHeaderObject() {
  if (core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(kelvo::ShowHeader::kObjectKind, 0, 0);
  if (h == kNoHandle) return msg::RecordNotFound;
  CObjectDirectory::Entry entry;
  if (!core_.Services.Directory->ReadEntry(h, entry) || entry.record_size < kelvo::ShowHeader::kImageSize)
    return msg::Error;
  CObjectCursor cursor(*core_.Services.Directory, h);
  const std::uint8_t* record = cursor.Pin();
  if (record == nullptr) return msg::Error;
  core_.Services.Header->ReadImage(record);
  return msg::Done;
}

void CSystem::SelectEventsList(std::uint32_t n) {
  // Without its list the events player stays unloaded, and the SMPTE keys
  // answer with an error when used.
  if (core_.Services.EngineWiring != nullptr) static_cast<void>(core_.Services.EngineWiring->EventsPlayer().Load(n));
}

void CSystem::ApplyNetworkDmxPorts() {
  if (core_.Services.Hooks.ApplyNetworkPorts) core_.Services.Hooks.ApplyNetworkPorts();
}

int CopyFirstNumberToken(char* destination, char* text, std::uint32_t n) {
  if (destination == nullptr || text == nullptr || n < 2) return 0;
  std::strcpy(destination, "0");
  char* rest = text;
  while (char* token = strsep(&rest, " ,\t\n")) {
    if (*token < '0' || *token > '9') continue;
    std::strncpy(destination, token, n - 1);
    destination[n - 1] = '\0';
    break;
  }
  return 1;
}
