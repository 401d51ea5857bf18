// Qlist roads walked from the panel's keys to the levels: a cue loop with a
// count plays its passes and then lets go, on into the Qlist linked next;
// the playbacks 11 to 20 a Qlist keeps play when the Qlist is loaded, and
// the playbacks 1 to 10 a cue keeps play when the cue does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "platform/link/panel_link.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using flow::KeysAnswer;
using flow::RigConsole;
using namespace std::chrono_literals;
namespace key = kelvo::link::panel_key;

// Qlist 1 holds cues 1, 2 and 3 on channels 1, 2 and 3 and is linked to
// Qlist 2, whose cues 1, 2 and 3 light channels 4, 5 and 6. Qlist 1 is on
// the crossfader at its head, the grand master up.
void TwoLinkedQlists(RigConsole& c) {
  c.Fader(20, 255);
  const auto store_cues = [&](int first_channel) {
    for (int n = 1; n <= 3; ++n)
      KeysAnswer(c, "Reset Chan " + std::to_string(first_channel + n - 1) + " Full Store Show " + std::to_string(n) + " Enter",
                 "CUE STORED(#" + std::to_string(n) + ".0)");
  };
  store_cues(1);
  if (::testing::Test::HasFatalFailure()) return;
  // A Qlist number with no Qlist loads an empty one; its cues go there.
  c.Keys("Reset Shift Show 2 Enter");
  store_cues(4);
  if (::testing::Test::HasFatalFailure()) return;
  c.Keys("Reset Shift Show 1");
  ASSERT_TRUE(c.SoftKey("Link")) << c.Describe();
  KeysAnswer(c, "2 Enter", "LINK STORED");
  c.Keys("Reset Shift Show 1 Enter");
  c.Reset();
}

// Cue `cue` of Qlist 1 loops back to cue 1, two passes.
void LoopBackToCueOne(RigConsole& c, int cue) {
  c.Keys("Reset Show " + std::to_string(cue));
  ASSERT_TRUE(c.SoftKey("Loop")) << c.Describe();
  c.Keys("1");
  ASSERT_TRUE(c.WaitFor([&] {
    if (c.CommandLine().ends_with("Loop to Cue: 1.0 X 2")) return true;
    c.Wheel(0, 1);
    return false;
  }, 5s)) << c.Describe();
  ASSERT_TRUE(c.SoftKey("O.K.")) << c.Describe();
  ASSERT_TRUE(c.WaitForText("LOOP STORED")) << c.Describe();
  c.Reset();
}

// TwoLinkedQlists on a console just started, and LoopBackToCueOne(cue).
void TwoLinkedQlistsWithALoop(RigConsole& c, int cue) {
  ASSERT_TRUE(c.Started()) << c.Describe();
  TwoLinkedQlists(c);
  if (::testing::Test::HasFatalFailure()) return;
  LoopBackToCueOne(c, cue);
}

// The channel of 1 to 6 that stands at 200 or more, 0 for none (the middle
// of a crossfade).
int LitChannel(RigConsole& c) {
  for (int channel = 1; channel <= 6; ++channel)
    if (c.Level(channel).value_or(0) >= 200) return channel;
  return 0;
}

// The cues a playback lights one after the other, read from the channels.
class Walk {
 public:
  explicit Walk(RigConsole& c) : c_(c) {}
  // The channels lit next, until `count` more have come (or `limit` of
  // engine time has gone by).
  std::vector<int> Next(std::size_t count, std::chrono::milliseconds limit = 30s) {
    std::vector<int> seen;
    c_.WaitFor([&] {
      const int lit = LitChannel(c_);
      if (lit != 0 && lit != last_) seen.push_back(last_ = lit);
      return seen.size() >= count;
    }, limit);
    return seen;
  }

 private:
  RigConsole& c_;
  int last_ = 0;
};

// The IN and OUT faders moved together to their other end: the crossfader
// by hand takes the next cue.
void CrossfadeByHand(RigConsole& c, bool& faders_up) {
  faders_up = !faders_up;
  for (int step = 1; step <= 4; ++step) {
    const int level = faders_up ? step * 255 / 4 : 255 - step * 255 / 4;
    c.Fader(21, level);
    c.Fader(22, level);
    c.Run(200);
  }
}

// How the walk goes on to the next cue.
enum class Go {
  kGoKey,         // GO: the crossfader
  kPlayback3,     // playback 3's flash key: Qlist 1 loaded on playback 3
  kInAndOutFaders // the crossfader by hand: IN and OUT moved together to their other end
};

// Cue 3, the last of Qlist 1, loops back to cue 1 twice. GO plays cues 1, 2
// and 3; the loop then runs cues 1, 2 and 3 again by itself and, its passes
// made, goes on into Qlist 2, where GO plays on: on the crossfader with GO,
// and on playback 3 with its flash key. By hand each cue takes its move of
// the IN and OUT faders, and the loop counts its passes all the same. A
// loop on cue 2, not the last, lets go on into cue 3 the same way.
TEST(QlistLoopRoads, ACountedLoopPlaysItsPassesThenGoesOnIntoTheNextQlist) {
  struct Road {
    const char* name;
    int loop_cue;
    Go go;
    std::vector<std::vector<int>> after_each_go;  // the channels lit after each GO, in turn
  } roads[] = {
      {"the crossfader, a loop on the last cue", 3, Go::kGoKey, {{1}, {2}, {3, 1, 2, 3, 4}, {5}, {6}}},
      {"the crossfader, a loop on cue 2", 2, Go::kGoKey, {{1}, {2, 1, 2, 3}, {4}}},
      {"playback 3, a loop on the last cue", 3, Go::kPlayback3, {{1}, {2}, {3, 1, 2, 3, 4}, {5}}},
      {"the crossfader by hand, a loop on the last cue", 3, Go::kInAndOutFaders,
       {{1}, {2}, {3}, {1}, {2}, {3}, {4}, {5}}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    RigConsole c(RigConsole::Show::kNew);
    TwoLinkedQlistsWithALoop(c, road.loop_cue);
    if (HasFatalFailure()) return;
    if (road.go == Go::kPlayback3) {
      c.Keys("Shift Show 1 PB3");
      c.Reset();
      c.Fader(2, 255);
    }
    bool faders_up = false;
    const auto go = [&] {
      switch (road.go) {
        case Go::kGoKey: c.Click(key::Go); break;
        case Go::kPlayback3: c.Click(key::PlaybackKey2First + 2); break;
        case Go::kInAndOutFaders: CrossfadeByHand(c, faders_up); break;
      }
    };
    Walk walk(c);
    for (const std::vector<int>& lit : road.after_each_go) {
      go();
      EXPECT_EQ(walk.Next(lit.size()), lit) << c.Describe();
      // Then the playback stands on its cue until the next GO.
      EXPECT_TRUE(walk.Next(1, 5s).empty()) << c.Describe();
    }
    if (road.go != Go::kPlayback3) {
      c.Keys("Reset Show");
      EXPECT_TRUE(c.WaitForCommandLine("Qlist 2 Cue")) << c.Describe();
    }
  }
}

// The cues the crossfader's two cue displays show, in tenths (10 for cue
// 1.0, -1 for none), the lower first: the cue on stage and the next one,
// on the display of the fader that takes the next cue.
std::pair<int, int> CueDisplays(RigConsole& c) {
  c.Settle();
  const auto& shown = c.System().Core().Refresh.CueNumbers;
  return std::minmax(shown[0].load(), shown[1].load());
}

// The moves of the crossfader by hand that bring it to cue 3, the end of
// the loop back to cue 1 with two passes: in the loop's first pass with the
// IN and OUT faders up, or in its second pass with the faders down.
constexpr int kToTheFirstPass = 3;
constexpr int kToTheSecondPass = 6;

// What gives the crossfader its cue back. The show file, the warm image and
// the rig keep no pass of a loop: after a load, a restart or a patch change
// the cue on the crossfader starts its loop again, and a loop stood in its
// second pass plays that pass once more. A snap recalled over a loop still
// running on its Qlist keeps the loop and its passes.
void SaveAndLoadShowOne(RigConsole& c) {
  flow::ShowFileOnSlotOne(c, "Save Show", "Save", "SAVE SUCCESSFUL");
  if (::testing::Test::HasFatalFailure()) return;
  flow::ShowFileOnSlotOne(c, "Load Show", "Load", "LOAD SUCCESSFUL");
}
void RestartWarm(RigConsole& c) { c.Restart(); }
void PatchChannel24OnAddress100(RigConsole& c) { KeysAnswer(c, "Reset Chan 2 4 Extra 1 0 0 Enter", "PATCH SUCCESSFUL"); }
// Snap 1 taken on cue 3; Qlist 2 loaded on the crossfader (its head), which
// ends the loop; snap 1 recalled.
void SnapOneAfterQlistTwo(RigConsole& c) {
  KeysAnswer(c, "Reset Store Snap 1 Enter", "SNAP STORED(#1)");
  c.Keys("Reset Shift Show 2 Enter");
  ASSERT_TRUE(c.WaitForLevel(3, 0)) << c.Describe();
  c.Keys("Reset Snap 1 Enter");
}
// Snap 1 taken on cue 3 with the faders down; Qlist 2 loaded on the
// crossfader, its cue 3 given a loop back to its cue 1 and reached by hand
// (the faders then up), so that Qlist 2's loop runs; snap 1 recalled.
void SnapOneOverQlistTwosLoop(RigConsole& c) {
  KeysAnswer(c, "Reset Store Snap 1 Enter", "SNAP STORED(#1)");
  c.Keys("Reset Shift Show 2 Enter");
  c.Reset();
  LoopBackToCueOne(c, 3);
  if (::testing::Test::HasFatalFailure()) return;
  bool faders_up = false;
  for (int move = 0; move < kToTheFirstPass; ++move) CrossfadeByHand(c, faders_up);
  ASSERT_TRUE(c.WaitForLevel(6, 255)) << c.Describe();
  c.Keys("Reset Snap 1 Enter");
}
// Snap 1 taken on cue 3 and recalled there.
void SnapOneOnTheLoop(RigConsole& c) {
  KeysAnswer(c, "Reset Store Snap 1 Enter", "SNAP STORED(#1)");
  c.Keys("Reset Snap 1 Enter");
}

// Qlist 1's cue 3 loops back to cue 1 twice, and the crossfader stands on
// cue 3, moved there by hand. A road gives the crossfader cue 3 back with the
// loop the cue holds: channel 3 comes back and the loop plays its pass
// (cues 1, 2 and 3) before it lets go into Qlist 2. A crossfader made anew
// (a load, a restart, a patch change) with its IN and OUT faders up finds
// the faders ahead of the cue's fade: they take it, cue 3 stands with cue 1
// shown next, and GO starts the pass. Otherwise cue 3 fades in by itself
// and, as every cue of a running loop, follows on once it stands.
TEST(QlistLoopRoads, TheCueGivenBackToTheCrossfaderPlaysItsLoop) {
  const struct Road {
    const char* name;
    int moves;  // the crossfader's moves by hand to cue 3
    void (*road)(RigConsole&);
    bool stands;           // cue 3 stands until GO
    std::vector<int> lit;  // the channels lit from the road on, in turn
  } roads[] = {
      {"Save Show 1 and Load Show 1", kToTheFirstPass, SaveAndLoadShowOne, true, {3, 1, 2, 3, 4}},
      {"Save Show 1 and Load Show 1: the passes count again", kToTheSecondPass, SaveAndLoadShowOne, false,
       {3, 1, 2, 3, 4}},
      {"a warm restart", kToTheFirstPass, RestartWarm, true, {3, 1, 2, 3, 4}},
      {"a warm restart: the passes count again", kToTheSecondPass, RestartWarm, false, {3, 1, 2, 3, 4}},
      {"a patch change", kToTheFirstPass, PatchChannel24OnAddress100, true, {3, 1, 2, 3, 4}},
      {"snap 1 recalled after Qlist 2 was loaded", kToTheFirstPass, SnapOneAfterQlistTwo, false, {3, 1, 2, 3, 4}},
      {"snap 1 recalled over Qlist 2's running loop", kToTheSecondPass, SnapOneOverQlistTwosLoop, false,
       {6, 3, 1, 2, 3, 4}},
      {"snap 1 recalled on the running loop keeps its passes", kToTheSecondPass, SnapOneOnTheLoop, false, {3, 4}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    RigConsole c(RigConsole::Show::kNew);
    TwoLinkedQlistsWithALoop(c, 3);
    if (HasFatalFailure()) return;
    bool faders_up = false;
    for (int move = 0; move < road.moves; ++move) CrossfadeByHand(c, faders_up);
    ASSERT_TRUE(c.WaitForLevel(3, 255)) << c.Describe();
    road.road(c);
    if (HasFatalFailure()) return;
    Walk walk(c);
    std::vector<int> lit;
    if (road.stands) {
      lit = walk.Next(1);
      EXPECT_TRUE(flow::StaysAt(c, 3, 255)) << c.Describe();
      EXPECT_EQ(CueDisplays(c), std::make_pair(10, 30)) << c.Describe();
      c.Click(key::Go);
    }
    const std::vector<int> more = walk.Next(road.lit.size() - lit.size());
    lit.insert(lit.end(), more.begin(), more.end());
    EXPECT_EQ(lit, road.lit) << c.Describe();
  }
}

// Cue 2 loops back to cue 1 twice, and CUT ALL OFF stops the crossfader
// while GO fades cue 2 in: the crossfader waits for its GO on cue 2, and so
// it does after a restart, which gives cue 2 back with its loop; nothing
// plays until GO, which goes on round the loop to cue 1.
TEST(QlistLoopRoads, ACrossfaderCutOffOnItsLoopWaitsForGoAfterARestart) {
  RigConsole c(RigConsole::Show::kNew);
  TwoLinkedQlistsWithALoop(c, 2);
  if (HasFatalFailure()) return;
  Walk walk(c);
  c.Click(key::Go);
  ASSERT_EQ(walk.Next(1), std::vector<int>{1}) << c.Describe();
  c.Click(key::Go);
  c.Run(300);
  flow::Drive(c, "[Cut All Off]");
  ASSERT_TRUE(c.WaitForLevel(2, 0)) << c.Describe();
  // Channels 1 to 6 stay dark for 5 s.
  const auto dark = [&] {
    return !c.WaitFor([&] {
      for (int channel = 1; channel <= 6; ++channel)
        if (c.Level(channel).value_or(0) != 0) return true;
      return false;
    }, 5s);
  };
  EXPECT_TRUE(dark()) << "before the restart\n" << c.Describe();
  c.Restart();
  EXPECT_TRUE(dark()) << "after the restart\n" << c.Describe();
  c.Click(key::Go);
  EXPECT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
}

// Chase 1 runs channels 7 and 8; Qlist 1 holds cue 1 (channel 1) and keeps
// chase 1 on its playback 12, stored on its "pb 11-20" in the editor. The
// crossfader plays Qlist 2, an empty one; the grand master is up.
void QlistKeepingChaseOneOnPlayback12(RigConsole& c) {
  c.Fader(20, 255);
  flow::StoreChannelChase(c, 1, {7, 8});
  if (::testing::Test::HasFatalFailure()) return;
  KeysAnswer(c, "Reset Chan 1 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  if (::testing::Test::HasFatalFailure()) return;
  flow::Drive(c, "Reset Edit Shift Show 1 [pb 11-20] 1 2 Chase 1 Store");
  ASSERT_TRUE(c.WaitForText("QLIST STORED")) << c.Describe();
  c.Reset();
  c.Keys("Shift Show 2 Enter Reset Show");
  ASSERT_TRUE(c.WaitForCommandLine("Qlist 2 Cue")) << c.Describe();
  c.Reset();
}

// Playback 12's chase runs: channels 7 and 8 come up in turn.
bool ChaseOneRuns(RigConsole& c) { return c.WaitForLevel(7, 255, 10s) && c.WaitForLevel(8, 255, 10s); }

// The playbacks a Qlist keeps come with it: loaded on the crossfader (Enter
// on the Qlist screen) or on playback 3 (its key on the Qlist screen), Qlist
// 1 puts chase 1 on playback 12, whose fader then plays it. Before the load
// the fader plays nothing.
TEST(QlistOwnPlaybacksRoads, LoadingTheQlistPutsItsPlaybacksOnThem) {
  const struct Road {
    const char* name;
    const char* load;
    bool on_playback_3;  // else the crossfader
  } roads[] = {{"on the crossfader", "Shift Show 1 Enter", false}, {"on playback 3", "Shift Show 1 PB3", true}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    RigConsole c(RigConsole::Show::kNew);
    ASSERT_TRUE(c.Started()) << c.Describe();
    QlistKeepingChaseOneOnPlayback12(c);
    if (HasFatalFailure()) return;
    c.Fader(11, 255);
    EXPECT_TRUE(flow::StaysAt(c, 7, 0)) << "playback 12 is empty before the load\n" << c.Describe();
    c.Fader(11, 0);
    c.Keys(road.load);
    c.Reset();
    EXPECT_TRUE(flow::GoHome(c) && c.WaitForText("12. C1")) << c.Describe();
    c.Fader(11, 255);
    EXPECT_TRUE(ChaseOneRuns(c)) << c.Describe();
    if (road.on_playback_3) {
      // The Qlist on playback 3 itself starts with its flash key, not with
      // its fader.
      c.Fader(2, 255);
      EXPECT_TRUE(flow::StaysAt(c, 1, 0)) << c.Describe();
      c.Click(key::PlaybackKey2First + 2);
      EXPECT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
    }
  }
}

// Chase 1 runs channels 7 and 8; the crossfader plays Qlist 1, whose cue 1
// lights channel 1 and cue 2 channel 2, at cue 1. Cue 2 keeps chase 1 on
// playback 3, stored on the cue's "pb 1-10" in the editor. The grand master
// is up.
void CueTwoKeepingChaseOneOnPlayback3(RigConsole& c) {
  c.Fader(20, 255);
  flow::StoreChannelChase(c, 1, {7, 8});
  if (::testing::Test::HasFatalFailure()) return;
  for (int n = 1; n <= 2; ++n) {
    KeysAnswer(c, "Reset Chan " + std::to_string(n) + " Full Store Show " + std::to_string(n) + " Enter",
               "CUE STORED(#" + std::to_string(n) + ".0)");
    if (::testing::Test::HasFatalFailure()) return;
    c.Reset();
  }
  flow::Drive(c, "Edit Show 2 Shift [pb 1-10] 3 Chase 1 Store");
  ASSERT_TRUE(c.WaitForText("CUE STORED")) << c.Describe();
  c.Reset();
  c.Keys("Show 1 Ab Go");
  ASSERT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
  c.Reset();
}

// The playbacks a cue keeps come with it: GO from cue 1 to cue 2 puts chase
// 1 on playback 3, whose fader then plays it. On cue 1 the fader plays
// nothing.
TEST(QlistOwnPlaybacksRoads, GoingToACuePutsItsPlaybacksOnThem) {
  RigConsole c(RigConsole::Show::kNew);
  ASSERT_TRUE(c.Started()) << c.Describe();
  CueTwoKeepingChaseOneOnPlayback3(c);
  if (HasFatalFailure()) return;
  c.Fader(2, 255);
  EXPECT_TRUE(flow::StaysAt(c, 7, 0)) << "playback 3 is empty on cue 1\n" << c.Describe();
  c.Fader(2, 0);
  c.Click(key::Go);
  ASSERT_TRUE(c.WaitForLevel(2, 255)) << c.Describe();
  EXPECT_TRUE(flow::GoHome(c) && c.WaitForText("3. C1")) << c.Describe();
  c.Fader(2, 255);
  EXPECT_TRUE(ChaseOneRuns(c)) << c.Describe();
}

// The playbacks a Qlist or a cue keeps, opened again in the editor later,
// show what they keep, and the kept playback's key lights.
TEST(QlistOwnPlaybacksRoads, TheKeptPlaybacksShowWhenOpenedAgain) {
  const struct Road {
    const char* name;
    void (*state)(RigConsole&);
    const char* reopen;
    const char* command_line;
    const char* cell;
    int playback;
  } roads[] = {
      {"Qlist 1's playbacks 11 to 20", QlistKeepingChaseOneOnPlayback12, "Edit Shift Show 1 [pb 11-20]",
       "Edit: Qlist 1 PlayBack", "12.C1", 12},
      {"cue 2's playbacks 1 to 10", CueTwoKeepingChaseOneOnPlayback3, "Edit Show 2 Shift [pb 1-10]",
       "Edit: Qlist 1 Cue 2.0 PlayBack", "3.C1", 3},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    RigConsole c(RigConsole::Show::kNew);
    ASSERT_TRUE(c.Started()) << c.Describe();
    road.state(c);
    if (HasFatalFailure()) return;
    flow::Drive(c, road.reopen);
    ASSERT_TRUE(c.WaitForCommandLine(road.command_line)) << c.Describe();
    EXPECT_TRUE(c.WaitForText(road.cell)) << c.Describe();
    EXPECT_NE(c.Lamp(key::PlaybackKeyFirst + road.playback - 1), 0) << "the playback's key lights\n" << c.Describe();
  }
}

// The crossfader held on cue 1 with its HOLD key, whose lamp then flashes:
// GO lets the hold go (the lamp goes out) and cue 1 stays, and the next GO
// plays cue 2. The hold is kept with the cue the crossfader plays, so a
// restart brings it back: the lamp flashes again and the first GO after it
// lets go too.
TEST(QlistHoldRoads, TheCrossfadersHoldLetsGoAtTheFirstGo) {
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "a warm restart while held" : "no restart");
    RigConsole c(RigConsole::Show::kNew);
    ASSERT_TRUE(c.Started()) << c.Describe();
    TwoLinkedQlists(c);
    if (HasFatalFailure()) return;
    c.Click(key::Go);
    ASSERT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
    c.Click(key::Hold);
    c.Reset();
    if (restart) c.Restart();
    ASSERT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
    EXPECT_TRUE(c.WaitFor([&] { return c.Lamp(key::Hold) != 0; })) << "the HOLD lamp flashes\n" << c.Describe();
    c.Click(key::Go);
    EXPECT_TRUE(flow::StaysAt(c, 2, 0)) << "the first GO lets the hold go\n" << c.Describe();
    EXPECT_EQ(c.Level(1), 255) << c.Describe();
    EXPECT_EQ(c.Lamp(key::Hold), 0) << c.Describe();
    c.Click(key::Go);
    EXPECT_TRUE(c.WaitForLevel(2, 255)) << "the next GO plays cue 2\n" << c.Describe();
    EXPECT_TRUE(c.WaitForLevel(1, 0)) << c.Describe();
  }
}

// SNAP SNAP recalls a snap that waits for each playback's GO. Snap 3, taken
// with the crossfader at the head of Qlist 1, or made empty by that recall,
// is recalled so on cue 1; the crossfade by hand then plays cue 2 and gives
// the crossfader snap 3's entry, and its cue list follows what it then
// plays, as after the same snap recalled at once: at the head GO plays cue
// 1; empty, the Qlist is unloaded and GO plays nothing. A restart there
// brings back the same.
TEST(QlistPendingSnapRoads, TheCrossfadersCueListFollowsTheSnapItsCrossfadeGives) {
  const struct Road {
    const char* name;
    bool stored;             // snap 3 stored at the head before GO, else none
    int lit;                 // the channel GO lights afterwards, 0 none
    const char* cue_screen;  // the cue screen's command line afterwards
  } roads[] = {
      {"snap 3 holds the head of Qlist 1", true, 1, "> Qlist 1 Cue"},
      {"snap 3 made by its recall, empty", false, 0, "> Cue"},
  };
  for (const Road& road : roads) {
    for (const bool restart : {false, true}) {
      SCOPED_TRACE(std::string(road.name) + (restart ? ", a warm restart" : ""));
      RigConsole c(RigConsole::Show::kNew);
      ASSERT_TRUE(c.Started()) << c.Describe();
      TwoLinkedQlists(c);
      if (HasFatalFailure()) return;
      if (road.stored) KeysAnswer(c, "Reset Store Snap 3 Enter", "SNAP STORED(#3)");
      c.Reset();
      c.Click(key::Go);
      ASSERT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
      c.Keys("Snap Snap 3 Enter");
      c.Reset();
      bool faders_up = false;
      CrossfadeByHand(c, faders_up);
      c.Run(3000);
      if (restart) c.Restart();
      c.Run(3000);
      for (int channel = 1; channel <= 3; ++channel) EXPECT_EQ(c.Level(channel), 0) << channel << "\n" << c.Describe();
      c.Keys("Show");
      EXPECT_EQ(c.CommandLine(), road.cue_screen) << c.Describe();
      c.Reset();
      c.Click(key::Go);
      if (road.lit != 0) {
        EXPECT_TRUE(c.WaitForLevel(road.lit, 255)) << c.Describe();
      }
      for (int channel = 1; channel <= 3; ++channel) {
        if (channel == road.lit) continue;
        EXPECT_TRUE(flow::StaysAt(c, channel, 0)) << channel << "\n" << c.Describe();
      }
    }
  }
}

// Snap 3 is taken with the crossfader at the head of Qlist 1, which keeps
// chase 1 (channels 7 and 8) on its playback 12, and playback 12 empty.
// The crossfader then plays Qlist 2's cue 1, and snap 3 is recalled there to
// wait for the playbacks' GO; CUT ALL OFF fades every playback out, and the
// crossfader's stop ends on snap 3's head of Qlist 1. Its cue list is Qlist
// 1's from then on: the cue screen shows Qlist 1, and GO plays cue 1 without
// loading Qlist 1 again, so playback 12 stays as snap 3 left it, empty, as
// after a restart there. Before, the cue list stayed on Qlist 2 and GO took
// Qlist 1 as a new one, putting chase 1 on playback 12.
TEST(QlistPendingSnapRoads, TheCrossfadersCueListFollowsTheSnapItsStopEndsOn) {
  RigConsole c(RigConsole::Show::kNew);
  ASSERT_TRUE(c.Started()) << c.Describe();
  flow::StoreChannelChase(c, 1, {7, 8});
  TwoLinkedQlists(c);
  if (HasFatalFailure()) return;
  flow::Drive(c, "Reset Edit Shift Show 1 [pb 11-20] 1 2 Chase 1 Store");
  ASSERT_TRUE(c.WaitForText("QLIST STORED")) << c.Describe();
  c.Reset();
  KeysAnswer(c, "Reset Store Snap 3 Enter", "SNAP STORED(#3)");
  c.Keys("Reset Shift Show 2 Enter");
  c.Reset();
  c.Click(key::Go);
  ASSERT_TRUE(c.WaitForLevel(4, 255)) << c.Describe();
  c.Keys("Snap Snap 3 Enter");
  c.Reset();
  flow::Drive(c, "[Cut All Off]");
  ASSERT_TRUE(c.WaitForLevel(4, 0)) << c.Describe();
  c.Run(1000);
  c.Keys("Show");
  EXPECT_EQ(c.CommandLine(), "> Qlist 1 Cue") << c.Describe();
  c.Reset();
  c.Click(key::Go);
  EXPECT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
  c.Fader(11, 255);
  EXPECT_TRUE(flow::StaysAt(c, 7, 0) && flow::StaysAt(c, 8, 0)) << "playback 12 stays empty\n" << c.Describe();
}

// The crossfader stands on cue 3, the last of Qlist 1, or still fades into
// it, and its next cue is Qlist 2's cue 1. Cue 1 copied or moved to cue 5
// comes after cue 3: GO plays cue 5 (channel 1), as the cue sheet lists it
// and a restart there plays it. Before, the next cue stayed Qlist 2's cue 1
// (channel 4), as it was worked out before cue 5 was made.
TEST(QlistNextCueRoads, ACueCopiedOrMovedAfterTheLastIsTheNextGo) {
  const struct Road {
    const char* keys;
    const char* answer;
  } roads[] = {
      {"Reset Show 1 Copy 1 Enter At 5 Enter", "CUE STORED(#5.0)"},
      {"Reset Show 1 Shift Copy 1 Enter At 5 Enter", "CUE MOVED(#1.0)"},
  };
  for (const Road& road : roads) {
    for (const bool fading : {false, true}) {
      SCOPED_TRACE(std::string(road.keys) + (fading ? ", cue 3 fading in" : ", on cue 3"));
      RigConsole c(RigConsole::Show::kNew);
      ASSERT_TRUE(c.Started()) << c.Describe();
      TwoLinkedQlists(c);
      if (HasFatalFailure()) return;
      for (int cue = 1; cue <= 3; ++cue) {
        c.Click(key::Go);
        if (cue < 3 || !fading) {
          ASSERT_TRUE(c.WaitForLevel(cue, 255)) << c.Describe();
        }
      }
      if (fading) c.Run(300);  // into cue 3's fade in (2 s)
      KeysAnswer(c, road.keys, road.answer);
      c.Reset();
      ASSERT_TRUE(c.WaitForLevel(3, 255)) << c.Describe();
      c.Click(key::Go);
      EXPECT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
      EXPECT_TRUE(flow::StaysAt(c, 4, 0)) << c.Describe();
    }
  }
}

// The crossfader at the head of Qlist 1, which holds cue 5 only: cue 3,
// stored before it, or cues 3 and 4 made by an UPDATE of that range, come
// first, and GO plays cue 3, as it does after a restart there.
TEST(QlistHeadRoads, ACueStoredBeforeTheFirstIsTheOneGoPlaysFromTheHead) {
  for (const char* store : {"Reset Chan 3 Full Store Show 3 Enter", "Reset Chan 3 Full Update 3 Thru 4 Enter"}) {
    SCOPED_TRACE(store);
    RigConsole c(RigConsole::Show::kNew);
    ASSERT_TRUE(c.Started()) << c.Describe();
    c.Fader(20, 255);
    KeysAnswer(c, "Reset Chan 5 Full Store Show 5 Enter", "CUE STORED(#5.0)");
    c.Keys("Reset Shift Show 1 Enter");
    c.Reset();
    KeysAnswer(c, store, "CUE STORED");
    c.Keys("Reset Shift CE");
    ASSERT_TRUE(c.WaitForLevel(3, 0)) << c.Describe();
    c.Click(key::Go);
    EXPECT_TRUE(c.WaitForLevel(3, 255)) << c.Describe();
    EXPECT_EQ(c.Level(5), 0) << c.Describe();
  }
}

// Qlist 3, empty, is linked on to Qlist 1 (cue 1 on channel 1) and stands
// on the crossfader at its head: GO goes on into Qlist 1's cue 1. BACK
// there has nothing to go back to and answers END OF QLIST; it leaves the
// GO where it was, as a restart there does.
TEST(QlistHeadRoads, BackWithNothingBeforeTheHeadLeavesTheGoWhereItWas) {
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "BACK first" : "GO only");
    RigConsole c(RigConsole::Show::kNew);
    ASSERT_TRUE(c.Started()) << c.Describe();
    c.Fader(20, 255);
    KeysAnswer(c, "Reset Chan 1 Full Store Show 1 Enter", "CUE STORED(#1.0)");
    c.Keys("Reset Shift Show 3");
    ASSERT_TRUE(c.SoftKey("Link")) << c.Describe();
    KeysAnswer(c, "1 Enter", "LINK STORED");
    c.Keys("Reset Shift Show 3 Enter Reset Shift CE");
    ASSERT_TRUE(c.WaitForLevel(1, 0)) << c.Describe();
    if (back) {
      c.Click(key::Back);
      EXPECT_TRUE(c.WaitForText("END OF QLIST")) << c.Describe();
    }
    c.Click(key::Go);
    EXPECT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
  }
}

// STORE on the playback screens of a cue's or a Qlist's snap ("pb 1-10",
// "pb 11-20") with a playback chosen but no scene or chase for it stores
// nothing: the playback's number is no object, and the cue or Qlist number
// no playback. Cues 1 to 3 light channels 1 to 3, scene 3 channel 7;
// the crossfader stands at the head of Qlist 1. Before, "pb 11-20" made a
// cue 1.2 of playback 12 that the second GO played (dark), and "pb 1-10"
// put scene 3 (the playback's number) on playback 10 of cue 1.
TEST(QlistOwnPlaybacksRoads, StoreWithOnlyAPlaybackChosenStoresNothing) {
  const struct Road {
    const char* keys;
    const char* answer;
  } roads[] = {
      {"Reset Edit Shift Show 1 [pb 11-20] 1 2 Store", "RECORD NOT FOUND"},
      {"Reset Edit Show 1 Shift [pb 1-10] 3 Store", "NO SELECTION EXISTS"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.keys);
    RigConsole c(RigConsole::Show::kNew);
    ASSERT_TRUE(c.Started()) << c.Describe();
    c.Fader(20, 255);
    flow::StoreChannelScene(c, 3, 7);
    flow::StoreThreeCues(c);
    if (HasFatalFailure()) return;
    c.Keys("Reset Shift Show 1 Enter Reset Shift CE");
    flow::Drive(c, road.keys);
    EXPECT_TRUE(c.WaitForText(road.answer)) << c.Describe();
    c.Keys("Reset Shift CE Edit");
    c.Reset();
    c.Click(key::Go);
    EXPECT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
    EXPECT_TRUE(flow::StaysAt(c, 7, 0)) << "cue 1 puts no scene on a playback\n" << c.Describe();
    c.Click(key::Go);
    EXPECT_TRUE(c.WaitForLevel(2, 255)) << "the second GO plays cue 2\n" << c.Describe();
  }
}

// The grand master up, cues 1 to 3 stored on channels 1 to 3 and Qlist 1
// loaded on the crossfader at its head.
void ThreeCuesAtTheHead(RigConsole& c) {
  c.Fader(20, 255);
  flow::StoreThreeCues(c);
  if (::testing::Test::HasFatalFailure()) return;
  c.Keys("Reset Shift Show 1 Enter Reset Shift CE");
}

// Cue 2 (channel 2) plays on the crossfader, standing or still fading in,
// when a cue is inserted at 2 (channel 9): cue 2 moves up to 2.1 and stays
// on the stage under its new number, so a restart brings back channel 2,
// and GO goes on to cue 3.
TEST(QlistHeadRoads, ACueInsertedAtTheCueOnStageLeavesTheStageAndTheGo) {
  for (const int fade_ms : {4000, 300}) {
    for (const bool restart : {false, true}) {
      SCOPED_TRACE(std::string(fade_ms == 300 ? "cue 2 fading in" : "cue 2 standing") +
                   (restart ? ", a restart after the insert" : ""));
      RigConsole c(RigConsole::Show::kNew);
      ASSERT_TRUE(c.Started()) << c.Describe();
      ThreeCuesAtTheHead(c);
      if (HasFatalFailure()) return;
      c.Click(key::Go);
      ASSERT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
      c.Click(key::Go);
      c.Run(fade_ms);
      flow::Drive(c, "Chan 9 Full Shift Show 1 [Insert] 2 Store");
      ASSERT_TRUE(c.WaitForText("CUE STORED")) << c.Describe();
      c.Keys("Reset Shift CE");
      ASSERT_TRUE(c.WaitForLevel(2, 255)) << c.Describe();
      if (restart) c.Restart();
      EXPECT_TRUE(c.WaitForLevel(2, 255)) << c.Describe();
      EXPECT_TRUE(flow::StaysAt(c, 9, 0)) << c.Describe();
      c.Click(key::Go);
      EXPECT_TRUE(c.WaitForLevel(3, 255)) << "GO plays cue 3\n" << c.Describe();
      EXPECT_EQ(c.Level(9), 0) << c.Describe();
    }
  }
}

// The IN and OUT faders raised a little from the head of Qlist 1 (cues 1
// to 3 on channels 1 to 3) crossfade cue 1 in by hand, and the crossfade
// stands there. A cue stored after cue 1 meanwhile (channel 9: inserted at
// 2, which moves cue 2 up to 2.1, or stored as 1.5) is the cue the cue sheet
// shows next: once the faders have taken cue 1 in whole, GO plays it, and
// the GO after it the cue that followed cue 1 before. GO skipped it and
// played cue 2 (or 2.1), where a restart there plays the new cue.
TEST(QlistHeadRoads, ACueStoredAfterTheCueTheFadersTakeInIsTheNextGo) {
  const struct Road {
    const char* keys;
    int then;  // the channel of the cue after the new one
  } roads[] = {
      {"Chan 9 Full Shift Show 1 [Insert] 2 Store", 2},
      {"Chan 9 Full Store Show 1 Dot 5 Enter", 2},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.keys);
    RigConsole c(RigConsole::Show::kNew);
    ASSERT_TRUE(c.Started()) << c.Describe();
    ThreeCuesAtTheHead(c);
    if (HasFatalFailure()) return;
    c.Fader(21, 47);
    c.Fader(22, 47);
    c.Run(3000);
    ASSERT_TRUE(c.WaitFor([&] { return c.Level(1).value_or(0) > 0; })) << "the faders take cue 1 in\n" << c.Describe();
    flow::Drive(c, road.keys);
    ASSERT_TRUE(c.WaitForText("CUE STORED")) << c.Describe();
    c.Keys("Reset Shift CE");
    for (const int level : {128, 192, 255}) {
      c.Fader(21, level);
      c.Fader(22, level);
      c.Run(200);
    }
    ASSERT_TRUE(c.WaitForLevel(1, 255)) << c.Describe();
    c.Click(key::Go);
    EXPECT_TRUE(c.WaitForLevel(9, 255)) << "GO plays the new cue\n" << c.Describe();
    EXPECT_EQ(c.Level(road.then), 0) << c.Describe();
    c.Click(key::Go);
    EXPECT_TRUE(c.WaitForLevel(road.then, 255)) << "the next GO plays the cue after it\n" << c.Describe();
  }
}

// With no Qlist on the crossfader, SHIFT + A/B chooses playback 21 and SHOW
// then opens the cue screen with the playback, not a Qlist, on the path: an UPDATE there has no Qlist to
// store a cue in. It stored the look of a cue of "Qlist 21", which no Qlist
// holds, and the next start refused the warm image and came back without
// the run's work: cue 1 (channel 1), stored before, was gone.
TEST(QlistHeadRoads, AnUpdateWithAPlaybackOnThePathStoresNoCue) {
  RigConsole c(RigConsole::Show::kNew);
  ASSERT_TRUE(c.Started()) << c.Describe();
  c.Fader(20, 255);
  KeysAnswer(c, "Reset Store Snap 3 Enter", "SNAP STORED(#3)");
  KeysAnswer(c, "Reset Chan 1 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  // Snap 3, taken before, leaves the crossfader without its Qlist.
  c.Keys("Reset Shift CE Snap 3 Enter Reset");
  c.Keys("Shift AB Show 3 Delete");
  ASSERT_TRUE(c.WaitForCommandLine("PlayBack 21 Cue 3.0")) << c.Describe();
  c.Keys("Chan 1 Extra 3 0 Enter");
  ASSERT_TRUE(c.WaitForText("PATCH SUCCESSFUL")) << c.Describe();
  c.Keys("Update");
  EXPECT_TRUE(c.WaitForText("NO SELECTION EXISTS")) << c.Describe();
  c.Keys("Reset Shift CE");
  c.Restart();
  c.Keys("Reset Shift Show 1 Enter Reset");
  c.Click(key::Go);
  EXPECT_TRUE(c.WaitForLevel(1, 255)) << "the run's cue 1 came back\n" << c.Describe();
}

// Qlist 1 holds cue 5 only (channel 5), and GO goes from the cue to the
// head and back. A cue stored while the cue stands (the cue itself updated
// or stored over, or a cue of another Qlist) leaves GO going on to the head
// (dark), as after a recall of the cue or a restart there; GO played the
// cue that stands again. The GO after that plays the cue as it now is.
TEST(QlistHeadRoads, ACueStoredWhileTheOnlyCueStandsLeavesGoToTheHead) {
  const struct Road {
    const char* keys;
    const char* answer;
    std::vector<int> lit;  // the channels of 5 to 7 that cue 5 lights after the store
  } roads[] = {
      {"Reset Chan 6 Full Show 5 Update", "CUE UPDATED(#5.0)", {5, 6}},
      {"Reset Chan 6 Full Update 5 Enter Enter", "CUE STORED(#5.0)", {6}},
      {"Reset Chan 7 Full Store Shift Show 2 Enter", "CUE STORED", {5}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.keys);
    RigConsole c(RigConsole::Show::kNew);
    ASSERT_TRUE(c.Started()) << c.Describe();
    c.Fader(20, 255);
    KeysAnswer(c, "Reset Chan 5 Full Store Show 5 Enter", "CUE STORED(#5.0)");
    c.Keys("Reset Shift Show 1 Enter Reset Shift CE");
    for (const int level : {255, 0, 255}) {
      c.Click(key::Go);
      ASSERT_TRUE(c.WaitForLevel(5, level)) << c.Describe();
    }
    c.Run(1000);  // the cue stands, its fade ended
    KeysAnswer(c, road.keys, road.answer);
    c.Keys("Reset Shift CE");
    const auto lit = [&](int channel) { return std::find(road.lit.begin(), road.lit.end(), channel) != road.lit.end(); };
    for (const bool go_to_the_cue : {false, true}) {
      c.Click(key::Go);
      for (int channel = 5; channel <= 7; ++channel) {
        const int level = go_to_the_cue && lit(channel) ? 255 : 0;
        EXPECT_TRUE(c.WaitForLevel(channel, level))
            << (go_to_the_cue ? "GO plays the cue" : "GO goes on to the head") << ", channel " << channel << "\n"
            << c.Describe();
      }
    }
  }
}

}  // namespace
