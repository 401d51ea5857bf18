/*
 * Sizes, clears and runs the finishing steps of the output stage over its value sets, owner tables
 * and DMX frames. ResizeForRig sizes every table for the rig's cell count. ClearForPass empties
 * the selected bank and both frame halves. The finishing steps then change the output frame in
 * place. The LTP release list writes glided values into the selected value set and frame, and then
 * takes over the cell's owner.
 */
#include "engine/dmx_output_stage.h"

#include "engine/rate_curve.h"
#include "platform/bytes.h"
#include "show_data/counting_allocator.h"

namespace kelvo {

std::uint32_t DmxUniverseCount(std::uint32_t build_options) {
  // Option 0x20 is tested first, so a build with both bits gets 4.
  if (build_options & 0x20) return 4;
  if (build_options & 0x10) return 2;
  return 1;
}

// --- owner table -----------------------------------------------------------------

CellOwnerTable::~CellOwnerTable() { Free(); }

void CellOwnerTable::Free() {
  CountingAllocator().Free(reinterpret_cast<std::uint8_t*>(entries_));
  entries_ = nullptr;
  count_ = 0;
}

MessageCode CellOwnerTable::Resize(std::uint32_t n) {
  Free();
  if (n == 0) return msg::Done;
  // This guards the 32-bit byte count; a larger n fails with count 0, since Free already ran.
  if (n > 0xFFFFFFFFu / sizeof(CellOwner)) return msg::OutOfMemory;
  std::uint8_t* p = CountingAllocator().Allocate(static_cast<std::uint32_t>(n * sizeof(CellOwner)));
  if (p == nullptr) return msg::OutOfMemory;
  entries_ = reinterpret_cast<CellOwner*>(p);
  count_ = n;
  // A fresh table starts with every entry {255, 0}, meaning no owner.
  Reset();
  return msg::Done;
}

void CellOwnerTable::Reset() {
  for (std::uint32_t i = 0; i < count_; ++i) entries_[i] = CellOwner{};
}

// --- stage -------------------------------------------------------------------------

// The arrays that cannot be had (no memory, or a rig without cells) stay
// empty, and every pass over them stops at their count.
CDmxOutputStage::CDmxOutputStage(std::uint16_t cell_count) { static_cast<void>(ResizeForRig(cell_count)); }

CDmxOutputStage::~CDmxOutputStage() = default;

bool CDmxOutputStage::CreateLtpReleaseList() {
  // The list is built over whatever cells were last handed in. An invalid list is dropped, so
  // LtpReleaseList() returns null and the release step does nothing.
  ltp_list_ = std::make_unique<CLtpReleaseList>(1, ltp_cells_);
  if (ltp_list_->Valid()) return true;
  ltp_list_.reset();
  return false;
}

void CDmxOutputStage::FreeLtpReleaseList() { ltp_list_.reset(); }

MessageCode CDmxOutputStage::ResizeForRig(std::uint16_t cell_count) {
  MessageCode first = msg::Done;
  // Every table is still resized after a failure; only the first failure code is kept.
  auto note = [&](MessageCode rc) {
    if (rc != msg::Done && first == msg::Done) first = rc;
  };
  note(values_[0].Init(cell_count, nullptr));
  note(engine_values_.Init(cell_count, nullptr));
  note(last_output_.Init(cell_count, nullptr));
  note(owners_[0].Resize(cell_count));
  note(values_[1].Init(cell_count, nullptr));
  note(owners_[1].Resize(cell_count));
  park_.Clear();
  direct_.Clear();
  direct_flag_ = 0;
  return first;
}

void CDmxOutputStage::ClearForPass() {
  // Only the bank the playbacks write this pass is cleared; the other set keeps its values.
  SelectedValues().Clear();
  SelectedOwners().Reset();
  frame_.Clear();
  if (ltp_list_) ltp_list_->ClearOwners();
}

void CDmxOutputStage::ApplyLtpRelease() {
  if (ltp_list_) ltp_list_->Apply(*this);
  // Value set 0 is copied whatever bank is selected.
  last_output_.CopyFrom(values_[0]);
}

void CDmxOutputStage::CopySelectedValuesTo(ParamValueArray& target) {
  target.CopyFrom(SelectedValues());
}

void CDmxOutputStage::ApplyMasterAndCurves(std::uint8_t grand_master, const CBitArray& park_mask) {
  ApplyMasterAndCurves(grand_master, map_, park_mask);
}

void CDmxOutputStage::ApplyPark(const CBitArray& park_mask, std::uint8_t blackout) {
  ApplyPark(park_mask, &park_, &direct_, map_, direct_flag_, blackout);
}

void CDmxOutputStage::MergeHtp() {
  DmxFrame& mix = Mix();
  DmxFrame& out = Output();
  // Only the first 512 addresses (universe 0) merge. With a merge level of 200 and a mix of 150,
  // both mix and output become 200.
  for (std::uint32_t a = 0; a < kDmxUniverseSize; ++a) {
    const std::uint8_t v = merge_[a] > mix[a] ? merge_[a] : mix[a];
    mix[a] = v;
    out[a] = v;
  }
}

void CDmxOutputStage::ApplyMasterAndCurves(std::uint8_t grand_master, const DmxMapEntry* map,
                                           const CBitArray& park_mask) {
  if (map == nullptr) return;
  DmxFrame& mix = Mix();
  DmxFrame& out = Output();
  for (std::uint32_t a = 0; a < kDmxAddressCount; ++a) {
    // Parked addresses are left to ApplyPark.
    if (park_mask.Test(a)) continue;
    const std::uint32_t flags = map[a].flags;
    std::int32_t v = out[a];
    const std::int32_t floor = floor_[a];
    if (flags & dmx_flag::Dimmer) {
      const std::uint32_t proportion = flags & dmx_flag::Proportion;
      // A proportion of 255 means full level. The grand master scales only the part above the
      // floor. For example, with v 200 and proportion 128, v becomes 100. Then with grand master
      // 128 and floor 20, v is 20 + 80 * 128 / 255 = 60.
      if (proportion < 255) v = v * static_cast<std::int32_t>(proportion) / 255;
      if (grand_master < 255 && v != 0 && (flags & dmx_flag::GrandMaster))
        v = floor + (v - floor) * grand_master / 255;  // truncates toward 0
    }
    // A curve is indexed by the low byte only.
    if (map[a].curve != nullptr) v = map[a].curve[v & 0xFF];
    // A zero result is lifted to the floor in both mix and output. LevelOneIsZero is tested after
    // that, so a floor of 1 still ends as 0.
    if (v == 0) {
      v = floor;
      mix[a] = static_cast<std::uint8_t>(floor);
    }
    if ((flags & dmx_flag::LevelOneIsZero) && v == 1) v = 0;
    out[a] = static_cast<std::uint8_t>(v);
  }
}

void CDmxOutputStage::ApplyPark(const CBitArray& park_mask, const DmxFrame* park_levels,
                                const DmxFrame* direct_levels, const DmxMapEntry* map,
                                std::uint8_t direct_flag, std::uint8_t blackout) {
  if (park_levels == nullptr || direct_levels == nullptr || map == nullptr) return;
  const DmxFrame& park = *park_levels;
  const DmxFrame& direct = *direct_levels;
  DmxFrame& out = Output();
  for (std::uint32_t a = 0; a < kDmxAddressCount; ++a) {
    // While the direct flag is set, a nonzero direct level wins over parking and everything before
    // it. A zero direct level leaves the address to the park test.
    if (direct_flag != 0 && direct[a] != 0) {
      out[a] = direct[a];
      continue;
    }
    if (!park_mask.Test(a)) continue;
    // A parked address takes its park level scaled by the proportion, or 0 under blackout.
    out[a] = blackout ? 0
                      : static_cast<std::uint8_t>(park[a] *
                                                  (map[a].flags & dmx_flag::Proportion) / 255);
  }
}

bool CDmxOutputStage::ApplyFixedLevels(std::uint8_t* fixed_levels, std::uint32_t elapsed_ms) {
  if (fixed_levels == nullptr) return false;
  bool timed = false;
  DmxFrame& out = Output();
  for (std::uint32_t a = 0; a < kDmxAddressCount; ++a) {
    // While the remaining time is nonzero, the timed level is output and the time counts down to
    // no less than 0. After that the fixed level applies. A fixed level of 0 leaves the output
    // alone.
    std::uint8_t* e = fixed_levels + a * kFixedLevelEntrySize;
    const std::uint32_t remaining = GetU32(e + 4);
    if (remaining != 0) {
      out[a] = e[1];
      PutU32(e + 4, remaining > elapsed_ms ? remaining - elapsed_ms : 0);
      timed = true;
    } else if (e[0] != 0) {
      out[a] = e[0];
    }
  }
  return timed;
}

// --- LTP release -----------------------------------------------------------------------

CLtpReleaseList::CLtpReleaseList(std::uint32_t id, std::span<const LtpCellInfo> cells)
    : id_(id), cells_(cells) {
  // The cell count is capped at 0xFFFF.
  const std::uint16_t n = static_cast<std::uint16_t>(cells.size() > 0xFFFF ? 0xFFFF : cells.size());
  if (n == 0) {  // no rig cells yet: nothing to release
    valid_ = 1;
    return;
  }
  // The list is valid only if all four arrays could be sized.
  if (from_.Resize(n) == msg::Done && owners_.Resize(n) == msg::Done &&
      mask_.Resize(n) == msg::Done && progress_.Resize(n) == msg::Done)
    valid_ = 1;
}

void CLtpReleaseList::Set(std::uint16_t cell, std::uint16_t from_value, std::uint8_t slot,
                          std::uint8_t priority, std::uint16_t progress) {
  if (!valid_ || cell >= owners_.Count()) return;
  from_[cell] = from_value;
  owners_[cell] = {slot, priority};
  progress_[cell] = progress;
}

void CLtpReleaseList::ClearOwners() { owners_.Reset(); }

void CLtpReleaseList::SetMaskByte(std::uint16_t cell, std::uint8_t mask) {
  if (valid_ && cell < mask_.Count()) mask_[cell] = mask;
}

void CLtpReleaseList::Apply(CDmxOutputStage& stage) {
  if (!valid_) return;
  ParamValueArray& values = stage.SelectedValues();
  CellOwnerTable& owners = stage.SelectedOwners();
  DmxFrame& mix = stage.Mix();
  DmxFrame& out = stage.Output();
  std::uint32_t n = owners_.Count();
  // The loop runs over the smallest of the three counts.
  if (values.Count() < n) n = values.Count();
  if (owners.Count() < n) n = owners.Count();
  for (std::uint32_t c = 0; c < n; ++c) {
    const CellOwner owner = owners_[c];
    // A cell is skipped when nothing handed it over or its current owner has a higher priority. At
    // equal priority the release wins.
    if (owner.slot == 255 || owner.priority < owners[c].priority) continue;
    const LtpCellInfo& cell = cells_[c];
    // The cell's attribute byte becomes the high byte and the mask byte the low byte, matching
    // kJmpOnFade and kInvert.
    const std::uint16_t flags = static_cast<std::uint16_t>(cell.attributes << 8 | (mask_[c] & 0xFF));
    const std::uint32_t p = progress_[c];
    const std::uint16_t from = from_[c];
    const std::uint16_t to = values[c].value;
    std::uint16_t v;
    if (flags & kJmpOnFade)
      v = p < 65535 ? from : to;
    else
      v = Interpolate(from, to, p);
    CellValue& e = values[c];
    e.value = v;
    // The entry keeps only the glided value; library, effect and times are cleared.
    e.library = 0;
    e.effect.Prim = 0;
    e.TimeIn = 0;
    e.DelayIn = 0;
    // Inversion applies to the DMX levels only; the stored value stays uninverted.
    if (flags & kInvert) v = static_cast<std::uint16_t>(cell.min_value + cell.max_value - v);
    for (const DmxAddressPair& pair : cell.pairs) {
      // A pair with an out-of-range coarse address is skipped. A 16-bit cell puts its high byte on
      // the coarse address and its low byte on the fine one.
      if (pair.coarse >= kDmxAddressCount) continue;
      if (pair.fine < kDmxAddressCount) {
        mix[pair.coarse] = out[pair.coarse] = static_cast<std::uint8_t>(v >> 8);
        mix[pair.fine] = out[pair.fine] = static_cast<std::uint8_t>(v);
      } else {
        mix[pair.coarse] = out[pair.coarse] = static_cast<std::uint8_t>(v);
      }
    }
    // The handing-over owner takes the stage's owner entry.
    owners[c] = owner;
  }
}

}  // namespace kelvo
