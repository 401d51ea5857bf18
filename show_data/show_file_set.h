// What the show storage's files (show_storage.cpp: folders and lists;
// show_save.cpp, show_load.cpp, show_binary.cpp, show_warm_image.cpp) share:
// the files of a stored show as a save and a load open them, and the names
// of the working folders a save and a load leave while they run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "show_data/csv_file.h"
#include "show_data/lpr_files.h"
#include "show_data/show_storage.h"

namespace kelvo::stored_show {

// A load unpacks its show below {root}/Temp into a folder of this stem.
inline constexpr const char* kLoadScratchStem = "load";
// A save writes show n into ".{n}" and this suffix, then renames it into place.
inline constexpr std::string_view kSavingSuffix = ".csv.saving";

enum ShowFile : std::uint32_t {
  kSystem = 0,
  kCells = 1,
  kChasers = 2,
  kEffCells = 3,
  kEffects = 4,
  kGroupEntry = 5,
  kGroups = 6,
  kLibDevices = 7,
  kLibParams = 8,
  kLprs = 9,
  kPalettes = 10,
  kQlists = 11,
  kSnapEntry = 12,
  kSnaps = 13,
  kEvents = 14,
};

// The 24 entries of ShowData.zip in their order.
const std::vector<const char*>& ArchiveNameList();

inline std::string Decimal(std::uint32_t n) { return std::to_string(n); }

inline void SetWhy(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
}

// The show files of one save or load, closed with the object.
struct ShowFiles {
  CCsvFile files[kShowCsvFileCount];

  LprFileSet Lpr() {
    return LprFileSet{&files[kLprs],    &files[kCells],   &files[kLibDevices], &files[kLibParams],
                      &files[kPalettes], &files[kEffects], &files[kEffCells]};
  }
  bool CloseAll() {
    bool ok = true;
    for (CCsvFile& f : files) ok = f.Close() != 0 && ok;
    return ok;
  }
};

}  // namespace kelvo::stored_show
