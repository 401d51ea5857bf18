// COPY's sources: the kind screen, and in the parameter editor the source
// screens that bring a scene's or a chase step's cells of the selected
// fixtures into the programmer; the grab screens hand cells between the
// programmer's two banks.
#include <gtest/gtest.h>

#include <string>

#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/object_transfer/object_transfer.h"
#include "show_data/object_directory.h"
#include "features/programmer/tests/programmer_test_access.h"

namespace kelvo {
namespace {

class ParameterSources : public test::FiveChannels<test::PlayingConsole> {
 protected:
  void SetUp() override {
    FiveChannels::SetUp();
    // Three channels: two to select, one left out.
    test::LoadConsoleRig(*system, [](CRigSetup& work) {
      for (std::uint32_t k = 0; k < 3; ++k) test::Place(work, 0, k, 0, 5 + k);
    });
    core().ResizeForRig();
    test::StoreConsoleScene(*system, 5, {100, 110, 120});
    test::StoreConsoleScene(*system, 6, {60, 61, 62});
    ASSERT_NE(CObjects::Of(core()).CreateChase(3), kNoHandle);
    ASSERT_EQ(CObjectTransfer::Of(core()).CopySceneToStep(6, 3, 2), msg::StepStored);
  }
  MessageCode Key(std::uint8_t code, std::uint32_t argument = 0) {
    core().Display.MessageNumber = msg::Done.value;
    InputEvent e{code, argument, 0, event_flags::kKeyEvent};
    core().DispatchInputEvent(&e);
    return MessageCode{core().Display.MessageNumber};
  }
  // COPY of the parameter editor: the grab from the stage.
  void CopyKey() {
    InputEvent copy{kFnCopy, 0, 0, event_flags::kKeyEvent};
    EXPECT_EQ(CProgrammer::Of(core()).OnCopyKeyInParameterEditor(&copy), msg::Done);
  }
  // The grab from the stage that COPY opens, with channels 1 and 2 selected.
  void OnCopyScreen() {
    core().GoToMode(screen::kMain, 0, 1);
    CopyKey();
    EXPECT_EQ(CProgrammer::Of(core()).WorkingSelection()->Select(0), msg::Done);
    EXPECT_EQ(CProgrammer::Of(core()).WorkingSelection()->Select(1), msg::Done);
  }
  screen::Id Screen() { return core().Modes.CurrentMode.load(); }
  std::uint16_t Programmer(std::uint16_t cell) { return CProgrammer::Of(core()).BlindAwareBank()[cell].value; }
};

TEST_F(ParameterSources, SourcesComeIntoTheSelectedFixtures) {
  struct Row {
    const char* what;
    std::vector<std::pair<std::uint8_t, std::uint32_t>> keys;
    MessageCode last_message;
    screen::Id screen_after;
    std::uint16_t channel1, channel3;
  } rows[] = {
      {"scene by its number key", {{kFnScene, 0}, {kFnUKey, 5}}, msg::Done, screen::kParameterEditor, 100, 0},
      {"scene typed, then ENTER", {{kFnScene, 0}, {kFnKeypad, 66}, {kFnEnter, 0}}, msg::Done, screen::kParameterEditor, 100, 0},
      {"a scene that does not exist", {{kFnScene, 0}, {kFnUKey, 9}}, msg::RecordNotFound, screen::kExchangeScene, 0, 0},
      {"a chase, then its step", {{kFnChase, 0}, {kFnUKey, 3}, {kFnUKey, 2}}, msg::Done, screen::kParameterEditor, 60, 0},
      {"a chase that does not exist", {{kFnChase, 0}, {kFnUKey, 4}}, msg::RecordNotFound, screen::kExchangeChase, 0, 0},
      {"a step the chase lacks", {{kFnChase, 0}, {kFnUKey, 3}, {kFnUKey, 7}}, msg::RecordNotFound, screen::kExchangeStep, 0, 0},
      {"BACK from the scene prompt", {{kFnScene, 0}, {kFnBack, 0}}, msg::Done, screen::kParameterEditor, 0, 0},
      {"BACK on the copy screen itself", {{kFnBack, 0}}, msg::Done, screen::kParameterEditor, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    OnCopyScreen();
    MessageCode m = msg::Done;
    for (const auto& [code, argument] : r.keys) m = Key(code, argument);
    EXPECT_EQ(m, r.last_message);
    EXPECT_EQ(Screen(), r.screen_after);
    EXPECT_EQ(Programmer(0), r.channel1);
    EXPECT_EQ(Programmer(2), r.channel3);  // not selected: never taken
    if (r.screen_after == screen::kParameterEditor) {
      EXPECT_EQ(ProgrammerTestAccess::Grab(CProgrammer::Of(core())).Mode, 0u);
    }
  }
}

// COPY, then the kind: the screen that collects the sources of that kind.
TEST_F(ParameterSources, CopyKindsOpenTheirSourceScreens) {
  const std::pair<std::uint8_t, screen::Id> rows[] = {
      {kFnScene, screen::kScene}, {kFnChase, screen::kChase}, {kFnSnap, screen::kSnap}, {kFnGroup, screen::kGroup}, {kFnEffect, screen::kEffectStoreOptions}, {kFnLib, screen::kLibrary}, {kFnQlist, screen::kQlist},
  };
  for (const auto& [key, screen] : rows) {
    SCOPED_TRACE(screen);
    core().GoToMode(screen::kMain, 0, 1);
    EXPECT_EQ(Key(kFnCopy), msg::Done);
    ASSERT_EQ(Screen(), screen::kCopyMoveExchangeSource);
    EXPECT_EQ(Key(key), msg::Done);
    EXPECT_EQ(Screen(), screen);
  }
}

TEST_F(ParameterSources, NothingSelectedTakesNothing) {
  OnCopyScreen();
  CProgrammer::Of(core()).WorkingSelection()->Clear(false);
  EXPECT_EQ(Key(kFnScene), msg::Done);
  EXPECT_EQ(Key(kFnUKey, 5), msg::NoSelection);
  EXPECT_EQ(Screen(), screen::kExchangeScene);
}

TEST_F(ParameterSources, GrabScreensCopyBetweenTheBanks) {
  CProgrammer& p = CProgrammer::Of(core());
  p.BankA()[0].value = 11;
  p.BankA()[1].value = 12;
  EXPECT_EQ(p.WorkingSelection()->Select(0), msg::Done);
  // ENTER on the grab from the stage puts the selected fixtures' cells live.
  CopyKey();
  EXPECT_EQ(Key(kFnEnter), msg::Done);
  EXPECT_EQ(p.BankB()[0].value, 11);
  EXPECT_EQ(p.BankB()[1].value, 0);

  // Every cell bank B holds goes blind, the selection aside; A keeps the rest.
  p.BankA().Clear();
  p.BankA()[1].value = 12;
  p.BankB().Clear();
  p.BankB()[2].value = 40;
  p.EditorCopyBlind(0);
  EXPECT_EQ(p.BankA()[2].value, 40);
  EXPECT_EQ(p.BankA()[1].value, 12);
}

}  // namespace
}  // namespace kelvo
