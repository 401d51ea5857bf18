// The keys of the main screen 0, the parent of most screens: their keys
// fall back on it, and it hands what it does not take to the common keys.
#include "controller/console_context.h"
#include "tables/key_routes.h"
#include "tables/screen_records.h"

MessageCode CConsoleContext::OnMainScreenKey(InputEvent* e) {
  // The main screen's own keys are routes (tables/key_routes.h); the rest
  // has its common meaning.
  const ScreenHandler handler = FindKeyRoute(MainScreenKeyRoutes, e->code);
  return handler != nullptr ? handler(*this, e) : CommonKeyHandler(e);
}
