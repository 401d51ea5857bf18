// The console's parameter codes (KelvoId): short names as the files and
// screens spell them, the order of parameters within a device type, and the
// map from the codes of old device files.
#pragma once

#include <cstdint>

namespace kelvo {

constexpr std::uint16_t kParameterCodeCount = 58;
constexpr std::uint16_t kCodeX = 1;
constexpr std::uint16_t kCodeY = 3;
constexpr std::uint16_t kCodeDimmer = 5;
constexpr std::uint16_t kCodeControl = 51;
constexpr std::uint16_t kCodeUserDef = 52;
// The code that names no parameter: the programmer's current and wheel
// parameters when none is chosen, the parameter of a missing cell.
constexpr std::uint16_t kNoParameter = 65535;
// Where a code picks the parameters a search takes, the one that takes them all.
constexpr std::uint16_t kAnyParameter = 65535;

// Short name of a code (at most 8 characters); codes of 129 and above are
// named after code - 128. Empty for codes beyond the table.
const char* ParameterShortName(std::uint16_t kelvo_id);
// Order within a device type, smaller first (255 for codes beyond the table).
std::uint8_t ParameterRank(std::uint16_t kelvo_id);
// Old code to new; the bits above the low seven stay.
std::uint16_t ConvertOldParameterCode(std::uint16_t code);
// Device files of a version (SwVer) below "1.1" by text comparison, or of
// none (null), carry the old codes.
bool IsOldDeviceVersion(const char* sw_version);
// Codes beyond the table read as "User_Def"; the bits above the low seven stay.
std::uint16_t LimitParameterCode(std::uint16_t code);

std::uint32_t MakeParameterId(std::uint16_t kelvo_id, std::uint32_t device_id);
std::uint32_t MakeStepId(std::uint32_t parameter_id, std::uint32_t step_index);

}  // namespace kelvo
