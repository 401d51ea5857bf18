// The moving light the rig tests and the fuzz seed writers patch. Plain C++:
// the seed writers cannot link gtest.
#pragma once

#include <cstdint>

#include "show_data/device_library.h"
#include "show_data/parameter_codes.h"

namespace kelvo {

// A moving light of four addresses, its parameters in rank order (as a
// device file reads back): Dimmer at offset 3, X 16-bit at 0 and 1, Y at 2.
// The first failure of an allocation, else 57.
inline MessageCode BuildMoverDevice(DeviceType& d, std::uint32_t id) {
  if (const MessageCode rc = d.ResizeParameters(3); rc != msg::Done) return rc;
  d.DeviceId = id;
  const std::uint16_t codes[] = {kCodeDimmer, kCodeX, kCodeY};
  const OffsetPair offsets[] = {{3, 255}, {0, 1}, {2, 255}};
  for (int i = 0; i < 3; ++i) {
    ParameterRecord& p = d.Parameter(i);
    p.KelvoId = codes[i];
    p.Type = i == 0 ? 1 : 2;
    p.flags = ParameterRecord::kCurrentFormat;
    if (const MessageCode rc = p.Steps.Resize(1); rc != msg::Done) return rc;
    p.Steps[0].MinValue = 0;
    p.Steps[0].MaxValue = i == 1 ? 65535 : 255;
    d.Offsets(i) = offsets[i];
  }
  d.Parameter(1).flags |= ParameterRecord::kResolution;
  d.AddressCount = 4;
  d.SpanPan = 540;
  d.SpanTilt = 270;
  return msg::Done;
}

}  // namespace kelvo
