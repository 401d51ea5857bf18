// Loaders that turn the rows of a show's CSV files into directory objects:
// each row is read into a heap object of the kind's largest size, filtered
// by the load part, put in place of an object of the same number (kept in a
// merge, or while it is pinned) and shrunk to its size; a file's objects are
// indexed in number order once the file is read.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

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
  // Where each object the load read came from (its first row), also one a
  // merge passed over for the running show's: what the show's meaning
  // refuses is refused on that row.
  struct Read {
    const char* file;
    std::uint32_t row;
    std::uint32_t order;  // the rows in the order they were read
  };
  std::unordered_map<std::uint64_t, Read> read = {};
};

// A main file whose rows ended at an empty line (or at its end): the first
// row after that line is one the load would lose, and is refused.
void NoteRowsAfterEnd(LoadRefusal& refused, const CCsvFile& file, const char* name);
// A row of `file` (named `name`, its row `row`) that its reader failed: what
// the file noted on it (a line it cannot read, a column of a row it holds),
// else that the line cannot be read.
void NoteFailedRow(LoadRefusal& refused, const CCsvFile& file, const char* name, std::uint32_t row);

// Once the loaders have run: the first row (in reading order) whose object
// lacks its owner, as the show's meaning checks find it, is refused. The
// owner counts only when the show's files hold it: a step or a cue whose
// chase or Qlist has no row is refused also where a merge or a part would
// give it the running show's.
void NoteMeaningFaults(ShowLoadContext& ctx);

// Each returns 57 when the rows are done, 92 when the heap is full or a file
// cannot be read. A row that cannot be read, or whose object finds no room,
// is dropped and noted in ctx.refused; the loader goes on with the next.
MessageCode LoadLprs(ShowLoadContext& ctx, const LprFileSet& files);
MessageCode LoadGroups(ShowLoadContext& ctx, CCsvFile& groups, CCsvFile& entries);
MessageCode LoadChasers(ShowLoadContext& ctx, CCsvFile& chasers);
MessageCode LoadSnaps(ShowLoadContext& ctx, CCsvFile& snaps, CCsvFile& entries);

}  // namespace kelvo
