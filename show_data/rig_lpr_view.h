// The rig as the look packer and the look files see it, built from a rig
// setup and kept while a save or load runs.
#pragma once

#include <vector>

#include "show_data/lpr_files.h"
#include "show_data/lpr_record.h"

namespace kelvo {

class CDeviceLibrary;
class CFixtureTable;
class CRigSetup;

// The fixtures (free places stay as empty entries) and the device types
// as looks see them; a missing table gives none.
std::vector<LprFixtureInfo> LprFixturesOf(const CFixtureTable* fixtures);
std::vector<LprDeviceInfo> LprDevicesOf(const CDeviceLibrary* library);

class RigLprView {
 public:
  explicit RigLprView(const CRigSetup& rig);
  RigLprView(const RigLprView&) = delete;
  RigLprView& operator=(const RigLprView&) = delete;

  LprRigView View() const { return LprRigView{cells_, fixtures_, devices_}; }
  const LprFileRig& FileRig() const { return file_rig_; }

 private:
  std::vector<LprCellInfo> cells_;
  std::vector<LprFixtureInfo> fixtures_;
  std::vector<LprDeviceInfo> devices_;
  LprFileRig file_rig_;
};

}  // namespace kelvo
