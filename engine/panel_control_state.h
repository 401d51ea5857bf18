// The picture of the front panel's faders and lamps: levels, change bits,
// pick-up (catch) bits, reference levels, the fader mode and layout, and the
// lamp words. The console system owns the one instance and hands it to every
// part that reads or writes it. Written from the console thread (fader
// records), the output thread (serial parsing), the engine thread and the
// timer thread without a lock, so every byte and word is atomic.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "platform/link/panel_link.h"

using kelvo::link::kPanelControlCount;

// Lamp words kept: one per panel key code.
constexpr std::uint32_t kPanelLampCount = 365;

class CPanelControlState {
 public:
  CPanelControlState() = default;
  CPanelControlState(const CPanelControlState&) = delete;
  CPanelControlState& operator=(const CPanelControlState&) = delete;

  // Level of each panel control: 0 the grand master, 125 and 126 the wheels.
  std::array<std::atomic<std::uint8_t>, kPanelControlCount> PanelControlArray{};
  // Bit i set while PanelControlArray[i] changed and has not been consumed.
  std::array<std::atomic<std::uint32_t>, 4> PanelControlChanges{};
  std::atomic<std::uint8_t> ChannelFadersPending{0};   // a control of 0..22 or 119
  std::atomic<std::uint8_t> PlaybackFadersPending{0};  // any other control
  // Bit i set once fader i has caught the level it controls.
  std::array<std::atomic<std::uint32_t>, 4> FaderCatchBits{};
  // Bit i set while a playback given something new waits for the engine's
  // tick to take pot fader i where it stands, without pick-up. Only that
  // tick clears it: the console shares the change bits, the pending flag
  // and the catch bits of faders 1..20 with the tick (the editor's level keys
  // free the faders to catch again, the channel-fader pass of the editor
  // screens reads them) and may take those before the tick comes.
  std::array<std::atomic<std::uint32_t>, 4> PotFaderPositionRequests{};
  // PanelControlArray as it was at the last page, layout or mode change.
  std::array<std::atomic<std::uint8_t>, kPanelControlCount> FaderReferenceLevels{};
  // What the faders do in the Context layout, 0..3.
  std::atomic<std::uint32_t> FaderMode{0};
  // 1 "2_Preset", 2 "Wide", 3 "Context"; 0 until the console core selects one.
  std::atomic<std::uint32_t> FaderLayout{0};
  // The connected panel's fader page size row, 0..4.
  std::atomic<std::uint32_t> PageSizeMode{1};
  // Lamp word of each panel key code: low byte the state, high byte the
  // colours. The first kelvo::link::kLedEntryCount go to the panel as its
  // lamp record.
  std::array<std::atomic<std::uint16_t>, kPanelLampCount> PanelLampBuffer{};

  std::uint8_t Level(std::uint32_t control) const { return PanelControlArray[control].load(); }
  // Sets the change bit of control i and the pending flag of its fader group.
  void MarkPanelControlChanged(std::uint32_t control);
  // Clears the change bit of control i alone; the pending flags stay.
  void ClearPanelControlChanged(std::uint32_t control);
  bool IsPanelControlChanged(std::uint32_t control) const;
  void MarkAllPanelControlsChanged();
  void ClearPanelControlChanges();
  // The pot faders: 1..20, the Qlist playback's pair 21 and 22, and 119.
  static bool IsPotFaderControl(std::uint32_t control);
  // For a pot fader only; others are left alone.
  void RequestPotFaderPosition(std::uint32_t control);
  bool IsPotFaderPositionRequested(std::uint32_t control) const;
  void ClearPotFaderPositionRequest(std::uint32_t control);
  bool AnyPotFaderPositionRequested() const;
  bool IsFaderCaught(std::uint32_t control) const;
  void SetFaderCaught(std::uint32_t control, bool caught);
  void ResetChannelFaderCatch();   // controls 1..19
  void ResetPlaybackFaderCatch();  // controls 23..118
  void SnapshotPanelControls();
  void SnapshotPlaybackFaders();
  void SetFaderMode(std::uint32_t mode, bool keep_catch);
  // Layout 0 steps to the next layout (1, 2, 3, then 1 again).
  void SetFaderPage(std::uint32_t layout, bool keep_catch);

  // Takes a fader record from the panel: byte i lands on the control the
  // link maps it to. The panel sends every fader each time, moved or not, and
  // a serial front panel sets the same controls: only a byte that differs
  // from the one the panel sent before (its fader moved there, or it is the
  // first record) is taken, stored and, when it differs from the control's
  // level, marked changed.
  void ApplyFaderRecord(std::span<const std::uint8_t> record);

  // Reached by no key: the lamp composer writes every lamp word on each
  // rebuild, so nothing clears them first.
  void ClearPanelLamps();
  void SetPanelLamp(std::uint32_t code, std::uint8_t state, std::uint8_t colour);
  kelvo::link::LedEntry PanelLamp(std::uint32_t code) const;
  // The lamps as the link's entries, for the record sent to the panel.
  void CopyPanelLamps(std::span<kelvo::link::LedEntry> out) const;

 private:
  // The last level the on-screen panel sent for each control, -1 none yet.
  // Only the console thread, which takes the records, reads and writes it.
  std::array<std::int16_t, kPanelControlCount> panel_record_ = NoRecordYet();
  static constexpr std::array<std::int16_t, kPanelControlCount> NoRecordYet() {
    std::array<std::int16_t, kPanelControlCount> a{};
    a.fill(-1);
    return a;
  }
};
