// What every key shows in help mode, screen by screen: each soft key of every
// page and SHIFT layer and every key of the panel, pressed after HELP on a
// fresh entry to the screen, against the entries recorded in
// help_entries_shown.h.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "console/tests/console_test_fixture.h"
#include "console/tests/help_entries_shown.h"
#include "tables/help_texts.h"
#include "tables/panel_control_table.h"
#include "tables/screen_records.h"

namespace kelvo {
namespace {

class HelpEntries : public test::FiveChannelConsole {
 protected:
  // The entry of the text help shows now, "-" when it shows none.
  std::string EntryShown() {
    if (core().Help.State != 2) return "-";
    const std::string_view shown = core().InfoText.Text();
    for (std::size_t i = 0; i < kHelpTextCount; ++i) {
      // Past the "Help:" that starts every entry showing something.
      const std::string_view entry = HelpTexts[i];
      if (entry.size() >= 5 && shown == entry.substr(5)) return std::to_string(i);
    }
    return "?";
  }

  // Shows the screen's second (toggled) layer of soft keys.
  void Toggle(screen::Id screen) {
    switch (screen) {
      case screen::kSnap: core().Flags.EditFlag = 1; break;
      case screen::kEditor: core().Flags.ViewFlag = 1; break;
      default: core().Flags.AlternateLayerFlag = 1; break;
    }
  }

  std::string PressInHelp(screen::Id screen, std::uint32_t page, InputEvent e, bool toggled = false) {
    core().GoToMode(screen, 0, 1);
    core().Modes.CurrentSubMode = static_cast<std::uint8_t>(page);
    if (toggled) Toggle(screen);
    core().Help.State = 1;
    core().InfoText.SetText("");
    // A key that acts in help mode and asks a question is answered CE.
    EXPECT_EQ(test::AnsweredBy(*system, {InputEvent{kFnCe, 0, 0, event_flags::kKeyEvent}}, [&] {
      core().DispatchInputEvent(&e);
      return msg::Done;
    }), msg::Done);
    std::string entry = EntryShown();
    core().Help.State = 0;
    core().Flags.EditFlag = 0;
    core().Flags.ViewFlag = 0;
    core().Flags.AlternateLayerFlag = 0;
    return entry;
  }

  // One line per page and layer of soft keys, then one for the panel keys.
  std::string ScreenLines(screen::Id screen, const std::set<std::pair<std::uint8_t, std::uint32_t>>& panel) {
    std::ostringstream out;
    const ModeRecord& record = ModeTable[screen];
    const bool toggles = record.softKeyLayers[2] != record.softKeyLayers[0] ||
                         record.softKeyLayers[3] != record.softKeyLayers[1];
    for (std::uint32_t toggled = 0; toggled < (toggles ? 2u : 1u); ++toggled) {
      for (std::uint32_t page = 0; page < record.pages; ++page) {
        for (std::uint32_t shift = 0; shift < 2; ++shift) {
          out << screen << " soft " << page << (toggled ? " toggled" : "") << (shift ? " shift:" : " plain:");
          for (std::uint32_t k = 0; k < kSoftKeysPerPage; ++k) {
            const std::uint32_t flags = event_flags::kKeyEvent | (shift ? event_flags::kShiftLayer : 0u);
            out << ' ' << PressInHelp(screen, page, InputEvent{kFnSoftKey, k, 0, flags}, toggled != 0);
          }
          out << '\n';
        }
      }
    }
    out << screen << " panel:";
    for (const auto& [kind, code] : panel)
      out << ' ' << PressInHelp(screen, 0, InputEvent{kind, code, 0, event_flags::kKeyEvent});
    out << '\n';
    return out.str();
  }
};

std::set<std::pair<std::uint8_t, std::uint32_t>> PanelKeys() {
  std::set<std::pair<std::uint8_t, std::uint32_t>> keys;
  for (const PanelControlRows* rows : {&NormalPanelControls(), &AlternatePanelControls()})
    for (const PanelControlRow& row : *rows)
      if (row.kind != 0 && row.kind != kFnHelp && row.kind != kFnWheel) keys.insert({row.kind, row.code});
  return keys;
}

// The screens in eight runs of neighbours, so the presses spread over the
// test machine's cores.
constexpr std::size_t kScreenRuns = 8;

class HelpEntriesOfScreens : public HelpEntries, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(HelpEntriesOfScreens, EveryKeyOfEveryScreenShowsTheEntryRecordedForIt) {
  const auto panel = PanelKeys();
  std::map<std::uint32_t, std::string> expected;
  std::istringstream recorded(kHelpEntriesShown);
  for (std::string line; std::getline(recorded, line);) {
    if (!line.empty()) expected[static_cast<std::uint32_t>(std::stoul(line))] += line + '\n';
  }
  const std::size_t count = screen::kAll.size();
  const std::size_t first = GetParam() * count / kScreenRuns, last = (GetParam() + 1) * count / kScreenRuns;
  std::string all;
  for (std::size_t i = first; i < last; ++i) {
    const screen::Id screen = screen::kAll[i];
    TearDown();
    SetUp();
    const std::string lines = ScreenLines(screen, panel);
    all += lines;
    EXPECT_EQ(lines, expected[screen::Number(screen)]) << "screen " << screen;
  }
  // Where the table is written for a new recording: each run adds its screens.
  if (const char* out = std::getenv("KELVO_TEST_HELP_ENTRIES_OUT")) std::ofstream(out, std::ios::app) << all;
}

INSTANTIATE_TEST_SUITE_P(Runs, HelpEntriesOfScreens, ::testing::Range<std::size_t>(0, kScreenRuns));

}  // namespace
}  // namespace kelvo
