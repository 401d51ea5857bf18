// Which parameter each wheel edits: for each of the three parameter banks
// (FOCUS 0, COLOR 1, BEAM 2) eight pages of five slots. Slots 0..2 of a page
// are wheels 1..3, slot 3 the trackball's Y axis and slot 4 its X axis. The
// parameters of the selected fixtures' device types are placed on the free
// wheel slots of their bank's pages as the fixtures are selected.
#pragma once

#include <cstdint>

#include "show_data/parameter_codes.h"

namespace kelvo {
class DeviceType;
}

class CWheelBankPages {
 public:
  static constexpr std::uint32_t kBanks = 3;
  static constexpr std::uint32_t kPages = 8;
  static constexpr std::uint32_t kSlotsPerPage = 5;
  static constexpr std::uint32_t kWheelsPerPage = 3;
  static constexpr std::uint32_t kSlotCount = kBanks * kPages * kSlotsPerPage;
  static constexpr std::uint16_t kEmpty = kelvo::kNoParameter;
  static constexpr std::uint16_t kCodeLimit = 511;

  CWheelBankPages() { Init(0); }

  void Init(std::uint32_t bank);
  // Pan on the trackball's Y slot and tilt on its X slot of every page, then
  // both placed on the FOCUS bank: the setup screens' default.
  void SetDefaults();
  void SetSlotOnAllPages(std::uint16_t code, std::uint32_t slot);
  // The first empty wheel slot of the bank takes the code; a full bank
  // takes nothing.
  void PlaceParameter(std::uint32_t bank, std::uint16_t code);
  // Once per device type: the trackball axes, then its parameters not yet
  // placed, each on the bank its record names.
  void AddDeviceTypeWithAxes(const kelvo::DeviceType& device, std::uint32_t type);
  void AddDeviceType(const kelvo::DeviceType& device, std::uint32_t type);
  void PageUpDown(bool up);

  std::uint32_t CurrentBank() const { return bank_; }
  void SetCurrentBank(std::uint32_t bank) { bank_ = bank < kBanks ? bank : 0; }
  std::uint8_t Page(std::uint32_t bank) const { return bank < kBanks ? page_[bank] : 0; }
  // The code in slot s of a bank's page, kEmpty when none or out of range.
  std::uint16_t Slot(std::uint32_t bank, std::uint32_t page, std::uint32_t s) const;
  // Slot s of the current bank's current page.
  std::uint16_t CurrentSlot(std::uint32_t s) const { return Slot(bank_, page_[bank_], s); }
  bool IsPlaced(std::uint16_t code) const {
    return code < kCodeLimit && (placed_parameters_[code / 8] >> (code % 8) & 1) != 0;
  }
  bool IsTypePlaced(std::uint32_t type) const {
    return type < 32 && (placed_types_[type / 8] >> (type % 8) & 1) != 0;
  }

 private:
  static std::uint32_t Index(std::uint32_t bank, std::uint32_t page, std::uint32_t s) {
    return (bank * kPages + page) * kSlotsPerPage + s;
  }
  bool PageHasWheelParameter(std::uint32_t bank, std::uint32_t page) const;
  void MarkPlaced(std::uint16_t code);
  void AddParameters(const kelvo::DeviceType& device, std::uint32_t type, bool axes);

  std::uint32_t bank_ = 0;
  std::uint16_t previous_bank_ = kEmpty;
  std::uint8_t page_[kBanks] = {};
  std::uint16_t slots_[kSlotCount];
  std::uint8_t placed_types_[4] = {};
  std::uint8_t placed_parameters_[64] = {};
};
