// An LPR record (a stored look) as it may sit in a damaged show memory:
// every reader must stay inside the record's room, whatever its bytes say.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_rigs.h"
#include "fuzz/fuzz_support.h"
#include "show_data/containers.h"
#include "show_data/lpr_record.h"

using namespace kelvo;

namespace {

void ReadEverything(const LprRecord& lpr, const LprRigView& rig) {
  lpr.IsSound();
  lpr.Named().NameText();
  CellValue v;
  for (std::uint32_t i = 0; i < rig.cells.size() + 2; ++i) lpr.GetCell(i, v);
  LprCellIterator it(lpr);
  std::uint16_t cell = 0;
  for (std::uint32_t n = 0; n < 70000 && it.Next(cell, v); ++n) {
  }
  ParamValueArray values(static_cast<std::uint16_t>(rig.cells.size()), nullptr);
  lpr.UnpackCells(values, true, true, nullptr, rig);
  std::uint16_t bitmap[8] = {};
  lpr.OrCellBitmap(bitmap, 8);
  for (std::uint16_t f = 0; f < rig.fixtures.size(); ++f) lpr.HasFixture(f, rig);
  lpr.UsesSet1Fixture(rig);
  const std::uint8_t* body = lpr.Body();
  const std::uint32_t length = lpr.BodyLength();
  std::uint16_t level = 0;
  for (std::uint32_t p = 0; p < 8; ++p) {
    PaletteBody::GetParameter(body, length, 2, p, level);
    EffectBody::GetParameter(body, length, p, 5, v);
  }
  std::uint8_t refs[64] = {};
  CollectLprLibraryRefs(lpr, refs, sizeof refs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  static const fuzz::LookRig rig_data;
  const LprRigView rig = rig_data.View();
  // The record's room is exactly the input: a read past it is caught.
  std::vector<std::uint8_t> bytes(data, data + size);
  LprRecord lpr(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  ReadEverything(lpr, rig);

  // What the editors do with a look read back: repack it in a larger room.
  std::vector<std::uint8_t> room(size + 4096, 0);
  std::memcpy(room.data(), data, size);
  LprRecord repack(room.data(), static_cast<std::uint32_t>(room.size()));
  ParamValueArray values(static_cast<std::uint16_t>(rig.cells.size()), nullptr);
  repack.UnpackCells(values, true, false, nullptr, rig);
  const std::string name(repack.Named().NameText());
  if (repack.RepackCells(values, rig) == msg::Done) {
    if (repack.Named().NameText() != name) fuzz::Broken("a repack keeps the name");
    ReadEverything(repack, rig);
  }
  return 0;
}
