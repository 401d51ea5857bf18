// COPY and MOVE walked on the moving-light rig after the states a user leaves
// behind. The target is the number typed after AT, whatever was typed on the
// target prompt before it and whatever the user did last, and the answer
// names it as the whole number it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::Digits;
using flow::FlowConsole;
using flow::KeysAnswer;
using flow::WalkState;

// `pattern` with {t} and {u} put in: as keypad keys, or as the LCD writes them.
std::string Fill(std::string pattern, int t, int u, bool keys) {
  for (const auto& [mark, n] : {std::pair<std::string, int>{"{t}", t}, {"{u}", u}}) {
    for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark))
      pattern.replace(at, mark.size(), keys ? Digits(n) : std::to_string(n));
  }
  return pattern;
}

// Group 1 holds spots 2 and 3; scene 1, chase 1 with step 3, focus
// library 1, effect 1, snap 2 and cue 1 of Qlist 1 (which the store loads
// on the crossfader) are stored.
void PrepareCopyWalk(FlowConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
  if (::testing::Test::HasFatalFailure()) return;
  KeysAnswer(console, "ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
  KeysAnswer(console, "Reset ML 1 Full Store Scene 1 Enter", "SCENE STORED(#1)");
  KeysAnswer(console, "Reset ML 1 Full Store Chase 1 Enter", "CHASE STORED(#1)");
  KeysAnswer(console, "Reset ML 2 Full Store Chase 1 Shift Chase 3 Enter", "STEP STORED(#3)");
  KeysAnswer(console, "Reset ML 4 Full Store Lib Focus 1 Enter", "LIB STORED(#1)");
  KeysAnswer(console, "Reset ML 1 Full Effect 4 9 Enter Store Effect 1 Enter", "EFFECT STORED(#1)");
  KeysAnswer(console, "Reset Scene 1 PB1 Reset Store Snap 2 Enter", "SNAP STORED(#2)");
  KeysAnswer(console, "Reset Chan 1 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  console.Keys("Reset");
}

// The first lines of the Qlist screen's cells 1, 2, 3, 7 and 8.
std::vector<std::string> QlistCells(const FlowConsole& console) {
  std::vector<std::string> out;
  for (const char* n : {"1.", "2.", "3.", "7.", "8."}) {
    for (const flow::LcdCell& cell : console.Screen().Cells()) {
      const std::string first = cell.text.substr(0, cell.text.find('\n'));
      if (first.rfind(n, 0) == 0) out.push_back(first);
    }
  }
  return out;
}

struct Road {
  const char* keys;    // {t}: this road's target, {u}: the one of the road before
  const char* answer;
};

// The group road of the walk: after a group recall COPY copies the group
// recalled at once, so the digits of "Copy Group 1 At 1 n" are typed on the
// target prompt, 1 before AT and n after it. The scene roads type a number
// on the prompt before AT, or none. A cue stored last leaves its answer in
// tenths; the copies after it name whole numbers.
TEST(RigCopyWalk, TheTargetIsTheNumberTypedAfterAtAfterEachState) {
  FlowConsole console;
  PrepareCopyWalk(console);
  if (HasFatalFailure()) return;
  int cue = 1;
  const WalkState states[] = {
      {"RESET", [](FlowConsole&) {}},
      {"group recalled", [](FlowConsole& c) { c.Keys("Group 1 Enter"); }},
      {"scene recalled", [](FlowConsole& c) { c.Keys("Scene 1 Enter"); }},
      {"cue stored",
       [&cue](FlowConsole& c) {
         ++cue;
         KeysAnswer(c, "Chan 1 Full Store Show " + Digits(cue) + " Enter", "CUE STORED(#" + std::to_string(cue) + ".0)");
       }},
  };
  const Road roads[] = {
      {"Copy Group 1 At {t} Enter", "GROUP STORED(#{t})"},
      {"Group 1 Copy 5 At {t} Enter", "GROUP STORED(#{t})"},
      {"Group {u} Shift Copy 5 At {t} Enter", "GROUP MOVED(#{t})"},
      {"Scene 1 Copy At {t} Enter", "SCENE STORED(#{t})"},
      {"Scene 1 Copy 5 At {t} Enter", "SCENE STORED(#{t})"},
      {"Scene {u} Shift Copy 5 At {t} Enter", "SCENE MOVED(#{t})"},
  };
  for (int s = 0; s < static_cast<int>(std::size(states)); ++s) {
    for (int r = 0; r < static_cast<int>(std::size(roads)); ++r) {
      const int t = 10 * (r + 1) + s, u = t - 10;
      console.Keys("Reset");
      states[s].leave(console);
      if (HasFatalFailure()) return;
      const std::string keys = Fill(roads[r].keys, t, u, true);
      console.Keys(keys);
      EXPECT_TRUE(console.WaitForText(Fill(roads[r].answer, t, u, false)))
          << states[s].name << ": " << keys << "\n" << console.Describe();
    }
  }
  EXPECT_EQ(console.Quit(), 0);
}

struct Kind {
  const char* name;
  const char* recall;
  Road copy;  // the copy of the stored object to {t}, a number typed before AT
  Road move;  // that copy moved on to {u}, a number typed before AT
  int first;  // the first target {t}
  int gap;    // {u} is {t} + gap
};

// Each kind copied, and the copy moved on, with a number typed on the target
// prompt before AT, after RESET and after a recall of the kind. The Qlist
// roads name their Qlist before AT on the Qlist screen, which a Qlist on the
// crossfader opens with that Qlist chosen; a move answers with the Qlist it
// took away, so the Qlist screen shows where it went.
TEST(RigCopyWalk, EachKindCopiesAndMovesToTheNumberTypedAfterAt) {
  FlowConsole console;
  PrepareCopyWalk(console);
  if (HasFatalFailure()) return;
  const Kind kinds[] = {
      {"scene", "Scene 1 Enter", {"Scene 1 Copy 5 At {t} Enter", "SCENE STORED(#{t})"},
       {"Scene {t} Shift Copy 5 At {u} Enter", "SCENE MOVED(#{u})"}, 11, 10},
      {"chase", "Chase 1 Enter", {"Chase 1 Copy 5 At {t} Enter", "CHASE STORED(#{t})"},
       {"Chase {t} Shift Copy 5 At {u} Enter", "CHASE MOVED(#{u})"}, 11, 10},
      {"library", "ML 1 Thru 4 Focus Lib 1 Enter", {"Edit Lib 1 Copy 5 At {t} Enter", "LIB STORED(#{t})"},
       {"Edit Lib {t} Shift Copy 5 At {u} Enter", "LIB MOVED(#{u})"}, 11, 10},
      // An effect recalled leaves the effects editor open, which takes EFFECT
      // itself; the walk recalls one and leaves that editor with RESET first.
      {"effect", "ML 1 Thru 4 Effect 1 Enter Reset", {"Effect 1 Copy 5 At {t} Enter", "EFFECT STORED(#{t})"},
       {"Effect {t} Shift Copy 5 At {u} Enter", "EFFECT MOVED(#{u})"}, 11, 10},
      {"snap", "Snap 2 Enter", {"Snap 2 Copy 5 At {t} Enter", "SNAP STORED(#{t})"},
       {"Snap {t} Shift Copy 5 At {u} Enter", "SNAP MOVED(#{u})"}, 11, 10},
      {"step", "Chase 1 Shift Chase 3 Enter",
       {"Chase 1 Shift Chase 3 Copy 5 At 1 Enter {t} Enter", "STEP STORED(#{t})"},
       {"Chase 1 Shift Chase {t} Shift Copy 5 At 1 Enter {u} Enter", "STEP MOVED(#{u})"}, 11, 10},
      {"Qlist", "Shift Show 1 Enter", {"Copy Shift Show 1 At {t} Enter", "QLIST STORED(#{t})"},
       {"Shift Copy Shift Show {t} At {u} Enter", "QLIST MOVED(#{t})"}, 2, 5},
  };
  for (const Kind& kind : kinds) {
    for (int s = 0; s < 2; ++s) {
      const int t = kind.first + s, u = t + kind.gap;
      for (const Road& road : {kind.copy, kind.move}) {
        console.Keys(s == 0 ? "Reset" : std::string("Reset ") + kind.recall);
        const std::string keys = Fill(road.keys, t, u, true);
        console.Keys(keys);
        EXPECT_TRUE(console.WaitForText(Fill(road.answer, t, u, false)))
            << kind.name << (s == 0 ? " after RESET: " : " recalled: ") << keys << "\n" << console.Describe();
      }
    }
  }
  // Qlists 2 and 3 went on to 7 and 8; Qlist 1 stayed.
  console.Keys("Reset Shift Show");
  EXPECT_TRUE(console.WaitFor([&] {
    return QlistCells(console) == std::vector<std::string>{"1.Qlist", "2.", "3.", "7.Qlist", "8.Qlist"};
  })) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
