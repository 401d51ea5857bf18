// The output of the console: the value of every rig cell as the playbacks
// left it this pass, who owns each cell, and the 2048 DMX levels of the four
// universes. The engine clears it at the start of every pass, the playbacks
// write into it, and the finishing steps (HTP merge, LTP release, grand
// master and curves, parking, fixed levels) run over it in a fixed order.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/dmx_frame.h"
#include "engine/playback_engine.h"
#include "platform/kelvo_types.h"
#include "platform/sync.h"
#include "show_data/containers.h"
#include "show_data/dmx_map_entry.h"

namespace kelvo {

// 4 universes with build option 0x20, 2 with 0x10, else 1.
std::uint32_t DmxUniverseCount(std::uint32_t build_options);

struct CellOwner {
  std::uint8_t slot = 255;  // 255 = no owner
  std::uint8_t priority = 0;
  friend bool operator==(const CellOwner&, const CellOwner&) = default;
};

class CellOwnerTable {
 public:
  CellOwnerTable() = default;
  ~CellOwnerTable();
  CellOwnerTable(const CellOwnerTable&) = delete;
  CellOwnerTable& operator=(const CellOwnerTable&) = delete;

  // n entries of {255, 0}; 100 (count 0) when the memory is short.
  MessageCode Resize(std::uint32_t n);
  void Reset();
  std::uint32_t Count() const { return count_; }
  CellOwner& operator[](std::uint32_t i) { return entries_[i]; }
  const CellOwner& operator[](std::uint32_t i) const { return entries_[i]; }

 private:
  void Free();
  std::uint32_t count_ = 0;
  CellOwner* entries_ = nullptr;
};

// One entry of the engine's fixed-level buffer, 8 bytes per address: u8
// fixed level, u8 timed level, 2 unused, u32 remaining ms (little-endian).
constexpr std::uint32_t kFixedLevelEntrySize = 8;

class CLtpReleaseList;
struct LtpCellInfo;

class CDmxOutputStage : public IEngineOutputStage {
 public:
  explicit CDmxOutputStage(std::uint16_t cell_count);
  ~CDmxOutputStage() override;
  CDmxOutputStage(const CDmxOutputStage&) = delete;
  CDmxOutputStage& operator=(const CDmxOutputStage&) = delete;

  // After a patch change: every value set and owner table for the new cell
  // count, park and direct levels and the direct flag cleared. First failure
  // (100) or 57.
  MessageCode ResizeForRig(std::uint16_t cell_count) override;

  // The rig's DMX map (2048 entries), or the patch editor's working map while
  // one is set; null: the master and park steps do nothing.
  void SetDmxMap(const DmxMapEntry* map) { map_ = map; }
  const DmxMapEntry* DmxMap() const { return map_; }
  // The cells the release step writes; the rig hands them over with its map.
  void SetLtpCells(std::span<const LtpCellInfo> cells) { ltp_cells_ = cells; }
  bool CreateLtpReleaseList() override;
  void FreeLtpReleaseList() override;
  CLtpReleaseList* LtpReleaseList() { return ltp_list_.get(); }

  // Value set 0 (the one the finishing steps read), the engine's second set,
  // the last-output copy, value set 1.
  ParamValueArray& Values() { return values_[0]; }
  ParamValueArray& EngineValues() { return engine_values_; }
  ParamValueArray& LastOutput() { return last_output_; }
  ParamValueArray& Values1() { return values_[1]; }
  CellOwnerTable& Owners(std::uint32_t bank) { return owners_[bank ? 1 : 0]; }
  // The set and owner table the playbacks write this pass (the bank byte).
  ParamValueArray& SelectedValues() { return values_[bank_ ? 1 : 0]; }
  CellOwnerTable& SelectedOwners() { return owners_[bank_ ? 1 : 0]; }
  std::uint8_t Bank() const { return bank_; }

  DmxMixFrame& Frame() { return frame_; }
  DmxFrame& Mix() { return frame_.mix; }
  DmxFrame& Output() { return frame_.output; }
  const DmxFrame& Output() const { return frame_.output; }
  DmxFrame& FloorLevels() { return floor_; }
  // Levels merged into the first universe.
  std::span<std::uint8_t, kDmxUniverseSize> MergeBuffer() { return merge_; }
  // Read by the pass; change them only inside an Edit.
  const DmxFrame& ParkLevels() const { return park_; }
  const DmxFrame& DirectLevels() const { return direct_; }
  bool DirectLevelFlag() const override { return direct_flag_ != 0; }

  // A change to parking or direct levels, together with the engine's park
  // mask. The pass tries the same lock and is skipped while an edit holds
  // it, so it sees a change whole or not at all.
  class Edit {
   public:
    Edit(CDmxOutputStage& stage, CBitArray& park_mask) : stage_(stage), park_mask_(park_mask) {
      stage_.lock_.Acquire();
    }
    ~Edit() { stage_.lock_.Release(); }
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;
    DmxFrame& ParkLevels() { return stage_.park_; }
    DmxFrame& DirectLevels() { return stage_.direct_; }
    CBitArray& ParkMask() { return park_mask_; }
    void SetDirectFlag(std::uint8_t f) { stage_.direct_flag_ = f; }

   private:
    CDmxOutputStage& stage_;
    CBitArray& park_mask_;
  };
  bool TryLockPass() override { return lock_.TryAcquire(); }
  void UnlockPass() override { lock_.Release(); }

  const DmxFrame* OutputLevels() const override { return &Output(); }
  // Which universes the rig patches; the rig sets them with its map.
  // The output tick reads them while a rig hand-over sets them.
  bool UniverseUsed(std::uint32_t p) const override {
    return p < 4 && universes_used_[p].load(std::memory_order_relaxed);
  }
  void SetUniverseUsed(std::uint32_t p, bool used) {
    if (p < 4) universes_used_[p].store(used, std::memory_order_relaxed);
  }

  // Start of a pass: the selected value set and owner table, both frame
  // halves and the release list's owners.
  void ClearForPass() override;
  // First universe: mix := output := max(merge buffer, mix).
  void MergeHtp() override;
  // The release step, then value set 0 kept as the last output.
  void ApplyLtpRelease() override;
  void CopySelectedValuesTo(ParamValueArray& target) override;
  void ApplyMasterAndCurves(std::uint8_t grand_master, const CBitArray& park_mask) override;
  void ApplyMasterAndCurves(std::uint8_t grand_master, const DmxMapEntry* map,
                            const CBitArray& park_mask);
  void ApplyPark(const CBitArray& park_mask, std::uint8_t blackout) override;
  void ApplyPark(const CBitArray& park_mask, const DmxFrame* park_levels,
                 const DmxFrame* direct_levels, const DmxMapEntry* map,
                 std::uint8_t direct_flag, std::uint8_t blackout);
  // True when a timed level was running this pass; false without a table.
  bool ApplyFixedLevels(std::uint8_t* fixed_levels, std::uint32_t elapsed_ms) override;

 private:
  // The pass lock: the tick tries it with the engine lock held, an Edit
  // waits for it. Taken after the engine lock, before the directory.
  BinarySemaphore lock_;
  const DmxMapEntry* map_ = nullptr;
  std::atomic<bool> universes_used_[4] = {false, false, false, false};
  std::span<const LtpCellInfo> ltp_cells_;
  std::unique_ptr<CLtpReleaseList> ltp_list_;
  ParamValueArray values_[2];
  ParamValueArray engine_values_;
  ParamValueArray last_output_;
  CellOwnerTable owners_[2];
  std::uint8_t bank_ = 0;
  DmxMixFrame frame_;
  DmxFrame floor_;
  std::array<std::uint8_t, kDmxUniverseSize> merge_{};
  DmxFrame park_;
  DmxFrame direct_;
  std::uint8_t direct_flag_ = 0;
};

// The DMX addresses one cell drives: a coarse address and, for a 16-bit
// parameter, a fine one (0xFFFF = none).
struct DmxAddressPair {
  std::uint16_t coarse = 0xFFFF;
  std::uint16_t fine = 0xFFFF;
};

// What the release step needs of a cell of the rig.
struct LtpCellInfo {
  std::uint8_t attributes = 0;  // high byte of the flag word: 0x10 JmpOnFade, 0x20 Invert
  std::uint16_t min_value = 0;  // first step's MinValue
  std::uint16_t max_value = 0;  // last step's MaxValue
  std::span<const DmxAddressPair> pairs;
};

// The cells whose LTP value glides from where it was when its owner let go
// to the value now in the stage.
class CLtpReleaseList {
 public:
  static constexpr std::uint16_t kJmpOnFade = 0x1000;
  static constexpr std::uint16_t kInvert = 0x2000;

  CLtpReleaseList(std::uint32_t id, std::span<const LtpCellInfo> cells);
  bool Valid() const { return valid_ != 0; }
  std::uint32_t Id() const { return id_; }

  void Set(std::uint16_t cell, std::uint16_t from_value, std::uint8_t slot, std::uint8_t priority,
           std::uint16_t progress);
  // Who handed the cell over this pass; {255, 0} for none.
  CellOwner Owner(std::uint16_t cell) const {
    return valid_ && cell < owners_.Count() ? owners_[cell] : CellOwner{};
  }
  // Every owner {255, 0}: run at the start of every pass.
  void ClearOwners();
  // The fade work mask byte of a cell (low byte of its flag word).
  void SetMaskByte(std::uint16_t cell, std::uint8_t mask);
  void Apply(CDmxOutputStage& stage);

 private:
  std::uint32_t id_;
  std::span<const LtpCellInfo> cells_;
  CWordArray from_;
  CellOwnerTable owners_;
  CWordArray mask_;
  CWordArray progress_;
  std::uint8_t valid_ = 0;
};

}  // namespace kelvo
