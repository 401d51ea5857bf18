// Seeds of the CSV target: show files written by the record writers, each
// behind the byte that picks its loader (the order of the target's loaders).
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/seeds/seed_registry.h"
#include "show_data/chase_record.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/events_list.h"
#include "show_data/group_record.h"
#include "show_data/qlist_record.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"

namespace kelvo::fuzz {
namespace {

// The enumerator values 0 to 5 are the selector bytes Picked puts in front of each seed, so their
// order must follow the target's loaders.
enum Loader : char { kColumns, kChasers, kGroups, kSnaps, kQlists, kEvents };

// Runs write(main, members) into two fresh files; their bytes joined.
template <typename F>
std::string Written(F write) {
  const auto& folder = ScratchFolder("seed-csv");
  // The lock is held and the column formats are reset, so each seed is written from the same fresh
  // formats the loaders start from.
  CsvTableLock lock;
  CsvColumnTable().ResetFormats();
  {
    // The inner scope ends both files once they are closed, before their bytes are read back.
    CCsvFile main, members;
    main.Open(folder / "main.csv", CCsvFile::kWrite);
    members.Open(folder / "members.csv", CCsvFile::kWrite);
    write(main, members);
    main.Close();
    members.Close();
  }
  // The main file's bytes come first and the members file's second. A writer that ignores the
  // second file still adds that file's part.
  return JoinParts({ReadFile(folder / "main.csv"), ReadFile(folder / "members.csv")});
}

std::string Chasers(const ShowHeader& header) {
  return Written([&](CCsvFile& file, CCsvFile&) {
    // The same f goes to every WriteCsv call of the three records, starting from kNoCsvFormat.
    std::uint8_t f = kNoCsvFormat;
    for (std::uint32_t n = 1; n <= 3; ++n) {
      std::vector<std::uint8_t> room(ChaseRecord::kFixedSize + 64);
      ChaseRecord r(room.data(), static_cast<std::uint32_t>(room.size()));
      MustBuild(r.Init(header), "Init");
      // Record n gets odd steps up to 3n: n=1 gives 1,3; n=2 gives 1,3,5; n=3 gives 1,3,5,7,9.
      for (std::uint8_t s = 1; s <= n * 3; s += 2) MustBuild(r.AddStep(s), "AddStep");
      // Only the second chaser is named, with a comma in the name, so the CSV writer gets a field
      // containing a comma.
      if (n == 2) MustBuild(r.Named().SetName("Wave, slow"), "SetName");
      MustBuild(r.WriteCsv(file, f, n), "WriteCsv");
    }
  });
}

std::string Groups() {
  return Written([&](CCsvFile& groups, CCsvFile& entries) {
    std::uint8_t f = kNoCsvFormat, ef = kNoCsvFormat;
    for (std::uint32_t n = 1; n <= 3; ++n) {
      std::vector<GroupMember> members;
      // Group n gets 2n members alternating 0 and 1 in the first field, with k in the second; n=2
      // gives {0,0},{1,1},{0,2},{1,3}.
      for (std::uint16_t k = 0; k < n * 2; ++k)
        members.push_back({static_cast<std::uint8_t>(k % 2), k});
      // The room allows 4 bytes per member plus 32 spare over the fixed size.
      std::vector<std::uint8_t> room(GroupRecord::kFixedSize + 4 * members.size() + 32);
      GroupRecord r(room.data(), static_cast<std::uint32_t>(room.size()));
      MustBuild(r.InitFrom(members), "InitFrom");
      if (n == 3) MustBuild(r.Named().SetName("Front"), "SetName");
      MustBuild(r.WriteCsv(groups, f, entries, ef, n), "WriteCsv");
    }
  });
}

std::string Snaps(const ShowHeader& header) {
  return Written([&](CCsvFile& snaps, CCsvFile& entries) {
    std::uint8_t f = kNoCsvFormat, ef = kNoCsvFormat;
    for (std::uint32_t n = 1; n <= 2; ++n) {
      std::vector<std::uint8_t> room(SnapRecord::kFixedSize + 64);
      SnapRecord r(room.data(), static_cast<std::uint32_t>(room.size()));
      MustBuild(r.Init(5, header), "Init");
      PotState s;
      s.Reset(header);
      s.Mode = kelvo::PlaybackKind::kLook;
      // Snap n stores a look-mode pot state at index n, with AssignmentNum 8 for the first snap
      // and 9 for the second.
      s.AssignmentNum = 7 + n;
      MustBuild(r.StorePotState(n, s, nullptr), "StorePotState");
      MustBuild(r.Named().SetName("Act"), "SetName");
      MustBuild(r.WriteCsv(snaps, f, entries, ef, n), "WriteCsv");
    }
  });
}

std::string Qlists() {
  return Written([&](CCsvFile& file, CCsvFile&) {
    std::uint8_t f = kNoCsvFormat;
    for (std::uint32_t n = 1; n <= 3; ++n) {
      std::vector<std::uint8_t> room(QlistRecord::kLoadSize);
      QlistRecord r(room.data(), static_cast<std::uint32_t>(room.size()));
      MustBuild(r.Init(), "Init");
      // List n names n+1 as its next list and n as its snap.
      r.SetNext(n + 1);
      r.SetSnap(n);
      MustBuild(r.Named().SetName("Cues"), "SetName");
      MustBuild(r.WriteCsv(file, n, f), "WriteCsv");
    }
  });
}

std::string Events() {
  return Written([&](CCsvFile& file, CCsvFile&) {
    std::vector<std::uint8_t> room(EventsList::kFixedSize);
    EventsList list(room.data(), EventsList::kFixedSize);
    MustBuild(list.Init(), "Init");
    // The five events alternate 1 and 2 in the first field, take 100 to 104 in the second, and
    // fall from 5000 to 1000 in the third, so the inserts come in descending order of the third
    // field.
    for (std::uint32_t k = 0; k < 5; ++k) MustBuild(list.Insert({1 + k % 2, 100 + k, 1000 * (5 - k)}), "Insert");
    std::uint8_t f = kNoCsvFormat;
    MustBuild(list.WriteCsv(file, f), "WriteCsv");
  });
}

std::string Picked(Loader loader, const std::string& files) {
  // The seed is one selector byte followed by the joined files.
  return std::string(1, static_cast<char>(loader)) + files;
}

}  // namespace
}  // namespace kelvo::fuzz

using namespace kelvo;

KELVO_FUZZ_SEEDS(fuzz_csv_records) {
  using namespace fuzz;
  ShowHeader header;
  header.SetDefaults();
  // Chasers and snaps are built once, because each feeds two seeds.
  const std::string chasers = Chasers(header), groups = Groups(), snaps = Snaps(header);
  seeds.Add("chasers", Picked(kChasers, chasers));
  seeds.Add("groups", Picked(kGroups, groups));
  seeds.Add("snaps", Picked(kSnaps, snaps));
  seeds.Add("qlists", Picked(kQlists, Qlists()));
  seeds.Add("events", Picked(kEvents, Events()));
  // The same bytes again under the column loader, which reads them with the generic column table.
  seeds.Add("columns-chasers", Picked(kColumns, chasers));
  seeds.Add("columns-snaps", Picked(kColumns, snaps));
  // Rows without a usable id, and snap entry rows of a snap that is not there.
  seeds.Add("chasers-without-id",
            Picked(kChasers, "Name,ChaserId,FadeTime\r\n,,5\r\n,-1,5\r\n,4294967295,5\r\n,300,5\r\n"));
  // Snap rows exist for ids 1 and 3 and one has no id. The entry rows with an empty id and with id
  // 2 have no snap to go to.
  seeds.Add("snaps-orphan-rows",
            Picked(kSnaps, JoinParts({"Name,SnapId\r\n,1\r\n,\r\n,3\r\n",
                                      "SnapId,Mode,AssignmentNum\r\n1,1,4\r\n,1,8\r\n2,1,5\r\n"
                                      "3,2,9\r\n"})));
}
