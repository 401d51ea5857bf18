// The keys that select fixtures on the editor screens: the U-keys as
// fixture numbers, the typed number and THRU, NEXT, PREV, PLUS and MINUS,
// and the stepping through a selection under HIGHLIGHT, LOWLIGHT and
// Rem. Dim; one row a key, pressed on the moving-light rig and read on the
// spots' levels and the LCD.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using Effect = std::function<bool(Console&)>;
using flow::RigAddress;

const auto Dimmers = flow::SpotDimmers;

// The spot that HIGHLIGHT stepped to shows its beam at home (iris 255);
// the others of the selection do not.
Effect StandsOut(int spot) {
  return [=](Console& c) {
    return c.WaitFor([&] {
      for (int s = 1; s <= flow::kRigSpots; ++s)
        if ((c.Level(RigAddress(s, flow::kIris)) == 255) != (s == spot)) return false;
      return true;
    });
  };
}

TEST(FixtureSelectionKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      // The typed number is taken by the next key that is not a number key.
      {"a typed spot number is taken by FULL", nullptr, "ML 2 Full", Dimmers({0, 255, 0, 0})},
      {"a typed range is taken by FULL", nullptr, "ML 1 Thru 3 Full", Dimmers({255, 255, 255, 0})},
      {"a range typed downwards ends on its last number: NEXT steps on from spot 1", nullptr, "ML 3 Thru 1 Next Full",
       Dimmers({0, 255, 0, 0})},
      {"a typed number past the rig's spots selects nothing", nullptr, "ML 7 Full",
       flow::Says("NO SELECTION EXISTS")},

      // NEXT, PREV, PLUS and MINUS.
      {"NEXT steps the selection to the next spot", nullptr, "ML 2 Next Full", Dimmers({0, 0, 255, 0})},
      {"PREV steps the selection to the previous spot", nullptr, "ML 2 Prev Full", Dimmers({255, 0, 0, 0})},
      {"NEXT on the last spot wraps to the first", nullptr, "ML 4 Next Full", Dimmers({255, 0, 0, 0})},
      {"PREV on the first spot wraps to the last", nullptr, "ML 1 Prev Full", Dimmers({0, 0, 0, 255})},
      {"SHIFT + NEXT adds the next spot to the selection", nullptr, "ML 1 Shift Next Full", Dimmers({255, 255, 0, 0})},
      {"NEXT with nothing selected answers NO SELECTION EXISTS", nullptr, "ML Next",
       flow::Says("NO SELECTION EXISTS")},
      {"PLUS: the next number adds to the selection", nullptr, "ML 1 Plus 3 Full", Dimmers({255, 0, 255, 0})},
      {"MINUS: the next number leaves the selection", nullptr, "ML 1 Thru 4 Minus 2 Full", Dimmers({255, 0, 255, 255})},
      {"PLUS after MINUS: the numbers add again", nullptr, "ML 1 Thru 3 Minus 2 Plus 4 Full",
       Dimmers({255, 0, 255, 255})},

      // HIGHLIGHT, LOWLIGHT and Rem. Dim step through the selection.
      {"NEXT under HIGHLIGHT: the next spot of the selection stands out", nullptr, "ML 1 Thru 3 [Highlight] Next",
       StandsOut(2)},
      {"NEXT twice under HIGHLIGHT: the spot after it", nullptr, "ML 1 Thru 3 [Highlight] Next Next", StandsOut(3)},
      {"PREV under HIGHLIGHT from the first: the selection's last spot", nullptr, "ML 1 Thru 3 [Highlight] Next Prev Prev",
       StandsOut(3)},
      // LOWLIGHT gives the spot stepped to the same beam home as the rest of
      // the selection: the step shows in no level on this rig.
      {"NEXT under LOWLIGHT steps on without leaving the lowlight", nullptr, "ML 1 Thru 3 Shift [Lowlight] Next",
       [](Console& c) {
         return c.ScreenId() == screen::kFlashAndHighlight && c.WaitForText("2.LoLt") && !c.Shows("NO SELECTION");
       }},
      {"NEXT on the Rem. Dim screen steps to the next spot whose level Rem. Dim holds", nullptr,
       "ML 1 Thru 3 Full ML 1 Thru 3 [Rem. Dim] Focus W1-3 Next",
       [](Console& c) { return !c.Shows("NO SELECTION EXISTS") && c.ScreenId() == screen::kRemDim; }},

      // The U-keys as fixture numbers (fader page 3).
      {"a U-key selects its spot", flow::UKeysAsNumberKeys, "ML U2 Full", Dimmers({0, 255, 0, 0})},
      {"a selected spot's U-key again takes it out", nullptr, "ML U2 U3 U2 Full", Dimmers({0, 0, 255, 0})},
      {"SHIFT + a U-key selects from the spot after the last selected through it", nullptr, "ML U1 Shift U4 Full",
       Dimmers({255, 255, 255, 255})},
      {"a U-key past the rig's spots answers ILLEGAL FIXTURE", nullptr, "ML U5",
       flow::Says("ILLEGAL FIXTURE")},
      {"a U-key with no set chosen", nullptr, "", nullptr,
       "the editor is entered with a set chosen; no screen that takes the U-keys as fixtures stays without one"},
      {"a U-key on the park screen selects its spot", nullptr, "Park ML U2", flow::CommandShows("> Spot 2")},
      {"SHIFT + a U-key on the park screen selects the range", nullptr, "Park ML U1 Shift U3",
       flow::CommandShows("> Spot 1, 3 2")},

      // Object numbers on the object screens.
      {"a typed group number then a key of the group screen: the group is applied", nullptr, "Group 1 Full",
       Dimmers({0, 255, 255, 0})},
      {"a typed group number then ENTER: the group is selected", nullptr, "Group 1 Enter Full",
       Dimmers({0, 255, 255, 0})},
  };
  flow::RunKeyTableOnNewConsole(rows, [](Console& c) {
    flow::RigReady(c);
    flow::KeysAnswer(c, "Reset ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
  });
}

}  // namespace
