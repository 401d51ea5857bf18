// Fader input: on every periodic refresh the changed fader bytes of the
// panel become programmer levels (channel, preset-board and intensity
// faders), parameter values over the selection (parameter faders) or objects
// started on the direct playback (object faders, a group among them as a
// temporary scene). A fader acts only once it has caught the value it
// controls (pick-up).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "controller/console_context.h"
#include "features/fader_input/fader_input_state.h"
#include "show_data/fixture_selection.h"
#include "show_data/parameters.h"

class CFaderInput {
 public:
  explicit CFaderInput(CConsoleContext& core) : core_(core) {}
  CFaderInput(const CFaderInput&) = delete;
  CFaderInput& operator=(const CFaderInput&) = delete;

  // The feature of a core.
  static CFaderInput& Of(CConsoleContext& core) { return core.Units.Get<CFaderInput>(); }
  static const CFaderInput& Of(const CConsoleContext& core) { return core.Units.Get<CFaderInput>(); }

  // The periodic refresh's share: the flash screen's faders, the channel
  // and playback faders, the grand master's redraw.
  void RefreshFaderInput(std::uint32_t elapsed_ms);
  // A new fixture set or page drops every playback fader's catch.
  void CheckFaderContext();
  MessageCode ProcessChannelFaders();
  MessageCode ProcessPlaybackFaders(std::uint32_t elapsed_ms);
  // The fixture in a slot of the current fixture set; 65535 when none.
  std::uint16_t FixtureOfSetSlot(std::uint32_t slot) const;
  // Group n stored at full as scene 240 + n; number and kind become that
  // scene's. 57 or the error of the group selection.
  MessageCode MakeGroupScene(std::uint32_t& number, std::uint32_t& kind);
  void DeleteGroupScenes();

 private:
  friend struct FaderInputTestAccess;  // the tests read the faders' state
  // Channel fader moves on the flash screen become its fader events.
  void HandFadersToFlashScreen();
  // Off the flash screen: the channel faders' levels, so a move on it shows.
  void NoteFlashScreenLevels();
  // The playback faders in use: 20 while the twenty-fader flag is set, else
  // by the panel's page size.
  std::uint32_t PlaybackFaderCount() const;
  // The pick-up test; on catching, a programmer target notes the fixture
  // and zeroes the cell's wheel state.
  bool CatchFader(std::uint32_t fader, std::uint32_t reference, std::uint32_t position,
                  std::uint32_t stage, std::uint16_t cell, bool programmer);
  // A fader byte on a cell's scale: a 16-bit cell takes it x 257.
  std::uint32_t CellLevel(std::uint16_t cell, std::uint32_t level) const;
  // The pick-up test of fader f at a byte level on an intensity cell, its
  // reference and position on the cell's scale like the stage value.
  bool CatchIntensityFader(std::uint32_t fader, std::uint32_t level, std::uint16_t cell,
                           bool programmer);
  void WriteFaderValue(kelvo::ParamValueArray& target, std::uint16_t cell, std::uint16_t value,
                       bool programmer);
  // Level 0 clears the entry; anything else is clamped and written.
  void WriteFaderLevel(kelvo::ParamValueArray& target, std::uint16_t cell, std::uint32_t level,
                       bool programmer);
  MessageCode ProcessChannelParameterFaders();
  MessageCode ProcessPlaybackParameterFaders();
  MessageCode RunParameterFaders(std::uint32_t first, std::uint32_t count,
                                 std::atomic<std::uint8_t>& pending, bool last_levels);
  bool ObjectOfFader(std::uint32_t fader, std::uint32_t& kind, std::uint32_t& number);
  MessageCode ProcessObjectFaders();
  MessageCode ProcessIntensityFaders();
  bool PlaybackFadersProgram(bool context_rule) const;
  void ReadTimeFaders();
  // A master leaving full starts its fade down, leaving zero its fade up; a
  // running fade advances. Answers whether the master changed.
  bool StepMaster(std::uint32_t control, MasterFade& fade, std::uint32_t down_bit,
                  std::uint32_t elapsed_ms);
  std::uint32_t WideLevel(std::uint32_t i) const;
  std::uint32_t TwoPresetLevel(std::uint32_t i, std::uint32_t n) const;
  std::uint16_t BoardCell(std::uint32_t position) const;
  MessageCode ProcessPresetBoard(std::uint32_t elapsed_ms);

  CConsoleContext& core_;
  FaderInputState state_;
  // The group faders' own selection, made on first use.
  std::unique_ptr<kelvo::CFixtureCellSelection> groupSelection_;
};
