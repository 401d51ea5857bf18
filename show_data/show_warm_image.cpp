#include "show_data/show_storage.h"

#include <string>
#include <system_error>
#include <vector>

#include "platform/paths.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/warm_image.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRejectedWarmName = "warmdata.rejected";

}  // namespace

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
