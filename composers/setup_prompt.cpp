// The command line while setup is open: the screen's prompt, the patch
// selections as text, and the wizard's guide in the info area.
#include "composers/command_line_composer.h"

#include <cstdio>
#include <string>

#include "controller/console_context.h"
#include "features/patch/patch.h"
#include "features/show_files/show_files.h"
#include "features/system_options/system_options.h"
#include "show_data/device_library.h"
#include "show_data/dimmer_curves.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"
#include "tables/screen_records.h"

namespace {
// Passed as the leading separator of a new step; 0 appends without one.
constexpr char kSep = ' ';
constexpr std::uint8_t kThru = 0x80;
// kDmxAddresses covers four ports of 512 each, and selections are scanned over all of them.
constexpr std::uint32_t kPortSize = 512, kDmxAddresses = 2048;
constexpr const char* kSetListNames[3] = {"Chn", "Spot", "Extra"};
// Indexed by the header's ChsPtrn from 1 to 4; entry 0 is never shown.
constexpr const char* kPatternNames[5] = {"", "Normal", "Build", "Random", "Bounce"};

// One prompt per setup screen from kSetup to kUploadDevices, indexed by the screen's offset from
// kSetup; the trailing numbers are the screen numbers.
constexpr const char* kSetupPrompts[screen::Index(screen::kUploadDevices) - screen::Index(screen::kSetup) + 1] = {
    "Select Operation:",  // 121
    "Select:",            // 122
    "Set # of dimmers:",  // 123
    "Select Device:",     // 124
    "Select:",            // 125
    "Select Address:",    // 126
    "Select File:",       // 127
    "Select object:",     // 128
    "Select File:",       // 129
    "Select File:",       // 130
    "Load Device:",       // 131
    "Select Device:",     // 132
    "Select:",            // 133
    "Select Orientation:",  // 134
    "Properties:",        // 135
    "Select Curve:",      // 136
    "",                   // 137
    "Behavior:",          // 138
    "Defaults:",          // 139
    "Tools:",             // 140
    "I/O:",               // 141
    "Home Values, Select Scene:",  // 142
    "Chase Pattern:",     // 143
    "Dimmer Curve:",      // 144
    "Time:",              // 145
    "Object Time:",       // 146
    "Sound to light:",    // 147
    "Ethernet:",          // 148
    "Set Clock:",         // 149
    "Set Store Options:",  // 150
    "Set Library Store Options:",  // 151
    "Clear Memory:",      // 152
    "S.M.P.T.E.",         // 153
    "",                   // 154
    "Midi:",              // 155
    "",                   // 156
    "",                   // 157
    "",                   // 158
    "Select File:",       // 159
    "Select Device:",     // 160
};

// "a THRU b" runs of the places (or addresses) that `selected` holds
// between 0 and n - 1, each shown as shown(place).
template <typename Selected, typename Shown>
void AppendRuns(CCommandLine& line, std::uint32_t n, Selected selected, Shown shown, bool first_only) {
  // Each selected place opens a run that extends while the next place is selected. Every run after
  // the first is preceded by a comma, and only the first takes kSep. For example places {2,3,4,7}
  // shown as place + 1 give 3 THRU 5, then 8.
  bool first = true;
  for (std::uint32_t a = 0; a < n; ++a) {
    if (!selected(a)) continue;
    std::uint32_t end = a;
    while (!first_only && end + 1 < n && selected(end + 1)) ++end;
    if (!first) line.AppendToLastStep(",");
    line.AppendNumber(static_cast<std::int32_t>(shown(a)), 0, 0, first ? kSep : 0);
    if (end != a) {
      line.AppendSeparator(kThru);
      char text[8];
      std::snprintf(text, sizeof text, "%u", shown(end));
      line.AppendToLastStep(text);
    }
    first = false;
    // With first_only, only the first selected place is written, as a single number.
    if (first_only) return;
    // Jumping to the run's end lets the loop's increment resume after the run.
    a = end;
  }
}
}  // namespace

// "dmx" is written even when nothing is selected. Addresses appear as runs only while at most one
// fixture is selected, otherwise only the first address is shown. Each appears as its 1-based
// place in its port: address 1029 shows as 6.
void CCommandLineComposer::AppendAddressSelectionText() {
  core_.Screen.CommandLine.AppendText("dmx", kSep);
  const kelvo::CChannelSelection* addresses = CPatch::Of(core_).PatchAddressSelection();
  const kelvo::CGroupBitSelection* fixtures = CPatch::Of(core_).PatchFixtureSelection();
  if (!addresses || addresses->Count() == 0) return;
  const bool runs = !fixtures || fixtures->Count() <= 1;
  AppendRuns(
      core_.Screen.CommandLine, kDmxAddresses, [addresses](std::uint32_t a) { return addresses->IsSelected(a); },
      [](std::uint32_t a) { return a % kPortSize + 1; }, !runs);
}

void CCommandLineComposer::AppendPatchSelectionText(bool name_alone) {
  // A fixture set at or beyond kSets, the unset state included, writes nothing.
  if (core_.Selections.FixtureSet >= kelvo::CFixtureTable::kSets) return;
  const std::uint32_t set = core_.Selections.FixtureSet;
  const kelvo::CGroupBitSelection* fixtures = CPatch::Of(core_).PatchFixtureSelection();
  const bool any = fixtures && fixtures->Count() > 0;
  // name_alone writes the set's list name even with no fixture selected; places are shown 1-based.
  if (!any && !name_alone) return;
  core_.Screen.CommandLine.AppendText(kSetListNames[set], kSep);
  if (!any) return;
  AppendRuns(
      core_.Screen.CommandLine, kelvo::CFixtureTable::kSetCapacity[set],
      [fixtures, set](std::uint32_t o) { return fixtures->IsSelectedInSet(set, o) != 0; },
      [](std::uint32_t o) { return o + 1; }, false);
}

void CCommandLineComposer::ComposeSetupPrompt() {
  const screen::Id mode = core_.Modes.CurrentMode;
  auto name_alone = [mode] { return mode == screen::kScrollerAndExternalAddress || mode == screen::kPatch || mode == screen::kFixtureAddresses || mode == screen::kFixtureProperties; };
  // These two screens build their own line and return early. The fixture selection is shown only
  // when coming from the properties or patch screen. The scroller screen adds the set name and
  // typed number. A "+" follows a non-empty address selection while Prompt.Plus is set.
  if (mode == screen::kDmxAddressPatch || mode == screen::kScrollerAndExternalAddress) {
    screen::Id previous = screen::kMain;
    std::uint8_t sub = 0;
    if (core_.PeekPreviousMode(&previous, &sub) && (previous == screen::kFixtureProperties || previous == screen::kPatch))
      AppendPatchSelectionText(false);
    AppendPatchAddressSelection();
    AppendTypedEntry();
    if (mode == screen::kScrollerAndExternalAddress) {
      AppendPatchSelectionText(true);
      AppendTypedNumber();
    }
    const kelvo::CChannelSelection* addresses = CPatch::Of(core_).PatchAddressSelection();
    if (core_.Prompt.Plus && addresses && addresses->Count() > 0) core_.Screen.CommandLine.AppendToLastStep("+");
    return;
  }
  // Screens outside the setup range add nothing further.
  if (mode < screen::kSetup || mode > screen::kUploadDevices) return;
  // A running wizard clears the line and writes "Wizard:". The patch screen then takes its guide
  // text from the patch wizard and stops, while other screens go on to their prompt.
  if (CPatch::Of(core_).WizardState() & CPatch::kWizardRunning) {
    core_.Screen.CommandLine.Clear(1);
    core_.Screen.CommandLine.AppendText("Wizard:");
    if (mode == screen::kPatch) {
      CPatch::Of(core_).PatchWizardText();
      return;
    }
  } else if (const std::uint32_t kind = ModeTable[mode].promptKind; kind != 0 && kind < kPromptKindCount) {
    core_.Screen.CommandLine.AppendText(PromptPrefixTable[kind], kSep);
  }
  const char* prompt = kSetupPrompts[screen::Index(mode) - screen::Index(screen::kSetup)];
  // Level 1 shows the prompt alone, level 2 the prompt then the selection, and level 3 the
  // selection, the prompt and the screen's value.
  switch (ModeTable[mode].entryLevel) {
    case 1: core_.Screen.CommandLine.AppendText(prompt, kSep); break;
    case 2:
      core_.Screen.CommandLine.AppendText(prompt, kSep);
      AppendPatchSelectionText(name_alone());
      break;
    case 3:
      AppendPatchSelectionText(name_alone());
      core_.Screen.CommandLine.AppendText(prompt, kSep);
      AppendSetupValue();
      break;
    default: break;
  }
  // The time screens show a typed number as the time it makes.
  if (mode == screen::kDefaultTime || mode == screen::kObjectTimes) return;
  // A keypad range counts only while its start index is set, that is not 0xFFFF.
  const bool range = core_.Keypad.range && core_.Keypad.range_index != 0xFFFF;
  if (core_.Entry.TypedNumber == keypad::kNoNumber && !range) return;
  const kelvo::CGroupBitSelection* fixtures = CPatch::Of(core_).PatchFixtureSelection();
  // A comma separates the typed entry from fixture selection text already on the line.
  if (fixtures && fixtures->Count() > 0) core_.Screen.CommandLine.AppendToLastStep(",");
  if (range) {
    // The range start is shown 1-based before THRU, and the typed number then follows without a
    // separator: start index 4 and typed 9 give 5 THRU 9.
    core_.Screen.CommandLine.AppendNumber(core_.Keypad.range_index + 1, 0, 0, kSep);
    core_.Screen.CommandLine.AppendSeparator(kThru);
  }
  if (core_.Entry.TypedNumber != keypad::kNoNumber) core_.Screen.CommandLine.AppendNumber(core_.Entry.TypedNumber, 0, 0, range ? 0 : kSep);
}

// The value the screens of the third level show after their prompt.
void CCommandLineComposer::AppendSetupValue() {
  const screen::Id mode = core_.Modes.CurrentMode;
  const kelvo::ShowHeader& header = *core_.Services.Header;
  switch (mode) {
    case screen::kDevice: {
      const kelvo::CRigSetup* rig = CPatch::Of(core_).PatchRig();
      const kelvo::CDeviceLibrary* lib = rig ? rig->Library() : nullptr;
      if (lib == nullptr || CPatch::Of(core_).ChosenDevice() >= kelvo::CDeviceLibrary::kSlots) return;
      const kelvo::DeviceType& d = lib->Slot(CPatch::Of(core_).ChosenDevice());
      // The buffer is one byte longer than FullName, so a name filling the whole field still ends
      // in NUL. The device width follows in parentheses on the same step, as Name(12).
      char name[sizeof d.FullName + 1] = {};
      std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof d.FullName), d.FullName);
      core_.Screen.CommandLine.AppendText(name, kSep);
      core_.Screen.CommandLine.AppendToLastStep("(");
      char width[8];
      std::snprintf(width, sizeof width, "%u", CPatch::Of(core_).DeviceWidth(CPatch::Of(core_).ChosenDevice()));
      core_.Screen.CommandLine.AppendToLastStep(width);
      core_.Screen.CommandLine.AppendToLastStep(")");
      return;
    }
    case screen::kDmxAddresses:
      // "(extern)" precedes the address list while the external part is being patched.
      if (CPatch::Of(core_).ExternalPatch()) core_.Screen.CommandLine.AppendText("(extern)", kSep);
      AppendAddressSelectionText();
      return;
    case screen::kDimmerProperties:
    case screen::kDimmerCurve: AppendAddressSelectionText(); return;
    case screen::kLoadShow: case screen::kPartialLoad: case screen::kSaveShow: case screen::kDeleteShow: case screen::kUploadShows:
      if (CPatch::Of(core_).ChosenSlot() != CPatch::kNoSlot) core_.Screen.CommandLine.AppendNumber(CPatch::Of(core_).ChosenSlot(), 0, 0, kSep);
      return;
    case screen::kDeviceLibrary: case screen::kDeleteDevice: case screen::kUploadDevices: {
      // A device is named as its cell names it; by its slot where it has no name.
      const std::uint16_t slot = CPatch::Of(core_).ChosenSlot();
      if (slot == CPatch::kNoSlot) return;
      const kelvo::CShowStorage* shows = CShowFiles::Of(core_).Shows();
      // The chosen slot is 1-based and the list is 0-based, so slot 3 reads list entry 2. The name
      // is cut at its first dot, and the slot number is shown where no name remains.
      const char* name = shows != nullptr ? shows->SlotName(slot - 1u, false) : nullptr;
      const std::string text = name != nullptr ? std::string(name).substr(0, std::string(name).find('.')) : std::string();
      if (text.empty()) core_.Screen.CommandLine.AppendNumber(slot, 0, 0, kSep);
      else core_.Screen.CommandLine.AppendText(text.c_str(), kSep);
      return;
    }
    case screen::kHomeValuesScene:
      // 0xFFFFFFFF means no home scene, and then nothing is shown.
      if (header.HomeScene != 0xFFFFFFFF) core_.Screen.CommandLine.AppendNumber(static_cast<std::int32_t>(header.HomeScene), 0, 0, kSep);
      return;
    case screen::kDefaultChasePattern:
      if (header.ChsPtrn >= 1 && header.ChsPtrn <= 4) core_.Screen.CommandLine.AppendText(kPatternNames[header.ChsPtrn], kSep);
      return;
    case screen::kDefaultTime: core_.Screen.CommandLine.AppendTime(CSystemOptions::Of(core_).EditedTime(), kSep); return;
    case screen::kObjectTimes: {
      static constexpr const char* kKinds[5] = {"", "Cue", "Scene", "Chase", "Step"};
      const std::uint8_t sub = core_.Modes.CurrentSubMode;
      // Sub-modes 1 to 4 name the object kind; any other sub-mode leaves the word blank before the
      // colon and the time.
      core_.Screen.CommandLine.AppendText(sub >= 1 && sub <= 4 ? kKinds[sub] : "", kSep);
      core_.Screen.CommandLine.AppendToLastStep(":");
      core_.Screen.CommandLine.AppendTime(CSystemOptions::Of(core_).EditedTime(), kSep);
      return;
    }
    case screen::kDefaultDimmerCurve:
      // The curve name is shown only when the header's curve lies within the curve slots.
      if (header.Curve < kelvo::kDimmerCurveSlots) {
        const kelvo::DimmerCurve& c = kelvo::DimmerCurveSlot(header.Curve);
        char name[sizeof c.name + 1] = {};
        std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof c.name), c.name);
        core_.Screen.CommandLine.AppendText(name, kSep);
      }
      return;
    default: return;
  }
}
