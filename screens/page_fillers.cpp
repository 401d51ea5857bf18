// The page fillers and renderers that the composer calls by display mode.
// STAND-IN: each screen's own issue fills its cells or its text here; until
// then a display shows its cleared cells and an empty text.
#include "controller/console_core.h"

void CConsoleCore::RenderCurveCells() {}
void CConsoleCore::RenderEffectWaveCells() {}
void CConsoleCore::ShowDiagInfo() {}
void CConsoleCore::ShowSoundToLightSettings() {}
void CConsoleCore::ShowMidiSettings() {}
void CConsoleCore::ShowSmpteSettings() {}
void CConsoleCore::ShowSettingsMenu() {}
void CConsoleCore::ShowVersions() {}
void CConsoleCore::ShowNetworkSettings() {}
void CConsoleCore::ShowTimeSettings() {}
void CConsoleCore::ShowBankTimeEditor() {}
void CConsoleCore::ShowCueTimeEditor() {}
void CConsoleCore::ShowScrollDisplayHelp() {}
