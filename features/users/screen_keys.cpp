// The keys of the users menu (156), the lock screen (157) and the user codes
// screen (158), with their help (tables/screen_records.h).
#include "features/system_options/system_options.h"
#include "features/users/users.h"

namespace {

constexpr std::uint32_t kChangeUser = 1, kDefinePassword = 2;  // the USERS keys
constexpr std::uint32_t kEnablePassword = 26;                  // an option key

constexpr ScreenHandler kCommonKeys = HandlerOf<&CConsoleContext::CommonKeyHandler>;

// The users menu sits inside the options menu, whose keys work here too.
constexpr ScreenKey kUsersKeys[] = {
    {kFnUsers, kChangeUser, HandlerOf<&CUsers::OpenUserScreen>, kHelpWhereKeyGoes},
    {kFnUsers, kDefinePassword, HandlerOf<&CUsers::OpenDefinePassword>, kHelpWhereKeyGoes},
    {kFnOption, kEnablePassword, HandlerOf<&CUsers::TogglePasswordAtStart>, kHelpWhereKeyGoes},
    {kFnEnter, kAnyArgument, HandlerOf<&CUsers::LeaveUsersMenu>},
    {kFnBack, kAnyArgument, HandlerOf<&CUsers::LeaveUsersMenu>, kHelpWhereKeyGoes},
};

// The lock screen takes every key: the digits of the code, ENTER and BACK
// confirm it, CLEAR takes a digit back; nothing else works until a code is
// given.
constexpr ScreenKey kLockKeys[] = {
    {kFnKeypad, kAnyArgument, HandlerOf<&CUsers::TypeCodeDigit>, kKeyTaken, HelpOf<&CUsers::LockKeypadHelp>},
    {kFnEnter, kAnyArgument, HandlerOf<&CUsers::ConfirmPassword>},
    {kFnBack, kAnyArgument, HandlerOf<&CUsers::ConfirmPassword>},
    {kFnClearLast, kAnyArgument, HandlerOf<&CUsers::PasswordBackspace>},
    {kAnyKey, kAnyArgument, HandlerOf<&CUsers::TakeKey>},
};

// The user codes screen; its U-keys and bank keys are the common keys'.
constexpr ScreenKey kUserCodesKeys[] = {
    {kFnKeypad, kAnyArgument, HandlerOf<&CUsers::TypeUserCodeDigit>, kHelpWhereKeyGoes},
    {kFnStore, kAnyArgument, HandlerOf<&CUsers::StoreUserCode>, kHelpWhereKeyGoes},
    {kFnNext, kAnyArgument, HandlerOf<&CUsers::SelectNextUserKey>, kHelpWhereKeyGoes},
    {kFnClearLast, kAnyArgument, HandlerOf<&CUsers::PasswordBackspace>, kHelpWhereKeyGoes},
    {kFnBack, kAnyArgument, HandlerOf<&CUsers::LeaveDefinePassword>, kHelpWhereKeyGoes},
    {kFnUKey, kAnyArgument, kCommonKeys, kHelpWhereKeyGoes, UKeyHelpOnSetup},
    {kFnBank, kAnyArgument, kCommonKeys, kHelpWhereKeyGoes, BankKeyHelpOnSetup},
};

}  // namespace

const ScreenKeys UsersScreenKeys{.keys = kUsersKeys, .handsOnTo = screen::kSystemOptions};
const ScreenKeys LockScreenKeys{kLockKeys};
const ScreenKeys UserCodesScreenKeys{kUserCodesKeys};
