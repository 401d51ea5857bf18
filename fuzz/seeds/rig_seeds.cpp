// Seeds of the rig targets and the run-length decoder: the serialised copies
// and the rig files of an empty and of a patched rig.
#include "fuzz/fuzz_support.h"
#include "fuzz/rig_check.h"
#include "fuzz/seeds/seed_registry.h"
#include "fuzz/seeds/seed_rigs.h"

namespace kelvo::fuzz {
namespace {

std::string RigFiles(const CRigSetup& rig) {
  const auto& folder = ScratchFolder("seed-rig");
  if (SaveRigFolder(rig, folder) != msg::Done) return {};
  std::vector<std::string> parts;
  for (const char* name : kRigFiles) parts.push_back(ReadFile(folder / name));
  return JoinParts(parts);
}

// The rigs every rig target starts from: empty, patched, patched with a
// mover turned (pan and tilt inverted).
template <typename F>
void ForEachRig(F f) {
  CRigSetup live;
  f("empty", live);
  CRigSetup patched(live, true);
  PatchShowRig(patched, 0);
  CRigSetup patched_live(patched, false);
  f("patched", patched_live);
  CRigSetup turned(live, true);
  PatchShowRig(turned, 3);
  CRigSetup turned_live(turned, false);
  f("turned", turned_live);
}

}  // namespace
}  // namespace kelvo::fuzz

using namespace kelvo;

KELVO_FUZZ_SEEDS(fuzz_rig_serial) {
  fuzz::ForEachRig([&](const std::string& name, const CRigSetup& rig) {
    seeds.Add(name + "-live", std::string(1, '\0') + fuzz::SerialBytes(rig));
    seeds.Add(name + "-working", std::string(1, '\1') + fuzz::SerialBytes(rig));
  });
}

KELVO_FUZZ_SEEDS(fuzz_rig_files) {
  fuzz::ForEachRig([&](const std::string& name, const CRigSetup& rig) {
    seeds.Add(name, fuzz::RigFiles(rig));
  });
}

KELVO_FUZZ_SEEDS(fuzz_run_length) {
  fuzz::ForEachRig([&](const std::string& name, const CRigSetup& rig) {
    seeds.Add(name, fuzz::SerialBytes(rig));
  });
  seeds.Add("short", std::string(20, '\0'));
}
