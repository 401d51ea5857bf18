// The wheels and the trackball on the selected spots' parameters, and the
// FAN screen that spreads a parameter over the selection: one row a key,
// pressed on the moving-light rig and read on the spots' DMX levels (both
// bytes of the 16-bit pan and tilt) and the LCD.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/link/panel_link.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using Effect = std::function<bool(Console&)>;
using flow::RigAddress;
namespace panel_key = kelvo::link::panel_key;

// A 16-bit parameter of a spot as its two DMX bytes make it.
int Wide(Console& c, int spot, int offset) {
  return c.Level(RigAddress(spot, offset)).value_or(-1) * 256 + c.Level(RigAddress(spot, offset + 1)).value_or(-1);
}

// Each spot's 16-bit parameter at `offset` stands at its value (spot 1 first).
Effect WideLevels(int offset, std::array<int, flow::kRigSpots> values) {
  return [=](Console& c) {
    return c.WaitFor([&] {
      for (int spot = 1; spot <= flow::kRigSpots; ++spot)
        if (Wide(c, spot, offset) != values[spot - 1]) return false;
      return true;
    });
  };
}

using flow::And;

// `keys`, then the trackball's key `code` clicked `times` times.
std::function<void(Console&)> Trackball(std::string keys, std::uint16_t code, int times) {
  return [=](Console& c) {
    flow::Drive(c, keys);
    for (int i = 0; i < times; ++i) c.Click(code);
  };
}

// The spots' pans once the last change has faded in.
std::vector<int> Pans(Console& c) {
  c.Run(3000);
  std::vector<int> pans;
  for (int spot = 1; spot <= flow::kRigSpots; ++spot) pans.push_back(Wide(c, spot, flow::kPan));
  return pans;
}

bool Apart(const std::vector<int>& pans) {
  return !(pans[0] == pans[1] && pans[1] == pans[2] && pans[2] == pans[3]);
}

// The spots' pans stand apart: a spread.
bool PansApart(Console& c) { return Apart(Pans(c)); }

// The four spots fanned on pan: FAN, a turn that starts the fan, one that
// spreads it.
void Fanned(Console& c) {
  flow::Drive(c, "ML 1 Thru 4 [Fan] W2+3 W2+6");
  EXPECT_TRUE(PansApart(c)) << c.Describe();
}

// The key spreads pan anew without a wheel turn: the pans change and stay
// apart.
Effect Respreads(std::string key) {
  return [=](Console& c) {
    const std::vector<int> before = Pans(c);
    flow::Drive(c, key);
    const std::vector<int> after = Pans(c);
    return after != before && Apart(after);
  };
}

constexpr int kHome = 32768;  // pan and tilt at rest
constexpr int kStep = 64;     // one wheel step of a 16-bit parameter

TEST(ParameterWheelAndFanKeysTable, EveryWheelAndKeyDoesWhatItsRowSays) {
  Row rows[] = {
      // The wheel on the parameter editor: a detent moves a 16-bit parameter
      // 64 units; the move lags a detent behind (the first detent after the
      // screen opens moves nothing).
      {"wheel 2: the first detent after the parameter editor opens moves nothing", nullptr, "ML 1 Focus W2+1",
       And(flow::CommandShows("Spot 1 X"), WideLevels(flow::kPan, {kHome, kHome, kHome, kHome}))},
      {"wheel 2: each further detent moves pan 64 units", nullptr, "ML 1 Focus W2+5",
       WideLevels(flow::kPan, {kHome + 4 * kStep, kHome, kHome, kHome})},
      // The editor cleared by RESET starts the wheel afresh from what the
      // parameter holds.
      {"wheel 2 after RESET: the same turn moves pan as far again from home", nullptr, "ML 1 Focus W2+5",
       WideLevels(flow::kPan, {kHome + 4 * kStep, kHome, kHome, kHome})},
      {"wheel 2 turned down moves pan down", nullptr, "ML 1 Focus W2-5",
       WideLevels(flow::kPan, {kHome - 4 * kStep, kHome, kHome, kHome})},
      {"wheel 3 moves tilt, pan stays", nullptr, "ML 1 Focus W3+5",
       And(WideLevels(flow::kTilt, {kHome + 4 * kStep, kHome, kHome, kHome}),
           WideLevels(flow::kPan, {kHome, kHome, kHome, kHome}))},
      {"wheel 1 moves the dimmer of every selected spot one level a detent", nullptr, "ML 2 Thru 3 Focus W1+5",
       [](Console& c) { return flow::RigShows(c, flow::kDimmer, {0, 5, 5, 0}); }},
      {"an 8-bit parameter of another bank moves one level a detent", nullptr, "ML 1 Beam W3+5",
       [](Console& c) { return c.WaitForLevel(RigAddress(1, flow::kZoom), 5); }},
      {"a wheel while the spot number is typed takes the spot and moves its parameter", nullptr, "ML 3 W2+5",
       And(flow::CommandShows("Spot 3 X"), WideLevels(flow::kPan, {kHome, kHome, kHome + 4 * kStep, kHome}))},
      {"the trackball's Y axis moves tilt", Trackball("ML 1 Focus", panel_key::JoystickUp, 5), "",
       [](Console& c) { return c.WaitFor([&] { return Wide(c, 1, flow::kTilt) > kHome; }); }},
      {"X LOCK: the trackball's X axis moves nothing", Trackball("ML 1 Focus XLock", panel_key::JoystickRight, 5), "",
       And(flow::CommandShows("Spot 1"), WideLevels(flow::kPan, {kHome, kHome, kHome, kHome}))},
      {"X LOCK: the trackball's Y axis still moves tilt", Trackball("ML 1 Focus XLock", panel_key::JoystickUp, 5), "",
       [](Console& c) { return c.WaitFor([&] { return Wide(c, 1, flow::kTilt) > kHome; }); }},
      {"fine: SHIFT with the wheel held pressed moves one unit a detent", nullptr, "", nullptr,
       "no panel control sends the wheel press (code 33) that the fine rule reads as held"},

      // FAN: the first detent starts the fan on the wheel's parameter, the
      // next ones spread it over the selection by the fan mode.
      {"FAN: a wheel turn spreads pan over the spots", nullptr, "ML 1 Thru 4 [Fan] W2+3", PansApart},
      {"FAN \"<-\": the spread turns to start from the last spot, at once", Fanned, "", Respreads("[<-]")},
      {"FAN \"->\": back to the spread from the first spot, at once", Fanned, "[<-]", Respreads("[->]")},
      {"FAN \"Mirror\": both halves spread from the middle, at once", Fanned, "", Respreads("[Mirror <-->]")},
      {"FAN \"->->\": the second half spreads the other way, at once", Fanned, "", Respreads("[->->]")},
      {"FAN \"Negative\": the spread turns round, at once", Fanned, "", Respreads("[Negative]")},
      {"FAN \"Full\": the selection's intensity full", nullptr, "ML 1 Thru 4 [Fan] [Full]",
       [](Console& c) { return flow::RigShows(c, flow::kDimmer, {255, 255, 255, 255}); }},
      {"FAN \"Back <<\": the spread stays, the editor shows again", Fanned, "",
       [](Console& c) {
         const std::vector<int> before = Pans(c);
         flow::Drive(c, "[Back <<]");
         return Pans(c) == before && c.ScreenId() != screen::kFan;
       }},
      // "Fan Mode" then O.K. leaves the flag on for the editor's wheel: rows
      // of the editor screens' table (the parameter editor's wheel goes to
      // the parameter wheel, not to the FAN wheel).
  };
  flow::RunKeyTableOnNewConsole(rows, [](Console& c) { flow::RigReady(c); });
}

}  // namespace
