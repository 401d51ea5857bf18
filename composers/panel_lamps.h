// The lamps of the panel keys: which key is lit, steady or flashing, and in
// which colour, from the playbacks, the object path and the key toggles. The
// lamps are composed into a buffer of their own and published whole, so the
// panel never sees half a composition.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "composers/lamp_rules.h"
#include "controller/console_context.h"

class CPanelLamps {
 public:
  explicit CPanelLamps(CConsoleContext& core) : core_(core) {}
  CPanelLamps(const CPanelLamps&) = delete;
  CPanelLamps& operator=(const CPanelLamps&) = delete;

  // The lamps of a core.
  static CPanelLamps& Of(CConsoleContext& core) { return core.Units.Get<CPanelLamps>(); }
  static const CPanelLamps& Of(const CConsoleContext& core) { return core.Units.Get<CPanelLamps>(); }

  // ---- The lamp buffer ----
  void SetLamp(std::uint32_t code, std::uint8_t state, std::uint8_t colour, std::uint8_t off_colour = 0);
  void SetLamp(std::uint32_t code, LampWord word);
  // The composed word of a lamp: its state, its colours above.
  std::uint16_t Lamp(std::uint32_t code) const { return code < lamps_.size() ? lamps_[code] : 0; }
  void ClearLamps() { lamps_.fill(0); }
  // Hands the composed lamps to the panel's lamp buffer in one pass.
  void PublishLamps();

  // ---- The lamp groups ----
  void PlaybackKeyLamps();
  // Whether a playback key's lamp would now be composed otherwise than the
  // last time: a fader, a fade's end or a time code changes a playback
  // without a key, and the lamps follow it on every screen.
  bool PlaybackKeyLampsChanged() const;
  void PlaybackFlagLamps(std::uint32_t flag_mask);
  void ObjectPageLamps(std::uint32_t kind, std::uint32_t selected, std::uint32_t parent);
  void LibraryPageLamps(std::uint32_t bank, std::uint32_t selected);
  void ColourPresetLamps();
  void BuiltInEffectLamps();
  void BuiltInGroupLamps();
  void ObjectKeyLamps();
  void ModeLamps();
  void ChannelLamp(std::uint32_t item, std::uint8_t level);
  // The lamp of item i on the fader page.
  std::uint32_t PageItemLamp(std::uint32_t item) const;
  // Whether object number n is in the number selection.
  bool NumberSelected(std::uint32_t n) const;
  // Flashes the lamp of page item n when it lies on the current fader page.
  void SetPagedLampFlashing(std::int32_t item, std::uint8_t colour, std::uint8_t off_colour);
  // The select keys of the playbacks the held snap stores light, the one at
  // the last object level flashing.
  void HeldSnapLamps();
  // Published at once, outside a composition.
  void UpdateGrandMasterLamp(std::uint8_t force);
  void UpdateFixtureTimerLamp(std::uint32_t elapsed_ms);

 private:
  // Lights page items from first_item on that exist, and flashes the
  // selected one.
  void AutomaticItemLamps(std::uint32_t first_item, std::uint8_t colour,
                          const std::function<bool(std::uint32_t)>& exists);
  PlaybackLampView PlaybackView(std::uint32_t slot) const;
  // The words of the twenty playback keys as the rules give them now.
  std::array<LampWord, 20> PlaybackKeyWords() const;

  CConsoleContext& core_;
  std::array<std::uint16_t, 365> lamps_{};
  std::array<LampWord, 20> playback_words_{};  // as last composed
};
