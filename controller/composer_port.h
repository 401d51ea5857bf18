// What the core (its refresh and construction) and the features ask of the
// display composers, which sit above them. The composition root (console/)
// answers it over the composers it builds.
#pragma once

#include <cstdint>

class IComposerPort {
 public:
  virtual ~IComposerPort() = default;

  virtual void ComposeCommandLine() = 0;
  // The message line, the cells of display mode d and, with mask bit 0x04,
  // the lamps; mask bit 0x01 rebuilds the screen.
  virtual void ComposePanelState(std::uint32_t display_mode, std::uint8_t mask) = 0;
  virtual void UpdateGrandMasterLamp(std::uint8_t force) = 0;
  // Counts the fixtures' timers down and lights CONTROL while one runs.
  virtual void UpdateFixtureTimerLamp(std::uint32_t elapsed_ms) = 0;
  // The composed word of lamp `code`.
  virtual std::uint16_t Lamp(std::uint32_t code) = 0;
  // The diagnostics panel, into the info text.
  virtual void ShowDiagInfo() = 0;
  // The refresh: the console screen's live displays ask for their redraw
  // when the playbacks changed; the SMPTE time goes onto the extra line
  // while it shows; the crossfader's cue numbers are taken for the panel's
  // displays (returns the Qlist it plays, kNone32 none).
  virtual void RedrawLiveScreenDisplays() = 0;
  // Whether the playback keys' lamps no longer show the playbacks (read
  // with the engine held).
  virtual bool PlaybackKeyLampsChanged() const = 0;
  virtual void ComposeSmpteLine() = 0;
  virtual std::uint32_t UpdateCueNumbers() = 0;
  // The soft-key bar marks a wheel whose parameter the live display selects.
  virtual bool LiveParameterSelected(std::uint16_t id) const = 0;
  // What the live display shows: 1 levels, 4 effect values.
  virtual std::uint32_t LiveDisplayKind() const = 0;
};
