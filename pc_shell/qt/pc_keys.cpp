/*
 * Turns a Qt key event into the console's virtual-key code, and into the single character it
 * types. Digits, letters and function keys are computed directly. Other keys are looked up in two
 * small tables, and the keypad table is used only when Qt marks the key as coming from the keypad.
 */
#include "pc_shell/qt/pc_keys.h"

#include <QKeyEvent>

namespace {

struct KeyCode {
  int key;
  std::uint16_t vk;
};

// Keys off the main block that the console maps; the keypad's come first so
// that a keypad "+" is not taken for the main block's.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D}, {Qt::Key_Period, 0x6E}, {Qt::Key_Comma, 0x6E}};
constexpr KeyCode kNamedKeys[] = {
    {Qt::Key_Shift, 0x10},  {Qt::Key_Alt, 0x12},    {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},    {Qt::Key_Home, 0x24},   {Qt::Key_Left, 0x25},   {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},  {Qt::Key_Down, 0x28},   {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
    {Qt::Key_Minus, 0xBD},  {Qt::Key_Underscore, 0xBD}};

// Linear search; 0 means not found, which is also the caller's "no key".
template <std::size_t N>
std::uint16_t Find(const KeyCode (&table)[N], int key) {
  for (const KeyCode& k : table)
    if (k.key == key) return k.vk;
  return 0;
}

}  // namespace

std::uint16_t ConsoleVirtualKey(const QKeyEvent& e) {
  const int k = e.key();
  const bool keypad = (e.modifiers() & Qt::KeypadModifier) != 0;
  if (k >= Qt::Key_0 && k <= Qt::Key_9)
    return static_cast<std::uint16_t>(keypad ? 0x60 + (k - Qt::Key_0) : k);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<std::uint16_t>(k);
  // F1 gives 0x70 and F12 gives 0x7B.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<std::uint16_t>(0x70 + (k - Qt::Key_F1));
  if (keypad)
    if (const std::uint16_t vk = Find(kKeypadKeys, k)) return vk;
  return Find(kNamedKeys, k);
}

char TypedCharacter(const QKeyEvent& e) {
  const QString text = e.text();
  if (text.size() != 1) return 0;
  const char16_t c = text.at(0).unicode();
  // Keys that type nothing or several characters give 0; 0x7F and anything above 255 give 0 too,
  // so é (233) passes but a euro sign does not.
  return c < 256 && c != 0x7F ? static_cast<char>(c) : 0;
}
