// The CSV engine and the record loaders of the show files. The first byte
// picks the loader; the rest holds its file and, for records whose members
// follow in a second file (groups, snaps), that file behind a NUL byte.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "show_data/chase_record.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/events_list.h"
#include "show_data/group_record.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"

using namespace kelvo;

namespace {

// Caps the rows read from one file, so each input's run stays bounded however many lines it holds.
constexpr std::uint32_t kMaxRows = 2000;

// kLoaders is the count of loaders and takes the modulo in the entry point: a first byte of 8
// gives 8 % 6 = 2, the groups loader.
enum Loader : std::uint8_t { kColumns, kChasers, kGroups, kSnaps, kQlists, kEvents, kLoaders };

struct Show {
  // The members are built in declaration order, so the heap is laid over an arena that already
  // holds its 1 MiB and the directory over a heap already made.
  Show() : arena(1 << 20), heap(arena.data(), 1 << 20, 1024), dir(heap) { header.SetDefaults(); }
  std::vector<std::uint8_t> arena;
  CHandleHeap heap;
  CObjectDirectory dir;
  ShowHeader header;
};

// Every column of the file's own header, read in every way a reader may.
void ReadColumns(CCsvFile& file) {
  // An empty file has no header line and reads nothing.
  if (file.ReadLine() == 0) return;
  const std::string header = file.LineText();
  // The file's own header line is registered as the format that every read below names.
  const std::uint8_t f = CsvColumnTable().AddFormat(header.c_str());
  std::vector<std::string> names;
  std::string name;
  // The trailing comma flushes the last name, and empty names are skipped: "A,,B" gives A and B,
  // each cut to 31 characters.
  for (char c : header + ",") {
    if (c != ',') {
      name.push_back(c);
    } else if (!name.empty()) {
      names.push_back(name.substr(0, 31));
      name.clear();
    }
  }
  const CCsvColumnTable& t = CsvColumnTable();
  // Stops after kMaxRows rows, at the end of the file or at the first empty line.
  for (std::uint32_t row = 0; row < kMaxRows && file.ReadLine() != 0 && file.LineText()[0]; ++row) {
    for (const std::string& n : names) {
      std::uint8_t u8 = 0;
      std::int16_t i16 = 0;
      std::uint32_t u32 = 0;
      std::string text;
      // Every column is read as each type in turn and the results are dropped, so each read path
      // meets every cell.
      t.ReadU8(f, n.c_str(), u8, file.LineText(), 0);
      t.ReadI16(f, n.c_str(), i16, file.LineText(), 0);
      t.ReadU32(f, n.c_str(), u32, file.LineText(), 0);
      t.ReadString(f, n.c_str(), text, file.LineText());
      t.ReadTextLength(f, n.c_str(), file.LineText());
    }
  }
}

template <typename Read>
void ForEachRow(CCsvFile& file, Read read) {
  std::uint8_t f = kNoCsvFormat;
  // Stops at the first read that is not a row, at the first row the callback refuses, or after
  // kMaxRows rows.
  for (std::uint32_t row = 0; row < kMaxRows; ++row)
    if (ReadCsvRecord(file, f) != CsvRecordRead::Row || !read(f)) return;
}

void Load(Loader loader, CCsvFile& main, CCsvFile& members, Show& show) {
  // Shared by every row of one load, since the callbacks capture them by reference.
  std::uint8_t member_format = kNoCsvFormat;
  std::uint32_t number = 0;
  // One buffer serves every record; each row builds a new record over it.
  std::vector<std::uint8_t> room(SnapRecord::kFixedSize + 4096);
  switch (loader) {
    case kColumns:
      ReadColumns(main);
      break;
    case kChasers:
      ForEachRow(main, [&](std::uint8_t f) {
        ChaseRecord r(room.data(), static_cast<std::uint32_t>(room.size()));
        return r.Init(show.header) == msg::Done && r.ReadCsv(f, main.LineText(), number) == msg::Done;
      });
      break;
    case kGroups:
      ForEachRow(main, [&](std::uint8_t f) {
        GroupRecord r(room.data(), static_cast<std::uint32_t>(room.size()));
        return r.Init() == msg::Done &&
               r.ReadCsv(f, main.LineText(), members, member_format, number) == msg::Done;
      });
      break;
    case kSnaps:
      ForEachRow(main, [&](std::uint8_t f) {
        SnapRecord r(room.data(), static_cast<std::uint32_t>(room.size()));
        return r.Init(CObjectDirectory::kSnap, show.header) == msg::Done &&
               r.ReadCsv(f, main.LineText(), members, member_format, number, show.header) ==
                   msg::Done;
      });
      break;
    case kQlists: {
      QlistPresentFlags present;
      // Hostile rows may be refused; the run looks for crashes and leaks only.
      static_cast<void>(LoadQlists(show.dir, present, main, kLoadPartMerge));
      break;
    }
    case kEvents:
      static_cast<void>(LoadEvents(show.dir, main));  // as the Qlists above
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  // Built once and kept for every input, so its directory must be cleared before each input.
  static auto* show = new Show;
  const auto loader = static_cast<Loader>(data[0] % kLoaders);
  const auto parts = fuzz::SplitParts(data + 1, size - 1, 2);
  const auto& folder = fuzz::ScratchFolder("csv");
  fuzz::WriteFile(folder / "main.csv", parts[0]);
  fuzz::WriteFile(folder / "members.csv", parts[1]);

  // Without the table lock the input is skipped; the formats are reset so none left by an earlier
  // input remain.
  CsvTableLock lock;
  if (!lock.Held()) return 0;
  CsvColumnTable().ResetFormats();
  if (show->dir.Clear() != msg::Done) fuzz::Broken("the show memory clears before every input");
  CCsvFile main, members;
  // If either file fails to open, nothing is loaded.
  if (main.Open(folder / "main.csv", 0) == 0 || members.Open(folder / "members.csv", 0) == 0)
    return 0;
  Load(loader, main, members, *show);
  return 0;
}
