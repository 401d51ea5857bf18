// The STORE, STORE+ and UPDATE keys: what the key stores follows from the
// object path; the options of the key join the store-options byte for this
// one store.
#include <bit>
#include <vector>

#include "controller/console_core.h"
#include "controller/store_codes.h"
#include "screens/mode_table.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"

namespace {
constexpr std::uint32_t kStorePlus = 16;
constexpr std::uint32_t kStoreMinus = 32;
constexpr std::uint32_t kUpdateArgument = 1024;
constexpr std::uint32_t kSceneType = 1;
constexpr std::uint32_t kLastScene = 240;
constexpr std::uint32_t kEditorScreen = 117;
constexpr std::uint32_t kStoreHelp = 36;

// Option bits a STORE event's argument carries, beside Update.
struct ArgumentOption {
  std::uint32_t argument;
  std::uint8_t option;
};
constexpr ArgumentOption kArgumentOptions[] = {
    {2048, store::kAllIfActive}, {64, store::kIncludeAllStage}, {4096, store::kIncludeFaders},
    {8192, store::kByFixture},   {16384, store::kPlusBase},     {32768, 0x80},
};
}  // namespace

std::uint8_t& CConsoleCore::StoreOptionsByte() {
  kelvo::ShowHeader& header = kelvo::TheShowHeader();
  switch (StoreOptionsField) {
    case 1: return header.LprStoreChsStp;
    case 2: return header.LprStoreEff;
    default: return header.LprStoreScn;
  }
}

MessageCode CConsoleCore::StoreEachNumber(const std::vector<std::uint32_t>& numbers,
                                          const std::function<MessageCode(std::uint32_t)>& store) {
  MessageCode last = msg::Done;
  MessageCode first_error = 0;
  for (std::uint32_t n : numbers) {
    last = store(n);
    // A cancelled question ends the whole loop.
    if (last == msg::Cancelled || last == store::kQuestionReset) return last;
    if (msg::IsFailure(last) && first_error == 0) first_error = last;
  }
  return first_error != 0 ? first_error : last;
}

MessageCode CConsoleCore::StoreSceneOnLevel(std::uint32_t argument) {
  if (ObjectNumbers[1] < 0 && (argument & kStorePlus)) {
    std::uint32_t n = 1;
    while (n <= kLastScene && Directory != nullptr &&
           Directory->FindObject(CObjectDirectory::kScene, 0, n) != kNoHandle)
      ++n;
    if (n > kLastScene) return msg::OutOfMemory;
    ObjectNumbers[1] = static_cast<std::int32_t>(n);
  }
  // STAND-IN: the number selection of the command line joins here; until
  // it exists the number on level 1 is the one number stored.
  const std::vector<std::uint32_t> numbers{static_cast<std::uint32_t>(ObjectNumbers[1])};
  const MessageCode r = StoreEachNumber(numbers, [this](std::uint32_t n) { return StoreScene(n); });
  if (msg::IsSuccess(r)) StepObjectNumber(static_cast<std::uint8_t>(argument & (kStorePlus | kStoreMinus)));
  return r;
}

MessageCode CConsoleCore::StoreCommand(InputEvent* e) {
  if (e->code != kFnStore) return msg::Error;
  if (HelpState == 1) {
    // The store help texts in the order of the argument's bits from 16 up.
    const std::uint32_t bits = e->argument / 16;
    return ShowKeyHelp(kStoreHelp + (bits != 0 ? static_cast<std::uint32_t>(std::countr_zero(bits)) : 0));
  }
  const std::uint32_t argument = e->argument;
  StateFlags &= ~0x400u;
  std::uint8_t& options = StoreOptionsByte();
  if (argument & kUpdateArgument) options |= store::kUpdate;
  else options &= static_cast<std::uint8_t>(~store::kUpdate);
  for (const ArgumentOption& a : kArgumentOptions)
    if (argument & a.argument) options |= a.option;
  if ((options & store::kUpdate) || EditFlag) options |= store::kNoQuestion;
  else options &= static_cast<std::uint8_t>(~store::kNoQuestion);
  // What this store set up is put back after it, all but No Question, which
  // is for this store only.
  const std::uint8_t kept = options & static_cast<std::uint8_t>(~store::kNoQuestion);

  const std::uint32_t level = CurrentLevel < 9 ? CurrentLevel : 8;
  if (ObjectTypes[level] != kSceneType) {
    // STAND-IN: the other object types' stores join here with their screens.
    options = kept;
    return msg::Done;
  }
  const MessageCode r = StoreSceneOnLevel(argument);
  options = kept;
  if (!msg::IsSuccess(r) && !msg::IsFailure(r)) return r;
  if (msg::IsFailure(r)) {
    GoBack();
    ResetObjectPath();
    return r;
  }
  if (CurrentMode.load() != kEditorScreen) GoToMode(0, 0, 1);
  return r;
}
