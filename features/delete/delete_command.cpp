// DELETE: the object type comes from the object path, the numbers from the
// command line's number selection (or the one number on the level). The
// user is asked before anything goes, twice for the show's home scene.
#include "features/delete/delete.h"

#include <vector>

#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/cues/cues.h"
#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"
#include "show_data/playback_slots.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/screen_records.h"
#include "tables/value_texts.h"

namespace {
using Dir = CObjectDirectory;
enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kStep = 7, kPlayBack = 8,
  kQlist = 9, kCue = 10,
};
constexpr std::uint32_t kFirstPlayback = 1;
constexpr std::uint32_t kLastPlayback = kelvo::kPotCount;
constexpr std::uint32_t kSlotOfPlayback = kelvo::kFirstPotSlot - 1;  // playback p plays on slot p + 4

}  // namespace

// DELETE's help names the kind on the level: DELETE alone, then one text per
// kind Scene .. Cue.
std::uint16_t CDelete::DeleteKeyHelp(const InputEvent&) const {
  const std::uint32_t type = core_.Path.ObjectTypes[core_.Path.Level()];
  return static_cast<std::uint16_t>(kHelpDelete + (type <= kCue ? type : 0));
}

// Whether the object of `type` numbered n plays on any of the 22
// playbacks, compared by kind and number. The current snap holds what the
// playbacks play: deleting it releases them all, so it counts as on every
// playback that holds something.
bool CDelete::ObjectIsOnPlayback(std::uint32_t type, std::uint32_t n) const {
  const bool current_snap = type == kSnap && n == core_.Services.Header->CurrSnap;
  for (std::uint32_t p = kFirstPlayback; p <= kLastPlayback; ++p) {
    const std::uint32_t slot = p + kSlotOfPlayback;
    const kelvo::CPlayback* pb = core_.PlaybackInSlot(slot);
    if (pb == nullptr) continue;
    if (current_snap && pb->Pot.Mode != kelvo::PlaybackKind::kEmpty) return true;
    if (type == kQlist || type == kCue) {
      const std::uint32_t q = CObjects::Of(core_).PlaysQlist(slot);
      if (q != kNone32 && q == (type == kQlist ? n : PageOf(n))) return true;
      continue;
    }
    using kelvo::PlaybackKind;
    const PlaybackKind kind = type == kScene   ? PlaybackKind::kLook
                              : type == kChase ? PlaybackKind::kChase
                                               : PlaybackKind::kEmpty;
    if (kind != PlaybackKind::kEmpty && pb->Pot.Mode == kind && pb->Pot.AssignmentNum == n) return true;
  }
  return false;
}

MessageCode CDelete::DeleteCommand(InputEvent*) {
  const std::uint32_t level = core_.Path.Level();
  const std::uint32_t type = core_.Path.ObjectTypes[level];
  if (!core_.CheckRight(RightProgramming)) return msg::AccessDenied;
  if (type == 0) {
    core_.GoToMode(screen::kDelete, 0, 1);
    return msg::Done;
  }
  // A selection left from objects of another kind names none of these.
  const bool selected = core_.NumberSelection.Count() > 0 && core_.NumberSelection.Kind() == DirectoryKindOfType(type);
  if (!selected && core_.Path.ObjectNumbers[level] < 0) return msg::RecordNotFound;
  std::vector<std::uint32_t> numbers;
  if (selected)
    for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32; n = core_.NumberSelection.Next(n))
      numbers.push_back(NumberInPage(n));
  else
    numbers.push_back(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level]));
  // Nothing to delete is said at once, not after a question.
  if (!AnyStored(type, numbers)) return msg::RecordNotFound;
  // So is a built-in effect (49 and up), which no question could delete.
  if (type == kEffect)
    for (std::uint32_t n : numbers)
      if (n < 1 || n > 48) return msg::CantDeleteAutoEffect;

  const std::uint32_t key = core_.Path.ObjectNumbers[level] >= 0 ? DeleteKey(type, static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level])) : kNone32;
  MessageCode answer = msg::Done;
  if (key != kNone32 && ObjectIsOnPlayback(type, key))
    answer = core_.AskUser(0, msg::ObjectOnPlayback, 0, 0);
  // The O.K. of the Qlist move screen is the confirmation.
  else if (core_.Modes.CurrentMode.load() != screen::kMoveQlist)
    answer = core_.AskUser(0, msg::AreYouSure, 0, 0);
  if (answer != msg::Done) {
    CObjects::Of(core_).NoteOverwriteDeclined();
    return answer;
  }

  MessageCode r = msg::Done;
  for (std::uint32_t n : numbers) {
    core_.Path.ObjectNumbers[level] = static_cast<std::int32_t>(n);
    r = DeleteOne(type);
    // A refusal or a failure ends the loop; the numbers after it stay.
    if (!msg::IsSuccess(r)) return r;
  }
  // The numbers deleted name nothing now: the next object key starts afresh
  // (GROUP would take them up as group numbers).
  core_.ClearNumberSelection();
  core_.Path.ObjectNumbers[level] = -1;
  core_.GoToMode(screen::kMain, 0, 1);
  return r;
}

// Whether one of the numbers names a stored object of the type. Numbers the
// delete operations refuse with their own answer (built-in groups, effects
// and libraries), steps and snap entries count as stored: the operation
// says what is wrong with them.
bool CDelete::AnyStored(std::uint32_t type, const std::vector<std::uint32_t>& numbers) const {
  CObjectDirectory* dir = core_.Services.Directory;
  if (dir == nullptr) return true;
  const std::uint32_t parent = core_.Path.ObjectNumbers[1] >= 0 ? static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]) : 0;
  const auto stored = [&](std::uint32_t n) {
    switch (type) {
      case kScene: return dir->FindObject(Dir::kScene, 0, n) != kNoHandle;
      case kChase: return dir->FindObject(Dir::kChase, 0, n) != kNoHandle;
      case kSnap: return dir->FindObject(Dir::kSnap, 0, n) != kNoHandle;
      case kLib:
        return n > 60 || core_.Path.SelectedLibraryBank > 2 ||
               dir->FindObject(Dir::kLibrary, 0, PagedNumber(core_.Path.SelectedLibraryBank, n)) != kNoHandle;
      case kGroup: return n > 60 || dir->FindObject(Dir::kGroup, 0, n) != kNoHandle;
      case kEffect: return n > 48 || dir->FindObject(Dir::kEffect, 0, n) != kNoHandle;
      case kQlist: return dir->FindObject(Dir::kQlist, 0, n) != kNoHandle;
      case kCue: return n == 0 || dir->FindObject(Dir::kSnap, 0, PagedNumber(parent, n)) != kNoHandle;
      default: return true;
    }
  };
  for (std::uint32_t n : numbers)
    if (stored(n)) return true;
  return false;
}

// The directory number the on-playback check compares: a step or a cue
// carries its parent's number in front.
std::uint32_t CDelete::DeleteKey(std::uint32_t type, std::uint32_t n) const {
  if ((type == kCue || type == kStep) && core_.Path.ObjectNumbers[1] >= 0)
    return PagedNumber(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]), n);
  return n;
}

MessageCode CDelete::DeleteOne(std::uint32_t type) {
  const std::uint32_t n1 = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]);
  const std::uint32_t n2 = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[2]);
  switch (type) {
    case kScene: {
      CObjects::Of(core_).UnpinLookUnderEdit();
      if (n1 == core_.Services.Header->HomeScene) {
        core_.Display.MessageParams[0] = static_cast<std::int32_t>(n1);
        const MessageCode a = core_.AskUser(0, msg::DeleteHomeScene, n1, 0);
        if (a != msg::Done) return a;
      }
      return CObjectTransfer::Of(core_).DeleteScene(n1);
    }
    case kChase:
      CObjects::Of(core_).UnpinChaseUnderEdit();
      CObjects::Of(core_).ReleaseEditedChase();
      return CObjectTransfer::Of(core_).DeleteChase(n1);
    case kSnap:
      CObjects::Of(core_).UnpinSnapUnderEdit();
      return CObjectTransfer::Of(core_).DeleteSnap(n1);
    case kLib:
      CObjects::Of(core_).UnpinLookUnderEdit();
      return CObjectTransfer::Of(core_).DeleteLibrary(core_.Path.SelectedLibraryBank, n1);
    case kGroup:
      CObjects::Of(core_).UnpinGroupUnderEdit();
      return CObjectTransfer::Of(core_).DeleteGroup(n1);
    case kEffect:
      CObjects::Of(core_).UnpinLookUnderEdit();
      return CObjectTransfer::Of(core_).DeleteEffect(n1);
    case kStep:
      CObjects::Of(core_).UnpinLookUnderEdit();
      return CObjectTransfer::Of(core_).DeleteStep(n1, n2);
    case kPlayBack:
      if (const MessageCode r = CObjects::Of(core_).OpenSnapForEdit(n1); msg::IsFailure(r)) return r;
      return CObjects::Of(core_).ClearSnapEntry(n1, n2 - 1);
    case kQlist:
      CObjects::Of(core_).UnpinQlistUnderEdit();
      return CObjectTransfer::Of(core_).DeleteQlist(n1);
    case kCue:
      if (n2 == 0) return msg::IllegalNumber;
      CObjects::Of(core_).UnpinSnapUnderEdit();
      // Whichever road named the cue, no link or loop may lead to it after.
      return CCues::Of(core_).DeleteCueAndRelink(PagedNumber(n1, n2));
    default: return msg::IllegalKey;
  }
}
