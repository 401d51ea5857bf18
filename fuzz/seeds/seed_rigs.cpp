/*
 * Builds the rig the seed writers share. A mover device is saved into a stream and added to the
 * rig's library, fixtures in three sets are patched, the working copy is committed and its
 * serialised copy rebuilt, and SerialBytes hands that copy out as a string.
 */
#include "fuzz/seeds/seed_rigs.h"

#include <cstring>

#include "fuzz/seeds/seed_registry.h"
#include "show_data/tests/mover_device.h"

namespace kelvo::fuzz {

void MakeMover(DeviceType& d, std::uint32_t id) {
  if (BuildMoverDevice(d, id) != msg::Done) return;
  std::strcpy(d.FullName, "Mover");
  std::strcpy(d.ShortName, "MV");
}

void PatchShowRig(CRigSetup& rig, std::uint32_t orientation) {
  DeviceType mover;
  MakeMover(mover, 700);
  RunLengthCodec stream;
  if (stream.Allocate(mover.StreamSize() + 24) != msg::Done || mover.Save(stream) != msg::Done)
    return;
  // Rewinds so AddDeviceFromStream reads the mover from where Save began; that call writes the
  // mover's library slot into mover_slot, which the set 1 fixtures then use.
  stream.Rewind();
  std::uint16_t mover_slot = 65535;
  MustBuild(rig.AddDeviceFromStream(stream, mover_slot), "AddDeviceFromStream");
  for (std::uint32_t k = 0; k < 4; ++k) {
    MustBuild(rig.SetFixtureDevice(0, k, 0), "SetFixtureDevice");
    MustBuild(rig.PatchFixture(0, k, 0, k), "PatchFixture");
  }
  for (std::uint32_t k = 0; k < 2; ++k) {
    MustBuild(rig.SetFixtureDevice(1, k, mover_slot), "SetFixtureDevice");
    // With the mover's four addresses, stepping by 4 places the two movers at 512 and 516 without
    // overlap.
    MustBuild(rig.PatchFixture(1, k, 0, 512 + 4 * k), "PatchFixture");
  }
  MustBuild(rig.SetFixtureDevice(2, 0, 0), "SetFixtureDevice");
  MustBuild(rig.PatchFixture(2, 0, 0, 1100), "PatchFixture");
  if (orientation != 0) MustBuild(rig.SetFixtureOrientation(1, 0, orientation, true, true), "SetFixtureOrientation");
  MustBuild(rig.Commit(), "Commit");
  // SerialBytes reads this copy, so it is rebuilt after the commit.
  MustBuild(rig.RebuildSerialCopy(), "RebuildSerialCopy");
}

std::string SerialBytes(const CRigSetup& rig) {
  const RunLengthCodec* copy = rig.SerialCopy();
  // A rig with no serialised copy gives an empty seed.
  if (copy == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(copy->Data()), copy->DataSize());
}

}  // namespace kelvo::fuzz
