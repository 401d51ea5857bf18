// The I/O screens: links to a second console (141), network DMX port numbers
// and the Net or Art-Net choice (148), the SMPTE clock (153), MIDI (155) and
// the first band of the sound-to-light analyser (147). Every operation that
// writes a setting checks the right itself, so no road around a key handler
// writes without it.
#pragma once

#include <cstdint>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/io/io_screens_state.h"
#include "features/io/smpte_display_state.h"
#include "tables/screen_records.h"

// The keys of the I/O screens (screen_keys.cpp).
extern const ScreenKeys IoScreenKeys, SoundToLightScreenKeys, EthernetScreenKeys, SmpteScreenKeys, MidiScreenKeys;

class CIo {
 public:
  explicit CIo(CConsoleContext& core) : core_(core) {}
  CIo(const CIo&) = delete;
  CIo& operator=(const CIo&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CIo& Of(CConsoleContext& core) { return core.Units.Get<CIo>(); }
  static const CIo& Of(const CConsoleContext& core) { return core.Units.Get<CIo>(); }

  // What the info panel shows: the network port numbers being edited.
  std::uint16_t EditedPort(std::uint32_t port) const { return state_.EditedPorts[port & 3]; }
  // Whether the console's SMPTE clock runs.
  bool SmpteRunning() const { return state_.SmpteRunning != 0; }
  // The SMPTE line's state; the serial reader and the PC's settings sheet
  // set its time (SetSmpteTime), the sheet its teach.
  std::uint8_t SmpteLineShown() const { return smpte_.Display.load(); }
  std::uint8_t SmpteTeachOn() const { return smpte_.Teach.load(); }
  std::int32_t SmpteTimeMs() const { return smpte_.TimeMs.load(); }
  void SetSmpteTeach(std::uint8_t teach) { smpte_.Teach = teach; }
  // The indicator of the SMPTE soft keys: the teach's for the teach key, the
  // line's for the others.
  bool SmpteIndicator(std::uint32_t function) const;

  MessageCode UploadFromIo();
  MessageCode OpenSoundToLightKey();
  MessageCode RunIoOption(std::uint32_t option);
  // The help of an option key on the I/O screen.
  std::uint16_t OptionKeyHelp(const InputEvent& event) const;
  MessageCode ToggleRemoteControl();
  MessageCode ToggleMasterMode();
  MessageCode ToggleSlaveMode();
  // The desktop-synchronisation link: no program is started from here.
  MessageCode PcLinkToggle();
  MessageCode OnEthernetWheel(InputEvent* event);
  MessageCode OnEthernetKeypad(InputEvent* event);
  // Writes the edited port's number into the edited copy and the show header.
  MessageCode SetEditedPort(std::int32_t number);
  MessageCode NextEthernetPort();
  MessageCode ToggleOutputSwitch(std::uint32_t bit, std::uint32_t other);
  MessageCode ToggleNetworkDmx();
  MessageCode ToggleArtNet();
  MessageCode ApplyEthernetSettings();
  MessageCode OnSmpteFramesWheel(InputEvent* event);
  MessageCode OnSmpteSoftKey(std::uint32_t argument);
  MessageCode SmpteTeach();
  void SetSmpteTime(std::int32_t ms);
  MessageCode OnMidiWheel(InputEvent* event);
  MessageCode LoadMidiDefaults();
  MessageCode ToggleMidi();
  // Opens screen 147, the first band's set-up; `in_setup` sets the in-setup
  // flag.
  MessageCode OpenSoundToLight(bool in_setup = true);
  MessageCode LeaveSoundToLight();
  MessageCode OnSoundToLightWheel(InputEvent* event);

 private:
  friend struct IoTestAccess;  // the tests set the SMPTE line up
  CConsoleContext& core_;
  IoScreensState state_;
  SmpteDisplayState smpte_;
};
