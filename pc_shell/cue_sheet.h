// The Qlist display: a header line naming the loaded Qlist and its links,
// and the cue sheet listing its cues with names, links, loops and times,
// the cues the Qlist playback works on highlighted and the running cue's
// times counting down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc_shell/grid_model.h"
#include "platform/kelvo_types.h"
#include "show_data/time_pairs.h"

class CConsoleSystem;

struct CueRowState {
  std::uint32_t number = 0;         // within the Qlist: cue x 10 + decimal digit
  std::string name;
  std::uint32_t link = kNone32;     // the linked cue, within the Qlist
  std::int32_t loop_count = -1;     // -1 a link, 0 or more a loop
  kelvo::TimePairRecord times;      // pair 0 follow, 1 out, 2 in
  std::uint32_t smpte_ms = kNone32; // its timed event
  // The longest fade time and delay the cue's look gives a cell of its own.
  std::uint32_t private_time = kNone32;
  std::uint32_t private_delay = kNone32;
  // The cells that give them (the first of the longest), 0xFFFF none.
  std::uint16_t private_time_cell = 0xFFFF;
  std::uint16_t private_delay_cell = 0xFFFF;
};

// The Qlist playback's running times of the go row.
struct RunningCueTimes {
  kelvo::TimePair in, out;
  std::uint32_t follow = kNone32;
  // What is left of the running cue's longest private time and delay; none
  // while a GO is armed.
  kelvo::TimePair private_left{kNone32, kNone32};
  // While the Qlist playback runs its effect: its in and out timers' progress
  // in whole percent instead of the times.
  bool effect = false;
  std::uint32_t effect_in_percent = 0, effect_out_percent = 0;
};

struct QlistSnapshot {
  bool taken = false;
  std::uint32_t qlist = kNone32;
  std::string name;
  std::uint32_t link_to = kNone32, link_from = kNone32;
  std::vector<CueRowState> cues;
  // Within the Qlist: the current cue A, the next B, the loop cue C.
  std::uint32_t current = kNone32, next = kNone32, loop = kNone32;
  bool running_chase = false;       // steps a chase past its long run
  bool loop_active = false;
  std::uint32_t loop_pass = 0, loop_count = 0;
  RunningCueTimes running;
  // The next cue has a timed event while a cue plays and SMPTE is on.
  bool smpte_event = false;
  bool smpte_on = false;
  std::uint8_t smpte_fps = 25;
  std::int32_t time_stretch = 1;
};

QlistSnapshot TakeQlistSnapshot(CConsoleSystem& system);

class CQlistHeaderGrid : public CGridModel {
 public:
  static constexpr GridColour kText = Rgb(255, 255, 0);
  static constexpr GridColour kBack = Rgb(0, 0, 180);

  CQlistHeaderGrid() : CGridModel(kGridChannel) { margin = 1; }
  bool IsDisplayReady() const { return built_; }
  // Rebuilds when forced or not yet built.
  void UpdateDisplay(const QlistSnapshot& s, bool force, int width);
  static std::string HeaderText(const QlistSnapshot& s);

 private:
  bool built_ = false;
};

class CCueSheetGrid : public CGridModel {
 public:
  static constexpr GridColour kGoRow = Rgb(10, 121, 40);
  static constexpr GridColour kSecondRow = Rgb(130, 0, 0);

  explicit CCueSheetGrid(std::uint32_t scheme = 0);
  bool IsDisplayReady() const { return built_; }
  void ClearDisplay();
  void UpdateDisplay(const QlistSnapshot& s, bool force);
  // The time forms of the sheet: "---", "Infinite", "Cut" or m:ss.t.
  void SetTimeText(int row, int column, std::uint32_t time);

  std::uint32_t scheme;

 private:
  void Build(const QlistSnapshot& s);
  void ShowStoredTimes(int row, const CueRowState& cue);
  void ShowRunningTimes(int row, const QlistSnapshot& s);
  void ShowLoopPass(int row, const QlistSnapshot& s);
  void Colour(int row, GridColour back, GridColour fore);
  int RowOf(std::uint32_t cue) const;
  // Follows the SMPTE highlight; true when the sheet must be built again.
  bool FollowSmpte(const QlistSnapshot& s);

  bool built_ = false;
  int go_row_ = -1, second_row_ = -1;
  bool running_ = false;
  bool smpte_highlight_ = false;
  std::uint32_t calls_ = 0;
};
