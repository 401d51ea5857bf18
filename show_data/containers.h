// Per-cell arrays: one bit, one word or one CellValue per rig cell, and the
// set operations between them that the editor, the store core and the
// playbacks are built from. Operations on two arrays work over the common
// number of entries, so arrays of different rigs never overrun each other.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"

namespace kelvo {

class CBitArray {
 public:
  CBitArray() = default;
  // An array that could not be allocated is empty, and every bit operation
  // is bounded by ByteCount().
  explicit CBitArray(std::uint32_t bits) { static_cast<void>(Resize(bits)); }
  ~CBitArray();
  CBitArray(const CBitArray&) = delete;
  CBitArray& operator=(const CBitArray&) = delete;

  // Frees the old bytes and allocates ceil(bits / 8) zeroed bytes.
  // 92 for 0 bits, 100 when the allocation fails (the array is then empty).
  MessageCode Resize(std::uint32_t bits);

  std::uint32_t ByteCount() const { return byte_count_; }
  std::uint8_t* Bytes() { return bytes_; }
  const std::uint8_t* Bytes() const { return bytes_; }

  bool Test(std::uint32_t bit) const { return bit / 8 < byte_count_ && (bytes_[bit / 8] >> (bit % 8) & 1) != 0; }
  void Set(std::uint32_t bit) {
    if (bit / 8 < byte_count_) bytes_[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  }
  void Clear(std::uint32_t bit);
  void ClearAll();

  // Reached by no key, as AndNot and Compare: no command asks for them.
  bool Equals(const CBitArray& other) const;
  void CopyFrom(const CBitArray& other);
  void OrWith(const CBitArray& other);
  void AndNot(const CBitArray& other);
  void Invert();
  // 2 to start with; bit 0 set when a bit is set in both, bit 1 cleared when
  // this array has a bit that other lacks.
  std::uint8_t Compare(const CBitArray& other) const;

 private:
  void Free();
  std::uint32_t CommonBytes(const CBitArray& other) const;

  std::uint32_t byte_count_ = 0;
  std::uint8_t* bytes_ = nullptr;
};

struct CellEffect {
  std::uint8_t Prim = 0;  // 0 = no effect
  std::int16_t Rate = 0;
  std::uint32_t Offset = 0;
  std::int16_t Size = 0;
  std::int8_t Delta = 0;
  std::uint8_t Loops = 0;  // 255 = endless
  std::uint8_t On = 1;
  std::uint8_t Total = 1;
  std::uint8_t Mult = 1;

  void Reset() { *this = CellEffect{}; }
  void CopyFrom(const CellEffect& other) { *this = other; }
  friend bool operator==(const CellEffect&, const CellEffect&) = default;
};

struct CellValue {
  std::uint16_t value = 0;  // 0 = no value
  std::uint8_t library = 0;
  CellEffect effect{};
  std::uint32_t effect_position = 0;
  std::uint8_t loops_left = 0;
  std::uint32_t TimeIn = 0;
  std::uint32_t DelayIn = 0;
  std::uint32_t running[4] = {0, 0, 0, 0};  // owned by the playback engine

  bool HasValue() const { return value != 0; }
  // Clears what a look stores for the cell; the running state stays.
  void Clear() {
    value = 0;
    library = 0;
    effect.Prim = 0;
    TimeIn = 0;
    DelayIn = 0;
  }
  void CopyFrom(const CellValue& other) { *this = other; }
  friend bool operator==(const CellValue&, const CellValue&) = default;
};

class ParamValueArray;

class CWordArray {
 public:
  CWordArray() = default;
  // An array that could not be allocated has Count() 0.
  explicit CWordArray(std::uint16_t n) { static_cast<void>(Resize(n)); }
  ~CWordArray();
  CWordArray(const CWordArray&) = delete;
  CWordArray& operator=(const CWordArray&) = delete;

  // Frees and allocates n zeroed words; 100 when that fails (count 0); else 57.
  MessageCode Resize(std::uint16_t n);

  std::uint32_t Count() const { return count_; }
  std::uint16_t& operator[](std::uint32_t i) { return words_[i]; }
  std::uint16_t operator[](std::uint32_t i) const { return words_[i]; }

  void Clear();
  void CopyFrom(const CWordArray& other);
  // Reached by no key: no command asks for it.
  void TakeValueWords(const ParamValueArray& a);

 private:
  void Free();

  std::uint32_t count_ = 0;
  std::uint16_t* words_ = nullptr;
};

class ParamValueArray {
 public:
  ParamValueArray() = default;
  // An array that could not be allocated has Count() 0.
  ParamValueArray(std::uint16_t n, const ParamValueArray* share) { static_cast<void>(Init(n, share)); }
  ~ParamValueArray();
  ParamValueArray(const ParamValueArray&) = delete;
  ParamValueArray& operator=(const ParamValueArray&) = delete;

  // With share: uses share's entries and count without owning them.
  // Otherwise allocates n cleared entries (none for 0); 100 when that fails.
  MessageCode Init(std::uint16_t n, const ParamValueArray* share);

  std::uint16_t Count() const { return count_; }
  bool Shared() const { return shared_ != 0; }
  // Every hand-out of an entry for writing and every change counts, so that
  // a copy of what the entries hold can tell whether it is still in step.
  // An array that shares another's entries is not told of their changes.
  std::uint64_t Changes() const { return changes_; }
  CellValue& operator[](std::uint32_t i) {
    ++changes_;
    return entries_[i];
  }
  const CellValue& operator[](std::uint32_t i) const { return entries_[i]; }
  // The entries for the engine's running state alone (effect position,
  // loops left, running words), which no copy follows: not counted. Values,
  // libraries, effects and times are never changed through it.
  CellValue* RunningEntries() { return entries_; }

  void Clear();
  bool HasValues() const;
  void CopyFrom(const ParamValueArray& other);
  // Reached by no key, these three and ClearWhere: no command asks for them.
  void SetValuesFromWords(const CWordArray& w);
  void TakeWordsWhere(const CWordArray& w, const ParamValueArray& mask, bool force);
  void MergeWhere(const ParamValueArray& src, const ParamValueArray& mask, bool force);
  void TakeValues(const ParamValueArray& src);
  void ClearWhere(const ParamValueArray& other);
  void TakeValuesKeepTimes(const ParamValueArray& src, bool takeTimes);
  // Takes src's entries where this entry still equals ref; clears every src
  // entry that was not taken, so src is left with what was refused.
  void TakeMatchingValues(ParamValueArray& src, const ParamValueArray& ref, bool takeTimes);
  void MarkValues(CBitArray& bits) const;

 private:
  void Free();
  std::uint32_t Common(const ParamValueArray& other) const;

  std::uint8_t shared_ = 0;
  std::uint16_t count_ = 0;
  CellValue* entries_ = nullptr;
  std::uint64_t changes_ = 0;
};

// The 48-step set of a chase with the summary bytes that travel with it.
// Step s (1..48) is bit (s - 1) mod 8 of byte (s - 1) / 8; the seventh byte
// stays 0. The chase's Loop flag follows the step count.
struct ChaseStepSet {
  static constexpr std::uint32_t kLoopFlag = 8;
  static constexpr std::uint8_t kMaxStep = 48;

  std::uint8_t Steps[7] = {0, 0, 0, 0, 0, 0, 0};
  std::uint8_t First = 0;
  std::uint8_t Last = 0;
  std::uint8_t NofSteps = 0;
  std::uint32_t LoopFlags = 0;  // the chase's loop-settings flag word

  MessageCode AddStep(std::uint8_t s);
  MessageCode RemoveStep(std::uint8_t s);
  bool HasStep(std::uint8_t s) const;
  std::uint8_t FirstStep() const;  // lowest set bit index 0..47, 0xFF none
  std::uint8_t LastStep() const;   // highest set bit index, 0xFF none
  std::uint8_t CountSteps();       // also sets or clears the Loop flag

 private:
  void Summarise();
};

}  // namespace kelvo
