#include "fuzz/seeds/seed_rigs.h"

#include <cstring>

#include "show_data/parameter_codes.h"

namespace kelvo::fuzz {

void MakeMover(DeviceType& d, std::uint32_t id) {
  if (d.ResizeParameters(3) != msg::Done) return;
  d.DeviceId = id;
  std::strcpy(d.FullName, "Mover");
  std::strcpy(d.ShortName, "MV");
  const std::uint16_t codes[] = {kCodeDimmer, kCodeX, kCodeY};
  const OffsetPair offsets[] = {{3, 255}, {0, 1}, {2, 255}};
  for (int i = 0; i < 3; ++i) {
    ParameterRecord& p = d.Parameter(i);
    p.KelvoId = codes[i];
    p.Type = i == 0 ? 1 : 2;
    p.flags = ParameterRecord::kCurrentFormat;
    if (p.Steps.Resize(1) != msg::Done) return;
    p.Steps[0].MinValue = 0;
    p.Steps[0].MaxValue = i == 1 ? 65535 : 255;
    d.Offsets(i) = offsets[i];
  }
  d.Parameter(1).flags |= ParameterRecord::kResolution;
  d.AddressCount = 4;
  d.SpanPan = 540;
  d.SpanTilt = 270;
}

void PatchShowRig(CRigSetup& rig, std::uint32_t orientation) {
  DeviceType mover;
  MakeMover(mover, 700);
  RunLengthCodec stream;
  if (stream.Allocate(mover.StreamSize() + 24) != msg::Done || mover.Save(stream) != msg::Done)
    return;
  stream.Rewind();
  std::uint16_t mover_slot = 65535;
  rig.AddDeviceFromStream(stream, mover_slot);
  for (std::uint32_t k = 0; k < 4; ++k) {
    rig.SetFixtureDevice(0, k, 0);
    rig.PatchFixture(0, k, 0, k);
  }
  for (std::uint32_t k = 0; k < 2; ++k) {
    rig.SetFixtureDevice(1, k, mover_slot);
    rig.PatchFixture(1, k, 0, 512 + 4 * k);
  }
  rig.SetFixtureDevice(2, 0, 0);
  rig.PatchFixture(2, 0, 0, 1100);
  if (orientation != 0) rig.SetFixtureOrientation(1, 0, orientation, true, true);
  rig.Commit();
  rig.RebuildSerialCopy();
}

std::string SerialBytes(const CRigSetup& rig) {
  const RunLengthCodec* copy = rig.SerialCopy();
  if (copy == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(copy->Data()), copy->DataSize());
}

}  // namespace kelvo::fuzz
