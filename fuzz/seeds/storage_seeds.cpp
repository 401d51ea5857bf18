// Seeds of the show folder, device folder and warm image targets: a show of
// a patched rig saved by the show storage, its device written by the device
// type, and its warm image packed by the warm start's writer.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/seeds/seed_registry.h"
#include "fuzz/seeds/seed_rigs.h"
#include "fuzz/show_memory.h"
#include "show_data/csv_file.h"
#include "show_data/device_folder.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/show_storage.h"
#include "show_data/warm_image.h"

namespace kelvo::fuzz {
namespace {

// A show of a look and a group on the patched rig.
CObjectDirectory& SeedShow(const CRigSetup& rig) {
  CObjectDirectory& dir = ClearedShowMemory();
  RigLprView view(rig);
  test::AddLook(dir, view, 0, 5, 1, "Opening");
  const GroupMember members[] = {{0, 1}, {1, 0}};
  test::AddGroup(dir, 1, members, "Front");
  return dir;
}

}  // namespace
}  // namespace kelvo::fuzz

using namespace kelvo;
namespace fs = std::filesystem;

KELVO_FUZZ_SEEDS(fuzz_show_folder) {
  CRigSetup live;
  CRigSetup rig(live, true);
  fuzz::PatchShowRig(rig, 0);
  const fs::path& root = fuzz::ScratchFolder("seed-show-folder");
  CShowStorage storage(&fuzz::SeedShow(rig), root, root / "floppy");
  ShowHeader header;
  if (storage.SaveShow(1, "Seed show", rig, header) != msg::Done) return;
  const fs::path folder = root / "shows" / "1.csv";
  seeds.Add("patched", fuzz::JoinParts({fuzz::ReadFile(folder / kSystemCsvName),
                                        fuzz::ReadFile(folder / kShowZipName)}));
}

KELVO_FUZZ_SEEDS(fuzz_device_folder) {
  CRigSetup live;
  CRigSetup rig(live, true);
  fuzz::PatchShowRig(rig, 0);
  const fs::path& folder = fuzz::ScratchFolder("seed-device-folder");
  for (std::uint32_t slot = 0; slot < rig.Library()->Count(); ++slot) {
    // A folder as the guide has one written: a parameter names its Type and
    // Bank (9999, none, stands on the Control row only), and the console's
    // own Channel type comes under an id of its own. So each seed passes the
    // folder's checks and the target reaches the device's reader.
    DeviceType device;
    fuzz::MustBuild(device.CopyFrom(rig.Library()->Slot(slot)), "CopyFrom");
    if (device.DeviceId == 5001) device.DeviceId = 5002;
    for (std::uint32_t i = 0; i < device.NofPars(); ++i) {
      ParameterRecord& p = device.Parameter(i);
      if (p.Type == 9999) p.Type = 0;
      if (p.Bank == 9999) p.Bank = 0;
    }
    {
      CsvTableLock lock;
      RigFormats().Reset();
      CCsvFile d, p, s;
      if (d.Open(folder / "Device.csv", CCsvFile::kWrite) == 0 ||
          p.Open(folder / "Parameter.csv", CCsvFile::kWrite) == 0 ||
          s.Open(folder / "Steps.csv", CCsvFile::kWrite) == 0 || device.SaveCsv(d, p, s) != msg::Done)
        return;
      d.Close(), p.Close(), s.Close();
      RigFormats().Reset();
    }
    std::string why;
    if (!ReadDeviceFolder(folder, why)) {
      std::fprintf(stderr, "kelvo_fuzz_seeds: the device folder seed %u is refused: %s\n", slot, why.c_str());
      std::exit(1);
    }
    seeds.Add("device-" + std::to_string(slot),
              fuzz::JoinParts({fuzz::ReadFile(folder / "Device.csv"),
                               fuzz::ReadFile(folder / "Parameter.csv"),
                               fuzz::ReadFile(folder / "Steps.csv")}));
  }
}

KELVO_FUZZ_SEEDS(fuzz_warm_image) {
  CObjectDirectory& empty = fuzz::ClearedShowMemory();
  seeds.Add("empty", fuzz::AsText(BuildWarmImage(empty)));
  CRigSetup live;
  CRigSetup rig(live, true);
  fuzz::PatchShowRig(rig, 0);
  seeds.Add("show", fuzz::AsText(BuildWarmImage(fuzz::SeedShow(rig))));
}
