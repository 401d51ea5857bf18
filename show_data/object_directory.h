// Index of every show object: found by (kind, parent, number), kept in
// number order per kind and parent.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <shared_mutex>

#include "platform/kelvo_types.h"
#include "show_data/handle_heap.h"

// Each object is one heap block: a 24-byte entry, then the record.
// Entry (little-endian): u32 kind (0xFFFFFFFF while not indexed), u32 parent,
// u32 number, u32 record size, u16 previous sibling, u16 next sibling,
// u16 next in hash bucket, u16 unused.
//
// Every parent has a parent node (kind 0, parent 0, number = the parent)
// whose record, the kind-range index, says per kind and per 100,000 numbers
// which numbers are used, so an ordered insert only walks a short stretch.
//
// Lookups and walks hold the directory lock shared; Insert, Delete, Clear,
// allocating and freeing hold it exclusively, so a reader never follows a
// block that is being unlinked or freed, nor reads an entry being written.
// Records themselves are reached by pinning.
class CObjectDirectory {
 public:
  enum Kind : std::uint32_t {
    kParentNode = 0,
    kScene = 1,
    kChaseStep = 2,
    kLibrary = 3,
    kChase = 4,
    kSnap = 5,
    kQlist = 7,
    kGroup = 8,
    kEffect = 9,
    kTimedEvents = 10,
    kRig = 11,
    kCoreState = 12,
  };
  static constexpr std::uint32_t kKinds = 13;
  static constexpr std::uint32_t kNoKind = 0xFFFFFFFFu;
  static constexpr std::uint32_t kBuckets = 1024;
  static constexpr std::uint32_t kEntrySize = 24;
  static constexpr std::uint32_t kHeadSize = 2056;

  // Result bits of the index operations, collected in StatusBits().
  enum Status : std::uint32_t {
    kDone = 1,
    kKeyUsed = 2,
    kPinFailed = 4,
    kNoParent = 8,
    kAlreadyIndexed = 16,
    kNotInBucket = 32,
    kEmptyBucket = 64,
    kParentNotIndexed = 512,
    kParentNotDeleted = 1024,
  };

  // Kind-range index of a parent node.
  static constexpr std::uint32_t kIndexFixedSize = 2260;
  static constexpr std::uint32_t kNumberBuckets = 20;
  static constexpr std::uint32_t kNumbersPerBucket = 100000;
  static constexpr std::uint32_t kIndexPairs = 24;     // {first, last} per kind and bucket
  static constexpr std::uint32_t kIndexStats = 2104;   // {min, max, count} per kind
  static constexpr std::uint32_t kNoNumber = 0xFFFFFFFFu;
  static constexpr std::uint32_t kEmptyMin = 99999999;
  static constexpr std::uint32_t kUnnamedNodeRoom = 400;

  struct Entry {
    std::uint32_t kind = kNoKind;
    std::uint32_t parent = 0;
    std::uint32_t number = 0;
    std::uint32_t record_size = 0;
    ObjectHandle prev = kNoHandle;
    ObjectHandle next = kNoHandle;
    ObjectHandle bucket_next = kNoHandle;
  };
  struct KindRange {
    std::uint32_t min = kEmptyMin;
    std::uint32_t max = 0;
    std::uint32_t count = 0;  // objects numbered other than 0
  };

  explicit CObjectDirectory(CHandleHeap& heap);
  ~CObjectDirectory();
  CObjectDirectory(const CObjectDirectory&) = delete;
  CObjectDirectory& operator=(const CObjectDirectory&) = delete;

  CHandleHeap& Heap() const { return heap_; }

  // Resets the heap and forgets every object.
  MessageCode Clear();
  // A new, not yet indexed object with room for n record bytes, the first
  // `zeroed` of them (all by default) zero; out = 0xFFFF when the heap is
  // full. A reader that builds its record in a room larger than the record
  // zeroes only what the record's own set-up does not write: the bytes past
  // them hold what the heap held (in the builds with assertions a pattern,
  // so that a record that reads a byte it never wrote shows).
  static constexpr std::uint32_t kAllZeroed = 0xFFFFFFFFu;
  void AllocRecord(ObjectHandle& out, std::uint32_t n, std::uint32_t zeroed = kAllZeroed);
  // Frees an object that is not (or no longer) indexed; 92 otherwise.
  MessageCode FreeRecord(ObjectHandle h);
  // Record address of a pinned object, or null (status bit 4).
  std::uint8_t* PinRecord(ObjectHandle h);
  // Unpins a record from PinRecord and clears the pointer; null is only cleared.
  void UnpinRecord(std::uint8_t*& record);

  ObjectHandle FindObject(std::uint32_t kind, std::uint32_t parent, std::uint32_t number);
  // Indexes an allocated object; a failure leaves it unindexed. 57 or 92.
  MessageCode Insert(ObjectHandle h, std::uint32_t kind, std::uint32_t parent, std::uint32_t number);
  // Unindexes an unpinned object (an emptied parent node goes with it); the
  // caller frees the block afterwards.
  MessageCode Delete(ObjectHandle h);
  MessageCode CopyRecord(ObjectHandle src, ObjectHandle& dst);
  MessageCode CopyObject(std::uint32_t kind, std::uint32_t from, std::uint32_t to);
  // An object whose record is a kind-range index named name (room for 400
  // name bytes without one); not indexed yet.
  // Reached by no key: Insert makes the parent nodes it needs itself.
  ObjectHandle CreateParentNode(const char* name);
  void SetDirty(std::uint32_t kind);
  // Gives object h room for n record bytes and records n as its size. With
  // keep the record's bytes move along; without, only the entry's fields do.
  // 100 when the heap refuses (a pinned block, no room): h is unchanged.
  MessageCode ResizeRecord(ObjectHandle h, std::uint32_t n, bool keep);

  // Single steps of a walk; an entry that cannot be pinned gives h itself.
  ObjectHandle NextSibling(ObjectHandle h);
  ObjectHandle PrevSibling(ObjectHandle h);
  ObjectHandle NextInBucket(ObjectHandle h);
  std::uint32_t NumberOf(ObjectHandle h);
  bool ReadEntry(ObjectHandle h, Entry& out);
  ObjectHandle BucketHead(std::uint32_t bucket) const;
  // Smallest-numbered object of a kind under a parent.
  ObjectHandle FirstOfKind(std::uint32_t kind, std::uint32_t parent);
  bool RangeOf(std::uint32_t kind, std::uint32_t parent, KindRange& out);

  // Whole walks under one shared lock. The visitor may pin records but must
  // not call back into the directory. Return false from it to stop.
  using Visitor = std::function<bool(ObjectHandle, const Entry&)>;
  void ForEachObject(const Visitor& visit);
  void ForEachOfKind(std::uint32_t kind, std::uint32_t parent, const Visitor& visit);

  std::uint32_t ObjectCount() const { return object_count_.load(); }
  std::uint32_t StatusBits() const { return status_.load(); }
  std::uint32_t DirtyBits() const { return dirty_.load(); }

  // A chase step always lives under its chase (the page of its number), so a
  // caller that names no parent for it finds and files it there too.
  static std::uint32_t ParentOf(std::uint32_t kind, std::uint32_t parent, std::uint32_t number) {
    return kind == kChaseStep && parent == 0 ? PageOf(number) : parent;
  }
  static std::uint32_t Hash(std::uint32_t kind, std::uint32_t parent, std::uint32_t number) {
    return (PageOf(number) + NumberInPage(number) + kind + PageOf(parent)) & (kBuckets - 1);
  }

  // The 2056-byte head saved beside the arena: the buckets, the object
  // count and a reserved word. ReadHead refuses handles outside the heap.
  void WriteHead(std::uint8_t* out) const;
  MessageCode ReadHead(const std::uint8_t* in);

 private:
  class EntryPin;

  void AllocLocked(ObjectHandle& out, std::uint32_t n, std::uint32_t zeroed = kAllZeroed);
  MessageCode FreeLocked(ObjectHandle h);
  ObjectHandle FindLocked(std::uint32_t kind, std::uint32_t parent, std::uint32_t number);
  MessageCode InsertLocked(ObjectHandle h, std::uint32_t kind, std::uint32_t parent, std::uint32_t number);
  std::uint32_t InsertSteps(ObjectHandle h, std::uint32_t kind, std::uint32_t parent, std::uint32_t number);
  std::uint32_t LinkIntoBucket(ObjectHandle h, std::uint32_t kind, std::uint32_t parent, std::uint32_t number);
  std::uint32_t RemoveFromBucket(ObjectHandle h, std::uint32_t kind, std::uint32_t parent, std::uint32_t number);
  std::uint32_t LinkSibling(ObjectHandle h, std::uint8_t* entry, ObjectHandle start, std::uint32_t number);
  void UndoInsert(ObjectHandle h, std::uint32_t kind, std::uint32_t parent, std::uint32_t number,
                  ObjectHandle created_node);
  ObjectHandle SiblingStart(const std::uint8_t* index, std::uint32_t kind, std::uint32_t parent,
                            std::uint32_t number);
  MessageCode DeleteLocked(ObjectHandle h);
  std::uint32_t UnlinkSiblings(ObjectHandle h, const Entry& e);
  MessageCode CopyRecordLocked(ObjectHandle src, ObjectHandle& dst);
  ObjectHandle CreateParentNodeLocked(const char* name);
  ObjectHandle FirstOfKindLocked(std::uint32_t kind, std::uint32_t parent);
  ObjectHandle Step(ObjectHandle h, int field);
  std::uint32_t WalkLimit() const { return heap_.HandleCount() + 1; }

  CHandleHeap& heap_;
  std::array<ObjectHandle, kBuckets> buckets_;
  std::atomic<std::uint32_t> object_count_{0};
  std::uint32_t reserved_ = 0;
  std::atomic<std::uint32_t> status_{0};
  std::atomic<std::uint32_t> dirty_{0};
  // Held for one call only, and taken under the console mutex, the engine
  // lock and the CSV column table when a thread holds them; the heap's
  // mutex is taken inside it. A visitor of ForEach... runs under it shared
  // and so may not call back into the directory.
  mutable std::shared_mutex mutex_;
};

// The directory of the running show (null before the system object exists).
CObjectDirectory* ShowDirectory();

// Unpins a record pinned through the show's directory and clears the pointer.
void UnpinRecord(std::uint8_t*& record);

// Keeps one object's record pinned while it is in use.
class CObjectCursor {
 public:
  CObjectCursor(CObjectDirectory& dir, ObjectHandle h) : dir_(&dir), handle_(h) {}
  ~CObjectCursor() { Unpin(); }
  CObjectCursor(const CObjectCursor&) = delete;
  CObjectCursor& operator=(const CObjectCursor&) = delete;

  ObjectHandle Handle() const { return handle_; }
  // The record, pinned once however often this is called; null on failure.
  std::uint8_t* Pin();
  void Unpin() { dir_->UnpinRecord(record_); }
  std::uint8_t* Record() const { return record_; }

 private:
  CObjectDirectory* dir_;
  ObjectHandle handle_;
  std::uint8_t* record_ = nullptr;
};
