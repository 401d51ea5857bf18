// Which controls are held now, by the function code they produce (the kind)
// and their code: the one picture of the held keys that the input mapper
// keeps and the command layer reads (SHIFT above all). Written on the console
// thread, read by the engine, timer and output threads, so every word is
// atomic. The command layer reads a copy taken with each queued event.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/event_queue.h"

class CKeyState {
 public:
  static constexpr std::uint32_t kKinds = HeldKeys::kKinds;  // kinds from 65 are not tracked
  static constexpr std::uint32_t kCodes = 64;  // nor codes from 64
  static constexpr std::uint8_t kShiftKind = 24;

  bool IsHeld(std::uint32_t kind, std::uint32_t code) const {
    return Tracked(kind, code) && (bits_[kind].load() >> code & 1u) != 0;
  }
  // Only sets or clears the bit; the mapper's own rule that a release drops
  // SHIFT lives in the mapper.
  void Set(std::uint32_t kind, std::uint32_t code, bool held) {
    if (!Tracked(kind, code)) return;
    const std::uint64_t bit = std::uint64_t{1} << code;
    if (held)
      bits_[kind].fetch_or(bit);
    else
      bits_[kind].fetch_and(~bit);
  }
  bool ShiftHeld() const { return IsHeld(kShiftKind, 0); }
  void SetShift(bool held) { Set(kShiftKind, 0, held); }
  void Clear() {
    for (auto& w : bits_) w = 0;
  }
  HeldKeys Held() const {
    HeldKeys held;
    for (std::uint32_t k = 0; k < kKinds; ++k) held.bits[k] = bits_[k].load();
    return held;
  }
  void Assign(const HeldKeys& held) {
    for (std::uint32_t k = 0; k < kKinds; ++k) bits_[k] = held.bits[k];
  }

 private:
  static bool Tracked(std::uint32_t kind, std::uint32_t code) {
    return kind < kKinds && code < kCodes;
  }
  std::array<std::atomic<std::uint64_t>, kKinds> bits_{};
};
