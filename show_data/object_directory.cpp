/*
 * Keeps every show object findable by kind, parent and number through 1024 hash-bucket chains. The
 * links of those chains live in each object's 24-byte entry. Objects of one kind under one parent
 * also form a doubly linked chain sorted by number. Each parent's node object holds, per kind and
 * per 100,000-number stretch, the first and last number used, plus min, max and count, so an
 * ordered insert starts its walk near its place. Insert hashes, finds or makes the parent node,
 * links the sibling, then widens the index; UndoInsert reverses a failed insert, and Delete
 * reverses all steps. Public calls take the mutex once and call the ...Locked helpers, which never
 * lock again.
 */
#include "show_data/object_directory.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/bytes.h"
#include "show_data/named_record.h"

using kelvo::GetU16;
using kelvo::GetU32;
using kelvo::PutU16;
using kelvo::PutU32;

namespace {

// Set by each constructor to the newest directory; the destructor clears it only while it still
// points at that directory, so a later directory stays published.
std::atomic<CObjectDirectory*> g_show_directory{nullptr};

// Entry fields.
constexpr std::uint32_t kKindAt = 0, kParentAt = 4, kNumberAt = 8, kSizeAt = 12;
// Handles are u16, so each link takes two bytes; bytes 22 and 23 of the entry are not read here.
constexpr std::uint32_t kPrevAt = 16, kNextAt = 18, kBucketAt = 20;

// A snapshot taken under a pin: writes to the entry afterwards do not reach the returned Entry.
CObjectDirectory::Entry ReadFields(const std::uint8_t* e) {
  CObjectDirectory::Entry out;
  out.kind = GetU32(e + kKindAt);
  out.parent = GetU32(e + kParentAt);
  out.number = GetU32(e + kNumberAt);
  out.record_size = GetU32(e + kSizeAt);
  out.prev = GetU16(e + kPrevAt);
  out.next = GetU16(e + kNextAt);
  out.bucket_next = GetU16(e + kBucketAt);
  return out;
}

// Example: number 250000 falls in bucket 2, while 3500000 would be bucket 35 and is clamped to 19,
// so the last bucket gathers every number from 1900000 up.
std::uint32_t NumberBucket(std::uint32_t number) {
  const std::uint32_t b = number / CObjectDirectory::kNumbersPerBucket;
  return b < CObjectDirectory::kNumberBuckets ? b : CObjectDirectory::kNumberBuckets - 1;
}

// Kind-range index fields, on a parent node's record.
std::uint8_t* PairAt(std::uint8_t* index, std::uint32_t kind, std::uint32_t b) {
  // Pairs start at byte 24, past the named-record head, 8 bytes per kind and bucket. The 13×20
  // pairs end at 24+2080=2104, where the stats begin; 13 stats of 12 bytes end at 2260, the
  // index's fixed size. Example: kind 2, bucket 3 sits at 24+(2·20+3)·8=368.
  return index + CObjectDirectory::kIndexPairs + (kind * CObjectDirectory::kNumberBuckets + b) * 8;
}
const std::uint8_t* PairAt(const std::uint8_t* index, std::uint32_t kind, std::uint32_t b) {
  // The const_cast only reuses the offset arithmetic; nothing is written through it.
  return PairAt(const_cast<std::uint8_t*>(index), kind, b);
}
std::uint8_t* StatsAt(std::uint8_t* index, std::uint32_t kind) {
  return index + CObjectDirectory::kIndexStats + kind * 12;
}
// A pair is unused when its first word is kNoNumber, the value InitIndex and UnlinkSiblings write
// there.
bool PairUsed(const std::uint8_t* pair) { return GetU32(pair) != CObjectDirectory::kNoNumber; }

// Writes only from byte 24 on, so the named-record head in front keeps what Init set. Min starts
// at kEmptyMin and max at 0, so the first nonzero number noted sets both.
void InitIndex(std::uint8_t* index) {
  for (std::uint32_t k = 0; k < CObjectDirectory::kKinds; ++k) {
    for (std::uint32_t b = 0; b < CObjectDirectory::kNumberBuckets; ++b) {
      PutU32(PairAt(index, k, b), CObjectDirectory::kNoNumber);
      PutU32(PairAt(index, k, b) + 4, CObjectDirectory::kNoNumber);
    }
    PutU32(StatsAt(index, k), CObjectDirectory::kEmptyMin);
    PutU32(StatsAt(index, k) + 4, 0);
    PutU32(StatsAt(index, k) + 8, 0);
  }
}

// Widens the index for a number that joins the kind's chain.
void NoteInIndex(std::uint8_t* index, std::uint32_t kind, std::uint32_t number) {
  // Example: a pair holding {10,40} becomes {5,40} for 5 and {10,60} for 60; 20 leaves it as is.
  std::uint8_t* pair = PairAt(index, kind, NumberBucket(number));
  if (!PairUsed(pair)) {
    PutU32(pair, number);
    PutU32(pair + 4, number);
  } else if (number < GetU32(pair)) {
    PutU32(pair, number);
  } else if (number > GetU32(pair + 4)) {
    PutU32(pair + 4, number);
  }
  std::uint8_t* stats = StatsAt(index, kind);
  // Number 0 lowers no min and adds nothing to the count, which counts only nonzero numbers; it
  // still widens its pair.
  if (number != 0 && number < GetU32(stats)) PutU32(stats, number);
  if (number > GetU32(stats + 4)) PutU32(stats + 4, number);
  if (number != 0) PutU32(stats + 8, GetU32(stats + 8) + 1);
}

// Copies a record as a named record when its head is sound, else byte for byte.
void CopyRecordBytes(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t size) {
  // When the record is shorter than the named-record head, or CopyFrom refuses the source, the
  // bytes are copied raw instead. Through CopyFrom, bytes 16..23 of dst keep what dst already
  // held.
  NamedRecord to(dst, size);
  if (size < NamedRecord::kFixedStart ||
      to.CopyFrom(NamedRecord(const_cast<std::uint8_t*>(src), size)) != msg::Done)
    std::memcpy(dst, src, size);
}

}  // namespace

// Pins one entry for the span of a scope.
class CObjectDirectory::EntryPin {
 public:
  // Pinning kNoHandle is not tried at all but still counts as a pin failure in the status bits;
  // every user must test the pin before touching it.
  EntryPin(CObjectDirectory& dir, ObjectHandle h)
      : dir_(dir), h_(h), e_(h == kNoHandle ? nullptr : dir.heap_.Pin(h)) {
    if (e_ == nullptr) dir_.status_.fetch_or(kPinFailed);
  }
  ~EntryPin() { Release(); }
  EntryPin(const EntryPin&) = delete;
  EntryPin& operator=(const EntryPin&) = delete;

  explicit operator bool() const { return e_ != nullptr; }
  std::uint8_t* get() const { return e_; }
  std::uint8_t* record() const { return e_ + kEntrySize; }
  Entry fields() const { return ReadFields(e_); }
  // The record holds at least n bytes, and the size its entry claims lies
  // inside the block (an arena read from a file is not taken on trust).
  bool Fits(std::uint32_t n) const {
    // The size is widened to 64 bits so that a huge claimed size cannot wrap the sum and pass.
    if (e_ == nullptr) return false;
    const std::uint64_t size = GetU32(e_ + kSizeAt);
    return size >= n && size + kEntrySize + CHandleHeap::kOverhead <= dir_.heap_.BlockSize(h_);
  }
  // Lets a caller drop the pin early, before steps such as UndoInsert or DeleteLocked that pin the
  // block themselves or refuse a pinned one; the destructor then does nothing.
  void Release() {
    // e_ was pinned by this pin: unpinning it cannot fail.
    if (e_ != nullptr) msg::CannotFail(dir_.heap_.Unpin(e_));
    e_ = nullptr;
  }

 private:
  CObjectDirectory& dir_;
  ObjectHandle h_;
  std::uint8_t* e_;
};

CObjectDirectory* ShowDirectory() { return g_show_directory.load(); }

void UnpinRecord(std::uint8_t*& record) {
  // Without a published directory nothing is unpinned, but the pointer is still cleared.
  if (CObjectDirectory* dir = ShowDirectory(); dir != nullptr && record != nullptr) {
    dir->UnpinRecord(record);
  }
  record = nullptr;
}

CObjectDirectory::CObjectDirectory(CHandleHeap& heap) : heap_(heap) {
  buckets_.fill(kNoHandle);
  g_show_directory.store(this);
}

CObjectDirectory::~CObjectDirectory() {
  CObjectDirectory* self = this;
  g_show_directory.compare_exchange_strong(self, nullptr);
}

MessageCode CObjectDirectory::Clear() {
  std::unique_lock lock(mutex_);
  // A failing heap reset returns before anything else is touched.
  if (heap_.Reset() != msg::Done) return msg::Error;
  buckets_.fill(kNoHandle);
  object_count_ = 0;
  reserved_ = 0;
  status_ = 0;
  dirty_ = 0;
  return msg::Done;
}

// ---- records ----

void CObjectDirectory::AllocLocked(ObjectHandle& out, std::uint32_t n, std::uint32_t zeroed) {
  // Example: n=100, zeroed=40 zeroes the entry and 40 record bytes; builds with assertions fill
  // the other 60 with 0xA5. Kind kNoKind marks the object unindexed, which FreeLocked requires.
  out = kNoHandle;
  if (n > heap_.ArenaSize()) return;
  const ObjectHandle h = heap_.Allocate(n + kEntrySize);
  if (h == kNoHandle) return;
  std::uint8_t* e = heap_.Pin(h);
  zeroed = std::min(zeroed, n);
  std::memset(e, 0, kEntrySize + zeroed);
#ifndef NDEBUG
  std::memset(e + kEntrySize + zeroed, 0xA5, n - zeroed);
#endif
  PutU32(e + kKindAt, kNoKind);
  PutU32(e + kSizeAt, n);
  PutU16(e + kPrevAt, kNoHandle);
  PutU16(e + kNextAt, kNoHandle);
  PutU16(e + kBucketAt, kNoHandle);
  msg::CannotFail(heap_.Unpin(e));  // e was pinned just above: unpinning it cannot fail
  // Counts allocated blocks, indexed or not.
  object_count_.fetch_add(1);
  out = h;
}

// Exclusive: a reader still holding the handle of a freed object may pin the
// new block, and must not read the entry while it is being written.
void CObjectDirectory::AllocRecord(ObjectHandle& out, std::uint32_t n, std::uint32_t zeroed) {
  std::unique_lock lock(mutex_);
  AllocLocked(out, n, zeroed);
}

MessageCode CObjectDirectory::FreeLocked(ObjectHandle h) {
  {
    // The pin is scoped so it is released before the heap frees the block.
    EntryPin e(*this, h);
    // Freeing an indexed object would leave its neighbours pointing at a free block.
    if (!e || GetU32(e.get() + kKindAt) != kNoKind) return msg::Error;
  }
  if (heap_.Free(h) != msg::Done) return msg::Error;
  // The compare-and-swap loop stops at zero, so the count never wraps below it, even after
  // ReadHead loaded a smaller count.
  std::uint32_t count = object_count_.load();
  while (count > 0 && !object_count_.compare_exchange_weak(count, count - 1)) {
  }
  return msg::Done;
}

MessageCode CObjectDirectory::FreeRecord(ObjectHandle h) {
  std::unique_lock lock(mutex_);
  return FreeLocked(h);
}

std::uint8_t* CObjectDirectory::PinRecord(ObjectHandle h) {
  // No directory lock is taken. The returned address lies kEntrySize past the entry, and
  // UnpinRecord subtracts that again, so the pointer must come back unchanged.
  std::uint8_t* e = h == kNoHandle ? nullptr : heap_.Pin(h);
  if (e == nullptr) {
    status_.fetch_or(kPinFailed);
    return nullptr;
  }
  return e + kEntrySize;
}

void CObjectDirectory::UnpinRecord(std::uint8_t*& record) {
  // An address that is no pinned record changes nothing in the heap; the
  // pointer is cleared either way.
  if (record != nullptr) static_cast<void>(heap_.Unpin(record - kEntrySize));
  record = nullptr;
}

void CObjectDirectory::SetDirty(std::uint32_t kind) {
  if (kind == kNoKind) {
    // kNoKind marks all 13 kinds: (1<<13)-1 is 0x1FFF. Kinds of 13 or more are ignored.
    dirty_.fetch_or((1u << kKinds) - 1);
  } else if (kind < kKinds) {
    dirty_.fetch_or(1u << kind);
  }
}

// ---- lookup ----

ObjectHandle CObjectDirectory::FindLocked(std::uint32_t kind, std::uint32_t parent, std::uint32_t number) {
  // The parent is normalised as at insert, so a chase step looked up with parent 0 hashes to the
  // bucket it was filed in. WalkLimit bounds the walk, so a cycle in damaged links still ends. A
  // pin failure ends the search as not found.
  parent = ParentOf(kind, parent, number);
  ObjectHandle h = buckets_[Hash(kind, parent, number)];
  for (std::uint32_t guard = 0; h != kNoHandle && guard < WalkLimit(); ++guard) {
    EntryPin e(*this, h);
    if (!e) return kNoHandle;
    const std::uint8_t* p = e.get();
    if (GetU32(p + kNumberAt) == number && GetU32(p + kKindAt) == kind && GetU32(p + kParentAt) == parent)
      return h;
    h = GetU16(p + kBucketAt);
  }
  return kNoHandle;
}

ObjectHandle CObjectDirectory::FindObject(std::uint32_t kind, std::uint32_t parent, std::uint32_t number) {
  std::shared_lock lock(mutex_);
  return FindLocked(kind, parent, number);
}

// ---- insert ----

std::uint32_t CObjectDirectory::LinkIntoBucket(ObjectHandle h, std::uint32_t kind, std::uint32_t parent,
                                               std::uint32_t number) {
  // Appends at the chain's tail. On the way it refuses h when it is already in the chain, and any
  // entry holding the same key.
  ObjectHandle& head = buckets_[Hash(kind, parent, number)];
  if (head == kNoHandle) {
    head = h;
    return kDone;
  }
  ObjectHandle cur = head;
  for (std::uint32_t guard = 0; guard < WalkLimit(); ++guard) {
    if (cur == h) return kAlreadyIndexed;
    EntryPin e(*this, cur);
    if (!e) return kPinFailed;
    const Entry f = e.fields();
    if (f.kind == kind && f.parent == parent && f.number == number) return kKeyUsed;
    if (f.bucket_next == kNoHandle) {
      PutU16(e.get() + kBucketAt, h);
      return kDone;
    }
    cur = f.bucket_next;
  }
  return kNotInBucket;
}

std::uint32_t CObjectDirectory::RemoveFromBucket(ObjectHandle h, std::uint32_t kind, std::uint32_t parent,
                                                 std::uint32_t number) {
  ObjectHandle& head = buckets_[Hash(kind, parent, number)];
  // h's successor is read first, so the head or h's predecessor can be pointed past h. h's own
  // link is left for the caller to clear.
  if (head == kNoHandle) return kEmptyBucket;
  ObjectHandle after;
  {
    EntryPin e(*this, h);
    if (!e) return kPinFailed;
    after = GetU16(e.get() + kBucketAt);
  }
  if (head == h) {
    head = after;
    return kDone;
  }
  ObjectHandle cur = head;
  for (std::uint32_t guard = 0; cur != kNoHandle && guard < WalkLimit(); ++guard) {
    EntryPin e(*this, cur);
    if (!e) return kPinFailed;
    const ObjectHandle next = GetU16(e.get() + kBucketAt);
    if (next == h) {
      PutU16(e.get() + kBucketAt, after);
      return kDone;
    }
    cur = next;
  }
  return kNotInBucket;
}

ObjectHandle CObjectDirectory::SiblingStart(const std::uint8_t* index, std::uint32_t kind, std::uint32_t parent,
                                            std::uint32_t number) {
  // Chooses where LinkSibling starts. When the number's own stretch is used, the walk starts at
  // its last number if the new one lies beyond it, else at its first. Example: stretch
  // {100500,180000}; 190000 links right after 180000, while 150000 walks from 100500. Otherwise
  // the nearest lower used stretch's last, then the nearest higher stretch's first. No start means
  // the object is the first of its kind under this parent.
  const std::uint32_t b = NumberBucket(number);
  if (const std::uint8_t* pair = PairAt(index, kind, b); PairUsed(pair)) {
    // A number above the stretch's last goes right after it: a load in
    // number order never walks the stretch.
    const std::uint32_t last = GetU32(pair + 4);
    if (number > last) {
      const ObjectHandle s = FindLocked(kind, parent, last);
      if (s != kNoHandle) return s;
    }
    return FindLocked(kind, parent, GetU32(pair));
  }
  // lower runs from b-1 down to 0; only the first used lower stretch is tried.
  for (std::uint32_t lower = b; lower-- > 0;) {
    const std::uint8_t* pair = PairAt(index, kind, lower);
    if (!PairUsed(pair)) continue;
    const ObjectHandle s = FindLocked(kind, parent, GetU32(pair + 4));
    if (s != kNoHandle) return s;
    break;
  }
  for (std::uint32_t higher = b + 1; higher < kNumberBuckets; ++higher) {
    const std::uint8_t* pair = PairAt(index, kind, higher);
    if (PairUsed(pair)) return FindLocked(kind, parent, GetU32(pair));
  }
  return kNoHandle;
}

std::uint32_t CObjectDirectory::LinkSibling(ObjectHandle h, std::uint8_t* entry, ObjectHandle start,
                                            std::uint32_t number) {
  // Walks forward and links h before the first larger number, or at the tail, which keeps the
  // chain sorted. Example: chain 10↔30, inserting 20 from 10: 30>20, so 10.next=20, 20.prev=10,
  // 20.next=30, 30.prev=20. A start above the number, taken from a higher stretch, links h in
  // front of it at once.
  ObjectHandle cur = start;
  for (std::uint32_t guard = 0; guard < WalkLimit(); ++guard) {
    if (cur == h) return kAlreadyIndexed;
    EntryPin c(*this, cur);
    if (!c) return kPinFailed;
    const Entry f = c.fields();
    if (f.number == number) return kKeyUsed;
    if (f.number > number) {
      if (f.prev != kNoHandle) {
        EntryPin p(*this, f.prev);
        if (!p) return kPinFailed;
        PutU16(p.get() + kNextAt, h);
      }
      PutU16(entry + kPrevAt, f.prev);
      PutU16(entry + kNextAt, cur);
      PutU16(c.get() + kPrevAt, h);
      return kDone;
    }
    if (f.next == kNoHandle) {
      PutU16(c.get() + kNextAt, h);
      PutU16(entry + kPrevAt, cur);
      return kDone;
    }
    cur = f.next;
  }
  // A walk that runs past the limit is reported with the kNotInBucket bit.
  return kNotInBucket;
}

// Takes a half-inserted object out of its bucket again and drops a parent
// node that was made for it, so a failed insert leaves nothing behind.
void CObjectDirectory::UndoInsert(ObjectHandle h, std::uint32_t kind, std::uint32_t parent, std::uint32_t number,
                                  ObjectHandle created_node) {
  // Resetting the kind to kNoKind lets FreeLocked accept h afterwards. The callers drop their pins
  // first, since DeleteLocked refuses a pinned created node.
  RemoveFromBucket(h, kind, parent, number);
  if (EntryPin e(*this, h); e) {
    PutU32(e.get() + kKindAt, kNoKind);
    PutU16(e.get() + kPrevAt, kNoHandle);
    PutU16(e.get() + kNextAt, kNoHandle);
    PutU16(e.get() + kBucketAt, kNoHandle);
  }
  // Once deleted, the node is unpinned and out of the index: freeing it cannot fail.
  if (created_node != kNoHandle && created_node != h && DeleteLocked(created_node) == msg::Done)
    msg::CannotFail(FreeLocked(created_node));
}

std::uint32_t CObjectDirectory::InsertSteps(ObjectHandle h, std::uint32_t kind, std::uint32_t parent,
                                            std::uint32_t number) {
  // The kind-range index uses the last number for "none": no object has it.
  if (kind >= kKinds || number == kNoNumber) return 0;
  // Kinds 13 and up, a number of kNoNumber, and a parent node too small for the index give 0. That
  // carries no status bit, yet still differs from kDone, so InsertLocked reports an error.
  EntryPin e(*this, h);
  if (!e) return kPinFailed;
  // A kind other than kNoKind means the entry is already indexed.
  if (GetU32(e.get() + kKindAt) != kNoKind) return kAlreadyIndexed;
  if (kind == kParentNode && !e.Fits(kIndexFixedSize)) return 0;

  // Hash step.
  PutU32(e.get() + kKindAt, kind);
  PutU32(e.get() + kParentAt, parent);
  PutU32(e.get() + kNumberAt, number);
  PutU16(e.get() + kBucketAt, kNoHandle);
  // A parent node enters the directory with an empty index, whatever its record held.
  if (kind == kParentNode) InitIndex(e.record());
  const std::uint32_t hashed = LinkIntoBucket(h, kind, parent, number);
  // Linking into the bucket failed, so only the kind needs undoing.
  if (hashed != kDone) {
    PutU32(e.get() + kKindAt, kNoKind);
    return hashed;
  }

  // Sibling step, under the parent's node (made on the first child).
  PutU16(e.get() + kPrevAt, kNoHandle);
  PutU16(e.get() + kNextAt, kNoHandle);
  ObjectHandle created = kNoHandle;
  // The node for parent 0 ends the recursion. Inserting it hashes it first, so this lookup then
  // finds the node itself, and it is filed in its own index.
  ObjectHandle node = FindLocked(kParentNode, 0, parent);
  if (node == kNoHandle) {
    // An unnamed node, with 400 spare bytes for a later name.
    node = CreateParentNodeLocked(nullptr);
    if (node == kNoHandle) {
      // h's pin is dropped before the undo, which pins h on its own.
      e.Release();
      UndoInsert(h, kind, parent, number, kNoHandle);
      return kNoParent;
    }
    // Still inside this call's exclusive lock: no second lock is taken.
    if (InsertLocked(node, kParentNode, 0, parent) != msg::Done) {
      // node was made just above and a refused insert leaves it unindexed: freeing it cannot fail.
      msg::CannotFail(FreeLocked(node));
      // UndoInsert pins h again itself, so this pin is dropped first.
      e.Release();
      UndoInsert(h, kind, parent, number, kNoHandle);
      return kParentNotIndexed;
    }
    created = node;
  }
  EntryPin n(*this, node);
  // A node whose record cannot hold the index is reported as kPinFailed, even when the pin itself
  // succeeded.
  std::uint32_t linked = n.Fits(kIndexFixedSize) ? kDone : kPinFailed;
  if (linked == kDone) {
    const ObjectHandle start = SiblingStart(n.record(), kind, parent, number);
    if (start != kNoHandle) linked = LinkSibling(h, e.get(), start, number);
    if (linked == kDone) NoteInIndex(n.record(), kind, number);
  }
  // Both pins go first: DeleteLocked of the created node refuses a pinned block.
  if (linked != kDone) {
    n.Release();
    e.Release();
    UndoInsert(h, kind, parent, number, created);
  }
  return linked;
}

MessageCode CObjectDirectory::InsertLocked(ObjectHandle h, std::uint32_t kind, std::uint32_t parent,
                                           std::uint32_t number) {
  // Every result bit is collected, kDone included. Only a success marks the kind dirty.
  const std::uint32_t result = InsertSteps(h, kind, ParentOf(kind, parent, number), number);
  status_.fetch_or(result);
  if (result != kDone) return msg::Error;
  SetDirty(kind);
  return msg::Done;
}

MessageCode CObjectDirectory::Insert(ObjectHandle h, std::uint32_t kind, std::uint32_t parent,
                                     std::uint32_t number) {
  std::unique_lock lock(mutex_);
  return InsertLocked(h, kind, parent, number);
}

// ---- delete ----

// Unlinks h from its sibling chain and updates the parent's index; gives
// kDone, or kParentNotDeleted when an emptied parent node had to stay.
std::uint32_t CObjectDirectory::UnlinkSiblings(ObjectHandle h, const Entry& f) {
  // The neighbours' numbers, read while relinking, shrink the index. Example: stretch {10,40},
  // chain 10↔25↔40; deleting 10 gives the stretch {25,40} and min 25. Deleting the only number of
  // a stretch sets both words to kNoNumber, which makes the pair unused.
  std::uint32_t prev_number = kNoNumber, next_number = kNoNumber;
  if (f.prev != kNoHandle) {
    EntryPin p(*this, f.prev);
    if (p) {
      PutU16(p.get() + kNextAt, f.next);
      prev_number = GetU32(p.get() + kNumberAt);
    }
  }
  if (f.next != kNoHandle) {
    EntryPin n(*this, f.next);
    if (n) {
      PutU16(n.get() + kPrevAt, f.prev);
      next_number = GetU32(n.get() + kNumberAt);
    }
  }
  const std::uint32_t b = NumberBucket(f.number);
  const ObjectHandle node = FindLocked(kParentNode, 0, f.parent);
  // With no node found, or with h being the node, there is no index to update.
  if (node == kNoHandle || node == h) return kDone;
  // Held in an optional so the pin can be dropped before DeleteLocked of the node, which refuses a
  // pinned block, and taken again afterwards.
  std::optional<EntryPin> n;
  n.emplace(*this, node);
  if (!n->Fits(kIndexFixedSize)) return kPinFailed;
  std::uint8_t* index = n->record();
  std::uint32_t result = kDone;

  // Only an object without siblings can be the last thing its node indexes. The scan allows one
  // used pair: h's own {number,number}.
  if (f.prev == kNoHandle && f.next == kNoHandle) {
    // The last of its kind here: a node that indexes nothing else goes too.
    bool other = false;
    for (std::uint32_t k = 0; k < kKinds && !other; ++k) {
      for (std::uint32_t bb = 0; bb < kNumberBuckets && !other; ++bb) {
        const std::uint8_t* pair = PairAt(index, k, bb);
        if (!PairUsed(pair)) continue;
        other = !(k == f.kind && bb == b && GetU32(pair) == f.number && GetU32(pair + 4) == f.number);
      }
    }
    if (!other) {
      n.reset();
      // Deleting the node unlinks it under the parent-0 node, which can in turn be dropped.
      if (DeleteLocked(node) == msg::Done && FreeLocked(node) == msg::Done) return kDone;
      result = kParentNotDeleted;
      // The node stayed, so its index is pinned again and h's numbers are still taken out below.
      n.emplace(*this, node);
      if (!n->Fits(kIndexFixedSize)) return result;
      index = n->record();
    }
  }

  std::uint8_t* pair = PairAt(index, f.kind, b);
  const bool next_in_b = next_number != kNoNumber && NumberBucket(next_number) == b;
  const bool prev_in_b = prev_number != kNoNumber && NumberBucket(prev_number) == b;
  if (GetU32(pair) == f.number) PutU32(pair, next_in_b ? next_number : kNoNumber);
  if (GetU32(pair + 4) == f.number) PutU32(pair + 4, prev_in_b ? prev_number : kNoNumber);
  std::uint8_t* stats = StatsAt(index, f.kind);
  // With no neighbour left, min and max fall back to the empty values InitIndex writes. The count
  // is lowered only when the node's deletion did not fail.
  if (GetU32(stats) == f.number) PutU32(stats, next_number != kNoNumber ? next_number : kEmptyMin);
  if (GetU32(stats + 4) == f.number) PutU32(stats + 4, prev_number != kNoNumber ? prev_number : 0);
  if (result == kDone && f.number != 0 && GetU32(stats + 8) > 0) PutU32(stats + 8, GetU32(stats + 8) - 1);
  return result;
}

MessageCode CObjectDirectory::DeleteLocked(ObjectHandle h) {
  // Pinned objects are refused, including those pinned through PinRecord.
  if (heap_.IsPinned(h)) return msg::Error;
  Entry f;
  {
    EntryPin e(*this, h);
    if (!e) return msg::Error;
    f = e.fields();
  }
  // This also catches unindexed objects, whose kind is kNoKind.
  if (f.kind >= kKinds) {
    status_.fetch_or(kNotInBucket);
    return msg::Error;
  }
  std::uint32_t result = RemoveFromBucket(h, f.kind, f.parent, f.number);
  if (result == kDone) {
    // Out of the hash first, so the parent-node check no longer finds h.
    if (EntryPin e(*this, h); e) {
      PutU32(e.get() + kKindAt, kNoKind);
      PutU16(e.get() + kBucketAt, kNoHandle);
    }
    // Even when this reports kParentNotDeleted and the call returns an error, h has already left
    // the hash and its chain.
    result = UnlinkSiblings(h, f);
    if (EntryPin e(*this, h); e) {
      PutU16(e.get() + kPrevAt, kNoHandle);
      PutU16(e.get() + kNextAt, kNoHandle);
    }
    SetDirty(f.kind);
  }
  status_.fetch_or(result);
  return result == kDone ? msg::Done : msg::Error;
}

MessageCode CObjectDirectory::Delete(ObjectHandle h) {
  std::unique_lock lock(mutex_);
  return DeleteLocked(h);
}

// ---- copies and parent nodes ----

MessageCode CObjectDirectory::CopyRecordLocked(ObjectHandle src, ObjectHandle& dst) {
  // A fresh dst is allocated, zeroed and left unindexed; the caller indexes it. An existing dst is
  // resized keeping its bytes, so its entry keeps its key and links and only its size and record
  // change.
  if (src == kNoHandle) return msg::RecordNotFound;
  if (src == dst) return msg::Error;
  EntryPin s(*this, src);
  // Fits(0) checks that the source's claimed size lies inside its block before that many bytes are
  // copied.
  if (!s.Fits(0)) return msg::Error;
  const std::uint32_t size = GetU32(s.get() + kSizeAt);
  if (dst == kNoHandle) {
    ObjectHandle fresh;
    AllocLocked(fresh, size);
    if (fresh == kNoHandle) return msg::OutOfMemory;
    EntryPin d(*this, fresh);
    CopyRecordBytes(d.record(), s.record(), size);
    dst = fresh;
    return msg::Done;
  }
  if (heap_.Resize(dst, size + kEntrySize, true) != msg::Done) return msg::Error;
  EntryPin d(*this, dst);
  if (!d) return msg::Error;
  PutU32(d.get() + kSizeAt, size);
  SetDirty(GetU32(d.get() + kKindAt));
  CopyRecordBytes(d.record(), s.record(), size);
  return msg::Done;
}

MessageCode CObjectDirectory::ResizeRecord(ObjectHandle h, std::uint32_t n, bool keep) {
  std::unique_lock lock(mutex_);
  // The entry is saved before the resize because without keep the heap does not carry the bytes.
  // The kind, key and links are written back, so the object stays in the index.
  std::uint8_t entry[kEntrySize];
  {
    EntryPin e(*this, h);
    if (!e) return msg::OutOfMemory;
    std::memcpy(entry, e.get(), kEntrySize);
  }
  ObjectHandle moved = h;
  if (heap_.Resize(moved, n + kEntrySize, keep) != msg::Done) return msg::OutOfMemory;
  EntryPin e(*this, h);
  if (!e) return msg::OutOfMemory;
  if (!keep) std::memcpy(e.get(), entry, kEntrySize);
  PutU32(e.get() + kSizeAt, n);
  SetDirty(GetU32(e.get() + kKindAt));
  return msg::Done;
}

MessageCode CObjectDirectory::CopyRecord(ObjectHandle src, ObjectHandle& dst) {
  std::unique_lock lock(mutex_);
  return CopyRecordLocked(src, dst);
}

MessageCode CObjectDirectory::CopyObject(std::uint32_t kind, std::uint32_t from, std::uint32_t to) {
  // kNoNumber is refused because the index uses it for none. Only objects under parent 0 are
  // copied.
  if (from == kNoNumber || to == kNoNumber || from == to) return msg::Error;
  std::unique_lock lock(mutex_);
  const ObjectHandle src = FindLocked(kind, 0, from);
  if (src == kNoHandle) return msg::RecordNotFound;
  ObjectHandle dst = FindLocked(kind, 0, to);
  const bool fresh = dst == kNoHandle;
  const MessageCode copied = CopyRecordLocked(src, dst);
  if (copied != msg::Done) return copied;
  // An existing target stays indexed as it was; only a fresh copy needs inserting.
  if (fresh && InsertLocked(dst, kind, 0, to) != msg::Done) {
    // dst was made by the copy and a refused insert leaves it unindexed: freeing it cannot fail.
    msg::CannotFail(FreeLocked(dst));
    return msg::Error;
  }
  return msg::Done;
}

ObjectHandle CObjectDirectory::CreateParentNodeLocked(const char* name) {
  // The length limit comes from the name's u16 length field.
  const std::size_t len = name != nullptr ? std::strlen(name) : 0;
  if (len > 0xFFFF) return kNoHandle;
  // Name room is the length + 4: the u16 length, the characters, the NUL and the spare byte.
  // Example: a 4-character name makes a 2268-byte record.
  const std::uint32_t room = name != nullptr ? static_cast<std::uint32_t>(len) + 4 : kUnnamedNodeRoom;
  ObjectHandle h;
  AllocLocked(h, kIndexFixedSize + room);
  if (h == kNoHandle) return kNoHandle;
  EntryPin e(*this, h);
  NamedRecord rec(e.record(), kIndexFixedSize + room);
  // The record was sized above for the fixed part and the name.
  static_cast<void>(rec.Init(kIndexFixedSize));
  // The name goes behind the 2260-byte fixed part, so the index written next does not overlap it.
  // A null name just leaves the record without a name.
  static_cast<void>(rec.SetName(name));
  InitIndex(e.record());
  return h;
}

ObjectHandle CObjectDirectory::CreateParentNode(const char* name) {
  std::unique_lock lock(mutex_);
  return CreateParentNodeLocked(name);
}

// ---- walks ----

ObjectHandle CObjectDirectory::Step(ObjectHandle h, int field) {
  // Reads the u16 at the given entry offset. When the pin fails, h itself comes back, so a loop
  // that sees the same handle again cannot step further.
  std::shared_lock lock(mutex_);
  EntryPin e(*this, h);
  if (!e) return h;
  return GetU16(e.get() + field);
}

ObjectHandle CObjectDirectory::NextSibling(ObjectHandle h) { return Step(h, kNextAt); }
ObjectHandle CObjectDirectory::PrevSibling(ObjectHandle h) { return Step(h, kPrevAt); }
ObjectHandle CObjectDirectory::NextInBucket(ObjectHandle h) { return Step(h, kBucketAt); }

std::uint32_t CObjectDirectory::NumberOf(ObjectHandle h) {
  if (h == kNoHandle) return kNoNumber;
  std::shared_lock lock(mutex_);
  EntryPin e(*this, h);
  return e ? GetU32(e.get() + kNumberAt) : h;
}

bool CObjectDirectory::ReadEntry(ObjectHandle h, Entry& out) {
  std::shared_lock lock(mutex_);
  EntryPin e(*this, h);
  // An entry whose record size runs past its block is damaged: every reader
  // of the record would go past the block.
  if (!e || !e.Fits(0)) return false;
  // The copy is returned only after Fits has vouched for the record size.
  out = e.fields();
  return true;
}

ObjectHandle CObjectDirectory::BucketHead(std::uint32_t bucket) const {
  std::shared_lock lock(mutex_);
  // An index past the table gives kNoHandle.
  return bucket < kBuckets ? buckets_[bucket] : kNoHandle;
}

ObjectHandle CObjectDirectory::FirstOfKindLocked(std::uint32_t kind, std::uint32_t parent) {
  // Stretches are scanned from the lowest, and each stretch's first is its smallest number, so the
  // first used pair found names the kind's smallest number.
  if (kind >= kKinds) return kNoHandle;
  // A parent gets its node with its first object: none yet is no pin failure.
  const ObjectHandle node = FindLocked(kParentNode, 0, parent);
  if (node == kNoHandle) return kNoHandle;
  EntryPin n(*this, node);
  if (!n.Fits(kIndexFixedSize)) return kNoHandle;
  ObjectHandle h = kNoHandle;
  for (std::uint32_t b = 0; b < kNumberBuckets && h == kNoHandle; ++b) {
    const std::uint8_t* pair = PairAt(n.record(), kind, b);
    if (PairUsed(pair)) h = FindLocked(kind, parent, GetU32(pair));
  }
  return h;
}

ObjectHandle CObjectDirectory::FirstOfKind(std::uint32_t kind, std::uint32_t parent) {
  std::shared_lock lock(mutex_);
  return FirstOfKindLocked(kind, parent);
}

bool CObjectDirectory::RangeOf(std::uint32_t kind, std::uint32_t parent, KindRange& out) {
  if (kind >= kKinds) return false;
  std::shared_lock lock(mutex_);
  // A missing node gives false. A kind without objects under a node gives min 99999999, max 0 and
  // count 0, the values InitIndex writes.
  const ObjectHandle node = FindLocked(kParentNode, 0, parent);
  if (node == kNoHandle) return false;
  EntryPin n(*this, node);
  if (!n.Fits(kIndexFixedSize)) return false;
  const std::uint8_t* stats = StatsAt(n.record(), kind);
  out = {GetU32(stats), GetU32(stats + 4), GetU32(stats + 8)};
  return true;
}

void CObjectDirectory::ForEachObject(const Visitor& visit) {
  // Visits in bucket order, not number order. Each entry is copied and unpinned before the visitor
  // runs, so the visitor sees a snapshot and may pin the record. A pin failure ends only that
  // bucket's chain.
  std::shared_lock lock(mutex_);
  for (ObjectHandle head : buckets_) {
    ObjectHandle h = head;
    for (std::uint32_t guard = 0; h != kNoHandle && guard < WalkLimit(); ++guard) {
      Entry f;
      bool sound = false;
      {
        EntryPin e(*this, h);
        if (!e) break;
        f = e.fields();
        sound = e.Fits(0);
      }
      // A damaged entry is passed over; the chain behind it is still walked.
      if (sound && !visit(h, f)) return;
      h = f.bucket_next;
    }
  }
}

void CObjectDirectory::ForEachOfKind(std::uint32_t kind, std::uint32_t parent, const Visitor& visit) {
  // Follows the next links in number order; a pin failure ends the whole walk.
  std::shared_lock lock(mutex_);
  ObjectHandle h = FirstOfKindLocked(kind, parent);
  for (std::uint32_t guard = 0; h != kNoHandle && guard < WalkLimit(); ++guard) {
    Entry f;
    bool sound = false;
    {
      EntryPin e(*this, h);
      if (!e) return;
      f = e.fields();
      sound = e.Fits(0);
    }
    if (sound && !visit(h, f)) return;
    h = f.next;
  }
}

// ---- head ----

void CObjectDirectory::WriteHead(std::uint8_t* out) const {
  // out needs 2056 bytes: 1024 u16 heads (2048 bytes), the object count at 2048 and the reserved
  // word at 2052.
  std::shared_lock lock(mutex_);
  for (std::uint32_t i = 0; i < kBuckets; ++i) PutU16(out + 2 * i, buckets_[i]);
  PutU32(out + 2 * kBuckets, object_count_.load());
  PutU32(out + 2 * kBuckets + 4, reserved_);
}

MessageCode CObjectDirectory::ReadHead(const std::uint8_t* in) {
  std::unique_lock lock(mutex_);
  // Every head is checked before any is stored, so a refused head leaves the directory as it was.
  // Status and dirty bits are not touched.
  for (std::uint32_t i = 0; i < kBuckets; ++i) {
    const ObjectHandle h = GetU16(in + 2 * i);
    if (h != kNoHandle && h >= heap_.HandleCount()) return msg::Error;
  }
  for (std::uint32_t i = 0; i < kBuckets; ++i) buckets_[i] = GetU16(in + 2 * i);
  object_count_ = GetU32(in + 2 * kBuckets);
  reserved_ = GetU32(in + 2 * kBuckets + 4);
  return msg::Done;
}

std::uint8_t* CObjectCursor::Pin() {
  // Pins only while no record is held. A failed pin leaves record_ null, so the next call tries
  // again.
  if (record_ == nullptr) record_ = dir_->PinRecord(handle_);
  return record_;
}
