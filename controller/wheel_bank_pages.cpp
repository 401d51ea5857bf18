/*
 * Keeps the table of which parameter code sits on each slot of every bank's pages, and steps the
 * current bank's page. Init empties every slot and both placed bitsets. SetDefaults and the
 * AddDeviceType calls then fill slots: the trackball axes on all pages at once, other parameters
 * one per free wheel slot. The placed bitsets keep a parameter or device type from being added
 * twice.
 */
#include "controller/wheel_bank_pages.h"

#include <algorithm>
#include <cstring>

#include "show_data/device_library.h"

namespace {
constexpr std::uint16_t kPan = 1;
constexpr std::uint16_t kTilt = 3;
constexpr std::uint16_t kDimmer = 5;
constexpr std::uint32_t kTrackballY = 3;
constexpr std::uint32_t kTrackballX = 4;
}  // namespace

void CWheelBankPages::Init(std::uint32_t bank) {
  bank_ = bank < kBanks ? bank : 0;
  previous_bank_ = kEmpty;
  std::fill(std::begin(page_), std::end(page_), 0);
  std::fill(std::begin(slots_), std::end(slots_), kEmpty);
  std::memset(placed_types_, 0, sizeof placed_types_);
  std::memset(placed_parameters_, 0, sizeof placed_parameters_);
}

void CWheelBankPages::SetDefaults() {
  Init(0);
  SetSlotOnAllPages(kPan, kTrackballY);
  SetSlotOnAllPages(kTilt, kTrackballX);
  PlaceParameter(0, kPan);
  PlaceParameter(0, kTilt);
}

// Writes every bank and page, so an axis assignment does not depend on the page shown; the code is
// not marked placed.
void CWheelBankPages::SetSlotOnAllPages(std::uint16_t code, std::uint32_t s) {
  if (s >= kSlotsPerPage) return;
  for (std::uint32_t b = 0; b < kBanks; ++b)
    for (std::uint32_t p = 0; p < kPages; ++p) slots_[Index(b, p, s)] = code;
}

void CWheelBankPages::MarkPlaced(std::uint16_t code) {
  // One bit per code: kCodeLimit 511 keeps code / 8 within the 64 bytes, e.g. code 13 sets bit 5
  // of byte 1.
  placed_parameters_[code / 8] |= static_cast<std::uint8_t>(1u << (code % 8));
}

void CWheelBankPages::PlaceParameter(std::uint32_t bank, std::uint16_t code) {
  if (code >= kCodeLimit || bank >= kBanks) return;
  // Pages are searched in order, wheel slots 0..2 only; a code that finds no free slot stays
  // unmarked, so a later device type tries it again.
  for (std::uint32_t p = 0; p < kPages; ++p) {
    for (std::uint32_t s = 0; s < kWheelsPerPage; ++s) {
      std::uint16_t& slot = slots_[Index(bank, p, s)];
      if (slot != kEmpty) continue;
      slot = code;
      MarkPlaced(code);
      return;
    }
  }
}

void CWheelBankPages::AddParameters(const kelvo::DeviceType& device, std::uint32_t type,
                                    bool axes) {
  if (IsTypePlaced(type)) return;
  if (axes) {
    if (device.FindParameter(kPan) >= 0) SetSlotOnAllPages(kPan, kTrackballX);
    // Without tilt the dimmer takes the Y axis; pan takes X only when present, otherwise X keeps
    // what it held.
    SetSlotOnAllPages(device.FindParameter(kTilt) >= 0 ? kTilt : kDimmer, kTrackballY);
  }
  for (std::uint32_t i = 0; i < device.NofPars(); ++i) {
    const kelvo::ParameterRecord& p = device.Parameter(i);
    if (p.KelvoId >= kCodeLimit || IsPlaced(p.KelvoId)) continue;
    PlaceParameter(p.Bank < kBanks ? p.Bank : 0, p.KelvoId);
  }
  // Types 32 and above are never marked, so each add walks them again, skipping parameters already
  // placed.
  if (type < 32) placed_types_[type / 8] |= static_cast<std::uint8_t>(1u << (type % 8));
}

void CWheelBankPages::AddDeviceTypeWithAxes(const kelvo::DeviceType& device, std::uint32_t type) {
  AddParameters(device, type, true);
}

void CWheelBankPages::AddDeviceType(const kelvo::DeviceType& device, std::uint32_t type) {
  AddParameters(device, type, false);
}

std::uint16_t CWheelBankPages::Slot(std::uint32_t bank, std::uint32_t page,
                                    std::uint32_t s) const {
  if (bank >= kBanks || page >= kPages || s >= kSlotsPerPage) return kEmpty;
  return slots_[Index(bank, page, s)];
}

bool CWheelBankPages::PageHasWheelParameter(std::uint32_t bank, std::uint32_t page) const {
  for (std::uint32_t s = 0; s < kWheelsPerPage; ++s)
    if (slots_[Index(bank, page, s)] != kEmpty) return true;
  return false;
}

void CWheelBankPages::PageUpDown(bool up) {
  std::uint8_t& p = page_[bank_];
  if (up) {
    p = p == kPages - 1 || !PageHasWheelParameter(bank_, p + 1u) ? 0 : p + 1;
    return;
  }
  if (p > 0) {
    --p;
    return;
  }
  // Down from page 0 wraps to the highest page holding a wheel parameter; with none, the page
  // stays 0.
  for (std::uint32_t q = kPages - 1; q > 0; --q) {
    if (PageHasWheelParameter(bank_, q)) {
      p = static_cast<std::uint8_t>(q);
      return;
    }
  }
}
