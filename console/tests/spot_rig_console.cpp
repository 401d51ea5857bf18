/*
 * Builds the whole console on a rig of 24 dimmer channels and four FlowSpot devices, then drives
 * it the way the panel would and reads back what the user would see. Key names become raw panel
 * codes, which pass through the input mapper and into Dispatch. Dispatch runs each event under
 * AnsweredBy with the queued answers and records the message the event left. The read-back helpers
 * (Compose, the label lists, Describe) force a full redraw before reading the screen parts. Tick
 * advances the manual clock through the engine and then refreshes the displays, so output levels
 * change only when a test ticks.
 */
#include "console/tests/spot_rig_console.h"

#include <sstream>
#include <string>

#include "controller/console_core.h"
#include "controller/core_state.h"
#include "controller/input_mapper.h"
#include "controller/key_state.h"
#include "engine/playback_engine.h"
#include "platform/link/panel_key_names.h"
#include "platform/link/panel_link.h"
#include "renderer/cell_grid.h"
#include "renderer/screen_painter.h"
#include "show_data/device_folder.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo::test {
namespace {

namespace panel_key = link::panel_key;

// Turns line breaks into blanks, so a label drawn on two lines can be compared as a single string.
std::string OneLine(const char* label) {
  std::string out(label);
  for (char& c : out)
    if (c == '\n') c = ' ';
  return out;
}

}  // namespace

void SpotRigConsole::SetUp() {
  system = std::make_unique<CConsoleSystem>(shell, clock);
  std::string why;
  // On failure `why` holds the reason, and the assert below stops SetUp there.
  const auto spot = ReadDeviceFolder(std::filesystem::path(KELVO_SOURCE_DIR) / "device_types" / "FlowSpot.dev", why);
  ASSERT_NE(spot, nullptr) << why;
  LoadConsoleRig(*system, [&](CRigSetup& work) {
    // Addresses passed to Place are zero-based, so channel c lands on DMX c+1; Level subtracts one
    // to match.
    for (std::uint32_t c = 0; c < kRigChannels; ++c) Place(work, 0, c, 0, c);
    // AddDeviceFromStream gives back the slot the device took, and each spot below is placed with
    // that slot.
    std::uint16_t slot = 65535;
    ASSERT_EQ(work.AddDeviceFromStream(*spot, slot), msg::Done);
    for (std::uint32_t s = 0; s < kRigSpots; ++s)
      Place(work, 1, s, slot, static_cast<std::uint32_t>(RigSpotAddress(static_cast<int>(s) + 1, 0) - 1));
  });
  // The grand master up where the engine last saw it; the playbacks' faders
  // stay down, so the stage moves only by what the keys do.
  system->PanelState().PanelControlArray[0] = 255;
  system->PanelState().FaderReferenceLevels[0] = 255;
  system->Engine().SetGrandMaster(255);
  HoldAsACommand(*system);
  core().ResizeForRig();
  EXPECT_EQ(core().Features().CreateEditorSlots(), msg::Done);
}

void SpotRigConsole::TearDown() {
  // SetUp may have failed before the system was built, so there may be nothing to release.
  if (!system) return;
  ReleaseAsACommand(*system);
  system.reset();
}

void SpotRigConsole::Dispatch(InputEvent e) {
  core().TakeHeldKeys(core().Services.LiveKeys->Held());
  // Working on a copy keeps answers_ intact for every key of one Keys call; the appended CE ends
  // any question beyond the queued answers.
  std::vector<InputEvent> answers = answers_;
  answers.push_back(InputEvent{kFnCe, 0, 0, event_flags::kKeyEvent});
  // Starting from Done means message_ shows only what this event left behind.
  core().Display.MessageNumber = msg::Done.value;
  static_cast<void>(AnsweredBy(*system, answers, [&] {
    core().DispatchInputEvent(&e);
    return msg::Done;
  }));  // the dispatch answers nothing; the message it leaves is read below
  message_ = core().Display.MessageNumber;
}

void SpotRigConsole::Panel(std::uint16_t code, bool pressed) {
  InputEvent e;
  // A code the mapper cannot map produces no event and is dropped.
  if (system->InputMapper().MapRawControl(code, pressed ? 1 : 0, 1, &e)) Dispatch(e);
}

void SpotRigConsole::Keys(std::string_view names) {
  std::istringstream words{std::string(names)};
  bool shift = false;
  for (std::string name; words >> name;) {
    const auto code = link::PanelKeyByName(name);
    if (code == panel_key::Shift) {
      // The panel's SHIFT latches: its release follows the next key's.
      Panel(panel_key::Shift, true);
      shift = true;
      continue;
    }
    if (!code) {
      ADD_FAILURE() << "no panel key is named " << name;
      continue;
    }
    Panel(*code, true);
    Panel(*code, false);
    // SHIFT is released only after the following key's release, then unlatched.
    if (shift) Panel(panel_key::Shift, false);
    shift = false;
  }
  // Answers apply to one Keys call only.
  answers_.clear();
}

bool SpotRigConsole::SoftKey(std::string_view label) {
  // Composing first makes the labels match the screen; a soft key's index is its position in the
  // bar.
  Compose();
  const std::vector<std::string> labels = SoftKeyLabels();
  for (std::uint32_t k = 0; k < labels.size(); ++k) {
    if (labels[k] != label) continue;
    Dispatch(InputEvent{kFnSoftKey, k, 0, event_flags::kKeyEvent});
    return true;
  }
  return false;
}

void SpotRigConsole::TurnWheel(std::uint32_t wheel, std::int32_t detents) {
  Dispatch(InputEvent{kFnWheel, wheel, detents, 0});
}

void SpotRigConsole::TouchCell(std::uint32_t cell) {
  // Any point of the screen marks the event a touch; the cell's zone is the
  // code the painter's hit test gives for it.
  static_cast<void>(system->ScreenPainter().HitTest(1, 1));  // only the touch mark is wanted
  // Both the press and the release of the zone are dispatched, and the touch flag is cleared so
  // later events are not taken as touches.
  const auto zone = static_cast<std::uint16_t>(kTouchCellBase + cell);
  InputEvent e;
  if (system->InputMapper().MapRawControl(zone, 1, 0, &e)) Dispatch(e);
  if (system->InputMapper().MapRawControl(zone, 0, 0, &e)) Dispatch(e);
  system->ScreenPainter().ClearTouchFlag();
}

void SpotRigConsole::Compose() {
  // Marking every part for redraw makes composition rebuild the whole screen, not just the changed
  // parts.
  core().Display.RedrawMask |= redraw::kAll;
  core().ComposeAskedParts();
  core().ComposeAskedPanelState();
  core().BuildSoftKeyBar();
}

std::string SpotRigConsole::CommandLine() { return core().Screen.CommandLine.Text(); }

std::vector<std::string> SpotRigConsole::CellLabels() {
  const CellGrid& grid = core().Screen.Grid;
  std::vector<std::string> labels;
  for (std::uint32_t i = 0; i < grid.CellCount(); ++i) {
    char label[kCellLabelMax + 1];
    GridCellLabel(grid.Cells[i], i, grid.FirstNumber, label);
    labels.push_back(OneLine(label));
  }
  return labels;
}

std::vector<std::string> SpotRigConsole::SoftKeyLabels() {
  std::vector<std::string> labels;
  for (const SoftKeySlot& slot : core().Screen.SoftKeys) labels.push_back(OneLine(slot.Label));
  return labels;
}

std::string SpotRigConsole::WheelLabel(std::uint32_t wheel) { return OneLine(core().Screen.WheelSlots[wheel].Label); }

void SpotRigConsole::Tick(std::uint32_t ms) {
  TickHoldingTheCore(*system, clock, ms);
  std::uint8_t requests = 0;
  // The refresh's requests are not used here.
  core().RefreshDisplays(&requests);
}

// DMX addresses are one-based and the output array is zero-based, so Level(101) reads element 100.
std::uint8_t SpotRigConsole::Level(int address) { return system->OutputStage().Output()[address - 1]; }

std::string SpotRigConsole::Describe() {
  Compose();
  std::ostringstream out;
  out << "screen " << screen::Number(core().Modes.CurrentMode.load()) << " page "
      << int{core().Modes.CurrentSubMode} << ", message " << int{message_} << "\n";
  out << "command line: " << CommandLine() << "\n";
  if (!core().Screen.MessageArea.Empty()) out << "message area: " << OneLine(core().Screen.MessageArea.Text) << "\n";
  out << "cells:";
  for (const std::string& c : CellLabels()) out << " [" << c << "]";
  out << "\nsoft keys:";
  for (const std::string& k : SoftKeyLabels()) out << " [" << k << "]";
  out << "\nwheels: [" << WheelLabel(0) << "] [" << WheelLabel(1) << "] [" << WheelLabel(2) << "]\n";
  // Prints the ten levels of each of the four spots, one line per spot.
  for (int s = 1; s <= kRigSpots; ++s) {
    out << "spot " << s << ":";
    for (int o = 0; o < kRigSpotWidth; ++o) out << " " << int{Level(RigSpotAddress(s, o))};
    out << "\n";
  }
  return out.str();
}

}  // namespace kelvo::test
