// The console's requests to the view window. Each notifier sends one message
// to the view and answers the view's result; the view's handlers take no
// console lock, so any thread may call them. With no view window they answer 0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/kelvo_types.h"

namespace view_msg {
constexpr std::uint32_t Update = 0x400 + 10;
constexpr std::uint32_t Scroll = 0x400 + 11;
constexpr std::uint32_t OpenDisplaySelect = 0x400 + 12;
constexpr std::uint32_t SetLayout = 0x400 + 14;
constexpr std::uint32_t OpenMap = 0x400 + 15;
constexpr std::uint32_t CloseMap = 0x400 + 16;
constexpr std::uint32_t ScrollMap = 0x400 + 17;
constexpr std::uint32_t Ping = 0x400 + 18;
constexpr std::uint32_t SettingsChanged = 0x400 + 19;
constexpr std::uint32_t SettingsSelectPage = 0x400 + 20;  // to the settings sheet
constexpr std::uint32_t Message = 0x400 + 21;
constexpr std::uint32_t OpenSoftKeys = 0x400 + 22;
constexpr std::uint32_t CloseSoftKeys = 0x400 + 23;
constexpr std::uint32_t WaitCursor = 0x400 + 24;
constexpr std::uint32_t FocusLayout = 0x400 + 26;
// Ours: the display-select screen steps the open dialog with the calls the
// user's Up, Down and Enter make there (wParam 38, 40, 13); no key event is
// sent to the desktop.
constexpr std::uint32_t DisplaySelectStep = 0x400 + 27;
// Ours: the view takes the colour scheme of the view settings.
constexpr std::uint32_t ApplyScheme = 0x400 + 28;
}  // namespace view_msg

// Kinds of view_msg::Message.
namespace view_message_kind {
constexpr std::int64_t Popup = 0;      // wParam is the text
constexpr std::int64_t ClosePopup = 3;
}  // namespace view_message_kind

// Delivers a message to a window of the GUI thread and answers its result.
using ViewWindowSend = std::function<std::int64_t(std::uint32_t message, std::uint64_t wparam,
                                                  std::int64_t lparam)>;

// The view window once it exists (null when it goes); the settings sheet's
// window likewise. The GUI side installs them through its bridge.
void SetViewWindow(std::shared_ptr<const ViewWindowSend> window);
void SetSettingsSheetWindow(std::shared_ptr<const ViewWindowSend> window);
bool ViewWindowExists();

std::int64_t UpdateViews(std::uint64_t hint, std::int64_t extra);
std::int64_t SendDisplayScroll(std::uint32_t display, std::uint8_t axis, std::int32_t value);
std::int64_t OpenDisplaySelectDialog();
std::int64_t SetDisplayLayout(std::uint32_t layout, std::uint32_t closeFlag);
std::int64_t OpenMapGrid(std::uint32_t kind);  // 1 fixture map, 2 DMX map
std::int64_t CloseMapGrid();
std::int64_t PingView();
std::int64_t NotifySettingsChanged(std::uint64_t value);
std::int64_t ShowViewPopup(const char* text);
std::int64_t ShowViewMessage(MessageCode message, std::int64_t kind);
std::int64_t CloseViewPopup();
std::int64_t OpenSoftKeyDialog(std::uint64_t a, std::int64_t b);
std::int64_t CloseSoftKeyDialog(std::uint64_t a, std::int64_t b);
std::int64_t SetViewWaitCursor(std::uint8_t on);
std::int64_t FocusLayoutButton(std::uint32_t layout, std::int64_t b);
std::int64_t StepDisplaySelect(std::uint32_t virtualKey);
std::int64_t ApplyViewColourScheme();
std::int64_t SelectSettingsPage(std::uint64_t page, std::int64_t value);

// Moves the PC's mouse pointer by half a wheel delta: axis 1 to the right for
// a positive delta, axis 0 up for a positive delta; other axes do nothing.
// The move itself is done by the mover the GUI installs.
using MouseMover = std::function<void(int dx, int dy)>;
void SetMouseMover(MouseMover mover);
int MoveMouseByWheel(std::uint32_t axis, std::int32_t delta);
