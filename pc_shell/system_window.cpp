#include "pc_shell/system_window.h"

#include "platform/link/panel_link.h"

using namespace kelvo::link;

namespace {
constexpr std::uint64_t kSizeMinimized = 1;

std::uint16_t LowWord(std::uint64_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
std::uint16_t HighWord(std::uint64_t v) { return static_cast<std::uint16_t>((v >> 16) & 0xFFFF); }
}  // namespace

std::int64_t CSystemWindow::SystemWndProc(const LinkMessage& m) {
  if (!console_.Exists()) return 0;
  const bool isSystem = m.target == window_id::System;
  switch (m.message) {
    case panel_msg::AttachPanel: {
      // One panel at a time: a second one is refused while the first is
      // there, so it can neither take the screen nor close the console under
      // it; one whose panel has gone or hung takes its place, and the one
      // replaced is kept no longer: at the cap it gives way like any other.
      RemoteWindow lcd{m.from, static_cast<std::uint32_t>(m.wparam)};
      std::shared_ptr<LinkChannel> replaced;
      {
        std::lock_guard lock(lcdMutex_);
        if (PanelPresent() && lcd_.channel != m.from) return kAttachRefused;
        if (lcd_.channel != m.from) replaced = lcd_.channel;
        lcd_ = lcd;
      }
      if (replaced) replaced->Release();
      if (m.from) m.from->Keep();
      lcd.Send(panel_msg::Attached, 0, 0);
      return 0;
    }
    case wm::PanelFrame:
      // Only the attached panel places the console's dialogs.
      if (hooks_.panelFrame && FromAttachedPanel(m)) hooks_.panelFrame(UnpackWindowFrame(m.lparam));
      return 0;
    case panel_msg::PanelKey:
      console_.OnPanelControl(PanelKeyCode(m.wparam), PanelKeyState(m.wparam));
      return 0;
    case wm::KeyDown:
    case wm::SysKeyDown:
      console_.OnKeyboardKey(static_cast<std::uint16_t>(m.wparam), 1);
      return 0;
    case wm::KeyUp:
    case wm::SysKeyUp:
      console_.OnKeyboardKey(static_cast<std::uint16_t>(m.wparam), 0);
      return 0;
    case wm::Char:
      if (console_.TextEntryActive())
        console_.PostCharacter(static_cast<std::int8_t>(static_cast<std::uint8_t>(m.wparam)));
      return 0;
    case wm::LButtonDown:
    case wm::LButtonUp:
    case wm::RButtonDown:
    case wm::RButtonUp:
      if (isSystem) {
        const std::uint64_t l = static_cast<std::uint64_t>(m.lparam);
        const bool down = m.message == wm::LButtonDown || m.message == wm::RButtonDown;
        const bool left = m.message == wm::LButtonDown || m.message == wm::LButtonUp;
        console_.OnTouch(LowWord(l), HighWord(l), down, left, 0);
      }
      return 0;
    case wm::CopyData:
      // While the faders follow a linked console the record is not taken.
      if (!m.data.empty() && !console_.FaderRecordsIgnored()) console_.TakeFaderRecord(m.data);
      return 0;
    case wm::ShowWindow:
      if (isSystem && hooks_.showWindow) hooks_.showWindow(m.wparam != 0);
      return 0;
    case wm::Move:  // signed words
      if (isSystem) {
        const std::uint64_t l = static_cast<std::uint64_t>(m.lparam);
        x_ = static_cast<std::int16_t>(LowWord(l));
        y_ = static_cast<std::int16_t>(HighWord(l));
      }
      return 0;
    case wm::Size:
      if (isSystem && m.wparam != kSizeMinimized) {
        const std::uint64_t l = static_cast<std::uint64_t>(m.lparam);
        width_ = LowWord(l);
        height_ = HighWord(l);
        // A new size loses what was drawn: nothing is compared with it.
        console_.RequestFullRepaint();
      }
      return 0;
    case wm::Close:
      if (isSystem && MayClose(m)) Shutdown();
      return 0;
    default:
      return 0;
  }
}

void CSystemWindow::Shutdown() {
  // The console goes first (it may save on the way), then the windows, then
  // this thread's loop.
  console_.Destroy();
  if (hooks_.closeMainWindow) hooks_.closeMainWindow();
  if (hooks_.quit) hooks_.quit(0);
}

bool CSystemWindow::PanelPresent() const {
  const std::shared_ptr<LinkChannel>& panel = lcd_.channel;
  return panel && panel->Alive() && !panel->PeerHasLeft() &&
         std::chrono::steady_clock::now() - panel->LastHeard() < kPanelSilenceLimit;
}

bool CSystemWindow::FromAttachedPanel(const LinkMessage& m) const {
  std::lock_guard lock(lcdMutex_);
  return m.from && lcd_.channel == m.from;
}

bool CSystemWindow::MayClose(const LinkMessage& m) const {
  if (!m.from) return true;
  std::lock_guard lock(lcdMutex_);
  return !PanelPresent() || lcd_.channel == m.from;
}

RemoteWindow CSystemWindow::PanelLcd() const {
  std::lock_guard lock(lcdMutex_);
  return lcd_;
}
