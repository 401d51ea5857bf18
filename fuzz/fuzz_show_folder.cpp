// A show folder as the show list and the show load read it: System.csv and
// ShowData.zip. A show that loads must save and load again, its second save
// writing the bytes of its first (what the console writes it reads back the
// same), and the list scan takes any name without harm.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/show_memory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_archive.h"
#include "show_data/show_header.h"
#include "show_data/show_loaders.h"
#include "show_data/show_storage.h"

using namespace kelvo;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 20) return 0;
  const auto parts = fuzz::SplitParts(data, size, 2);
  const fs::path& root = fuzz::EmptyScratchFolder("show-folder");
  const fs::path folder = root / "shows" / "1.csv";
  fs::create_directories(folder);
  fuzz::WriteFile(folder / kSystemCsvName, parts[0]);
  fuzz::WriteFile(folder / kShowZipName, parts[1]);

  CShowStorage storage(&fuzz::ClearedShowMemory(), root, root / "floppy");
  // A hostile folder may hold no show; the run looks for crashes and leaks only.
  if (storage.SelectShowFolder(CShowStorage::kShowFolder, -1) == msg::Done) static_cast<void>(storage.ScanList(0, 12));
  CRigSetup rig;
  ShowHeader header;
  std::string name;
  if (storage.LoadShow({1, load_part::kAll, true}, rig, header, name, {}) != msg::Done) return 0;
  if (storage.SaveShow(2, name.c_str(), rig, header) != msg::Done) fuzz::Broken("a loaded show saves");
  CRigSetup again;
  if (storage.LoadShow({2, load_part::kAll, true}, again, header, name, {}) != msg::Done)
    fuzz::Broken("a saved show loads");
  if (storage.SaveShow(3, name.c_str(), again, header) != msg::Done) fuzz::Broken("a show loaded from a save saves");
  // The archives carry the time of their save, so their entries are compared.
  std::vector<ArchiveEntry> first, second;
  if (ReadArchive(root / "shows" / "2.csv" / kShowZipName, ShowArchiveNames(), first) != msg::Done ||
      ReadArchive(root / "shows" / "3.csv" / kShowZipName, ShowArchiveNames(), second) != msg::Done)
    fuzz::Broken("a saved archive reads");
  bool same = first.size() == second.size() &&
              fuzz::ReadFile(root / "shows" / "2.csv" / kSystemCsvName) ==
                  fuzz::ReadFile(root / "shows" / "3.csv" / kSystemCsvName);
  for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
    if (first[i].name == second[i].name && first[i].data == second[i].data) continue;
    std::fprintf(stderr, "%s changes\n", first[i].name.c_str());
    same = false;
  }
  if (!same) fuzz::Broken("a show saved, loaded and saved again writes the same bytes");
  return 0;
}
