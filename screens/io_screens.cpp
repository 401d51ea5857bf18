// The I/O screens: links to a second console (141), network DMX port numbers
// and the Net or Art-Net choice (148), the SMPTE clock (153), MIDI (155) and
// the first band of the sound-to-light analyser (147). Every operation that
// writes a setting checks the right itself, so no road around a key handler
// writes without it.
#include <algorithm>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/playback_engine.h"
#include "features/system_options/system_options.h"
#include "screens/help_texts.h"
#include "screens/keypad_entry.h"
#include "screens/mode_table.h"
#include "screens/user_table.h"
#include "show_data/show_header.h"

namespace {

namespace flag = kelvo::SystemFlag;

constexpr std::uint32_t kIoScreen = 141;
constexpr std::uint32_t kSoundToLightScreen = 147;
constexpr std::uint32_t kEthernetScreen = 148;
constexpr std::uint32_t kMidiScreen = 155;
constexpr std::uint32_t kUploadNavigation = 11;

constexpr MessageCode kConnectionFailed = 143;

// SetEditedPort clamps port numbers into this range, and the keypad entry restarts a number that
// would leave it.
constexpr std::int32_t kMinPortNumber = 1;
constexpr std::int32_t kMaxPortNumber = 255;
// The wheels clamp frames to 1..50, the MIDI channel to 1..16 and the offset to 0..64;
// LoadMidiDefaults writes channel 1 and offset 36.
constexpr std::int32_t kMaxSmpteFrames = 50;
constexpr std::int32_t kMaxMidiChannel = 16;
constexpr std::int32_t kMaxMidiOffset = 64;
constexpr std::uint8_t kDefaultMidiChannel = 1;
constexpr std::uint16_t kDefaultMidiOffset = 36;

// The analyser's limits: frequency F, quality Q, threshold T.
constexpr std::int32_t kMinF = 50, kMaxF = 2000;
// The wheels move F and Q by 10 and T by 1 inside these bounds before CoupledQ narrows Q further.
constexpr std::int32_t kMinQ = 100, kMaxQ = 2000;
constexpr std::int32_t kMinT = 1, kMaxT = 255;

// Help entries of the SMPTE soft keys by argument, and of the MIDI keys.
constexpr std::size_t kSmpteKeyHelp[6] = {177, 178, 179, 180, 181, 182};
constexpr std::size_t kHelpLoadMidiDefaults = 183;
constexpr std::size_t kHelpMidiOnOff = 184;
constexpr std::size_t kHelpSoundToLight = 186;
constexpr std::size_t kHelpNetwork = 256;
constexpr std::size_t kHelpOk = 300;

constexpr const char* kMasterHelp =
    "Help: Master Mode: If this system is in Master mode the other system should be in Slave mode  ";
constexpr const char* kSlaveHelp =
    "Help: Slave Mode: If this system is in Slave mode the other system should be in Mlave mode";

// Wheel handlers use only the direction of a turn, so a value of 5 moves one step, just as a value
// of 1 does.
std::int32_t Sign(std::int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Q kept inside what the analyser can take for the frequency F.
std::int32_t CoupledQ(std::int32_t F, std::int32_t Q) {
  // Q may be at most twice F: F 60 with Q 400 gives Q 120.
  if (F < Q / 2) Q = 2 * F;
  // Q/2 + F must also stay within kMaxF, but kMinQ wins over that bound: F 1980 gives 40, which is
  // raised to 100.
  if (Q / 2 + F > kMaxF) Q = std::max(2 * kMaxF - 2 * F, kMinQ);
  return Q;
}

}  // namespace

// ---- Screen 141: I/O ----

MessageCode CConsoleCore::OnIoKey(InputEvent* e) {
  // The rate, option and MIDI keys all go to RunIoOption and differ only in their argument; any
  // key not listed falls to the system options handler.
  switch (e->code) {
    case kFnSysRate:
    case kFnOption:
    case kFnMidi: return RunIoOption(e->argument);
    case kFnSoundToLight: return OpenSoundToLight();
    case kFnPcLink: return PcLinkToggle();
    case kFnUpload: return SetupNavigate(kUploadNavigation);
    default: return SystemOptions().OnSystemOptionsKey(e);
  }
}

MessageCode CConsoleCore::RunIoOption(std::uint32_t option) {
  // With help armed (state 1) an option shows its help instead of acting: 34 and 35 carry their
  // own texts, and every other option goes through ShowOptionHelp.
  if (Help.State == 1) {
    if (option == 34) return ShowHelpText(kMasterHelp);
    if (option == 35) return ShowHelpText(kSlaveHelp);
    return ShowOptionHelp(option);
  }
  switch (option) {
    case 9: return ToggleRemoteControl();
    case 14: return OpenSoundToLight(false);
    case 15:
      // Opening the network screen fills the edit copy from the header's ports and clears the last
      // wheel and the typed number, so the first digit typed there begins a fresh number.
      std::copy(std::begin(Header->VC), std::end(Header->VC),
                Io.EditedPorts);
      Wheels.LastWheel = 0;
      ClearTypedNumber();
      return GoToMode(kEthernetScreen, 0, 1);
    case 24: return GoToMode(kMidiScreen, 0, 1);
    case 34: return ToggleMasterMode();
    case 35: return ToggleSlaveMode();
    // Option 41 is taken but does nothing; any option not listed is an illegal key.
    case 41: return msg::Done;
    default: return msg::IllegalKey;
  }
}

MessageCode CConsoleCore::ToggleRemoteControl() {
  // Each setting operation checks the right first, so a user without it changes nothing and gets
  // AccessDenied.
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  kelvo::ShowHeader& header = *Header;
  const bool on = !header.HasFlag(flag::RemoteEna);
  header.SetFlag(flag::RemoteEna, on);
  // Turning remote control on clears both master and slave; turning it off leaves them as they
  // were.
  if (on) header.SystemFlags.fetch_and(~(flag::MasterEna | flag::SlaveEna));
  Display.RedrawMask |= 0x02;
  return msg::Done;
}

MessageCode CConsoleCore::ToggleMasterMode() {
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  kelvo::ShowHeader& header = *Header;
  // A remote-controlled console or a slave cannot lead another console.
  if (header.HasFlag(flag::RemoteEna) || header.HasFlag(flag::SlaveEna)) return msg::Done;
  header.SetFlag(flag::MasterEna, !header.HasFlag(flag::MasterEna));
  Display.RedrawMask |= 0x02;
  return msg::Done;
}

MessageCode CConsoleCore::ToggleSlaveMode() {
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  kelvo::ShowHeader& header = *Header;
  const bool on = !header.HasFlag(flag::SlaveEna);
  header.SetFlag(flag::SlaveEna, on);
  // Slave on also sets CommandFromPanel and drops remote control.
  if (on) {
    header.SystemFlags.fetch_or(flag::CommandFromPanel);
    header.SystemFlags.fetch_and(~flag::RemoteEna);
  }
  // Master is cleared whether slave goes on or off.
  header.SystemFlags.fetch_and(~flag::MasterEna);
  Display.RedrawMask |= 0x02;
  return msg::Done;
}

MessageCode CConsoleCore::PcLinkToggle() {
  // Starting a desktop program from the console is not offered: the key
  // reports that no connection was made.
  return kConnectionFailed;
}

// ---- Screen 148: network DMX ports, Net or Art-Net ----

MessageCode CConsoleCore::OnEthernetKey(InputEvent* e) {
  // Only these four keys show help here; the wheel and keypad still act while help is armed.
  if (Help.State == 1 && (e->code == kFnStore || e->code == kFnNext || e->code == kFnEnableVc ||
                         e->code == kFnEnableArtNet))
    return ShowKeyHelp(e->code == kFnStore ? kHelpOk : kHelpNetwork);
  switch (e->code) {
    case kFnWheel: return OnEthernetWheel(e);
    case kFnKeypad: return OnEthernetKeypad(e);
    case kFnStore: return ApplyEthernetSettings();
    case kFnNext: return NextEthernetPort();
    case kFnEnableVc: return ToggleNetworkDmx();
    case kFnEnableArtNet: return ToggleArtNet();
    default: return SystemOptions().OnSystemOptionsKey(e);
  }
}

// The low two bits of the sub-mode pick one of four ports, and the clamped number goes both to the
// edit copy and straight into the header, so the port changes as it is typed, before STORE.
MessageCode CConsoleCore::SetEditedPort(std::int32_t number) {
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  const std::uint32_t port = Modes.CurrentSubMode & 3;
  const auto n = static_cast<std::uint16_t>(std::clamp(number, kMinPortNumber, kMaxPortNumber));
  Io.EditedPorts[port] = n;
  Header->VC[port] = n;
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

MessageCode CConsoleCore::OnEthernetWheel(InputEvent* e) {
  // Wheels from argument 5 up and zero turns are ignored; only a slot set to the Ethernet function
  // moves the port, by its parameter per detent (1 when that is 0): parameter 10 with value -2
  // takes port 40 to 20.
  if (e->argument >= 5 || e->value == 0) return msg::Done;
  const WheelSlot& slot = WheelSlots[e->argument];
  if (slot.Function != kWheelEthernet) return msg::Done;
  const std::int32_t step = slot.Parameter == 0 ? 1 : slot.Parameter;
  return SetEditedPort(Io.EditedPorts[Modes.CurrentSubMode & 3] + step * e->value);
}

MessageCode CConsoleCore::OnEthernetKeypad(InputEvent* e) {
  const std::uint32_t key = e->argument;
  // Point and THRU move to the next port instead of typing.
  if (key == keypad::kPoint || key == keypad::kThru) return NextEthernetPort();
  if (key == keypad::kClearEntry) {
    ClearTypedNumber();
    Display.RedrawMask |= 0x08;
    return msg::Done;
  }
  // Keys other than the ten digits are ignored.
  if (key < keypad::kDigit0 || key > keypad::kDigit0 + 9) return msg::Done;
  const std::uint32_t digit = key - keypad::kDigit0;
  // Digits build the number: 2 then 5 gives 25; a further 6 would give 256, past 255, so the entry
  // restarts at 6 with one digit.
  std::uint32_t value = Entry.TypedNumber == keypad::kNoNumber ? digit : Entry.TypedNumber * 10u + digit;
  std::uint8_t digits = static_cast<std::uint8_t>(Entry.TypedNumber == keypad::kNoNumber ? 1 : Entry.TypedDigits + 1);
  // No port is numbered 0 or above 255: the entry starts again with this key.
  if (value == 0 || value > static_cast<std::uint32_t>(kMaxPortNumber)) {
    value = digit;
    digits = 1;
  }
  Entry.TypedNumber = static_cast<std::uint16_t>(value);
  Entry.TypedDigits = digits;
  Display.RedrawMask |= 0x08;
  // Only a 0 typed as the first digit gets here with value 0: it stays typed, but no port is set.
  if (value == 0) return msg::Done;
  return SetEditedPort(static_cast<std::int32_t>(value));
}

MessageCode CConsoleCore::NextEthernetPort() {
  // Cycles through ports 0..3 and clears the typed number so that digits start anew for the next
  // port.
  Modes.CurrentSubMode = static_cast<std::uint8_t>((Modes.CurrentSubMode + 1) % 4);
  ClearTypedNumber();
  Display.RedrawMask |= 0x01 | 0x08;
  return msg::Done;
}

// Network DMX and Art-Net never send together: one switch stays put while
// the other is on.
MessageCode CConsoleCore::ToggleOutputSwitch(std::uint32_t bit, std::uint32_t other) {
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  kelvo::ShowHeader& header = *Header;
  // With Art-Net on, the Net key changes nothing, yet it still marks the redraw and returns Done;
  // with both off it turns Net on.
  if (!header.HasFlag(other)) header.SetFlag(bit, !header.HasFlag(bit));
  Display.RedrawMask |= 0x01 | 0x02;
  return msg::Done;
}

MessageCode CConsoleCore::ToggleNetworkDmx() { return ToggleOutputSwitch(flag::Net, flag::ArtNet); }

MessageCode CConsoleCore::ToggleArtNet() { return ToggleOutputSwitch(flag::ArtNet, flag::Net); }

MessageCode CConsoleCore::ApplyEthernetSettings() {
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  // STORE copies all four edited ports into the header and applies them, and it leaves the screen
  // only when screen 148 is current.
  std::copy(std::begin(Io.EditedPorts), std::end(Io.EditedPorts),
            Header->VC);
  ApplyNetworkDmxPorts();
  ClearTypedNumber();
  if (Modes.CurrentMode == kEthernetScreen) return SystemOptions().LeaveOptionScreen();
  return msg::Done;
}

// ---- Screen 153: the SMPTE clock ----

MessageCode CConsoleCore::OnSmpteKey(InputEvent* e) {
  switch (e->code) {
    case kFnWheel: return OnSmpteFramesWheel(e);
    case kFnSmpte: return OnSmpteSoftKey(e->argument);
    case kFnTeachSmpte:
      // The teach key shows its help from the same table as the SMPTE soft keys.
      if (Help.State == 1) return ShowKeyHelp(kSmpteKeyHelp[4]);
      return SmpteTeach();
    default: return SystemOptions().OnSystemOptionsKey(e);
  }
}

MessageCode CConsoleCore::OnSmpteFramesWheel(InputEvent* e) {
  // Frames move one per turn, and a zero turn returns before the right check.
  const std::int32_t s = Sign(e->value);
  if (s == 0) return msg::Done;
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  std::uint8_t& frames = Header->SMPTE_Frames;
  // The sum is an int, so 1 turned down gives 0, which is clamped back to 1.
  frames = static_cast<std::uint8_t>(std::clamp(frames + s, 1, kMaxSmpteFrames));
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

void CConsoleCore::SetSmpteTime(std::int32_t ms) {
  // Keeps the console's clock and, when an engine is present, the engine's clock at the same time.
  Smpte.TimeMs = ms;
  if (Engine != nullptr) Engine->Smpte.TimeMs = ms;
}

MessageCode CConsoleCore::OnSmpteSoftKey(std::uint32_t argument) {
  // Arguments 6 and above show the no-help entry.
  if (Help.State == 1) return ShowKeyHelp(argument < 6 ? kSmpteKeyHelp[argument] : kHelpNoHelp);
  switch (argument) {
    // Arguments 3 and 2 stop and start the clock without a right check; only argument 1 needs the
    // right.
    case 3: Io.SmpteRunning = 0; break;
    case 2: Io.SmpteRunning = 1; break;
    case 1: {
      // Switching the clock on or off is a setting of the show.
      if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
      SetSmpteTime(0);
      kelvo::ShowHeader& header = *Header;
      const bool on = Smpte.Display.load() == 0;
      Smpte.Display = on ? 1 : 0;
      header.SetFlag(flag::Smpte, on);
      if (Engine != nullptr) Engine->Smpte.Follow = on ? 1 : 0;
      if (!on) {
        Smpte.Teach = 0;
        Io.SmpteRunning = 0;
        ExtraLine.Clear(1);
      }
      break;
    }
    // Any other argument only resets the time to zero.
    default: SetSmpteTime(0); break;
  }
  Display.RedrawMask |= 0x01 | 0x02 | 0x08;
  return msg::Done;
}

MessageCode CConsoleCore::SmpteTeach() {
  // A second press ends teaching; the first turns the clock display on with time zero if it was
  // off, starts it running, sets teach, then changes the shell layout and closes the soft-key
  // dialog.
  if (Smpte.Teach.load() != 0) {
    Smpte.Teach = 0;
  } else {
    if (Smpte.Display.load() == 0) {
      Smpte.Display = 1;
      SetSmpteTime(0);
    }
    Io.SmpteRunning = 1;
    Smpte.Teach = 1;
    Shell->SetDisplayLayout(0xFFFFFFFF, true);
    Shell->CloseSoftKeyDialog();
  }
  Display.RedrawMask |= 0x02 | 0x08;
  return msg::Done;
}

// ---- Screen 155: MIDI ----

MessageCode CConsoleCore::OnMidiKey(InputEvent* e) {
  switch (e->code) {
    case kFnWheel: return OnMidiWheel(e);
    case kFnLoadDefaults:
      if (Help.State == 1) return ShowKeyHelp(kHelpLoadMidiDefaults);
      return LoadMidiDefaults();
    case kFnMidi:
      if (Help.State == 1) return ShowKeyHelp(kHelpMidiOnOff);
      return ToggleMidi();
    default: return SystemOptions().OnSystemOptionsKey(e);
  }
}

MessageCode CConsoleCore::OnMidiWheel(InputEvent* e) {
  const std::int32_t s = Sign(e->value);
  // Argument 0 is the channel wheel and 1 the offset wheel; other arguments and zero turns are
  // ignored.
  if (e->argument > 1 || s == 0) return msg::Done;
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  kelvo::ShowHeader& header = *Header;
  if (e->argument == 0) {
    header.Midi_Chan = static_cast<std::uint8_t>(std::clamp(header.Midi_Chan + s, 1, kMaxMidiChannel));
  } else {
    header.Midi_Ofst = static_cast<std::uint16_t>(std::clamp(header.Midi_Ofst + s, 0, kMaxMidiOffset));
  }
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

MessageCode CConsoleCore::LoadMidiDefaults() {
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  kelvo::ShowHeader& header = *Header;
  header.Midi_Chan = kDefaultMidiChannel;
  header.Midi_Ofst = kDefaultMidiOffset;
  Display.RedrawMask |= 0x01;
  return msg::Done;
}

MessageCode CConsoleCore::ToggleMidi() {
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  kelvo::ShowHeader& header = *Header;
  // Any nonzero value counts as on and becomes 0, and 0 becomes 1.
  header.Midi_Enable = header.Midi_Enable ? 0 : 1;
  Display.RedrawMask |= 0x01 | 0x02;
  return msg::Done;
}

// ---- Screen 147: the first band of the sound-to-light analyser ----

MessageCode CConsoleCore::OnSoundToLightKey(InputEvent* e) {
  switch (e->code) {
    case kFnWheel: return OnSoundToLightWheel(e);
    case kFnBack: return LeaveSoundToLight();
    default: return SystemOptions().OnSystemOptionsKey(e);
  }
}

// With help armed the key shows its help and the screen stays closed; in_setup sets the setup flag
// that LeaveSoundToLight clears.
MessageCode CConsoleCore::OpenSoundToLight(bool in_setup) {
  if (Help.State == 1) return ShowKeyHelp(kHelpSoundToLight);
  if (in_setup) Flags.InSetupFlag = 1;
  return GoToMode(kSoundToLightScreen, 0, 1);
}

MessageCode CConsoleCore::LeaveSoundToLight() {
  Flags.InSetupFlag = 0;
  return GoBack();
}

MessageCode CConsoleCore::OnSoundToLightWheel(InputEvent* e) {
  const std::int32_t s = Sign(e->value);
  kelvo::CEngineEntryPoints* ep = EntryPoints();
  // Arguments 0, 1 and 2 are F, Q and T; other arguments, zero turns or a missing entry point are
  // ignored before the right is checked.
  if (e->argument > 2 || s == 0 || ep == nullptr) return msg::Done;
  if (CheckRight(RightSystemOptions) != msg::Done) return msg::AccessDenied;
  const kelvo::SoundToLightBand& band = ep->SoundToLight().bands[0];
  auto F = static_cast<std::int32_t>(band.F);
  auto Q = static_cast<std::int32_t>(band.Q);
  auto T = static_cast<std::int32_t>(band.T);
  switch (e->argument) {
    case 0:
      // F moves 10 per detent, so 500 turned down once gives 490.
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
  // Every change passes through CoupledQ, so even a Q set directly can be lowered by the current
  // F.
  Q = CoupledQ(F, Q);
  ep->SetSoundToLightBand(0, static_cast<std::uint32_t>(F), static_cast<std::uint32_t>(Q),
                          static_cast<std::uint32_t>(T));
  Display.RedrawMask |= 0x01;
  return msg::Done;
}
