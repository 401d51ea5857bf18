// The fixture selection keys on a console core over a small rig: number
// keys, NEXT, PREV, PLUS and MINUS and typed numbers make the selection.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "features/programmer/programmer.h"
#include "screens/tests/panel_keys_fixture.h"

namespace {

TEST_F(PanelKeys, SelectionSequences) {
  struct Case {
    const char* name;
    std::function<void(PanelKeys&)> keys;
    std::vector<std::uint32_t> selected;
  };
  const std::vector<Case> cases = {
      {"number keys add", [](PanelKeys& t) { t.Key(kFnUKey, 2); t.Key(kFnUKey, 4); }, {2, 4}},
      {"a second press removes",
       [](PanelKeys& t) { t.Key(kFnUKey, 2); t.Key(kFnUKey, 4); t.Key(kFnUKey, 2); }, {4}},
      {"SHIFT selects on from the one after the last",
       [](PanelKeys& t) {
         t.Key(kFnUKey, 1);
         t.core->Keys->SetShift(true);
         CProgrammer::Of(*t.core).SelectFixturesByKey(5, true, true);
         t.core->Keys->SetShift(false);
       },
       {1, 5, 4, 3, 2}},
      {"MINUS removes until PLUS",
       [](PanelKeys& t) {
         t.Key(kFnUKey, 1); t.Key(kFnUKey, 2); t.Key(kFnUKey, 3);
         t.Key(kFnPrevNext, 3);
         t.Digit(2);
         t.Key(kFnPrevNext, 2);  // PLUS takes the typed number out first
         t.Digit(5);
         t.Key(kFnLevel, 2);
       },
       {1, 3, 5}},
      {"a typed number", [](PanelKeys& t) { t.Digit(3); t.Key(kFnLevel, 2); }, {3}},
      {"a typed THRU range downwards",
       [](PanelKeys& t) { t.Digit(5); t.Key(kFnKeypad, 75); t.Digit(2); t.Key(kFnLevel, 2); },
       {5, 4, 3, 2}},
      {"NEXT wraps to the first of the set",
       [](PanelKeys& t) { t.Key(kFnUKey, 6); t.Key(kFnPrevNext, 1); }, {1}},
      {"PREV wraps to the last of the set",
       [](PanelKeys& t) { t.Key(kFnUKey, 1); t.Key(kFnPrevNext, 0); }, {6}},
      {"NEXT with SHIFT adds",
       [](PanelKeys& t) {
         t.Key(kFnUKey, 2);
         t.core->Keys->SetShift(true);
         InputEvent next{kFnPrevNext, 1, 0, event_flags::kKeyEvent};
         CProgrammer::Of(*t.core).OnFixtureStepKey(&next);
         t.core->Keys->SetShift(false);
       },
       {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core->ClearSelection(0);
    Key(kFnSelectionKind, 0);
    c.keys(*this);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_FALSE(core->Editor.Selection->RemoveMode());
  }
}


TEST_F(PanelKeys, NumberKeysNeedASetAndAFixture) {
  EXPECT_EQ(CProgrammer::Of(*core).SelectFixturesByKey(1, true, true), msg::NoSelection);
  Key(kFnSelectionKind, 1);
  EXPECT_EQ(CProgrammer::Of(*core).SelectFixturesByKey(2, true, true), msg::IllegalFixture) << "spot 2 is empty";
  EXPECT_EQ(CProgrammer::Of(*core).SelectFixturesByKey(1, true, true), msg::Done);
  EXPECT_EQ(Selected(), (std::vector<std::uint32_t>{101}));
  // The fixture's parameters went onto the wheels.
  EXPECT_TRUE(core->WheelPages.IsPlaced(5));
}

}  // namespace
