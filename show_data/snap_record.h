// A snap: the stored state of the 22 playbacks (one PotState each), with
// the snap's times, a cue loop, the sound-to-light bands and the priority
// order of the playbacks. Cues of Qlists are snaps too.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/kelvo_types.h"
#include "show_data/named_record.h"
#include "show_data/playback_slots.h"
#include "show_data/pot_state.h"
#include "show_data/time_pairs.h"

class CObjectDirectory;

namespace kelvo {

class CCsvFile;
struct MemberRows;
struct ShowHeader;

struct SoundToLightBand {
  std::uint32_t index = 0;       // 0 Low, 1 Mid, 2 High
  std::uint32_t assignment = 0;  // 0 = none
  std::uint32_t F = 50;
  std::uint32_t Q = 100;
  std::uint32_t T = 1;
  friend bool operator==(const SoundToLightBand&, const SoundToLightBand&) = default;
};

// What a snap needs of a playback to store it or to give it an entry.
class ISnapPlayback {
 public:
  virtual ~ISnapPlayback() = default;
  virtual const PotState& State() const = 0;
  virtual std::uint32_t PlayState() const = 0;  // 0 idle, 1 running, 2 fading, 3 waiting
  virtual std::uint8_t Slot() const = 0;        // engine slot; pots are 5..26
  virtual void ClearPlayState(bool full) = 0;
  virtual MessageCode ApplyPotState(const PotState& state, std::uint32_t how) = 0;
  virtual MessageCode GoToCue(std::uint32_t id, bool cut) = 0;
  virtual void SetPendingGo(std::unique_ptr<PotState> state) = 0;
  virtual void SetFadeTimes(std::uint32_t t) = 0;
  virtual void LoadTimeSet(const TimePairRecord& times, std::uint32_t pair_mask, bool soft_scaled) = 0;
};

// The recall mode: how a snap entry is applied to its playback. The keys and
// the engine hand it on to ApplyEntry; one name per bit.
namespace recall {
constexpr std::uint32_t kEmpty = 0x01;       // an empty entry releases the playback
constexpr std::uint32_t kPendingGo = 0x02;   // a busy playback takes the entry on its next GO; a
                                             // Qlist keeps its pending object's cue as next cue
constexpr std::uint32_t kSystemTime = 0x04;  // fade in the show's system time
// Bits 0x08, 0x10 and 0x20 say which road a recall came by (a GO key, a
// linked snap, a cue go). They travel with the mode; no step reads them.
constexpr std::uint32_t kByGoKey = 0x08;
constexpr std::uint32_t kByLink = 0x10;
constexpr std::uint32_t kByCueGo = 0x20;
constexpr std::uint32_t kNoTime = 0x40;      // cut; a Qlist's head is recalled so
constexpr std::uint32_t kGoToCue = 0x80;     // go to the entry's cue: a paged cue (entry 20)
constexpr std::uint32_t kTouchPaged = 0x100; // touch the pot even for a paged cue

// The modes the roads give.
constexpr std::uint32_t kLinkedSnap = kEmpty | kSystemTime | kByLink;          // 21
constexpr std::uint32_t kArmedCue = kEmpty | kByCueGo;                        // 33: a follow or timed event
constexpr std::uint32_t kGoKey = kEmpty | kByGoKey | kByCueGo;                // 41
constexpr std::uint32_t kShiftGoKey = kGoKey | kSystemTime;                   // 45
constexpr std::uint32_t kLoadQlist = kEmpty | kByLink | kByCueGo;             // 49
constexpr std::uint32_t kLoopEndFollow = kArmedCue | kNoTime;                 // 97
}  // namespace recall

// Record layout after the NamedRecord head (little-endian): 24 six time
// pairs, 72 22 PotStates of 120 bytes, 2712 u32 LoopLink, 2716 u32 LoopCount,
// 2720 u8 selected entry, 2721 u8 trigger + 1 (0 none), 2724 u8 S2L_Enabled, 2728 three bands of five u32,
// 2788 u8 Prio2Pbd[22], 2810 u8 inverse[22]; 2832 bytes fixed.
class SnapRecord {
 public:
  static constexpr std::uint32_t kFixedSize = 2832;
  static constexpr std::uint32_t kEntries = kPotCount;  // an entry a pot
  static constexpr std::uint32_t kFirstPrivateScene = 1101;
  static constexpr std::uint32_t kLastPrivateScene = 1999;
  using Order = std::array<std::uint8_t, kEntries>;

  SnapRecord(std::uint8_t* record, std::uint32_t capacity) : rec_(record, capacity) {}

  // A new snap of directory kind `kind`. 92 when the fixed part does not fit.
  MessageCode Init(std::uint32_t kind, const ShowHeader& header);

  NamedRecord& Named() { return rec_; }
  TimePairRecord Times() const;
  void SetTimes(const TimePairRecord& t);
  PotState Entry(std::uint32_t i) const;
  // The state entry i starts in when the snap is recalled: 1 GO, 3 waiting
  // for GO. Nothing for i >= 22.
  void SetEntryState(std::uint32_t i, std::uint32_t state);
  std::uint32_t LoopLink() const;
  std::uint32_t LoopCount() const;
  void SetLoop(std::uint32_t link, std::uint32_t count);
  std::uint8_t SelectedEntry() const;
  // The cue's trigger byte: 255 none, else the trigger number - 1. Kept
  // one up in a byte that older records leave 0, so they read as none.
  std::uint8_t Trigger() const;
  void SetTrigger(std::uint8_t trigger);
  std::uint8_t S2LEnabled() const;
  SoundToLightBand Band(std::uint32_t b) const;
  void SetBand(std::uint32_t b, const SoundToLightBand& band);
  // Prio2Pbd (the playback at each rank) and its inverse (the rank of each).
  void GetPriority(Order& order, Order& inverse) const;
  void SetPriority(const Order& order, const Order& inverse);

  // Every entry released, the identity priority order, no band assignments.
  void ResetEntries(CObjectDirectory* dir);
  // 101 for i >= 22. Releases the entry; a private scene copy it owns is
  // deleted from `dir`.
  MessageCode ClearEntry(std::uint32_t i, CObjectDirectory* dir);
  // 101 for i >= 22. Releases the entry, stores the state and gives a live
  // scene a private copy. The caller moves playback i to the top rank.
  MessageCode StorePotState(std::uint32_t i, const PotState& state, CObjectDirectory* dir);
  // Copies live scene 1001 + i to the first free number 1101..1999 for an
  // entry playing a live scene; 92 (entry unchanged) when it does not apply
  // or no copy can be made.
  MessageCode MakePrivateSceneCopy(std::uint32_t i, CObjectDirectory* dir);
  void ClearEntriesUsing(PlaybackKind kind, std::uint32_t number, CObjectDirectory* dir);
  // 101 for i >= 22. Stores what playback i plays, with its play state as
  // the state to start in, and moves it to the top rank.
  MessageCode StorePlayback(std::uint32_t i, const ISnapPlayback& playback, CObjectDirectory* dir);
  // Gives entry i to a playback (recall bits), then its fade times.
  MessageCode ApplyEntry(std::uint32_t i, ISnapPlayback& playback, std::uint32_t flags,
                         const ShowHeader& header);
  // ApplyEntry with the entry of the playback's own pot.
  // Reached by no key: a snap's recall applies its entries by number.
  MessageCode ApplyToPlayback(ISnapPlayback& playback, std::uint32_t flags, const ShowHeader& header);

  // One Snaps.csv row and the SnapEntry.csv rows that follow with its
  // SnapId (at most 22; a row of another snap is left for that snap).
  // Rows of snaps that have no Snaps.csv row, met before this snap's rows,
  // are skipped. `rows` receives how the entry rows went (22 expected; a
  // row cut short is read as far as it goes and counted bad). 95 for a
  // missing or negative SnapId (its rows are still taken), 92 when an entry
  // row cannot be read.
  MessageCode ReadCsv(std::uint8_t format, const char* line, CCsvFile& entries,
                      std::uint8_t& entry_format, std::uint32_t& number, const ShowHeader& header,
                      MemberRows* rows = nullptr);
  MessageCode WriteCsv(CCsvFile& snaps, std::uint8_t& format, CCsvFile& entries,
                       std::uint8_t& entry_format, std::uint32_t number) const;

 private:
  void PutEntry(std::uint32_t i, const PotState& s);
  bool OwnsPrivateScene(const PotState& s) const;
  NamedRecord rec_;
};

}  // namespace kelvo
