// Where shows and device types live on disk, the list of stored shows and of
// device types the show and device screens page through, and saving and
// loading whole shows.
//
// Below the root folder: shows/<n>.csv holds show n as "System.csv" and
// "ShowData.zip" (the show files and the rig files); shows/<n>.bin holds a
// warm image "warmdata.bin" (show 0: the one written at shut-down);
// devices/<name>.dev holds a device type's three files. The floppy medium
// is a folder of its own with a "Shows" folder and the device folders at
// its top.
//
// A save builds the whole show folder beside the old one and swaps it in
// only once its archive has been read back; a load unpacks the archive into
// a scratch folder, reads a whole show into a second show memory and lets
// the running show take it over only when all of it was read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/show_header.h"
#include "show_data/show_memory.h"

class CObjectDirectory;

namespace kelvo {

class CRigSetup;
class RunLengthCodec;
struct ShowHeader;

// The show CSV files in their fixed order; 15 ("Ascii.txt") is neither
// packed nor read.
constexpr std::uint32_t kShowCsvFileCount = 15;
extern const char* const kShowCsvNames[16];
constexpr std::uint32_t kCellsFile = 1;
extern const char* const kCellsBinaryName;  // the binary twin of file 1
extern const char* const kRigFileNames[9];
extern const char* const kShowZipName;
extern const char* const kWarmDataName;
extern const char* const kSystemCsvName;
// The 24 entries of ShowData.zip in their order.
std::span<const char* const> ShowArchiveNames();

// What the running console does around a load that replaces its show.
struct ShowCommitHooks {
  // Before the show memory and the rig are replaced: the engine is held and
  // every record pin given back.
  std::function<void()> before;
  // After (also when the commit failed): the rig handed to the output stage
  // when it changed, the engine's pins taken again.
  std::function<void(bool rig_changed)> after;
};

// What a save writes, taken in one go while nothing changes the show: a
// copy of the show memory and of the header. The files are written from it
// afterwards, while the output runs on.
struct ShowSaveSnapshot {
  explicit ShowSaveSnapshot(const CObjectDirectory& like) : memory(like) {}
  CStagedShow memory;
  ShowHeader header;
};

struct ShowLoadRequest {
  std::uint32_t number = 0;
  std::uint32_t part = 1;  // load_part
  // Clear the show and read the rig first (the whole-show loads).
  bool whole = true;
};

// A load under way: the show (or, for a part, a copy of the running show
// with the part merged in), its rig and its header, read beside the running
// show from a scratch folder, which goes with it.
struct ShowLoad {
  ShowLoad(const ShowLoadRequest& request, const CObjectDirectory& like);
  ~ShowLoad();
  ShowLoad(const ShowLoad&) = delete;
  ShowLoad& operator=(const ShowLoad&) = delete;

  ShowLoadRequest request;
  std::filesystem::path files;
  CStagedShow memory;
  std::unique_ptr<CRigSetup> rig;
  // The running header with the show's System.csv read over it, and the
  // show's name, for the parts that read the header.
  ShowHeader header;
  std::string name;
  // Snap 0 as the copy of the running show took it (a part load).
  std::vector<std::uint8_t> copied_snap;
};

class CShowStorage {
 public:
  static constexpr std::uint32_t kMaxShowSlots = 20;
  static constexpr std::uint32_t kLibrarySlots = 120;
  static constexpr std::uint32_t kNameSize = 33;
  // Folder modes.
  static constexpr std::int32_t kRootFolder = 1;
  static constexpr std::int32_t kShowFolder = 2;
  static constexpr std::int32_t kDeviceFolder = 3;
  // Media.
  static constexpr std::uint32_t kFloppy = 1;
  static constexpr std::uint32_t kDisk = 2;

  struct ShowSlot {
    std::string folder;
    std::string name;
  };
  struct LibrarySlot {
    std::string file;
    std::string name;
  };

  // `root` is the console's root folder, `medium` the folder that stands
  // for the floppy. dir may be null: every show operation then gives 92.
  CShowStorage(CObjectDirectory* dir, std::filesystem::path root, std::filesystem::path medium);

  void Reset();

  // ---- folders and lists ----
  // 12 or 20 show slots a page (the panel's size code 0 shows 20).
  void SetPageSizeMode(std::uint8_t code) { page_size_ = code == 0 ? 20 : 12; }
  std::uint32_t PageSize() const { return page_size_; }
  // mode 1 the root, 2 the shows folder (and show n in it unless n is -1),
  // 3 the device library; the folder is created. 57 or 92; `why` then
  // receives the folder and the reason.
  MessageCode SelectShowFolder(std::int32_t mode, std::int32_t n, std::string* why = nullptr);
  MessageCode ToggleMedium();
  // The show list back on the disk (the shut-down writes its image there).
  void UseDiskForShows() { show_medium_ = kDisk; }
  void UseDiskForLibrary() { library_medium_ = kDisk; }
  void ClearShowSlots();
  void ClearLibrarySlots();
  // Shows first+1 .. last into slots 0.. (mode 2), or the device library from
  // slot first (mode 3). 79 when the folder is empty or missing.
  MessageCode ScanList(std::int32_t first, std::int32_t count);
  bool IsSlotUsed(std::uint32_t n) const;
  // The System.csv of show n when its folder holds one whose name cannot
  // be read (the list leaves such a show out); none otherwise.
  std::optional<std::filesystem::path> UnreadableShowHeader(std::uint32_t n) const;
  // What keeps show n from loading before anything of it is read: its place
  // holds something other than a show folder, or the folder lacks System.csv
  // or ShowData.zip, or its System.csv cannot be read. None when the show
  // looks whole, and when nothing is there at all (an empty slot).
  std::optional<std::string> ShowFolderFault(std::uint32_t n) const;
  // At start: the temporary warm images of writers that died, the working
  // folders of saves that died and the empty show folders they left, and the
  // scratch folders of loads that died (a live process's stay). Only dead
  // processes leave them, so one sweep in a storage's life is enough.
  void RemoveSaveLeftovers();
  // Show n's folder is there (it may be empty); and, empty, taken away again
  // after a save into it failed.
  bool ShowFolderExists(std::uint32_t n) const;
  void RemoveEmptyShowFolder(std::uint32_t n);
  // Rejected warm images kept: warmdata.rejected (the newest), then .1 to .4.
  static constexpr int kKeptRejectedImages = 5;
  const char* SlotName(std::uint32_t n, bool from_page_start) const;
  // Whether library slot n names a device folder (its extension ".dev").
  bool IsDeviceFileSlot(std::uint32_t n) const;
  // The device type of library slot n as a run-length stream, or null;
  // `why`, when given, then names the folder, file, row and column refused.
  std::unique_ptr<RunLengthCodec> LoadLibraryDevice(std::uint32_t n, std::string* why = nullptr);
  MessageCode DeleteShow(std::uint32_t n);
  MessageCode DeleteLibraryDevice(std::uint32_t n);

  // ---- shows ----
  // Saves the directory, the rig and the header as show n named `name`. 57
  // (the show folder then holds only System.csv and ShowData.zip) or 92 with
  // the show that was there untouched; `why` then receives the file that
  // failed and the reason.
  MessageCode SaveShow(std::uint32_t n, const char* name, const CRigSetup& rig,
                       const ShowHeader& header, std::string* why = nullptr);
  // The save in its steps: room for the snapshot (null without a show
  // memory or without memory for the copy), the snapshot taken into it while
  // the show holds still (a copy, nothing more: false when it failed), and
  // the files written from it, which reads nothing of the running show but
  // the rig.
  std::unique_ptr<ShowSaveSnapshot> MakeSaveSnapshot() const;
  bool TakeSaveSnapshot(const ShowHeader& header, ShowSaveSnapshot& into) const;
  MessageCode WriteSavedShow(std::uint32_t n, const char* name, const CRigSetup& rig,
                             ShowSaveSnapshot& snapshot, std::string* why = nullptr);
  // Loads a show or a part of it; `name` receives the show name. 92 (and the
  // running show as it was) when System.csv or the archive is missing, the
  // archive is refused, the rig or a file cannot be read, or a loader fails
  // or drops a row it cannot read or place. A part is read whole on its own
  // before it is merged. `why` receives what was refused (a file and row).
  MessageCode LoadShow(const ShowLoadRequest& request, CRigSetup& rig, ShowHeader& header,
                       std::string& name, const ShowCommitHooks& hooks, std::string* why = nullptr);
  // The load in its steps, so that the running show is held still only for
  // the hand-over. BeginLoad unpacks the archive into a scratch folder and
  // makes room for the show (92 when there is no show, or `why` says what
  // failed); for a part load CopyRunningShow then copies the running show
  // while nothing changes it; ReadLoad reads the rig, the header and the
  // show or part into the load, reading nothing of the running show but the
  // rig and the header; CommitLoad hands the load over to the running show
  // between the hooks.
  MessageCode BeginLoad(const ShowLoadRequest& request, std::unique_ptr<ShowLoad>& load,
                        std::string* why = nullptr);
  MessageCode CopyRunningShow(ShowLoad& load);
  MessageCode ReadLoad(ShowLoad& load, const CRigSetup& rig, const ShowHeader& header,
                       std::string* why = nullptr);
  MessageCode CommitLoad(ShowLoad& load, CRigSetup& rig, ShowHeader& header, std::string& name,
                         const ShowCommitHooks& hooks, std::string* why = nullptr);

  // Show n's items merged into the running show, as the show screens load a
  // part: with Format 0 the warm image of shows/<n>.bin, else part `part` of
  // shows/<n>.csv. Format is 1 afterwards. 57 or 92 (and the show as it was).
  // Reached by no key: the show screens load through BeginLoad, which reads
  // the show beside the running one before taking it over.
  MessageCode LoadShowItems(std::uint32_t n, std::uint32_t part, CRigSetup& rig, ShowHeader& header,
                            std::string& name, const ShowCommitHooks& hooks, std::string* why = nullptr);

  // ---- the binary form (shows/<n>.bin) ----
  // "params" of show n with its id and the product header; the show's name
  // goes to `name` when given. 57 or 92.
  MessageCode CheckShowParams(std::uint32_t n, std::string* name = nullptr);
  // Format 0, then whether show n is a binary show.
  // Reached by no key: the start-up sets Format 0 itself.
  bool SelectBinaryShow(std::uint32_t n);
  // The serialised rig of show n's "config", null when the show's params do
  // not check or the file does not read whole.
  std::unique_ptr<RunLengthCodec> LoadConfigFile(std::uint32_t n);
  // Writes "params" (the name and the product header) and "config" of show
  // n. 57 or 92.
  MessageCode SaveConfigFile(std::uint32_t n, const char* name, const std::uint8_t* data,
                             std::uint32_t size);

  // ---- warm image ----
  // Writes warmdata.bin of shows/<n>.bin, the rig stored in the directory
  // first. 1 when written, else 92.
  MessageCode StoreWarmData(std::uint32_t n, const CRigSetup& rig);
  // Writes a packed image as show 0's warm image on the disk, whatever
  // medium the show list is on; false when it could not be written.
  bool WriteStartImage(const std::vector<std::uint8_t>& image);
  // Reads shows/<n>.bin/warmdata.bin into the directory. A rejected image
  // is moved aside (warmdata.rejected, the older ones moving on to .1 to .4)
  // so the next shut-down does not write over it; the show stays as it was.
  // 57 or 92.
  // The rig follows the image's rig object.
  MessageCode RestoreWarmData(std::uint32_t n, CRigSetup& rig, const ShowCommitHooks& hooks,
                              std::string* why = nullptr);

  // ---- copies to and from the medium and the transfer folder ----
  // {root}/Temp, where a show of the floppy medium is unpacked and packed.
  std::filesystem::path TransferFolder() const { return root_ / "Temp"; }
  // With the floppy medium: copies show n's System.csv (not for show 0) and
  // ShowData.zip from the medium into the transfer folder; the current
  // folder is the medium's show folder afterwards. 57 (at once with the
  // disk medium), 92 when a file could not be copied.
  MessageCode FetchShowFromFloppy(std::uint32_t n);
  // After a save: copies ShowData.zip and then (not for show 0) System.csv
  // from the transfer folder into show folder n of the current medium. 57,
  // or 92 when a copy failed (System.csv is then not copied).
  // Reached by no key: a save writes its files into the show folder of the
  // medium itself.
  MessageCode StoreShowFiles(std::uint32_t n);
  // warmdata.bin of show n's warm-image folder to {root}/warmdata.bin (In)
  // and back (Out). 57, 92 when the folder cannot be entered or the copy
  // failed.
  // Reached by no key, as DeleteRootWarmData: RestoreWarmData and
  // StoreWarmData read and write the image in the show's own folder.
  MessageCode CopyWarmDataIn(std::uint32_t n);
  MessageCode CopyWarmDataOut(std::uint32_t n);
  // 57 when {root}/warmdata.bin was deleted, else 92.
  MessageCode DeleteRootWarmData();
  // Deletes ShowData.zip from the transfer folder.
  void DeleteTransferZip();
  // Looks up to five times for any entry in the medium folder, waiting
  // (medium_wait, one second by default) after each look that finds none.
  // True once something is there.
  // Reached by no key: no command asks for it.
  bool WaitForFloppy();
  std::function<void()> medium_wait;

  // ---- state the screens read ----
  std::int32_t FolderMode() const { return folder_mode_; }
  const std::filesystem::path& CurrentFolder() const { return current_folder_; }
  std::uint32_t ShowCount() const { return show_count_; }
  std::uint32_t ShowMedium() const { return show_medium_; }
  std::uint32_t LibraryMedium() const { return library_medium_; }
  std::uint32_t Format() const { return format_; }
  void SetFormat(std::uint32_t f) { format_ = f; }
  // Called every tenth object a save writes (lets other threads run).
  std::function<void(std::uint32_t written)> save_progress;
  // Told, once a listing, what a list leaves out and why (the console writes
  // it on standard error); nothing is told while unset.
  std::function<void(const std::string& text)> report;

 private:
  bool leftovers_swept_ = false;

  // Moves a rejected warm image aside as the newest kept one; answers what
  // became of it (and of the oldest), to be appended to the refusal.
  static std::string KeepRejectedWarmImage(const std::filesystem::path& folder,
                                           const std::filesystem::path& image);
  std::filesystem::path ShowsFolder() const;
  std::filesystem::path DevicesFolder() const;
  std::filesystem::path ShowFolderPath(std::uint32_t n, const char* extension) const;
  // Makes show n's warm-image folder (<n>.bin) the current folder. 57 or 92.
  MessageCode EnterWarmFolder(std::uint32_t n);
  MessageCode ScanShowFolders(std::int32_t first, std::int32_t last);
  MessageCode ScanDeviceLibrary(std::int32_t first);
  // The show name in the folder's System.csv; false when there is none.
  // `fault`, when given, receives why System.csv could not be opened or
  // read, naming the file by its path (and the line it cannot read).
  bool ReadShowName(const std::filesystem::path& folder, std::string& name, std::string* fault = nullptr) const;
  MessageCode WriteShowFiles(const std::filesystem::path& folder, const char* name,
                             const CRigSetup& rig, ShowSaveSnapshot& snapshot, std::string* why);
  MessageCode TakeOverWholeShow(ShowLoad& load, CRigSetup& rig);
  MessageCode TakeOverPart(ShowLoad& load);
  MessageCode ReadShowInto(const std::filesystem::path& folder, const ShowLoadRequest& request,
                           CObjectDirectory& dir, const CRigSetup& rig, const ShowHeader& header,
                           std::string* why);

  CObjectDirectory* dir_;
  std::filesystem::path root_;
  std::filesystem::path medium_;
  std::uint32_t format_ = 1;
  std::uint32_t page_size_ = 12;
  std::uint32_t show_count_ = 0;
  ShowSlot show_slots_[kMaxShowSlots];
  std::int32_t folder_mode_ = -1;
  std::int32_t show_number_ = -1;
  std::filesystem::path current_folder_;
  bool show_list_changed_ = false;
  std::uint32_t library_medium_ = kDisk;
  std::uint32_t show_medium_ = kDisk;
  LibrarySlot library_slots_[kLibrarySlots];
  std::uint32_t library_count_ = 0;
  std::int32_t library_first_ = 0;
  bool library_list_changed_ = true;
};

}  // namespace kelvo
