// What a show means beyond how its memory is built: an object that belongs
// to another (a chase's step, a Qlist's cue, its look and its snap) needs
// that other object in the show. The folder load, the warm image and the
// binary show hold what they read to these same rules once its objects are
// in a show memory, so none of them brings back a show the others refuse.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CObjectDirectory;

namespace kelvo {

// An object whose owner is not in the show.
struct MeaningFault {
  std::uint32_t kind = 0;  // the object: a chase step, or a cue's look or snap
  std::uint32_t number = 0;
  std::uint32_t owner_kind = 0;  // the kind it needs: a chase or a Qlist
  std::uint32_t owner = 0;       // and that one's number
};

// Whether an owner counts as in the show; without one, whether the show
// memory holds it.
using OwnerInShow = std::function<bool(std::uint32_t kind, std::uint32_t number)>;

// Every object of `dir` that lacks its owner, in kind and number order.
std::vector<MeaningFault> FindMeaningFaults(CObjectDirectory& dir, const OwnerInShow& in_show = {});

// An image's check: false when an object lacks its owner, `why` then naming
// the first ("step 1 of chase 3: its chase 3 is not in the image").
bool CheckShowMeaning(CObjectDirectory& dir, std::string* why = nullptr);

}  // namespace kelvo
