// Device types and patched working copies for the rig and selection tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "show_data/device_library.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"
#include "show_data/tests/mover_device.h"

namespace kelvo::test {

// The mover of mover_device.h.
inline void MakeMover(DeviceType& d, std::uint32_t id = 700) {
  ASSERT_EQ(BuildMoverDevice(d, id), msg::Done);
}

inline std::unique_ptr<RunLengthCodec> DeviceStream(const DeviceType& d) {
  auto s = std::make_unique<RunLengthCodec>();
  EXPECT_EQ(s->Allocate(d.StreamSize() + 24), msg::Done);
  EXPECT_EQ(d.Save(*s), msg::Done);
  s->Rewind();
  return s;
}

// Adds the mover to a working copy; its library slot.
inline std::uint16_t AddMover(CRigSetup& rig, std::uint32_t id = 700) {
  DeviceType d;
  MakeMover(d, id);
  auto s = DeviceStream(d);
  std::uint16_t slot = 65535;
  EXPECT_EQ(rig.AddDeviceFromStream(*s, slot), msg::Done);
  return slot;
}

// Places a fixture of the device slot at (set, offset) and patches its main
// part at start (none for 0xFFFF).
inline void Place(CRigSetup& rig, std::uint32_t set, std::uint32_t offset, std::uint16_t slot,
                  std::uint32_t start = 0xFFFF) {
  ASSERT_EQ(rig.SetFixtureDevice(set, offset, slot), msg::Done);
  if (start != 0xFFFF) {
    ASSERT_EQ(rig.PatchFixture(set, offset, 0, start), msg::Done);
  }
}

}  // namespace kelvo::test
