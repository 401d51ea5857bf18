// What the input mapper needs to know of the console's state. The dispatcher
// works these out after every pass on the engine thread; the mapper and the
// PC keyboard path read them on the console thread.
#pragma once

#include <atomic>
#include <cstdint>

struct MapperContextBytes {
  std::atomic<std::uint8_t> PlaybackSelectRemap{0};
  std::atomic<std::uint8_t> ModeTakesPlaybackKeys{0};
  std::atomic<std::uint8_t> NumberKeysSelectPlayback{0};
  std::atomic<std::uint8_t> EditOrDeepLevel{0};
  std::atomic<std::uint8_t> SingleSelection{0};
  std::atomic<std::uint8_t> FaderLayoutIsContext{0};
  std::atomic<std::uint8_t> TextEntryActive{0};
  // The list page shown, its screen row and the items one page holds: number
  // keys count from there.
  std::atomic<std::uint32_t> ListPage{0};
  std::atomic<std::uint32_t> ListRow{0};
  std::atomic<std::uint32_t> PageItems{24};
};

