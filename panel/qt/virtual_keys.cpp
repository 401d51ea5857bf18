/*
 * Translates one Qt key event into the three values the console reads: a Windows virtual-key code,
 * a modifier bitmask and a single character for WM_CHAR. The three functions are independent and
 * each reads only the event, so a caller may use them in any order for the same event.
 */
#include "panel/qt/virtual_keys.h"

#include "panel/panel_core.h"

namespace kelvo::panel {

// Range checks run before the switch; the keypad digit check must come before the plain digit
// range, or keypad digits would get the main-row codes.
std::uint32_t VirtualKeyOf(const QKeyEvent& e) {
  const int k = e.key();
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  // Keypad 7 gives 0x60 + 7 = 0x67.
  if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9) return 0x60 + static_cast<std::uint32_t>(k - Qt::Key_0);
  // Qt's codes for digits and letters equal their ASCII codes, which the virtual-key codes share;
  // Qt reports letter keys as upper case, so a and A both give 0x41.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<std::uint32_t>(k);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<std::uint32_t>(k);
  // F5 gives 0x70 + 4 = 0x74.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 0x70 + static_cast<std::uint32_t>(k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Menu;
    case Qt::Key_Pause: return vk::Pause;
    case Qt::Key_CapsLock: return vk::Capital;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    // Keypad and main-row symbols get different codes; off the keypad the asterisk takes the code
    // of its 8 key, like the shifted digits below.
    case Qt::Key_Asterisk: return keypad ? 0x6A : 0x38;
    case Qt::Key_Plus: return keypad ? 0x6B : 0xBB;
    case Qt::Key_Minus: return keypad ? 0x6D : 0xBD;
    case Qt::Key_Period: return keypad ? 0x6E : 0xBE;
    case Qt::Key_Slash: return keypad ? 0x6F : 0xBF;
    // A key's shifted and unshifted symbols share one code.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal: return 0xBB;
    case Qt::Key_Comma: case Qt::Key_Less: return 0xBC;
    case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 0xDE;
    // Shifted digits arrive as their symbols; the key is the digit's.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
  }
}

unsigned ModifierStateOf(const QKeyEvent& e) {
  unsigned m = 0;
  if (e.modifiers() & Qt::ShiftModifier) m |= modifier::Shift;
  if (e.modifiers() & Qt::ControlModifier) m |= modifier::Ctrl;
  if (e.modifiers() & Qt::AltModifier) m |= modifier::Alt;
  unsigned own = 0;
  if (e.key() == Qt::Key_Shift) own = modifier::Shift;
  if (e.key() == Qt::Key_Control) own = modifier::Ctrl;
  if (e.key() == Qt::Key_Alt) own = modifier::Alt;
  // Releasing Shift while Qt still reports ShiftModifier gives 1 & ~1 = 0; pressing Ctrl with
  // nothing reported yet gives 0 | 2 = 2.
  return e.type() == QEvent::KeyRelease ? (m & ~own) : (m | own);
}

std::uint32_t CharacterOf(const QKeyEvent& e) {
  const QString text = e.text();
  // A bare modifier's empty text and text of two UTF-16 units, such as a surrogate pair, both give
  // 0.
  if (text.size() != 1) return 0;
  const char16_t c = text.at(0).unicode();
  // é (0xE9) passes as 0xE9; U+20AC and 0x7F give 0.
  return c < 256 && c != 0x7F ? c : 0;
}

}  // namespace kelvo::panel
