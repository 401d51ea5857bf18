// The programmer's working state: the two banks and their side arrays, the
// cell bitmaps the store reads and the wheels' per-cell state. Owned by the
// programmer (CProgrammer), sized by the rig.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/containers.h"
#include "show_data/fixture_selection.h"
#include "show_data/parameter_codes.h"
#include "show_data/time_pairs.h"

struct ProgrammerState {
  static constexpr std::uint32_t kParameterIds = 511;

  kelvo::ParamValueArray BankA;          // the programmer; live while no cue is loaded
  kelvo::ParamValueArray BankB;          // the editor playback's second bank
  kelvo::ParamValueArray Previous;       // the bank as it was before the last clear
  kelvo::ParamValueArray Alternate;      // GRAB's array; the submaster store's source
  kelvo::ParamValueArray LastLevels;
  kelvo::ParamValueArray RemDimSnapshot;
  kelvo::ParamValueArray RemDimEdits;
  kelvo::ParamValueArray SetAside;
  kelvo::ParamValueArray LoadBuffer;
  kelvo::ParamValueArray FaderBank;      // the editor's internal playback (slot 4)

  kelvo::CBitArray LinkedCells;
  kelvo::CBitArray ExcludedCells;
  kelvo::CBitArray ReleasedCells;
  kelvo::CBitArray UsedParameters;       // one bit per parameter id
  kelvo::CBitArray FixtureMarks;         // fixtures the programmer holds

  std::vector<std::uint16_t> WheelBase;
  std::vector<std::int32_t> WheelAccumulator;
  std::array<std::uint8_t, kParameterIds> LimitBytes{};  // bit 0 upper stop, bit 1 lower

  std::uint16_t CurrentParameter = kelvo::kNoParameter;
  std::uint16_t WheelParameter = kelvo::kNoParameter;
  std::uint16_t LastIntensity = 0;
  std::uint8_t Highlight = 0;
  std::uint8_t Lowlight = 0;
  std::uint8_t RemDim = 0;
  std::uint8_t FlashState = 0;           // 128 while flash is on
  std::uint32_t ParameterBank = 9999;    // the bank keys' current parameter Type
  std::uint32_t WheelEvents = 0;         // wheel moves on the programmer, counted
  bool Accumulate = true;                // the wheel accumulators go on growing
  std::uint16_t SteppedFixture = 65535;  // the fixture HIGHLIGHT, LOWLIGHT or Rem. Dim steps to
  std::array<std::uint16_t, 3> SetMarks{};  // marked fixtures per fixture set
  std::uint16_t CopySource = 65535;      // first cell GRAB took, 65535 none
  std::uint32_t CopyCount = 0;           // fixtures selected at the last grab

  std::unique_ptr<kelvo::CFixtureCellSelection> Selection;  // null without a rig

  // 100 when an array cannot be had.
  MessageCode Size(std::uint16_t cells, std::uint16_t fixtures);
};
