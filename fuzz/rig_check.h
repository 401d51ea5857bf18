// What the rig targets ask of every rig a load accepts: it saves as the nine
// rig files and loads back from them equal.
#pragma once

#include <filesystem>
#include <string>

#include "show_data/rig_setup.h"

namespace kelvo::fuzz {

// The files of a rig folder, in the order a rig-files input holds them.
inline constexpr const char* kRigFiles[] = {"Config.csv", "Device.csv",  "Parameter.csv",
                                            "Steps.csv",  "Sets.csv",    "Fixture.csv",
                                            "FixtAdd.csv", "Cells.csv",  "Address.csv"};
inline constexpr std::size_t kRigFileCount = sizeof kRigFiles / sizeof kRigFiles[0];

// A text of everything the rig holds that a save must keep: devices with
// their parameters and steps, set places, fixtures with addresses, cells,
// map entries and owners. The last-address marks are left out: the files do
// not carry them.
std::string RigPicture(const CRigSetup& rig);

// LoadConfig and SaveConfig with fresh formats under the CSV table's lock.
MessageCode LoadRigFolder(CRigSetup& rig, const std::filesystem::path& folder);
MessageCode SaveRigFolder(const CRigSetup& rig, const std::filesystem::path& folder);

// Saves the rig into the folder and loads it back; a refusal or a rig that
// comes back different breaks the property.
void ExpectRoundTrip(const CRigSetup& rig, const std::filesystem::path& folder);
// The same through the rig's serial copy (the rig has it rebuilt): what the
// files' reader takes, the serial copy's reader takes too.
void ExpectSerialRoundTrip(const CRigSetup& rig);

}  // namespace kelvo::fuzz
