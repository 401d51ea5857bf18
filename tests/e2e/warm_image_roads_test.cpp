// What copies, moves, deletes and stores leave in the show memory: after
// every road the warm image the console takes is one the next start takes
// whole, also while a move waits for its question, and a restart brings back
// the work of the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/console_system.h"
#include "features/system/system.h"
#include "show_data/show_memory.h"
#include "show_data/warm_image.h"
#include "tests/e2e/flow_console.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"

namespace {

using flow::RigConsole;

// The warm image the console takes now, read as the next start reads it:
// none when it takes no image now, "" when the start takes the image whole,
// else why the start refuses it.
std::optional<std::string> ImageRefusal(RigConsole& console) {
  kelvo::WarmSnapshot snapshot;
  if (!CSystem::Of(console.System().Core()).TakeWarmSnapshot(snapshot)) return std::nullopt;
  const std::vector<std::uint8_t> image = kelvo::PackWarmImage(snapshot);
  kelvo::CStagedShow next_start(console.System().Directory());
  std::string why;
  if (kelvo::LoadWarmImage(next_start.Directory(), image, &why) != msg::Done) return why.empty() ? "refused" : why;
  return "";
}

// The start's own verdict on the image the last run left: a refused image is
// kept aside under this name.
bool ImageWasRefused(const RigConsole& console) {
  return std::filesystem::exists(console.Folders().Root() / "shows" / "0.bin" / "warmdata.rejected");
}

// The first line of every cell of the screen the keys open, joined by blanks.
std::string CellsAfter(RigConsole& console, const std::string& keys) {
  console.Reset();
  flow::Drive(console, keys);
  console.Settle();
  std::string out;
  for (const flow::LcdCell& cell : console.Screen().Cells()) {
    if (!out.empty()) out += ' ';
    out += cell.text.substr(0, cell.text.find('\n'));
  }
  return out;
}

// One of every kind: group 1 (spots 2 and 3), scenes 1 and 2, chase 1 with
// steps 1 and 3 (and the blackout step 2 the first made), focus library 1, effect 1, snap 2 (scene 1 on playback 1)
// and Qlist 1 with cues 1 to 3 (channels 1 to 3) on the crossfader.
void StoreOneOfEveryKind(RigConsole& console) {
  const std::pair<const char*, const char*> stores[] = {
      {"ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)"},
      {"Reset ML 1 Full Store Scene 1 Enter", "SCENE STORED(#1)"},
      {"Reset ML 2 Full Store Scene 2 Enter", "SCENE STORED(#2)"},
      {"Reset ML 1 Full Store Chase 1 Enter", "CHASE STORED(#1)"},
      {"Reset ML 2 Full Store Chase 1 Shift Chase 3 Enter", "STEP STORED(#3)"},
      {"Reset ML 4 Full Store Lib Focus 1 Enter", "LIB STORED(#1)"},
      {"Reset ML 1 Full Effect 4 9 Enter Store Effect 1 Enter", "EFFECT STORED(#1)"},
      {"Reset Scene 1 PB1 Reset Store Snap 2 Enter", "SNAP STORED(#2)"},
  };
  for (const auto& [keys, answer] : stores) {
    flow::KeysAnswer(console, keys, answer);
    if (::testing::Test::HasFatalFailure()) return;
  }
  flow::StoreThreeCues(console);
}

struct Step {
  const char* keys;   // as flow::Drive reads them
  const char* shows;  // the answer, or the question that waits
};

struct Road {
  const char* name;
  std::vector<Step> steps;  // the first after RESET, each next on the screen the last left
};

// The keys of a delete, its question and O.K.
std::vector<Step> Deleted(const char* keys) { return {{keys, "ARE YOU SURE?"}, {"Enter", "DELETE SUCCESSFUL"}}; }

// Each road runs on the show the roads before it left. After every step, a
// question standing included, the image taken then is one the next start
// takes; at the end a restart brings back every Qlist, cue and scene.
TEST(WarmImageRoads, EveryRoadLeavesAnImageTheNextStartTakes) {
  RigConsole console;
  StoreOneOfEveryKind(console);
  if (HasFatalFailure()) return;
  const Road roads[] = {
      // Qlists with their cues
      {"a Qlist copied", {{"Shift Show 1 Copy At 2 Enter", "QLIST STORED(#2)"}}},
      {"a Qlist moved", {{"Shift Show 2 Shift Copy At 3 Enter", "QLIST MOVED(#2)"}}},
      {"a Qlist copied over another",
       {{"Shift Show 1 Copy At 3 Enter", "ARE YOU SURE?(#3)"}, {"Enter", "QLIST STORED(#3)"}}},
      {"a Qlist's cues renumbered",
       {{"Shift Show 3 [Renumber] 1 0 Enter", "ARE YOU SURE YOU WOULD LIKE TO"}, {"Enter", "QLIST RENUMBERD(#3)"}}},
      {"a Qlist deleted with its cues", Deleted("Delete Shift Show 3 Enter")},
      // cues
      {"a cue copied", {{"Show 1 Copy 1 Enter At 5 Enter", "CUE STORED(#5.0)"}}},
      {"a cue moved", {{"Show 5 Shift Copy 1 Enter At 6 Enter", "CUE MOVED(#5.0)"}}},
      {"a cue copied over another",
       {{"Show 1 Copy 1 Enter At 6 Enter", "ARE YOU SURE?(#6.0)"}, {"Enter", "CUE STORED(#6.0)"}}},
      // Refused for a cue not stored: nothing of it stays, so the cue is
      // stored later without a question.
      {"a scene copied into a cue not stored",
       {{"Show 7 Copy Scene 1 Enter", "ERROR OCCURED"}, {"Reset Chan 4 Full Store Show 7 Enter", "CUE STORED(#7.0)"}}},
      {"cues renumbered",
       {{"Shift Show 1 Show 7 Shift [Renumber] 8 Enter", "ARE YOU SURE YOU WOULD LIKE TO"},
        {"Enter", "CUE RENUMBERD(#8.0)"}}},
      {"a cue inserted", {{"Chan 9 Full Shift Show 1 [Insert] 2 Store", "CUE STORED(#2.0)"}}},
      {"a cue stored over", {{"Chan 6 Full Store Show 6 Enter", "ARE YOU SURE?(#6.0)"}, {"Enter", "CUE STORED(#6.0)"}}},
      {"a cue deleted",
       {{"Show 6 Delete", "OBJECT IS ON PB, DELETE IT ANY WAY?"}, {"Enter", "DELETE SUCCESSFUL"}}},
      // scenes
      {"a scene copied", {{"Scene 1 Copy At 5 Enter", "SCENE STORED(#5)"}}},
      {"a scene moved over another",
       {{"Scene 5 Shift Copy At 2 Enter", "ARE YOU SURE?(#2)"}, {"Enter", "SCENE MOVED(#2)"}}},
      {"a scene updated", {{"ML 3 Full Update Scene 2 Enter", "SCENE UPDATED(#2)"}}},
      {"a scene deleted", Deleted("Delete Scene 2 Enter")},
      // chases and their steps
      {"a chase copied", {{"Chase 1 Copy At 2 Enter", "CHASE STORED(#2)"}}},
      {"a step moved over another",
       {{"Chase 2 Shift Chase 1 Shift Copy At 2 Enter 2 Enter", "ARE YOU SURE?(#2)"}, {"Enter", "STEP MOVED(#2)"}}},
      {"a scene copied into a step", {{"Copy Scene 1 At Chase 2 Shift Chase 4 Enter", "STEP STORED"}}},
      {"a step inserted", {{"Edit Chase 2 [Insert Step] 2 Chan 4 Full Store", "STEP INSERTED(#2)"}}},
      {"a chase moved", {{"Chase 2 Shift Copy At 3 Enter", "CHASE MOVED(#3)"}}},
      {"a chase deleted", Deleted("Delete Chase 3 Enter")},
      // snaps, groups, libraries, effects
      {"a snap copied", {{"Snap 2 Copy At 3 Enter", "SNAP STORED(#3)"}}},
      {"a snap moved over another",
       {{"Snap 3 Shift Copy At 2 Enter", "ARE YOU SURE?(#2)"}, {"Enter", "SNAP MOVED(#2)"}}},
      {"a group copied", {{"Group 1 Copy At 2 Enter", "GROUP STORED(#2)"}}},
      {"a group moved over another",
       {{"Group 2 Shift Copy At 1 Enter", "ARE YOU SURE?(#1)"}, {"Enter", "GROUP MOVED(#1)"}}},
      {"a library copied", {{"Edit Lib 1 Copy At 2 Enter", "LIB STORED(#2)"}}},
      {"a library moved over another",
       {{"Edit Lib 2 Shift Copy At 1 Enter", "ARE YOU SURE?(#1)"}, {"Enter", "LIB MOVED(#1)"}}},
      {"an effect copied", {{"Effect 1 Copy At 2 Enter", "EFFECT STORED(#2)"}}},
      {"an effect moved over another",
       {{"Effect 2 Shift Copy At 1 Enter", "ARE YOU SURE?(#1)"}, {"Enter", "EFFECT MOVED(#1)"}}},
      {"a snap deleted", Deleted("Delete Snap 2 Enter")},
      {"a group deleted", Deleted("Delete Group 1 Enter")},
      {"a library deleted", Deleted("Delete Focus 1 Enter")},
      {"an effect deleted", Deleted("Delete Effect 1 Enter")},
  };
  for (const Road& road : roads) {
    console.Reset();
    for (const Step& step : road.steps) {
      flow::Drive(console, step.keys);
      ASSERT_TRUE(console.WaitForText(step.shows)) << road.name << ": " << step.keys << "\n" << console.Describe();
      const std::optional<std::string> refusal = ImageRefusal(console);
      // While a question waits the road is half done: no image need be taken.
      const bool asking = console.ScreenId() == screen::kQuestion;
      ASSERT_TRUE(refusal.has_value() || asking) << road.name << ": " << step.keys << ": no image taken";
      EXPECT_EQ(refusal.value_or(""), "") << road.name << ": " << step.keys << "\n" << console.Describe();
    }
  }
  const std::string qlists = CellsAfter(console, "Shift Show");
  const std::string cues = CellsAfter(console, "Shift Show 1 Show");
  const std::string scenes = CellsAfter(console, "Scene");
  console.Restart();
  EXPECT_FALSE(ImageWasRefused(console));
  EXPECT_EQ(CellsAfter(console, "Shift Show"), qlists);
  EXPECT_EQ(CellsAfter(console, "Shift Show 1 Show"), cues);
  EXPECT_EQ(CellsAfter(console, "Scene"), scenes);
}

// Qlist 1's three cues copied to Qlist 2 and the console quit: the next
// start takes the image it wrote, with both Qlists and their cues, and GO
// plays the crossfader's first cue.
TEST(WarmImageRoads, AQlistCopiedBeforeAQuitComesBackWithItsCues) {
  RigConsole console(RigConsole::Show::kNew);
  flow::StoreThreeCues(console);
  if (HasFatalFailure()) return;
  flow::KeysAnswer(console, "Reset Shift CE Shift Show 1 Copy At 2 Enter", "QLIST STORED(#2)");
  console.Keys("Reset");
  console.Restart();
  EXPECT_FALSE(ImageWasRefused(console));
  EXPECT_EQ(CellsAfter(console, "Shift Show").substr(0, 19), "1.Qlist 2.Qlist 3. ") << console.Describe();
  EXPECT_EQ(CellsAfter(console, "Shift Show 2 Show").substr(0, 19), "1.Cue 2.Cue 3.Cue 4")
      << console.Describe();
  console.Reset();
  console.Keys("Go");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  flow::Drive(console, "Reset Shift Show 2 Show 3 [View Solo]");
  EXPECT_TRUE(console.WaitFor([&] { return console.Level(3) == 255 && console.Level(1) == 0; })) << console.Describe();
}

// A move waiting for its question when the console quits: the question ends
// unanswered, the scene stays where it was, and the next start takes the
// image.
TEST(WarmImageRoads, AMoveAskedAboutAsTheConsoleQuitsKeepsItsScene) {
  RigConsole console(RigConsole::Show::kNew);
  flow::KeysAnswer(console, "Chan 1 Full Store Scene 1 Enter", "SCENE STORED(#1)");
  flow::KeysAnswer(console, "Reset Chan 2 Full Store Scene 2 Enter", "SCENE STORED(#2)");
  flow::KeysAnswer(console, "Reset Scene 1 Shift Copy At 2 Enter", "ARE YOU SURE?(#2)");
  console.Restart();
  EXPECT_FALSE(ImageWasRefused(console));
  EXPECT_EQ(flow::SceneCells(console).substr(0, 19), "1.Scene 2.Scene 3. ") << console.Describe();
}

}  // namespace
