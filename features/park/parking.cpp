// Parking: DMX addresses held at a fixed level whatever the playbacks do. The
// park levels and the engine's park mask change only inside the output
// stage's edit scope, so an output pass sees a change whole or not at all.
#include "features/park/park.h"

#include "engine/dmx_output_stage.h"
#include "features/programmer/programmer.h"
#include "show_data/cells.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"

// Writes park levels and park mask bits on the output stage, each command inside one
// CDmxOutputStage::Edit scope. Address parking takes the direct levels of the selected DMX
// addresses. Fixture parking first narrows the working selection to its Dimmer cells with
// SelectDimmerCells, then walks the address pairs of each selected cell with
// ForEachSelectedAddressPair and takes levels from the programmer's active bank. Parking clears
// the selection; unparking leaves it in place.
MessageCode CPark::ParkSelectedAddresses() {
  kelvo::CChannelSelection& selected = core_.Selections.Addresses;
  // An empty selection gives NoSelection before the stage is even checked.
  if (selected.Count() == 0) return msg::NoSelection;
  if (!core_.Services.OutputStage || !core_.Services.ParkMask) return msg::Error;
  {
    kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
    for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
      if (!selected.IsSelected(a)) continue;
      // The level the DMX level screens gave the address, 0 when none.
      edit.ParkLevels()[a] = edit.DirectLevels()[a];
      edit.ParkMask().Set(a);
    }
  }
  // The selection is cleared only after the Edit scope has closed.
  selected.Clear();
  return msg::FixturesParked;
}

MessageCode CPark::UnparkSelectedAddresses() {
  const kelvo::CChannelSelection& selected = core_.Selections.Addresses;
  if (selected.Count() == 0) return msg::NoSelection;
  if (!core_.Services.OutputStage || !core_.Services.ParkMask) return msg::Error;
  kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
  for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
    if (!selected.IsSelected(a)) continue;
    // Unparking sets the park level to 0 and clears the mask bit.
    edit.ParkLevels()[a] = 0;
    edit.ParkMask().Clear(a);
  }
  return msg::FixturesUnparked;
}

MessageCode CPark::UnparkAll() {
  // Any answer other than Done is passed back, and nothing changes.
  const MessageCode answer = core_.AskUser(0, msg::AreYouSure, 0, 0);
  if (answer != msg::Done) return answer;
  if (!core_.Services.OutputStage || !core_.Services.ParkMask) return msg::Error;
  kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
  edit.ParkLevels().Clear();
  edit.DirectLevels().Clear();
  // With the direct flag off, the stage stops sending test levels.
  edit.SetDirectFlag(0);
  edit.ParkMask().ClearAll();
  return msg::UnparkedAll;
}

// The Dimmer cells of the selected fixtures become the selection's cells.
void CPark::SelectDimmerCells() {
  kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  // The selected cells are cleared, then the Dimmer cells of the selected fixtures are selected.
  selection->ClearCells();
  selection->SelectParameterCells(kelvo::kCodeDimmer);
}

void CPark::ForEachSelectedAddressPair(
    const std::function<void(std::uint16_t cell, const kelvo::AddressPair&)>& f) {
  const kelvo::CCellTable* cells = core_.Services.Rig != nullptr ? core_.Services.Rig->Cells() : nullptr;
  if (cells == nullptr) return;
  for (std::uint16_t c = 0; c < cells->Count(); ++c) {
    // Only selected cells are walked; each of their address pairs goes to f.
    if (!CProgrammer::Of(core_).WorkingSelection()->IsCellSelected(c)) continue;
    for (const kelvo::AddressPair& pair : cells->Cell(c).pairs) f(c, pair);
  }
}

MessageCode CPark::ParkSelectedFixtures() {
  if (!CProgrammer::Of(core_).HasFixtureSelection()) return msg::NoSelection;
  if (!core_.Services.OutputStage || !core_.Services.ParkMask) return msg::Error;
  // The bank is read before the selection is narrowed to the Dimmer cells.
  const kelvo::ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  SelectDimmerCells();
  {
    kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
    ForEachSelectedAddressPair([&](std::uint16_t c, const kelvo::AddressPair& pair) {
      // A pair without a valid coarse address parks nothing.
      if (pair.coarse >= kelvo::kDmxAddressCount) return;
      // A cell beyond the bank parks at 0.
      const std::uint16_t value = c < bank.Count() ? bank[c].value : 0;
      const bool fine = pair.fine < kelvo::kDmxAddressCount;
      // A 16-bit pair splits the value: 0x1234 parks 0x12 on coarse and 0x34 on fine. An 8-bit
      // cell parks its value as it is, so 204 parks at 204.
      edit.ParkLevels()[pair.coarse] = static_cast<std::uint8_t>(fine ? value >> 8 : value);
      edit.ParkMask().Set(pair.coarse);
      if (!fine) return;
      edit.ParkLevels()[pair.fine] = static_cast<std::uint8_t>(value);
      edit.ParkMask().Set(pair.fine);
    });
  }
  // Parked fixtures leave the working selection.
  CProgrammer::Of(core_).WorkingSelection()->Clear(true);
  return msg::FixturesParked;
}

MessageCode CPark::UnparkSelectedFixtures() {
  if (!CProgrammer::Of(core_).HasFixtureSelection()) return msg::NoSelection;
  if (!core_.Services.OutputStage || !core_.Services.ParkMask) return msg::Error;
  SelectDimmerCells();
  kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
  ForEachSelectedAddressPair([&](std::uint16_t, const kelvo::AddressPair& pair) {
    // Coarse and fine are each checked, so an 8-bit pair clears only its coarse address.
    for (const std::uint16_t a : {pair.coarse, pair.fine}) {
      if (a >= kelvo::kDmxAddressCount) continue;
      edit.ParkLevels()[a] = 0;
      edit.ParkMask().Clear(a);
    }
  });
  return msg::FixturesUnparked;
}
