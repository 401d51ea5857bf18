/*
 * Stores a show in binary form in the folder given by ShowFolderPath(n, ".bin"). That folder holds
 * a params kind file carrying the product header and the show's name, and a config record loaded
 * through RunLengthCodec. Selecting or loading a show first opens the params file and checks its
 * product header.
 */
#include "show_data/show_storage.h"

#include <string>
#include <system_error>
#include <vector>

#include "show_data/kind_files.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kNameBufferSize = 256;

}  // namespace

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
  // format_ is set to 0 before the check, so it is 0 even when the show is refused.
  format_ = 0;
  return CheckShowParams(n) == msg::Done;
}

std::unique_ptr<RunLengthCodec> CShowStorage::LoadConfigFile(std::uint32_t n) {
  if (CheckShowParams(n) != msg::Done) return nullptr;
  const std::vector<std::uint8_t> data = ReadKindRecord(ShowFolderPath(n, ".bin"), kKindFileConfig);
  auto stream = std::make_unique<RunLengthCodec>();
  // A missing or empty config record gives null, as does a record the codec refuses.
  if (data.empty() || stream->Load(data.data(), static_cast<std::uint32_t>(data.size())) != msg::Done)
    return nullptr;
  return stream;
}

MessageCode CShowStorage::SaveConfigFile(std::uint32_t n, const char* name, const std::uint8_t* data,
                                         std::uint32_t size) {
  if (data == nullptr) return msg::Error;
  const fs::path folder = ShowFolderPath(n, ".bin");
  std::error_code ec;
  // An error here is not acted on; opening the params file in the folder then fails and reports
  // it.
  fs::create_directories(folder, ec);
  CKindFile params;
  std::string text = name != nullptr ? name : "";
  // A name longer than kNameBufferSize is cut to that many bytes.
  if (text.size() > kNameBufferSize) text.resize(kNameBufferSize);
  if (params.Open(folder, n, kKindFileParams, true, text) != msg::Done ||
      params.WriteProductHeader() != msg::Done || !params.Close())
    return msg::Error;
  return kelvo::SaveConfigFile(folder, data, size);
}

}  // namespace kelvo
