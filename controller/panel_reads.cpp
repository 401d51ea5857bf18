// What the screens, the features and the display composers read of the
// core: the engine's playbacks, the items of the fader page, the store-options
// byte and the entries of the snap under edit.
#include "controller/console_core.h"
#include "engine/console_engine_wiring.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "renderer/display_page.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"

std::uint32_t CConsoleCore::PageItemCount() const {
  return GetFaderPageSize(Panel->PageSizeMode.load(), Panel->FaderLayout.load(), AlternateFaderLayout != 0);
}

kelvo::CEngineEntryPoints* CConsoleCore::EntryPoints() const {
  return EngineWiring ? EngineWiring->EntryPoints() : nullptr;
}

kelvo::CPlayback* CConsoleCore::PlaybackInSlot(std::uint32_t slot) const {
  kelvo::CEngineEntryPoints* entries = EntryPoints();
  return entries ? entries->Playback(slot) : nullptr;
}

kelvo::PotState CConsoleCore::HeldSnapEntry(std::uint32_t i) const {
  const PinnedObject& held = Store.SnapUnderEdit;
  CObjectDirectory::Entry e;
  if (held.Record == nullptr || Directory == nullptr || !Directory->ReadEntry(held.Handle, e))
    return kelvo::PotState{};
  return kelvo::SnapRecord(held.Record, e.record_size).Entry(i);
}
