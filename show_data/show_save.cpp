#include "show_data/show_storage.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "show_data/chase_record.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/events_list.h"
#include "show_data/group_record.h"
#include "show_data/lpr_files.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/rig_lpr_view.h"
#include "show_data/rig_setup.h"
#include "show_data/show_archive.h"
#include "show_data/show_file_set.h"
#include "show_data/show_header.h"
#include "show_data/show_memory.h"
#include "show_data/snap_record.h"

namespace kelvo {

namespace fs = std::filesystem;
using namespace stored_show;

namespace {

// The name a show file of the save is written under.
const char* SavedFileName(std::uint32_t i) { return i == kCells ? kCellsBinaryName : kShowCsvNames[i]; }

// "<file>: <reason>", the reason being errno's text when the failed step left one.
std::string SaveFailure(const fs::path& file, int err) {
  return file.string() + ": " + (err != 0 ? std::strerror(err) : "cannot be written");
}

// The files are written when closed: the first that fails is named.
bool CloseForWriting(ShowFiles& sf, const fs::path& folder, std::string* why) {
  bool ok = true;
  for (std::uint32_t i = 0; i < kShowCsvFileCount; ++i) {
    errno = 0;
    if (sf.files[i].Close() == 0 && ok) {
      SetWhy(why, SaveFailure(folder / SavedFileName(i), errno));
      ok = false;
    }
  }
  return ok;
}

bool OpenForWriting(ShowFiles& sf, const fs::path& folder, std::string* why) {
  for (std::uint32_t i = 0; i < kShowCsvFileCount; ++i) {
    errno = 0;
    const std::uint32_t binary = i == kCells ? CCsvFile::kBinary : 0;
    if (sf.files[i].Open(folder / SavedFileName(i), CCsvFile::kWrite | binary) == 0) {
      SetWhy(why, SaveFailure(folder / SavedFileName(i), errno));
      return false;
    }
  }
  return true;
}

// Writes one object through its kind's writer. False only when it cannot be
// pinned; a writer's own failure shows when its file is closed.
bool WriteObject(CObjectDirectory& dir, ObjectHandle h, const CObjectDirectory::Entry& e,
                 ShowFiles& sf, LprFileWriter& lprs, std::uint8_t (&formats)[kShowCsvFileCount]) {
  CObjectCursor cursor(dir, h);
  std::uint8_t* bytes = cursor.Pin();
  if (bytes == nullptr) return false;
  const std::uint32_t size = e.record_size;
  const std::uint32_t n = e.number;
  // A writer fails only when its file refuses a row; the file keeps that
  // failure, and closing it refuses the save.
  switch (e.kind) {
    case CObjectDirectory::kScene: static_cast<void>(lprs.WriteLook(LprRecord(bytes, size), n)); break;
    case CObjectDirectory::kChaseStep: static_cast<void>(lprs.WriteStep(LprRecord(bytes, size), n)); break;
    case CObjectDirectory::kLibrary: static_cast<void>(lprs.WritePalette(LprRecord(bytes, size), n)); break;
    case CObjectDirectory::kEffect: static_cast<void>(lprs.WriteEffect(LprRecord(bytes, size), n)); break;
    case CObjectDirectory::kChase:
      static_cast<void>(ChaseRecord(bytes, size).WriteCsv(sf.files[kChasers], formats[kChasers], n));
      break;
    case CObjectDirectory::kSnap:
      static_cast<void>(SnapRecord(bytes, size).WriteCsv(sf.files[kSnaps], formats[kSnaps],
                                                         sf.files[kSnapEntry], formats[kSnapEntry], n));
      break;
    case CObjectDirectory::kQlist:
      static_cast<void>(QlistRecord(bytes, size).WriteCsv(sf.files[kQlists], n, formats[kQlists]));
      break;
    case CObjectDirectory::kGroup:
      static_cast<void>(GroupRecord(bytes, size).WriteCsv(sf.files[kGroups], formats[kGroups],
                                                          sf.files[kGroupEntry], formats[kGroupEntry], n));
      break;
    case CObjectDirectory::kTimedEvents:
      static_cast<void>(EventsList(bytes, size).WriteCsv(sf.files[kEvents], formats[kEvents]));
      break;
    default: break;
  }
  return true;
}

// Every loose file of a folder but the two a stored show keeps.
void DeleteLooseFiles(const fs::path& folder) {
  std::error_code ec;
  for (const char* name : ArchiveNameList()) {
    if (std::string_view(name) == kSystemCsvName) continue;
    fs::remove(folder / name, ec);
  }
}

// The archive read back must hold every file it was made of, byte for byte.
bool ArchiveMatchesFolder(const fs::path& folder) {
  std::vector<ArchiveEntry> entries;
  const auto& names = ArchiveNameList();
  if (ReadArchive(folder / kShowZipName, names, entries) != msg::Done) return false;
  std::size_t present = 0;
  std::error_code ec;
  for (const char* name : names) present += fs::is_regular_file(folder / name, ec) ? 1 : 0;
  if (entries.size() != present) return false;
  for (const ArchiveEntry& e : entries) {
    CCsvFile f;
    if (f.Open(folder / e.name, CCsvFile::kBinary) == 0) return false;
    std::string data(e.data.size() + 1, '\0');
    if (f.ReadBytes(data.data(), static_cast<std::uint32_t>(data.size())) != e.data.size() ||
        data.compare(0, e.data.size(), e.data) != 0)
      return false;
  }
  return true;
}

// Puts a finished folder in place of `target`, swapping the two at once
// where the file system can, so that a crash leaves one whole show folder.
bool SwapFolderIn(const fs::path& ready, const fs::path& target) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(target, ec))) {
    fs::rename(ready, target, ec);
    return !ec;
  }
  if (::renameat2(AT_FDCWD, ready.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    fs::remove_all(ready, ec);  // now the old show
    return true;
  }
  const fs::path old = target.string() + ".old";
  fs::remove_all(old, ec);
  fs::rename(target, old, ec);
  if (ec) return false;
  fs::rename(ready, target, ec);
  if (ec) {
    fs::rename(old, target, ec);
    return false;
  }
  fs::remove_all(old, ec);
  return true;
}

class ScratchFolder {
 public:
  explicit ScratchFolder(fs::path p) : path_(std::move(p)) {}
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

// ---- save -------------------------------------------------------------------------

MessageCode CShowStorage::WriteShowFiles(const fs::path& folder, const char* name,
                                         const CRigSetup& rig, ShowSaveSnapshot& snapshot, std::string* why) {
  CsvTableLock lock;
  if (!lock.Held()) {
    SetWhy(why, "no memory for the show file tables");
    return msg::OutOfMemory;
  }
  RigFormats().Reset();
  errno = 0;
  MessageCode rc = rig.SaveConfig(folder);
  const int rig_errno = errno;
  RigFormats().Reset();
  if (rc != msg::Done) {
    SetWhy(why, "the patch files in " + SaveFailure(folder, rig_errno));
    return msg::Error;
  }

  ShowFiles sf;
  if (!OpenForWriting(sf, folder, why)) return msg::Error;
  std::string show_name = name != nullptr ? name : "";
  // The longest text a field gives back whole.
  if (show_name.size() > kCsvTextMax) show_name.resize(kCsvTextMax);
  if (snapshot.header.Write(sf.files[kSystem], show_name.c_str()) != msg::Done) {
    SetWhy(why, SaveFailure(folder / kSystemCsvName, 0));
    return msg::Error;
  }

  CObjectDirectory& dir = snapshot.memory.Directory();
  std::vector<std::pair<ObjectHandle, CObjectDirectory::Entry>> objects;
  dir.ForEachObject([&](ObjectHandle h, const CObjectDirectory::Entry& e) {
    objects.emplace_back(h, e);
    return true;
  });
  RigLprView view(rig);
  LprFileWriter lprs(sf.Lpr(), view.FileRig());
  std::uint8_t formats[kShowCsvFileCount];
  std::fill(std::begin(formats), std::end(formats), kNoCsvFormat);
  std::uint32_t written = 0;
  for (const auto& [h, e] : objects) {
    // An object that cannot be read would go missing from the show: refuse.
    if (!WriteObject(dir, h, e, sf, lprs, formats)) {
      SetWhy(why, "object " + Decimal(e.number) + " cannot be read from the show memory");
      return msg::Error;
    }
    if (++written % 10 == 0 && save_progress) save_progress(written);
  }
  return CloseForWriting(sf, folder, why) ? msg::Done : msg::Error;
}

MessageCode CShowStorage::SaveShow(std::uint32_t n, const char* name, const CRigSetup& rig,
                                   const ShowHeader& header, std::string* why) {
  const std::unique_ptr<ShowSaveSnapshot> snapshot = MakeSaveSnapshot();
  if (!snapshot || !TakeSaveSnapshot(header, *snapshot)) {
    SetWhy(why, "no memory for the copy of the show");
    return msg::Error;
  }
  return WriteSavedShow(n, name, rig, *snapshot, why);
}

std::unique_ptr<ShowSaveSnapshot> CShowStorage::MakeSaveSnapshot() const {
  if (dir_ == nullptr) return nullptr;
  auto snapshot = std::make_unique<ShowSaveSnapshot>(*dir_);
  return snapshot->memory.Valid() ? std::move(snapshot) : nullptr;
}

bool CShowStorage::TakeSaveSnapshot(const ShowHeader& header, ShowSaveSnapshot& into) const {
  if (dir_ == nullptr || TakeOverShowMemory(*dir_, into.memory.Directory()) != msg::Done) return false;
  // The header's atomics keep it from being copied whole: its image holds
  // every field the save writes.
  std::uint8_t image[ShowHeader::kImageSize];
  header.WriteImage(image);
  into.header.ReadImage(image);
  return true;
}

MessageCode CShowStorage::WriteSavedShow(std::uint32_t n, const char* name, const CRigSetup& rig,
                                         ShowSaveSnapshot& snapshot, std::string* why) {
  const fs::path shows = ShowsFolder();
  const fs::path target = ShowFolderPath(n, ".csv");
  std::string hidden = ".";
  hidden += Decimal(n);
  hidden += kSavingSuffix;
  const fs::path work = shows / hidden;
  std::error_code ec;
  fs::create_directories(shows, ec);
  fs::remove_all(work, ec);  // what a save that died left
  auto fail = [why](const fs::path& file, int err) {
    SetWhy(why, SaveFailure(file, err));
    return msg::Error;
  };
  if (!fs::create_directory(work, ec)) return fail(work, ec.value());
  ScratchFolder cleanup(work);
  {
    // The files are packed and deleted a moment later: only what the save
    // keeps is flushed to the disk, below.
    UnsyncedWrites scratch;
    if (WriteShowFiles(work, name, rig, snapshot, why) != msg::Done) return msg::Error;
  }
  errno = 0;
  if (PackArchive(work / kShowZipName, work, ArchiveNameList()) != msg::Done) return fail(work / kShowZipName, errno);
  if (!ArchiveMatchesFolder(work)) {
    SetWhy(why, (work / kShowZipName).string() + " does not read back as the files it was made of");
    return msg::Error;
  }
  DeleteLooseFiles(work);
  for (const fs::path& p : {work / kSystemCsvName, work}) {
    errno = 0;
    if (!SyncPath(p)) return fail(p, errno);
  }
  errno = 0;
  if (!SwapFolderIn(work, target)) return fail(target, errno);
  SyncPath(shows);
  show_list_changed_ = true;
  return msg::Done;
}

}  // namespace kelvo
