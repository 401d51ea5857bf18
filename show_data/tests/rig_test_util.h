// Device types and patched working copies for the rig and selection tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "show_data/device_library.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"

namespace kelvo::test {

// A moving light of four addresses, its parameters in rank order (as a
// device file reads back): Dimmer at offset 3, X 16-bit at 0 and 1, Y at 2.
inline void MakeMover(DeviceType& d, std::uint32_t id = 700) {
  ASSERT_EQ(d.ResizeParameters(3), msg::Done);
  d.DeviceId = id;
  const std::uint16_t codes[] = {kCodeDimmer, kCodeX, kCodeY};
  const OffsetPair offsets[] = {{3, 255}, {0, 1}, {2, 255}};
  for (int i = 0; i < 3; ++i) {
    ParameterRecord& p = d.Parameter(i);
    p.KelvoId = codes[i];
    p.Type = i == 0 ? 1 : 2;
    p.flags = ParameterRecord::kCurrentFormat;
    ASSERT_EQ(p.Steps.Resize(1), msg::Done);
    p.Steps[0].MinValue = 0;
    p.Steps[0].MaxValue = i == 1 ? 65535 : 255;
    d.Offsets(i) = offsets[i];
  }
  d.Parameter(1).flags |= ParameterRecord::kResolution;
  d.AddressCount = 4;
  d.SpanPan = 540;
  d.SpanTilt = 270;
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
