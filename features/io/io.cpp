/*
 * Carries out the keys, wheels and keypad of the I/O screens. Most setting operations check the
 * system-options right, write the show header or the engine's sound-to-light band, and then mark
 * parts of the display for redraw. Network port numbers are edited in a copy in state_ that each
 * change also writes through to the header's VC array. ApplyEthernetSettings copies that edited
 * copy back and has the system apply it. The SMPTE time is stored locally and, when an engine
 * exists, in the engine as well.
 */
#include "features/io/io.h"

#include <algorithm>

#include "controller/console_context.h"
#include "controller/keypad_entry.h"
#include "controller/shell_port.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "engine/playback_engine.h"
#include "features/patch/patch.h"
#include "features/system/system.h"
#include "features/system_options/system_options.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"

namespace {

namespace flag = kelvo::SystemFlag;

// The navigation number handed to the patch feature's set-up navigation by the upload key.
constexpr std::uint32_t kUploadNavigation = 11;

// Network port numbers run from 1 to 255, for both the wheel and the keypad.
constexpr std::int32_t kMinPortNumber = 1;
constexpr std::int32_t kMaxPortNumber = 255;
// SMPTE frames are clamped to 1..50, MIDI channels to 1..16 and the MIDI offset to 0..64.
constexpr std::int32_t kMaxSmpteFrames = 50;
constexpr std::int32_t kMaxMidiChannel = 16;
constexpr std::int32_t kMaxMidiOffset = 64;
// The values LoadMidiDefaults writes into the header.
constexpr std::uint8_t kDefaultMidiChannel = 1;
constexpr std::uint16_t kDefaultMidiOffset = 36;

// The analyser's limits: frequency F, quality Q, threshold T.
constexpr std::int32_t kMinF = 50, kMaxF = 2000;
constexpr std::int32_t kMinQ = 100, kMaxQ = 2000;
constexpr std::int32_t kMinT = 1, kMaxT = 255;

// Reduces a wheel's count to one step in its direction, so a fast turn still moves these settings
// by one step per event.
std::int32_t Sign(std::int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Q kept inside what the analyser can take for the frequency F.
std::int32_t CoupledQ(std::int32_t F, std::int32_t Q) {
  // Q/2 may not exceed F: with F 50 and Q 200, 50 < 100 gives Q 100.
  if (F < Q / 2) Q = 2 * F;
  // Q/2 + F may not exceed kMaxF: with F 1950 and Q 300, 150 + 1950 > 2000 gives max(4000 - 3900,
  // 100) = 100.
  if (Q / 2 + F > kMaxF) Q = std::max(2 * kMaxF - 2 * F, kMinQ);
  return Q;
}

}  // namespace

// ---- Screen 141: I/O ----

MessageCode CIo::UploadFromIo() { return CPatch::Of(core_).SetupNavigate(kUploadNavigation); }

MessageCode CIo::OpenSoundToLightKey() { return OpenSoundToLight(); }

// The help of the options the I/O screen's keys name (SYS RATE names 5).
std::uint16_t CIo::OptionKeyHelp(const InputEvent& e) const {
  // Unknown arguments get kHelpNoHelp; 14, 15, 34 and 35 are the same option numbers RunIoOption
  // acts on.
  switch (e.argument) {
    case 5: return kHelpRateOption;
    case 14: return kHelpSoundToLightOption;
    case 15: return kHelpNetwork;
    case 34: return kHelpMasterMode;
    case 35: return kHelpSlaveMode;
    default: return kHelpNoHelp;
  }
}

MessageCode CIo::RunIoOption(std::uint32_t option) {
  // Option 41 is accepted and does nothing; any number not listed is refused as an illegal key.
  switch (option) {
    case 9: return ToggleRemoteControl();
    case 14: return OpenSoundToLight(false);
    case 15:
      // Seeds the edited copy from the header, so editing on screen 148 starts from the show's
      // current ports.
      std::copy(std::begin(core_.Services.Header->VC), std::end(core_.Services.Header->VC),
                state_.EditedPorts);
      core_.ClearTypedNumber();
      core_.GoToMode(screen::kEthernet, 0, 1);
      // The port wheel is taken up already: its first detent counts.
      core_.Wheels.LastWheel = 0;
      return msg::Done;
    case 24:
      core_.GoToMode(screen::kMidi, 0, 1);
      return msg::Done;
    case 34: return ToggleMasterMode();
    case 35: return ToggleSlaveMode();
    case 41: return msg::Done;
    default: return msg::IllegalKey;
  }
}

// Turning remote control on clears master and slave; turning it off leaves them as they are.
MessageCode CIo::ToggleRemoteControl() {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  const bool on = !header.HasFlag(flag::RemoteEna);
  header.SetFlag(flag::RemoteEna, on);
  if (on) header.SystemFlags.fetch_and(~(flag::MasterEna | flag::SlaveEna));
  core_.Display.RedrawMask |= redraw::kSoftKeys;
  return msg::Done;
}

MessageCode CIo::ToggleMasterMode() {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  // A remote-controlled console or a slave cannot lead another console.
  if (header.HasFlag(flag::RemoteEna) || header.HasFlag(flag::SlaveEna)) return msg::Done;
  header.SetFlag(flag::MasterEna, !header.HasFlag(flag::MasterEna));
  core_.Display.RedrawMask |= redraw::kSoftKeys;
  return msg::Done;
}

MessageCode CIo::ToggleSlaveMode() {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  // Switching slave on also sets command-from-panel and clears remote.
  const bool on = !header.HasFlag(flag::SlaveEna);
  header.SetFlag(flag::SlaveEna, on);
  if (on) {
    header.SystemFlags.fetch_or(flag::CommandFromPanel);
    header.SystemFlags.fetch_and(~flag::RemoteEna);
  }
  // Master is cleared whether slave goes on or off, so master and slave are not left set together.
  header.SystemFlags.fetch_and(~flag::MasterEna);
  core_.Display.RedrawMask |= redraw::kSoftKeys;
  return msg::Done;
}

MessageCode CIo::PcLinkToggle() {
  // Starting a desktop program from the console is not offered: the key
  // reports that no connection was made.
  return msg::ConnectionFailed;
}

// ---- Screen 148: network DMX ports, Net or Art-Net ----

MessageCode CIo::SetEditedPort(std::int32_t number) {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  // The low two bits of the sub-mode pick which of the four ports is edited; NextEthernetPort
  // cycles them.
  const std::uint32_t port = core_.Modes.CurrentSubMode & 3;
  // Out-of-range numbers are clamped rather than refused: 0 becomes 1 and 300 becomes 255.
  const auto n = static_cast<std::uint16_t>(std::clamp(number, kMinPortNumber, kMaxPortNumber));
  state_.EditedPorts[port] = n;
  // Written straight into the header as well, so the header holds the new number before O.K. is
  // pressed.
  core_.Services.Header->VC[port] = n;
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

MessageCode CIo::OnEthernetWheel(InputEvent* e) {
  // Only wheels 0..4 and non-zero turns count.
  if (e->argument >= 5 || e->value == 0) return msg::Done;
  const WheelSlot& slot = core_.Screen.WheelSlots[e->argument];
  if (slot.Function != kWheelEthernet) return msg::Done;
  // The wheel slot's parameter is the step size, 0 meaning 1. For example, parameter 10 and a turn
  // of -2 move port 30 to 10.
  const std::int32_t step = slot.Parameter == 0 ? 1 : slot.Parameter;
  return SetEditedPort(state_.EditedPorts[core_.Modes.CurrentSubMode & 3] + step * e->value);
}

MessageCode CIo::OnEthernetKeypad(InputEvent* e) {
  const std::uint32_t key = e->argument;
  if (key == keypad::kPoint || key == keypad::kThru) return NextEthernetPort();
  if (key == keypad::kClearEntry) {
    core_.ClearTypedNumber();
    core_.Display.RedrawMask |= redraw::kCommandLine;
    return msg::Done;
  }
  // Keys other than digits, point, thru and clear entry are ignored.
  if (key < keypad::kDigit0 || key > keypad::kDigit0 + 9) return msg::Done;
  const std::uint32_t digit = key - keypad::kDigit0;
  // Digits accumulate: typed 12 followed by 5 gives 125, and a further 3 would give 1253, which
  // restarts the entry at 3.
  std::uint32_t value = core_.Entry.TypedNumber == keypad::kNoNumber ? digit : core_.Entry.TypedNumber * 10u + digit;
  std::uint8_t digits = static_cast<std::uint8_t>(core_.Entry.TypedNumber == keypad::kNoNumber ? 1 : core_.Entry.TypedDigits + 1);
  // No port is numbered 0 or above 255: the entry starts again with this key.
  if (value == 0 || value > static_cast<std::uint32_t>(kMaxPortNumber)) {
    value = digit;
    digits = 1;
  }
  core_.Entry.TypedNumber = static_cast<std::uint16_t>(value);
  core_.Entry.TypedDigits = digits;
  core_.Display.RedrawMask |= redraw::kCommandLine;
  // Value stays 0 only when 0 is the first digit: the entry shows it, but no port is set.
  if (value == 0) return msg::Done;
  return SetEditedPort(static_cast<std::int32_t>(value));
}

MessageCode CIo::NextEthernetPort() {
  // Wraps from port 3 back to 0.
  core_.Modes.CurrentSubMode = static_cast<std::uint8_t>((core_.Modes.CurrentSubMode + 1) % 4);
  core_.ClearTypedNumber();
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}

// Network DMX and Art-Net never send together: one switch stays put while
// the other is on.
MessageCode CIo::ToggleOutputSwitch(std::uint32_t bit, std::uint32_t other) {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  // When the other switch is on, nothing toggles, but the screen and soft keys are still redrawn.
  if (!header.HasFlag(other)) header.SetFlag(bit, !header.HasFlag(bit));
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kSoftKeys;
  return msg::Done;
}

MessageCode CIo::ToggleNetworkDmx() { return ToggleOutputSwitch(flag::Net, flag::ArtNet); }

MessageCode CIo::ToggleArtNet() { return ToggleOutputSwitch(flag::ArtNet, flag::Net); }

MessageCode CIo::ApplyEthernetSettings() {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  std::copy(std::begin(state_.EditedPorts), std::end(state_.EditedPorts),
            core_.Services.Header->VC);
  // The system applies the ports only here, after the edited copy is back in the header.
  CSystem::Of(core_).ApplyNetworkDmxPorts();
  core_.ClearTypedNumber();
  // Leaves the option screen only when the current mode is the Ethernet screen; otherwise it stays
  // where it is.
  if (core_.Modes.CurrentMode == screen::kEthernet) return CSystemOptions::Of(core_).LeaveOptionScreen();
  return msg::Done;
}

// ---- Screen 153: the SMPTE clock ----

MessageCode CIo::OnSmpteFramesWheel(InputEvent* e) {
  const std::int32_t s = Sign(e->value);
  if (s == 0) return msg::Done;
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  std::uint8_t& frames = core_.Services.Header->SMPTE_Frames;
  // The sum is taken as int before clamping, so stepping down from 1 stays at 1 rather than
  // wrapping the byte.
  frames = static_cast<std::uint8_t>(std::clamp(frames + s, 1, kMaxSmpteFrames));
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

void CIo::SetSmpteTime(std::int32_t ms) {
  smpte_.TimeMs = ms;
  // Without an engine, only the local display state gets the time.
  if (core_.Services.Engine != nullptr) core_.Services.Engine->Smpte.TimeMs = ms;
}

bool CIo::SmpteIndicator(std::uint32_t function) const {
  if (function == kFnTeachSmpte) return smpte_.Teach.load() != 0;
  return smpte_.Display.load() != 0;
}

// Arguments 3 and 2 stop and start the clock without a rights check or a header change; argument 1
// toggles the SMPTE line; any other argument resets the time to 0.
MessageCode CIo::OnSmpteSoftKey(std::uint32_t argument) {
  switch (argument) {
    case 3: state_.SmpteRunning = 0; break;
    case 2: state_.SmpteRunning = 1; break;
    case 1: {
      // Switching the clock on or off is a setting of the show.
      if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
      SetSmpteTime(0);
      kelvo::ShowHeader& header = *core_.Services.Header;
      const bool on = smpte_.Display.load() == 0;
      smpte_.Display = on ? 1 : 0;
      header.SetFlag(flag::Smpte, on);
      if (core_.Services.Engine != nullptr) core_.Services.Engine->Smpte.Follow = on ? 1 : 0;
      if (!on) {
        smpte_.Teach = 0;
        state_.SmpteRunning = 0;
        core_.Screen.ExtraLine.Clear(1);
      }
      break;
    }
    default: SetSmpteTime(0); break;
  }
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kSoftKeys | redraw::kCommandLine;
  return msg::Done;
}

MessageCode CIo::SmpteTeach() {
  // Turning teach off leaves the line and the running clock as they were. Turning it on shows the
  // line if it was hidden, starts the clock and calls the shell.
  if (smpte_.Teach.load() != 0) {
    smpte_.Teach = 0;
  } else {
    if (smpte_.Display.load() == 0) {
      smpte_.Display = 1;
      SetSmpteTime(0);
    }
    state_.SmpteRunning = 1;
    smpte_.Teach = 1;
    core_.Services.Shell->SetDisplayLayout(0xFFFFFFFF, true);
    core_.Services.Shell->CloseSoftKeyDialog();
  }
  core_.Display.RedrawMask |= redraw::kSoftKeys | redraw::kCommandLine;
  return msg::Done;
}

// ---- Screen 155: MIDI ----

MessageCode CIo::OnMidiWheel(InputEvent* e) {
  const std::int32_t s = Sign(e->value);
  // Wheel 0 sets the channel and wheel 1 the offset; other wheels and zero turns are ignored.
  if (e->argument > 1 || s == 0) return msg::Done;
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  if (e->argument == 0) {
    header.Midi_Chan = static_cast<std::uint8_t>(std::clamp(header.Midi_Chan + s, 1, kMaxMidiChannel));
  } else {
    header.Midi_Ofst = static_cast<std::uint16_t>(std::clamp(header.Midi_Ofst + s, 0, kMaxMidiOffset));
  }
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

MessageCode CIo::LoadMidiDefaults() {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  header.Midi_Chan = kDefaultMidiChannel;
  header.Midi_Ofst = kDefaultMidiOffset;
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}

MessageCode CIo::ToggleMidi() {
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  kelvo::ShowHeader& header = *core_.Services.Header;
  // Any non-zero byte counts as on and toggles to 0.
  header.Midi_Enable = header.Midi_Enable ? 0 : 1;
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kSoftKeys;
  return msg::Done;
}

// ---- Screen 147: the first band of the sound-to-light analyser ----

MessageCode CIo::OpenSoundToLight(bool in_setup) {
  // Only sets the flag, never clears it: option 14 passes false and leaves the flag as it was, and
  // LeaveSoundToLight clears it.
  if (in_setup) core_.Flags.InSetupFlag = 1;
  core_.GoToMode(screen::kSoundToLight, 0, 1);
  return msg::Done;
}

MessageCode CIo::LeaveSoundToLight() {
  core_.Flags.InSetupFlag = 0;
  return core_.GoBack();
}

MessageCode CIo::OnSoundToLightWheel(InputEvent* e) {
  const std::int32_t s = Sign(e->value);
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  // Wheels 0..2 are F, Q and T; without engine entry points the wheel does nothing.
  if (e->argument > 2 || s == 0 || ep == nullptr) return msg::Done;
  if (!core_.CheckRight(RightSystemOptions)) return msg::AccessDenied;
  const kelvo::SoundToLightBand& band = ep->SoundToLight().bands[0];
  auto F = static_cast<std::int32_t>(band.F);
  auto Q = static_cast<std::int32_t>(band.Q);
  auto T = static_cast<std::int32_t>(band.T);
  switch (e->argument) {
    case 0:
      // F and Q move by 10 per event and T by 1.
      F = std::clamp(F + 10 * s, kMinF, kMaxF);
      break;
    case 1:
      Q = std::clamp(Q + 10 * s, kMinQ, kMaxQ);
      break;
    default:
      T = std::clamp(T + s, kMinT, kMaxT);
      // The threshold sets the quality along with it: 7.5 less a step.
      Q = std::max((2 * kMaxQ - 15 * (T - 1)) / 2, kMinQ);
      break;
  }
  // Coupling runs after every wheel, so turning F can lower the Q already set.
  Q = CoupledQ(F, Q);
  // All three values are written back, even when only one changed.
  ep->SetSoundToLightBand(0, static_cast<std::uint32_t>(F), static_cast<std::uint32_t>(Q),
                          static_cast<std::uint32_t>(T));
  core_.Display.RedrawMask |= redraw::kScreen;
  return msg::Done;
}
