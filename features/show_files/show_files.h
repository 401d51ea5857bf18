// The show files: the show and device file screens 127..132, 159 and 160
// (loading a show whole or in parts, saving it or its USITT ASCII text,
// deleting shows and library devices, loading a device type into the patch,
// sending a show or a device to another console), the show and device
// commands behind them, and the USITT ASCII show text. The slot chosen on a
// screen is kept by the patch feature (CPatch::ChosenSlot, from 1).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "controller/console_context.h"
#include "engine/input_event.h"

namespace kelvo {
class CShowStorage;
struct ShowLoadRequest;
}

extern const ScreenKeys ShowFileScreenKeys, PartialLoadScreenKeys, DeviceLibraryScreenKeys, DeleteDeviceScreenKeys,
    UploadShowsScreenKeys, UploadDevicesScreenKeys;

class CShowFiles {
 public:
  // Without a root folder, or without an object directory, the show is kept
  // in memory only: there is no show storage.
  CShowFiles(CConsoleContext& core, const std::filesystem::path& root, const std::filesystem::path& medium);
  ~CShowFiles();
  CShowFiles(const CShowFiles&) = delete;
  CShowFiles& operator=(const CShowFiles&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CShowFiles& Of(CConsoleContext& core) { return core.Units.Get<CShowFiles>(); }
  static const CShowFiles& Of(const CConsoleContext& core) { return core.Units.Get<CShowFiles>(); }

  // The show storage; null while the show is kept in memory only.
  kelvo::CShowStorage* Shows() const { return shows_.get(); }
  // The show's name, which saves and loads pass on.
  const std::string& ShowName() const { return showName_; }
  void SetShowName(std::string name) { showName_ = std::move(name); }
  // Set while a show loads or its text is written.
  void SetLoading(bool on) { loadingFlag_ = on ? 1 : 0; }

  // ---- The screens' keys and actions ----
  // The keys of the screens (screen_keys.cpp). A number typed before a key
  // of the load, save and delete show screens is the slot, taken first.
  MessageCode TakeTypedSlotFirst(InputEvent* event);
  MessageCode ChooseSlotKey(InputEvent* event);
  MessageCode ChooseDeviceSlotKey(InputEvent* event);
  MessageCode ChooseUploadSlotKey(InputEvent* event);
  MessageCode RunWholeShowAction(InputEvent* event);
  MessageCode RunShowFileActionKey(InputEvent* event);
  // The typed slot chosen, then the screen's action.
  MessageCode RunTypedSlotAction(InputEvent* event);
  MessageCode OpenPartialLoad(InputEvent* event);
  MessageCode LeavePartialLoad(InputEvent* event);
  // ENTER on the device library: the typed slot, else the chosen device set.
  MessageCode ChooseTypedDevice(InputEvent* event);
  MessageCode LoadTypedDevice(InputEvent* event);
  MessageCode LeaveDeviceDelete(InputEvent* event);
  MessageCode LeaveUpload(InputEvent* event);
  MessageCode OpenDeviceUpload(InputEvent* event);
  MessageCode OpenShowUpload(InputEvent* event);
  MessageCode ChooseShowSlot(std::uint32_t n);
  // Slot n (from 1) of the list on show holds a show or a device type.
  bool FileSlotUsed(std::uint32_t n);
  // True, with the cause named on standard error, when something is in show
  // n's place that the list leaves out: no show folder, or one that lacks a
  // file or whose System.csv cannot be read.
  bool ReportUnreadableShow(std::uint32_t n);
  // The damaged System.csv of show n, when the show list is on show and the
  // show is there but left out of the list for it.
  std::optional<std::filesystem::path> DamagedShowFile(std::uint32_t n) const;
  MessageCode TakeTypedSlot();
  MessageCode RunShowFileAction(std::uint32_t argument);
  // Help: the keys that run the action, and the slot keys.
  std::uint16_t FileActionHelp(const InputEvent& event) const;
  std::uint16_t SlotKeyHelp(const InputEvent& event) const;
  MessageCode LoadFromShowFile(std::uint32_t argument);
  // With the "USITT ASCII" key lit the text alone is written: TEXT STORED.
  MessageCode SaveFromShowFile();
  // The USITT ASCII text read back as a new show, as a load: LOAD
  // SUCCESSFUL, or the refusal with the running show as it was.
  MessageCode ImportFromShowFile(InputEvent* event);
  MessageCode DeleteShowFiles();
  MessageCode ToggleListMedium(InputEvent* event);
  MessageCode LoadChosenDevice();
  MessageCode ToggleAutoSave(InputEvent* event);
  MessageCode LeaveFileScreen(InputEvent* event);
  MessageCode LeaveDeviceLoad(InputEvent* event);
  MessageCode UploadShowFile(InputEvent* event);
  MessageCode UploadDeviceFile(InputEvent* event);
  MessageCode UploadFolder(const std::string& folder);
  // How long an upload's report stays before the screen goes on.
  void SetUploadReportMs(std::uint32_t ms) { uploadReportMs_ = ms; }

  // ---- Show and device commands ----
  // Show n whole (part 0) or one part. 0 LOAD SUCCESSFUL or an error code.
  MessageCode LoadShow(std::uint32_t n, std::uint32_t part);
  // With Format 0: the warm image of show n's binary folder, or its rig alone.
  MessageCode LoadWarmImage(std::uint32_t n);
  MessageCode LoadBinaryRig(std::uint32_t n);
  // Show n, or library device n - 1 for kind 10. 2, 99 or the question's code.
  MessageCode DeleteShow(std::uint32_t n, std::uint32_t kind);
  MessageCode LoadDeviceType(std::uint32_t n, std::uint16_t* index);
  // 1 SAVE SUCCESSFUL or an error code.
  MessageCode SaveShow(std::uint32_t n, bool write);

  // ---- USITT ASCII show text ----
  // The show written to "temp\ascii.txt" below the root: 1 SAVE SUCCESSFUL,
  // or 92 with the old file left as it was.
  MessageCode ExportUsittAscii();
  // The show replaced by the one that file holds. The whole file is read and
  // checked, and the new rig built aside, before anything is cleared: a file
  // that is missing or refused gives 92, AsciiImportError says why, and the
  // show stays as it was. Else the result of the switch to mode 0.
  MessageCode ImportUsittAscii();
  const std::string& AsciiImportError() const { return asciiImportError_; }
  // The file; with `create` the place to write it (its folder made).
  std::optional<std::filesystem::path> AsciiFilePath(bool create) const;

 private:
  // n names a show slot of the show list (not a device, not none).
  bool IsShowSlot(std::uint32_t n) const;
  // Show n written from a copy of the show taken while the engine is held;
  // the files are written with the engine let go, so the output does not
  // stall for them. 57 or 92.
  MessageCode WriteShowFromCopy(std::uint32_t n, std::string& why);
  // A show or part read from its files while the output runs on, the engine
  // held again only to copy the running show (a part) and for the hand-over;
  // `name` receives the show's name when the load reads it. 57, or the
  // failure with the running show as it was.
  MessageCode ReadAndTakeOverShow(const kelvo::ShowLoadRequest& request, std::string& name, std::string& why);

  CConsoleContext& core_;
  std::unique_ptr<kelvo::CShowStorage> shows_;
  std::string showName_;
  std::uint8_t loadingFlag_ = 0;
  std::uint32_t uploadReportMs_ = 3000;
  std::string asciiImportError_;
};
