// The patch working copy: the patch screens edit a copy of the live rig and
// hand it over whole, so the output never sees a half-made patch.
#include "features/patch/patch.h"

#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"

CPatch::CPatch(CConsoleContext& core) : core_(core) {}

CPatch::~CPatch() = default;

MessageCode CPatch::BeginPatchEdit() {
  // A copy left open by another owner keeps what was done in it; one that
  // cannot be committed stays open, so nothing done in it is lost.
  if (const MessageCode c = CommitOpenPatchEdit(); msg::IsFailure(c)) return c;
  EndPatchEdit();
  if (core_.Services.Rig == nullptr) return msg::Error;
  // A rig that was never serialised (the first start) gives its copy now.
  if (core_.Services.Rig->SerialCopy() == nullptr && core_.Services.Rig->RebuildSerialCopy() != msg::Done) return msg::Error;
  patchRig_ = std::make_unique<kelvo::CRigSetup>(*core_.Services.Rig, true);
  if (!patchRig_->Valid()) {
    patchRig_.reset();
    return msg::Error;
  }
  patchFixtures_ = std::make_unique<kelvo::CGroupBitSelection>(*patchRig_);
  patchAddresses_ = std::make_unique<kelvo::CChannelSelection>();
  workingSelection_ = patchFixtures_.get();
  core_.Toggles.PatchEditOpen = 1;
  core_.Toggles.PatchChanged = 0;
  return msg::Done;
}

MessageCode CPatch::OpenPatchEdit() {
  return PatchEditComplete() ? msg::Done : BeginPatchEdit();
}

MessageCode CPatch::CommitPatchEdit() {
  if (!patchRig_) return msg::Error;
  const std::uint32_t changes = patchRig_->ChangeBits();
  if (changes == 0) return msg::Done;
  if (patchRig_->Commit() != msg::Done || patchRig_->RebuildSerialCopy() != msg::Done)
    return msg::Error;
  const kelvo::RunLengthCodec* copy = patchRig_->SerialCopy();
  if (copy == nullptr) return msg::Error;
  kelvo::RunLengthCodec stream;
  if (stream.Load(copy->Data(), copy->DataSize()) != msg::Done) return msg::Error;
  // Snap 0 brings the playbacks back after the rebuild; without it the live
  // rig is left as it was.
  if (const MessageCode snap = core_.Features().CaptureSnap(0); msg::IsFailure(snap)) return snap;
  if (core_.Features().RebuildAfterPatch(stream, changes, true) != msg::Done) return msg::Error;
  patchRig_->ClearChangeBits();
  NotePatchChanges();
  return msg::Done;
}

void CPatch::EndPatchEdit() {
  workingSelection_ = nullptr;
  patchFixtures_.reset();
  patchAddresses_.reset();
  patchRig_.reset();
  core_.Toggles.PatchEditOpen = 0;
  core_.Toggles.PatchChanged = 0;
}

void CPatch::NotePatchChanges() {
  core_.Toggles.PatchChanged = patchRig_ && patchRig_->ChangeBits() != 0 ? 1 : 0;
}

void CPatch::ClearPatchSelections() {
  if (patchFixtures_) patchFixtures_->Clear();
  if (patchAddresses_) patchAddresses_->Clear();
}

bool CPatch::ClearOnePatchSelection() {
  if (patchFixtures_ && patchFixtures_->Count() != 0) {
    patchFixtures_->Clear();
    return true;
  }
  if (patchAddresses_ && patchAddresses_->Count() != 0) {
    patchAddresses_->Clear();
    return true;
  }
  return patchFixtures_ || patchAddresses_;
}

std::uint32_t CPatch::CountFreeDmxAddresses() const {
  const kelvo::CRigSetup* rig = patchRig_.get();
  std::uint32_t free = 0;
  for (std::uint32_t a = 0; a < kelvo::kDmxAddresses; ++a)
    if (rig == nullptr || rig->AddressOwner(a) == kelvo::kNoFixture) ++free;
  return free;
}
