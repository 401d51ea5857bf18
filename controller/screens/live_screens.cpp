// The keys of the main screen 0, the parent of most screens: their keys
// fall back on it, and it hands what it does not take to the common keys.
#include "controller/console_context.h"
#include "tables/key_routes.h"
#include "tables/screen_records.h"

MessageCode CConsoleContext::OnMainScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnStartUp: return Features().StartUp(static_cast<std::uint8_t>(e->argument));
    case kFnSelectionPattern:
    case kFnActiveAll:
      Prompt.ActiveKey = 1;
      break;
    case kFnSoundToLight: return RunScreenHandler(screen::kIo, e);  // as on the I/O screen
    default: break;
  }
  // The object keys, the selection pattern, Active, DIM PATCH and the
  // shifted ENTER and STEP are the features'; the rest has its common meaning.
  const ScreenHandler handler = FindKeyRoute(MainScreenKeyRoutes, e->code);
  return handler != nullptr ? handler(*this, e) : CommonKeyHandler(e);
}
