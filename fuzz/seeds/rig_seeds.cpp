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
  CRigSetup exchanged(live, true);
  PatchShowRig(exchanged, FixtureRecord::kPanTiltExchanged | FixtureRecord::kPanInverted);
  CRigSetup exchanged_live(exchanged, false);
  f("exchanged", exchanged_live);
  // A mover placed and left unpatched: its cells' Address.csv rows hold no
  // address (the save of such a rig was once refused by its own load).
  CRigSetup unpatched(live, true);
  PatchShowRig(unpatched, 0);
  MustBuild(unpatched.SetFixtureDevice(1, 2, unpatched.Fixtures()->Record(unpatched.FixtureAt(1, 0)).DeviceIndex),
            "SetFixtureDevice");
  MustBuild(unpatched.Commit(), "Commit");
  MustBuild(unpatched.RebuildSerialCopy(), "RebuildSerialCopy");
  CRigSetup unpatched_live(unpatched, false);
  f("unpatched", unpatched_live);
}

// A serialised copy whose second fixture claims the first one's set place.
std::string RepeatedPlace() {
  CRigSetup live;
  CRigSetup rig(live, true);
  PatchShowRig(rig, 0);
  rig.Fixtures()->Record(1).OfstInSet = 0;
  MustBuild(rig.RebuildSerialCopy(), "RebuildSerialCopy");
  return std::string(1, '\0') + SerialBytes(rig);
}

// Rig files of a show of two fixture sets (no fixture in the extras).
std::string TwoSets() {
  CRigSetup live;
  CRigSetup rig(live, true);
  PatchShowRig(rig, 0);
  rig.DeleteFixture(2, 0);
  MustBuild(rig.Commit(), "Commit");
  std::string files = RigFiles(rig);
  auto parts = SplitParts(reinterpret_cast<const std::uint8_t*>(files.data()), files.size(),
                          kRigFileCount);
  std::vector<std::string> edited(parts.begin(), parts.end());
  const std::size_t sets = edited[0].find(",3,");
  if (sets != std::string::npos) edited[0].replace(sets, 3, ",2,");
  const std::size_t last = edited[4].rfind("\r\n2,");
  if (last != std::string::npos) edited[4].erase(last + 2);
  return JoinParts(edited);
}

// A serialised copy whose device library counts none while fixtures name
// its devices.
std::string LibraryCountZeroWithFixtures() {
  CRigSetup live;
  CRigSetup rig(live, true);
  PatchShowRig(rig, 0);
  MustBuild(rig.Library()->SetCount(0), "SetCount");
  MustBuild(rig.RebuildSerialCopy(), "RebuildSerialCopy");
  return std::string(1, '\0') + SerialBytes(rig);
}

}  // namespace
}  // namespace kelvo::fuzz

using namespace kelvo;

KELVO_FUZZ_SEEDS(fuzz_rig_serial) {
  fuzz::ForEachRig([&](const std::string& name, const CRigSetup& rig) {
    seeds.Add(name + "-live", std::string(1, '\0') + fuzz::SerialBytes(rig));
    seeds.Add(name + "-working", std::string(1, '\1') + fuzz::SerialBytes(rig));
  });
  seeds.Add("repeated-place", fuzz::RepeatedPlace());
  seeds.Add("library-count-0-with-fixtures", fuzz::LibraryCountZeroWithFixtures());
}

KELVO_FUZZ_SEEDS(fuzz_rig_files) {
  fuzz::ForEachRig([&](const std::string& name, const CRigSetup& rig) {
    seeds.Add(name, fuzz::RigFiles(rig));
  });
  seeds.Add("two-sets", fuzz::TwoSets());
}

KELVO_FUZZ_SEEDS(fuzz_run_length) {
  fuzz::ForEachRig([&](const std::string& name, const CRigSetup& rig) {
    seeds.Add(name, fuzz::SerialBytes(rig));
  });
  seeds.Add("short", std::string(20, '\0'));
}
