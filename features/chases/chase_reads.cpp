// A chase record's steps and blackout step read, and the chase step times
// a rate teach averages.
#include "features/chases/chases.h"

#include <algorithm>

#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/time_pairs.h"

namespace {
using Dir = CObjectDirectory;
// Steps are numbered 1 through 48 in the loop below.
constexpr std::uint32_t kChaseSteps = 48;

// 0xFFFFFFFF counts as 0, so an unset time or delay adds nothing.
std::uint32_t TimeOrZero(std::uint32_t t) { return t == 0xFFFFFFFFu ? 0 : t; }
}  // namespace

// Looks up chase c on page 0, pins its record, hands read a view of it and unpins it again. With
// no directory, no such object or a failed pin, read is never called, so callers keep their
// defaults.
void CChases::ReadChaseRecord(std::uint32_t c, const std::function<void(const kelvo::ChaseRecord&)>& read) {
  CObjectDirectory* dir = core_.Services.Directory;
  const ObjectHandle h = dir != nullptr ? dir->FindObject(Dir::kChase, 0, c) : kNoHandle;
  if (h == kNoHandle) return;
  CObjectDirectory::Entry e;
  dir->ReadEntry(h, e);
  std::uint8_t* rec = dir->PinRecord(h);
  if (rec == nullptr) return;
  read(kelvo::ChaseRecord(rec, e.record_size));
  dir->UnpinRecord(rec);
}

kelvo::ChaseStepSet CChases::ChaseStepsOf(std::uint32_t c) {
  kelvo::ChaseStepSet steps;
  ReadChaseRecord(c, [&](const kelvo::ChaseRecord& chase) { steps = chase.Steps(); });
  return steps;
}

std::uint8_t CChases::BlackoutStepOf(std::uint32_t c) {
  // kNoStep is returned when the chase cannot be read.
  std::uint8_t step = kelvo::ChaseRecord::kNoStep;
  ReadChaseRecord(c, [&](const kelvo::ChaseRecord& chase) { step = chase.BOStep(); });
  return step;
}

// The longest time + delay over the look's six time pairs.
std::uint32_t CChases::LongestStepTime(ObjectHandle step) {
  CObjectDirectory* dir = core_.Services.Directory;
  CObjectDirectory::Entry entry;
  if (!dir->ReadEntry(step, entry)) return 0;
  std::uint8_t* record = dir->PinRecord(step);
  if (record == nullptr) return 0;
  const kelvo::LprRecord look(record, entry.record_size);
  // For example, pairs of (300 time, 200 delay) and (600, unset) give 500 and 600, so the result
  // is 600.
  std::uint32_t longest = 0;
  for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p)
    longest = std::max(longest, TimeOrZero(look.Time(p)) + TimeOrZero(look.Delay(p)));
  dir->UnpinRecord(record);
  return longest;
}

// Returns -1 with no directory or no such chase. Steps set in the step set but missing from the
// directory are skipped and not counted. The average uses integer division, so steps of 500 and
// 601 give 550.
std::int32_t CChases::AverageChaseStepTime(std::uint32_t chase) {
  CObjectDirectory* dir = core_.Services.Directory;
  if (dir == nullptr) return -1;
  const ObjectHandle h = dir->FindObject(Dir::kChase, 0, chase);
  if (h == kNoHandle) return -1;
  const kelvo::ChaseStepSet steps = ChaseStepsOf(chase);
  std::uint64_t total = 0;
  std::uint32_t counted = 0;
  for (std::uint8_t s = 1; s <= kChaseSteps; ++s) {
    if (!steps.HasStep(s)) continue;
    const ObjectHandle step = dir->FindObject(Dir::kChaseStep, 0, PagedNumber(chase, s));
    if (step == kNoHandle) continue;
    total += LongestStepTime(step);
    ++counted;
  }
  // A chase without stored steps averages to 0, so a rate teach gets no time.
  return counted == 0 ? 0 : static_cast<std::int32_t>(total / counted);
}
