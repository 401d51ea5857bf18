/*
 * Implements arrays with one bit, one 16-bit word or one CellValue per cell, plus the step set of
 * a chase. Resize and Init always free the old storage first, so a zero-size or failed request
 * leaves the array empty. Every operation on two arrays loops only over the smaller count. Each
 * ParamValueArray method that writes entries, and Free, bumps changes_, and an array set up with
 * share uses another array's entries without owning them. ChaseStepSet refreshes First, Last,
 * NofSteps and the Loop flag after every added or removed step.
 */
#include "show_data/containers.h"

#include <algorithm>
#include <cstring>

#include "show_data/counted_array.h"

namespace kelvo {


// ---------------------------------------------------------------- CBitArray

CBitArray::~CBitArray() { Free(); }

void CBitArray::Free() {
  FreeCountedArray(bytes_);
  bytes_ = nullptr;
  byte_count_ = 0;
}

// Free runs before any check, so even the rejected 0-bit request leaves byte_count_ at 0.
MessageCode CBitArray::Resize(std::uint32_t bits) {
  Free();
  if (bits == 0) return msg::Error;
  // Rounds up to whole bytes: 9 bits give 1 + 1 = 2 bytes, 16 bits give exactly 2.
  const std::uint32_t n = bits / 8 + (bits % 8 != 0 ? 1 : 0);
  bytes_ = AllocateCountedArray<std::uint8_t>(n);
  if (bytes_ == nullptr) return msg::OutOfMemory;
  byte_count_ = n;
  return msg::Done;
}

void CBitArray::Clear(std::uint32_t bit) {
  // A bit past the last byte is ignored; bit 10 clears bit 2 of byte 1.
  if (bit / 8 < byte_count_) bytes_[bit / 8] &= static_cast<std::uint8_t>(~(1u << (bit % 8)));
}

void CBitArray::ClearAll() {
  if (byte_count_ != 0) std::memset(bytes_, 0, byte_count_);
}

std::uint32_t CBitArray::CommonBytes(const CBitArray& other) const {
  return std::min(byte_count_, other.byte_count_);
}

bool CBitArray::Equals(const CBitArray& other) const {
  const std::uint32_t n = CommonBytes(other);
  // Only the common bytes are compared, so an empty array equals any other.
  return n == 0 || std::memcmp(bytes_, other.bytes_, n) == 0;
}

void CBitArray::CopyFrom(const CBitArray& other) {
  const std::uint32_t n = CommonBytes(other);
  // The self check keeps memcpy from being handed the same buffer as source and destination.
  if (n != 0 && this != &other) std::memcpy(bytes_, other.bytes_, n);
}

void CBitArray::OrWith(const CBitArray& other) {
  for (std::uint32_t i = 0, n = CommonBytes(other); i < n; ++i) bytes_[i] |= other.bytes_[i];
}

void CBitArray::AndNot(const CBitArray& other) {
  for (std::uint32_t i = 0, n = CommonBytes(other); i < n; ++i)
    bytes_[i] &= static_cast<std::uint8_t>(~other.bytes_[i]);
}

void CBitArray::Invert() {
  for (std::uint32_t i = 0; i < byte_count_; ++i) bytes_[i] = static_cast<std::uint8_t>(~bytes_[i]);
}

std::uint8_t CBitArray::Compare(const CBitArray& other) const {
  std::uint8_t result = 2;
  for (std::uint32_t i = 0, n = CommonBytes(other); i < n; ++i) {
    if ((bytes_[i] & other.bytes_[i]) != 0) result |= 1;
    // Example: this byte 0b0011 and other 0b0001 share bit 0 (result gets 1), but this has bit 1
    // that other lacks (2 is cleared), giving 1.
    if ((bytes_[i] & ~other.bytes_[i]) != 0) result &= static_cast<std::uint8_t>(~2u);
  }
  return result;
}

// --------------------------------------------------------------- CWordArray

CWordArray::~CWordArray() { Free(); }

void CWordArray::Free() {
  FreeCountedArray(words_);
  words_ = nullptr;
  count_ = 0;
}

MessageCode CWordArray::Resize(std::uint16_t n) {
  Free();
  // Unlike CBitArray, a zero count is a success that leaves an empty array.
  if (n == 0) return msg::Done;
  words_ = AllocateCountedArray<std::uint16_t>(n);
  if (words_ == nullptr) return msg::OutOfMemory;
  count_ = n;
  return msg::Done;
}

void CWordArray::Clear() {
  if (count_ != 0) std::memset(words_, 0, count_ * sizeof(std::uint16_t));
}

void CWordArray::CopyFrom(const CWordArray& other) {
  const std::uint32_t n = std::min(count_, other.count_);
  if (n != 0 && this != &other) std::memcpy(words_, other.words_, n * sizeof(std::uint16_t));
}

void CWordArray::TakeValueWords(const ParamValueArray& a) {
  const std::uint32_t n = std::min<std::uint32_t>(count_, a.Count());
  // Only the value field of each CellValue is taken; library, effect and times are dropped.
  for (std::uint32_t i = 0; i < n; ++i) words_[i] = a[i].value;
}

// ---------------------------------------------------------- ParamValueArray

ParamValueArray::~ParamValueArray() { Free(); }

// Only an owner frees the block; a sharing array just lets go of its pointer.
void ParamValueArray::Free() {
  ++changes_;
  if (shared_ == 0) FreeCountedArray(entries_);
  entries_ = nullptr;
  count_ = 0;
  shared_ = 0;
}

MessageCode ParamValueArray::Init(std::uint16_t n, const ParamValueArray* share) {
  // Without this return, Free would null this array's entries before they were read back as the
  // share source.
  if (share == this) return msg::Done;
  Free();
  if (share != nullptr) {
    // The shared entries are used in place, with the count they had at this call.
    entries_ = share->entries_;
    count_ = share->count_;
    shared_ = 1;
    return msg::Done;
  }
  if (n == 0) return msg::Done;
  entries_ = AllocateCountedArray<CellValue>(n);
  if (entries_ == nullptr) return msg::OutOfMemory;
  count_ = n;
  Clear();
  return msg::Done;
}

std::uint32_t ParamValueArray::Common(const ParamValueArray& other) const {
  return std::min(count_, other.count_);
}

void ParamValueArray::Clear() {
  ++changes_;
  for (std::uint32_t i = 0; i < count_; ++i) entries_[i].Clear();
}

bool ParamValueArray::HasValues() const {
  for (std::uint32_t i = 0; i < count_; ++i)
    if (entries_[i].HasValue()) return true;
  return false;
}

void ParamValueArray::CopyFrom(const ParamValueArray& other) {
  ++changes_;
  // Same entries, as when one array shares the other's, means nothing to copy, though the change
  // is still counted.
  if (entries_ == other.entries_) return;
  for (std::uint32_t i = 0, n = Common(other); i < n; ++i) entries_[i] = other.entries_[i];
}

void ParamValueArray::SetValuesFromWords(const CWordArray& w) {
  ++changes_;
  const std::uint32_t n = std::min<std::uint32_t>(count_, w.Count());
  for (std::uint32_t i = 0; i < n; ++i) {
    // Clearing first leaves library, effect and times at zero while the running state is kept.
    entries_[i].Clear();
    entries_[i].value = w[i];
  }
}

void ParamValueArray::TakeWordsWhere(const CWordArray& w, const ParamValueArray& mask, bool force) {
  ++changes_;
  const std::uint32_t n = std::min<std::uint32_t>(Common(mask), w.Count());
  for (std::uint32_t i = 0; i < n; ++i) {
    if (!mask.entries_[i].HasValue()) continue;
    // Without force only empty cells are filled: mask set, this value 0, word 7 gives 7; this
    // value 5 stays 5 unless force.
    if (force || !entries_[i].HasValue()) entries_[i].value = w[i];
  }
}

void ParamValueArray::MergeWhere(const ParamValueArray& src, const ParamValueArray& mask,
                                 bool force) {
  ++changes_;
  const std::uint32_t n = std::min(Common(src), Common(mask));
  for (std::uint32_t i = 0; i < n; ++i) {
    if (!mask.entries_[i].HasValue()) continue;
    if (force || !entries_[i].HasValue()) entries_[i] = src.entries_[i];
  }
}

void ParamValueArray::TakeValues(const ParamValueArray& src) {
  ++changes_;
  for (std::uint32_t i = 0, n = Common(src); i < n; ++i)
    if (src.entries_[i].HasValue()) entries_[i] = src.entries_[i];
}

void ParamValueArray::ClearWhere(const ParamValueArray& other) {
  ++changes_;
  for (std::uint32_t i = 0, n = Common(other); i < n; ++i)
    if (other.entries_[i].HasValue()) entries_[i].Clear();
}

namespace {
// Copies all of src, then puts back dst's own nonzero times unless takeTimes; dst TimeIn 30
// against src 50 keeps 30, dst 0 takes 50.
void TakeKeepingTimes(CellValue& dst, const CellValue& src, bool takeTimes) {
  // Saved before the assignment overwrites them.
  const std::uint32_t time_in = dst.TimeIn;
  const std::uint32_t delay_in = dst.DelayIn;
  dst = src;
  if (takeTimes) return;
  if (time_in != 0) dst.TimeIn = time_in;
  if (delay_in != 0) dst.DelayIn = delay_in;
}
}  // namespace

void ParamValueArray::TakeValuesKeepTimes(const ParamValueArray& src, bool takeTimes) {
  ++changes_;
  for (std::uint32_t i = 0, n = Common(src); i < n; ++i)
    if (src.entries_[i].HasValue()) TakeKeepingTimes(entries_[i], src.entries_[i], takeTimes);
}

void ParamValueArray::TakeMatchingValues(ParamValueArray& src, const ParamValueArray& ref,
                                         bool takeTimes) {
  ++changes_;
  // src is written too, since refused entries are cleared in it.
  ++src.changes_;
  const std::uint32_t n = std::min(Common(src), Common(ref));
  for (std::uint32_t i = 0; i < n; ++i) {
    CellValue& s = src.entries_[i];
    // Only the value fields are compared; a src entry without a value is cleared as well.
    if (s.HasValue() && entries_[i].value == ref.entries_[i].value)
      TakeKeepingTimes(entries_[i], s, takeTimes);
    else
      s.Clear();
  }
}

void ParamValueArray::MarkValues(CBitArray& bits) const {
  // Bit i stands for entry i; Set ignores indexes past the end of bits.
  for (std::uint32_t i = 0; i < count_; ++i)
    if (entries_[i].HasValue()) bits.Set(i);
}

// ------------------------------------------------------------- ChaseStepSet

bool ChaseStepSet::HasStep(std::uint8_t s) const {
  // Step s is bit s - 1: step 9 is bit 0 of byte 1. Step 0 and steps above 48 always test false.
  return s >= 1 && s <= kMaxStep && (Steps[(s - 1) / 8] >> ((s - 1) % 8) & 1) != 0;
}

MessageCode ChaseStepSet::AddStep(std::uint8_t s) {
  if (s == 0 || s > kMaxStep) return msg::Error;
  Steps[(s - 1) / 8] |= static_cast<std::uint8_t>(1u << ((s - 1) % 8));
  Summarise();
  return msg::Done;
}

MessageCode ChaseStepSet::RemoveStep(std::uint8_t s) {
  if (s == 0 || s > kMaxStep) return msg::Error;
  Steps[(s - 1) / 8] &= static_cast<std::uint8_t>(~(1u << ((s - 1) % 8)));
  Summarise();
  return msg::Done;
}

std::uint8_t ChaseStepSet::FirstStep() const {
  // Gives a zero-based bit index, not a step number: with step 1 set the result is 0.
  for (std::uint8_t i = 0; i < kMaxStep; ++i)
    if (HasStep(i + 1)) return i;
  return 0xFF;
}

std::uint8_t ChaseStepSet::LastStep() const {
  for (int i = kMaxStep - 1; i >= 0; --i)
    if (HasStep(static_cast<std::uint8_t>(i + 1))) return static_cast<std::uint8_t>(i);
  return 0xFF;
}

std::uint8_t ChaseStepSet::CountSteps() {
  std::uint8_t n = 0;
  for (std::uint8_t s = 1; s <= kMaxStep; ++s) n += HasStep(s) ? 1 : 0;
  // Two or more steps set the Loop flag; zero or one clear it.
  if (n > 1)
    LoopFlags |= kLoopFlag;
  else
    LoopFlags &= ~kLoopFlag;
  return n;
}

void ChaseStepSet::Summarise() {
  First = FirstStep();
  Last = LastStep();
  NofSteps = CountSteps();
}

}  // namespace kelvo
