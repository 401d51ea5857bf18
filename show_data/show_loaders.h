// Loaders that turn the rows of a show's CSV files into directory objects:
// each row is read into a heap object of the kind's largest size, filtered
// by the load part, put in place of an object of the same number (kept in a
// merge, or while it is pinned) and shrunk to its size; a file's objects are
// indexed in number order once the file is read.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "platform/kelvo_types.h"
#include "show_data/csv_file.h"
#include "show_data/lpr_files.h"
#include "show_data/qlist_record.h"

class CObjectDirectory;

namespace kelvo {

struct ShowHeader;

// Load parts (what a load reads; 1 and 13 everything, 13 keeping what exists).
namespace load_part {
constexpr std::uint32_t kAll = 1;
constexpr std::uint32_t kScenes = 2;
constexpr std::uint32_t kChases = 3;
constexpr std::uint32_t kLibraries = 4;
constexpr std::uint32_t kEffects = 8;
constexpr std::uint32_t kGroups = 9;
constexpr std::uint32_t kMerge = kLoadPartMerge;
constexpr std::uint32_t kCues = 14;
}  // namespace load_part

// What the loaders of one load share.
struct ShowLoadContext {
  CObjectDirectory& dir;
  const ShowHeader& header;  // times of missing columns
  const LprFileRig& rig;
  std::uint32_t part = load_part::kAll;
  std::uint16_t fixture_count = 0;  // sizes group records
  QlistPresentFlags qlists;  // Qlists the Qlist loader inserted
  // Chases the chase loader read, whatever their number: a hand-made show
  // may number them beyond the console's 72, and their steps come with them.
  std::set<std::uint32_t> chases;
  LoadRefusal refused;  // the first row that could not be taken
};

// A main file whose rows ended at an empty line (or at its end): the first
// row after that line is one the load would lose, and is refused.
void NoteRowsAfterEnd(LoadRefusal& refused, const CCsvFile& file, const char* name);
// A row of `file` (named `name`, its row `row`) that its reader failed: what
// the file noted on it (a line it cannot read, a column of a row it holds),
// else that the line cannot be read.
void NoteFailedRow(LoadRefusal& refused, const CCsvFile& file, const char* name, std::uint32_t row);

// Each returns 57 when the rows are done, 92 when the heap is full or a file
// cannot be read. A row that cannot be read, or whose object finds no room,
// is dropped and noted in ctx.refused; the loader goes on with the next.
MessageCode LoadLprs(ShowLoadContext& ctx, const LprFileSet& files);
MessageCode LoadGroups(ShowLoadContext& ctx, CCsvFile& groups, CCsvFile& entries);
MessageCode LoadChasers(ShowLoadContext& ctx, CCsvFile& chasers);
MessageCode LoadSnaps(ShowLoadContext& ctx, CCsvFile& snaps, CCsvFile& entries);

}  // namespace kelvo
