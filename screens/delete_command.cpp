// DELETE: the object type comes from the object path, the numbers from the
// command line's number selection (or the one number on the level). The
// user is asked before anything goes, twice for the show's home scene.
#include <vector>

#include "controller/console_core.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/mode_table.h"

namespace {
enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kStep = 7, kPlayBack = 8,
  kQlist = 9, kCue = 10,
};
constexpr std::uint32_t kDeleteScreen = 100;
constexpr std::uint32_t kConfirmedScreen = 28;  // its O.K. is the confirmation
constexpr std::uint8_t kAreYouSure = 66;
constexpr std::uint8_t kOnPlayback = 72;
constexpr std::uint8_t kHomeSceneQuestion = 78;
constexpr std::uint32_t kFirstPlayback = 1;
constexpr std::uint32_t kLastPlayback = 22;
constexpr std::uint32_t kSlotOfPlayback = 4;  // playback p plays on slot p + 4
constexpr std::uint8_t kDeclined = 4;

// The delete help texts: DELETE, then one per type Scene .. Cue.
constexpr std::size_t kDeleteHelp = 54;
}  // namespace

// Whether the object of `type` numbered n plays on any of the 22
// playbacks, compared by kind and number.
bool CConsoleCore::ObjectIsOnPlayback(std::uint32_t type, std::uint32_t n) const {
  for (std::uint32_t p = kFirstPlayback; p <= kLastPlayback; ++p) {
    const std::uint32_t slot = p + kSlotOfPlayback;
    const kelvo::CPlayback* pb = PlaybackInSlot(slot);
    if (pb == nullptr) continue;
    if (type == kQlist || type == kCue) {
      const std::uint32_t q = PlaysQlist(slot);
      if (q != kNone32 && q == (type == kQlist ? n : PageOf(n))) return true;
      continue;
    }
    const std::uint32_t mode = type == kScene ? 1 : type == kChase ? 2 : 0;
    if (mode != 0 && pb->Pot.Mode == mode && pb->Pot.AssignmentNum == n) return true;
  }
  return false;
}

MessageCode CConsoleCore::DeleteCommand(InputEvent*) {
  const std::uint32_t level = Path.Level();
  const std::uint32_t type = Path.ObjectTypes[level];
  if (Help.State == 1) {
    return ShowKeyHelp(kDeleteHelp + (type <= kCue ? type : 0));
  }
  if (CheckRight(RightProgramming) != msg::Done) return msg::AccessDenied;
  if (type == 0) {
    GoToMode(kDeleteScreen, 0, 1);
    return msg::Done;
  }
  const bool empty = NumberSelection.Count() == 0;
  if (empty && Path.ObjectNumbers[level] < 0) return msg::RecordNotFound;

  const std::uint32_t key = Path.ObjectNumbers[level] >= 0 ? DeleteKey(type, static_cast<std::uint32_t>(Path.ObjectNumbers[level])) : kNone32;
  MessageCode answer = msg::Done;
  if (key != kNone32 && ObjectIsOnPlayback(type, key))
    answer = AskUser(0, nullptr, kOnPlayback, 0, 0);
  else if (Modes.CurrentMode.load() != kConfirmedScreen)
    answer = AskUser(0, nullptr, kAreYouSure, 0, 0);
  if (answer != msg::Done) {
    Objects.EntryState = kDeclined;
    return answer;
  }

  std::vector<std::uint32_t> numbers;
  for (std::uint32_t n = NumberSelection.First(); n != kNone32; n = NumberSelection.Next(n))
    numbers.push_back(NumberInPage(n));
  if (numbers.empty()) numbers.push_back(static_cast<std::uint32_t>(Path.ObjectNumbers[level]));
  MessageCode r = msg::Done;
  for (std::uint32_t n : numbers) {
    Path.ObjectNumbers[level] = static_cast<std::int32_t>(n);
    r = DeleteOne(type);
    // A refusal or a failure ends the loop; the numbers after it stay.
    if (!msg::IsSuccess(r)) return r;
  }
  Path.ObjectNumbers[level] = -1;
  GoToMode(0, 0, 1);
  return r;
}

// The directory number the on-playback check compares: a step or a cue
// carries its parent's number in front.
std::uint32_t CConsoleCore::DeleteKey(std::uint32_t type, std::uint32_t n) const {
  if ((type == kCue || type == kStep) && Path.ObjectNumbers[1] >= 0)
    return PagedNumber(static_cast<std::uint32_t>(Path.ObjectNumbers[1]), n);
  return n;
}

MessageCode CConsoleCore::DeleteOne(std::uint32_t type) {
  const std::uint32_t n1 = static_cast<std::uint32_t>(Path.ObjectNumbers[1]);
  const std::uint32_t n2 = static_cast<std::uint32_t>(Path.ObjectNumbers[2]);
  switch (type) {
    case kScene: {
      UnpinObject(Store.LookUnderEdit);
      if (n1 == Header->HomeScene) {
        Display.MessageParams[0] = static_cast<std::int32_t>(n1);
        const MessageCode a = AskUser(0, nullptr, kHomeSceneQuestion, n1, 0);
        if (a != msg::Done) return a;
      }
      return DeleteScene(n1);
    }
    case kChase:
      UnpinObject(Store.ChaseUnderEdit);
      ReleaseEditedChase();
      return DeleteChase(n1);
    case kSnap:
      UnpinObject(Store.SnapUnderEdit);
      return DeleteSnap(n1);
    case kLib:
      UnpinObject(Store.LookUnderEdit);
      return DeleteLibrary(Path.SelectedLibraryBank, n1);
    case kGroup:
      UnpinObject(Objects.GroupUnderEdit);
      return DeleteGroup(n1);
    case kEffect:
      UnpinObject(Store.LookUnderEdit);
      return DeleteEffect(n1);
    case kStep:
      UnpinObject(Store.LookUnderEdit);
      return DeleteStep(n1, n2);
    case kPlayBack:
      OpenSnapForEdit(n1);
      return ClearSnapEntry(n1, n2 - 1);
    case kQlist:
      UnpinObject(Objects.QlistUnderEdit);
      return DeleteQlist(n1);
    case kCue:
      if (n2 == 0) return msg::IllegalNumber;
      UnpinObject(Store.SnapUnderEdit);
      return DeleteCue(PagedNumber(n1, n2));
    default: return msg::IllegalKey;
  }
}
