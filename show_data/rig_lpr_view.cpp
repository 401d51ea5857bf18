/*
 * Flattens a rig setup's cell table, fixture table and device library into plain vectors of info
 * records for the look packer and the look files. LprFixturesOf keeps one entry per fixture index,
 * while LprDevicesOf lists only the used library slots. The RigLprView constructor fills its cell,
 * fixture and device vectors first and only then records the library and a view over those vectors
 * in file_rig_.
 */
#include "show_data/rig_lpr_view.h"

#include "show_data/cells.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"

namespace kelvo {

std::vector<LprFixtureInfo> LprFixturesOf(const CFixtureTable* fixtures) {
  std::vector<LprFixtureInfo> out;
  if (fixtures == nullptr) return out;
  // Sizing to Count keeps entry i on fixture i; a free fixture is left as a default-constructed
  // entry.
  out.resize(fixtures->Count());
  for (std::uint32_t i = 0; i < fixtures->Count(); ++i) {
    const FixtureRecord& r = fixtures->Record(i);
    if (!r.IsFree()) out[i] = {r.device->DeviceId, r.StartCell, r.device->NofPars(), r.Set};
  }
  return out;
}

std::vector<LprDeviceInfo> LprDevicesOf(const CDeviceLibrary* library) {
  std::vector<LprDeviceInfo> out;
  if (library == nullptr) return out;
  for (std::uint32_t i = 0; i < library->Count(); ++i) {
    const DeviceType& d = library->Slot(i);
    if (d.IsFree()) continue;
    LprDeviceInfo info;
    info.id = d.DeviceId;
    info.param_count = d.NofPars();
    // The mask has 64 bits, so parameters past index 63 never get a wide bit; a 16-bit parameter 3
    // sets bit 3 (value 8).
    for (std::uint32_t p = 0; p < d.NofPars() && p < 64; ++p)
      if (d.Parameter(p).Has(ParameterRecord::kResolution)) info.wide_params |= std::uint64_t{1} << p;
    out.push_back(info);
  }
  return out;
}

RigLprView::RigLprView(const CRigSetup& rig) {
  if (const CCellTable* cells = rig.Cells()) {
    cells_.resize(cells->Count());
    for (std::uint32_t i = 0; i < cells->Count(); ++i) {
      const CellRecord& c = cells->Cell(i);
      LprCellInfo& info = cells_[i];
      info.fixture = c.Fixture;
      // A cell without a parameter keeps its default type, code and flags.
      if (const ParameterRecord* p = c.parameter) {
        info.type = p->Type;
        info.code = p->KelvoId;
        info.exc_from_lib = p->Has(ParameterRecord::kExcFromLib);
        info.wide = p->Has(ParameterRecord::kResolution);
      }
    }
  }
  fixtures_ = LprFixturesOf(rig.Fixtures());
  devices_ = LprDevicesOf(rig.Library());
  file_rig_.library = rig.Library();
  // View is taken only once all three vectors have been filled.
  file_rig_.view = View();
}

}  // namespace kelvo
