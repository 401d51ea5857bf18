// The show as a USITT ASCII text ("temp\ascii.txt" below the root): the
// rig, the cues of every Qlist, the libraries and the groups. It reads the
// stored objects directly, so the programmer, the snap under edit and the
// selection stay as they were.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_rig_tables.h"
#include "features/patch/patch.h"
#include "features/show_files/show_files.h"
#include "platform/paths.h"
#include "show_data/containers.h"
#include "show_data/group_record.h"
#include "show_data/lpr_record.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/rig_setup.h"
#include "show_data/show_storage.h"
#include "show_data/snap_record.h"
#include "show_data/usitt_ascii.h"

namespace {

using kelvo::AsciiPad2;
using kelvo::AsciiPad4;
using kelvo::AsciiPad4a;
using Dir = CObjectDirectory;

// Parameters whose Type equals this value are counted as dimmers in the header.
constexpr std::uint32_t kIntensityType = 3;
// Groups are looked up by number from 1 up to this value; higher numbers are never written.
constexpr std::uint32_t kLastGroup = 108;
// In each of the three library rows, numbers 1 up to this value are looked up.
constexpr std::uint32_t kLastLibrary = 84;

std::string Num(std::uint64_t n) { return std::to_string(n); }

// What the section writers read: the live rig, the map of the patch being
// edited when there is one, the show's objects and the look unpacker.
struct AsciiSource {
  // Its services give the rig tables that the look unpacker needs.
  CConsoleContext& core;
  const kelvo::CRigSetup& rig;
  // May be null; the patch writer then writes every channel at 100 percent.
  const kelvo::DmxMapEntry* map;
  // The same directory is searched for snaps, scenes, Qlists, libraries and groups.
  CObjectDirectory& dir;
  // Libraries unpacked so far, by number, for the cells that refer to them.
  mutable std::map<std::uint32_t, std::unique_ptr<kelvo::ParamValueArray>> libraries;
};

// The fixtures of set s in slot order: (slot, fixture record). Every slot
// is visited: `used` counts the fixtures, and one behind an empty slot
// must not be lost.
template <typename Visit>
void ForEachInSet(const kelvo::CRigSetup& rig, std::uint32_t s, Visit&& visit) {
  // Visits nothing when the rig has no fixture table or the set index is past its sets.
  const kelvo::CFixtureTable* table = rig.Fixtures();
  if (table == nullptr || s >= table->SetCount()) return;
  const kelvo::FixtureSet& set = table->SetAt(s);
  // The index runs over every slot, so a visitor's i is the slot position even after skipped
  // slots; channel and spot numbers are written as i + 1.
  for (std::uint32_t i = 0; i < set.slots.size(); ++i) {
    const kelvo::FixtureRecord* r = rig.Fixture(set.At(i));
    // Slots without a fixture record, or whose fixture has no device type, are skipped.
    if (r != nullptr && r->device != nullptr) visit(i, *r);
  }
}

// The set's `used` count, or 0 when the table or set is missing.
std::uint32_t SetUsed(const kelvo::CRigSetup& rig, std::uint32_t s) {
  const kelvo::CFixtureTable* table = rig.Fixtures();
  return table != nullptr && s < table->SetCount() ? table->SetAt(s).used : 0;
}

// The slot count can exceed `used`, as empty slots are included; group member vectors are sized
// from it so that every slot index fits.
std::uint32_t SetSlots(const kelvo::CRigSetup& rig, std::uint32_t s) {
  const kelvo::CFixtureTable* table = rig.Fixtures();
  return table != nullptr && s < table->SetCount() ? static_cast<std::uint32_t>(table->SetAt(s).slots.size()) : 0;
}

// The device type's number in the file: its library slot + 1.
std::string DeviceNumber(std::uint32_t n) { return (n <= 99 ? "00" : "0") + Num(n); }

// A level in the standard's hexadecimal form, H00..HFF: the value itself for
// an 8-bit parameter, the high byte of a 16-bit one.
std::string HexLevel(std::uint16_t v, bool wide) {
  char text[8];
  // A 16-bit 0x8040 gives "H80", an 8-bit 200 gives "HC8". The largest text, "HFF" plus its
  // terminator, fits in the buffer.
  std::snprintf(text, sizeof text, "H%02X", wide ? v >> 8 : v & 0xFFu);
  return text;
}

// The scale is chosen from the value alone: 32768 gives 32768*100/65535 = 50, and 128 gives
// 12800/255 = 50. Division truncates, and any value up to 255 is scaled over 255.
std::uint32_t Percent(std::uint16_t v) { return v > 255 ? v * 100u / 65535u : v * 100u / 255u; }

const kelvo::ParameterRecord* ExternalParameter(const kelvo::DeviceType& d) {
  // Null when ExternalIndex is not a valid parameter index of the type.
  return d.ExternalIndex < d.NofPars() ? &d.Parameter(d.ExternalIndex) : nullptr;
}

void WriteAsciiHeader(const AsciiSource& src, std::string& out) {
  out += "MANUFACTURER\t" + std::string(kelvo::kAsciiManufacturer) + "\nCONSOLE\t" + kelvo::kAsciiConsole +
         "\n$VER\t1.0.0.1\n";
  // Cells of every set are counted, not only those of channels.
  std::uint32_t dimmers = 0;
  if (const kelvo::CCellTable* cells = src.rig.Cells()) {
    for (std::uint32_t c = 0; c < cells->Count(); ++c) {
      const kelvo::ParameterRecord* p = cells->Cell(c).parameter;
      if (p != nullptr && p->Type == kIntensityType) ++dimmers;
    }
  }
  std::uint32_t scrollers = 0, frames = 0;
  // Only set 0 is searched for scrollers.
  ForEachInSet(src.rig, 0, [&](std::uint32_t, const kelvo::FixtureRecord& r) {
    const kelvo::ParameterRecord* ext = ExternalParameter(*r.device);
    if (ext == nullptr) return;
    // A 16-bit external parameter (Lsb offset other than 255) counts as two scrollers, an 8-bit
    // one as one.
    scrollers += r.device->Offsets(r.device->ExternalIndex).Lsb != 255 ? 2 : 1;
    // A scroller's frames are the steps of its external parameter.
    frames = ext->Steps.Count();
  });
  // SET CHANNELS and SET $SPOTS give the `used` counts of sets 0 and 1, not their slot counts.
  out += "SET CHANNELS\t" + Num(SetUsed(src.rig, 0)) + "\n";
  out += "SET DIMMERS\t" + Num(dimmers) + "\n";
  out += "SET $SPOTS\t" + Num(SetUsed(src.rig, 1)) + "\n";
  out += "SET $INPUT\t1\n";
  out += "SET $SCROLLERS\t" + Num(scrollers) + "\n";
  out += "SET $FRAMES\t" + Num(frames) + "\n";
}

// Channels by their place in set 0, as PATCH 1 is read back.
void WriteAsciiPatch(const AsciiSource& src, std::string& out) {
  std::uint32_t k = 0;
  ForEachInSet(src.rig, 0, [&](std::uint32_t i, const kelvo::FixtureRecord& r) {
    // k counts written entries, so the first entry and then every fourth one opens a new PATCH 1
    // line.
    if (k++ % 4 == 0) out += "\nPATCH 1\t\t";
    const std::uint16_t a = r.Address(kelvo::kMainPart, 0);
    // The proportion of the address the channel drives.
    const std::uint32_t level = a < kelvo::kDmxAddresses && src.map != nullptr
                                    ? (src.map[a].flags & kelvo::dmx_flag::Proportion) * 100 / 255
                                    : 100;
    // Slot and address are stored from 0 and written from 1: slot 4 on stored address 10 writes
    // channel 5 at address 11.
    out += AsciiPad4(i + 1) + "<" + AsciiPad4a(std::uint32_t{a} + 1) + "@" + Num(level) + " ";
  });
}

void WriteAsciiDeviceDefs(const AsciiSource& src, std::string& out) {
  out += "\n\n";
  const kelvo::CDeviceLibrary* lib = src.rig.Library();
  // Every library slot is visited, and free ones are skipped.
  for (std::uint32_t d = 0; lib != nullptr && d < kelvo::CDeviceLibrary::kSlots; ++d) {
    const kelvo::DeviceType& device = lib->Slot(d);
    if (device.IsFree()) continue;
    for (std::uint32_t p = 0; p < device.NofPars(); ++p) {
      // Every sixth parameter opens a new $DEVICEDEF line that repeats the device number and name;
      // slot 4 is written as "005".
      if (p % 6 == 0) out += "\n$DEVICEDEF\t" + DeviceNumber(d + 1) + "\t" + kelvo::AsciiName(device.FullName) + "\t";
      // Each parameter is written as its number from 1, then its Msb offset.
      out += AsciiPad2(p + 1) + "<" + AsciiPad2(device.Offsets(p).Msb) + " ";
    }
  }
}

// A spot's address as the address within its port, from 1, and the port;
// "0/0" when it has none.
void WriteAsciiSpotPatch(const AsciiSource& src, std::string& out) {
  out += "\n\n";
  std::uint32_t k = 0;
  ForEachInSet(src.rig, 1, [&](std::uint32_t i, const kelvo::FixtureRecord& r) {
    if (k++ % 4 == 0) out += "\n$PATCHSPOT\t";
    const std::uint16_t a = r.Address(kelvo::kMainPart, 0);
    // Address 600 gives "89/2": 600 % 512 + 1 and 600 / 512 + 1.
    const std::string place = a < kelvo::kDmxAddresses ? Num(a % 512 + 1) + "/" + Num(a / 512 + 1) : "0/0";
    // The spot's type is written as "0" followed by DeviceIndex + 1.
    out += AsciiPad4(i + 1) + "=0" + Num(std::uint32_t{r.DeviceIndex} + 1) + "<" + place + " ";
  });
}

void WriteAsciiSpotXY(const AsciiSource& src, std::string& out) {
  out += "\n\n";
  std::uint32_t k = 0;
  ForEachInSet(src.rig, 1, [&](std::uint32_t i, const kelvo::FixtureRecord& r) {
    // Eight entries go on each $PATCHXY line.
    if (k++ % 8 == 0) out += "\n$PATCHXY\t";
    // Only the low three bits of MirrorPatch are written: 13 gives "05".
    out += AsciiPad4(i + 1) + "<0" + Num(r.MirrorPatch & 7) + " ";
  });
}

// The numbers of the objects of a kind, in order.
std::vector<std::uint32_t> NumbersOf(CObjectDirectory& dir, std::uint32_t kind) {
  std::vector<std::uint32_t> numbers;
  dir.ForEachOfKind(kind, 0, [&](ObjectHandle, const Dir::Entry& e) {
    numbers.push_back(e.number);
    return true;
  });
  // Sorting makes the output order independent of the order in which the directory visits its
  // objects.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The look's cells over an array of its own (empty when the look is missing).
void UnpackStored(const AsciiSource& src, std::uint32_t kind, std::uint32_t number, kelvo::ParamValueArray& values) {
  const ObjectHandle h = src.dir.FindObject(kind, 0, number);
  Dir::Entry e;
  // On any of these failures the caller's array is left as it came, so it reads as a look with no
  // levels.
  if (h == kNoHandle || src.core.Services.RigTables == nullptr || !src.dir.ReadEntry(h, e)) return;
  CObjectCursor cursor(src.dir, h);
  if (cursor.Pin() == nullptr) return;
  kelvo::LprRecord(cursor.Record(), e.record_size).UnpackCells(values, true, true, nullptr, src.core.Services.RigTables->View());
}

std::uint16_t CellValueAt(const kelvo::ParamValueArray& values, std::uint32_t cell) {
  // Cells beyond the array read as 0, which the writers treat as no level.
  return cell < values.Count() ? values[static_cast<std::uint16_t>(cell)].value : 0;
}

void WriteCueChannels(const AsciiSource& src, const kelvo::ParamValueArray& values, std::string& out) {
  std::uint32_t k = 0;
  // All parameters of a channel fixture are written under that one channel number.
  ForEachInSet(src.rig, 0, [&](std::uint32_t i, const kelvo::FixtureRecord& r) {
    for (std::uint32_t p = 0; p < r.device->NofPars(); ++p) {
      const std::uint16_t v = CellValueAt(values, std::uint32_t{r.StartCell} + p);
      // Zero levels are left out of the file.
      if (v == 0) continue;
      // Eight levels go on each CHAN line.
      if (k++ % 8 == 0) out += "\nCHAN\t\t";
      out += Num(i + 1) + "@" + HexLevel(v, r.device->Offsets(p).Lsb != 255) + ", ";
    }
  });
  out += "\n";
}

// A cell that refers to a library keeps no value of its own: the value is
// the library's (of the row of the cell's parameter Type).
std::uint16_t LibraryValue(const AsciiSource& src, std::uint32_t cell, std::uint8_t library) {
  const kelvo::CCellTable* cells = src.rig.Cells();
  // A cell outside the table, or one without a parameter, has no library value.
  if (cells == nullptr || cell >= cells->Count() || cells->Cell(cell).parameter == nullptr) return 0;
  const std::uint32_t number = PagedNumber(cells->Cell(cell).parameter->Type, library);
  // The cache is keyed by library object number and is filled through the mutable member, so each
  // library is unpacked at most once per export, on its first use.
  std::unique_ptr<kelvo::ParamValueArray>& values = src.libraries[number];
  if (!values) {
    values = std::make_unique<kelvo::ParamValueArray>(src.rig.CellCount(), nullptr);
    // A missing library leaves an all-zero array in the cache, and every lookup in it then gives
    // 0.
    UnpackStored(src, Dir::kLibrary, number, *values);
  }
  return CellValueAt(*values, cell);
}

void WriteSpotLevels(const AsciiSource& src, const kelvo::ParamValueArray& values, bool with_refs, std::string& out) {
  ForEachInSet(src.rig, 1, [&](std::uint32_t i, const kelvo::FixtureRecord& r) {
    bool first = true;
    for (std::uint32_t p = 0; p < r.device->NofPars(); ++p) {
      const std::uint32_t cell = std::uint32_t{r.StartCell} + p;
      const std::uint8_t lib = cell < values.Count() ? values[static_cast<std::uint16_t>(cell)].library : 0;
      // Only library numbers from 1 to the standard's reference limit count, and only when
      // with_refs is set; library bodies are written without it, so their cells never resolve
      // through other libraries.
      const bool ref = with_refs && lib >= 1 && lib <= kelvo::ascii_limit::kLibraryRef;
      std::uint16_t v = CellValueAt(values, cell);
      // The library is consulted only when the cell holds no value of its own.
      if (v == 0 && ref) v = LibraryValue(src, cell, lib);
      if (v == 0) continue;
      // A spot's $$SPOT line opens at its first nonzero parameter; spots with none write nothing.
      if (first) out += "\n$$SPOT\t" + Num(i + 1) + " ";
      first = false;
      // Parameters are written from 0, unlike channel and spot numbers.
      out += Num(p) + "@" + Num(Percent(v));
      if (ref) out += "=POS<" + Num(lib);
      out += ", ";
    }
  });
}

// Key 125 gives "12.5".
std::string CueNumberText(std::uint32_t key) { return Num(key / 10) + "." + Num(key % 10); }

void WriteLinkAndLoop(std::uint32_t link, std::uint32_t count, std::string& out) {
  const std::uint32_t c = NumberInPage(link);
  // Three cases: no link writes 0.0 for both; a link without a loop count writes LINK; a link with
  // a count writes $$LOOP with that count. The page number c is only used when there is a link.
  if (link == kelvo::kAsciiNone) {
    out += "\nLINK\t\t0.0\n$$LOOP\t\t0.0 , HO\n";
  } else if (count == kelvo::kAsciiNone) {
    out += "\nLINK\t\t" + CueNumberText(c) + "\n$$LOOP\t\t0.0 , HO\n";
  } else {
    out += "\nLINK\t\t0.0\n$$LOOP\t\t" + CueNumberText(c) + " , " + Num(count) + "\n";
  }
}

void WriteAsciiCue(const AsciiSource& src, std::uint32_t number, std::string& out) {
  const ObjectHandle h = src.dir.FindObject(Dir::kSnap, 0, number);
  Dir::Entry e;
  if (h == kNoHandle || !src.dir.ReadEntry(h, e)) return;
  CObjectCursor cursor(src.dir, h);
  if (cursor.Pin() == nullptr) return;
  kelvo::SnapRecord snap(cursor.Record(), e.record_size);
  const kelvo::TimePairRecord t = snap.Times();
  // The Qlist comes from the whole snap number, the cue text from its number within the page.
  out += "\n\n$QLIST\t " + Num(kelvo::cue::QlistOf(number)) + "\nCUE\t   " + CueNumberText(NumberInPage(number));
  out += "\nTEXT\t\t" + kelvo::AsciiName(snap.Named().NameText());
  // Pair 1 is written as the down time, pair 2 as the up time and its delay.
  out += "\nDOWN\t\t" + kelvo::AsciiTimeText(t.pairs[1].time);
  out += "\nUP\t\t" + kelvo::AsciiTimeText(t.pairs[2].time);
  out += "\n$$DELAY\t\t" + kelvo::AsciiTimeText(t.pairs[2].delay);
  WriteLinkAndLoop(snap.LoopLink(), snap.LoopCount(), out);
  // The snap record is not read after this point; the levels come from the scene object of the
  // same number.
  cursor.Unpin();
  kelvo::ParamValueArray values(src.rig.CellCount(), nullptr);
  UnpackStored(src, Dir::kScene, number, values);
  WriteCueChannels(src, values, out);
  WriteSpotLevels(src, values, true, out);
}

void WriteAsciiCues(const AsciiSource& src, std::string& out) {
  for (const std::uint32_t number : NumbersOf(src.dir, Dir::kSnap)) {
    const std::uint32_t q = kelvo::cue::QlistOf(number);
    // Snaps whose Qlist number is out of range, or whose Qlist object is not stored, are not
    // written.
    if (q < 1 || q > kelvo::cue::kMaxQlist || src.dir.FindObject(Dir::kQlist, 0, q) == kNoHandle) continue;
    WriteAsciiCue(src, number, out);
  }
}

std::string StoredName(CObjectDirectory& dir, ObjectHandle h) {
  Dir::Entry e;
  // An empty name still gives a TEXT line, left blank.
  if (h == kNoHandle || !dir.ReadEntry(h, e)) return {};
  CObjectCursor cursor(dir, h);
  if (cursor.Pin() == nullptr) return {};
  return kelvo::AsciiName(NamedRecord(cursor.Record(), e.record_size).NameText());
}

void WriteAsciiLibraries(const AsciiSource& src, std::string& out) {
  // Row 0, 1 and 2 are written with the suffix _P, _C and _G.
  static const char* const kSuffix[3] = {"_P", "_C", "_G"};
  out += "\n\n";
  for (std::uint32_t row = 0; row < 3; ++row) {
    for (std::uint32_t n = 1; n <= kLastLibrary; ++n) {
      const std::uint32_t number = PagedNumber(row, n);
      const ObjectHandle h = src.dir.FindObject(Dir::kLibrary, 0, number);
      if (h == kNoHandle) continue;
      out += "\n\n$LIB" + std::string(kSuffix[row]) + "\t " + Num(n);
      out += "\nTEXT\t" + StoredName(src.dir, h);
      // A fresh array for each library, so levels of one library never carry into the next.
      kelvo::ParamValueArray values(src.rig.CellCount(), nullptr);
      UnpackStored(src, Dir::kLibrary, number, values);
      WriteSpotLevels(src, values, false, out);
    }
  }
}

// The members of a group by set slot, each set in slot order.
void GroupMembers(CObjectDirectory& dir, ObjectHandle h, std::vector<bool> (&members)[2]) {
  Dir::Entry e;
  // If the record cannot be read, every member stays false and the group is written with no
  // members.
  if (!dir.ReadEntry(h, e)) return;
  CObjectCursor cursor(dir, h);
  if (cursor.Pin() == nullptr) return;
  const kelvo::GroupRecord group(cursor.Record(), e.record_size);
  for (std::uint32_t k = 0; k < group.Count(); ++k) {
    const kelvo::GroupMember m = group.Member(k);
    // Members of sets other than 0 and 1, or past the set's slot count, are ignored.
    if (m.Set < 2 && m.Index < members[m.Set].size()) members[m.Set][m.Index] = true;
  }
}

void WriteGroupSet(const AsciiSource& src, std::uint32_t set, const std::vector<bool>& members, const char* start,
                   std::string& out) {
  std::uint32_t k = 0;
  ForEachInSet(src.rig, set, [&](std::uint32_t i, const kelvo::FixtureRecord&) {
    // Members whose slot has no fixture are never visited, so they are not written.
    if (!members[i]) return;
    // Eight members go on each line, each line opened by `start`.
    if (k++ % 8 == 0) out += start;
    out += Num(i + 1) + ", ";
  });
}

void WriteAsciiGroups(const AsciiSource& src, std::string& out) {
  for (std::uint32_t g = 1; g <= kLastGroup; ++g) {
    const ObjectHandle h = src.dir.FindObject(Dir::kGroup, 0, g);
    if (h == kNoHandle) continue;
    // The vectors are sized to the slot counts, so GroupMembers' bounds check and WriteGroupSet's
    // indexing agree.
    std::vector<bool> members[2] = {std::vector<bool>(SetSlots(src.rig, 0)), std::vector<bool>(SetSlots(src.rig, 1))};
    GroupMembers(src.dir, h, members);
    out += "\n\nGROUP\t " + Num(g) + "\n";
    out += "\nTEXT\t" + StoredName(src.dir, h);
    WriteGroupSet(src, 0, members[0], "\nCHAN\t", out);
    out += "\n";
    WriteGroupSet(src, 1, members[1], "\n$$SPOT\t", out);
  }
}

// The text's line ends as the console writes them on its disk.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    // Each LF becomes CR LF: "A\nB" becomes "A\r\nB".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::optional<std::filesystem::path> CShowFiles::AsciiFilePath(bool create) const {
  if (shows_ == nullptr) return std::nullopt;
  // The root is the folder above the transfer folder.
  const std::filesystem::path root = shows_->TransferFolder().parent_path();
  // For reading, the file must already exist; its path is matched without regard to case.
  if (!create) return kelvo::FindCaseInsensitive(root, "temp\\ascii.txt");
  // An existing temp folder in any case is used; otherwise the file goes into the transfer folder
  // itself.
  std::filesystem::path folder = kelvo::FindCaseInsensitive(root, "temp").value_or(shows_->TransferFolder());
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that cannot be created gives no path, and the export fails.
  if (ec) return std::nullopt;
  return folder / "ascii.txt";
}

MessageCode CShowFiles::ExportUsittAscii() {
  if (core_.Services.Rig == nullptr || core_.Services.Directory == nullptr) return msg::Error;
  const std::optional<std::filesystem::path> path = AsciiFilePath(true);
  if (!path) return msg::Error;
  const AsciiSource src{
      core_, *core_.Services.Rig, CPatch::Of(core_).EditedRig()->Map(), *core_.Services.Directory, {}};
  std::string text;
  // The sections are appended in the file's order, with ENDDATA last.
  WriteAsciiHeader(src, text);
  WriteAsciiPatch(src, text);
  WriteAsciiDeviceDefs(src, text);
  WriteAsciiSpotPatch(src, text);
  WriteAsciiSpotXY(src, text);
  WriteAsciiCues(src, text);
  WriteAsciiLibraries(src, text);
  WriteAsciiGroups(src, text);
  text += "\n\nENDDATA\t\n";
  const std::string file = WithCrLf(text);
  // Line ends are converted only once the whole text is built, and the file is then written in a
  // single atomic write.
  return kelvo::WriteFileAtomic(*path, file.data(), file.size()) ? msg::SaveSuccessful : msg::Error;
}
