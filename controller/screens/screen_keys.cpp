// The keys of the core's own screens, with their help (tables/screen_records.h):
// the text entry (3), the question (4) and the notice and tip pages (5).
#include "controller/console_context.h"
#include "tables/screen_records.h"

namespace {

constexpr ScreenKey kTextEntryKeys[] = {
    {kFnCharacter, ' ', HandlerOf<&CConsoleContext::OnTextCharacter>, kHelpAddSpace},
    {kFnCharacter, '\b', HandlerOf<&CConsoleContext::OnTextCharacter>, kHelpBackspace},
    {kFnCharacter, kAnyArgument, HandlerOf<&CConsoleContext::OnTextCharacter>, kHelpAddCharacter},
    {kFnWheel, kAnyArgument, HandlerOf<&CConsoleContext::OnTextCursorWheel>},
    {kFnLetters, kAnyArgument, HandlerOf<&CConsoleContext::OnMultiTapKey>, kHelpAddCharacter},
    {kFnNext, kAnyArgument, HandlerOf<&CConsoleContext::MoveTextCursor>},
    // STORE and ENTER store the text; DELETE, like every other key, ends the
    // entry and then acts where the entry was opened.
    {kFnStore, kAnyArgument, HandlerOf<&CConsoleContext::FinishTextEntry>, kHelpStoreChanges},
    {kFnEnter, kAnyArgument, HandlerOf<&CConsoleContext::FinishTextEntry>, kHelpStoreChanges},
    {kFnDelete, kAnyArgument, HandlerOf<&CConsoleContext::FinishTextEntry>},
};

// While a question is open the question itself takes the keys from the
// queue; a press that reaches the screen by another road asks again.
constexpr ScreenKey kQuestionKeys[] = {
    {kAnyKey, kAnyArgument, HandlerOf<&CConsoleContext::AskAgain>},
};

// Every key turns a tip page or leaves the notice.
constexpr ScreenKey kNoticeKeys[] = {
    {kAnyKey, kAnyArgument, HandlerOf<&CConsoleContext::OnTipScreenKey>},
};

}  // namespace

// Any other key ends the entry and runs again on the screen it returns to.
const ScreenKeys TextEntryScreenKeys{kTextEntryKeys, nullptr, EndsFirst<HandlerOf<&CConsoleContext::FinishTextEntry>>};
const ScreenKeys QuestionScreenKeys{kQuestionKeys};
const ScreenKeys NoticeScreenKeys{kNoticeKeys};
