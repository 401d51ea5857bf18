// The patch working copy: the patch screens edit a copy of the live rig and
// hand it over whole, so the output never sees a half-made patch.
#include "controller/console_core.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"

MessageCode CConsoleCore::BeginPatchEdit() {
  // A copy left open by another owner keeps what was done in it.
  if (PatchRig) CommitPatchEdit();
  EndPatchEdit();
  if (Rig == nullptr) return msg::Error;
  // A rig that was never serialised (the first start) gives its copy now.
  if (Rig->SerialCopy() == nullptr && Rig->RebuildSerialCopy() != msg::Done) return msg::Error;
  PatchRig = std::make_unique<kelvo::CRigSetup>(*Rig, true);
  if (!PatchRig->Valid()) {
    PatchRig.reset();
    return msg::Error;
  }
  PatchFixtures = std::make_unique<kelvo::CGroupBitSelection>(*PatchRig);
  PatchAddresses = std::make_unique<kelvo::CChannelSelection>();
  PatchWorkingSelection = PatchFixtures.get();
  Toggles.PatchEditOpen = 1;
  Toggles.PatchChanged = 0;
  return msg::Done;
}

MessageCode CConsoleCore::OpenPatchEdit() {
  return PatchEditComplete() ? msg::Done : BeginPatchEdit();
}

MessageCode CConsoleCore::CommitPatchEdit() {
  if (!PatchRig) return msg::Error;
  const std::uint32_t changes = PatchRig->ChangeBits();
  if (changes == 0) return msg::Done;
  if (PatchRig->Commit() != msg::Done || PatchRig->RebuildSerialCopy() != msg::Done)
    return msg::Error;
  const kelvo::RunLengthCodec* copy = PatchRig->SerialCopy();
  if (copy == nullptr) return msg::Error;
  kelvo::RunLengthCodec stream;
  if (stream.Load(copy->Data(), copy->DataSize()) != msg::Done) return msg::Error;
  Features().CaptureSnap(0);
  if (Features().RebuildAfterPatch(stream, changes, true) != msg::Done) return msg::Error;
  PatchRig->ClearChangeBits();
  NotePatchChanges();
  return msg::Done;
}

MessageCode CConsoleCore::EndPatchEdit() {
  PatchWorkingSelection = nullptr;
  PatchFixtures.reset();
  PatchAddresses.reset();
  PatchRig.reset();
  Toggles.PatchEditOpen = 0;
  Toggles.PatchChanged = 0;
  return msg::Done;
}

void CConsoleCore::NotePatchChanges() {
  Toggles.PatchChanged = PatchRig && PatchRig->ChangeBits() != 0 ? 1 : 0;
}

void CConsoleCore::ClearPatchSelections() {
  if (PatchFixtures) PatchFixtures->Clear();
  if (PatchAddresses) PatchAddresses->Clear();
}

// What the patch and setup displays read of the working copy.
kelvo::CGroupBitSelection* CConsoleCore::PatchFixtureSelection() const { return PatchFixtures.get(); }
kelvo::CChannelSelection* CConsoleCore::PatchAddressSelection() const { return PatchAddresses.get(); }

std::uint32_t CConsoleCore::CountFreeDmxAddresses() const {
  const kelvo::CRigSetup* rig = PatchRig ? PatchRig.get() : nullptr;
  std::uint32_t free = 0;
  for (std::uint32_t a = 0; a < kelvo::kDmxAddresses; ++a)
    if (rig == nullptr || rig->AddressOwner(a) == kelvo::kNoFixture) ++free;
  return free;
}
