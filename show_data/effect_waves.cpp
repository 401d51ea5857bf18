/*
 * Builds every wave's sample arrays and the descriptor table in one function-local static on the
 * first call of EffectWaveTable. The constructor fills the byte waves and the two spiral
 * coordinate arrays, then Set points each descriptor at arrays of the same object, so the pointers
 * live as long as the table. Entries that Set never touches stay zeroed: no name, no samples,
 * width 0. EffectWaveSample reads these arrays through the descriptor's width.
 */
#include "show_data/effect_waves.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kelvo {
namespace {

constexpr std::uint32_t kByteWave = 256;
constexpr std::uint32_t kSpiral = 2048;

struct WaveData {
  // With n = 2 the sample 0 stands for no height and the sample 2 for full height (2 / 2).
  std::uint8_t jump[2] = {0, 2};
  std::uint8_t fade[kByteWave];
  std::uint8_t pulse[kByteWave];
  std::uint8_t cosine[kByteWave];
  std::uint8_t trpz[kByteWave];
  std::uint8_t tri[kByteWave];
  std::uint16_t spiral_x[kSpiral];
  std::uint16_t spiral_y[kSpiral];
  std::uint8_t saw[kByteWave];
  EffectWave table[wave::kCount] = {};

  WaveData() {
    for (std::uint32_t i = 0; i < kByteWave; ++i) {
      // Half height rounds up at the quarter points, where the cosine is a
      // hair from 0 in floating point.
      const double c = 127.5 + 128.0 * std::cos(2.0 * M_PI * i / 256.0) + 1e-9;
      // At i = 0, c = 255.5 is held to 255. At i = 128, c = -0.5 + 1e-9 rounds to 0.
      cosine[i] = static_cast<std::uint8_t>(std::clamp<long>(std::lround(std::min(255.0, c)), 0, 255));
      pulse[i] = static_cast<std::uint8_t>(i);
      const int n = static_cast<int>(i);
      // Rises 3 per step, sits at 255 and falls 3 per step: n = 50 gives 150, n = 100 gives 255, n
      // = 240 gives 45.
      trpz[i] = static_cast<std::uint8_t>(std::min({255, 3 * n, 3 * (255 - n)}));
      // Rises 3 every second step and falls 3 every step, meeting at 255 at n = 170. For example n
      // = 100 gives 150 and n = 200 gives 165.
      tri[i] = static_cast<std::uint8_t>(std::min(3 * (n / 2), 3 * (255 - n)));
      // n = 0 gives 1, n = 127 gives 255, n = 128 gives 254, and n = 255 gives 0.
      saw[i] = static_cast<std::uint8_t>(n < 128 ? 2 * n + 1 : 2 * (255 - n));
    }
    // "fade" is the cosine a quarter turn later: it starts at half height and rises.
    for (std::uint32_t i = 0; i < kByteWave; ++i) fade[i] = cosine[(i + 192) % kByteWave];

    // Two turns outwards to the full radius, two turns back in; the second
    // half mirrors the first through the centre.
    for (std::uint32_t i = 0; i < kSpiral / 2; ++i) {
      // The radius grows 2 per sample to 1024 at i = 512 and shrinks again after that. The angle
      // goes about one turn every 256 samples.
      const double r = i <= 512 ? 2.0 * i : 2.0 * (1024 - i);
      const double a = 2.0 * 3.14 * i / 256.0;
      // The 1024 offset moves the coordinates into 0..2048 so they fit the unsigned samples.
      spiral_x[i] = static_cast<std::uint16_t>(1024 + static_cast<int>(r * std::sin(a)));
      spiral_y[i] = static_cast<std::uint16_t>(1024 + static_cast<int>(r * std::cos(a)));
    }
    for (std::uint32_t i = kSpiral / 2; i < kSpiral; ++i) {
      // 2048 - v reflects each point of the first half through the centre (1024, 1024).
      spiral_x[i] = static_cast<std::uint16_t>(2048 - spiral_x[i - kSpiral / 2]);
      spiral_y[i] = static_cast<std::uint16_t>(2048 - spiral_y[i - kSpiral / 2]);
    }

    Set(wave::kNoWave, "None", 0, wave::kGeneric, wave::kKeepDelta, 0, nullptr);
    Set(wave::kJump, "jump", 2, wave::kGeneric, wave::kKeepDelta, 1, jump);
    Set(wave::kFade, "fade", kByteWave, wave::kGeneric, wave::kKeepDelta, 1, fade);
    Set(wave::kPulse, "pulse", kByteWave, wave::kGeneric, wave::kKeepDelta, 1, pulse);
    Set(wave::kCos, "cos", kByteWave, 0, wave::kKeepDelta, 1, cosine);
    Set(wave::kTrpz, "trpz", kByteWave, 0, wave::kKeepDelta, 1, trpz);
    Set(wave::kTri, "tri", kByteWave, 0, wave::kKeepDelta, 1, tri);
    // Hold has no samples, so a wave height read for it is 0.
    Set(wave::kHold, "hold", 0, 0, 0, 0, nullptr);
    Set(wave::kSpiralX, "sprlX", kSpiral, 0, wave::kKeepDelta, 2, spiral_x);
    Set(wave::kSpiralY, "sprlY", kSpiral, 0, wave::kKeepDelta, 2, spiral_y);
    Set(wave::kSaw, "saw", kByteWave, 0, wave::kKeepDelta, 1, saw);
  }

  // The table was zero-initialised, so a name cut to 5 characters still ends in a zero byte.
  void Set(std::uint8_t index, const char* name, std::uint32_t n, std::uint8_t flags,
           std::uint8_t delta, std::uint8_t width, const void* samples) {
    EffectWave& w = table[index];
    std::memcpy(w.name, name, std::min(std::strlen(name), sizeof(w.name) - 1));
    w.sample_count = static_cast<std::uint16_t>(n);
    w.flags = flags;
    w.delta_default = delta;
    w.sample_width = width;
    w.samples = samples;
  }
};

}  // namespace

const EffectWave* EffectWaveTable() {
  static const WaveData data;
  return data.table;
}

std::uint32_t EffectWaveSample(const EffectWave& w, std::uint32_t i) {
  // A descriptor without samples reads 0 at every index.
  if (w.samples == nullptr || i >= w.sample_count) return 0;
  switch (w.sample_width) {
    case 1:
      return static_cast<const std::uint8_t*>(w.samples)[i];
    case 2:
      return static_cast<const std::uint16_t*>(w.samples)[i];
    case 4:
      return static_cast<const std::uint32_t*>(w.samples)[i];
    default:
      return 0;
  }
}

}  // namespace kelvo
