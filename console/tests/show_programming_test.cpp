// Programming a show from the keys as the panel sends them: cues, chases and
// scenes stored, edited and timed, checked in the stored objects, on the
// command line and in the levels the stage gets over time.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "composers/command_line_composer.h"
#include "composers/info_panels.h"
#include "console/tests/console_test_fixture.h"
#include "console/tests/console_test_rig.h"
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "features/chases/chases.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"

namespace kelvo {
namespace {

// DMX addresses of channels 1..3.
constexpr std::uint32_t kAddress[] = {10, 11, 12};

class ShowProgramming : public test::FiveChannelConsole {
 protected:
  void SetUp() override {
    system = std::make_unique<CConsoleSystem>(shell, clock);
    test::LoadConsoleRig(*system, [](CRigSetup& work) {
      for (std::uint32_t c = 0; c < 3; ++c) test::Place(work, 0, c, 0, kAddress[c]);
    });
    test::FadersUp(*system);
    test::HoldAsACommand(*system);
    core().ResizeForRig();
    EXPECT_EQ(CProgrammer::Of(core()).CreateEditorSlots(), msg::Done);
  }

  // CHAN n FULL.
  void ChannelFull(std::uint32_t n) {
    EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
    Digits(n);
    EXPECT_EQ(Key(kFnLevel, 2), msg::Done);
  }
  // STORE, the kind's key, n, ENTER from the editor.
  MessageCode StoreInto(std::uint8_t kind, std::uint32_t n) {
    EXPECT_EQ(Key(kFnStore), msg::Done);
    EXPECT_EQ(Key(kind), msg::Done);
    Digits(n);
    return Key(kFnEnter);
  }
  // Cue n of the crossfader's Qlist.
  MessageCode StoreCue(std::uint32_t n) { return StoreInto(kFnCue, n); }
  // Runs the engine for `ms` of the manual clock.
  void Run(std::uint32_t ms) { test::RunEngineHoldingTheCore(*system, clock, ms); }
  int Out(std::uint32_t channel) { return system->OutputStage().Output()[kAddress[channel - 1]]; }
  CObjectDirectory& dir() { return system->Directory(); }
  // Cell c's value in look n of `kind`, -1 when the look or the cell has none.
  int LookValue(std::uint32_t kind, std::uint32_t n, std::uint16_t c) {
    const ObjectHandle h = dir().FindObject(kind, 0, n);
    if (h == kNoHandle) return -1;
    CObjectDirectory::Entry e;
    dir().ReadEntry(h, e);
    CObjectCursor cursor(dir(), h);
    CellValue v;
    return LprRecord(cursor.Pin(), e.record_size).GetCell(c, v) == 1 ? v.value : -1;
  }
  // The name of object n of `kind`, "" for none.
  std::string Name(std::uint32_t kind, std::uint32_t n) {
    const ObjectHandle h = dir().FindObject(kind, 0, n);
    if (h == kNoHandle) return "<missing>";
    CObjectCursor cursor(dir(), h);
    const std::uint8_t* name = NamedRecord::GetName(cursor.Pin());
    if (name == nullptr) return "";
    std::uint16_t length = 0;
    std::memcpy(&length, name, 2);
    return std::string(reinterpret_cast<const char*>(name + 2), length);
  }
  // The line of `text` that begins with `label`.
  static std::string LineOf(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('\n', at) - at);
  }
  TimePairRecord SnapTimes(std::uint32_t n) {
    CObjectCursor c(dir(), dir().FindObject(CObjectDirectory::kSnap, 0, n));
    return SnapRecord(c.Pin(), SnapRecord::kFixedSize).Times();
  }
};

TEST_F(ShowProgramming, CueFadesInTheTimeSetOnTheCueTimeScreen) {
  ChannelFull(1);
  ASSERT_EQ(StoreCue(1), msg::CueStored);
  EXPECT_EQ(Key(kFnReset), msg::Done);
  ChannelFull(2);
  ASSERT_EQ(StoreCue(2), msg::CueStored);
  EXPECT_EQ(Key(kFnReset), msg::Done);
  // QLIST 1 CUE 2 TIME 6 O.K.
  EXPECT_EQ(Key(kFnQlist), msg::Done);
  Digits(1);
  EXPECT_EQ(Key(kFnCue), msg::Done);
  Digits(2);
  EXPECT_EQ(Key(kFnTime), msg::Done);
  Digits(6);
  ASSERT_EQ(Key(kFnStore), msg::CueStored);
  EXPECT_EQ(SnapTimes(PagedNumber(1, 20)).pairs[2].time, 600u);

  EXPECT_EQ(Key(kFnGo), msg::Done);
  Run(3000);
  ASSERT_EQ(Out(1), 255) << "cue 1 in the default time";
  EXPECT_EQ(Key(kFnGo), msg::Done);
  Run(3000);
  EXPECT_NEAR(Out(2), 128, 12) << "half way through six seconds";
  Run(3100);
  EXPECT_EQ(Out(2), 255);
  EXPECT_EQ(Out(1), 0);
}

// STORE CHASE 1 ENTER three times, with channel 1, 2 and 3 full in turn.
TEST_F(ShowProgramming, ThreeStoresIntoANewChaseGiveThreeStepsThatRunInOrder) {
  for (std::uint32_t channel = 1; channel <= 3; ++channel) {
    ChannelFull(channel);
    EXPECT_EQ(Key(kFnStore), msg::Done);
    EXPECT_EQ(Key(kFnChase), msg::Done);
    Digits(1);
    ASSERT_EQ(Key(kFnEnter), msg::ChaseStored) << channel;
    EXPECT_EQ(Key(kFnReset), msg::Done);
  }
  ChaseStepSet steps = CChases::Of(core()).ChaseStepsOf(1);
  EXPECT_EQ(steps.CountSteps(), 3);
  EXPECT_EQ(steps.LastStep(), 2) << "steps 1..3";

  // Chase 1 on playback 1, a step a second: each step shows its own channel.
  ASSERT_EQ(system->EntryPoints()->LoadChaseOnSlot(kFirstPotSlot, 1, pb::HowRun), msg::Done);
  std::string seen;
  for (int t = 0; t < 300 && seen.size() < 4; ++t) {
    Run(105);
    for (std::uint32_t c = 1; c <= 3; ++c) {
      const char step = static_cast<char>('0' + c);
      if (Out(c) == 255 && (seen.empty() || seen.back() != step)) seen += step;
    }
  }
  EXPECT_EQ(seen, "1231");
}

// STORE and UPDATE in the editor store into the scene EDIT or View Solo
// opened, without asking.
TEST_F(ShowProgramming, StoreInTheEditorUpdatesTheSceneBeingEdited) {
  ChannelFull(1);
  EXPECT_EQ(Key(kFnStore), msg::Done);
  EXPECT_EQ(Key(kFnScene), msg::Done);
  Digits(1);
  ASSERT_EQ(Key(kFnEnter), msg::SceneStored);
  EXPECT_EQ(Key(kFnReset), msg::Done);

  EXPECT_EQ(Key(kFnEdit), msg::Done);
  EXPECT_EQ(Key(kFnScene), msg::Done);
  Digits(1);
  EXPECT_EQ(Key(kFnEnter), msg::Done);
  ChannelFull(3);
  EXPECT_EQ(Key(kFnStore), msg::SceneStored);
  EXPECT_NE(Screen(), screen::kStore) << "no store target screen";
  EXPECT_EQ(LookValue(CObjectDirectory::kScene, 1, 0), 255);
  EXPECT_EQ(LookValue(CObjectDirectory::kScene, 1, 2), 255) << "the change is in scene 1";
  EXPECT_EQ(Key(kFnReset), msg::Done);

  EXPECT_EQ(Key(kFnScene), msg::Done);
  Digits(1);
  EXPECT_EQ(Key(kFnView, 1), msg::Done);  // View Solo
  ChannelFull(2);
  EXPECT_EQ(Key(kFnStore, 1024), msg::SceneUpdated);
  EXPECT_EQ(LookValue(CObjectDirectory::kScene, 1, 1), 255);
  EXPECT_EQ(system->Directory().FindObject(CObjectDirectory::kScene, 0, 2), kNoHandle);
}

// A cue store leaves no channel selected, as a scene store does: the next
// channel typed starts a new selection.
TEST_F(ShowProgramming, ACueStoreClearsTheSelectionAsASceneStoreDoes) {
  ChannelFull(1);
  ASSERT_EQ(StoreCue(1), msg::CueStored);
  EXPECT_EQ(CProgrammer::Of(core()).WorkingSelection()->Count(), 0u) << "channel 1 is still selected";
  EXPECT_EQ(Key(kFnReset), msg::Done);
  ChannelFull(2);
  ASSERT_EQ(StoreCue(2), msg::CueStored);
  EXPECT_EQ(LookValue(CObjectDirectory::kScene, PagedNumber(1, 20), 0), -1);
  EXPECT_EQ(LookValue(CObjectDirectory::kScene, PagedNumber(1, 20), 1), 255);
}

// SCENE 1 TEXT "Front wash" O.K. names scene 1 only: neither the next
// scene stored nor snap 0, captured as a save captures it, takes the name.
TEST_F(ShowProgramming, ASceneNameStaysWithTheScene) {
  ChannelFull(1);
  ASSERT_EQ(StoreInto(kFnScene, 1), msg::SceneStored);
  EXPECT_EQ(Key(kFnReset), msg::Done);
  EXPECT_EQ(Key(kFnScene), msg::Done);
  Digits(1);
  EXPECT_EQ(Key(kFnText), msg::Done);
  for (char c : std::string("Front wash")) EXPECT_EQ(Key(kFnCharacter, static_cast<std::uint8_t>(c)), msg::Done);
  EXPECT_EQ(Key(kFnStore), msg::SceneStored);  // O.K.
  ASSERT_EQ(Name(CObjectDirectory::kScene, 1), "Front wash");
  EXPECT_EQ(Key(kFnReset), msg::Done);

  ChannelFull(2);
  ASSERT_EQ(StoreInto(kFnScene, 2), msg::SceneStored);
  EXPECT_EQ(Name(CObjectDirectory::kScene, 2), "");
  EXPECT_EQ(CObjects::Of(core()).CaptureSnap(0), msg::SnapStored);
  EXPECT_EQ(Name(CObjectDirectory::kSnap, 0), "");
  EXPECT_EQ(Name(CObjectDirectory::kScene, 1), "Front wash");
}

// The step a store made is the look under edit afterwards, with its own
// name and times.
TEST_F(ShowProgramming, AStoredStepIsOpenedAgainForEdit) {
  ChannelFull(1);
  ASSERT_EQ(StoreInto(kFnChase, 1), msg::ChaseStored);
  EXPECT_EQ(Key(kFnReset), msg::Done);
  ChannelFull(2);
  ASSERT_EQ(StoreInto(kFnChase, 1), msg::ChaseStored);  // step 2
  EXPECT_EQ(CObjects::Of(core()).LookUnderEdit().Handle, dir().FindObject(CObjectDirectory::kChaseStep, 0, PagedNumber(1, 2)));
}

// On the step time screen the marked field is the one a typed time goes
// into; O.K. stores it into the step and leaves nothing typed behind.
TEST_F(ShowProgramming, StepTimeScreenTypesIntoTheMarkedFieldAndStoresIt) {
  ChannelFull(1);
  ASSERT_EQ(StoreInto(kFnChase, 1), msg::ChaseStored);
  EXPECT_EQ(Key(kFnReset), msg::Done);
  OnScreen(screen::kChaseStep, 2, 1);  // the step screen of chase 1, step 1 chosen
  core().Path.ObjectTypes[2] = 7;
  core().Path.ObjectNumbers[2] = 1;
  core().Path.CurrentLevel = 2;
  core().Path.LastObjectLevel = 2;
  EXPECT_EQ(Key(kFnTime), msg::Done);
  ASSERT_EQ(Screen(), screen::kStepTimes);
  Digits(40);  // 40 s
  core().InfoText.Clear();
  CInfoPanels::Of(core()).ShowBankTimeEditor();
  const std::string table = core().InfoText.c_str();
  const std::string overall = LineOf(table, "Overall");
  EXPECT_NE(overall.find("\x88"), std::string::npos) << table;
  EXPECT_NE(overall.find("0:40.0"), std::string::npos) << table;
  EXPECT_EQ(LineOf(table, "Focus").find("0:40.0"), std::string::npos) << table;

  EXPECT_EQ(Key(kFnStore), msg::StepStored);  // O.K.
  EXPECT_EQ(Screen(), screen::kChaseStep);
  CCommandLineComposer::Of(core()).ComposeCommandLine();
  EXPECT_EQ(std::string(core().Screen.CommandLine.Text()).find("40"), std::string::npos) << core().Screen.CommandLine.Text();
  CObjectCursor step(dir(), dir().FindObject(CObjectDirectory::kChaseStep, 0, PagedNumber(1, 1)));
  EXPECT_EQ(LprRecord(step.Pin(), lpr::kFixedSize).Time(2), 4000u);
}

}  // namespace
}  // namespace kelvo
