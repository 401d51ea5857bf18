// Screen 7, the chase screen.
#include "controller/console_core.h"
#include "screens/mode_table.h"

namespace {
constexpr std::size_t kAdvancedPropertiesHelp = 82;
}  // namespace

MessageCode CConsoleCore::OnChaseScreenKey(InputEvent* e) {
  if (e->code == kFnMore) return ToggleAdvancedChaseProperties();
  // The object-screen frame and the other chase properties join here as they
  // are built; until then the keys keep their common meaning.
  return CommonKeyHandler(e);
}

MessageCode CConsoleCore::ToggleAdvancedChaseProperties() {
  if (HelpState == 1) return ShowKeyHelp(kAdvancedPropertiesHelp);
  // The advanced properties are the screen's alternate layer.
  AlternateLayerFlag ^= 1;
  return msg::Done;
}
