/*
 * Answers questions about cells from the rig and the output stage it was built over: a cell's
 * parameter, fixture, width and step range, a fixture's run of cells and its dimmer cell, and a
 * cell's level on stage. Each look-up falls back to a fixed value when the rig, its cell table or
 * the cell is missing. Stage levels come from the output frame. Stage values come from the stage's
 * selected values, read while the engine is held busy.
 */
#include "controller/rig_cells.h"

#include <algorithm>

#include "controller/engine_busy_guard.h"
#include "engine/dmx_output_stage.h"
#include "platform/kelvo_types.h"
#include "show_data/cells.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"

namespace {
// Returns null when the rig or its cell table is missing or the index is past the end. Every
// accessor below uses this to reach its fallback value.
const kelvo::CellRecord* CellOf(const kelvo::CRigSetup* rig, std::uint16_t cell) {
  if (rig == nullptr || rig->Cells() == nullptr || cell >= rig->CellCount()) return nullptr;
  return &rig->Cells()->Cell(cell);
}
}  // namespace

bool CRigCells::CellIsWide(std::uint16_t cell) const {
  const kelvo::CellRecord* c = CellOf(rig_, cell);
  return c != nullptr && c->parameter != nullptr &&
         c->parameter->Has(kelvo::ParameterRecord::kResolution);
}

std::uint16_t CRigCells::CellParameterId(std::uint16_t cell) const {
  const kelvo::CellRecord* c = CellOf(rig_, cell);
  return c != nullptr && c->parameter != nullptr ? c->parameter->KelvoId : kelvo::kNoParameter;
}

std::uint32_t CRigCells::CellParameterType(std::uint16_t cell) const {
  const kelvo::CellRecord* c = CellOf(rig_, cell);
  return c != nullptr && c->parameter != nullptr ? c->parameter->Type : 9999;
}

std::uint16_t CRigCells::CellFixture(std::uint16_t cell) const {
  const kelvo::CellRecord* c = CellOf(rig_, cell);
  return c != nullptr ? c->Fixture : 65535;
}

// The default range is 0..255, or 0..65535 for a wide cell. A step list replaces it with the first
// step's minimum and the last step's maximum. For steps 10..200, a value of 250 gives 200. Using
// max(lo, hi) keeps std::clamp valid if the steps run backwards.
std::uint16_t CRigCells::ClampToStepRange(std::uint16_t cell, std::uint32_t value) const {
  std::uint32_t lo = 0;
  std::uint32_t hi = CellIsWide(cell) ? 65535 : 255;
  const kelvo::CellRecord* c = CellOf(rig_, cell);
  if (c != nullptr && c->parameter != nullptr && c->parameter->Steps.Count() != 0) {
    const kelvo::StepList& steps = c->parameter->Steps;
    lo = steps[0].MinValue;
    hi = steps[steps.Count() - 1].MaxValue;
  }
  return static_cast<std::uint16_t>(std::clamp(value, lo, std::max(lo, hi)));
}

void CRigCells::ForEachCellOfFixture(std::uint16_t fixture,
                                     const std::function<void(std::uint16_t cell)>& f) const {
  if (rig_ == nullptr || rig_->Cells() == nullptr) return;
  const kelvo::FixtureRecord* record = rig_->Fixture(fixture);
  if (record == nullptr || record->IsFree()) return;
  // This assumes a fixture's cells are contiguous from StartCell. The walk stops at the first cell
  // owned by another fixture or at the end of the rig.
  for (std::uint32_t c = record->StartCell; c < rig_->CellCount() && CellFixture(c) == fixture; ++c)
    f(static_cast<std::uint16_t>(c));
}

// The cell's level on stage from its first address pair, mirrored for an
// inverted parameter.
std::uint16_t CRigCells::StageCellLevel(std::uint16_t cell) const {
  if (stage_ == nullptr || rig_ == nullptr || rig_->Cells() == nullptr || cell >= rig_->CellCount())
    return 0;
  const kelvo::CellRecord& record = rig_->Cells()->Cell(cell);
  if (record.pairs.empty()) return 0;
  const kelvo::AddressPair& pair = record.pairs[0];
  const kelvo::DmxFrame& out = stage_->Output();
  if (pair.coarse >= kelvo::kDmxAddressCount) return 0;
  std::uint32_t v = out[pair.coarse];
  // A fine address in range makes a 16-bit value, so coarse 0x12 and fine 0x34 give 0x1234.
  if (pair.fine < kelvo::kDmxAddressCount) v = v << 8 | out[pair.fine];
  const kelvo::ParameterRecord* p = record.parameter;
  if (p != nullptr && p->Has(kelvo::ParameterRecord::kInvert) && p->Steps.Count() != 0) {
    const std::uint32_t hi = p->Steps[p->Steps.Count() - 1].MaxValue, lo = p->Steps[0].MinValue;
    // The value is mirrored within the step range. With lo 0 and hi 255, a raw 55 reads as 200.
    v = (hi + lo - v) & 0xFFFF;
  }
  return static_cast<std::uint16_t>(v);
}

// The stage level kept within the cell's step range: where a wheel starts.
std::uint16_t CRigCells::StageCellValue(std::uint16_t cell) const {
  return ClampToStepRange(cell, StageCellLevel(cell));
}

std::uint16_t CRigCells::IntensityCell(std::uint16_t fixture) const {
  if (rig_ == nullptr) return kNone16;
  const kelvo::FixtureRecord* r = rig_->Fixture(fixture);
  if (r == nullptr || r->device == nullptr || r->device->DimmerIndex < 0) return kNone16;
  // The dimmer cell is offset from the fixture's first cell: StartCell 40 with DimmerIndex 2 gives
  // cell 42.
  return static_cast<std::uint16_t>(r->StartCell + r->device->DimmerIndex);
}

std::uint16_t CRigCells::GetFixtureStageIntensity(std::uint16_t fixture) const {
  const std::uint16_t cell = IntensityCell(fixture);
  // A fixture with no dimmer cell reads as level 0.
  return cell == 65535 ? 0 : StageCellLevel(cell);
}

kelvo::CellValue CRigCells::StageValue(std::uint16_t cell) const {
  if (!stage_) return {};
  // The refresh reads it off the output thread: a whole value, never one the
  // tick is writing.
  EngineBusyGuard engine(engine_);
  const kelvo::ParamValueArray& values = stage_->SelectedValues();
  // A cell beyond the stage's values gives a default CellValue.
  return cell < values.Count() ? values[cell] : kelvo::CellValue{};
}
