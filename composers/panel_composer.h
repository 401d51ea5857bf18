// What the user sees outside the command line: the screen message, the cells
// of the current display and the lamps of the panel keys, composed from the
// console's state whenever the redraw mask asks for it.
#pragma once

#include <cstdint>

#include "controller/console_context.h"

class CPanelLamps;

class CPanelComposer {
 public:
  CPanelComposer(CConsoleContext& core, CPanelLamps& lamps) : core_(core), lamps_(lamps) {}
  CPanelComposer(const CPanelComposer&) = delete;
  CPanelComposer& operator=(const CPanelComposer&) = delete;

  // The composer of a core.
  static CPanelComposer& Of(CConsoleContext& core) { return core.Units.Get<CPanelComposer>(); }
  static const CPanelComposer& Of(const CConsoleContext& core) { return core.Units.Get<CPanelComposer>(); }

  // Composes the message line, the cells of display mode d and, with mask bit
  // 0x04, the lamp buffer; mask bit 0x01 rebuilds the screen. Returns 0.
  std::uint32_t ComposePanelState(std::uint32_t display_mode, std::uint8_t mask);
  // The cue numbers of the crossfader playback for the panel's displays;
  // returns the Qlist it plays (0xFFFFFFFF none). Run by every refresh.
  std::uint32_t UpdateCueNumbers();

 private:
  void ComposeDisplayContent(std::uint32_t display_mode, std::uint8_t mask);
  void ComposeMessage();
  // The info text into the message area, unless it is there already.
  void ShowInfoText();
  void ComposeTail(std::uint32_t display_mode, std::uint8_t mask);
  void ComposeStateLamps(std::uint32_t display_mode);
  void ComposeFaderLamps();
  void ComposeTimeLine();
  // The level of a fixture's first cell in the programmer, for its fader lamp.
  std::uint8_t EditorFixtureLevel(std::uint32_t fixture) const;

  CConsoleContext& core_;
  CPanelLamps& lamps_;
};
