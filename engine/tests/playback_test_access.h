// What the tests set on a playback directly: the running state of its
// effects, which no key puts back.
#pragma once

#include "engine/playback.h"
#include "show_data/effect_value.h"

namespace kelvo {

struct PlaybackTestAccess {
  // The playback's effects as a newly made playback runs the cues it loads:
  // the effect phase at 0, and each cell's effect not started with all its
  // loops to run.
  static void RestartEffects(CPlayback& p) {
    p.effect_phase_ = 0;
    for (ParamValueArray* set : {&p.from_, &p.to_}) {
      CellValue* const cells = set->RunningEntries();
      for (std::uint32_t c = 0; cells != nullptr && c < set->Count(); ++c) {
        if (cells[c].effect.Prim == 0) continue;
        cells[c].effect_position = kEffectNotStarted;
        cells[c].loops_left = cells[c].effect.Loops;
      }
    }
  }
};

}  // namespace kelvo
