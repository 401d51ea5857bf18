// Lit-fixture selection, the selection's fixtures on the wheel pages, the
// small look-ups of free Qlists and chase step times, and the output
// stage's value of a cell.
#include <algorithm>

#include "controller/console_core.h"
#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/time_pairs.h"

namespace {
// Holds small editor look-ups: selecting lit fixtures, placing the selection's fixtures on the
// wheel pages, finding the lowest free Qlist number and averaging a chase's step times from the
// object directory. Each step's record is pinned only while its time pairs are read.
constexpr std::uint16_t kLitLevel = 3;
// Qlist numbers run from 1 to 71; the limit itself is never handed out.
constexpr std::uint32_t kQlistLimit = 72;
constexpr std::uint32_t kChaseSteps = 48;

// 0xFFFFFFFF marks an unset time, which counts as 0 in sums.
std::uint32_t TimeOrZero(std::uint32_t t) { return t == 0xFFFFFFFFu ? 0 : t; }
}  // namespace

void CConsoleCore::SelectLitFixtures() {
  if (!Editor.Selection || Rig == nullptr) return;
  // Walks the whole fixture capacity and adds to the selection without clearing it. A stage value
  // of at least kLitLevel counts as lit.
  for (std::uint16_t f = 0; f < Rig->FixtureCapacity(); ++f) {
    const std::uint16_t cell = RigCells.IntensityCell(f);
    if (cell != 65535 && RigCells.StageValue(cell).value >= kLitLevel) Editor.Selection->Select(f);
  }
  Editor.Selection->SetChanged(true);
}

MessageCode CConsoleCore::BuildWheelPagesForSelection() {
  if (!Editor.Selection) return msg::Done;
  const kelvo::CSelectionOrderList& order = Editor.Selection->Order();
  // Fixtures are placed in selection order, and then redraw bit 0x02 is raised.
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) PlaceOnWheelPages(f);
  Display.RedrawMask |= 0x02;
  return msg::Done;
}

// ---- Qlists and chases ----

std::int32_t CConsoleCore::FindFreeQlistNumber() const {
  if (Directory == nullptr) return -1;
  std::uint32_t candidate = 1;
  // Returns the lowest number with no Qlist object, for example 3 when 1 and 2 exist. It returns
  // -1 when all are taken or there is no directory.
  while (candidate < kQlistLimit && Directory->FindObject(CObjectDirectory::kQlist, 0, candidate) != kNoHandle)
    ++candidate;
  return candidate >= kQlistLimit ? -1 : static_cast<std::int32_t>(candidate);
}

MessageCode CConsoleCore::EditFirstFreeQlist() {
  const std::int32_t q = FindFreeQlistNumber();
  if (q < 0) return msg::RecordNotFound;
  // The free number becomes object level 0 of the path.
  Path.ObjectTypes[0] = kObjQlist;
  Path.ObjectNumbers[0] = q;
  return msg::Done;
}

// The longest time + delay over the look's six time pairs.
std::uint32_t CConsoleCore::LongestStepTime(ObjectHandle step) {
  CObjectDirectory::Entry entry;
  if (!Directory->ReadEntry(step, entry)) return 0;
  std::uint8_t* record = Directory->PinRecord(step);
  if (record == nullptr) return 0;
  const kelvo::LprRecord look(record, entry.record_size);
  std::uint32_t longest = 0;
  for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p)
    longest = std::max(longest, TimeOrZero(look.Time(p)) + TimeOrZero(look.Delay(p)));
  Directory->UnpinRecord(record);
  return longest;
}

std::int32_t CConsoleCore::AverageChaseStepTime(std::uint32_t chase) {
  if (Directory == nullptr) return -1;
  const ObjectHandle h = Directory->FindObject(CObjectDirectory::kChase, 0, chase);
  if (h == kNoHandle) return -1;
  const kelvo::ChaseStepSet steps = ChaseStepsOf(chase);
  std::uint64_t total = 0;
  std::uint32_t counted = 0;
  // Only steps that the step set marks and the directory holds are counted. A step whose record
  // can't be read adds 0 but still counts.
  for (std::uint8_t s = 1; s <= kChaseSteps; ++s) {
    if (!steps.HasStep(s)) continue;
    const ObjectHandle step = Directory->FindObject(CObjectDirectory::kChaseStep, 0, PagedNumber(chase, s));
    if (step == kNoHandle) continue;
    total += LongestStepTime(step);
    ++counted;
  }
  // A chase without stored steps averages to 0, so a rate teach gets no time.
  return counted == 0 ? 0 : static_cast<std::int32_t>(total / counted);
}
