/*
 * Moves values between the show header and the settings pages' controls. Each page's LoadSettings
 * reads header flags and fields into ints and decimal texts, and ApplySettings writes them back
 * into the same header. Numbers travel as texts read by PageNumber. Times travel as three texts,
 * split by TimeTexts and joined by TimeOf. IoPage's ApplySettings parses and narrows without
 * checks, so it relies on Validate having passed.
 */
#include "pc_shell/settings_pages.h"

#include <cstdlib>

#include "show_data/show_header.h"

namespace {

namespace flag = kelvo::SystemFlag;

int Bit(const kelvo::ShowHeader& h, std::uint32_t bit) { return h.HasFlag(bit) ? 1 : 0; }

std::string Decimal(std::uint32_t v) { return std::to_string(v); }

// t counts hundredths of a second. For 6557: minutes are 6557/6000 = 1, seconds are 65 % 60 = 5
// and tenths are 57/10 = 5.
void TimeTexts(std::uint32_t t, std::array<std::string, 3>& out) {
  out = {Decimal(t / 6000), Decimal((t / 100) % 60), Decimal((t % 100) / 10)};
}

// Undoes TimeTexts down to the tenth: "1","5","5" gives 6000 + 500 + 50 = 6550, so the hundredths
// digit of a loaded time is lost on apply. An empty or non-numeric text counts as 0.
std::uint32_t TimeOf(const std::array<std::string, 3>& texts) {
  return PageNumber(texts[0]) * 6000 + PageNumber(texts[1]) * 100 + PageNumber(texts[2]) * 10;
}

// An unsigned field the sheet validates: digits only, within the range.
bool InRange(const std::string& text, std::uint32_t low, std::uint32_t high) {
  // Nine digits at most keeps the value inside 32 bits before PageNumber reads it. Signs, spaces
  // and empty text fail here, although strtoul would accept the first two.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const std::uint32_t v = PageNumber(text);
  return v >= low && v <= high;
}

}  // namespace

std::uint32_t PageNumber(const std::string& text) {
  return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

void BehaviorPage::LoadSettings(const kelvo::ShowHeader& h) {
  fader_go_off_zero = Bit(h, flag::FaderBO);
  gm_rate_console = Bit(h, flag::ConsoleRate);
  object_info = 1 - Bit(h, flag::ObjectInfo);
  playback_stomp = Bit(h, flag::PbAutoBO);
  track = Bit(h, flag::Track);
}

void BehaviorPage::ApplySettings(kelvo::ShowHeader& h) const {
  h.SetFlag(flag::Track, track != 0);
  h.SetFlag(flag::FaderBO, fader_go_off_zero != 0);
  h.SetFlag(flag::ConsoleRate, gm_rate_console != 0);
  h.SetFlag(flag::ObjectInfo, object_info == 0);
  h.SetFlag(flag::PbAutoBO, playback_stomp != 0);
}

bool DefaultsPage::LoadSettings(bool have_console, const kelvo::ShowHeader& h) {
  if (!have_console) return false;
  // The header keeps the chase pattern one-based, so a stored 0 loads as -1, no selection. A curve
  // above 5 also loads as -1.
  pattern = static_cast<int>(h.ChsPtrn) - 1;
  curve = h.Curve <= 5 ? h.Curve : -1;
  // All ones marks no home scene. Any other value is shown as a signed decimal in the scene text.
  if (h.HomeScene == 0xFFFFFFFFu) {
    home_scene = 0;
    scene = "0";
  } else {
    home_scene = 1;
    scene = std::to_string(static_cast<std::int32_t>(h.HomeScene));
  }
  TimeTexts(h.Time, system_time);
  TimeTexts(h.DefaultTime[kelvo::TimeKind::Scene], object_time);
  return true;
}

void DefaultsPage::ApplySettings(kelvo::ShowHeader& h,
                                 const std::function<bool(std::uint32_t)>& scene_exists) const {
  h.ChsPtrn = static_cast<std::uint8_t>(pattern + 1);
  h.Curve = static_cast<std::uint8_t>(curve);
  h.Time = TimeOf(system_time);
  h.DefaultTime[kelvo::TimeKind::Scene] = TimeOf(object_time);
  // Cleared first, so a home scene is set only when the page asks for one and a non-empty
  // scene_exists confirms that number. An unknown number leaves no home scene.
  h.HomeScene = 0xFFFFFFFFu;
  if (home_scene == 1) {
    const std::uint32_t n = PageNumber(scene);
    if (scene_exists && scene_exists(n)) h.HomeScene = n;
  }
}

void IoPage::LoadSettings(const kelvo::ShowHeader& h) {
  enable_vc = Bit(h, flag::Net);
  remote = Bit(h, flag::RemoteEna);
  vc_port[0] = Decimal(h.VC[0]);
  vc_port[1] = Decimal(h.VC[1]);
}

bool IoPage::Validate() const {
  // Frames must be 1 to 50, the MIDI channel 1 to 16 and the offset 0 to 64, each given as
  // digit-only text.
  return InRange(frames, 1, 50) && InRange(midi_channel, 1, 16) && InRange(offset, 0, 64);
}

void IoPage::ApplySettings(kelvo::ShowHeader& h) const {
  h.Midi_Enable = static_cast<std::uint8_t>(enable_midi);
  h.Midi_Chan = static_cast<std::uint8_t>(PageNumber(midi_channel));
  h.Midi_Ofst = static_cast<std::uint16_t>(PageNumber(offset));
  h.SetFlag(flag::Net, enable_vc != 0);
  h.SetFlag(flag::RemoteEna, remote != 0);
  // Only the low byte of each port number is kept, so "300" is stored as 44.
  h.VC[0] = static_cast<std::uint16_t>(PageNumber(vc_port[0]) & 255);
  h.VC[1] = static_cast<std::uint16_t>(PageNumber(vc_port[1]) & 255);
}

void IoPage::LoadDefaults() {
  midi_channel = "1";
  offset = "36";
}

void ViewPage::LoadSettings(const kelvo::DisplayOptions& d) {
  channels = d.jump_channels;
  extra = d.jump_extra;
  spots = d.jump_spots;
  parameter_time = d.parameter_time;
  layout = static_cast<int>(d.layout);
}

void ViewPage::ApplySettings(kelvo::DisplayOptions& d) const {
  d.jump_channels = static_cast<std::uint8_t>(channels);
  d.jump_extra = static_cast<std::uint8_t>(extra);
  d.jump_spots = static_cast<std::uint8_t>(spots);
  d.parameter_time = static_cast<std::uint8_t>(parameter_time);
}

// Both branches set time_ms to 0. Only the start sets running and teach.
void TeachSmpte(SmpteClockBytes& clock) {
  if (clock.enabled) {
    clock = {0, 0, 0, 0};
  } else {
    clock = {1, 1, 1, 0};
  }
}
