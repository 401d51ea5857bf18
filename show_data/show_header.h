// The show's settings record: times, home scene, current snap, default curve
// and chase pattern, network port numbers, MIDI and SMPTE settings, store
// options and the SystemFlags word. Saved as the one record of System.csv.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/kelvo_types.h"

namespace kelvo {

class CCsvFile;

namespace SystemFlag {
constexpr std::uint32_t FaderBO = 0x1;
constexpr std::uint32_t ConsoleRate = 0x2;
constexpr std::uint32_t RegainPrio = 0x4;
constexpr std::uint32_t RemoteEna = 0x8;
constexpr std::uint32_t ClrEditor = 0x10;
constexpr std::uint32_t Track = 0x20;
constexpr std::uint32_t FdrCntrl = 0x40;
constexpr std::uint32_t S2L = 0x80;
constexpr std::uint32_t Net = 0x100;
constexpr std::uint32_t PbAutoBO = 0x400;
constexpr std::uint32_t ObjectInfo = 0x1000;
constexpr std::uint32_t Smpte = 0x4000;
constexpr std::uint32_t Paging_Faders = 0x8000;
constexpr std::uint32_t Faders_As_Editor = 0x10000;
constexpr std::uint32_t MasterEna = 0x20000;
constexpr std::uint32_t SlaveEna = 0x40000;
constexpr std::uint32_t FlaseOnPbs = 0x80000;
constexpr std::uint32_t PbsAsXfader = 0x100000;
constexpr std::uint32_t CommandFromPanel = 0x200000;
constexpr std::uint32_t GroupMode = 0x400000;
constexpr std::uint32_t LockLibs = 0x800000;
constexpr std::uint32_t ClrEditorAStor = 0x1000000;
constexpr std::uint32_t ArtNet = 0x2000000;

// Settings of this console rather than of the show (outputs and links): a
// loaded show leaves them as they were.
constexpr std::uint32_t kMachineBits = RemoteEna | Net | MasterEna | SlaveEna | ArtNet;
}  // namespace SystemFlag

// Directory kinds with a default time of their own.
namespace TimeKind {
constexpr std::uint32_t Scene = 1;
constexpr std::uint32_t ChaseStep = 2;
constexpr std::uint32_t Chase = 4;
constexpr std::uint32_t Cue = 6;
}  // namespace TimeKind

// View settings of the PC shell. Not saved with a show and not touched by
// SetDefaults: they start from these values at every program start.
struct DisplayOptions {
  std::uint32_t layout = 0;        // 0..11
  std::uint32_t select_index = 7;  // 0..10
  std::uint8_t jump_spots = 1;
  std::uint8_t jump_channels = 1;
  std::uint8_t jump_extra = 1;
  std::uint32_t colour_scheme = 0;
  std::uint8_t parameter_time = 0;
  std::uint8_t relayout_pending = 0;
};

constexpr std::uint32_t kSnapCount = 72;
constexpr std::uint8_t kCurveSlots = 10;
constexpr std::uint8_t kChasePatterns = 4;  // 1 Normal .. 4 Bounce

struct ShowHeader {
  static constexpr std::uint32_t kTextSize = 12;
  static constexpr const char* kSoftwareName = "Kelvo";
  static constexpr const char* kSoftwareVersion = "10.6R1";
  static constexpr const char* kFileVersion = "2.1";

  std::uint32_t Time = 100;
  std::uint32_t DefaultTime[13] = {100, 200, 200, 100, 0, 100, 200, 100, 100, 100, 100, 100, 100};
  std::uint32_t HomeScene = 0xFFFFFFFF;
  std::atomic<std::uint32_t> SystemFlags{0x51};
  std::uint8_t Curve = 0;
  std::uint8_t ChsPtrn = 1;
  // The network ports of the four universes; the output thread reads them
  // at every cycle while a show load or a screen may write them.
  std::atomic<std::uint16_t> VC[4] = {1, 2, 3, 4};
  std::uint16_t ArtNetReserved = 0;  // handed to the Art-Net reopen, unused there
  std::uint8_t SMPTE_Frames = 30;
  std::uint8_t Midi_Chan = 1;
  std::uint16_t Midi_Ofst = 36;
  std::uint8_t Midi_Enable = 0;
  std::uint8_t AutoSave = 0;
  std::uint8_t Xfader_As_LTP = 0;
  std::uint8_t Snap_Option = 0;
  // Store options (one byte per object type) follow the console's store
  // settings: SetDefaults leaves them alone.
  std::uint8_t LprStoreScn = 0;
  std::uint8_t LprStoreChsStp = 0;
  std::uint8_t LprStoreLib = 0;
  std::uint8_t LprStoreFourth = 0;  // not saved
  std::uint8_t LprStoreEff = 0;
  std::uint8_t LprDefStoreOp = 0;
  std::uint8_t LibStoreFocus = 0x11;
  std::uint8_t LibStoreColor = 0x01;
  std::uint8_t LibStoreBeam = 0x00;
  std::uint32_t CurrSnap = 1;
  DisplayOptions Display{};
  char SoftWareName[kTextSize] = "Kelvo";
  char SoftWareVersion[kTextSize] = "10.6R1";
  char FileVer[kTextSize] = "2.1";

  // The header as the console keeps it in the show memory (object kind 12,
  // number 0), so that the warm image carries it: the fields in order,
  // little-endian, each at its natural alignment, the three texts at 128.
  // The display options are not carried.
  static constexpr std::uint32_t kObjectKind = 12;
  static constexpr std::uint32_t kImageSize = 164;
  void WriteImage(std::uint8_t* out) const;
  void ReadImage(const std::uint8_t* in);

  void SetDefaults();

  // Reads System.csv from its header line and first record; the show name is
  // handed back, not kept. 57, or 92 when the file cannot be read or a field
  // cannot be taken as written (`why`, when given, then names the file, row
  // and column; the header may be half read, so read into a copy).
  MessageCode Read(CCsvFile& file, std::string& show_name, std::string* why = nullptr);
  // Writes the header line and the record. 57, or 92 when the row was refused.
  MessageCode Write(CCsvFile& file, const char* show_name) const;

  bool HasFlag(std::uint32_t bit) const { return (SystemFlags.load() & bit) != 0; }
  void SetFlag(std::uint32_t bit, bool on) {
    if (on)
      SystemFlags.fetch_or(bit);
    else
      SystemFlags.fetch_and(~bit);
  }

  // Shows before file version "2.0" keep their look cells in
  // CellsAttributes.csv; before software "1.1" those cells are numbered by
  // CellId. Byte-wise text comparisons.
  bool LookCellsInCsv() const;
  bool LookCellsNumberedById() const;
};

// Display layout from which fixture sets hold fixtures (c0..c2) and whether a
// second output map is in use; the current layout stays for other patterns.
std::uint32_t ChooseDisplayLayout(std::uint32_t current, std::uint32_t c0, std::uint32_t c1,
                                  std::uint32_t c2, bool second_map);

// What the start-up load needs of the console: the show load and the patch
// working copy. The console core implements it over its rig and storage.
class IStartupShow {
 public:
  virtual ~IStartupShow() = default;
  virtual void SetLoading() = 0;
  virtual MessageCode LoadShow(std::uint32_t slot) = 0;
  virtual MessageCode BeginPatchEdit() = 0;
  virtual MessageCode SetFixtureDevice(std::uint8_t set, std::uint16_t offset,
                                       std::uint8_t device) = 0;
  virtual MessageCode PatchFixture(std::uint8_t set, std::uint16_t offset,
                                   std::uint16_t address) = 0;
  virtual MessageCode CommitPatchEdit() = 0;
  virtual void EndPatchEdit() = 0;
  virtual void DeleteLooseShowFiles() = 0;
  virtual void ChooseDisplayLayout() = 0;
};

// Fixtures of the default rig by panel size code (0..4).
std::uint16_t DefaultRigFixtures(std::uint8_t panel_size_code);

// Loads show 0, or builds the default rig of channels 1..N on addresses
// 0..N-1 when that fails; then removes the loose show files and chooses the
// display layout. Returns the load's result.
MessageCode LoadShowOrDefault(IStartupShow& console, std::uint8_t panel_size_code);

}  // namespace kelvo
