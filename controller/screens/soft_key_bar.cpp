// The soft-key bar and the wheel labels: what the current screen shows on its
// twelve soft keys and five wheels now, by SHIFT, the screen's own toggle and
// its page.
#include <cstring>
#include <string>

#include "controller/screens/soft_key_bar.h"

#include "controller/console_context.h"
#include "engine/playback.h"
#include "renderer/display_page.h"
#include "show_data/parameter_codes.h"
#include "show_data/playback_slots.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"

namespace {

// Clears the slot and copies a table key into it; after the label copy, byte 25 is overwritten
// with the key's flags, so that byte carries flags rather than text.
void Assign(SoftKeySlot& slot, const SoftKeyDef& key) {
  slot.Clear();
  slot.Function = key.code;
  slot.Argument = key.argument;
  std::memcpy(slot.Label, key.label, sizeof key.label);
  slot.Label[25] = static_cast<char>(key.flags);
  slot.Help = key.help;
}

// The wheel form of the copy: function, parameter and label from the table, with the wheel's flags
// put in label byte 25 afterwards.
void Assign(WheelSlot& slot, const WheelLabelDef& wheel) {
  slot.Clear();
  slot.Function = wheel.function;
  slot.Parameter = wheel.parameter;
  std::memcpy(slot.Label, wheel.label, sizeof wheel.label);
  slot.Label[25] = static_cast<char>(wheel.flags);
}

// Builds a wheel from a literal label; strncpy copies at most 24 bytes, pads a shorter text with
// zeros, and leaves byte 25 alone.
void Assign(WheelSlot& slot, std::uint8_t function, std::uint8_t parameter, const char* label) {
  slot.Clear();
  slot.Function = function;
  slot.Parameter = parameter;
  std::strncpy(slot.Label, label, 24);
}

}  // namespace

// Writes nothing and returns 0 when dest is at or past end, else copies at most end - dest - 1
// characters. Example with end three bytes past dest: "\n*" fits and the terminator takes the last
// byte; with two bytes only "\n" is copied.
std::size_t CopyTextBounded(char* dest, char* end, const char* text) {
  if (dest >= end) return 0;
  std::size_t n = 0;
  // The + 1 keeps one byte before end for the terminator.
  while (dest + n + 1 < end && text[n] != '\0') {
    dest[n] = text[n];
    ++n;
  }
  dest[n] = '\0';
  return n;
}

// Trailing blanks go before the row digit is added, so the digit follows the text directly: '1' +
// id / 128 gives '2' for ids 128 to 255 and '3' for 256 to 383.
void WheelParameterLabel(std::uint16_t id, char* out, std::size_t room) {
  std::string label = kelvo::ParameterShortName(id);
  while (!label.empty() && label.back() == ' ') label.pop_back();
  if (id >= 128) label += static_cast<char>('1' + id / 128);
  // A label of room characters or more is cut to room bytes with no terminator inside room; a
  // shorter one is zero-filled up to room.
  const std::size_t n = label.size() < room ? label.size() : room;
  std::memcpy(out, label.data(), n);
  std::memset(out + n, 0, room - n);
}

// Runs after the table wheels are assigned and overwrites each page wheel whose bank names a
// parameter; a wheel whose bank gives kNoParameter keeps its table label.
void CConsoleContext::WheelBankLabels() {
  for (std::uint32_t w = 0; w < kWheelsPerPage; ++w) {
    const std::uint16_t id = Features().WheelBankParameter(w);
    if (id == kelvo::kNoParameter) continue;
    WheelSlot& slot = Screen.WheelSlots[w];
    // The event flags are read before the label is rewritten and put back in byte 25 afterwards.
    const std::uint8_t flags = slot.EventFlags();
    slot.Function = kWheelParameter;
    WheelParameterLabel(id, slot.Label, 24);
    // Outside view mode a programmed parameter gets "\n*" as a second line; the copy stops before
    // byte 25, so a long name keeps part of the mark or none of it.
    if (!Flags.ViewFlag && Features().ProgrammedParameter(id)) {
      const std::size_t n = std::strlen(slot.Label);
      CopyTextBounded(slot.Label + n, slot.Label + 25, "\n*");
    }
    slot.Label[25] = static_cast<char>(flags);
    // Indicator bits 0-2 follow the live selection only outside view mode; in view mode they stay
    // as they were.
    if (!Flags.ViewFlag) {
      if (Composers().LiveParameterSelected(id))
        slot.Marks |= 0x07;
      else
        slot.Marks &= ~0x07;
    }
  }
}

// Picks the layer pair (0 or 1): each listed screen reads bit 0 of its own flag, the patch screens
// bit 1 of the wizard state, every other screen pair 0.
std::uint32_t CConsoleContext::SoftKeyToggle() const {
  switch (Modes.CurrentMode.load()) {
    case screen::kChase:
    case screen::kObjectTimes:
    case screen::kEffectsEditor: return Flags.AlternateLayerFlag & 1;
    case screen::kSnap: return Flags.EditFlag & 1;
    case screen::kEditor: return Flags.ViewFlag & 1;
    case screen::kPatch:
    case screen::kDevice:
    case screen::kFixtureAddresses:
    case screen::kDeviceLibrary: return (Features().PatchWizardState() >> 1) & 1;
    default: return 0;
  }
}

// The wheels follow the key toggle except on the snap screen, always pair 0, and in the effects
// editor, which has its own wheel flag.
std::uint32_t CConsoleContext::WheelToggle() const {
  switch (Modes.CurrentMode.load()) {
    case screen::kSnap: return 0;  // the snap screen's toggle changes its keys only
    case screen::kEffectsEditor: return Flags.EffectsWheelLayer & 1;
    default: return SoftKeyToggle();
  }
}

void CConsoleContext::BuildSoftKeyBar() { BuildSoftKeyBar(ShiftHeld()); }

// Layers are indexed shift + 2 * toggle (0 plain, 1 shifted, 2 and 3 the toggled pair), and pages
// lie kSoftKeysPerPage keys apart in a layer. Example: toggle 1, no SHIFT, page 2 reads layer 2
// from key 2 * kSoftKeysPerPage.
void CConsoleContext::BuildSoftKeyBar(bool shifted_layer) {
  const screen::Id mode = Modes.CurrentMode;
  const ModeRecord& r = CurrentModeRecord();
  const std::uint32_t shift = shifted_layer ? 1u : 0u;
  const std::uint32_t toggle = SoftKeyToggle();
  // The sub-mode wraps over the page count: with 3 pages, sub-mode 4 shows page 1.
  const std::uint32_t page = Modes.CurrentSubMode % static_cast<std::uint8_t>(r.pages);

  const SoftKeyDef* keys = r.softKeyLayers[shift + 2 * toggle] + page * kSoftKeysPerPage;
  const SoftKeyDef* plain = r.softKeyLayers[2 * toggle] + page * kSoftKeysPerPage;
  const SoftKeyDef* shifted = r.softKeyLayers[1 + 2 * toggle] + page * kSoftKeysPerPage;
  for (std::size_t k = 0; k < kSoftKeysPerPage; ++k) Assign(Screen.SoftKeys[k], keys[k]);

  const WheelLabelDef* wheels =
      r.wheelLabelLayers[shift + 2 * WheelToggle()] + page * kWheelsPerPage;
  // All wheel slots are cleared first, so any slot past the page's wheels shows nothing.
  for (auto& w : Screen.WheelSlots) w.Clear();
  for (std::size_t w = 0; w < kWheelsPerPage; ++w) Assign(Screen.WheelSlots[w], wheels[w]);
  // Must follow the table assignment, since the bank labels overwrite the table ones.
  if (r.flags & kModeWheelPageLabels) WheelBankLabels();

  // Where the SHIFT layer differs: without SHIFT mark the keys that change,
  // with SHIFT let an empty key show (and act as) its normal key.
  if (plain != shifted) {
    // Equal layer pointers mean one layer serves both, so nothing is marked or filled.
    for (std::size_t k = 0; k < kSoftKeysPerPage; ++k) {
      if (!shift) {
        // Without SHIFT, bit 0x08 marks keys whose shifted entry has a function and a label other
        // than the plain one.
        if (shifted[k].code != 0 && std::strcmp(shifted[k].label, plain[k].label) != 0)
          Screen.SoftKeys[k].Marks |= 0x08;
      } else if (Screen.SoftKeys[k].Function == 0) {
        Assign(Screen.SoftKeys[k], plain[k]);
      }
    }
  }

  // On the chase screen outside edit, keys 1 to 10 are emptied unless they are text keys; keys 0
  // and 11 keep their entries.
  if (mode == screen::kChase && !Flags.EditFlag) {
    for (std::size_t k = 1; k <= 10; ++k)
      if (Screen.SoftKeys[k].Function != kFnText) Screen.SoftKeys[k].Clear();
  }
  // Patch wizard bit 1 with fixture set 255 leaves only More, Back and Save-as-default and empties
  // every page wheel.
  if (mode == screen::kPatch && (Features().PatchWizardState() & 0x02) && Selections.FixtureSet == 255) {
    for (auto& key : Screen.SoftKeys) {
      if (key.Function != kFnMore && key.Function != kFnBack && key.Function != kFnSaveAsDefault)
        key.Clear();
    }
    for (std::size_t w = 0; w < kWheelsPerPage; ++w) Screen.WheelSlots[w].Clear();
  }
  if ((mode == screen::kEffectsEditor || mode == screen::kPatch) && Screen.WheelSlots[2].Function == kWheelParameter) {
    // While an effect spread is set the third wheel shows nothing, else the
    // chosen parameter's name.
    if (Selections.EffectSpread) {
      Screen.WheelSlots[2].Clear();
    } else if (Toggles.ChosenParameter != kelvo::kNoParameter) {
      // Room is one less than the label array, so the array's last byte is not written.
      WheelParameterLabel(Toggles.ChosenParameter, Screen.WheelSlots[2].Label, sizeof Screen.WheelSlots[2].Label - 1);
    }
  }

  // Display scroll replaces every page wheel: one wheel with SHIFT, three without, each with the
  // parameter that goes with its label.
  if (Display.DisplayScrollFlag) {
    for (std::size_t w = 0; w < kWheelsPerPage; ++w) Screen.WheelSlots[w].Clear();
    if (shift) {
      Assign(Screen.WheelSlots[0], kWheelScroll, 3, "Scroll\nExtras");
    } else {
      Assign(Screen.WheelSlots[0], kWheelScroll, 2, "Scroll\nSpots");
      Assign(Screen.WheelSlots[1], kWheelScroll, 1, "Scroll\nChans");
      Assign(Screen.WheelSlots[2], kWheelScroll, 5, "Scroll\nQlist");
    }
  }
  // Help mode's wheels stand over every other label while it is on: only
  // wheel 3 works, and it scrolls the help text.
  if (Help.State != HelpModeState::kOff) {
    // Wheels 4 and 5 are not touched here; wheel 3 takes parameter 1, as the channel scroll wheel
    // does.
    Screen.WheelSlots[0].Clear();
    Screen.WheelSlots[1].Clear();
    Assign(Screen.WheelSlots[2], kWheelScroll, 1, "Scroll");
  }
  // The indicators are refreshed last so they read the final keys after every override above.
  Display.RedrawRequests |= repaint::kZones;
  RefreshSoftKeyStates();
}

namespace {

// SystemFlags bit of each option key (103) whose indicator shows a flag.
std::uint32_t OptionFlagBit(std::uint32_t option) {
  // Unlisted options give 0 and go on to OptionKeyState's own switch; option 9, for one, tests
  // 0x8.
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

// Only the low 16 bits count: 0x10800 gives the same 0x01 as 0x800; an unlisted flag gives 0, so
// the key never lights.
std::uint8_t StoreOptionBits(std::uint32_t argument) {
  switch (argument & 0xFFFF) {
    case 0x400: return 0x02;
    case 0x800: return 0x01;
    case 0x40: return 0x04;
    case 0x1000: return 0x40;
    case 0x2000: return 0x10;
    case 0x4000: return 0x08;
    case 0x8000: return 0x80;
    default: return 0;
  }
}

namespace {

// The playback at the last object level, null when it names none.
const kelvo::CPlayback* PlaybackAtLastLevel(const CConsoleContext& core) {
  const ObjectPathState& path = core.Path;
  // Levels past 8 clamp to 8. Only numbers 1 to kPotCount name a slot: number n is slot
  // kFirstPotSlot + n - 1.
  const std::uint32_t level = path.LastObjectLevel < 9 ? path.LastObjectLevel : 8;
  if (path.ObjectTypes[level] != kObjPlayBack || path.ObjectNumbers[level] < 1 || path.ObjectNumbers[level] > static_cast<std::int32_t>(kelvo::kPotCount))
    return nullptr;
  return core.PlaybackInSlot(kelvo::kFirstPotSlot + static_cast<std::uint32_t>(path.ObjectNumbers[level]) - 1);
}

// The held snap's stored entry for the playback at the last object level
// is assigned (AssignState 1).
bool HeldSnapAssigned(const CConsoleContext& core) {
  const ObjectPathState& path = core.Path;
  const std::uint32_t level = path.LastObjectLevel < 9 ? path.LastObjectLevel : 8;
  if (path.ObjectTypes[level] != kObjPlayBack || path.ObjectNumbers[level] < 1) return false;
  const kelvo::PotState entry = core.Features().HeldSnapEntry(static_cast<std::uint32_t>(path.ObjectNumbers[level]) - 1);
  return entry.Mode != kelvo::PlaybackKind::kEmpty && entry.AssignState == 1;
}

// Soft-key indicators: the state a key's action sets (a three-way value
// ORed in where three_way comes back set).
std::uint32_t TimeEditMaskBits(const CConsoleContext& core, std::uint32_t a) {
  // With a library bank below 3 only arguments 0x26 and 0x18 show the mask. Example: mask 0x06 and
  // argument 0x04 give 4, so the key lights.
  if (core.Path.SelectedLibraryBank < 3 && a != 0x26 && a != 0x18) return 0;
  return core.Toggles.TimeEditMask & a;
}

std::uint32_t OptionKeyState(const CConsoleContext& core, std::uint32_t a, bool& three_way) {
  const kelvo::ShowHeader& header = *core.Services.Header;
  const std::uint32_t flags = header.SystemFlags.load();
  // A listed option lights when its one bit is set.
  if (const std::uint32_t bit = OptionFlagBit(a)) return (flags & bit) != 0;
  switch (a) {
    // Option 15 lights on either of two flags; option 25 lights when its flag is clear.
    case 15: return (flags & (0x100 | 0x2000000)) != 0;
    case 25: return (flags & 0x1000) == 0;
    case 30:
    case 31:
    case 32:
    // Options 30 to 33 light on sub-modes 1 to 4: option 31 on sub-mode 2.
    case 33: return core.Modes.CurrentSubMode == a - 29;
    case 36:
      three_way = true;
      // Snap option 1 gives 2 and 2 gives 4; any other value leaves the key dark.
      return header.Snap_Option == 1 ? 2 : header.Snap_Option == 2 ? 4 : 0;
    case 44: return header.Xfader_As_LTP;
    case 0x40:
    case 0x800:
    case 0x1000:
    case 0x8000: return header.LprDefStoreOp & StoreOptionBits(a);
    default: return 0;
  }
}

// The indicator of each key shows the state its own action sets.
std::uint32_t SoftKeyState(const CConsoleContext& core, const SoftKeySlot& key, bool& three_way) {
  const kelvo::ShowHeader& header = *core.Services.Header;
  const std::uint32_t flags = header.SystemFlags.load();
  const std::uint32_t a = key.Argument;
  const KeyToggleState& t = core.Toggles;
  switch (key.Function) {
    case kFnBank: return core.Path.SelectedLibraryBank == 9999;
    // These keys light on the store screen when the level-1 object type is 1, 2 or 10 in turn.
    case kFnScene: return core.Modes.CurrentMode == screen::kStore && core.Path.ObjectTypes[1] == 1;
    case kFnChase: return core.Modes.CurrentMode == screen::kStore && core.Path.ObjectTypes[1] == 2;
    case kFnCue: return core.Modes.CurrentMode == screen::kStore && core.Path.ObjectTypes[1] == 10;
    case kFnBlind:
    case kFnBlindAlt: return core.Flags.BlindFlag;
    case kFnStoreOption: return core.Features().CurrentStoreOptions() & StoreOptionBits(a);
    case kFnEffectOption:
      if (a == 1) {
        three_way = true;
        // Argument 1 is never dark: 2 while an editor field is chosen, else 1.
        return core.Features().EffectsEditorField() != 0 ? 2 : 1;
      }
      if (a == 16) {
        const std::uint8_t delta = core.Features().EffectDelta();
        three_way = true;
        // Deltas 0, 255 and 254 give 1, 2 and 4; any other delta is dark.
        return delta == 0 ? 1 : delta == 255 ? 2 : delta == 254 ? 4 : 0;
      }
      return 0;
    case kFnOption: return OptionKeyState(core, a, three_way);
    case kFnEnableVc: return (flags & 0x100) != 0;
    case kFnPcLink: return core.Refresh.PcLinkFlag;
    case kFnSmpte: return a <= 1 && core.Features().SmpteIndicator(kFnSmpte);
    case kFnMidi: return header.Midi_Enable;
    case kFnAutoSave: return header.AutoSave;
    case kFnPlaybacksOnOff: return HeldSnapAssigned(core);
    case kFnPlaybackAsXfader: {
      const kelvo::CPlayback* p = PlaybackAtLastLevel(core);
      return p && p->Pot.PotMode == 1;
    }
    case kFnTest: return core.Prompt.ParkTest;
    case kFnFreezeEffect: return core.Features().EffectFrozen();
    case kFnFanMode: return core.Features().FanWheelOn();
    case kFnDisplay: return core.Flags.ViewFlag;
    case kFnTeachSmpte: return a == 4 && core.Features().SmpteIndicator(kFnTeachSmpte);
    case kFnNextPort:
      three_way = true;
      return t.PatchChoice & 0x07;
    case kFnTipOption: return (flags & 0x800) == 0;
    case kFnParkDimmer: return core.Selections.FixtureSet == 255;
    case kFnFanDirection: return core.Features().FanMode() == a;
    case kFnLockLibraries: return (flags & 0x800000) != 0;
    case kFnDefaultStoreOption:
      // Banks 0, 1 and 2 read the focus, colour and beam bytes; only 0x800 and 0x2000 show, as
      // bits 0x01 and 0x10.
      if ((a == 0x800 || a == 0x2000) && core.Path.SelectedLibraryBank < 3) {
        const std::uint8_t bytes[3] = {header.LibStoreFocus, header.LibStoreColor, header.LibStoreBeam};
        return bytes[core.Path.SelectedLibraryBank] & StoreOptionBits(a);
      }
      return 0;
    case kFnEnableArtNet: return (flags & 0x2000000) != 0;
    case kFnTime: return TimeEditMaskBits(core, a);
    case kFnChasePattern: return a == t.EditorCurve;
    case kFnManual: return t.EditorTimingMask & 0x04;
    case kFnDirection: return t.EditorTimingMask & 0x01;
    case kFnRewind: return t.EditorTimingMask & 0x02;
    case kFnSound: return t.EditorTimingMask & 0x10;
    case kFnFlashKey:
    case kFnHighlight: return t.EditorOptionByte & 0x80;
    case kFnTeach: return t.ScrollerAddress != -1;
    case kFnGroup: return a == 2 && t.KeyOption[kFnGroup];
    case kFnExternal: return a == 1 && t.KeyOption[kFnExternal];
    case kFnFloppyDrive:
    case kFnAll:
    case kFnSoundToLight:
    case kFnRemDim:
    case kFnRenumber: return t.KeyOption[key.Function & 0xFF];
    default: return 0;
  }
}

}  // namespace

// Only Marks bits 0-2 are touched, so the SHIFT mark 0x08 stays. Zero clears them, a three-way
// state ORs in its low three bits, any other non-zero value sets all three.
void CConsoleContext::RefreshSoftKeyStates() {
  for (SoftKeySlot& key : Screen.SoftKeys) {
    bool three_way = false;
    const std::uint32_t state = SoftKeyState(*this, key, three_way);
    if (state == 0) {
      key.Marks &= ~0x07;
    } else if (three_way) {
      key.Marks |= static_cast<std::uint8_t>(state & 0x07);
    } else {
      key.Marks |= 0x07;
    }
  }
  Display.RedrawRequests |= repaint::kMainArea;
}
