// The keys of the main screen 0, the parent of most screens: their keys
// fall back on it, and it hands what it does not take to the common keys.
#include "controller/console_context.h"
#include "tables/screen_records.h"

MessageCode CConsoleContext::OnMainScreenKey(InputEvent* e) { return RunScreenHandler(screen::kMain, e); }
