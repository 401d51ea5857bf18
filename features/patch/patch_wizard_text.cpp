// The patch wizard's guide in the info area: the counts of each set, the
// values the wizard wheels set, and the free DMX addresses.
#include "features/patch/patch.h"

#include "tables/info_text.h"
#include "show_data/fixtures.h"

namespace {
// Marks the current wizard wheel's line in the info area.
constexpr std::uint8_t kThru = 0x80;
constexpr char kSep = ' ';
// Addresses run 0..2047 over four ports of 512. An address is printed as its port's glyph followed
// by its 1-based place in that port.
constexpr std::uint32_t kPortSize = 512, kDmxAddresses = 2048;
constexpr const char* kSetNames[3] = {"CHANNELS", "SPOTS", "EXTRAS"};
constexpr const char* kSetShortNames[3] = {"Chns", "Spots", "Extras"};
// There is one glyph per port, indexed by address / 512. The early return in AppendDmxAddress
// keeps that index within 0..3.
constexpr std::uint8_t kPortGlyphs[4] = {0x8F, 0x90, 0x94, 0x95};

void AppendDmxAddress(CInfoText& t, std::uint32_t a) {
  // kNone (65535), and anything else past 2047, prints N/A. This also keeps the glyph index inside
  // the table.
  if (a >= kDmxAddresses) {
    t.AppendString("N/A");
    return;
  }
  // Example: 1211 gives 1211 / 512 = 2, so the third glyph, then 1211 % 512 + 1 = 188.
  t.InsertChar(kPortGlyphs[a / kPortSize]);
  t.AppendNumber(static_cast<std::int32_t>(a % kPortSize + 1));
}

// Blanks to column 36 and the arrow when the line's wheel is chosen, else
// blanks to column 37.
void Marker(CInfoText& t, bool chosen) {
  if (chosen) {
    t.TabToColumn(36);
    t.InsertChar(kThru);
  } else {
    t.TabToColumn(37);
  }
}
}  // namespace

void CPatch::PatchWizardText() {
  // Nothing is drawn until the patch working copy is complete.
  if (!PatchEditComplete()) return;
  CInfoText& t = core_.InfoText;
  t.Clear();
  // A chosen set (below kSets) shows that set's wizard lines. Any other value, such as
  // kNoFixtureSet, shows the summary of every set.
  if (core_.Selections.FixtureSet < kelvo::CFixtureTable::kSets) {
    const std::uint32_t set = core_.Selections.FixtureSet;
    // An out-of-range wizard wheel, or a slot with no function, is put back to wheel 0 on the
    // count function with parameter 0. This keeps the lambda's slot index valid and marks the "to
    // add" line.
    if (state_.WizardWheel >= 3 || core_.Screen.WheelSlots[state_.WizardWheel].Function == 0) {
      state_.WizardWheel = 0;
      core_.Screen.WheelSlots[0].Function = kWheelWizardCount;
      core_.Screen.WheelSlots[0].Parameter = 0;
    }
    // A line is marked when the wizard wheel's slot has that line's function. For the count
    // function the parameter must also match, because parameter 0 (fixtures to add) and parameter
    // 1 (starting number) share it.
    auto chosen = [this](std::uint8_t function, std::uint8_t parameter) {
      const WheelSlot& s = core_.Screen.WheelSlots[state_.WizardWheel];
      return s.Function == function && (function != kWheelWizardCount || s.Parameter == parameter);
    };
    const char* shortname = kSetShortNames[set];
    t.AppendString(kSetNames[set]);
    t.AppendString(" WIZARD:");
    t.AppendString("\nPatched ");
    t.AppendString(shortname);
    t.AppendString(":");
    t.TabToColumn(37);
    t.AppendNumber(static_cast<std::int32_t>(PatchSetCount(set)));
    t.AppendString("\nSet no. of ");
    t.AppendString(shortname);
    t.AppendString(" to add:");
    Marker(t, chosen(kWheelWizardCount, 0));
    t.AppendNumber(state_.AddCount);
    t.AppendString("\nSet starting no. for ");
    t.AppendString(shortname);
    t.AppendString(":");
    Marker(t, chosen(kWheelWizardCount, 1));
    // StartNumber is 0-based and is shown plus one. At or past the set's capacity there is no
    // place to start from, so N/A is shown.
    if (state_.StartNumber < kelvo::CFixtureTable::kSetCapacity[set])
      t.AppendNumber(state_.StartNumber + 1);
    else
      t.AppendString("N/A");
    t.AppendString("\nStarting DMX address:");
    Marker(t, chosen(kWheelPatchAddress, 0));
    AppendDmxAddress(t, state_.DmxStart);
    core_.Screen.CommandLine.AppendText("<use wheels to set values>", kSep);
  } else {
    t.AppendString("PATCH WIZARD");
    t.AppendString("\nSystem Patching as:");
    for (std::uint32_t set = 0; set < kelvo::CFixtureTable::kSets; ++set) {
      t.AppendString("\n");
      t.AppendString(kSetNames[set]);
      t.AppendString(":");
      t.TabToColumn(37);
      t.AppendNumber(static_cast<std::int32_t>(PatchSetCount(set)));
    }
    t.AppendString("\nNext free DMX: ");
    t.TabToColumn(37);
    AppendDmxAddress(t, state_.DmxStart);
    t.AppendString("\nTotal free DMX: ");
    t.TabToColumn(37);
    // No free addresses is shown as N/A rather than 0.
    if (state_.FreeAddresses != 0)
      t.AppendNumber(state_.FreeAddresses);
    else
      t.AppendString("N/A");
    core_.Screen.CommandLine.AppendText("<Select Chn/Spot/Extra:>", kSep);
  }
  core_.Display.RedrawMask |= redraw::kScreen;
}
