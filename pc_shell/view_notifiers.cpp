/*
 * Holds the view's and the settings sheet's message senders and the mouse mover behind one mutex,
 * and turns each console request into one synchronous call on a sender. Installers replace a slot
 * under the lock. Senders copy the slot's shared pointer under the lock and call it unlocked, so a
 * handler may run while its slot is cleared or replaced. A missing or empty sender answers 0.
 */
#include "pc_shell/view_notifiers.h"

#include <mutex>

namespace {

// Guards all three slots below; it is held only while a slot is read or written, never during a
// call.
std::mutex g_windowsMutex;
std::shared_ptr<const ViewWindowSend> g_viewWindow;
std::shared_ptr<const ViewWindowSend> g_settingsSheetWindow;
MouseMover g_mouseMover;

std::shared_ptr<const ViewWindowSend> Window(const std::shared_ptr<const ViewWindowSend>& w) {
  std::lock_guard lock(g_windowsMutex);
  return w;
}

std::int64_t SendTo(const std::shared_ptr<const ViewWindowSend>& slot, std::uint32_t message,
                    std::uint64_t wparam, std::int64_t lparam) {
  // A copy: the window may go while its handler runs.
  const auto window = Window(slot);
  // A null pointer and an empty std::function both count as no window.
  return window && *window ? (*window)(message, wparam, lparam) : 0;
}

std::int64_t SendToView(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {
  return SendTo(g_viewWindow, message, wparam, lparam);
}

}  // namespace

void SetViewWindow(std::shared_ptr<const ViewWindowSend> window) {
  std::lock_guard lock(g_windowsMutex);
  g_viewWindow = std::move(window);
}

void SetSettingsSheetWindow(std::shared_ptr<const ViewWindowSend> window) {
  std::lock_guard lock(g_windowsMutex);
  g_settingsSheetWindow = std::move(window);
}

// Checks only the pointer, so an installed but empty sender still counts as existing.
bool ViewWindowExists() { return Window(g_viewWindow) != nullptr; }

std::int64_t UpdateViews(std::uint64_t hint, std::int64_t extra) {
  return SendToView(view_msg::Update, hint, extra);
}
std::int64_t SendDisplayScroll(std::uint32_t display, std::uint8_t axis, std::int32_t value) {
  // Packs display and axis into one wparam: display 2 with axis 1 gives 2001, and value travels as
  // lparam.
  return SendToView(view_msg::Scroll, static_cast<std::uint64_t>(display) * 1000 + axis, value);
}
std::int64_t OpenDisplaySelectDialog() { return SendToView(view_msg::OpenDisplaySelect, 0, 0); }
std::int64_t SetDisplayLayout(std::uint32_t layout, std::uint32_t closeFlag) {
  return SendToView(view_msg::SetLayout, layout, closeFlag);
}
std::int64_t OpenMapGrid(std::uint32_t kind) { return SendToView(view_msg::OpenMap, kind, 0); }
std::int64_t CloseMapGrid() { return SendToView(view_msg::CloseMap, 0, 0); }
std::int64_t PingView() { return SendToView(view_msg::Ping, 0, 0); }
std::int64_t NotifySettingsChanged(std::uint64_t value) {
  return SendToView(view_msg::SettingsChanged, value, 0);
}
std::int64_t ShowViewPopup(const char* text) {
  // The text's address travels in wparam, so the text must stay valid until this call returns.
  return SendToView(view_msg::Message, reinterpret_cast<std::uintptr_t>(text),
                    view_message_kind::Popup);
}
std::int64_t ShowViewMessage(MessageCode message, std::int64_t kind) {
  return SendToView(view_msg::Message, message.value, kind);
}
std::int64_t CloseViewPopup() {
  return SendToView(view_msg::Message, 0, view_message_kind::ClosePopup);
}
std::int64_t OpenSoftKeyDialog(std::uint64_t a, std::int64_t b) {
  return SendToView(view_msg::OpenSoftKeys, a, b);
}
std::int64_t CloseSoftKeyDialog(std::uint64_t a, std::int64_t b) {
  return SendToView(view_msg::CloseSoftKeys, a, b);
}
std::int64_t SetViewWaitCursor(std::uint8_t on) { return SendToView(view_msg::WaitCursor, on, 0); }
std::int64_t FocusLayoutButton(std::uint32_t layout, std::int64_t b) {
  return SendToView(view_msg::FocusLayout, layout, b);
}
std::int64_t StepDisplaySelect(std::uint32_t virtualKey) {
  return SendToView(view_msg::DisplaySelectStep, virtualKey, 0);
}
std::int64_t ApplyViewColourScheme() { return SendToView(view_msg::ApplyScheme, 0, 0); }
std::int64_t SelectSettingsPage(std::uint64_t page, std::int64_t value) {
  // Goes to the settings sheet's slot, not the view's.
  return SendTo(g_settingsSheetWindow, view_msg::SettingsSelectPage, page, value);
}

void SetMouseMover(MouseMover mover) {
  std::lock_guard lock(g_windowsMutex);
  g_mouseMover = std::move(mover);
}

int MoveMouseByWheel(std::uint32_t axis, std::int32_t delta) {
  // Division truncates toward zero, so deltas of 7 and -7 move 3 and -3, and a delta of 1 moves
  // nothing.
  const int half = delta / 2;  // toward zero
  int dx = 0, dy = 0;
  if (axis == 1)
    dx = half;
  else if (axis == 0)
    dy = -half;  // a positive delta moves the pointer up
  else
    return 1;
  // The mover is copied under the lock and called after the lock is released, so the move never
  // runs with the mutex held.
  MouseMover mover;
  {
    std::lock_guard lock(g_windowsMutex);
    mover = g_mouseMover;
  }
  if (mover) mover(dx, dy);
  // Answers 1 whether or not a mover is installed.
  return 1;
}
