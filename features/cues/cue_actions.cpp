// The cue screens' actions: cues chosen (with THRU ranges) and stepped in
// number order, stored and assigned to their snap, copied and moved between
// Qlists, Qlists copied and moved, cues renumbered, links mended after a
// cue is deleted.
#include "features/cues/cues.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "controller/engine_busy_guard.h"
#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "features/object_transfer/object_transfer.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/screen_records.h"

namespace {
using Dir = CObjectDirectory;

constexpr std::uint32_t kSceneType = 1;
constexpr std::uint32_t kQlistType = 9;
constexpr std::uint32_t kCueType = 10;
constexpr std::uint32_t kLastQlist = 72;
constexpr std::uint32_t kLastCue = 9999;
constexpr std::uint32_t kWholeCue = 10;  // cue numbers are in tenths
constexpr std::uint32_t kCueEntry = 20;  // the snap entry of playback 21
constexpr std::uint32_t kCueSheetView = 0x20;
constexpr std::uint32_t kClearEditorAfterStore = 0x1000000;


bool IsCueNumber(std::int32_t n) { return n >= 1 && n <= static_cast<std::int32_t>(kLastCue); }

// A run of targets t0, t0 + step, ... meets its sources so that a source is
// overwritten before it is read, or (moving) deleted after it was written.
bool TargetsMeetSources(const std::vector<std::uint32_t>& sources, std::uint32_t t0, std::uint32_t step,
                        bool moving) {
  for (std::size_t k = 0; k < sources.size(); ++k) {
    const std::uint32_t t = t0 + step * static_cast<std::uint32_t>(k);
    for (std::size_t j = 0; j < sources.size(); ++j)
      if (sources[j] == t && (moving || k <= j)) return true;
  }
  return false;
}
}  // namespace

// ---- Choosing cues ----

std::vector<std::uint32_t> CCues::SelectedCueNumbers() const {
  std::vector<std::uint32_t> out;
  for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32; n = core_.NumberSelection.Next(n)) out.push_back(n);
  if (out.empty() && core_.NumberOnLevel(2) >= 0) out.push_back(static_cast<std::uint32_t>(core_.NumberOnLevel(2)));
  return out;
}

std::uint32_t CCues::CueLevel() const {
  return core_.Modes.CurrentMode.load() == screen::kCueTimes ? 2 : std::min<std::uint32_t>(core_.Path.CurrentLevel, 8);
}

MessageCode CCues::SelectCueNumber(std::int32_t n) {
  const std::uint32_t q = core_.QlistOnLevel1();
  const std::uint32_t level = CueLevel();
  if (n >= 0) {
    if (!IsCueNumber(n)) return msg::IllegalNumber;
    core_.Path.ObjectNumbers[level] = n;
    if (core_.Modes.CurrentMode.load() != screen::kCopyCueSourceCue) {
      const auto cue = static_cast<std::uint32_t>(n);
      if (core_.Flags.EditFlag && state_.ThruPending && state_.ThruStart != kNone32) {
        // Cues of the range not stored yet stay out of the selection; the
        // range's first cue stays on the level either way.
        static_cast<void>(core_.NumberSelection.AddRange(Dir::kSnap, level, PagedNumber(q, state_.ThruStart), PagedNumber(q, cue)));
        core_.Path.ObjectNumbers[level] = static_cast<std::int32_t>(state_.ThruStart);
      } else {
        // A cue not stored yet joins no selection: it is typed to be stored,
        // and stays the cue on the level.
        static_cast<void>(core_.NumberSelection.Add(Dir::kSnap, PagedNumber(q, cue), level));
        if (core_.Flags.EditFlag) state_.ThruStart = cue;
      }
    }
    state_.ThruPending = 0;
  }
  const std::int32_t cue = core_.Path.ObjectNumbers[level];
  if (cue < 0 || q == kNone32) return msg::Done;
  return CObjects::Of(core_).OpenSnapForEdit(PagedNumber(q, static_cast<std::uint32_t>(cue)));
}

// THRU after a typed cue: that cue is chosen and the next cue number ends
// the range.
MessageCode CCues::StartCueRange(std::uint32_t cue) {
  const MessageCode r = SelectCueNumber(static_cast<std::int32_t>(cue));
  if (msg::IsFailure(r)) return r;
  state_.ThruPending = 1;
  return msg::Done;
}

MessageCode CCues::StepCue(bool next) {
  const std::int32_t cue = core_.Path.ObjectNumbers[CueLevel()];
  if (!IsCueNumber(cue)) return msg::NoSelection;
  const std::uint32_t q = core_.QlistOnLevel1();
  if (!CueExists(q, static_cast<std::uint32_t>(cue))) return msg::RecordNotFound;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kSnap, 0, PagedNumber(q, static_cast<std::uint32_t>(cue)));
  const ObjectHandle to = next ? core_.Services.Directory->NextSibling(h) : core_.Services.Directory->PrevSibling(h);
  if (to == kNoHandle || to == h) return msg::RecordNotFound;
  const std::uint32_t number = core_.Services.Directory->NumberOf(to);
  if (PageOf(number) != q) return msg::EndOfQlist;
  core_.ClearNumberSelection();
  if (NumberInPage(number) == 0) return msg::RecordNotFound;
  if (core_.Modes.CurrentMode.load() == screen::kView) CProgrammer::Of(core_).ClearEditor(true);
  return SelectCueNumber(static_cast<std::int32_t>(NumberInPage(number)));
}

// ---- Storing a cue ----

MessageCode CCues::MakeFirstFreeQlistCurrent() {
  const MessageCode r = CObjects::Of(core_).EditFirstFreeQlist();
  if (r != msg::Done) return r;
  return CObjects::Of(core_).OpenQlistForEdit(core_.QlistOnLevel1());
}

MessageCode CCues::StoreCueOnScreen(InputEvent* e) {
  if (core_.QlistOnLevel1() == kNone32 || !QlistExists(core_.QlistOnLevel1())) {
    const MessageCode r = MakeFirstFreeQlistCurrent();
    if (msg::IsFailure(r)) return r;
    const std::uint32_t q = core_.QlistOnLevel1();
    const std::uint32_t cue = static_cast<std::uint32_t>(std::max(core_.NumberOnCurrentLevel(), 0));
    if (const MessageCode opened = CObjects::Of(core_).OpenCueSnapForEdit(PagedNumber(q, cue)); msg::IsFailure(opened))
      return opened;
    kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
    if (ep != nullptr && ep->LoadQlist(kelvo::kQlistSlot, q, kelvo::recall::kLoadQlist, true) == msg::Done) {
      const MessageCode kept = KeepLoadInSnap(core_.Services.Header->CurrSnap, kCueEntry);
      if (msg::IsFailure(kept)) return kept;
    }
  }
  // The cue's look is stored by the STORE executor, which merges the store
  // options and puts the look onto the cue's snap; a store key keeps its
  // own (UPDATE merges into the cue as it stands).
  const std::uint32_t argument = e != nullptr && e->code == kFnStore ? e->argument : 0;
  InputEvent store{kFnStore, argument, 0, e != nullptr ? e->flags : event_flags::kKeyEvent};
  const MessageCode r = CStore::Of(core_).StoreCommand(&store);
  if (msg::IsSuccess(r)) {
    core_.GoToMode(screen::kEditor, core_.Selections.FixtureSet, 1);
    // The next channel number starts a new selection, as after a scene.
    if (kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection()) selection->Clear(true);
  }
  if (r == msg::CueUpdated || (core_.Services.Header->SystemFlags.load() & kClearEditorAfterStore))
    CProgrammer::Of(core_).ClearEditor(true);
  core_.RequestViewUpdates(kCueSheetView);
  return r;
}

// ---- Copy and move: choosing ----

MessageCode CCues::StartCueCopy(bool move) {
  if (core_.NumberOnLevel(2) < 0) return msg::NoSelection;
  state_.SourceCue = static_cast<std::uint32_t>(core_.NumberOnLevel(2));
  const screen::Id target = move || core_.Prompt.CopyMode == 2 ? screen::kMoveCueTargetQlist : screen::kCopyCueTargetQlist;
  core_.GoToMode(target, 0, 1);
  core_.Path.TypeHere() = kQlistType;
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) {
    const std::uint32_t playing = ep->CueState(kelvo::kQlistSlot).qlist;
    if (playing != kNone32) {
      core_.PutOnCurrentLevel(static_cast<std::int32_t>(playing));
      if (const MessageCode r = CObjects::Of(core_).OpenQlistForEdit(playing); msg::IsFailure(r)) return r;
    }
  }
  core_.Prompt.AtFlag = 1;
  return msg::Done;
}

MessageCode CCues::StartQlistCopy(bool move) {
  if (!QlistExists(core_.QlistOnLevel1())) return msg::NoSelection;
  core_.GoToMode(move || core_.Prompt.CopyMode == 2 ? screen::kMoveQlist : screen::kCopyQlist, 0, 1);
  core_.Path.TypeHere() = kQlistType;
  return msg::Done;
}

MessageCode CCues::ChooseCueCopyTarget(std::uint32_t n) {
  const std::uint32_t level = core_.Path.Level();
  if (core_.Path.ObjectTypes[level] == kSceneType) return CopySceneIntoCue(n);
  if (!QlistExists(n)) return msg::IllegalNumber;
  state_.TargetQlist = n;
  const bool move = core_.Modes.CurrentMode.load() == screen::kMoveCueTargetQlist;
  core_.GoToMode(move ? screen::kMoveCueSourceCue : screen::kCopyCueSourceCue, 0, 1);
  core_.Path.TypeHere() = kCueType;
  return msg::Done;
}

MessageCode CCues::CopySceneIntoCue(std::uint32_t scene) {
  if (core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(Dir::kScene, 0, scene) == kNoHandle)
    return msg::IllegalNumber;
  const std::uint32_t id = PagedNumber(core_.QlistOnLevel1(), state_.SourceCue);
  // A cue not stored has no snap to play the look: refused before the copy,
  // which would leave a look that no cue shows.
  if (core_.Services.Directory->FindObject(Dir::kSnap, 0, id) == kNoHandle) return msg::Error;
  const ObjectHandle look = core_.Services.Directory->FindObject(Dir::kScene, 0, id);
  if (look != kNoHandle) CObjects::Of(core_).ReleaseEditorPins(look);
  const MessageCode copied = core_.Services.Directory->CopyObject(Dir::kScene, scene, id);
  if (copied != msg::Done) return copied;
  // The look plays on the cue's own playback, 21, as a stored cue does.
  if (const MessageCode opened = CObjects::Of(core_).OpenCueSnapForEdit(id); msg::IsFailure(opened)) return opened;
  const MessageCode r = CObjects::Of(core_).AssignToSnapPlayback(id, kCueEntry, Dir::kScene, id, 0);
  if (msg::IsFailure(r)) return r;
  if (look != kNoHandle) CObjects::Of(core_).NotifyChanged(core_.Services.Directory->FindObject(Dir::kScene, 0, id));
  // The cue is stored; with no screen to go back to, this one stays up.
  static_cast<void>(core_.GoBack());
  ShowCueNumber(state_.SourceCue);
  core_.RequestViewUpdates(kCueSheetView);
  return msg::CueStored;
}

// The answer names the cue in tenths, as it was typed.
void CCues::ShowCueNumber(std::uint32_t cue) {
  core_.Dispatch.MarkCueNumberMessage();
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(cue);
}

// ---- Copy and move: cues ----

MessageCode CCues::CopyCues(std::uint32_t t0) {
  const std::uint32_t q = core_.QlistOnLevel1();
  const std::uint32_t tq = state_.TargetQlist != kNone32 ? state_.TargetQlist : q;
  const std::vector<std::uint32_t> sources = SelectedCueNumbers();
  if (sources.empty()) return msg::NoSelection;
  const bool same = tq == q;
  const auto count = static_cast<std::uint32_t>(sources.size());
  if (same && ((count >= 2 && t0 >= sources.front() && t0 <= sources.front() + kWholeCue * count) ||
               TargetsMeetSources(sources, t0, kWholeCue, false))) {
    core_.GoToMode(screen::kMain, 0, 1);
    return msg::IllegalNumber;
  }
  MessageCode last = msg::Done;
  std::uint32_t t = t0;
  for (std::uint32_t s : sources) {
    if (t > kLastCue) break;
    if (!CueExists(q, s)) {
      last = msg::IllegalNumber;
    } else {
      last = CObjectTransfer::Of(core_).CopyCue(PagedNumber(q, s), PagedNumber(tq, t));
      if (last == msg::Done) {
        last = msg::CueStored;
        ShowCueNumber(t);
        if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints())
          ep->SetPlayingCueLoop(PagedNumber(tq, t), {kNone32, 0}, false);
      }
    }
    t += kWholeCue;
  }
  core_.ClearTypedNumber();
  if (core_.Modes.CurrentMode.load() != screen::kMoveCueSourceCue) {
    core_.GoToMode(screen::kMain, 0, 1);
  }
  core_.RequestViewUpdates(kCueSheetView);
  return last;
}

MessageCode CCues::MoveCues(std::uint32_t t0) {
  const std::uint32_t q = core_.QlistOnLevel1();
  const std::uint32_t tq = state_.TargetQlist != kNone32 ? state_.TargetQlist : q;
  const std::vector<std::uint32_t> sources = SelectedCueNumbers();
  if (sources.empty()) return msg::NoSelection;
  // A move onto its own cues would copy over or delete what it moves.
  if (tq == q && TargetsMeetSources(sources, t0, kWholeCue, true)) {
    core_.GoToMode(screen::kMain, 0, 1);
    return msg::IllegalNumber;
  }
  bool moved = false;
  std::uint32_t t = t0;
  for (std::uint32_t s : sources) {
    if (t > kLastCue) break;
    moved = CueExists(q, s) && CObjectTransfer::Of(core_).CopyCue(PagedNumber(q, s), PagedNumber(tq, t)) == msg::Done;
    if (moved) {
      if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints())
        ep->SetPlayingCueLoop(PagedNumber(tq, t), {kNone32, 0}, false);
      core_.PutOnCurrentLevel(static_cast<std::int32_t>(s));
      CObjects::Of(core_).UnpinLookUnderEdit();
      moved = CObjectTransfer::Of(core_).DeleteCue(PagedNumber(q, s)) == msg::DeleteSuccessful;
      if (moved) ShowCueNumber(s);
    }
    t += kWholeCue;
  }
  core_.GoToMode(screen::kMain, 0, 1);
  core_.RequestViewUpdates(kCueSheetView);
  return moved ? msg::CueMoved : msg::RecordNotFound;
}

// ---- Copy and move: Qlists ----

// The Qlists chosen on the Qlist screen (level 1), from the one shown up; the
// copy and move screens take their target on a level of their own.
std::vector<std::uint32_t> CCues::SelectedQlistNumbers() const {
  std::vector<std::uint32_t> out;
  const std::int32_t from = core_.NumberOnLevel(1);
  for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32; n = core_.NumberSelection.Next(n))
    if (static_cast<std::int32_t>(n) >= from) out.push_back(n);
  if (out.empty() && from >= 0) out.push_back(static_cast<std::uint32_t>(from));
  return out;
}

MessageCode CCues::CopyQlistInto(std::uint32_t s, std::uint32_t t) {
  if (!QlistExists(s)) return msg::RecordNotFound;
  if (!QlistExists(t)) {
    const MessageCode opened = CObjects::Of(core_).OpenQlistForEdit(t);
    if (msg::IsFailure(opened)) return opened;
  }
  CObjects::Of(core_).UnpinQlistUnderEdit();
  CObjects::Of(core_).UnpinSnapUnderEdit();
  std::uint32_t next = kNone32, prev = kNone32;
  {
    CObjectCursor from(*core_.Services.Directory, core_.Services.Directory->FindObject(Dir::kQlist, 0, s));
    CObjectCursor to(*core_.Services.Directory, core_.Services.Directory->FindObject(Dir::kQlist, 0, t));
    std::uint8_t* a = from.Pin();
    std::uint8_t* b = to.Pin();
    if (a == nullptr || b == nullptr) return msg::Error;
    const kelvo::QlistRecord source(a, kelvo::QlistRecord::kLoadSize);
    kelvo::QlistRecord target(b, kelvo::QlistRecord::kLoadSize);
    if (target.CopyFrom(source) != msg::Done) return msg::Error;
    next = source.Next();
    prev = source.Prev();
  }
  WithQlistRecord(next, [t](kelvo::QlistRecord& r) { r.SetPrev(t); });
  WithQlistRecord(prev, [t](kelvo::QlistRecord& r) { r.SetNext(t); });
  // The new Qlist's own head gives way to the source's cues.
  if (const MessageCode r = DeleteCuesOfQlist(t); msg::IsFailure(r)) return r;
  for (std::uint32_t cue : CuesOfQlist(s)) {
    const MessageCode r = CObjectTransfer::Of(core_).CopyCue(PagedNumber(s, cue), PagedNumber(t, cue));
    if (r != msg::Done) return r;
  }
  core_.Dispatch.PendingStateFlags &= ~state_flag::kCueNumberMessage;
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(t);
  core_.Services.Directory->SetDirty(Dir::kQlist);
  core_.RequestViewUpdates(kCueSheetView);
  return msg::QlistStored;
}

std::vector<std::uint32_t> CCues::CuesOfQlist(std::uint32_t q) const {
  std::vector<std::uint32_t> out;
  if (core_.Services.Directory == nullptr) return out;
  core_.Services.Directory->ForEachOfKind(Dir::kSnap, 0, [&](ObjectHandle, const CObjectDirectory::Entry& e) {
    if (PageOf(e.number) == q) out.push_back(NumberInPage(e.number));
    return PageOf(e.number) <= q;
  });
  return out;
}

MessageCode CCues::DeleteCuesOfQlist(std::uint32_t q) {
  for (std::uint32_t cue : CuesOfQlist(q)) {
    const MessageCode r = CObjectTransfer::Of(core_).DeleteCue(PagedNumber(q, cue));
    if (msg::IsFailure(r)) return r;
  }
  return msg::Done;
}

MessageCode CCues::CopyQlists(std::uint32_t t0, bool moving) {
  const std::vector<std::uint32_t> sources = SelectedQlistNumbers();
  if (sources.empty()) return msg::NoSelection;
  const bool within = sources.size() >= 2 && t0 >= sources.front() && t0 <= sources.back();
  if (t0 < 1 || t0 + sources.size() - 1 > kLastQlist || within ||
      TargetsMeetSources(sources, t0, 1, moving)) {
    core_.GoToMode(screen::kMain, 0, 1);
    return msg::IllegalNumber;
  }
  MessageCode last = msg::Done;
  std::uint32_t t = t0;
  for (std::uint32_t s : sources) {
    if (QlistExists(t)) {
      core_.Display.MessageParams[0] = static_cast<std::int32_t>(t);
      const MessageCode answer = CObjectTransfer::Of(core_).AskOverwrite(t);
      if (answer != msg::Done) return answer;
      if (const MessageCode r = CObjectTransfer::Of(core_).DeleteQlist(t); msg::IsFailure(r)) return r;
    }
    last = CopyQlistInto(s, t);
    if (msg::IsFailure(last)) return last;
    ++t;
  }
  if (!moving) {
    core_.GoToMode(screen::kMain, 0, 1);
  }
  return last;
}

MessageCode CCues::MoveQlists(std::uint32_t t0) {
  const std::vector<std::uint32_t> sources = SelectedQlistNumbers();
  const MessageCode copied = CopyQlists(t0, true);
  if (msg::IsFailure(copied) || copied == msg::Cancelled || copied == msg::AnsweredReset) return copied;
  // Only the selected sources go; the targets never meet them.
  for (std::uint32_t s : sources) {
    core_.Display.MessageParams[0] = static_cast<std::int32_t>(s);
    core_.PutOnCurrentLevel(static_cast<std::int32_t>(s));
    core_.ClearTypedNumber();
    CObjects::Of(core_).UnpinLookUnderEdit();
    if (const MessageCode r = CObjectTransfer::Of(core_).DeleteQlist(s); msg::IsFailure(r)) return r;
  }
  core_.GoToMode(screen::kMain, 0, 1);
  return msg::QlistMoved;
}

// ---- Renumbering ----

MessageCode CCues::StartRenumber() {
  if (core_.NumberSelection.Count() == 0 && core_.NumberOnCurrentLevel() < 0) return msg::NoSelection;
  state_.RenumberState = 1;
  if (core_.Modes.CurrentMode.load() == screen::kCue) {
    const std::uint32_t q = core_.QlistOnLevel1();
    if (!QlistExists(q)) return msg::IllegalNumber;
    if (const MessageCode r = CObjects::Of(core_).OpenQlistForEdit(q); msg::IsFailure(r)) return r;
    core_.GoToMode(screen::kRenumberCues, 0, 1);
    core_.Path.TypeHere() = kCueType;
    return msg::Done;
  }
  core_.GoToMode(screen::kQlistEditor, 0, 1);
  return msg::Done;
}

MessageCode CCues::LeaveRenumber(bool to_home) {
  state_.RenumberState = 0;
  state_.RenumberStart = 0;
  if (to_home) {
    core_.GoToMode(screen::kMain, 0, 1);
  }
  return msg::Done;
}

MessageCode CCues::RenumberQlists(std::uint32_t t) {
  const std::vector<std::uint32_t> qlists = SelectedQlistNumbers();
  if (qlists.empty()) return msg::NoSelection;
  state_.RenumberStart = (t == 0 ? 1 : t) * kWholeCue;
  const MessageCode answer = core_.AskStoreQuestion(msg::SureToRenumber, qlists.back(), 0);
  // The renumber's own answer is shown whenever it stops early; a refused
  // screen change on the way out leaves this screen up.
  if (answer != msg::Done) {
    static_cast<void>(LeaveRenumber(true));
    return answer;
  }
  for (std::uint32_t q : qlists) {
    if (!QlistExists(q)) {
      static_cast<void>(LeaveRenumber(true));
      return msg::RecordNotFound;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> moves;
    std::uint32_t to = state_.RenumberStart;
    for (std::uint32_t cue : CuesOfQlist(q)) {
      if (cue == 0) continue;  // the head keeps the Qlist's own playbacks
      moves.emplace_back(cue, to);
      to += kWholeCue;
    }
    const MessageCode r = RenumberCuesInPlace(q, moves);
    if (msg::IsFailure(r)) {
      static_cast<void>(LeaveRenumber(true));
      return r;
    }
  }
  if (qlists.size() >= 2) core_.PutOnCurrentLevel(static_cast<std::int32_t>(qlists.front()));
  if (const MessageCode r = LeaveRenumber(true); msg::IsFailure(r)) return r;
  return msg::QlistRenumbered;
}

MessageCode CCues::RenumberSelectedCues(std::uint32_t t0) {
  const std::uint32_t q = core_.QlistOnLevel1();
  const std::vector<std::uint32_t> sources = SelectedCueNumbers();
  if (sources.empty() || !QlistExists(q)) return msg::NoSelection;
  state_.RenumberState = 2;
  // The question and a cancellation show the last cue in tenths.
  core_.Dispatch.MarkCueNumberMessage();
  const MessageCode answer = core_.AskStoreQuestion(msg::SureToRenumber, sources.back(), 0);
  if (answer != msg::Done) {
    // The question's answer is shown.
    static_cast<void>(LeaveRenumber(true));
    return answer;
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> moves;
  for (std::size_t i = 0; i < sources.size(); ++i)
    moves.emplace_back(sources[i], t0 + kWholeCue * static_cast<std::uint32_t>(i));
  const MessageCode r = RenumberCuesInPlace(q, moves);
  const MessageCode left = LeaveRenumber(true);
  if (msg::IsFailure(r)) return r;
  if (msg::IsFailure(left)) return left;
  core_.Dispatch.PendingStateFlags |= state_flag::kCueNumberMessage;
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(moves.back().second);
  return msg::CueRenumbered;
}

// Every cue of q named in `moves` (old, new; tenths) takes its new number.
// The cues are taken out of the directory and put back under the new
// numbers, so nothing is copied and nothing asks midway; a new number that
// belongs to a cue or a look that stays is refused before anything changes.
// Links and loops into the moved cues follow them, and playbacks that had q
// loaded load it again.
MessageCode CCues::RenumberCuesInPlace(std::uint32_t q,
                                       const std::vector<std::pair<std::uint32_t, std::uint32_t>>& moves) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  std::map<std::uint32_t, std::uint32_t> renamed;
  std::set<std::uint32_t> targets;
  for (const auto& [from, to] : moves) {
    if (to < 1 || to > kLastCue || !targets.insert(to).second) return msg::IllegalNumber;
    renamed[PagedNumber(q, from)] = PagedNumber(q, to);
  }
  for (std::uint32_t cue : CuesOfQlist(q))
    if (targets.count(cue) != 0 && renamed.count(PagedNumber(q, cue)) == 0) return msg::IllegalNumber;
  // Nor may a look that stays there without a cue (a show may hold one): the
  // moved look could not take its number and would be left out of the
  // directory.
  for (std::uint32_t to : targets)
    if (renamed.count(PagedNumber(q, to)) == 0 &&
        core_.Services.Directory->FindObject(Dir::kScene, 0, PagedNumber(q, to)) != kNoHandle)
      return msg::IllegalNumber;

  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  std::vector<std::uint32_t> loaded;
  for (std::uint32_t slot = kelvo::kFirstPotSlot + 5; ep != nullptr && slot < kelvo::kSlotCount; ++slot)
    if (ep->CueState(slot).qlist == q) loaded.push_back(slot);
  CObjects::Of(core_).UnpinSnapUnderEdit();
  CObjects::Of(core_).UnpinLookUnderEdit();

  EngineBusyGuard busy(core_.Services.Engine);
  struct Taken {
    ObjectHandle snap, look;
    std::uint32_t from, to;
  };
  std::vector<Taken> taken;
  // Each handle goes back under the number it was taken from a moment ago,
  // which nothing has taken since; the renumber answers with an error anyway.
  auto put_back = [&] {
    for (const Taken& t : taken) {
      if (t.look != kNoHandle) static_cast<void>(CObjectTransfer::Of(core_).Reinsert(t.look, Dir::kScene, t.from));
      if (t.snap != kNoHandle) static_cast<void>(CObjectTransfer::Of(core_).Reinsert(t.snap, Dir::kSnap, t.from));
    }
  };
  for (const auto& [from, to] : renamed) {
    if (ep != nullptr) ep->DropDeletedCue(from);
    Taken t{core_.Services.Directory->FindObject(Dir::kSnap, 0, from),
            core_.Services.Directory->FindObject(Dir::kScene, 0, from), from, to};
    CObjects::Of(core_).NotifyDeleted(t.look);
    taken.push_back(t);
    for (ObjectHandle h : {t.snap, t.look}) {
      if (h == kNoHandle) continue;
      CObjects::Of(core_).ReleaseEditorPins(h);
      if (core_.Services.Directory->Delete(h) != msg::Done) {
        put_back();
        return msg::Error;
      }
    }
  }
  MessageCode result = msg::Done;
  for (const Taken& t : taken) {
    if (t.look != kNoHandle && core_.Services.Directory->Insert(t.look, Dir::kScene, 0, t.to) != msg::Done) result = msg::Error;
    if (t.snap != kNoHandle && core_.Services.Directory->Insert(t.snap, Dir::kSnap, 0, t.to) != msg::Done) result = msg::Error;
    if (t.snap != kNoHandle && t.look != kNoHandle && CObjects::Of(core_).OpenCueSnapForEdit(t.to) == msg::Done) {
      const MessageCode assigned = CObjects::Of(core_).AssignToSnapPlayback(t.to, kCueEntry, Dir::kScene, t.to, 0);
      if (msg::IsFailure(assigned)) result = assigned;
    }
  }
  CObjects::Of(core_).UnpinSnapUnderEdit();
  for (std::uint32_t cue : CuesOfQlist(q)) {
    const std::uint32_t id = PagedNumber(q, cue);
    const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kSnap, 0, id);
    CObjectCursor cursor(*core_.Services.Directory, h);
    std::uint8_t* rec = cursor.Pin();
    if (rec == nullptr) continue;
    kelvo::SnapRecord snap(rec, kelvo::SnapRecord::kFixedSize);
    const auto it = renamed.find(snap.LoopLink());
    if (it != renamed.end()) snap.SetLoop(it->second, snap.LoopCount());
  }
  core_.Services.Directory->SetDirty(Dir::kSnap);
  core_.Services.Directory->SetDirty(Dir::kScene);
  for (std::uint32_t slot : loaded) {
    const MessageCode reloaded = ep->LoadQlist(slot, q, kelvo::recall::kLoadQlist, true);
    if (msg::IsFailure(reloaded)) result = reloaded;
  }
  core_.RequestViewUpdates(kCueSheetView);
  return result;
}

// ---- After a cue delete ----

MessageCode CCues::RelinkAfterCueDelete(std::uint32_t deleted) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  const std::uint32_t q = PageOf(deleted);
  for (std::uint32_t cue : CuesOfQlist(q)) {
    const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kSnap, 0, PagedNumber(q, cue));
    CObjectCursor cursor(*core_.Services.Directory, h);
    std::uint8_t* rec = cursor.Pin();
    if (rec == nullptr) continue;
    kelvo::SnapRecord snap(rec, kelvo::SnapRecord::kFixedSize);
    // A link or a loop into the deleted cue would lead nowhere.
    if (snap.LoopLink() != deleted) continue;
    snap.SetLoop(kNone32, 0);
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints())
      ep->SetPlayingCueLoop(PagedNumber(q, cue), {kNone32, 0}, false);
  }
  core_.Services.Directory->SetDirty(Dir::kSnap);
  core_.RequestViewUpdates(kCueSheetView);
  return msg::DeleteSuccessful;
}

MessageCode CCues::DeleteCueAndRelink(std::uint32_t id) {
  const MessageCode r = CObjectTransfer::Of(core_).DeleteCue(id);
  if (r != msg::DeleteSuccessful) return r;
  return RelinkAfterCueDelete(id);
}
