// Header lines of the show and device CSV files, exactly as the files carry
// them (spelling included: other programs read these files by column name).
#pragma once

#include <cstdint>

namespace kelvo {

enum CsvHeaderIndex : std::uint8_t {
  kCsvSteps = 0,
  kCsvParameter = 1,
  kCsvDevice = 2,
  kCsvConfig = 3,
  kCsvSets = 4,
  kCsvChasers = 5,
  kCsvSnaps = 6,
  kCsvSnapEntry = 7,
  kCsvFixture = 8,
  kCsvFixtAdd = 9,
  kCsvCells = 10,
  kCsvAddress = 11,
  kCsvGroups = 12,
  kCsvGroupEntry = 13,
  kCsvLprs = 14,
  kCsvCellsAttributes = 15,
  kCsvSystem = 16,
  kCsvLibParams = 17,
  kCsvEffCells = 18,
  kCsvEffects = 19,
  kCsvCues = 20,
  kCsvQlists = 21,
  kCsvEvents = 22,
  kCsvUsers = 23,
};

constexpr std::uint32_t kCsvHeaderTemplateCount = 24;
extern const char* const CsvHeaderTemplates[kCsvHeaderTemplateCount];

// Written by the palette writer beside the table above.
extern const char* const kCsvLibDevicesHeader;  // LibDevices.csv
extern const char* const kCsvPalettesHeader;    // Palettes.csv

}  // namespace kelvo
