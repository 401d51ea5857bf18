// The system-settings sheet's four pages as plain values: each loads its
// controls' values from the settings record and applies them back, so a
// change acts at once and is saved with the show like one made on the
// console. The Qt sheet only exchanges these values with its controls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kelvo {
struct ShowHeader;
struct DisplayOptions;
}  // namespace kelvo

struct BehaviorPage {
  int fader_go_off_zero = 0;
  int gm_rate_console = 0;
  int object_info = 0;  // checked while ObjectInfo is clear
  int playback_stomp = 0;
  int track = 0;

  void LoadSettings(const kelvo::ShowHeader& h);
  void ApplySettings(kelvo::ShowHeader& h) const;
};

struct DefaultsPage {
  int pattern = -1;    // Normal, Build, Random, Bounce
  int curve = -1;      // Linear .. Pulse
  int home_scene = -1; // 0 none, 1 a scene
  std::string scene;
  std::array<std::string, 3> system_time;  // minutes, seconds, tenths
  std::array<std::string, 3> object_time;

  // False, and nothing loaded, without a console.
  bool LoadSettings(bool have_console, const kelvo::ShowHeader& h);
  // `scene_exists` tells whether a scene of that number is stored.
  void ApplySettings(kelvo::ShowHeader& h, const std::function<bool(std::uint32_t)>& scene_exists) const;
};

struct IoPage {
  int enable_vc = 0;
  int remote = 0;
  int enable_midi = 0;
  std::string vc_port[2];
  int enable_smpte = 0;
  std::array<std::string, 4> ip, mask;  // exchanged but never stored
  std::string frames, midi_channel, offset;

  void LoadSettings(const kelvo::ShowHeader& h);
  // False, and nothing applied, when a number is out of its range or no number.
  bool Validate() const;
  void ApplySettings(kelvo::ShowHeader& h) const;
  void LoadDefaults();
};

struct ViewPage {
  int channels = 0, extra = 0, spots = 0, parameter_time = 0;
  int layout = -1;

  void LoadSettings(const kelvo::DisplayOptions& d);
  // The layout is not applied here.
  void ApplySettings(kelvo::DisplayOptions& d) const;
};

// The engine's SMPTE clock as the I.O. page drives it.
struct SmpteClockBytes {
  std::uint8_t enabled = 0;
  std::uint8_t running = 0;
  std::uint8_t teach = 0;
  std::int32_t time_ms = 0;
};
// "Teach S.M.P.T.E": an enabled clock stops and is disabled; otherwise it
// starts from 0 in teach mode.
void TeachSmpte(SmpteClockBytes& clock);

// A decimal text as the pages read it: no number reads 0.
std::uint32_t PageNumber(const std::string& text);
