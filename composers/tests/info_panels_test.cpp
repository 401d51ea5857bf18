// The info panels, the time tables and the object prompts read the console
// as it stands: their texts for a known state.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "composers/info_panels.h"
#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "features/cues/cues.h"
#include "features/io/io.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "renderer/display_page.h"
#include "show_data/chase_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "features/cues/tests/cues_test_access.h"
#include "features/store/tests/store_test_access.h"

namespace kelvo {
namespace {

// Checks the text that CInfoPanels and CObjects write into the core's InfoText for known console
// states: fade times, the settings panels, the cue and bank time tables, and the object prompts.
// The InfoPanels fixture runs over a playing console with five channels. Each helper clears
// InfoText, calls one method (a panel through a member pointer, or FormatFadeTime) and returns
// what was written, so each check sees only that call's output. ObjectPrompts moves to the scene
// screen and adds a helper that files a chase record in the directory.
class InfoPanels : public test::FiveChannels<test::PlayingConsole> {
 protected:
  std::string Panel(void (CInfoPanels::*show)()) {
    core().InfoText.Clear();
    (CInfoPanels::Of(core()).*show)();
    return std::string(core().InfoText.Text());
  }
  std::string FadeTime(std::uint32_t value, std::size_t width) {
    core().InfoText.Clear();
    CInfoPanels::Of(core()).FormatFadeTime(value, width);
    return std::string(core().InfoText.Text());
  }
};

// The panels end with the help entry from its sixth character on, so the first five characters are
// dropped before comparing.
std::string HelpBody(std::size_t entry) { return std::string(HelpTexts[entry]).substr(5); }

TEST_F(InfoPanels, FadeTimesAsTheTimeTablesWriteThem) {
  struct Case {
    std::uint32_t value;
    std::size_t width;
    const char* text;
  };
  // Values are hundredths of a second: 150 reads 0:01.5 and 6000 reads 1:00.0. Both 0 and 1 read
  // "Cut", 0xFFFFFFFE reads "Infinite" and 0xFFFFFFFF reads "---". Minutes run past 59 with no
  // hours field (366000 reads 61:00.0), and width 4 drops the tenths (150 reads 0:01).
  const Case cases[] = {
      {0, 8, "Cut"},           {1, 8, "Cut"},          {150, 8, "0:01.5"}, {6000, 8, "1:00.0"},
      {0xFFFFFFFE, 8, "Infinite"}, {0xFFFFFFFF, 8, "---"}, {150, 4, "0:01"},  {366000, 8, "61:00.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FadeTime(c.value, c.width), c.text) << c.value << " in " << c.width;
}

TEST_F(InfoPanels, SettingsPanelsForAKnownState) {
  ShowHeader& header = system->Header();
  // The MIDI channel and offset and the SMPTE frames are set here and show in their panels. The
  // sound-to-light values are the ones the playing console starts with.
  header.Midi_Chan = 3;
  header.Midi_Ofst = 40;
  header.SMPTE_Frames = 25;
  EXPECT_EQ(Panel(&CInfoPanels::ShowMidiSettings),
            "Midi Settings:\n\n\nChannel:  3\nOffset:   40\n\n" + HelpBody(185));
  EXPECT_EQ(Panel(&CInfoPanels::ShowSmpteSettings), "\nSMPTE Frames: 25\n\n" + HelpBody(177));
  EXPECT_EQ(Panel(&CInfoPanels::ShowSoundToLightSettings),
            "Sound to light Settings:\n\n\nF:        50\nQ:        100\nT:        1");
  EXPECT_EQ(Panel(&CInfoPanels::ShowSettingsMenu),
            "Settings Menu :\n\nCurrent User - Programmer\nSecond DMX Port Enabled.");
  EXPECT_EQ(Panel(&CInfoPanels::ShowDiagInfo), "Press [SETUP] to exit Diag mode.\n\nMAC Address : \n");

  // The port being edited is screen 148's sub-mode.
  core().GoToMode(screen::kEthernet, 1, 1);
  // Sub-mode 1 edits the second port, so the new 17 lands on "VC Port 2". The \x88 byte before it
  // marks the field being edited.
  EXPECT_EQ(CIo::Of(core()).SetEditedPort(17), msg::Done);
  EXPECT_EQ(Panel(&CInfoPanels::ShowNetworkSettings),
            "Network Settings:\n\nVC Port 1:1\nVC Port 2:\x88" "17\nVC Port 3:3\nVC Port 4:4");
  // Art-Net switched on whose port could not be bound says so, and only then.
  bool failed = true;
  // The hook is read at each compose, so flipping `failed` changes the next panel. The message
  // appears only with the Art-Net flag on and the hook answering true; the two checks after it
  // cover the other cases.
  core().Services.Hooks.ArtNetBindFailed = [&] { return failed; };
  header.SetFlag(SystemFlag::ArtNet, true);
  EXPECT_EQ(Panel(&CInfoPanels::ShowNetworkSettings),
            "Network Settings:\n\nVC Port 1:1\nVC Port 2:\x88" "17\nVC Port 3:3\nVC Port 4:4"
            "\n\nArt-Net off: UDP port cannot be bound");
  failed = false;
  EXPECT_EQ(Panel(&CInfoPanels::ShowNetworkSettings).find("Art-Net"), std::string::npos);
  header.SetFlag(SystemFlag::ArtNet, false);
  failed = true;
  EXPECT_EQ(Panel(&CInfoPanels::ShowNetworkSettings).find("Art-Net"), std::string::npos);

  // The versions panel is checked only by its start, one fixed middle piece and its last two
  // characters.
  const std::string versions = Panel(&CInfoPanels::ShowVersions);
  EXPECT_EQ(versions.rfind("Versions:\nSW: 10.6R1      ", 0), 0u) << versions;
  EXPECT_NE(versions.find("\n_______________________________\nFree Memory: \n Flash Memory:  HDD\n Show Memory: "),
            std::string::npos)
      << versions;
  EXPECT_EQ(versions.substr(versions.size() - 2), "%)");
}

TEST_F(InfoPanels, TimeTablesMarkTheEditedField) {
  // Each pair is fade then delay. Pairs 2, 1, 3, 4 and 5 fill the rows In, Out, Focus, Color and
  // Beam, and pair 0 fills Follow, which has only a fade. kNone32 reads "---", while both 0 and 1
  // read "Cut".
  TimePair* cue = CuesTestAccess::SnapEditor(CCues::Of(core())).SnapTimes;
  cue[0] = {500, kNone32};    // follow
  cue[1] = {200, kNone32};    // out
  cue[2] = {150, 100};        // in
  cue[3] = {kNone32, kNone32};
  cue[4] = {6000, 0};
  cue[5] = {kNone32, 1};
  core().Path.ObjectNumbers[2] = 1;                 // a cue on the cue level
  // Key 24 marks the in delay, so \x88 stands before its 0:01.0. The marker takes one column of
  // the padding, which keeps the columns aligned.
  ASSERT_EQ(CCues::Of(core()).CueTimeKey(24), msg::Done);  // "Delay": the cue's in delay
  EXPECT_EQ(Panel(&CInfoPanels::ShowCueTimeEditor),
            "            Fade     Delay\n"
            "In          0:01.5   \x88" "0:01.0\n"
            "Out         0:02.0   ---\n"
            "Focus       ---      ---\n"
            "Color       1:00.0   Cut\n"
            "Beam        ---      Cut\n"
            "Follow      0:05.0\n"
            "SMPTE       ---");

  // On the step time screen the bank chosen: its row's field is the one
  // marked. Pair 2 is the overall fade, 3..5 the banks'.
  TimePair* scene = StoreTestAccess::State(CStore::Of(core())).EditorTimes;
  // Pair 2 fills the Overall row, and pairs 3..5 fill Focus, Color and Beam after a blank row.
  // With bank 1 and time kind 2 the marked field is Color's fade, so its padding loses one space
  // to the marker.
  scene[2] = {300, kNone32};
  scene[3] = {kNone32, kNone32};
  scene[4] = {100, kNone32};
  scene[5] = {kNone32, kNone32};
  core().GoToMode(screen::kStepTimes, 0, 1);
  core().Path.SelectedLibraryBank = 1;
  CProgrammer::Of(core()).SetTimeKind(2);
  EXPECT_EQ(Panel(&CInfoPanels::ShowBankTimeEditor),
            "            Fade     Delay\n"
            "Overall     0:03.0   ---\n"
            "\n"
            "Focus       ---      ---\n"
            "Color       \x88" "0:01.0  ---\n"
            "Beam        ---      ---\n"
            "Select Overall time or Parameter Bank(FCB) and Set Fade/Delay time using wheels.");
}

class ObjectPrompts : public InfoPanels {
 protected:
  // The prompts are asked for on an object screen that has cells; the scene screen is used.
  void SetUp() override {
    InfoPanels::SetUp();
    core().GoToMode(screen::kScene, 0, 1);  // an object screen with cells
  }
  std::string Prompt(std::uint32_t type, std::int32_t number) {
    core().InfoText.Clear();
    // A refused prompt reads "(no prompt)", so it can be told apart from a prompt with empty text.
    if (!CObjects::Of(core()).ShowObjectInfo(type, number)) return "(no prompt)";
    return std::string(core().InfoText.Text());
  }
  // The record gets 16 bytes beyond the fixed size for its steps. It is pinned while written and
  // unpinned before Insert files it as chase n. Loops 0 reads "Inf" and pattern 4 reads "Bounce"
  // in the prompt.
  void AddChase(std::uint32_t n, std::initializer_list<std::uint8_t> steps) {
    CObjectDirectory& dir = system->Directory();
    ObjectHandle h;
    dir.AllocRecord(h, ChaseRecord::kFixedSize + 16);
    ASSERT_NE(h, kNoHandle);
    // The pointer serves only until UnpinRecord below.
    std::uint8_t* p = dir.PinRecord(h);
    ChaseRecord chase(p, ChaseRecord::kFixedSize + 16);
    ASSERT_EQ(chase.Init(system->Header()), msg::Done);
    for (const std::uint8_t s : steps) ASSERT_EQ(chase.AddStep(s), msg::Done);
    LoopSettings loop = chase.Loop();
    loop.Loops = 0;
    loop.Pattern = 4;
    chase.SetLoop(loop);
    dir.UnpinRecord(p);
    ASSERT_EQ(dir.Insert(h, CObjectDirectory::kChase, 0, n), msg::Done);
  }
};

TEST_F(ObjectPrompts, DescribeTheChosenObjectAndWhatToPressNext) {
  // Scene 2 is stored with the name "Wash" and gets the short prompt. Scene 3 is not stored, so
  // its prompt tells how to name, build and save it.
  test::StoreConsoleScene(*system, 2, {100}, "Wash");
  AddChase(4, {1, 2, 3});
  const std::string hint = "\n\x88Press 'Back' or number to select a different ";
  EXPECT_EQ(Prompt(kObjScene, 2), "Scene 2: Wash\nPress 'Time' to set timing." + hint + "Scene");
  EXPECT_EQ(Prompt(kObjScene, 3),
            "Scene 3: Press 'Text' to name\nPress Channel/Spot to build.\nPress Store/Store+ to save.\n"
            "Press 'Time' to set timing." + hint + "Scene");
  EXPECT_EQ(Prompt(kObjChase, 4),
            "Chase 4: Press 'Text' to name\nNumber of Steps: 3\nNumber of Loops: Inf\nPattern: Bounce\n"
            "Press 'Time' to set timing." + hint + "Chase");
  EXPECT_EQ(Prompt(kObjQlist, 7), "Qlist 7\nPress 'Cue' to build cues." + hint + "Qlist");

  EXPECT_EQ(Prompt(kObjEffect, 2), "(no prompt)") << "effects have none";
  EXPECT_EQ(Prompt(kObjScene, -1), "(no prompt)") << "no number chosen";
  // Setting the ObjectInfo system flag turns the prompts off, even for the stored scene 2.
  system->Header().SystemFlags |= SystemFlag::ObjectInfo;
  EXPECT_EQ(Prompt(kObjScene, 2), "(no prompt)") << "switched off";
}

}  // namespace
}  // namespace kelvo
