// PC keys typed into KelvoVGA's own windows, as the console reads them:
// Windows virtual-key codes.
#pragma once

#include <cstdint>

class QKeyEvent;

// The key's virtual-key code, 0 for a key the console has no use for.
std::uint16_t ConsoleVirtualKey(const QKeyEvent& e);

// The character a key press types (Backspace and Enter included, as the
// text entry reads them), 0 for none; only Latin-1 reaches the console.
char TypedCharacter(const QKeyEvent& e);
