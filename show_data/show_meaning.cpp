#include "show_data/show_meaning.h"

#include <algorithm>
#include <tuple>

#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"

namespace kelvo {

namespace {

// The owner an object of `kind` numbered `number` needs: a step its chase
// (the page of its number), a cue's look or snap its Qlist. False when it
// needs none.
bool OwnerOf(std::uint32_t kind, std::uint32_t number, std::uint32_t& owner_kind, std::uint32_t& owner) {
  if (kind == CObjectDirectory::kChaseStep) {
    owner_kind = CObjectDirectory::kChase;
    owner = PageOf(number);
    return true;
  }
  if ((kind == CObjectDirectory::kScene || kind == CObjectDirectory::kSnap) && cue::IsCue(number)) {
    owner_kind = CObjectDirectory::kQlist;
    owner = cue::QlistOf(number);
    return true;
  }
  return false;
}

}  // namespace

std::vector<MeaningFault> FindMeaningFaults(CObjectDirectory& dir, const OwnerInShow& in_show) {
  // The walk may not look objects up: the owned objects are gathered first.
  std::vector<MeaningFault> owned;
  dir.ForEachObject([&](ObjectHandle, const CObjectDirectory::Entry& e) {
    MeaningFault f{e.kind, e.number, 0, 0};
    if (OwnerOf(e.kind, e.number, f.owner_kind, f.owner)) owned.push_back(f);
    return true;
  });
  std::vector<MeaningFault> faults;
  for (const MeaningFault& f : owned) {
    const bool there = in_show ? in_show(f.owner_kind, f.owner) : dir.FindObject(f.owner_kind, 0, f.owner) != kNoHandle;
    if (!there) faults.push_back(f);
  }
  std::sort(faults.begin(), faults.end(), [](const MeaningFault& a, const MeaningFault& b) {
    return std::tie(a.kind, a.number) < std::tie(b.kind, b.number);
  });
  return faults;
}

}  // namespace kelvo
