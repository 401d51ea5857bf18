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

std::string ObjectName(const MeaningFault& f) {
  if (f.kind == CObjectDirectory::kChaseStep)
    return "step " + std::to_string(NumberInPage(f.number)) + " of chase " + std::to_string(f.owner);
  const char* part = f.kind == CObjectDirectory::kScene ? "look" : "snap";
  const std::string qlist = "Qlist " + std::to_string(f.owner);
  // Number 0 of a Qlist's range is its head.
  if (NumberInPage(f.number) == 0) return std::string("the head ") + part + " of " + qlist;
  return std::string("the ") + part + " of cue " + std::to_string(cue::WholeOf(f.number)) + "." +
         std::to_string(cue::DecimalOf(f.number)) + " of " + qlist;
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

bool CheckShowMeaning(CObjectDirectory& dir, std::string* why) {
  const std::vector<MeaningFault> faults = FindMeaningFaults(dir);
  if (faults.empty()) return true;
  if (why != nullptr) {
    const MeaningFault& f = faults.front();
    const char* owner = f.owner_kind == CObjectDirectory::kChase ? "chase" : "Qlist";
    *why = ObjectName(f) + ": its " + owner + " " + std::to_string(f.owner) + " is not in the image";
  }
  return false;
}

}  // namespace kelvo
