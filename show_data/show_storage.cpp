/*
 * Keeps track of where shows and device types sit on disk, and pages the stored shows and device
 * types into fixed slot arrays for the screens. SelectShowFolder picks the current folder and sets
 * folder_mode_. ScanList, ToggleMedium, IsSlotUsed and SlotName all branch on that mode, so
 * nothing lists or toggles until a folder has been selected. The show list is cleared and rebuilt
 * on every scan. The device library is rebuilt only while library_list_changed_ is set, so
 * anything that changes the devices folder or its medium must set that flag. RemoveSaveLeftovers
 * sweeps away what dead saves and loads left behind, and ShowFolderFault checks a show folder
 * before anything of it is read.
 */
#include "show_data/show_storage.h"

#include <signal.h>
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
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_row_note.h"
#include "show_data/device_folder.h"
#include "show_data/run_length_codec.h"
#include "show_data/show_file_set.h"

namespace kelvo {

namespace fs = std::filesystem;
using namespace stored_show;

// The index of each name is its file number, so the order must not change; kCellsFile refers to
// entry 1.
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

namespace stored_show {

// Built once, on the first call: the first kShowCsvFileCount show names (Ascii.txt left out), then
// the binary cells file, then the rig files in their order.
const std::vector<const char*>& ArchiveNameList() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> v(kShowCsvNames, kShowCsvNames + kShowCsvFileCount);
    v.push_back(kCellsBinaryName);
    v.insert(v.end(), std::begin(kRigFileNames), std::end(kRigFileNames));
    return v;
  }();
  return names;
}

}  // namespace stored_show

namespace {

// Nine digits reach at most 999,999,999, which still fits an int32, so a show number that passes
// this test cannot overflow when it is converted and compared.
constexpr std::size_t kMaxNumberDigits = 9;

// The folder, made when missing; false, with the folder and the reason in
// `why`, when it is not there afterwards.
bool MakeFolder(const fs::path& folder, std::string* why) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::error_code is;
  if (fs::is_directory(folder, is)) return true;
  // ec is set only when creation failed; otherwise something other than a folder (a plain file,
  // say) occupies the path.
  SetWhy(why, folder.string() + ": " + (ec ? ec.message() : "not a folder"));
  return false;
}

}  // namespace

// The span points into the static vector, so it stays valid for the life of the program.
std::span<const char* const> ShowArchiveNames() { return ArchiveNameList(); }

CShowStorage::CShowStorage(CObjectDirectory* dir, fs::path root, fs::path medium)
    : dir_(dir), root_(std::move(root)), medium_(std::move(medium)) {
  Reset();
}

void CShowStorage::Reset() {
  // Format 1 is the CSV form; ShowFolderPath callers pick ".csv" for it and ".bin" otherwise.
  format_ = 1;
  library_medium_ = kDisk;
  show_medium_ = kDisk;
  // With -1 no folder is selected, so ToggleMedium gives Error and IsSlotUsed and SlotName answer
  // false and null until SelectShowFolder runs.
  folder_mode_ = -1;
  show_number_ = -1;
  current_folder_.clear();
  ClearShowSlots();
  library_first_ = 0;
}

// ---- folders ------------------------------------------------------------------

fs::path CShowStorage::ShowsFolder() const {
  // The floppy folder spells "Shows" with a capital letter, while the disk uses "shows".
  return show_medium_ == kFloppy ? medium_ / "Shows" : root_ / "shows";
}

fs::path CShowStorage::DevicesFolder() const {
  // On the floppy, device folders lie at the medium's top rather than in a folder of their own.
  return library_medium_ == kFloppy ? medium_ : root_ / "devices";
}

fs::path CShowStorage::ShowFolderPath(std::uint32_t n, const char* extension) const {
  const std::string name = Decimal(n) + extension;
  const fs::path shows = ShowsFolder();
  // Shows made elsewhere may spell the folder in another case.
  return FindCaseInsensitive(shows, name).value_or(shows / name);
}

// Any mode other than 2 or 3, root mode 1 included, selects the top folder of the current show
// medium.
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
  // Temp is always made under the disk root, whatever the medium, and a failure here is ignored.
  fs::create_directories(root_ / "Temp", ec);
  // A show number always narrows the path to that show's folder under ShowsFolder, whatever the
  // mode, with the extension chosen by format_.
  if (n >= 0) {
    path = ShowFolderPath(static_cast<std::uint32_t>(n), format_ == 1 ? ".csv" : ".bin");
    if (!MakeFolder(path, why)) return msg::Error;
  }
  // The state changes only after every folder was made, so a failure leaves the previous selection
  // in place.
  current_folder_ = path;
  folder_mode_ = mode;
  show_number_ = n;
  if (mode == kShowFolder) show_list_changed_ = true;
  if (mode == kDeviceFolder) library_list_changed_ = true;
  return msg::Done;
}

MessageCode CShowStorage::ToggleMedium() {
  if (folder_mode_ == kShowFolder) {
    // Only the medium of the list in use is toggled, and the current folder falls back to that
    // list's top folder.
    show_medium_ = show_medium_ == kFloppy ? kDisk : kFloppy;
    current_folder_ = ShowsFolder();
    return msg::Done;
  }
  if (folder_mode_ == kDeviceFolder) {
    library_medium_ = library_medium_ == kFloppy ? kDisk : kFloppy;
    current_folder_ = DevicesFolder();
    // The library is rescanned only while this flag is set; the show list needs no flag because
    // every show scan rebuilds it.
    library_list_changed_ = true;
    return msg::Done;
  }
  return msg::Error;
}

namespace {
// The process id in a temporary file's name ("<name>.tmp<pid>.<n>"), 0 when
// the name is no such file's.
long TempFileOwner(const std::string& file, const std::string& target) {
  const std::string head = target + ".tmp";
  if (file.rfind(head, 0) != 0) return 0;
  // For "warmdata.bin.tmp1234.0", strtol reads 1234 and stops at the dot; a non-digit right after
  // ".tmp" gives 0.
  return std::strtol(file.c_str() + head.size(), nullptr, 10);
}

// Signal 0 only probes whether the process exists; EPERM means it exists under another user, so it
// counts as alive.
bool ProcessAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// The process id of a scratch folder's name ("<stem>-<pid>-XXXXXX"), 0
// when the name is no such folder's.
long ScratchFolderOwner(const std::string& folder, const std::string& stem) {
  const std::string head = stem + "-";
  if (folder.rfind(head, 0) != 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(folder.c_str() + head.size(), &end, 10);
  // For "<stem>-4321-ab12Cd", end points at "-ab12Cd", seven characters, so 4321 is returned; any
  // other tail gives 0.
  return end != nullptr && *end == '-' && std::strlen(end) == 7 ? pid : 0;
}

bool IsShowFolderName(const std::string& name) {
  const std::size_t digits = name.find_first_not_of("0123456789");
  // "12.csv" gives digits 2 and passes; "abc.csv" (no leading digit), "12" (npos) and "12.csvx"
  // all fail.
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
      // pid 0 marks a name that is no temporary file; the own process's files and those of live
      // processes stay.
      if (pid != 0 && pid != ::getpid() && !ProcessAlive(pid)) fs::remove(it->path(), ec);
    }
  }
  // Scratch folders of loads that died midway.
  const fs::path temp = FindCaseInsensitive(root_, "Temp").value_or(root_ / "Temp");
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    // is_directory follows links, so the link test keeps remove_all from reaching a folder outside
    // Temp.
    if (!it->is_directory(e2) || it->is_symlink(e2)) continue;
    const long pid = ScratchFolderOwner(it->path().filename().string(), kLoadScratchStem);
    if (pid != 0 && pid != ::getpid() && !ProcessAlive(pid)) fs::remove_all(it->path(), e2);
  }
  // A missing Temp folder leaves ec set, which would otherwise end the next loop before it starts.
  ec.clear();
  // Show folders a save made and never filled, and its working folders.
  for (fs::directory_iterator it(shows, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code e2;
    if (!it->is_directory(e2) || it->is_symlink(e2)) continue;
    // A name that starts with a dot and ends in kSavingSuffix is a save's working folder and is
    // removed whole; a numbered ".csv" folder goes only when it is empty.
    if (name.size() > 8 && name[0] == '.' && name.ends_with(kSavingSuffix))
      fs::remove_all(it->path(), e2);
    else if (IsShowFolderName(name) && fs::is_empty(it->path(), e2))
      fs::remove(it->path(), e2);
  }
}

bool CShowStorage::ShowFolderExists(std::uint32_t n) const {
  std::error_code ec;
  // Always tests the CSV form of the folder, whatever format_ is.
  return fs::is_directory(ShowFolderPath(n, ".csv"), ec);
}

void CShowStorage::RemoveEmptyShowFolder(std::uint32_t n) {
  std::error_code ec;
  const fs::path folder = ShowFolderPath(n, ".csv");
  // Only an empty folder is taken away, yet the list is marked changed in either case.
  if (fs::is_directory(folder, ec) && fs::is_empty(folder, ec)) fs::remove(folder, ec);
  show_list_changed_ = true;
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
  // The column table lock is held for the whole scan; without it nothing is listed.
  if (!lock.Held()) return msg::OutOfMemory;
  if (folder_mode_ == kDeviceFolder) return ScanDeviceLibrary(first);
  // count turns into the last show number: first 20, count 12 lists shows 21 to 32.
  return ScanShowFolders(first, first + count);
}

bool CShowStorage::ReadShowName(const fs::path& folder, std::string& name, std::string* fault) const {
  const std::optional<fs::path> system = FindCaseInsensitive(folder, kSystemCsvName);
  CCsvFile f;
  // fault is filled only when System.csv exists but will not open.
  if (system && f.Open(*system, 0) == 0 && fault != nullptr) *fault = system->string() + " " + f.OpenFault();
  if (!system || !f.IsOpen()) return false;
  // A line the file cannot read: the first line (row 0) or the show's row.
  auto unread = [&](std::uint32_t row) {
    if (fault != nullptr) *fault = CsvRowNote(system->string(), row, "", kCsvLineUnreadable);
    return false;
  };
  if (f.ReadLine() == 0) return unread(0);
  // An empty first line is refused without a fault note.
  if (f.Line().Length() == 0) return false;
  // The first line is the column header; it registers the column layout that the data row is then
  // read by.
  const std::uint8_t format = CsvColumnTable().AddFormat(f.LineText());
  if (format == kNoCsvFormat) return false;
  if (f.ReadLine() == 0) return unread(1);
  CsvColumnTable().ReadString(format, csv_col::ShowName, name, f.LineText());
  // Cut to kNameSize - 1, that is 32 characters, to fit the slot's name size.
  if (name.size() > kNameSize - 1) name.resize(kNameSize - 1);
  return true;
}

std::optional<fs::path> CShowStorage::UnreadableShowHeader(std::uint32_t n) const {
  const fs::path folder = ShowFolderPath(n, ".csv");
  std::optional<fs::path> system = FindCaseInsensitive(folder, kSystemCsvName);
  std::string name;
  // A path is returned only when System.csv is present and its name still cannot be read.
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
  // symlink_status does not follow a link, so a link in the show's place reports "is not a show
  // folder".
  const fs::file_status place = fs::symlink_status(folder, ec);
  if (!fs::exists(place)) return std::nullopt;
  if (!fs::is_directory(place)) return folder.string() + " is not a show folder";
  // An empty folder counts as an empty slot, with no fault.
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
    // A link to a file is refused as well, since its status is taken without following it.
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
  // A missing or empty shows folder gives Cancelled, with the slots already cleared.
  if (ec || it == fs::directory_iterator()) return msg::Cancelled;
  for (; it != fs::directory_iterator() && show_count_ < page_size_; it.increment(ec)) {
    if (ec) break;
    const std::string entry = it->path().filename().string();
    // Hidden entries, plain files and links are skipped.
    if (entry.empty() || entry[0] == '.' || !it->is_directory(ec) || it->is_symlink(ec)) continue;
    std::size_t digits = 0;
    while (digits < entry.size() && std::isdigit(static_cast<unsigned char>(entry[digits]))) ++digits;
    if (digits > kMaxNumberDigits) continue;
    // The number is taken from the leading digits; no digits gives 0, which fails the range test
    // for any first of 0 or more.
    const std::int64_t n = digits == 0 ? 0 : std::atoll(entry.substr(0, digits).c_str());
    // With first 20 and a page of 12, "25.csv" goes to slot 4, while 33 would need slot 12 and is
    // dropped; the page test keeps the index inside the array even when last lies further on.
    if (n <= first || n > last || n - first - 1 >= page_size_) continue;
    std::string name;
    // A show whose name cannot be read is left out of the list.
    if (!ReadShowName(it->path(), name)) continue;
    ShowSlot& slot = show_slots_[n - first - 1];
    // Two folders with the same number count once, and the later one takes the slot.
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
  // The page start is stored even without a rescan, because paging only shifts the index into the
  // sorted slots.
  library_first_ = first;
  if (library_list_changed_) {
    ClearLibrarySlots();
    std::vector<std::string> links;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      const std::string entry = it->path().filename().string();
      std::string lower = entry;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // ".dev" anywhere in the lowercased name qualifies, so both "Spot.DEV" and "a.dev.old" pass.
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
      // Later entries move down one slot; with all 120 slots in use and at 5, k runs from 119 to 6
      // and the last entry falls off.
      for (std::uint32_t k = std::min(library_count_, kLibrarySlots - 1); k > at; --k)
        library_slots_[k] = library_slots_[k - 1];
      // The last extension is dropped for display: "Spot.dev" is shown as "Spot".
      std::string shown = entry.substr(0, entry.rfind('.'));
      if (shown.size() > kNameSize - 1) shown.resize(kNameSize - 1);
      library_slots_[at] = LibrarySlot{entry, shown};
      library_count_ = std::min(library_count_ + 1, kLibrarySlots);
    }
    library_list_changed_ = false;
    // Told once a rescan, with the links sorted so the text does not depend on listing order.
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
  // Show slots are indexed by n modulo the page size; library slots are indexed from the page
  // start, wrapping at kLibrarySlots.
  if (folder_mode_ == kShowFolder) return !show_slots_[n % page_size_].folder.empty();
  if (folder_mode_ == kDeviceFolder)
    return !library_slots_[(static_cast<std::uint32_t>(library_first_) + n) % kLibrarySlots].file.empty();
  return false;
}

const char* CShowStorage::SlotName(std::uint32_t n, bool from_page_start) const {
  // from_page_start adds library_first_ for the show list too.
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
  // The extension is the text between the first and second dots: "Spot.dev.old" gives "dev" and
  // passes, "a.b.dev" gives "b" and fails.
  const std::string ext = file.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
  return ::strcasecmp(ext.c_str(), "dev") == 0;
}

std::unique_ptr<RunLengthCodec> CShowStorage::LoadLibraryDevice(std::uint32_t n, std::string* why) {
  const std::string& file = library_slots_[n % kLibrarySlots].file;
  // The default reason stands when the slot is empty; ReadDeviceFolder receives it by reference
  // and may replace it. The slot number is shown counting from 1.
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
  // The folder goes last, and it stays if anything inside it stayed.
  ok = fs::remove(folder, ec) && ok;
  show_list_changed_ = true;
  return ok ? msg::Done : msg::Error;
}

MessageCode CShowStorage::DeleteLibraryDevice(std::uint32_t n) {
  const std::string& file = library_slots_[n % kLibrarySlots].file;
  if (file.empty()) return msg::Error;
  const fs::path folder = DevicesFolder() / file;
  if (!IsRealFolder(folder)) return msg::Error;
  // Only the three device files are removed before the folder; RemoveFolder gives nonzero on
  // success.
  for (const char* name : {"Steps.csv", "Parameter.csv", "Device.csv"})
    if (std::optional<fs::path> p = FindCaseInsensitive(folder, name)) RemoveFile(*p);
  library_list_changed_ = true;
  return RemoveFolder(folder) != 0 ? msg::Done : msg::Error;
}

}  // namespace kelvo
