// The soft-key bar and the wheel labels: what the current screen shows on its
// twelve soft keys and five wheels now, by SHIFT, the screen's own toggle and
// its page.
#include <cstring>

#include "controller/console_core.h"
#include "screens/mode_table.h"
#include "show_data/show_header.h"

namespace {

void Assign(SoftKeySlot& slot, const SoftKeyDef& key) {
  slot.Clear();
  slot.Function = key.code;
  slot.Argument = key.argument;
  std::memcpy(slot.Label, key.label, sizeof key.label);
  slot.Label[25] = static_cast<char>(key.flags);
}

void Assign(WheelSlot& slot, const WheelLabelDef& wheel) {
  slot.Clear();
  slot.Function = wheel.function;
  slot.Parameter = wheel.parameter;
  std::memcpy(slot.Label, wheel.label, sizeof wheel.label);
  slot.Label[25] = static_cast<char>(wheel.flags);
}

void Assign(WheelSlot& slot, std::uint8_t function, std::uint8_t parameter, const char* label) {
  slot.Clear();
  slot.Function = function;
  slot.Parameter = parameter;
  std::strncpy(slot.Label, label, 24);
}

}  // namespace

std::uint32_t CConsoleCore::SoftKeyToggle() const {
  switch (CurrentMode.load()) {
    case 7:
    case 146:
    case 49: return AlternateLayerFlag & 1;
    case 8: return EditFlag & 1;
    case 46: return ViewFlag & 1;
    case 122:
    case 124:
    case 125:
    case 131: return (WizardState >> 1) & 1;
    default: return 0;
  }
}

std::uint32_t CConsoleCore::WheelToggle() const {
  switch (CurrentMode.load()) {
    case 8: return 0;  // the snap screen's toggle changes its keys only
    case 49: return EffectsWheelLayer & 1;
    default: return SoftKeyToggle();
  }
}

void CConsoleCore::BuildSoftKeyBar() {
  const std::uint32_t mode = CurrentMode;
  const ModeRecord& r = CurrentModeRecord();
  const std::uint32_t shift = ShiftLatch & 1;
  const std::uint32_t toggle = SoftKeyToggle();
  const std::uint32_t page = CurrentSubMode % static_cast<std::uint8_t>(r.pages);

  const SoftKeyDef* keys = r.softKeyLayers[shift + 2 * toggle] + page * kSoftKeysPerPage;
  const SoftKeyDef* plain = r.softKeyLayers[2 * toggle] + page * kSoftKeysPerPage;
  const SoftKeyDef* shifted = r.softKeyLayers[1 + 2 * toggle] + page * kSoftKeysPerPage;
  for (std::size_t k = 0; k < kSoftKeysPerPage; ++k) Assign(SoftKeys[k], keys[k]);

  const WheelLabelDef* wheels =
      r.wheelLabelLayers[shift + 2 * WheelToggle()] + page * kWheelsPerPage;
  for (auto& w : WheelSlots) w.Clear();
  for (std::size_t w = 0; w < kWheelsPerPage; ++w) Assign(WheelSlots[w], wheels[w]);
  // Screens with the wheel-page flag show the parameters of the wheel-bank
  // pages on wheels 1 to 3 once those pages exist.

  // Where the SHIFT layer differs: without SHIFT mark the keys that change,
  // with SHIFT let an empty key show (and act as) its normal key.
  if (plain != shifted) {
    for (std::size_t k = 0; k < kSoftKeysPerPage; ++k) {
      if (!shift) {
        if (shifted[k].code != 0 && std::strcmp(shifted[k].label, plain[k].label) != 0)
          SoftKeys[k].Marks |= 0x08;
      } else if (SoftKeys[k].Function == 0) {
        Assign(SoftKeys[k], plain[k]);
      }
    }
  }

  if (mode == 7 && !EditFlag) {
    for (std::size_t k = 1; k <= 10; ++k)
      if (SoftKeys[k].Function != kFnText) SoftKeys[k].Clear();
  }
  if (mode == 122 && (WizardState & 0x02) && FixtureSet == 255) {
    for (auto& key : SoftKeys) {
      if (key.Function != kFnMore && key.Function != kFnBack && key.Function != kFnSaveAsDefault)
        key.Clear();
    }
    for (std::size_t w = 0; w < kWheelsPerPage; ++w) WheelSlots[w].Clear();
  }
  if ((mode == 49 || mode == 122) && WheelSlots[2].Function == kWheelParameter) {
    // While an effect spread is set the third wheel shows nothing; the chosen
    // parameter's name goes here once the parameter names exist.
    if (EffectSpread) WheelSlots[2].Clear();
  }

  if (HelpState != 0) {
    WheelSlots[0].Clear();
    WheelSlots[1].Clear();
    Assign(WheelSlots[2], kWheelScroll, 1, "Scroll");
  }
  if (DisplayScrollFlag) {
    for (std::size_t w = 0; w < kWheelsPerPage; ++w) WheelSlots[w].Clear();
    if (shift) {
      Assign(WheelSlots[0], kWheelScroll, 3, "Scroll\nExtras");
    } else {
      Assign(WheelSlots[0], kWheelScroll, 2, "Scroll\nSpots");
      Assign(WheelSlots[1], kWheelScroll, 1, "Scroll\nChans");
      Assign(WheelSlots[2], kWheelScroll, 5, "Scroll\nQlist");
    }
  }
  RedrawRequests |= 0x10;
  RefreshSoftKeyStates();
}

namespace {

// SystemFlags bit of each option key (103) whose indicator shows a flag.
std::uint32_t OptionFlagBit(std::uint32_t option) {
  switch (option) {
    case 4: return 0x1;
    case 5: return 0x2;
    case 9: return 0x8;
    case 10: return 0x20;
    case 13: return 0x40;
    case 18: return 0x200;
    case 21: return 0x400;
    case 26: return 0x2000;
    case 27: return 0x8000;
    case 29: return 0x10000;
    case 34: return 0x20000;
    case 35: return 0x40000;
    case 37: return 0x80000;
    case 39: return 0x1000000;
    default: return 0;
  }
}

}  // namespace

// The indicator of each key shows the state its own action toggles. Keys
// whose state lives in parts still to come show none yet.
void CConsoleCore::RefreshSoftKeyStates() {
  const kelvo::ShowHeader& header = kelvo::TheShowHeader();
  const std::uint32_t flags = header.SystemFlags.load();
  for (SoftKeySlot& key : SoftKeys) {
    const std::uint32_t a = key.Argument;
    std::uint32_t state = 0;
    bool three_way = false;
    switch (key.Function) {
      case kFnBank: state = SelectedLibraryBank == 9999; break;
      case kFnScene: state = CurrentMode == 86 && ObjectTypes[1] == 1; break;
      case kFnChase: state = CurrentMode == 86 && ObjectTypes[1] == 2; break;
      case kFnCue: state = CurrentMode == 86 && ObjectTypes[1] == 10; break;
      case kFnBlind:
      case kFnBlindAlt: state = BlindFlag; break;
      case kFnOption:
        if (const std::uint32_t bit = OptionFlagBit(a)) {
          state = (flags & bit) != 0;
        } else if (a == 15) {
          state = (flags & (0x100 | 0x2000000)) != 0;
        } else if (a == 25) {
          state = (flags & 0x1000) == 0;
        } else if (a >= 30 && a <= 33) {
          state = CurrentSubMode == a - 29;
        } else if (a == 36) {
          three_way = true;
          state = header.Snap_Option == 1 ? 2 : header.Snap_Option == 2 ? 4 : 0;
        } else if (a == 44) {
          state = header.Xfader_As_LTP;
        }
        break;
      case kFnEnableVc: state = (flags & 0x100) != 0; break;
      case kFnPcLink: state = PcLinkFlag; break;
      case kFnMidi: state = header.Midi_Enable; break;
      case kFnAutoSave: state = header.AutoSave; break;
      case kFnDisplay: state = ViewFlag; break;
      case kFnTipOption: state = (flags & 0x800) == 0; break;
      case kFnParkDimmer: state = FixtureSet == 255; break;
      case kFnLockLibraries: state = (flags & 0x800000) != 0; break;
      case kFnEnableArtNet: state = (flags & 0x2000000) != 0; break;
      default: break;
    }
    if (state == 0) {
      key.Marks &= ~0x07;
    } else if (three_way) {
      key.Marks |= static_cast<std::uint8_t>(state & 0x07);
    } else {
      key.Marks |= 0x07;
    }
  }
  RedrawRequests |= 0x04;
}
