// Snaps recalled onto the pots, and Qlists stepped cue by cue on a pot:
// GO, follow times, cue loops and the links between Qlists.
#include <algorithm>
#include <cstring>

#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "platform/kelvo_types.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {
constexpr std::uint32_t kQlistEntry = 20;  // the snap entry a cue plays
// The entries of a Qlist's head that keep the Qlist's own playbacks 11 to 20,
// and those of a cue that keep the cue's playbacks 1 to 10.
constexpr std::uint32_t kFirstQlistPlayback = 10;
constexpr std::uint32_t kLastQlistPlayback = 19;
constexpr std::uint32_t kFirstCuePlayback = 0;
constexpr std::uint32_t kLastCuePlayback = 9;
// A follow wait longer than an hour counts as no follow at all.
constexpr std::uint32_t kLongestFollow = 360000;

bool Paged(std::uint32_t id) { return id != kNone32 && cue::IsCue(id); }
// The playback's stop is under way and ends on the object a recall left
// waiting for its GO.
bool StopEndsOnPendingObject(const CPlayback& p) { return p.PendingGo() != nullptr && (p.Flags() & pb::Stopping) != 0; }
std::uint32_t QlistOfId(std::uint32_t id) { return id == kNone32 ? kNone32 : cue::QlistOf(id); }
// The Qlist a pot's cue list takes from a scene or chase on it (not a cue):
// a scene in Qlist mode names it by its number; anything else leaves none.
std::uint32_t QlistOfObject(const CPlayback& p) {
  return p.Pot.Mode == PlaybackKind::kLook && p.Pot.PotMode == 1 ? p.Pot.AssignmentNum : kNone32;
}
// The next cue worked out after `cue`, or the Qlist's head where that is
// the cue itself (the only cue of a Qlist linked to none), as a recall of
// the cue has it: GO does not play the cue that stands again.
std::uint32_t HeadWhenItself(std::uint32_t next, std::uint32_t cue) {
  return next != kNone32 && next == cue ? cue::HeadOf(cue::QlistOf(cue)) : next;
}
}  // namespace

// ---- Cue ids and the directory ----

ObjectHandle CEngineEntryPoints::CueHandle(std::uint32_t id) const {
  if (id == kNone32 || deps_.dir == nullptr) return kNoHandle;
  return deps_.dir->FindObject(CObjectDirectory::kSnap, 0, id);
}

std::uint32_t CEngineEntryPoints::NumberOf(ObjectHandle h) const {
  CObjectDirectory::Entry e;
  if (h == kNoHandle || deps_.dir == nullptr || !deps_.dir->ReadEntry(h, e)) return kNone32;
  return e.kind == CObjectDirectory::kSnap ? e.number : kNone32;
}

bool CEngineEntryPoints::SlotPlaysQlist(std::uint32_t slot) const {
  const CPlayback* p = Playback(slot);
  return p != nullptr && Paged(p->Pot.AssignmentNum);
}

std::uint32_t CEngineEntryPoints::SlotQlistCueId(std::uint32_t slot) const {
  return SlotPlaysQlist(slot) ? Playback(slot)->Pot.AssignmentNum : kNone32;
}

ObjectHandle CEngineEntryPoints::SlotQlistCueHandle(std::uint32_t slot) const {
  return CueHandle(SlotQlistCueId(slot));
}

ObjectHandle CEngineEntryPoints::FirstCueHandle(std::uint32_t q) const {
  if (deps_.dir == nullptr) return kNoHandle;
  ObjectHandle found = kNoHandle;
  if (q == kNone32) {
    // The first object of any page after its head.
    deps_.dir->ForEachOfKind(CObjectDirectory::kSnap, 0, [&](ObjectHandle h, const CObjectDirectory::Entry& e) {
      if (cue::IsCue(e.number) && NumberInPage(e.number) != 0) {
        found = h;
        return false;
      }
      return true;
    });
    return found;
  }
  const ObjectHandle head = CueHandle(cue::HeadOf(q));
  if (head == kNoHandle) return kNoHandle;
  const ObjectHandle next = deps_.dir->NextSibling(head);
  if (next == head || next == kNoHandle) return kNoHandle;
  return QlistOfId(NumberOf(next)) == q ? next : kNoHandle;
}

std::uint32_t CEngineEntryPoints::FirstCueOfQlist(std::uint32_t q) const {
  const std::uint32_t n = NumberOf(FirstCueHandle(q));
  return n == kNone32 ? kNone32 : NumberInPage(n);
}

std::uint32_t CEngineEntryPoints::HighestCueOf(std::uint32_t q) const {
  if (deps_.dir == nullptr || q == kNone32) return kNone32;
  const std::uint32_t lo = cue::HeadOf(q);
  const std::uint32_t hi = lo + kPageSpan - 2;
  std::uint32_t best = kNone32;
  deps_.dir->ForEachOfKind(CObjectDirectory::kSnap, 0, [&](ObjectHandle, const CObjectDirectory::Entry& e) {
    if (e.number > hi) return false;
    if (e.number >= lo) best = e.number;
    return true;
  });
  return best;
}

bool CEngineEntryPoints::ReadCue(std::uint32_t id, const std::function<void(const SnapRecord&)>& read) const {
  const ObjectHandle h = CueHandle(id);
  CObjectDirectory::Entry e;
  if (h == kNoHandle || !deps_.dir->ReadEntry(h, e)) return false;
  CObjectCursor cur(*deps_.dir, h);
  std::uint8_t* p = cur.Pin();
  if (p == nullptr) return false;
  read(SnapRecord(p, e.record_size));
  return true;
}

std::uint32_t CEngineEntryPoints::CueFollowTime(std::uint32_t id) const {
  std::uint32_t follow = kNone32;
  // A cue's wait time (pair 0) is the time before the next cue follows.
  static_cast<void>(ReadCue(id, [&](const SnapRecord& cue) { follow = cue.Times().pairs[0].time; }));
  return follow;
}

CueLoop::Link CEngineEntryPoints::CueLoopOf(std::uint32_t id) const {
  CueLoop::Link loop{kNone32, 0};
  static_cast<void>(ReadCue(id, [&](const SnapRecord& cue) { loop = {cue.LoopLink(), cue.LoopCount()}; }));
  return loop;
}

bool CEngineEntryPoints::ReadQlist(std::uint32_t q, std::uint32_t& next, std::uint32_t& prev,
                                   std::uint32_t& snap, char* name_copy) const {
  if (deps_.dir == nullptr || q == kNone32) return false;
  const ObjectHandle h = deps_.dir->FindObject(CObjectDirectory::kQlist, 0, q);
  CObjectDirectory::Entry e;
  if (h == kNoHandle || !deps_.dir->ReadEntry(h, e)) return false;
  CObjectCursor cur(*deps_.dir, h);
  std::uint8_t* p = cur.Pin();
  if (p == nullptr) return false;
  QlistRecord rec(p, e.record_size);
  next = rec.Next();
  prev = rec.Prev();
  snap = rec.Snap();
  if (name_copy != nullptr) {
    const std::string_view name = rec.Named().NameText();
    const std::size_t n = std::min<std::size_t>(name.size(), entry::kQlistNameChars);
    if (n != 0) std::memcpy(name_copy, name.data(), n);
    name_copy[n] = 0;
  }
  return true;
}

ObjectHandle CEngineEntryPoints::NextCueHandle(std::uint32_t slot, ObjectHandle h, bool peek) {
  const std::uint32_t number = NumberOf(h);
  if (number == kNone32) return kNoHandle;
  PotCueState& cs = Cue(slot);
  ObjectHandle next = kNoHandle;
  const std::uint32_t jump = cs.loop.Running() ? cs.loop.NextAfter(number, peek) : CueLoop::kNoJump;
  if (jump == CueLoop::kOff) {
    // The loop was switched off: go on after the later of its end and the goto cue.
    std::uint32_t from = cs.loop.end;
    if (cs.goto_cue != kNone32 && (from == kNone32 || cs.goto_cue > from)) from = cs.goto_cue;
    cs.loop.Clear();
    const ObjectHandle at = CueHandle(from);
    if (at != kNoHandle) next = deps_.dir->NextSibling(at);
    if (next == at) next = kNoHandle;
  } else if (jump == CueLoop::kNoJump) {
    next = deps_.dir->NextSibling(h);
    if (next == h) next = kNoHandle;
  } else {
    next = CueHandle(jump);
  }
  if (next == kNoHandle || QlistOfId(NumberOf(next)) != cue::QlistOf(number)) return kNoHandle;
  return next;
}

std::uint32_t CEngineEntryPoints::StepCueId(std::uint32_t slot, bool forward) {
  const std::uint32_t c = SlotQlistCueId(slot);
  if (c == kNone32) return kNone32;
  const std::uint32_t q = cue::QlistOf(c);
  CPlayback* p = Playback(slot);
  PotCueState& cs = Cue(slot);
  ObjectHandle h = CueHandle(c);
  if (forward) {
    const bool held = p->StateValue() == pb::Fading && (p->Flags() & pb::ManualCrossfade) != 0;
    if (!held) h = NextCueHandle(slot, h, false);
    const std::uint32_t n = NumberOf(h);
    // Past the last cue the GO ends here, whether or not a Next Qlist is linked.
    return QlistOfId(n) == q ? n : kNone32;
  }
  ObjectHandle prev = h == kNoHandle ? kNoHandle : deps_.dir->PrevSibling(h);
  if (prev == h) prev = kNoHandle;
  const std::uint32_t pn = NumberOf(prev);
  if (QlistOfId(pn) == q) {
    if (cs.loop.end == c) cs.loop.Clear();
    cs.follow = kNone32;
    const PotState* pending = p->PendingGo();
    if (pending == nullptr || go_back_ == 0 || !Paged(pending->AssignmentNum)) return pn;
    go_back_ = 0;
    // The same cue position in the pending object's Qlist, or the nearest
    // whole cue below it, by one walk in number order.
    const std::uint32_t pq = cue::QlistOf(pending->AssignmentNum);
    const std::uint32_t start = cue::HeadOf(pq) + NumberInPage(pn);
    std::uint32_t best = kNone32;
    deps_.dir->ForEachOfKind(CObjectDirectory::kSnap, 0, [&](ObjectHandle, const CObjectDirectory::Entry& e) {
      if (e.number > start) return false;
      if (e.number >= cue::HeadOf(pq) && (start - e.number) % 10 == 0) best = e.number;
      return true;
    });
    return best;
  }
  std::uint32_t next = kNone32, back = kNone32, snap = kNone32;
  if (!ReadQlist(q, next, back, snap) || back == kNone32) return kNone32;
  // A head that cannot be recalled leaves the pots as they are; the step back
  // still goes to the last cue of the Qlist before.
  static_cast<void>(RecallSnapOnPots(slot, cue::HeadOf(back), recall::kArmedCue));
  return HighestCueOf(back);
}

std::uint32_t CEngineEntryPoints::FollowingCueId(std::uint32_t slot) {
  return FollowingCueIdFrom(slot, SlotQlistCueId(slot));
}

std::uint32_t CEngineEntryPoints::FollowingCueIdFrom(std::uint32_t slot, std::uint32_t c) {
  if (c == kNone32) return kNone32;
  const ObjectHandle h = NextCueHandle(slot, CueHandle(c), true);
  if (h != kNoHandle) return NumberOf(h);
  std::uint32_t next = kNone32, prev = kNone32, snap = kNone32;
  std::uint32_t q = cue::QlistOf(c);
  if (ReadQlist(q, next, prev, snap) && next != kNone32) q = next;
  return NumberOf(FirstCueHandle(q));
}

// ---- Pot cue state ----

void CEngineEntryPoints::SetPotQlist(std::uint32_t slot, std::uint32_t q) {
  if (!IsPot(slot)) return;
  CPlayback* p = Playback(slot);
  PotCueState& cs = Cue(slot);
  if (q == 0 || q == kNone32) {
    if (p != nullptr) p->SetPotMode(false);  // releases a cue it plays
    cs.armed = 0;
    cs.recalled = 0;
    cs.next = cs.current = cs.goto_cue = kNone32;
    cs.qlist = kNone32;
    return;
  }
  if (p != nullptr) p->SetPotMode(true);
  cs.qlist = q;
}

std::uint32_t CEngineEntryPoints::SyncPotCurrentCue(std::uint32_t slot) {
  if (!IsPot(slot)) return kNone32;
  PotCueState& cs = Cue(slot);
  // A pot standing at its Qlist's head goes on with the Qlist's first cue,
  // whichever that is now: a cue stored before the one that was first
  // comes first.
  if (cs.at_head && cs.current == kNone32 && cs.goto_cue != kNone32 && cs.goto_cue == SlotQlistCueId(slot) &&
      NumberInPage(cs.goto_cue) == 0) {
    cs.next = FollowingCueId(slot);
    if (cs.next == cs.goto_cue) cs.next = kNone32;
    return cs.next;
  }
  // A pot still going to its cue (a crossfade the faders hold partway, say)
  // goes on after that cue with the cue that follows it now, as a recall of
  // the cue works it out: a cue stored just after it is the next one.
  if (cs.goto_cue != kNone32 && cs.goto_cue == SlotQlistCueId(slot) && NumberInPage(cs.goto_cue) != 0) {
    cs.next = HeadWhenItself(FollowingCueId(slot), cs.goto_cue);
    return cs.next;
  }
  if (cs.current == kNone32 || cs.goto_cue != kNone32) return kNone32;
  cs.current = SlotQlistCueId(slot);
  cs.next = HeadWhenItself(FollowingCueId(slot), cs.current);
  return cs.next;
}

void CEngineEntryPoints::TakeGotoCue(std::uint32_t slot) {
  if (!IsPot(slot)) return;
  PotCueState& cs = Cue(slot);
  cs.current = cs.goto_cue != kNone32 ? cs.goto_cue : SlotQlistCueId(slot);
  cs.goto_cue = kNone32;
}

bool CEngineEntryPoints::DropDeletedCue(std::uint32_t id) {
  if (deps_.engine == nullptr || id == kNone32) return false;
  Busy busy(*deps_.engine);
  bool any = false;
  ForEachPot([&](std::uint32_t s, CPlayback&) {
    PotCueState& cs = Cue(s);
    if (cs.current == id) {
      any = true;
      cs.current = kNone32;
      if (cs.goto_cue == kNone32) cs.next = FollowingCueId(s);
    }
    if (cs.goto_cue == id) {
      any = true;
      cs.goto_cue = kNone32;
      cs.next = FollowingCueId(s);
    }
    if (cs.next == id) {
      any = true;
      SyncPotCurrentCue(s);
      // The pots let go of the cue while it is still in the directory: found
      // from the cue before it, the next cue is the deleted one again, and a
      // pot with a goto cue is not resynced at all. The next GO would then
      // recall a cue that is gone and do nothing; the pot goes on with the
      // cue after the deleted one instead, as a start on the show finds it.
      if (cs.next == id) cs.next = FollowingCueIdFrom(s, id);
      if (cs.next == id) cs.next = kNone32;
      // The cue after it may be the pot's own cue (the only cue its Qlist
      // has left): the next cue is then the Qlist's head, as after a recall
      // of the cue, and GO does not play the same cue again.
      if (const std::uint32_t on = SlotQlistCueId(s); on != id) cs.next = HeadWhenItself(cs.next, on);
    }
  });
  return any;
}

void CEngineEntryPoints::RenumberPlayingCue(std::uint32_t from, std::uint32_t to) {
  if (deps_.engine == nullptr || deps_.dir == nullptr || from == kNone32) return;
  Busy busy(*deps_.engine);
  const auto moved = [&](ObjectHandle h) { return h != kNoHandle && deps_.dir->NumberOf(h) == to; };
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    if (p.Pot.AssignmentNum == from) p.Pot.AssignmentNum = to;
    // The step numbers it shows are the cue's place in its Qlist.
    if (moved(p.CurrentCue())) p.SetCurrentCue(p.CurrentCue());
    if (moved(p.NextCue())) p.SetNextCue(p.NextCue());
    PotCueState& cs = Cue(s);
    for (std::uint32_t* n : {&cs.current, &cs.goto_cue, &cs.next, &cs.loop.end})
      if (*n == from) *n = to;
  });
}

void CEngineEntryPoints::GoOnAfterUsedPendingCue(std::uint32_t slot, std::uint32_t pending) {
  CPlayback* p = Playback(slot);
  if (p == nullptr || !Paged(pending)) return;
  // A fade out under way takes the object at its end; a stop at once has
  // taken it (or, its record gone, released the pot). A pot that was
  // waiting keeps the object for its GO.
  const bool used = p->PendingGo() != nullptr ? StopEndsOnPendingObject(*p) : p->Pot.AssignmentNum == pending;
  if (!used) return;
  // The cue list follows the object the stop ends on, as a recall of the
  // same entry has it: its Qlist is the pot's (taken with its name, as a
  // load takes it) and its cue the one the pot goes to, with the loop that
  // cue holds. The pot may have played on into another Qlist since the snap
  // was recalled; left there, the next GO took the object's Qlist as a new
  // one and gave the playbacks 11 to 20 what its head keeps, over the snap's
  // own. The snap that left the object holds those playbacks itself, so none
  // are given here.
  PotCueState& cs = Cue(slot);
  const std::uint32_t q = cue::QlistOf(pending);
  if (q != cs.qlist) {
    std::uint32_t next_q, prev_q, snap;
    char name[entry::kQlistNameChars + 1];
    SetPotQlist(slot, q);
    if (ReadQlist(q, next_q, prev_q, snap, name)) TakeQlistName(slot, name);
  }
  if (cs.loop.Running() && !cs.loop.Holds(pending)) cs.loop.Clear();
  if (const CueLoop::Link loop = CueLoopOf(pending); !cs.loop.Running() && loop.link != kNone32)
    cs.loop.Start(loop, pending);
  cs.at_head = NumberInPage(pending) == 0;
  if (cs.at_head) cs.current = kNone32;
  cs.goto_cue = pending;
  cs.armed = 0;
  // A snap recalled to wait for GO names the object's cue as the next cue,
  // for GO to play the object. Once the stop has put it on the pot, GO goes
  // on to the cue after it, as after a recall of that cue, instead of
  // recalling what the pot already holds: on a Qlist's head, a GO that
  // lights nothing.
  cs.next = HeadWhenItself(FollowingCueIdFrom(slot, pending), pending);
  RequestView(entry::kQlistViewBit);
}

void CEngineEntryPoints::FollowDirectLoad(std::uint32_t slot) {
  CPlayback* p = Playback(slot);
  if (!IsPot(slot) || p == nullptr || Paged(p->Pot.AssignmentNum)) return;
  // The scene or chase replaced the cue the pot played, and its cue list
  // follows as it follows the same object given by a snap: a chase or a
  // scene unloads the Qlist, a scene on the crossfader takes its place. The
  // cues of the Qlist it played are no longer its own, so the cue list is
  // cleared first, as a start has it. Kept, the crossfader given a chase
  // still went on in the Qlist at GO (or answered that the Qlist had ended)
  // instead of playing the chase, where a start from the same show plays
  // the chase.
  const std::uint32_t q = QlistOfObject(*p);
  SetPotQlist(slot, kNone32);
  if (q != kNone32) SetPotQlist(slot, q);
}

void CEngineEntryPoints::QueueQlistEvent(std::uint32_t slot, std::uint32_t id) {
  if (slot != kQlistSlot || id == kNone32 || NumberInPage(id) == 0) return;
  if (deps_.record_cue_event && deps_.record_cue_event(id)) RequestView(entry::kQlistViewBit);
}

void CEngineEntryPoints::SetQlistName(const char* text) {
  if (text != nullptr && text[0] != 0) {
    const std::size_t n = std::min<std::size_t>(std::strlen(text), entry::kQlistNameChars);
    std::memcpy(qlist_name_, text, n);
    qlist_name_[n] = 0;
    return;
  }
  std::uint32_t next, prev, snap;
  char name[entry::kQlistNameChars + 1];
  if (ReadQlist(Cue(kQlistSlot).qlist, next, prev, snap, name)) std::memcpy(qlist_name_, name, sizeof name);
}

MessageCode CEngineEntryPoints::SetCurrentSnap(std::uint32_t n) {
  if (n == 0) return msg::Done;
  if (CueHandle(n) == kNoHandle) return msg::RecordNotFound;
  if (!Paged(n)) MutableHeader().CurrSnap = n;
  // A crossfader whose stop ends on a cue the snap left waiting for GO has
  // that cue's Qlist already, whatever the cue it still fades out of.
  const CPlayback* p = Playback(kQlistSlot);
  const bool stop_ends_on_cue = p != nullptr && StopEndsOnPendingObject(*p) && Paged(p->PendingGo()->AssignmentNum);
  if (SlotPlaysQlist(kQlistSlot) && !stop_ends_on_cue)
    SetPotQlist(kQlistSlot, cue::QlistOf(SlotQlistCueId(kQlistSlot)));
  return msg::Done;
}

// ---- Recall ----

namespace {
// A snap pinned for the length of a recall.
class PinnedSnap {
 public:
  PinnedSnap(CObjectDirectory& dir, ObjectHandle h) : cur_(dir, h) {
    CObjectDirectory::Entry e;
    if (h != kNoHandle && dir.ReadEntry(h, e)) {
      size_ = e.record_size;
      cur_.Pin();
    }
  }
  bool Valid() const { return cur_.Record() != nullptr; }
  SnapRecord Record() const { return SnapRecord(cur_.Record(), size_); }

 private:
  CObjectCursor cur_;
  std::uint32_t size_ = 0;
};
}  // namespace

MessageCode CEngineEntryPoints::RecallSnapOnPots(std::uint32_t slot, std::uint32_t n, std::uint32_t mode) {
  const MessageCode r = RecallSnapEntry(slot, n, mode);
  if (r == msg::Done) {
    if (Header().Xfader_As_LTP != 0 && slot == kQlistSlot) TouchPot(kQlistSlot);
    QueueQlistEvent(slot, n);
  }
  return r;
}

MessageCode CEngineEntryPoints::WithSnap(std::uint32_t n,
                                         const std::function<MessageCode(SnapRecord&)>& use) {
  if (deps_.dir == nullptr || deps_.engine == nullptr) return msg::RecordNotFound;
  const ObjectHandle h = CueHandle(n);
  if (h == kNoHandle) return msg::RecordNotFound;
  PinnedSnap pinned(*deps_.dir, h);
  if (!pinned.Valid()) return msg::Error;
  Busy busy(*deps_.engine);
  SnapRecord snap = pinned.Record();
  return use(snap);
}

MessageCode CEngineEntryPoints::RecallSnapEntry(std::uint32_t slot, std::uint32_t n, std::uint32_t mode) {
  if (slot == entry::kAllPots) return RecallSnapAll(n, mode);
  if (!IsPot(slot) || Playback(slot) == nullptr) return msg::IllegalPlayback;
  return WithSnap(n, [&](SnapRecord& snap) { return AssignSnapEntryToPot(snap, slot, n, mode); });
}

MessageCode CEngineEntryPoints::RecallSnapAll(std::uint32_t n, std::uint32_t mode) {
  return WithSnap(n, [&](SnapRecord& snap) { return AssignAllPots(snap, n, mode); });
}

MessageCode CEngineEntryPoints::AssignAllPots(SnapRecord& snap, std::uint32_t n, std::uint32_t mode) {
  const bool outer = recalling_all_;
  recalling_all_ = true;
  struct Restore {
    bool& flag;
    bool was;
    ~Restore() { flag = was; }
  } restore{recalling_all_, outer};
  SnapRecord::Order order, inverse;
  snap.GetPriority(order, inverse);
  for (std::uint32_t rank = 0; rank < SnapRecord::kEntries; ++rank) {
    const std::uint32_t pot = order[rank];
    if (pot >= kPotCount || Playback(pot + kFirstPotSlot) == nullptr) continue;
    // A pot whose entry cannot be applied (its object gone) is released; the
    // other pots still take theirs.
    static_cast<void>(AssignSnapEntryToPot(snap, pot + kFirstPotSlot, n, mode));
  }
  s2l_.enabled = snap.S2LEnabled();
  for (std::uint32_t b = 0; b < 3; ++b) s2l_.bands[b] = snap.Band(b);
  MutableHeader().SetFlag(SystemFlag::S2L, s2l_.enabled != 0);
  // The snap was found for this recall, so making it current cannot fail.
  if (!Paged(n)) msg::CannotFail(SetCurrentSnap(n));
  return msg::Done;
}

MessageCode CEngineEntryPoints::AssignSnapEntryToPot(SnapRecord& snap, std::uint32_t slot, std::uint32_t n,
                                                     std::uint32_t mode) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  PotCueState& cs = Cue(slot);
  cs.current = SlotQlistCueId(slot);

  // A failure is reported once the pot's cue state is brought in line with
  // what the playback then holds.
  MessageCode result = msg::Done;
  if (Paged(n)) mode |= recall::kGoToCue;
  if (const MessageCode r = snap.ApplyEntry(Paged(n) ? kQlistEntry : slot - kFirstPotSlot, *p, mode, Header());
      msg::IsFailure(r))
    result = r;
  if (p->Pot.Mode != PlaybackKind::kEmpty && ((mode & recall::kGoToCue) == 0 || (mode & recall::kTouchPaged) != 0)) TouchPot(slot);
  if (const MessageCode r = FollowAssignment(&snap, slot, n, mode); msg::IsFailure(r) && !msg::IsFailure(result))
    result = r;
  return result;
}

MessageCode CEngineEntryPoints::FollowAssignment(SnapRecord* snap, std::uint32_t slot, std::uint32_t n,
                                                 std::uint32_t mode) {
  CPlayback* p = Playback(slot);
  if (p == nullptr) return msg::IllegalPlayback;
  PotCueState& cs = Cue(slot);
  MessageCode result = msg::Done;
  const std::uint32_t assigned = p->Pot.AssignmentNum;
  if (!Paged(assigned)) {
    SetPotQlist(slot, QlistOfObject(*p));
  } else {
    if (cue::QlistOf(assigned) != cs.qlist) {
      // A pot given back a cue inside its Qlist (snap 0 after a patch
      // change or a warm start) keeps that cue's look: only the head
      // brings the Qlist in from its start.
      const MessageCode r = NumberInPage(assigned) == 0 ? LoadQlist(slot, cue::QlistOf(assigned), 0, false)
                                                        : AttachQlist(slot, cue::QlistOf(assigned));
      if (msg::IsFailure(r) && !msg::IsFailure(result)) result = r;
    }
    // The loop is the one of the cue now on the pot. Only a cue recalled
    // is that cue itself: a snap of the pots (snap 0 after a show load, a
    // restart or a patch change, or a user's snap) gives a cue back without
    // holding its loop.
    const std::uint32_t c = SlotQlistCueId(slot);
    if (!cs.loop.Running() && c != kNone32) {
      const CueLoop::Link loop =
          snap != nullptr && c == n ? CueLoop::Link{snap->LoopLink(), snap->LoopCount()} : CueLoopOf(c);
      if (loop.link != kNone32) cs.loop.Start(loop, c);
    }

    cs.follow = kNone32;
    const bool idle = p->Pot.Mode == PlaybackKind::kEmpty || p->StateValue() == pb::Waiting;
    std::uint32_t next;
    // A snap that waits for GO names the object it holds for the pot as the
    // next cue. An empty entry names none: the pot's cue list goes on as it
    // would, so that GO still plays its next cue (past the last cue the
    // first one again) instead of answering that the list has ended.
    const PotState* pending = p->PendingGo();
    if ((mode & recall::kPendingGo) != 0 && !idle && !Paged(n) && pending != nullptr &&
        pending->AssignmentNum != kNone32) {
      next = pending->AssignmentNum;
      go_back_ = 1;
    } else {
      next = FollowingCueId(slot);
    }
    if (QlistOfId(next) != QlistOfId(c)) RequestView(entry::kQlistViewBit);
    const std::uint8_t fader = p->FaderNumber();
    if (fader != kNone8) panel_->SetFaderCaught(fader, p->FaderLevel() < 128);
    if (next != kNone32 && next == c) next = cue::HeadOf(cue::QlistOf(c));

    if (c != kNone32) {
      cs.at_head = NumberInPage(c) == 0;
      if (cs.at_head) cs.current = kNone32;
      cs.goto_cue = c;
      cs.next = next;
      SetPotQlist(slot, cue::QlistOf(c));
    }
    if (cs.loop.Running() && !cs.loop.Holds(c)) cs.loop.Clear();
    // A pot the recall leaves waiting for its GO (snap 0 of a console quit
    // with the pot stopped, a fader at zero) sets up no follow, as a stop
    // cancels it: the end of the stop would arm the next cue at once and the
    // pot would play on by itself.
    if (cs.back == 0 && !cs.at_head && c != kNone32 && next != kNone32 && !idle) {
      std::uint32_t follow = CueFollowTime(c);
      if (cs.loop.Running() && follow == kNone32) follow = entry::kFollowOnLoopEnd;
      if (follow != kNone32) {
        cs.next = next;
        if (follow != entry::kFollowOnLoopEnd) {
          // In the units the wait advances by (rate percent x ms); a wait too
          // long to count is held at the longest one.
          cs.wait_total = static_cast<std::uint32_t>(
              std::min<std::uint64_t>(static_cast<std::uint64_t>(follow) * 1000u, 0xFFFFFFFFu));
          cs.wait_elapsed = 0;
        }
      }
      cs.follow = follow;
    }
    // A cue on the pot brings the playbacks 1 to 10 it keeps, in the times
    // its recall asks for. A snap given to every pot holds those playbacks
    // itself.
    if (snap != nullptr && c == n && NumberInPage(n) != 0 && !recalling_all_)
      GiveKeptPlaybacks(*snap, kFirstCuePlayback, kLastCuePlayback, slot,
                        mode & (recall::kSystemTime | recall::kNoTime));
  }
  // A snap recalled to wait for GO while the pot's stop still fades out: the
  // stop ends on the object and the pot waits there, as when the stop comes
  // after the snap, so its cue list goes on after the object. Left as the
  // recall set it, GO played the Qlist's head (lighting nothing) where the
  // object was the cue the stop faded out of, or took the object's Qlist as
  // a new one and gave the playbacks its head keeps. A pot left waiting for
  // its GO follows on to no cue by itself.
  if ((mode & recall::kPendingGo) != 0 && !Paged(n) && StopEndsOnPendingObject(*p)) {
    GoOnAfterUsedPendingCue(slot, p->PendingGo()->AssignmentNum);
    cs.follow = kNone32;
  }
  cs.armed = 0;
  cs.recalled = 1;
  return result;
}

MessageCode CEngineEntryPoints::LoadQlist(std::uint32_t slot, std::uint32_t q, std::uint32_t mode, bool with_snap) {
  if (!IsPot(slot) || Playback(slot) == nullptr) return msg::IllegalPlayback;
  std::uint32_t next, prev, snap;
  char name[entry::kQlistNameChars + 1];
  if (!ReadQlist(q, next, prev, snap, name)) return msg::RecordNotFound;
  Busy busy(*deps_.engine);
  const std::uint32_t before = Cue(slot).qlist;
  // A linked snap that is gone leaves the pots as they are: the Qlist still
  // loads.
  if (with_snap && snap != kNone32) static_cast<void>(RecallSnapOnPots(slot, snap, recall::kLinkedSnap));
  SetPotQlist(slot, q);
  // The Qlist is loaded even when its head cue cannot be recalled: the
  // playback then plays no cue, which is what the load's callers look at.
  if (q != 0) static_cast<void>(RecallSnapOnPots(slot, cue::HeadOf(q), mode | recall::kNoTime));
  if (q != 0) RecallQlistPlaybacks(slot, q, before);
  TakeQlistName(slot, name);
  return msg::Done;
}

MessageCode CEngineEntryPoints::AttachQlist(std::uint32_t slot, std::uint32_t q) {
  if (!IsPot(slot) || Playback(slot) == nullptr) return msg::IllegalPlayback;
  std::uint32_t next, prev, snap;
  char name[entry::kQlistNameChars + 1];
  if (!ReadQlist(q, next, prev, snap, name)) return msg::RecordNotFound;
  const std::uint32_t before = Cue(slot).qlist;
  SetPotQlist(slot, q);
  RecallQlistPlaybacks(slot, q, before);
  TakeQlistName(slot, name);
  return msg::Done;
}

void CEngineEntryPoints::RecallQlistPlaybacks(std::uint32_t slot, std::uint32_t q, std::uint32_t before) {
  if (q == before || recalling_all_) return;
  // A head that cannot be found or pinned leaves the playbacks as they are;
  // the Qlist still loads.
  static_cast<void>(WithSnap(cue::HeadOf(q), [&](SnapRecord& head) {
    GiveKeptPlaybacks(head, kFirstQlistPlayback, kLastQlistPlayback, slot, 0);
    return msg::Done;
  }));
}

void CEngineEntryPoints::GiveKeptPlaybacks(SnapRecord& snap, std::uint32_t first, std::uint32_t last,
                                           std::uint32_t slot, std::uint32_t flags) {
  for (std::uint32_t i = first; i <= last; ++i) {
    const std::uint32_t pot = i + kFirstPotSlot;
    CPlayback* p = Playback(pot);
    // The screens keep scenes and chases there; a cue is none of them.
    const PotState kept = snap.Entry(i);
    if (pot == slot || p == nullptr || kept.Mode == PlaybackKind::kEmpty || Paged(kept.AssignmentNum)) continue;
    // What the playback plays already goes on as it is: the next cue may
    // keep the same chase, and a crossfade by hand recalls its cue again.
    if (p->Pot.Mode == kept.Mode && p->Pot.AssignmentNum == kept.AssignmentNum) continue;
    // An entry whose object is gone leaves its playback released; the
    // other playbacks still take theirs.
    static_cast<void>(snap.ApplyEntry(i, *p, flags, Header()));
    if (p->Pot.Mode != PlaybackKind::kEmpty) TouchPot(pot);
    SetPotQlist(pot, QlistOfObject(*p));
  }
}

void CEngineEntryPoints::TakeQlistName(std::uint32_t slot, const char* name) {
  SetQlistName(name);  // an unnamed Qlist shows the name of the one on slot 25
  Cue(slot).loop.Clear();
  RequestView(entry::kQlistViewBit);
}

MessageCode CEngineEntryPoints::GoQlistCue(std::uint32_t slot, std::uint32_t id, std::uint32_t mode) {
  if (!IsPot(slot) || Playback(slot) == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  const std::uint32_t asked = id;
  if (id == entry::kFollowOnLoopEnd)
    id = Cue(slot).current;
  else if (id == kNone32)
    id = StepCueId(slot, true);
  if (id == kNone32) return msg::EndOfQlist;
  const MessageCode r = RecallSnapOnPots(slot, id, mode);
  if (msg::IsFailure(r)) return r;
  ForEachPot([&](std::uint32_t s, CPlayback& p) {
    if (p.PendingGo() == nullptr) return;
    const std::uint32_t f = p.Flags();
    const bool faders = (f & pb::ManualArmed) != 0;
    const std::uint32_t before = SlotQlistCueId(s);
    const bool had_qlist = Cue(s).qlist != kNone32;
    // A pot whose pending assignment cannot be applied has released itself;
    // the other pots still go.
    static_cast<void>(p.Go(faders ? pb::GoFaders : pb::GoKey, !faders && (f & pb::FadersCompleted) != 0));
    // The pending assignment replaced what the pot played: its cue list
    // follows, as it follows the same entry recalled at once (an empty one or
    // a scene unloads the Qlist, a cue or a head is the pot's cue).
    if (!had_qlist && !Paged(p.Pot.AssignmentNum)) return;
    Cue(s).current = before;
    static_cast<void>(FollowAssignment(nullptr, s, kNone32, 0));
  });
  if (asked != kNone32 && asked != entry::kFollowOnLoopEnd && !Paged(asked)) SetPotQlist(slot, kNone32);
  return msg::Done;
}

MessageCode CEngineEntryPoints::SetPotNextCue(std::uint32_t slot, std::uint32_t go_mode, bool forward) {
  if (!IsPot(slot) || Playback(slot) == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  PotCueState& cs = Cue(slot);
  cs.go_mode = static_cast<std::uint16_t>(go_mode);
  if (!forward || cs.next == kNone32) {
    const std::uint32_t step = StepCueId(slot, forward);
    // Nothing to go back to: the answer says so and the GO stays where it was.
    if (step == kNone32 && !forward) return msg::EndOfQlist;
    cs.next = step;
  }
  if (cs.next == kNone32) return msg::EndOfQlist;
  if (Paged(cs.next)) {
    const bool in_page = NumberInPage(cs.next) != 0;
    if (slot != kQlistSlot || (in_page && Header().Xfader_As_LTP != 0)) TouchPot(slot);
  }
  cs.back = forward ? 0 : 1;
  cs.armed = 1;
  QueueQlistEvent(slot, cs.next);
  return msg::Done;
}

MessageCode CEngineEntryPoints::ArmGotoCue(std::uint32_t slot, std::uint32_t id) {
  if (!IsPot(slot) || Playback(slot) == nullptr) return msg::IllegalPlayback;
  Busy busy(*deps_.engine);
  PotCueState& cs = Cue(slot);
  // Without an armed cue the pot goes on from the cue it plays, to the head
  // where that is the cue itself, as after a recall of the cue.
  cs.next = id != kNone32 ? id : HeadWhenItself(FollowingCueId(slot), SlotQlistCueId(slot));
  cs.armed = 0;
  RequestView(entry::kQlistViewBit);
  return msg::Done;
}

void CEngineEntryPoints::SetPlayingCueLoop(std::uint32_t id, CueLoop::Link link, bool crossfader_only) {
  if (deps_.engine == nullptr || id == kNone32) return;
  Busy busy(*deps_.engine);
  ForEachPot([&](std::uint32_t slot, CPlayback&) {
    if (slot == kControl119Slot || (crossfader_only && slot != kQlistSlot) || SlotQlistCueId(slot) != id) return;
    PotCueState& cs = Cue(slot);
    cs.loop.Clear();
    if (link.link != kNone32) cs.loop.Start(link, id);
    cs.next = FollowingCueId(slot);
  });
}

// ---- The cue follow of the tick ----

std::uint32_t CEngineEntryPoints::CueAfter(std::uint32_t slot) {
  PotCueState& cs = Cue(slot);
  if (!cs.loop.Running() || cs.back != 0) return cs.next;
  // Leaving the end of a running loop counts one of its passes here; the
  // loop then says whether to go round again.
  const ObjectHandle h = NextCueHandle(slot, SlotQlistCueHandle(slot), false);
  if (h != kNoHandle) return NumberOf(h);
  if (cs.loop.Running()) return cs.next;
  // The loop let go at the last cue of its Qlist. The next cue was looked
  // ahead while the loop still jumped back; the pot goes on as GO would from
  // there: into the Next Qlist, or to the first cue when none is linked.
  return FollowingCueId(slot);
}

void CEngineEntryPoints::ArmTimedCue(std::uint32_t id) {
  if (id == kNone32 || Playback(kQlistSlot) == nullptr) return;
  PotCueState& cs = Cue(kQlistSlot);
  if (cs.qlist != cue::QlistOf(id)) return;
  // A Qlist that cannot be loaded leaves the cue armed; the follow then finds
  // the cue gone and drops it.
  static_cast<void>(LoadQlist(kQlistSlot, cue::QlistOf(id), recall::kArmedCue, false));
  cs.next = id;
  cs.go_mode = recall::kArmedCue;
  cs.armed = 1;
}

void CEngineEntryPoints::CueFollow() {
  if (deps_.engine == nullptr) return;
  CPlaybackEngine& e = *deps_.engine;
  for (std::uint32_t slot = kFirstPotSlot; slot < kSlotCount; ++slot) {
    CPlayback* p = Playback(slot);
    if (p == nullptr) continue;
    PotCueState& cs = Cue(slot);
    if (cs.next != kNone32) {
      if (cs.follow != kNone32 && cs.follow != entry::kFollowOnLoopEnd) {
        if ((p->Flags() & (pb::Hold | pb::ManualCrossfade)) == 0) {
          const std::uint64_t step = static_cast<std::uint64_t>(e.ConsoleRate()) * e.ElapsedMs();
          cs.wait_elapsed = static_cast<std::uint32_t>(
              std::min<std::uint64_t>(cs.wait_total, cs.wait_elapsed + step));
          if (cs.wait_elapsed >= cs.wait_total) cs.armed = 1;
        }
      } else if (cs.follow == entry::kFollowOnLoopEnd && (p->Flags() & pb::FadeCompleted) != 0) {
        cs.armed = 1;
      }
      if (cs.armed != 0) {
        const std::uint32_t target = CueAfter(slot);
        cs.armed = 0;
        if (msg::IsFailure(RecallSnapEntry(slot, target, cs.go_mode))) cs.next = kNone32;
        if (cs.next != kNone32) {
          // The cue was recalled just above; a Qlist that cannot be loaded
          // leaves the pot on that cue, and the tick has no one to tell.
          if (QlistOfId(cs.goto_cue) != cs.qlist)
            static_cast<void>(LoadQlist(slot, QlistOfId(cs.next), recall::kArmedCue, true));
          if (cs.next == kNone32 || !Paged(cs.next)) {
            cs.next = kNone32;
            SetPotQlist(slot, kNone32);
          }
        }
      }
    }
    if (SlotPlaysQlist(slot) || p->Pot.PotMode == 1) {
      const std::uint32_t f = p->Flags();
      if ((f & pb::ManualCrossfade) != 0) cs.follow = kNone32;
      if ((f & pb::ManualArmed) != 0) {
        // A Qlist or cue that cannot be recalled leaves the pot as it stands;
        // the tick has no one to tell.
        const std::uint32_t target = CueAfter(slot);
        if (QlistOfId(target) != cs.qlist && target != kNone32)
          static_cast<void>(LoadQlist(slot, QlistOfId(target), recall::kArmedCue, true));
        static_cast<void>(GoQlistCue(slot, target, cs.go_mode | recall::kPendingGo));
      } else if ((f & pb::FadersCompleted) != 0) {
        static_cast<void>(GoQlistCue(slot, entry::kFollowOnLoopEnd, recall::kLoopEndFollow));
      }
      if (cs.recalled == 0 && cs.follow > kLongestFollow && (p->Flags() & pb::FadeCompleted) != 0 &&
          p->StateValue() != pb::Waiting)
        TakeGotoCue(slot);
    }
    cs.recalled = 0;
    cs.back = 0;
  }
}

}  // namespace kelvo
