/*
 * Turns the window's events into messages sent through ConsolePort, and the console's messages
 * into state the window draws. Panel keys go through keys_, whose callback sends PanelKey. PC
 * keys, LCD touches, the wheels and the fader record are sent directly. HandleConsoleMessage fills
 * the screen, lamps and segments and tells the listener. LoadFaders gives the faders their
 * starting values, and CloseRequested saves them.
 */
#include "panel/panel_core.h"

#include <algorithm>

namespace kelvo::panel {

using link::panel_key::Shift;

PanelCore::PanelCore(ConsolePort& console, ClickSound& click, std::filesystem::path panelFolder,
                     std::filesystem::path configFolder)
    : console_(console),
      click_(click),
      folder_(std::move(panelFolder)),
      configFolder_(std::move(configFolder)),
      keys_([this](std::uint16_t code, std::uint16_t state) {
        // Every panel key press, release and latched SHIFT reaches the console as PanelKey, with
        // code and state packed into wparam and lparam set to 0.
        console_.Send(link::panel_msg::PanelKey, link::PanelKeyWParam(code, state), 0);
      }) {}

void PanelCore::SendKey(std::uint16_t code, std::uint16_t state) { keys_.SendPanelKey(code, state); }

void PanelCore::KeyPressed(std::uint16_t code) {
  // The Text key is sent without a click.
  if (soundOn_ && code != link::panel_key::Text) click_.Play();
  SendKey(code, 1);
}

void PanelCore::KeyReleased(std::uint16_t code) {
  if (soundOn_ && code != link::panel_key::Text) click_.Play();
  SendKey(code, 0);
}

void PanelCore::ShiftPressed() {
  if (soundOn_) click_.Play();
  keys_.PressShiftButton();
}

void PanelCore::PcKeyDown(std::uint32_t virtualKey, unsigned modifiers) {
  // Only Alt with no other modifier is kept on the panel: every such key is swallowed, whether or
  // not it is Z or F.
  if (modifiers == modifier::Alt) {
    // Alt alone keeps the key on the panel: two chords move every fader.
    if (virtualKey == 'Z') faders_.MoveAllDown();
    if (virtualKey == 'F') faders_.MoveAllUp();
    return;
  }
  // A key typed with Shift alone presses the panel's Shift first. Any key release with no modifier
  // held releases it.
  if (modifiers == modifier::Shift) SendKey(Shift, 1);
  console_.Send(link::wm::KeyDown, virtualKey, 0);
}

void PanelCore::PcKeyUp(std::uint32_t virtualKey, unsigned modifiers) {
  if (modifiers == 0) SendKey(Shift, 0);
  console_.Send(link::wm::KeyUp, virtualKey, 0);
}

void PanelCore::PcChar(std::uint32_t character) { console_.Send(link::wm::Char, character, 0); }

void PanelCore::LcdMouse(bool down, int x, int y) {
  // A release after a drag off the LCD still lands on its screen.
  x = std::clamp(x, 0, link::kLcdWidth - 1);
  // A touch at x = −5 lands at 0, and one past the right edge lands at kLcdWidth − 1.
  y = std::clamp(y, 0, link::kLcdHeight - 1);
  console_.Send(down ? link::wm::LButtonDown : link::wm::LButtonUp, 0,
                link::LcdClickLParam(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)));
}

FaderFileResult PanelCore::LoadFaders() {
  faders_.SetDefaults();
  return faders_.Load(FaderFile());
}

bool PanelCore::SaveFaders() const { return faders_.Save(FaderFile()); }

void PanelCore::FaderTick() {
  const auto record = faders_.Record();
  // WM_COPYDATA names the sender's window; its dwData (0) travels in lParam.
  console_.Send(link::wm::CopyData, link::window_id::PanelForm, 0, record);
}

WheelMoveResult PanelCore::WheelMove(int wheel, std::uint16_t buttons, float y, float height) {
  WheelMoveResult r = wheels_.Move(wheel, buttons, y, height);
  // A wheel move reaches the console only when the wheel produced a key; the whole result still
  // goes back to the window.
  if (r.keyDown != 0) console_.Send(link::wm::KeyDown, r.keyDown, 0);
  return r;
}

int PanelCore::JoystickTick() {
  const Joystick::Repeat r = joystick_.Tick();
  // Each repeated code is sent as a press only; no release follows from here.
  for (std::uint16_t code : r.presses) SendKey(code, 1);
  return r.picture;
}

std::int64_t PanelCore::HandleConsoleMessage(const link::LinkMessage& m) {
  switch (m.message) {
    case link::wm::LcdFrame:
      // A frame that fails to decode leaves the previous screen and does not notify the listener.
      if (link::DecodeLcdFrame(m.lparam, m.data, screen_)) {
        hasScreen_ = true;
        if (listener_.screenChanged) listener_.screenChanged();
      }
      break;
    case link::wm::CopyData:
      lamps_.Receive(m.data);
      break;
    case link::panel_msg::FaderPage: {
      // Keeps the low 16 bits as a signed value, so lparam 0x1FFFF gives a page mode of −1. Only
      // the low 8 bits of wparam are used.
      pageMode_ = static_cast<std::int16_t>(m.lparam & 0xFFFF);
      const auto digits = FaderPageSegments(static_cast<unsigned>(m.wparam & 0xFF), pageMode_);
      std::copy(digits.begin(), digits.end(), segments_.begin());
      if (listener_.segmentsChanged) listener_.segmentsChanged();
      break;
    }
    case link::panel_msg::CueDisplays: {
      const auto digits = CueSegments(m.wparam, static_cast<std::uint64_t>(m.lparam));
      // The cue digits fill the displays from index 4 onward.
      std::copy(digits.begin(), digits.end(), segments_.begin() + 4);
      if (listener_.segmentsChanged) listener_.segmentsChanged();
      break;
    }
    default:
      break;
  }
  // Every message answers 0, including ones this switch ignores.
  return 0;
}

void PanelCore::ConsoleGone() {
  screen_ = link::LcdFrame{};
  hasScreen_ = false;
  lamps_.Clear();
  segments_ = {};
  if (listener_.screenChanged) listener_.screenChanged();
  if (listener_.segmentsChanged) listener_.segmentsChanged();
}

bool PanelCore::CloseRequested(bool quit) {
  // Close is sent before the fader file is written. The file is saved whatever the answer to the
  // quit question.
  if (quit) console_.Send(link::wm::Close, 0, 0);
  return SaveFaders();
}

}  // namespace kelvo::panel
