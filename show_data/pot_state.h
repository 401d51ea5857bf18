// The settings of one playback: what is assigned to it and how it plays.
// The first part of every playback and one entry of each snap (120 bytes in
// a snap record, one SnapEntry.csv row in a show file).
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/kelvo_types.h"
#include "show_data/chase_record.h"
#include "show_data/time_pairs.h"

namespace kelvo {

struct ShowHeader;

// What a playback plays: the Mode of its PotState, stored as a 32-bit word in
// the warm image, the binary show and the SnapEntry.csv Mode column.
enum class PlaybackKind : std::uint32_t {
  kEmpty = 0,  // nothing assigned
  kLook = 1,   // a scene or a cue
  kChase = 2,
};

struct PotState {
  static constexpr std::uint32_t kBytes = 120;

  FadeSettings Fade;
  TimePairRecord Times;
  LoopSettings Loop;
  PlaybackKind Mode = PlaybackKind::kEmpty;
  std::uint32_t AssignState = 0;  // state to start in when applied; 1 is applied as 2
  std::uint16_t EffRateAmp = 100;
  std::uint16_t SubMaster = 65535;
  std::uint32_t AssignmentNum = kNone32;
  std::uint32_t CurrStep = kNone32;
  std::uint32_t NextStep = kNone32;
  std::uint32_t CurrentObject = kNone32;
  std::uint32_t NextObject = kNone32;
  std::uint32_t S2LFreq = 0xFFFF;
  std::uint32_t S2LThreshold = kNone32;
  std::uint16_t PotMode = 0;
  std::uint32_t AssChngMsk = 0;
  std::uint32_t TmChngMsk = 0;
  std::uint32_t LprTmChng = 0;

  void Reset(const ShowHeader& header);
  // Keeps the fade settings and time pairs (and, with keep_mode, Mode and
  // AssignState); the rest as Reset gives it.
  void PartialReset(const ShowHeader& header, bool keep_mode);

  // One SnapEntry.csv row of the snap `snap_id`; 92 when the row names
  // another snap.
  MessageCode ReadSnapEntryRow(std::uint8_t format, const char* line, std::uint32_t snap_id,
                               const ShowHeader& header);
  MessageCode WriteCsv(std::uint8_t format, CsvLine& line) const;

  void Put(std::uint8_t* p) const;
  void Get(const std::uint8_t* p);
  friend bool operator==(const PotState&, const PotState&) = default;
};

// Mode keeps the word it always was: same size, same offset in the record.
static_assert(sizeof(PlaybackKind) == sizeof(std::uint32_t));
static_assert(sizeof(PotState) == PotState::kBytes);
static_assert(std::is_trivially_copyable_v<PotState>);

}  // namespace kelvo
