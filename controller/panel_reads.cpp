// What the screens, the features and the display composers read of the
// core: the engine's playbacks (the editor playback among them) and the items of the fader page.
#include "controller/console_context.h"
#include "engine/console_engine_wiring.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "renderer/display_page.h"

std::uint32_t CConsoleContext::PageItemCount() const {
  return GetFaderPageSize(Services.Panel->PageSizeMode.load(), Services.Panel->FaderLayout.load(), AlternateFaderLayout != 0);
}

kelvo::CEngineEntryPoints* CConsoleContext::EntryPoints() const {
  return Services.EngineWiring ? Services.EngineWiring->EntryPoints() : nullptr;
}

kelvo::CPlayback* CConsoleContext::PlaybackInSlot(std::uint32_t slot) const {
  kelvo::CEngineEntryPoints* entries = EntryPoints();
  return entries ? entries->Playback(slot) : nullptr;
}

bool CConsoleContext::IsEditPlaybackLoaded() const {
  if (Flags.BlindFlag != 0) return false;
  const kelvo::CPlayback* editor = PlaybackInSlot(kelvo::kEditorSlot);
  return editor != nullptr && editor->StateValue() == kelvo::pb::Fading;
}
