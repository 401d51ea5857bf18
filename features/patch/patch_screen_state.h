// What the setup screens keep between keys while a patch is made: the
// wizard's values, the device chosen, the address being patched from, the
// DMX port on show, and the slot of the show and device lists.
#pragma once

#include <cstdint>

struct PatchScreenState {
  static constexpr std::uint16_t kNone = 65535;
  static constexpr std::uint8_t kNoWheel = 255;
  // The patch wizard: 1 chosen, 2 running, 4 added, 128 not asked yet.
  std::uint8_t Wizard = 128;
  std::uint16_t AddCount = 0;        // fixtures the wizard adds
  std::uint16_t StartNumber = 0;     // 0-based place of the first of them
  std::uint16_t DmxStart = kNone;    // 0..2047
  std::uint16_t DeviceIndex = kNone; // library slot 0..23
  std::uint16_t FreeAddresses = 0;
  std::uint16_t ChosenSlot = kNone;  // show or library slot of the file screens
  std::uint8_t External = 0;         // only the device's special parameter is patched
  std::uint8_t Port = 0;             // the DMX port the address screens show, 0..3
  std::uint8_t Scroll[2] = {0, 0};   // its two scroll positions
  std::uint8_t RangeFlag = 0;        // the address selection grows as a range
  std::uint16_t RangeStart = kNone;  // where that range was begun
  std::uint16_t RangeEnd = kNone;    // its end, which PREV and NEXT move
  std::uint8_t WizardWheel = kNoWheel;  // the wizard wheel a typed value goes to
  std::uint8_t AskEach = 0;          // the assignment asks about every conflict
  std::uint8_t CurveChosen = 0;      // the curve screen's mark: "?" until a choice
};
