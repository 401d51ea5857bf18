#include "show_data/show_storage.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/paths.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/events_list.h"
#include "show_data/lpr_files.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/rig_lpr_view.h"
#include "show_data/rig_setup.h"
#include "show_data/show_archive.h"
#include "show_data/show_file_set.h"
#include "show_data/show_header.h"
#include "show_data/show_loaders.h"
#include "show_data/show_memory.h"

namespace kelvo {

namespace fs = std::filesystem;
using namespace stored_show;

namespace {

// The CSV name first, then the binary twin of the cells file.
// False, with the file named in `why`, when a show file is missing, cannot
// be read or is refused before its rows (a byte order mark).
bool OpenForReading(ShowFiles& sf, const fs::path& folder, std::string* why) {
  for (std::uint32_t i = 0; i < kShowCsvFileCount; ++i) {
    std::optional<fs::path> p = FindCaseInsensitive(folder, kShowCsvNames[i]);
    std::uint32_t flags = 0;
    if (!p && i == kCells) {
      p = FindCaseInsensitive(folder, kCellsBinaryName);
      flags = CCsvFile::kBinary;
    }
    if (!p) {
      SetWhy(why, std::string(i == kCells ? kCellsBinaryName : kShowCsvNames[i]) + ": the file is not in " + kShowZipName);
      return false;
    }
    if (sf.files[i].Open(*p, flags) == 0) {
      SetWhy(why, p->filename().string() + ": the file cannot be read");
      return false;
    }
    if (std::string fault = CsvFileFault(sf.files[i]); !fault.empty()) {
      SetWhy(why, std::move(fault));
      return false;
    }
  }
  return true;
}

// A fresh scratch folder below `parent`, "<stem>-<pid>-XXXXXX": the start
// tells by the process id whether its owner is gone. Empty on failure.
fs::path MakeScratchFolder(const fs::path& parent, const char* stem) {
  std::error_code ec;
  fs::create_directories(parent, ec);
  std::string tmpl = (parent / (std::string(stem) + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
  return ::mkdtemp(tmpl.data()) != nullptr ? fs::path(tmpl) : fs::path();
}

bool ReadsHeader(std::uint32_t part) { return part == load_part::kAll || part == load_part::kMerge; }

MessageCode RunLoaders(ShowLoadContext& ctx, ShowFiles& sf) {
  const std::uint32_t part = ctx.part;
  auto qlists = [&] {
    const MessageCode r = LoadQlists(ctx.dir, ctx.qlists, sf.files[kQlists], part, &ctx.refused);
    if (r == msg::Done) NoteRowsAfterEnd(ctx.refused, sf.files[kQlists], kShowCsvNames[kQlists]);
    return r;
  };
  auto snaps = [&] { return LoadSnaps(ctx, sf.files[kSnaps], sf.files[kSnapEntry]); };
  auto chasers = [&] { return LoadChasers(ctx, sf.files[kChasers]); };
  auto groups = [&] { return LoadGroups(ctx, sf.files[kGroups], sf.files[kGroupEntry]); };
  auto lprs = [&] { return LoadLprs(ctx, sf.Lpr()); };
  auto events = [&] {
    CCsvFile& file = sf.files[kEvents];
    const CsvFieldWatch fields;
    const MessageCode r = LoadEvents(ctx.dir, file);
    if (r != msg::Done && fields.Tripped()) {
      // The read stops at the row whose field it could not take.
      fields.NoteOn(ctx.refused, kShowCsvNames[kEvents], file.LineRow());
    } else if (r != msg::Done) {
      ctx.refused.Note(kShowCsvNames[kEvents], file.LineRow(), "the row cannot be read");
    } else if (file.Line().Length() != 0) {
      // The list filled up before the file's rows ended.
      if (const std::uint32_t row = file.RowAhead()) ctx.refused.Note(kShowCsvNames[kEvents], row, "the events list has no room for it");
    } else {
      NoteRowsAfterEnd(ctx.refused, file, kShowCsvNames[kEvents]);
    }
    return r;
  };
  MessageCode rc = msg::Done;
  // A row left behind is a show that was not read whole.
  auto run = [&](auto loader) {
    if (rc == msg::Done) rc = loader();
    if (ctx.refused.Any()) rc = msg::Error;
  };
  switch (part) {
    case load_part::kAll:
    case load_part::kMerge:
      run(qlists), run(snaps), run(chasers), run(groups), run(lprs), run(events);
      break;
    case load_part::kScenes:
    case load_part::kLibraries:
    case load_part::kEffects:
      run(lprs);
      break;
    case load_part::kChases:
      run(chasers), run(lprs);
      break;
    case load_part::kGroups:
      run(groups);
      break;
    case load_part::kCues:
      run(qlists), run(snaps), run(lprs);
      break;
    default:
      break;
  }
  // What the show means is checked once all of it is in memory.
  if (rc == msg::Done) run([&] {
    NoteMeaningFaults(ctx);
    return msg::Done;
  });
  return rc == msg::Done ? msg::Done : msg::Error;
}

}  // namespace

// ---- load -------------------------------------------------------------------------

MessageCode CShowStorage::ReadShowInto(const fs::path& folder, const ShowLoadRequest& request,
                                       CObjectDirectory& dir, const CRigSetup& rig,
                                       const ShowHeader& header, std::string* why) {
  ShowFiles sf;
  if (!OpenForReading(sf, folder, why)) return msg::Error;
  RigLprView view(rig);
  ShowLoadContext ctx{dir, header, view.FileRig(), request.part, rig.FixtureCount(), {}, {}, {}};
  // Every CSV file of the show is held to its record's columns: a row that
  // is not is refused on its own file, by row and column, whichever reader
  // (the main files', the member rows', the bodies of palettes and effects)
  // meets it first.
  const std::pair<std::uint32_t, CsvRecordKind> kHeld[] = {
      {kChasers, kCsvChasers},       {kGroups, kCsvGroups},       {kLprs, kCsvLprs},
      {kQlists, kCsvQlists},         {kSnaps, kCsvSnaps},         {kEvents, kCsvEvents},
      {kSnapEntry, kCsvSnapEntry},   {kGroupEntry, kCsvGroupEntry}, {kLibDevices, kCsvLibDevices},
      {kLibParams, kCsvLibParams},   {kPalettes, kCsvPalettes},   {kEffects, kCsvEffects},
      {kEffCells, kCsvEffCells}};
  for (const auto& [i, kind] : kHeld) {
    sf.files[i].ReportTo(&ctx.refused);
    sf.files[i].HoldRowsTo(kind);
  }
  // The cells in their CSV form (shows of older versions) are not held to
  // their columns, but a line of them that cannot be read is refused too.
  sf.files[kCells].ReportTo(&ctx.refused);
  const MessageCode rc = RunLoaders(ctx, sf);
  sf.CloseAll();
  if (rc != msg::Done && why != nullptr) *why = ctx.refused.Any() ? ctx.refused.Text() : "the show files cannot be read";
  return rc;
}

namespace {

// The header as one copy: its image and the display options the image
// leaves out.
void CopyHeader(const ShowHeader& from, ShowHeader& to) {
  std::uint8_t image[ShowHeader::kImageSize];
  from.WriteImage(image);
  to.ReadImage(image);
  to.Display = from.Display;
}

// The record of snap 0, empty when there is none.
std::vector<std::uint8_t> SnapZero(CObjectDirectory& dir) {
  const ObjectHandle h = dir.FindObject(CObjectDirectory::kSnap, 0, 0);
  CObjectDirectory::Entry e;
  if (h == kNoHandle || !dir.ReadEntry(h, e)) return {};
  CObjectCursor cursor(dir, h);
  const std::uint8_t* record = cursor.Pin();
  return record != nullptr ? std::vector<std::uint8_t>(record, record + e.record_size) : std::vector<std::uint8_t>{};
}

// Snap 0's record written over with `snap`, which has its size.
void SetSnapZero(CObjectDirectory& dir, const std::vector<std::uint8_t>& snap) {
  const ObjectHandle h = dir.FindObject(CObjectDirectory::kSnap, 0, 0);
  CObjectDirectory::Entry e;
  if (h == kNoHandle || !dir.ReadEntry(h, e) || e.record_size != snap.size()) return;
  CObjectCursor cursor(dir, h);
  if (std::uint8_t* record = cursor.Pin()) std::memcpy(record, snap.data(), snap.size());
}

}  // namespace

ShowLoad::ShowLoad(const ShowLoadRequest& r, const CObjectDirectory& like)
    : request(r), memory(like), rig(std::make_unique<CRigSetup>()) {}

ShowLoad::~ShowLoad() {
  std::error_code ec;
  if (!files.empty()) fs::remove_all(files, ec);
}

MessageCode CShowStorage::TakeOverWholeShow(ShowLoad& load, CRigSetup& rig) {
  if (HasPinnedBlocks(dir_->Heap())) return msg::Error;
  rig.TakeConfigFrom(*load.rig);
  return TakeOverShowMemory(load.memory.Directory(), *dir_);
}

// The part was merged into a copy of the running show; the playbacks, which
// ran on meanwhile, were captured into the running show's snap 0 since: the
// copy takes that snap over unless the part brought a snap 0 of its own.
MessageCode CShowStorage::TakeOverPart(ShowLoad& load) {
  CObjectDirectory& merged = load.memory.Directory();
  if (SnapZero(merged) == load.copied_snap) SetSnapZero(merged, SnapZero(*dir_));
  return TakeOverShowMemory(merged, *dir_);
}

MessageCode CShowStorage::BeginLoad(const ShowLoadRequest& request, std::unique_ptr<ShowLoad>& load,
                                    std::string* why) {
  if (dir_ == nullptr) return msg::Error;
  auto fail = [why](const char* text) {
    if (why != nullptr) *why = text;
    return msg::Error;
  };
  if (const std::optional<std::string> fault = ShowFolderFault(request.number)) return fail(fault->c_str());
  const fs::path folder = ShowFolderPath(request.number, ".csv");
  const std::optional<fs::path> zip = FindCaseInsensitive(folder, kShowZipName);
  // No show there is no refusal: nothing to say.
  if (!zip) return msg::Error;
  auto next = std::make_unique<ShowLoad>(request, *dir_);
  next->files = MakeScratchFolder(root_ / "Temp", kLoadScratchStem);
  if (next->files.empty())
    return fail(("no scratch folder to unpack into: " + std::string(std::strerror(errno))).c_str());
  {
    // Scratch files, read and deleted in a moment: nothing to flush.
    UnsyncedWrites scratch_files;
    if (UnpackArchive(*zip, next->files, ArchiveNameList(), why) != msg::Done) return msg::Error;
  }
  if (!next->memory.Valid()) return fail("no memory to read the show into");
  load = std::move(next);
  return msg::Done;
}

MessageCode CShowStorage::CopyRunningShow(ShowLoad& load) {
  CObjectDirectory& copy = load.memory.Directory();
  // The running show's pins are the playbacks'; the copy holds none.
  if (TakeOverShowMemory(*dir_, copy) != msg::Done || copy.Heap().UnpinAll() != msg::Done) return msg::Error;
  load.copied_snap = SnapZero(copy);
  return msg::Done;
}

MessageCode CShowStorage::ReadLoad(ShowLoad& load, const CRigSetup& rig, const ShowHeader& header,
                                   std::string* why) {
  auto fail = [why](const char* text) {
    if (why != nullptr) *why = text;
    return msg::Error;
  };
  CsvTableLock lock;
  if (!lock.Held()) return msg::OutOfMemory;
  const ShowLoadRequest& request = load.request;
  RigFormats().Reset();
  LoadRefusal rig_refusal;
  if (request.whole && load.rig->LoadConfig(load.files, &rig_refusal) != msg::Done)
    return fail(rig_refusal.Any() ? rig_refusal.Text().c_str() : "the patch files cannot be read");
  RigFormats().Reset();
  // Only a lack of memory stops the copy; the rig then has none, and the
  // patch makes one before it copies the rig.
  if (request.whole) static_cast<void>(load.rig->RebuildSerialCopy());
  const CRigSetup& read_rig = request.whole ? *load.rig : rig;

  ShowHeader new_header;
  const ShowHeader* defaults = &header;
  if (ReadsHeader(request.part)) {
    CCsvFile system;
    const std::optional<fs::path> p = FindCaseInsensitive(load.files, kSystemCsvName);
    std::string new_name, fault;
    if (!p || system.Open(*p, 0) == 0) return fail("System.csv cannot be read");
    if (new_header.Read(system, new_name, &fault) != msg::Done)
      return fail(fault.empty() ? "System.csv cannot be read" : fault.c_str());
    defaults = &new_header;
    // What the running header becomes: the file read over it, as before.
    CopyHeader(header, load.header);
    CCsvFile again;
    again.Open(*p, 0);
    static_cast<void>(load.header.Read(again, load.name));  // read whole just above
  }

  // The show, or the part, is read whole on its own first: what cannot be
  // read changes nothing, not even the playbacks.
  const MessageCode rc = ReadShowInto(load.files, request, load.memory.Directory(), read_rig, *defaults, why);
  RigFormats().Reset();
  return rc;
}

MessageCode CShowStorage::CommitLoad(ShowLoad& load, CRigSetup& rig, ShowHeader& header, std::string& name,
                                     const ShowCommitHooks& hooks, std::string* why) {
  if (dir_ == nullptr) return msg::Error;
  if (hooks.before) hooks.before();
  const bool whole = load.request.whole;
  const MessageCode rc = whole ? TakeOverWholeShow(load, rig) : TakeOverPart(load);
  if (hooks.after) hooks.after(whole && rc == msg::Done);
  if (rc != msg::Done) {
    if (why != nullptr && why->empty()) *why = "the running show is in use";
    return msg::Error;
  }
  if (ReadsHeader(load.request.part)) {
    CopyHeader(load.header, header);
    name = load.name;
  }
  format_ = 1;
  return msg::Done;
}

MessageCode CShowStorage::LoadShow(const ShowLoadRequest& request, CRigSetup& rig, ShowHeader& header,
                                   std::string& name, const ShowCommitHooks& hooks, std::string* why) {
  std::unique_ptr<ShowLoad> load;
  MessageCode rc = BeginLoad(request, load, why);
  if (rc == msg::Done && !request.whole) rc = CopyRunningShow(*load);
  if (rc == msg::Done) rc = ReadLoad(*load, rig, header, why);
  if (rc != msg::Done) return rc == msg::OutOfMemory ? rc : msg::Error;
  return CommitLoad(*load, rig, header, name, hooks, why);
}

MessageCode CShowStorage::LoadShowItems(std::uint32_t n, std::uint32_t part, CRigSetup& rig,
                                        ShowHeader& header, std::string& name,
                                        const ShowCommitHooks& hooks, std::string* why) {
  if (format_ == 0) {
    const MessageCode rc = RestoreWarmData(n, rig, hooks, why);
    format_ = 1;
    return rc;
  }
  return LoadShow(ShowLoadRequest{n, part, false}, rig, header, name, hooks, why);
}

}  // namespace kelvo
