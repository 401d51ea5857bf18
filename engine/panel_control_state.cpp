/*
 * Bit operations of the panel state run over four 32-bit atomic words, so each control 0..127 owns
 * bit i % 32 of word i / 32, and the bit functions ignore controls of 128 or more. A change mark
 * also raises one of two pending flags, chosen by the link's channel-fader test. Page, layout and
 * mode switches snapshot the levels as references and may drop the playback catch bits. Incoming
 * fader records are checked against the last record before they touch the shared levels.
 */
#include "engine/panel_control_state.h"

namespace {
constexpr std::uint32_t kBitCount = 128;

void ClearBits(std::array<std::atomic<std::uint32_t>, 4>& bits, std::uint32_t first,
               std::uint32_t last) {
  // Each bit is cleared with its own atomic AND, so bits that other threads set in the same word
  // in the meantime survive; first and last are both included.
  for (std::uint32_t i = first; i <= last; ++i) bits[i / 32].fetch_and(~(1u << (i % 32)));
}
}  // namespace

void CPanelControlState::MarkPanelControlChanged(std::uint32_t control) {
  if (control >= kBitCount) return;
  PanelControlChanges[control / 32].fetch_or(1u << (control % 32));
  // The change bit is set first; a control the link counts as a channel fader then raises
  // ChannelFadersPending, and every other valid control raises PlaybackFadersPending.
  if (kelvo::link::IsChannelFaderControl(static_cast<int>(control)))
    ChannelFadersPending = 1;
  else
    PlaybackFadersPending = 1;
}

void CPanelControlState::ClearPanelControlChanged(std::uint32_t control) {
  if (control < kBitCount) PanelControlChanges[control / 32].fetch_and(~(1u << (control % 32)));
}

bool CPanelControlState::IsPanelControlChanged(std::uint32_t control) const {
  return control < kBitCount && (PanelControlChanges[control / 32] & (1u << (control % 32))) != 0;
}

void CPanelControlState::MarkAllPanelControlsChanged() {
  for (auto& w : PanelControlChanges) w = 0xFFFFFFFFu;
}

void CPanelControlState::ClearPanelControlChanges() {
  for (auto& w : PanelControlChanges) w = 0;
}

bool CPanelControlState::IsPotFaderControl(std::uint32_t control) {
  return (control >= 1 && control <= 22) || control == 119;
}

void CPanelControlState::RequestPotFaderPosition(std::uint32_t control) {
  // The pot fader test bounds the control to 119 or less, which keeps the word index inside the
  // four words without a separate range check.
  if (IsPotFaderControl(control)) PotFaderPositionRequests[control / 32].fetch_or(1u << (control % 32));
}

bool CPanelControlState::IsPotFaderPositionRequested(std::uint32_t control) const {
  return control < kBitCount && (PotFaderPositionRequests[control / 32] & (1u << (control % 32))) != 0;
}

void CPanelControlState::ClearPotFaderPositionRequest(std::uint32_t control) {
  if (control < kBitCount) PotFaderPositionRequests[control / 32].fetch_and(~(1u << (control % 32)));
}

bool CPanelControlState::AnyPotFaderPositionRequested() const {
  for (const auto& w : PotFaderPositionRequests)
    if (w.load() != 0) return true;
  return false;
}

bool CPanelControlState::IsFaderCaught(std::uint32_t control) const {
  return control < kBitCount && (FaderCatchBits[control / 32] & (1u << (control % 32))) != 0;
}

void CPanelControlState::SetFaderCaught(std::uint32_t control, bool caught) {
  if (control >= kBitCount) return;
  const std::uint32_t bit = 1u << (control % 32);
  if (caught)
    FaderCatchBits[control / 32].fetch_or(bit);
  else
    FaderCatchBits[control / 32].fetch_and(~bit);
}

void CPanelControlState::ResetChannelFaderCatch() { ClearBits(FaderCatchBits, 1, 19); }

void CPanelControlState::ResetPlaybackFaderCatch() { ClearBits(FaderCatchBits, 23, 118); }

void CPanelControlState::SnapshotPanelControls() {
  for (std::uint32_t i = 0; i < kPanelControlCount; ++i)
    FaderReferenceLevels[i] = PanelControlArray[i].load();
}

void CPanelControlState::SnapshotPlaybackFaders() {
  for (std::uint32_t i = 23; i < kPanelControlCount; ++i)
    FaderReferenceLevels[i] = PanelControlArray[i].load();
}

void CPanelControlState::SetFaderMode(std::uint32_t mode, bool keep_catch) {
  // Setting the mode it already has changes nothing: references, catch bits and change bits all
  // stay as they are.
  if (mode == FaderMode) return;
  FaderMode = mode;
  SnapshotPanelControls();
  if (!keep_catch) ResetPlaybackFaderCatch();
  // Mode 2 also drops every change bit still waiting, so nothing marked before the switch is acted
  // on.
  if (mode == 2) ClearPanelControlChanges();
}

void CPanelControlState::SetFaderPage(std::uint32_t layout, bool keep_catch) {
  // Layout 0 steps on: 1 goes to 2, 2 to 3, 3 back to 1, and 0 (none chosen yet) to 1.
  if (layout == 0) layout = FaderLayout % 3 + 1;
  if (layout == FaderLayout) return;
  FaderLayout = layout;
  // Only controls 23 upward are taken as new references, so the channel faders keep theirs.
  SnapshotPlaybackFaders();
  if (!keep_catch) ResetPlaybackFaderCatch();
  PlaybackFadersPending = 1;
}

void CPanelControlState::ApplyFaderRecord(std::span<const std::uint8_t> record) {
  for (std::size_t i = 0; i < record.size(); ++i) {
    const int t = kelvo::link::FaderRecordTargetIndex(i, record.size());
    // A byte equal to the panel's previous one is skipped even if the level has since moved, for
    // example set by a serial panel, so an unmoved panel fader never overrides it.
    if (t < 0 || panel_record_[t] == record[i]) continue;
    panel_record_[t] = record[i];
    // The exchange stores the level and returns the old one in one atomic step, so only a real
    // change of level is marked.
    if (PanelControlArray[t].exchange(record[i]) != record[i])
      MarkPanelControlChanged(static_cast<std::uint32_t>(t));
  }
}

void CPanelControlState::ClearPanelLamps() {
  for (auto& w : PanelLampBuffer) w = 0;
}

void CPanelControlState::SetPanelLamp(std::uint32_t code, std::uint8_t state, std::uint8_t colour) {
  // The state goes in the low byte and the colour in the high byte of the lamp word.
  if (code < kPanelLampCount) PanelLampBuffer[code] = static_cast<std::uint16_t>(state | colour << 8);
}

kelvo::link::LedEntry CPanelControlState::PanelLamp(std::uint32_t code) const {
  if (code >= kPanelLampCount) return {};
  const std::uint16_t w = PanelLampBuffer[code];
  return {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)};
}

void CPanelControlState::CopyPanelLamps(std::span<kelvo::link::LedEntry> out) const {
  for (std::size_t i = 0; i < out.size() && i < kPanelLampCount; ++i)
    out[i] = PanelLamp(static_cast<std::uint32_t>(i));
}
