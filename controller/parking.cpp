// Parking: DMX addresses held at a fixed level whatever the playbacks do. The
// park levels and the engine's park mask change only inside the output
// stage's edit scope, so an output pass sees a change whole or not at all.
#include "controller/console_core.h"
#include "engine/dmx_output_stage.h"

MessageCode CConsoleCore::ParkSelectedAddresses() {
  kelvo::CChannelSelection& selected = Selections.Addresses;
  if (selected.Count() == 0) return msg::NoSelection;
  if (!OutputStage || !ParkMask) return msg::Error;
  {
    kelvo::CDmxOutputStage::Edit edit(*OutputStage, *ParkMask);
    for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
      if (!selected.IsSelected(a)) continue;
      // The level the DMX level screens gave the address, 0 when none.
      edit.ParkLevels()[a] = edit.DirectLevels()[a];
      edit.ParkMask().Set(a);
    }
  }
  selected.Clear();
  return msg::FixturesParked;
}

MessageCode CConsoleCore::UnparkSelectedAddresses() {
  const kelvo::CChannelSelection& selected = Selections.Addresses;
  if (selected.Count() == 0) return msg::NoSelection;
  if (!OutputStage || !ParkMask) return msg::Error;
  kelvo::CDmxOutputStage::Edit edit(*OutputStage, *ParkMask);
  for (std::uint32_t a = 0; a < kelvo::kDmxAddressCount; ++a) {
    if (!selected.IsSelected(a)) continue;
    edit.ParkLevels()[a] = 0;
    edit.ParkMask().Clear(a);
  }
  return msg::FixturesUnparked;
}

MessageCode CConsoleCore::UnparkAll() {
  const MessageCode answer = AskUser(0, nullptr, static_cast<std::uint8_t>(msg::AreYouSure), 0, 0);
  if (answer != msg::Done) return answer;
  if (!OutputStage || !ParkMask) return msg::Error;
  kelvo::CDmxOutputStage::Edit edit(*OutputStage, *ParkMask);
  edit.ParkLevels().Clear();
  edit.DirectLevels().Clear();
  edit.SetDirectFlag(0);
  edit.ParkMask().ClearAll();
  return msg::UnparkedAll;
}
