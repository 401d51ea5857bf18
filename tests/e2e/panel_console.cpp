/*
 * The non-virtual half of PanelConsole, and the free helpers tables share, built only on the
 * virtual hooks Panel(), Hold(), Frame(), WaitFor() and Settle(), so they behave alike on either
 * console. Key names become panel key codes and go out through Click, which like Touch and Shift
 * holds each press until the console has acted on it. Soft-key and cell lookups read the LCD as
 * text and feed TouchWhenShown, which settles, waits for a place and touches its centre. The rig
 * helpers read DMX levels through RigAddress and poll them with WaitFor.
 */
#include "tests/e2e/panel_console.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/link/panel_key_names.h"
#include "renderer/screen_painter.h"

namespace flow {

namespace fs = std::filesystem;
using namespace kelvo::link;

namespace {

// The cast to unsigned char keeps std::tolower defined for bytes above 127, which a plain char
// would pass as negative.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The PC key that types a character, 0 for one typed without a key of its own.
std::uint32_t VirtualKeyOf(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Letters give their uppercase code, so 'a' and 'A' both give 65; digits and the blank keep
  // their own code ('7' gives 55, ' ' gives 32).
  if (std::isalpha(u)) return static_cast<std::uint32_t>(std::toupper(u));
  if (std::isdigit(u) || c == ' ') return u;
  return 0;
}

}  // namespace

std::optional<std::uint16_t> PanelKeyCode(std::string_view name) { return PanelKeyByName(name); }

// --- the panel's controls ------------------------------------------------------

void PanelConsole::Keys(std::string_view names) {
  // Reading with >> splits on any run of whitespace, so doubled blanks never give an empty name.
  std::istringstream words{std::string(names)};
  for (std::string name; words >> name;) {
    // "Shift" in any case only latches SHIFT; the key that follows it is clicked on its own turn.
    if (Lower(name) == "shift") {
      Shift();
      continue;
    }
    // A name of a shifted key stands for SHIFT and then the code it answers, clicked as one step.
    if (const auto shifted = ShiftedPanelKeyByName(name)) {
      Shift();
      Click(*shifted);
      continue;
    }
    const auto code = PanelKeyCode(name);
    // An unknown name fails the test without stopping it; the names after it are still clicked.
    if (!code) ADD_FAILURE() << "no panel key is named " << name;
    if (code) Click(*code);
  }
}

void PanelConsole::Click(std::uint16_t code) {
  // The console reads the keys held with another (SHIFT, @) while it acts
  // on the press.
  Hold([&] { Press(code); }, [&] { Release(code); });
}

void PanelConsole::Touch(int x, int y) {
  // The screen the press brings may have other zones under the finger by
  // the time it lifts.
  Hold([&] { Panel().LcdMouse(true, x, y); }, [&] { Panel().LcdMouse(false, x, y); });
}

void PanelConsole::Fader(int slider, int level) {
  // The panel's slider runs the other way and in steps of 128: level 0 sets 32640, level 255 sets
  // 0, and levels outside 0..255 are clamped first. FaderTick sends the new value.
  Panel().Faders().SetValue(static_cast<std::size_t>(slider), (255 - std::clamp(level, 0, 255)) * 128);
  Panel().FaderTick();
}

void PanelConsole::Wheel(int wheel, int detents) { DragWheel(Panel(), wheel, detents); }

void PanelConsole::PcKey(std::uint32_t virtualKey, unsigned modifiers) {
  Panel().PcKeyDown(virtualKey, modifiers);
  Panel().PcKeyUp(virtualKey, modifiers);
}

void PanelConsole::Type(std::string_view text) {
  for (char c : text) {
    // A character with no key of its own (0 here, as '.') goes as the character alone, with no key
    // down or up around it.
    const std::uint32_t key = VirtualKeyOf(c);
    if (key != 0) Panel().PcKeyDown(key, 0);
    Panel().PcChar(static_cast<unsigned char>(c));
    if (key != 0) Panel().PcKeyUp(key, 0);
  }
}

std::optional<LcdRect> PanelConsole::FindSoftKey(std::string_view label) const {
  // An exact zone label wins over any zone that only matches by its lines, even one that comes
  // earlier.
  const LcdText text = Screen();
  for (int k = 0; k < kSoftKeyZones; ++k)
    if (text.Zone(k) == label) return ZoneRect(k);
  for (int k = 0; k < kSoftKeyZones; ++k)
    if (LabelMatches(label, text.ZoneLines(k))) return ZoneRect(k);
  return std::nullopt;
}

bool PanelConsole::TouchWhenShown(const std::function<std::optional<LcdRect>()>& find) {
  // Settling first keeps the search off a screen that earlier keys are still changing.
  Settle();
  std::optional<LcdRect> at;
  // `at` keeps the place of the poll that succeeded; at the deadline nothing is touched and the
  // answer is false.
  if (!WaitFor([&] { return (at = find()).has_value(); })) return false;
  Touch(at->CentreX(), at->CentreY());
  return true;
}

bool PanelConsole::SoftKey(std::string_view label) {
  return TouchWhenShown([&] { return FindSoftKey(label); });
}

std::optional<LcdRect> PanelConsole::FindCell(std::string_view text) const {
  // The first cell in Cells() order that matches wins. A cell "Red\nWash" matches "Red", "Wash"
  // and "Red Wash".
  for (const LcdCell& cell : Screen().Cells()) {
    std::string joined = cell.text;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    std::istringstream lines(cell.text);
    bool line = false;
    for (std::string l; std::getline(lines, l);) line = line || l == text;
    if (line || joined == text) return cell.rect;
  }
  return std::nullopt;
}

bool PanelConsole::TouchCell(std::string_view text) {
  return TouchWhenShown([&] { return FindCell(text); });
}

// --- what the console shows ------------------------------------------------------

std::vector<std::string> PanelConsole::SoftKeys() const {
  const LcdText text = Screen();
  std::vector<std::string> labels;
  for (int k = 0; k < kSoftKeyZones; ++k) labels.push_back(text.Zone(k));
  return labels;
}

bool PanelConsole::Shows(std::string_view text) const {
  const LcdText screen = Screen();
  // The main area goes in twice, as shown and with its breaks as blanks, so a text broken over two
  // lines is still found.
  const std::string area = screen.MainArea();
  // The console breaks a long text over the main area's lines at blanks.
  std::string unbroken = area;
  std::replace(unbroken.begin(), unbroken.end(), '\n', ' ');
  std::string all = screen.CommandLine() + "\n" + screen.ExtraLine() + "\n" + area + "\n" + unbroken;
  for (int k = 0; k < kScreenZoneCount; ++k) {
    all += '\n';
    all += screen.Zone(k);
  }
  return all.find(text) != std::string::npos;
}

bool PanelConsole::WaitForText(std::string_view text, std::chrono::milliseconds limit) {
  return WaitFor([&] { return Shows(text); }, limit);
}

// A match anywhere in the command line counts, so "Chn 1" also holds while it reads "Chn 12".
bool PanelConsole::WaitForCommandLine(std::string_view text, std::chrono::milliseconds limit) {
  return WaitFor([&] { return CommandLine().find(text) != std::string::npos; }, limit);
}

bool PanelConsole::WaitForLevel(int address, int level, std::chrono::milliseconds limit) {
  return WaitFor([&] { return Level(address) == level; }, limit);
}

// --- the panel's own machine ----------------------------------------------------------


void DragWheel(kelvo::panel::PanelCore& panel, int wheel, int detents, const std::function<void()>& beforeDetent) {
  // A drag in the wheel's middle sends one key every fifth move, its way
  // from the move before; a touch of the wheel's edge zone starts afresh.
  constexpr float kHeight = 1245.0f;  // 83 pixels in twips
  // The target lies 60 twips above the middle (562.5) for positive counts and 60 below (682.5)
  // otherwise. Each detent touches the edge zone at 0, which starts afresh, then moves five times
  // to the target, which gives one wheel key; the last call lets go. A count of 0 only lets go.
  const float to = detents > 0 ? kHeight / 2 - 60 : kHeight / 2 + 60;
  for (int i = 0; i < std::abs(detents); ++i) {
    if (beforeDetent) beforeDetent();
    panel.WheelMove(wheel, 1, 0.0f, kHeight);
    for (int move = 0; move < 5; ++move) panel.WheelMove(wheel, 1, to, kHeight);
  }
  panel.WheelMove(wheel, 0, to, kHeight);
}

// --- key lines every table uses ----------------------------------------------------

void PanelConsole::Reset() {
  Keys("Shift CE Reset");
  // The wait's answer is dropped; a caller that needs home checks it, as AwayFromHome does.
  WaitFor([&] { return Screen().Zone(3) == "Update Snap"; });
}

std::string PanelConsole::AwayFromHome() {
  Settle();
  const LcdText screen = Screen();
  // Home needs both soft keys; an empty answer means home.
  if (screen.Zone(3) == "Update Snap" && screen.Zone(4) == "All Off") return {};
  return "the soft keys read \"" + screen.Zone(3) + "\" and \"" + screen.Zone(4) +
         "\" where home shows \"Update Snap\" and \"All Off\"";
}

bool GoHome(PanelConsole& console) {
  console.Keys("Shift CE");
  return console.WaitFor([&] { return console.Screen().Zone(3) == "Update Snap"; });
}

void KeysAnswer(PanelConsole& console, const std::string& keys, const std::string& answer) {
  console.Keys(keys);
  ASSERT_TRUE(console.WaitForText(answer)) << keys << "\n" << console.Describe();
}

std::string Digits(int n) {
  std::string keys;
  for (char d : std::to_string(n)) {
    // Blanks only between digits: 239 gives "2 3 9".
    if (!keys.empty()) keys += ' ';
    keys += d;
  }
  return keys;
}

void OpenPatchWizard(PanelConsole& console) {
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Create And Patch")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("USE WIZARD?")) << console.Describe();
}

void PatchByWizard(PanelConsole& console, int count, int address, const std::string& listed) {
  ASSERT_NO_FATAL_FAILURE(OpenPatchWizard(console));
  console.Keys("Enter ML " + std::to_string(count));
  ASSERT_TRUE(console.WaitForText("SPOTS WIZARD")) << console.Describe();
  console.Keys("Thru Thru CE CE");
  // The address is clicked a digit at a time: 101 gives the keys 1, 0, 1.
  for (char digit : std::to_string(address)) console.Keys(std::string(1, digit));
  console.Keys("Enter");
  ASSERT_TRUE(console.SoftKey("From Disk")) << console.Describe();
  ASSERT_TRUE(console.WaitForText(listed)) << console.Describe();
  // The number before the dot picks the entry: "1.FlowSpot" gives "1 Enter Enter".
  console.Keys(listed.substr(0, listed.find('.')) + " Enter Enter");
  ASSERT_TRUE(console.WaitForCommandLine("Select: Spot")) << console.Describe();
}

// --- the moving-light rig ----------------------------------------------------------

std::string RigLevels(const PanelConsole& console) {
  std::string out;
  for (int spot = 1; spot <= kRigSpots; ++spot) {
    out += "spot " + std::to_string(spot) + ":";
    for (int offset = 0; offset < kRigSpotWidth; ++offset) {
      const std::optional<int> level = console.Level(RigAddress(spot, offset));
      // Each address shows its level, or "-" while no frame has come, as in "spot 1: 128 0 128 0
      // ...".
      out += " " + (level ? std::to_string(*level) : std::string("-"));
    }
    out += "\n";
  }
  return out;
}

bool RigShows(PanelConsole& console, int offset, const std::array<int, kRigSpots>& levels) {
  return console.WaitFor([&] {
    for (int spot = 1; spot <= kRigSpots; ++spot)
      if (console.Level(RigAddress(spot, offset)) != levels[spot - 1]) return false;
    return true;
  });
}

std::optional<std::vector<int>> SteadyLevels(PanelConsole& console,
                                             const std::function<std::optional<std::vector<int>>()>& look) {
  std::optional<std::vector<int>> last;
  int since = 0;  // the frames sent when `last` was first seen
  const bool steady = console.WaitFor([&] {
    std::optional<std::vector<int>> now = look();
    const int frames = console.Frames();
    // A reading of none, or one that differs from the last, restarts the count from the frames
    // sent now.
    if (!now || now != last) {
      last = std::move(now);
      since = frames;
      return false;
    }
    // A reading first seen at frame 40 is steady once Frames() reaches 43 with the same reading.
    return frames - since >= 3;
  });
  return steady ? last : std::nullopt;
}

void PatchRigSpots(PanelConsole& console) {
  PatchByWizard(console, kRigSpots, kRigFirstSpotAddress, "1.FlowSpot");
  // An ASSERT inside PatchByWizard returns only from PatchByWizard, so its fatal failure is
  // checked here before going on.
  if (::testing::Test::HasFatalFailure()) return;
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
  ASSERT_TRUE(console.WaitFor([&] {
    for (int spot = 1; spot <= kRigSpots; ++spot)
      if (console.Level(RigAddress(spot, kPan)) != 128 || console.Level(RigAddress(spot, kTilt)) != 128) return false;
    return true;
  })) << "the spots' pan and tilt at home\n"
      << RigLevels(console) << console.Describe();
}

fs::path ShippedDeviceType(const std::string& name) {
  // KELVO_SOURCE_DIR names the checkout, where device_types sits.
  return fs::path(KELVO_SOURCE_DIR) / "device_types" / (name + ".dev");
}

void CopyRigDeviceIntoLibrary(const fs::path& root) {
  const fs::path folder = root / "devices" / "FlowSpot.dev";
  // Creating the parent makes <root>/devices exist for the copy; the copy's error is reported
  // through `ec` and fails the test with its message.
  fs::create_directories(folder.parent_path());
  std::error_code ec;
  fs::copy(ShippedDeviceType("FlowSpot"), folder, fs::copy_options::recursive, ec);
  ASSERT_FALSE(ec) << "the device folder " << ShippedDeviceType("FlowSpot") << " copied into " << folder << ": "
                   << ec.message();
}

}  // namespace flow
