// Look-ups on the live rig's cells and the output stage: a cell's parameter,
// fixture, width and step range, the cells of a fixture, a fixture's
// intensity cell and a cell's level and value on stage. It reads only the rig
// and the stage it is built over, and either may be missing (then there is
// nothing); the engine is held busy while a stage value is read.
#pragma once

#include <cstdint>
#include <functional>

#include "show_data/containers.h"

namespace kelvo {
class CDmxOutputStage;
class CPlaybackEngine;
class CRigSetup;
}  // namespace kelvo

class CRigCells {
 public:
  CRigCells(const kelvo::CRigSetup* rig, kelvo::CDmxOutputStage* stage, kelvo::CPlaybackEngine* engine)
      : rig_(rig), stage_(stage), engine_(engine) {}

  void ForEachCellOfFixture(std::uint16_t fixture, const std::function<void(std::uint16_t cell)>& f) const;
  // The fixture's dimmer cell, 65535 for none.
  std::uint16_t IntensityCell(std::uint16_t fixture) const;
  std::uint16_t StageCellLevel(std::uint16_t cell) const;
  std::uint16_t StageCellValue(std::uint16_t cell) const;
  std::uint16_t GetFixtureStageIntensity(std::uint16_t fixture) const;
  std::uint16_t ClampToStepRange(std::uint16_t cell, std::uint32_t value) const;
  bool CellIsWide(std::uint16_t cell) const;
  std::uint16_t CellParameterId(std::uint16_t cell) const;
  std::uint32_t CellParameterType(std::uint16_t cell) const;
  std::uint16_t CellFixture(std::uint16_t cell) const;
  // The output stage's value of a cell (nothing without a stage).
  kelvo::CellValue StageValue(std::uint16_t cell) const;

 private:
  const kelvo::CRigSetup* rig_;
  kelvo::CDmxOutputStage* stage_;
  kelvo::CPlaybackEngine* engine_;
};
