// The rig of the show: the device library, the fixture table with its sets,
// the cells built from them and the DMX map of 2048 addresses (four
// universes of 512) with the fixture that owns each address.
//
// Every change ends by rebuilding the cells, the map and the serialised copy
// (the rig's run-length coded binary form), so the copy always mirrors the
// setup; the copy is what is stored as the show's rig object and what the
// patch editor's working copy is built from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/kelvo_types.h"
#include "show_data/cells.h"
#include "show_data/device_library.h"
#include "show_data/dmx_map_entry.h"
#include "show_data/fixtures.h"
#include "show_data/run_length_codec.h"
#include "show_data/view_updates.h"

class CObjectDirectory;

namespace kelvo {

class LoadRefusal;

constexpr std::uint32_t kDmxUniverses = 4;
constexpr std::uint32_t kAddressesPerUniverse = 512;
constexpr std::uint16_t kNoFixture = 0xFFFF;

class CRigSetup {
 public:
  static constexpr std::uint32_t kChannelDeviceId = 5001;
  // Change bits.
  static constexpr std::uint32_t kAddressesChanged = 1;
  static constexpr std::uint32_t kDevicesChanged = 2;
  static constexpr std::uint32_t kFixturesChanged = 8;
  // The rig's object in the directory.
  static constexpr std::uint32_t kObjectKind = 11;

  // The live setup: empty, with the built-in devices; patching not allowed.
  // Its rebuilds are reported to `view_updates`.
  explicit CRigSetup(ViewUpdateSink view_updates = {});
  // From a serialised copy (the stream is read from its start).
  CRigSetup(RunLengthCodec& stream, bool patching_allowed);
  // A working copy from another setup's serialised copy; an empty setup when
  // the other has none. It reports where the other does.
  CRigSetup(const CRigSetup& other, bool patching_allowed);
  ~CRigSetup();
  CRigSetup(const CRigSetup&) = delete;
  CRigSetup& operator=(const CRigSetup&) = delete;

  std::recursive_mutex& Mutex() { return mutex_; }

  void SetViewUpdateSink(ViewUpdateSink sink) { view_updates_ = std::move(sink); }
  void ReportViewUpdates(std::uint32_t bits) const {
    if (view_updates_) view_updates_(bits);
  }

  MessageCode AddBuiltInDevices();
  // A stream that does not read whole, or a rig that breaks the rig's rules
  // (show_data/rig_rules.h), leaves an empty setup and gives 92; the rule
  // broken is noted in `refusal` when given.
  MessageCode LoadFromSerialCopy(RunLengthCodec& stream, bool patching_allowed, LoadRefusal* refusal = nullptr);
  MessageCode SaveToStream(RunLengthCodec& stream) const;
  std::uint32_t SerialSize() const;
  // The current serialised copy, null when none.
  const RunLengthCodec* SerialCopy() const { return serial_.get(); }

  void Reset();
  void Clear();
  MessageCode RebuildCellsAndMap();
  MessageCode RebuildSerialCopy();
  void RebuildFixtureIndex();
  void MarkLastAddresses();

  // The serialised copy as the rig object (kind 11, number 0) of the
  // directory, replacing one that is there; and a setup read back from it.
  MessageCode StoreInDirectory(::CObjectDirectory& directory) const;
  MessageCode LoadFromDirectory(::CObjectDirectory& directory, bool patching_allowed,
                                LoadRefusal* refusal = nullptr);

  // ---- Patch operations (the patch editor's working copy) ----
  MessageCode SetFixtureDevice(std::uint32_t set, std::uint32_t offset, std::uint16_t device_index);
  void DeleteFixture(std::uint32_t set, std::uint32_t offset);
  void UnpatchFixture(std::uint32_t set, std::uint32_t offset);
  // mode 0: the main part at start, mode 1: the extern part. 114 when an
  // address the fixture would drive lies beyond the map.
  MessageCode PatchFixture(std::uint32_t set, std::uint32_t offset, std::uint32_t mode,
                           std::uint32_t start);
  std::uint16_t HighestUsedAddress() const;
  // First index at or after start from which n indices are free and end by
  // 2048; 0xFFFF when none.
  std::uint16_t FindFreeAddressRun(std::uint32_t start, std::uint32_t n) const;
  MessageCode UnpatchAddressRange(std::uint32_t first, std::uint32_t n);
  MessageCode Commit();
  MessageCode AddDeviceFromStream(RunLengthCodec& stream, std::uint16_t& slot);
  MessageCode ReplaceDevice(RunLengthCodec& stream);
  MessageCode DeleteDevice(std::uint32_t id);
  MessageCode SetFixtureOrientation(std::uint32_t set, std::uint32_t offset, std::uint32_t bits,
                                    bool replace, bool apply);
  void ApplyOrientation(std::uint32_t fixture);
  // Reached by no key: no command of the patch asks for it.
  void MarkSingleParameterAddress(std::uint32_t fixture, std::uint32_t address);

  // Config.csv and the eight device, fixture and cell files in the folder.
  // The caller holds the CSV table. A failed load leaves the rig as it was
  // and names the file and row that failed it in `refusal` when given.
  MessageCode SaveConfig(const std::filesystem::path& folder) const;
  MessageCode LoadConfig(const std::filesystem::path& folder, LoadRefusal* refusal = nullptr);
  // Takes over every part of `loaded`, a setup that LoadConfig read (its
  // serialised copy too), in one short step; `loaded` is left empty. A load
  // reads the rig beside the running one and swaps it in with this.
  void TakeConfigFrom(CRigSetup& loaded);

  // ---- What the rest of the console reads ----
  bool Valid() const { return valid_ != 0; }
  bool PatchingAllowed() const { return patching_ != 0; }
  std::uint32_t ChangeBits() const { return change_bits_; }
  void ClearChangeBits() { change_bits_ = 0; }
  // For edits made on the map entries directly (dimmer properties).
  void MarkChanged(std::uint32_t bits) { change_bits_ |= bits; }
  CDeviceLibrary* Library() { return library_.get(); }
  const CDeviceLibrary* Library() const { return library_.get(); }
  CFixtureTable* Fixtures() { return fixtures_.get(); }
  const CFixtureTable* Fixtures() const { return fixtures_.get(); }
  CCellTable* Cells() { return cells_.get(); }
  const CCellTable* Cells() const { return cells_.get(); }
  std::uint16_t CellCount() const { return cells_ ? cells_->Count() : 0; }
  std::uint16_t FixtureCount() const { return fixtures_ ? fixtures_->Count() : 0; }
  std::uint16_t FixtureCapacity() const { return fixtures_ ? fixtures_->Capacity() : 0; }
  // The fixture at a set place, 0xFFFF when none (or no table).
  std::uint16_t FixtureAt(std::uint32_t set, std::uint32_t offset) const;
  // A fixture record in use, or null.
  const FixtureRecord* Fixture(std::uint32_t fixture) const;

  const DmxMapEntry* Map() const { return map_; }
  DmxMapEntry* Map() { return map_; }
  std::uint16_t AddressOwner(std::uint32_t address) const {
    return address < kDmxAddresses ? owner_[address] : kNoFixture;
  }
  std::uint16_t LastUsedAddress(std::uint32_t universe) const {
    return universe < kDmxUniverses ? last_used_[universe] : 0xFFFF;
  }
  bool UniverseUsed(std::uint32_t universe) const { return LastUsedAddress(universe) != 0xFFFF; }

 private:
  ViewUpdateSink view_updates_;
  void ClearLocked();
  // What Config.csv counts, and for each count (devices, fixtures, sets,
  // cells) whether the row gave it: 0 a number, 1 an empty field, 2 no
  // column of that name.
  struct ConfigCounts {
    std::uint32_t devices = 0, fixtures = 0, sets = 0, cells = 0;
    std::uint8_t given[4] = {};
  };
  // Reads the device, fixture and cell files by the counts and installs
  // them: 95 for a count beyond what the console holds, 92 for a file.
  MessageCode LoadParts(const std::filesystem::path& folder, const ConfigCounts& counts, LoadRefusal* refusal);
  // Whether the files of the parts given (the device types', the
  // fixtures', the cells') hold no row past those their counts had read: a
  // row left would be lost at the next save. False, noted, when one is.
  static bool NoRowsLeft(const std::filesystem::path& folder, const ConfigCounts& counts,
                         const CDeviceLibrary* library, const CFixtureTable* fixtures, const CCellTable* cells,
                         LoadRefusal* refusal);
  // Replaces the parts by these (the caller holds the mutex).
  void InstallLocked(std::unique_ptr<CDeviceLibrary> library, std::unique_ptr<CFixtureTable> fixtures,
                     std::unique_ptr<CCellTable> cells, const DmxMapEntry* map);
  void FreeMap();
  void FreeAddressesOf(std::uint16_t fixture);
  void ComputeLastUsed();
  void RebindCells();
  void MarkPatch(std::uint16_t fixture, std::uint32_t mode, std::uint32_t start);
  bool PatchFits(const FixtureRecord& r, std::uint32_t mode, std::uint32_t start) const;
  void ResetParts();

  // Held while a change of the rig swaps or rebuilds its parts; the last
  // lock in the console's order: may be taken under any of the others (a
  // show load holds the CSV column table), and nothing is taken inside it. View
  // updates are reported after it is let go.
  std::recursive_mutex mutex_;
  std::unique_ptr<RunLengthCodec> serial_;
  std::uint8_t valid_ = 0;
  std::uint8_t patching_ = 0;
  std::uint32_t change_bits_ = 0;
  // Fixtures and cells point into the library's slots, which never move
  // while the library lives.
  std::unique_ptr<CDeviceLibrary> library_;
  std::unique_ptr<CFixtureTable> fixtures_;
  std::unique_ptr<CCellTable> cells_;
  DmxMapEntry map_[kDmxAddresses];
  std::uint16_t owner_[kDmxAddresses];
  std::uint16_t last_used_[kDmxUniverses];
};

}  // namespace kelvo
