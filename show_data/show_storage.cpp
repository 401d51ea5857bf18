#include "show_data/show_storage.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/paths.h"
#include "show_data/chase_record.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_row_note.h"
#include "show_data/device_folder.h"
#include "show_data/device_library.h"
#include "show_data/events_list.h"
#include "show_data/group_record.h"
#include "show_data/kind_files.h"
#include "show_data/lpr_files.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/rig_lpr_view.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"
#include "show_data/show_archive.h"
#include "show_data/show_header.h"
#include "show_data/show_loaders.h"
#include "show_data/show_memory.h"
#include "show_data/snap_record.h"
#include "show_data/warm_image.h"

namespace kelvo {

namespace fs = std::filesystem;

const char* const kShowCsvNames[16] = {
    "System.csv",     "CellsAttributes.csv", "Chasers.csv",  "EffCells.csv",
    "Effects.csv",    "GroupEntry.csv",      "Groups.csv",   "LibDevices.csv",
    "LibParams.csv",  "LPRs.csv",            "Palettes.csv", "Qlists.csv",
    "SnapEntry.csv",  "Snaps.csv",           "Events.csv",   "Ascii.txt",
};
const char* const kCellsBinaryName = "CellsAttributes.bin";
const char* const kRigFileNames[9] = {"Address.csv", "Cells.csv",   "Config.csv",
                                      "Device.csv",  "FixtAdd.csv", "Fixture.csv",
                                      "Parameter.csv", "Sets.csv",  "Steps.csv"};
const char* const kShowZipName = "ShowData.zip";
const char* const kWarmDataName = "warmdata.bin";
const char* const kSystemCsvName = "System.csv";

namespace {

constexpr const char* kRejectedWarmName = "warmdata.rejected";
// A load unpacks its show below {root}/Temp into a folder of this stem.
constexpr const char* kLoadScratchStem = "load";
// A save writes show n into ".{n}" and this suffix, then renames it into place.
constexpr std::string_view kSavingSuffix = ".csv.saving";
constexpr std::uint32_t kNameBufferSize = 256;
constexpr std::size_t kMaxNumberDigits = 9;

enum ShowFile : std::uint32_t {
  kSystem = 0,
  kCells = 1,
  kChasers = 2,
  kEffCells = 3,
  kEffects = 4,
  kGroupEntry = 5,
  kGroups = 6,
  kLibDevices = 7,
  kLibParams = 8,
  kLprs = 9,
  kPalettes = 10,
  kQlists = 11,
  kSnapEntry = 12,
  kSnaps = 13,
  kEvents = 14,
};

const std::vector<const char*>& ArchiveNameList() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> v(kShowCsvNames, kShowCsvNames + kShowCsvFileCount);
    v.push_back(kCellsBinaryName);
    v.insert(v.end(), std::begin(kRigFileNames), std::end(kRigFileNames));
    return v;
  }();
  return names;
}

std::string Decimal(std::uint32_t n) { return std::to_string(n); }

// The show files of one save or load, closed with the object.
struct ShowFiles {
  CCsvFile files[kShowCsvFileCount];

  LprFileSet Lpr() {
    return LprFileSet{&files[kLprs],    &files[kCells],   &files[kLibDevices], &files[kLibParams],
                      &files[kPalettes], &files[kEffects], &files[kEffCells]};
  }
  bool CloseAll() {
    bool ok = true;
    for (CCsvFile& f : files) ok = f.Close() != 0 && ok;
    return ok;
  }
};

// The name a show file of the save is written under.
const char* SavedFileName(std::uint32_t i) { return i == kCells ? kCellsBinaryName : kShowCsvNames[i]; }

// "<file>: <reason>", the reason being errno's text when the failed step left one.
std::string SaveFailure(const fs::path& file, int err) {
  return file.string() + ": " + (err != 0 ? std::strerror(err) : "cannot be written");
}

void SetWhy(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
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

// The folder, made when missing; false, with the folder and the reason in
// `why`, when it is not there afterwards.
bool MakeFolder(const fs::path& folder, std::string* why) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::error_code is;
  if (fs::is_directory(folder, is)) return true;
  SetWhy(why, folder.string() + ": " + (ec ? ec.message() : "not a folder"));
  return false;
}

// A fresh scratch folder below `parent`, "<stem>-<pid>-XXXXXX": the start
// tells by the process id whether its owner is gone. Empty on failure.
fs::path MakeScratchFolder(const fs::path& parent, const char* stem) {
  std::error_code ec;
  fs::create_directories(parent, ec);
  std::string tmpl = (parent / (std::string(stem) + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
  return ::mkdtemp(tmpl.data()) != nullptr ? fs::path(tmpl) : fs::path();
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

std::span<const char* const> ShowArchiveNames() { return ArchiveNameList(); }

CShowStorage::CShowStorage(CObjectDirectory* dir, fs::path root, fs::path medium)
    : dir_(dir), root_(std::move(root)), medium_(std::move(medium)) {
  Reset();
}

void CShowStorage::Reset() {
  format_ = 1;
  library_medium_ = kDisk;
  show_medium_ = kDisk;
  folder_mode_ = -1;
  show_number_ = -1;
  current_folder_.clear();
  ClearShowSlots();
  library_first_ = 0;
}

// ---- folders ------------------------------------------------------------------

fs::path CShowStorage::ShowsFolder() const {
  return show_medium_ == kFloppy ? medium_ / "Shows" : root_ / "shows";
}

fs::path CShowStorage::DevicesFolder() const {
  return library_medium_ == kFloppy ? medium_ : root_ / "devices";
}

fs::path CShowStorage::ShowFolderPath(std::uint32_t n, const char* extension) const {
  const std::string name = Decimal(n) + extension;
  const fs::path shows = ShowsFolder();
  // Shows made elsewhere may spell the folder in another case.
  return FindCaseInsensitive(shows, name).value_or(shows / name);
}

MessageCode CShowStorage::SelectShowFolder(std::int32_t mode, std::int32_t n, std::string* why) {
  fs::path path;
  if (mode == kDeviceFolder)
    path = DevicesFolder();
  else if (mode == kShowFolder)
    path = ShowsFolder();
  else
    path = show_medium_ == kFloppy ? medium_ : root_;
  if (!MakeFolder(path, why)) return msg::Error;
  std::error_code ec;
  fs::create_directories(root_ / "Temp", ec);
  if (n >= 0) {
    path = ShowFolderPath(static_cast<std::uint32_t>(n), format_ == 1 ? ".csv" : ".bin");
    if (!MakeFolder(path, why)) return msg::Error;
  }
  current_folder_ = path;
  folder_mode_ = mode;
  show_number_ = n;
  if (mode == kShowFolder) show_list_changed_ = true;
  if (mode == kDeviceFolder) library_list_changed_ = true;
  return msg::Done;
}

MessageCode CShowStorage::ToggleMedium() {
  if (folder_mode_ == kShowFolder) {
    show_medium_ = show_medium_ == kFloppy ? kDisk : kFloppy;
    current_folder_ = ShowsFolder();
    return msg::Done;
  }
  if (folder_mode_ == kDeviceFolder) {
    library_medium_ = library_medium_ == kFloppy ? kDisk : kFloppy;
    current_folder_ = DevicesFolder();
    library_list_changed_ = true;
    return msg::Done;
  }
  return msg::Error;
}

// ---- lists ----------------------------------------------------------------------

void CShowStorage::ClearShowSlots() {
  for (ShowSlot& s : show_slots_) s = ShowSlot{};
  show_count_ = 0;
  show_list_changed_ = true;
}

void CShowStorage::ClearLibrarySlots() {
  for (LibrarySlot& s : library_slots_) s = LibrarySlot{};
  library_count_ = 0;
  library_list_changed_ = true;
}

MessageCode CShowStorage::ScanList(std::int32_t first, std::int32_t count) {
  CsvTableLock lock;
  if (!lock.Held()) return msg::OutOfMemory;
  if (folder_mode_ == kDeviceFolder) return ScanDeviceLibrary(first);
  return ScanShowFolders(first, first + count);
}

bool CShowStorage::ReadShowName(const fs::path& folder, std::string& name, std::string* fault) const {
  const std::optional<fs::path> system = FindCaseInsensitive(folder, kSystemCsvName);
  CCsvFile f;
  if (system && f.Open(*system, 0) == 0 && fault != nullptr) *fault = system->string() + " " + f.OpenFault();
  if (!system || !f.IsOpen()) return false;
  // A line the file cannot read: the first line (row 0) or the show's row.
  auto unread = [&](std::uint32_t row) {
    if (fault != nullptr) *fault = CsvRowNote(system->string(), row, "", kCsvLineUnreadable);
    return false;
  };
  if (f.ReadLine() == 0) return unread(0);
  if (f.Line().Length() == 0) return false;
  const std::uint8_t format = CsvColumnTable().AddFormat(f.LineText());
  if (format == kNoCsvFormat) return false;
  if (f.ReadLine() == 0) return unread(1);
  CsvColumnTable().ReadString(format, csv_col::ShowName, name, f.LineText());
  if (name.size() > kNameSize - 1) name.resize(kNameSize - 1);
  return true;
}

std::optional<fs::path> CShowStorage::UnreadableShowHeader(std::uint32_t n) const {
  const fs::path folder = ShowFolderPath(n, ".csv");
  std::optional<fs::path> system = FindCaseInsensitive(folder, kSystemCsvName);
  std::string name;
  if (!system || ReadShowName(folder, name)) return std::nullopt;
  return system;
}

namespace {

// The entry of a folder named `name` (case aside), whatever it is, a link
// that leads nowhere too.
std::optional<fs::path> NameInFolder(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (::strcasecmp(it->path().filename().c_str(), std::string(name).c_str()) == 0) return it->path();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CShowStorage::ShowFolderFault(std::uint32_t n) const {
  const fs::path folder = ShowFolderPath(n, ".csv");
  std::error_code ec;
  const fs::file_status place = fs::symlink_status(folder, ec);
  if (!fs::exists(place)) return std::nullopt;
  if (!fs::is_directory(place)) return folder.string() + " is not a show folder";
  if (fs::is_empty(folder, ec)) return std::nullopt;
  for (const char* file : {kSystemCsvName, kShowZipName}) {
    const std::optional<fs::path> p = FindCaseInsensitive(folder, file);
    // A name that leads nowhere (a link in a loop, a dangling link) is
    // there, yet no file.
    if (!p && NameInFolder(folder, file)) return NameInFolder(folder, file)->string() + " is no plain file";
    if (!p) {
      // A folder that cannot be listed (mode 000, say) hides what is in it.
      const fs::directory_iterator list(folder, ec);
      if (ec) return folder.string() + " cannot be read: " + ec.message();
      return (folder / file).string() + " is missing";
    }
    if (!fs::is_regular_file(fs::symlink_status(*p, ec))) return p->string() + " is no plain file";
  }
  CsvTableLock lock;
  std::string name, fault;
  if (!lock.Held() || !ReadShowName(folder, name, &fault))
    return fault.empty() ? FindCaseInsensitive(folder, kSystemCsvName)->string() + " cannot be read" : fault;
  return std::nullopt;
}

MessageCode CShowStorage::ScanShowFolders(std::int32_t first, std::int32_t last) {
  ClearShowSlots();
  std::error_code ec;
  fs::directory_iterator it(ShowsFolder(), ec);
  if (ec || it == fs::directory_iterator()) return msg::Cancelled;
  for (; it != fs::directory_iterator() && show_count_ < page_size_; it.increment(ec)) {
    if (ec) break;
    const std::string entry = it->path().filename().string();
    if (entry.empty() || entry[0] == '.' || !it->is_directory(ec) || it->is_symlink(ec)) continue;
    std::size_t digits = 0;
    while (digits < entry.size() && std::isdigit(static_cast<unsigned char>(entry[digits]))) ++digits;
    if (digits > kMaxNumberDigits) continue;
    const std::int64_t n = digits == 0 ? 0 : std::atoll(entry.substr(0, digits).c_str());
    if (n <= first || n > last || n - first - 1 >= page_size_) continue;
    std::string name;
    if (!ReadShowName(it->path(), name)) continue;
    ShowSlot& slot = show_slots_[n - first - 1];
    if (slot.folder.empty()) ++show_count_;
    slot = ShowSlot{entry, name};
  }
  show_list_changed_ = false;
  format_ = 1;
  return msg::Done;
}

MessageCode CShowStorage::ScanDeviceLibrary(std::int32_t first) {
  std::error_code ec;
  fs::directory_iterator it(DevicesFolder(), ec);
  if (ec || it == fs::directory_iterator()) return msg::Cancelled;
  library_first_ = first;
  if (library_list_changed_) {
    ClearLibrarySlots();
    std::vector<std::string> links;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      const std::string entry = it->path().filename().string();
      std::string lower = entry;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower.find(".dev") == std::string::npos) continue;
      // A device is a folder of its own: a link could name one outside the
      // root. It is left out, and the user told why.
      if (it->is_symlink(ec)) {
        links.push_back(it->path().string());
        continue;
      }
      if (!it->is_directory(ec)) continue;
      std::uint32_t at = 0;
      while (at < library_count_ && ::strcasecmp(library_slots_[at].file.c_str(), entry.c_str()) < 0) ++at;
      if (at >= kLibrarySlots) continue;
      for (std::uint32_t k = std::min(library_count_, kLibrarySlots - 1); k > at; --k)
        library_slots_[k] = library_slots_[k - 1];
      std::string shown = entry.substr(0, entry.rfind('.'));
      if (shown.size() > kNameSize - 1) shown.resize(kNameSize - 1);
      library_slots_[at] = LibrarySlot{entry, shown};
      library_count_ = std::min(library_count_ + 1, kLibrarySlots);
    }
    library_list_changed_ = false;
    if (!links.empty() && report) {
      std::sort(links.begin(), links.end());
      std::string text = "the device type list leaves out";
      for (std::size_t i = 0; i < links.size(); ++i) text += (i == 0 ? " " : ", ") + links[i];
      report(text + (links.size() == 1 ? ": it is a symbolic link" : ": they are symbolic links") +
             ", and links are not followed; put the device type's folder itself in its place");
    }
  }
  format_ = 1;
  return msg::Done;
}

bool CShowStorage::IsSlotUsed(std::uint32_t n) const {
  if (folder_mode_ == kShowFolder) return !show_slots_[n % page_size_].folder.empty();
  if (folder_mode_ == kDeviceFolder)
    return !library_slots_[(static_cast<std::uint32_t>(library_first_) + n) % kLibrarySlots].file.empty();
  return false;
}

const char* CShowStorage::SlotName(std::uint32_t n, bool from_page_start) const {
  const std::uint32_t i = n + (from_page_start ? static_cast<std::uint32_t>(library_first_) : 0);
  if (folder_mode_ == kShowFolder) return show_slots_[i % page_size_].name.c_str();
  if (folder_mode_ == kDeviceFolder) return library_slots_[i % kLibrarySlots].name.c_str();
  return nullptr;
}

bool CShowStorage::IsDeviceFileSlot(std::uint32_t n) const {
  const std::string& file = library_slots_[n % kLibrarySlots].file;
  const std::size_t dot = file.find('.');
  if (dot == std::string::npos) return false;
  const std::size_t next = file.find('.', dot + 1);
  const std::string ext = file.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
  return ::strcasecmp(ext.c_str(), "dev") == 0;
}

std::unique_ptr<RunLengthCodec> CShowStorage::LoadLibraryDevice(std::uint32_t n, std::string* why) {
  const std::string& file = library_slots_[n % kLibrarySlots].file;
  std::string reason = "the list holds no device type at " + std::to_string(n + 1);
  std::unique_ptr<RunLengthCodec> stream = file.empty() ? nullptr : ReadDeviceFolder(DevicesFolder() / file, reason);
  if (!stream && why != nullptr) *why = reason;
  return stream;
}

MessageCode CShowStorage::DeleteShow(std::uint32_t n) {
  const fs::path folder = ShowFolderPath(n, format_ == 1 ? ".csv" : ".bin");
  if (!IsRealFolder(folder)) return msg::Error;
  std::error_code ec;
  bool ok = true;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    ok = fs::remove(e.path(), ec) && ok;  // a sub-folder that is not empty stays
  ok = fs::remove(folder, ec) && ok;
  show_list_changed_ = true;
  return ok ? msg::Done : msg::Error;
}

MessageCode CShowStorage::DeleteLibraryDevice(std::uint32_t n) {
  const std::string& file = library_slots_[n % kLibrarySlots].file;
  if (file.empty()) return msg::Error;
  const fs::path folder = DevicesFolder() / file;
  if (!IsRealFolder(folder)) return msg::Error;
  for (const char* name : {"Steps.csv", "Parameter.csv", "Device.csv"})
    if (std::optional<fs::path> p = FindCaseInsensitive(folder, name)) RemoveFile(*p);
  library_list_changed_ = true;
  return RemoveFolder(folder) != 0 ? msg::Done : msg::Error;
}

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

// ---- the binary form -----------------------------------------------------------------

MessageCode CShowStorage::CheckShowParams(std::uint32_t n, std::string* name) {
  if (dir_ == nullptr) return msg::Error;
  CKindFile params;
  if (params.Open(ShowFolderPath(n, ".bin"), n, kKindFileParams, false) != msg::Done ||
      params.CheckProductHeader() != msg::Done)
    return msg::Error;
  if (name != nullptr) *name = params.Text();
  return msg::Done;
}

bool CShowStorage::SelectBinaryShow(std::uint32_t n) {
  format_ = 0;
  return CheckShowParams(n) == msg::Done;
}

std::unique_ptr<RunLengthCodec> CShowStorage::LoadConfigFile(std::uint32_t n) {
  if (CheckShowParams(n) != msg::Done) return nullptr;
  const std::vector<std::uint8_t> data = ReadKindRecord(ShowFolderPath(n, ".bin"), kKindFileConfig);
  auto stream = std::make_unique<RunLengthCodec>();
  if (data.empty() || stream->Load(data.data(), static_cast<std::uint32_t>(data.size())) != msg::Done)
    return nullptr;
  return stream;
}

MessageCode CShowStorage::SaveConfigFile(std::uint32_t n, const char* name, const std::uint8_t* data,
                                         std::uint32_t size) {
  if (data == nullptr) return msg::Error;
  const fs::path folder = ShowFolderPath(n, ".bin");
  std::error_code ec;
  fs::create_directories(folder, ec);
  CKindFile params;
  std::string text = name != nullptr ? name : "";
  if (text.size() > kNameBufferSize) text.resize(kNameBufferSize);
  if (params.Open(folder, n, kKindFileParams, true, text) != msg::Done ||
      params.WriteProductHeader() != msg::Done || !params.Close())
    return msg::Error;
  return kelvo::SaveConfigFile(folder, data, size);
}

// ---- warm image ---------------------------------------------------------------------

MessageCode CShowStorage::StoreWarmData(std::uint32_t n, const CRigSetup& rig) {
  if (dir_ == nullptr) return msg::Error;
  const fs::path folder = ShowFolderPath(n, ".bin");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return msg::Error;
  // The rig goes into the image as its serialised object.
  if (rig.SerialCopy() != nullptr && rig.StoreInDirectory(*dir_) != msg::Done) return msg::Error;
  return SaveWarmData(*dir_, folder / kWarmDataName) == msg::Done ? msg::SaveSuccessful : msg::Error;
}

bool CShowStorage::WriteStartImage(const std::vector<std::uint8_t>& image) {
  const fs::path shows = root_ / "shows";
  const fs::path folder = FindCaseInsensitive(shows, "0.bin").value_or(shows / "0.bin");
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path file = FindCaseInsensitive(folder, kWarmDataName).value_or(folder / kWarmDataName);
  return WriteFileAtomic(file, image.data(), image.size());
}

namespace {
// The process id in a temporary file's name ("<name>.tmp<pid>.<n>"), 0 when
// the name is no such file's.
long TempFileOwner(const std::string& file, const std::string& target) {
  const std::string head = target + ".tmp";
  if (file.rfind(head, 0) != 0) return 0;
  return std::strtol(file.c_str() + head.size(), nullptr, 10);
}

bool ProcessAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// The process id of a scratch folder's name ("<stem>-<pid>-XXXXXX"), 0
// when the name is no such folder's.
long ScratchFolderOwner(const std::string& folder, const std::string& stem) {
  const std::string head = stem + "-";
  if (folder.rfind(head, 0) != 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(folder.c_str() + head.size(), &end, 10);
  return end != nullptr && *end == '-' && std::strlen(end) == 7 ? pid : 0;
}

bool IsShowFolderName(const std::string& name) {
  const std::size_t digits = name.find_first_not_of("0123456789");
  return digits != 0 && digits != std::string::npos && name.compare(digits, std::string::npos, ".csv") == 0;
}
}  // namespace

void CShowStorage::RemoveSaveLeftovers() {
  if (leftovers_swept_) return;
  leftovers_swept_ = true;
  std::error_code ec;
  const fs::path shows = root_ / "shows";
  // Warm images whose writer died before it renamed them.
  if (const std::optional<fs::path> warm = FindCaseInsensitive(shows, "0.bin")) {
    for (fs::directory_iterator it(*warm, ec), end; !ec && it != end; it.increment(ec)) {
      const long pid = TempFileOwner(it->path().filename().string(), kWarmDataName);
      if (pid != 0 && pid != ::getpid() && !ProcessAlive(pid)) fs::remove(it->path(), ec);
    }
  }
  // Scratch folders of loads that died midway.
  const fs::path temp = FindCaseInsensitive(root_, "Temp").value_or(root_ / "Temp");
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!it->is_directory(e2) || it->is_symlink(e2)) continue;
    const long pid = ScratchFolderOwner(it->path().filename().string(), kLoadScratchStem);
    if (pid != 0 && pid != ::getpid() && !ProcessAlive(pid)) fs::remove_all(it->path(), e2);
  }
  ec.clear();
  // Show folders a save made and never filled, and its working folders.
  for (fs::directory_iterator it(shows, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code e2;
    if (!it->is_directory(e2) || it->is_symlink(e2)) continue;
    if (name.size() > 8 && name[0] == '.' && name.ends_with(kSavingSuffix))
      fs::remove_all(it->path(), e2);
    else if (IsShowFolderName(name) && fs::is_empty(it->path(), e2))
      fs::remove(it->path(), e2);
  }
}

bool CShowStorage::ShowFolderExists(std::uint32_t n) const {
  std::error_code ec;
  return fs::is_directory(ShowFolderPath(n, ".csv"), ec);
}

void CShowStorage::RemoveEmptyShowFolder(std::uint32_t n) {
  std::error_code ec;
  const fs::path folder = ShowFolderPath(n, ".csv");
  if (fs::is_directory(folder, ec) && fs::is_empty(folder, ec)) fs::remove(folder, ec);
  show_list_changed_ = true;
}

// Rejected images are kept newest first: warmdata.rejected, then .1 to .4,
// the oldest. A new one moves the others one name on; with all five names
// taken the oldest goes, and `why` says so. A name that holds anything but a
// plain file is not ours: it is passed over and left as it is.
std::string CShowStorage::KeepRejectedWarmImage(const fs::path& folder, const fs::path& image) {
  std::vector<fs::path> names;
  for (int i = 0; i < kKeptRejectedImages; ++i) {
    const fs::path p = i == 0 ? folder / kRejectedWarmName
                              : folder / (std::string(kRejectedWarmName) + "." + std::to_string(i));
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (!fs::exists(st) || fs::is_regular_file(st)) names.push_back(p);
  }
  if (names.empty()) return "; it could not be kept aside: no free name for it";
  std::error_code ec;
  std::size_t free = 0;
  while (free < names.size() && fs::exists(fs::symlink_status(names[free], ec))) ++free;
  std::string said;
  if (free == names.size()) {
    free = names.size() - 1;
    if (!fs::remove(names[free], ec) || ec)
      return "; it could not be kept aside: " + names[free].filename().string() + " cannot be removed";
    said = "; the oldest rejected image, " + names[free].filename().string() + ", was dropped";
  }
  for (std::size_t i = free; i > 0; --i) {
    fs::rename(names[i - 1], names[i], ec);
    if (ec) return said + "; it could not be kept aside: " + ec.message();
  }
  fs::rename(image, names[0], ec);
  if (ec) return said + "; it could not be kept aside: " + ec.message();
  return "; it is kept as " + names[0].filename().string() + said;
}

MessageCode CShowStorage::RestoreWarmData(std::uint32_t n, CRigSetup& rig, const ShowCommitHooks& hooks,
                                          std::string* why) {
  if (dir_ == nullptr) return msg::Error;
  const fs::path folder = ShowFolderPath(n, ".bin");
  const std::optional<fs::path> file = FindCaseInsensitive(folder, kWarmDataName);
  if (!file) return msg::Error;
  if (hooks.before) hooks.before();
  // The image's rig comes with it, or the image is refused whole.
  MessageCode rc = LoadWarmData(*dir_, *file, why, &rig);
  const bool rig_changed = rc == msg::Done && dir_->FindObject(CRigSetup::kObjectKind, 0, 0) != kNoHandle;
  if (hooks.after) hooks.after(rig_changed);
  if (rc != msg::Done) {
    // Kept for a look, and out of the way of the next shut-down's image.
    const std::string kept = KeepRejectedWarmImage(folder, *file);
    if (why != nullptr) *why += kept;
    return msg::Error;
  }
  format_ = 1;
  return msg::Done;
}

}  // namespace kelvo
