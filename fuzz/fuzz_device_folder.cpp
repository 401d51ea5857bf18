// A device folder of the device library (Device.csv, Parameter.csv and
// Steps.csv in devices/<name>.dev) as the library list and the device load
// read it: a device that loads comes as a stream the device type reads back.
#include <cstdint>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "show_data/device_library.h"
#include "show_data/run_length_codec.h"
#include "show_data/show_storage.h"

using namespace kelvo;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 20) return 0;
  const auto parts = fuzz::SplitParts(data, size, 3);
  const fs::path& root = fuzz::EmptyScratchFolder("device-folder");
  const fs::path folder = root / "devices" / "Spot.dev";
  fs::create_directories(folder);
  fuzz::WriteFile(folder / "Device.csv", parts[0]);
  fuzz::WriteFile(folder / "Parameter.csv", parts[1]);
  fuzz::WriteFile(folder / "Steps.csv", parts[2]);

  CShowStorage storage(nullptr, root, root / "floppy");
  if (storage.SelectShowFolder(CShowStorage::kDeviceFolder, -1) != msg::Done ||
      storage.ScanList(0, 0) != msg::Done || !storage.IsDeviceFileSlot(0))
    fuzz::Broken("the device folder is listed");
  const auto stream = storage.LoadLibraryDevice(0);
  if (!stream) return 0;
  DeviceType back;
  if (back.Load(*stream) != msg::Done) fuzz::Broken("a loaded device reads back from its stream");
  return 0;
}
