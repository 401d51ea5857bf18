// PC keys as the console reads them: Windows virtual-key codes and the
// modifier state (1 Shift, 2 Ctrl, 4 Alt).
#pragma once

#include <QKeyEvent>

#include <cstdint>

namespace kelvo::panel {

// 0 for a key the console has no code for.
std::uint32_t VirtualKeyOf(const QKeyEvent& e);

// The modifiers held with the key. A modifier key counts as held on its own
// press and as let go on its own release, whatever the window system says.
unsigned ModifierStateOf(const QKeyEvent& e);

// The character a key press yields for WM_CHAR, 0 for none.
std::uint32_t CharacterOf(const QKeyEvent& e);

}  // namespace kelvo::panel
