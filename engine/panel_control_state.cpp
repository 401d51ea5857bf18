#include "engine/panel_control_state.h"

std::array<std::atomic<std::uint8_t>, kPanelControlCount> PanelControlArray{};
std::array<std::atomic<std::uint32_t>, 4> PanelControlChanges{};
std::atomic<std::uint8_t> ChannelFadersPending{0};
std::atomic<std::uint8_t> PlaybackFadersPending{0};
std::array<std::atomic<std::uint32_t>, 4> FaderCatchBits{};
std::array<std::atomic<std::uint8_t>, kPanelControlCount> FaderReferenceLevels{};
std::atomic<std::uint32_t> FaderMode{0};
std::atomic<std::uint32_t> FaderLayout{0};
std::atomic<std::uint32_t> PageSizeMode{1};

namespace {
void ClearBits(std::array<std::atomic<std::uint32_t>, 4>& bits, std::uint32_t first,
               std::uint32_t last) {
  for (std::uint32_t i = first; i <= last; ++i) bits[i / 32].fetch_and(~(1u << (i % 32)));
}
}  // namespace

void MarkPanelControlChanged(std::uint32_t control) {
  if (control >= 128) return;
  PanelControlChanges[control / 32].fetch_or(1u << (control % 32));
  if (control <= 22 || control == 119)
    ChannelFadersPending = 1;
  else
    PlaybackFadersPending = 1;
}

bool IsPanelControlChanged(std::uint32_t control) {
  return control < 128 && (PanelControlChanges[control / 32] & (1u << (control % 32))) != 0;
}

void ClearPanelControlChanges() {
  for (auto& w : PanelControlChanges) w = 0;
}

void ResetPlaybackFaderCatch() { ClearBits(FaderCatchBits, 23, 118); }

void SnapshotPanelControls() {
  for (std::uint32_t i = 0; i < kPanelControlCount; ++i)
    FaderReferenceLevels[i] = PanelControlArray[i].load();
}

void SnapshotPlaybackFaders() {
  for (std::uint32_t i = 23; i <= 126; ++i) FaderReferenceLevels[i] = PanelControlArray[i].load();
}

void SetFaderMode(std::uint32_t mode, bool keep_catch) {
  if (mode == FaderMode) return;
  FaderMode = mode;
  SnapshotPanelControls();
  if (!keep_catch) ResetPlaybackFaderCatch();
  if (mode == 2) ClearPanelControlChanges();
}

void SetFaderPage(std::uint32_t layout, bool keep_catch) {
  if (layout == 0) layout = FaderLayout % 3 + 1;
  if (layout == FaderLayout) return;
  FaderLayout = layout;
  SnapshotPlaybackFaders();
  if (!keep_catch) ResetPlaybackFaderCatch();
  PlaybackFadersPending = 1;
}
