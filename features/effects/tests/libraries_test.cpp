// Libraries into the programmer on a small rig of colour mixers and wheels:
// the automatic colour libraries and a stored library loaded back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controller/console_core.h"
#include "features/effects/tests/rig_core_fixture.h"
#include "engine/engine_rig_tables.h"
#include "engine/input_event.h"
#include "features/effects/effects.h"
#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"
#include "features/store/store.h"
#include "platform/random.h"
#include "show_data/effect_waves.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

namespace {

using kelvo::DeviceType;
using kelvo::ParameterRecord;

constexpr std::uint16_t kCyan = 7, kYellow = 8, kMagenta = 9, kWheel = 13;

struct StepSpec {
  std::uint16_t min, max;
  const char* name;
};
struct ParamSpec {
  std::uint16_t code;
  std::vector<StepSpec> steps;
  std::uint32_t flags = 0;
};

// A device of one address per parameter, all of Type 1 (colour).
std::uint16_t AddColourDevice(kelvo::CRigSetup& rig, std::uint32_t id, const std::vector<ParamSpec>& params) {
  DeviceType d;
  EXPECT_EQ(d.ResizeParameters(static_cast<std::uint32_t>(params.size())), msg::Done);
  d.DeviceId = id;
  for (std::size_t i = 0; i < params.size(); ++i) {
    ParameterRecord& p = d.Parameter(static_cast<std::uint32_t>(i));
    p.KelvoId = params[i].code;
    p.Type = 1;
    p.flags = ParameterRecord::kCurrentFormat | params[i].flags;
    EXPECT_EQ(p.Steps.Resize(static_cast<std::uint32_t>(params[i].steps.size())), msg::Done);
    for (std::size_t k = 0; k < params[i].steps.size(); ++k) {
      p.Steps[k].MinValue = params[i].steps[k].min;
      p.Steps[k].MaxValue = params[i].steps[k].max;
      std::strncpy(p.Steps[k].Name, params[i].steps[k].name, sizeof p.Steps[k].Name);
    }
    d.Offsets(static_cast<std::uint32_t>(i)) = {static_cast<std::uint8_t>(i), 255};
  }
  d.AddressCount = static_cast<std::uint8_t>(params.size());
  auto s = kelvo::test::DeviceStream(d);
  std::uint16_t slot = 65535;
  EXPECT_EQ(rig.AddDeviceFromStream(*s, slot), msg::Done);
  return slot;
}

const std::vector<StepSpec> kLevel = {{0, 255, ""}};
const std::vector<StepSpec> kWheelSteps = {{0, 9, "Open"}, {10, 19, "AMBER "}, {20, 29, "Red"}, {30, 39, "Orange"}};

// Fixture 0 mixes (cyan, magenta, yellow) before its wheel; fixture 1 has
// its wheel first; fixture 2 mixes with an excluded yellow.
class ColourLibraries : public RigCore {
 protected:
  ColourLibraries() {
    const std::uint16_t mixer =
        AddColourDevice(rig_, 801, {{kCyan, kLevel}, {kMagenta, kLevel}, {kYellow, kLevel}, {kWheel, kWheelSteps}});
    const std::uint16_t wheel = AddColourDevice(rig_, 802, {{kWheel, kWheelSteps}, {kMagenta, kLevel}});
    const std::uint16_t excluded =
        AddColourDevice(rig_, 803, {{kMagenta, kLevel}, {kYellow, kLevel, ParameterRecord::kExcFromLib}});
    kelvo::test::Place(rig_, 1, 0, mixer, 1);
    kelvo::test::Place(rig_, 1, 1, wheel, 10);
    kelvo::test::Place(rig_, 1, 2, excluded, 20);
    Build();
  }
  std::vector<std::uint16_t> Values(std::uint16_t fixture, std::uint32_t n) {
    std::vector<std::uint16_t> out;
    for (std::uint32_t p = 0; p < n; ++p) out.push_back(Value(fixture, p));
    return out;
  }
};

TEST_F(ColourLibraries, LevelsOrTheWheelStepNamedLikeTheColour) {
  for (std::uint16_t f : {0, 1, 2}) EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(f), msg::Done);
  ASSERT_EQ(CLibraries::Of(*core).LoadLibraryIntoEditor(1, 62), msg::Done);  // "Orange"
  // Mixing first: levels, and the wheel keeps 1 since a level came first.
  EXPECT_EQ(Values(0, 4), (std::vector<std::uint16_t>{1, 128, 255, 1}));
  // Wheel first: "AMBER " and "Orange" both match, the later one stays.
  EXPECT_EQ(Values(1, 2), (std::vector<std::uint16_t>{30, 1}));
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).WheelBase[Cell(1, 0)], 30);
  // An excluded parameter is reset and gets no colour.
  EXPECT_EQ(Values(2, 2), (std::vector<std::uint16_t>{128, 1}));

  ASSERT_EQ(CLibraries::Of(*core).LoadLibraryIntoEditor(1, 64), msg::Done);  // "Pink": Yellow 0 sets nothing
  EXPECT_EQ(Values(0, 4), (std::vector<std::uint16_t>{1, 155, 1, 1}));
  ASSERT_EQ(CLibraries::Of(*core).LoadLibraryIntoEditor(1, 76), msg::Done);  // empty: only the reset
  EXPECT_EQ(Values(0, 4), (std::vector<std::uint16_t>{1, 1, 1, 1}));
  EXPECT_EQ(Values(1, 2), (std::vector<std::uint16_t>{1, 1}));
  EXPECT_EQ(CLibraries::Of(*core).LoadLibraryIntoEditor(1, 81), msg::RecordNotFound);
  EXPECT_EQ(CLibraries::Of(*core).LoadLibraryIntoEditor(1, 3), msg::RecordNotFound);  // no stored library
}

TEST_F(ColourLibraries, NothingSelectedChangesNothing) {
  EXPECT_EQ(CLibraries::Of(*core).LoadLibraryIntoEditor(1, 61), msg::Done);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA().HasValues());
}

// A library stored from the programmer is loaded back into it: the current
// parameter is the first of the library's row on the selected fixtures.
class StoredColourLibrary : public RigCore {
 protected:
  StoredColourLibrary() {
    const std::uint16_t mixer = AddColourDevice(rig_, 801, {{kCyan, kLevel}, {kMagenta, kLevel}});
    kelvo::test::Place(rig_, 1, 0, mixer, 1);
    kelvo::test::Place(rig_, 1, 1, mixer, 10);
    Start({.libraries = true});
  }
};

TEST_F(StoredColourLibrary, StoreLoadsTheLibraryIntoTheProgrammer) {
  for (std::uint16_t f : {0, 1}) EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(f), msg::Done);
  CProgrammer::Of(*core).BankA()[Cell(0, 0)].value = 200;
  ASSERT_EQ(CStore::Of(*core).StoreLibrary(1, 5), msg::LibStored);
  EXPECT_NE(palettes_.Cell(1, 5), nullptr);
  EXPECT_EQ(Value(0, 0), 200);
  EXPECT_EQ(CProgrammer::Of(*core).CurrentParameter(), kCyan);
}

}  // namespace
