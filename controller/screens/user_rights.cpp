// The rights test of the key actions: the current user of the program's user
// table, or of the table a test put in its place.
#include "controller/console_context.h"
#include "controller/user_table.h"

UserTable& CConsoleContext::UserAccounts() { return Services.UsersOverride ? *Services.UsersOverride : ::Users(); }

bool CConsoleContext::CheckRight(std::uint32_t right) { return UserAccounts().HasRight(right); }
