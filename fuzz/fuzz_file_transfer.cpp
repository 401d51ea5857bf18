// File-transfer datagrams from two hosts to a receiver that is on: whatever
// arrives, nothing lands outside the show and device folders, no show or
// device folder is made without a file in it, and at most the file being
// received is left under its receiving name.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/file_transfer.h"
#include "fuzz/fuzz_support.h"

using namespace kelvo;
namespace fs = std::filesystem;

namespace {

void CheckFolder(const fs::path& base) {
  std::size_t receiving = 0;
  for (const auto& kind : fs::directory_iterator(base)) {
    const std::string name = kind.path().filename().string();
    if (!kind.is_directory() || kind.is_symlink() || (name != "shows" && name != "devices"))
      fuzz::Broken("only the show and device folders are made");
    for (const auto& entry : fs::directory_iterator(kind.path())) {
      if (entry.is_regular_file() && entry.path().filename().string().ends_with(".receiving")) {
        ++receiving;
        continue;
      }
      if (!entry.is_directory() || fs::is_empty(entry.path()))
        fuzz::Broken("a show or device folder holds a received file");
      for (const auto& file : fs::directory_iterator(entry.path()))
        if (!file.is_regular_file()) fuzz::Broken("only files are received");
    }
  }
  if (receiving > 1) fuzz::Broken("one file is received at a time");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  const fs::path& base = fuzz::EmptyScratchFolder("file-transfer");
  FileTransferConfig config;
  config.bind_address = "127.0.0.1";
  config.listen_port = 0;
  config.receive_enabled = true;
  config.base = base;
  config.max_file_bytes = 8192;
  {
    // Not started: its answers go nowhere.
    CFileTransfer receiver(config);
    UdpPeer hosts[2];
    hosts[0].ipv4 = 0x0A000001;
    hosts[0].port = 3091;
    hosts[1].ipv4 = 0x0A000002;
    hosts[1].port = 3091;
    for (const std::string_view d : fuzz::SplitDatagrams(data, size)) {
      if (d.empty()) continue;
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(d.data());
      receiver.OnDatagram(bytes + 1, d.size() - 1, hosts[bytes[0] & 1]);
    }
    CheckFolder(base);
  }
  // A receiver that ends leaves nothing half-received.
  for (const auto& e : fs::recursive_directory_iterator(base))
    if (e.path().filename().string().ends_with(".receiving"))
      fuzz::Broken("a receiver that ends removes its receiving file");
  return 0;
}
