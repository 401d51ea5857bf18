// The store-options byte every store screen works on, and the STORE key's
// option bits mapped to it both ways.
#include "features/store/store.h"

#include "controller/store_codes.h"
#include "show_data/show_header.h"

namespace {
// STORE argument bit and the store option it stands for.
struct OptionBit {
  std::uint32_t argument;
  std::uint8_t option;
};
constexpr OptionBit kOptionBits[] = {
    {0x800, store::kAllIfActive}, {0x40, store::kIncludeAllStage}, {0x2000, store::kByFixture},
    {0x1000, store::kIncludeFaders}, {0x4000, store::kPlusBase},  {0x8000, 0x80},
};

// The show's options byte of a field: 0 scenes, 1 chase steps, 2 effects.
std::uint8_t& OptionsByteOf(kelvo::ShowHeader& header, std::uint8_t field) {
  switch (field) {
    case 1: return header.LprStoreChsStp;
    case 2: return header.LprStoreEff;
    default: return header.LprStoreScn;
  }
}

}  // namespace

std::uint8_t& CStore::StoreOptionsByte() { return OptionsByteOf(*core_.Services.Header, optionsField_); }

std::uint8_t CStore::CurrentStoreOptions() const { return OptionsByteOf(*core_.Services.Header, optionsField_); }

std::uint8_t CStore::MapStoreArgToOptions(std::uint32_t argument) {
  if (argument == 65535) return 0;
  std::uint8_t options = (argument & 0x400) ? store::kUpdate : 0;
  for (const OptionBit& b : kOptionBits)
    if (argument & b.argument) options |= b.option;
  return options;
}

std::uint32_t CStore::MapOptionsToStoreArg(std::uint8_t options) {
  std::uint32_t argument = (options & store::kUpdate) ? 0x400 : 0;
  for (const OptionBit& b : kOptionBits)
    if (options & b.option) argument |= b.argument;
  return argument;
}

void CStore::ApplyStoreKeyOptions(std::uint32_t argument) {
  std::uint8_t& options = StoreOptionsByte();
  options |= MapStoreArgToOptions(argument);
  if (!(argument & 0x400) || argument == 65535) options &= static_cast<std::uint8_t>(~store::kUpdate);
}

void CStore::SetStoreEventArg(InputEvent* e) {
  e->code = kFnStore;
  e->argument = MapOptionsToStoreArg(CurrentStoreOptions());
}

