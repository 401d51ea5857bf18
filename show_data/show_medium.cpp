// Copies between the floppy medium (a folder), the transfer folder and the
// root folder. Every copy reads a regular file of bounded size and writes
// it under a temporary name renamed into place, so a failed copy leaves the
// target as it was.
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/paths.h"
#include "show_data/csv_file.h"
#include "show_data/show_storage.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {
bool CopyShowFile(const fs::path& from_folder, const char* name, const fs::path& to_folder) {
  // Media written elsewhere may spell the names in another case.
  const auto source = FindCaseInsensitive(from_folder, name);
  std::string bytes;
  if (!source || ReadRegularFile(*source, kMaxShowFileBytes, bytes) != ReadFileStatus::Ok)
    return false;
  return WriteFileAtomic(to_folder / name, bytes.data(), bytes.size());
}
}  // namespace

MessageCode CShowStorage::FetchShowFromFloppy(std::uint32_t n) {
  if (show_medium_ != kFloppy) return msg::Done;
  if (SelectShowFolder(kShowFolder, static_cast<std::int32_t>(n)) != msg::Done) return msg::Error;
  const fs::path transfer = TransferFolder();
  if (n != 0 && !CopyShowFile(current_folder_, kSystemCsvName, transfer)) return msg::Error;
  // A missing archive is told here rather than left for the load to find.
  return CopyShowFile(current_folder_, kShowZipName, transfer) ? msg::Done : msg::Error;
}

MessageCode CShowStorage::StoreShowFiles(std::uint32_t n) {
  if (SelectShowFolder(kShowFolder, static_cast<std::int32_t>(n)) != msg::Done) return msg::Error;
  const fs::path transfer = TransferFolder();
  if (!CopyShowFile(transfer, kShowZipName, current_folder_)) return msg::Error;
  if (n != 0 && !CopyShowFile(transfer, kSystemCsvName, current_folder_)) return msg::Error;
  return msg::Done;
}

MessageCode CShowStorage::EnterWarmFolder(std::uint32_t n) {
  const fs::path folder = ShowFolderPath(n, ".bin");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return msg::Error;
  current_folder_ = folder;
  folder_mode_ = kShowFolder;
  show_number_ = static_cast<std::int32_t>(n);
  return msg::Done;
}

MessageCode CShowStorage::CopyWarmDataIn(std::uint32_t n) {
  if (EnterWarmFolder(n) != msg::Done) return msg::Error;
  const fs::path show = current_folder_;
  if (SelectShowFolder(kRootFolder, -1) != msg::Done) return msg::Error;
  return CopyShowFile(show, kWarmDataName, root_) ? msg::Done : msg::Error;
}

MessageCode CShowStorage::CopyWarmDataOut(std::uint32_t n) {
  if (EnterWarmFolder(n) != msg::Done) return msg::Error;
  return CopyShowFile(root_, kWarmDataName, current_folder_) ? msg::Done : msg::Error;
}

MessageCode CShowStorage::DeleteRootWarmData() {
  std::error_code ec;
  return fs::remove(root_ / kWarmDataName, ec) ? msg::Done : msg::Error;
}

bool CShowStorage::WaitForFloppy() {
  for (int look = 0; look < 5; ++look) {
    std::error_code ec;
    std::filesystem::directory_iterator it(medium_, ec);
    if (!ec && it != std::filesystem::directory_iterator()) return true;
    if (medium_wait)
      medium_wait();
    else
      std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  return false;
}

void CShowStorage::DeleteTransferZip() {
  std::error_code ec;
  fs::remove(TransferFolder() / kShowZipName, ec);
}

}  // namespace kelvo
