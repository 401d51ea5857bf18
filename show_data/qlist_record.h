// Qlists: numbered cue lists. A Qlist record holds only its name, the snap
// recalled when it is loaded and links to a previous and a next Qlist; its
// cues are snaps and scene looks numbered Qlist x 10000 + cue x 10 + one
// decimal digit, found in the directory by their number range.
#pragma once

#include <cstdint>
#include <set>

#include "platform/kelvo_types.h"
#include "show_data/named_record.h"

class CObjectDirectory;

namespace kelvo {

class CCsvFile;
class LoadRefusal;

namespace cue {
constexpr std::uint32_t kMaxWhole = 999;
constexpr std::uint32_t kMaxQlist = 72;  // highest Qlist whose cues load

constexpr std::uint32_t Number(std::uint32_t qlist, std::uint32_t whole, std::uint32_t decimal) {
  return PagedNumber(qlist, whole * 10 + decimal);
}
// Plain scenes and snaps stay below 10000; everything above is a cue.
constexpr bool IsCue(std::uint32_t number) { return PageOf(number) != 0; }
constexpr std::uint32_t QlistOf(std::uint32_t number) { return PageOf(number); }
constexpr std::uint32_t WholeOf(std::uint32_t number) { return NumberInPage(number) / 10; }
constexpr std::uint32_t DecimalOf(std::uint32_t number) { return number % 10; }
// The head object of a Qlist's cue range.
constexpr std::uint32_t HeadOf(std::uint32_t qlist) { return PagedNumber(qlist, 0); }
}  // namespace cue

// A view over the record bytes of a Qlist object (directory kind 7).
// Layout behind the NamedRecord head: 24 u32 Next, 28 u32 Prev, 32 u32 Snap.
class QlistRecord {
 public:
  static constexpr std::uint32_t kFixedSize = 36;
  static constexpr std::uint32_t kNameRoom = 400;
  // What a loader allocates: the record and a name of up to 400 characters.
  static constexpr std::uint32_t kLoadSize = kFixedSize + kNameRoom + 4;

  QlistRecord(std::uint8_t* record, std::uint32_t capacity) : rec_(record, capacity) {}

  // The empty record: no links, no snap, no name. 92 when 36 bytes do not fit.
  MessageCode Init();

  NamedRecord& Named() { return rec_; }
  const NamedRecord& Named() const { return rec_; }

  std::uint32_t Next() const;
  std::uint32_t Prev() const;
  std::uint32_t Snap() const;
  void SetNext(std::uint32_t q);
  void SetPrev(std::uint32_t q);
  void SetSnap(std::uint32_t snap);

  void ClearLinks();
  // Links and snap, and the name when the other has one.
  MessageCode CopyFrom(const QlistRecord& other);

  // One Qlists.csv row in the given format; number = the Qlist column
  // (0xFFFFFFFF when missing or negative). 57, or 92 when the name does
  // not fit.
  MessageCode ReadCsv(std::uint8_t format, const char* row, std::uint32_t& number);
  // One row; the first row of a save registers the format and writes the
  // header line. 92 when the line cannot be written.
  MessageCode WriteCsv(CCsvFile& file, std::uint32_t number, std::uint8_t& format) const;

 private:
  NamedRecord rec_;
};

// Which Qlists 0..72 the last Qlist load inserted; the cue loaders drop the
// cues of every other Qlist.
class QlistPresentFlags {
 public:
  void Clear();
  void Set(std::uint32_t qlist);
  bool Has(std::uint32_t qlist) const { return qlist <= cue::kMaxQlist && flags_[qlist] != 0; }
  // True for a number that is not a cue, or a cue of a present Qlist.
  bool KeepsObject(std::uint32_t number) const { return !cue::IsCue(number) || Has(cue::QlistOf(number)); }
  // Every Qlist the file has a row for, inserted or not (a merge keeps the
  // one there, a Qlist in use stays, a number beyond the console's is read).
  void NoteRead(std::uint32_t qlist) { read_.insert(qlist); }
  bool WasRead(std::uint32_t qlist) const { return read_.contains(qlist); }

 private:
  std::uint8_t flags_[cue::kMaxQlist + 1] = {};
  std::set<std::uint32_t> read_;
};

// Load part that merges into the show: existing objects stay.
constexpr std::uint32_t kLoadPartMerge = 13;

// Reads Qlists.csv (its header line, then one row a Qlist up to the first
// empty line) into directory objects. 57, or 92 when the heap is full or a
// line of the file cannot be read; the Qlists read until then stay. A row
// that cannot be read or placed is dropped. Each of these is noted in
// `refused` (when given) by the file's name and the row (from 1, after the
// header line).
MessageCode LoadQlists(CObjectDirectory& dir, QlistPresentFlags& present, CCsvFile& file,
                       std::uint32_t load_part, LoadRefusal* refused = nullptr);

}  // namespace kelvo
