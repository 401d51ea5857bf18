/*
 * Reads and writes the per-kind binary files of a show folder. Each file starts with a 12-byte
 * head (id, index, text length) and the text, then holds records, each a fixed head (kind, parent,
 * number, total length, byte sum) followed by its data. Open must succeed before any record call.
 * ReadRecordHead, SkipRecord and ReadData share head_read_, so a head read on its own is used up
 * by the next skip or data read. status_ keeps the outcome of the last call, and ReadRecord copies
 * a checked record into a newly allocated directory record.
 */
#include "show_data/kind_files.h"

#include <cstring>

#include "platform/bytes.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/snap_record.h"

namespace kelvo {

// The index passed to Open selects the name here; Open refuses any index at or beyond
// kKindFileCount.
const char* const kKindFileNames[kKindFileCount] = {"config", "show",    "scenes", "chasers",
                                                    "focus",  "color",   "beam",   "effects",
                                                    "groups", "*****",   "sw",     "params"};

namespace {
constexpr std::uint32_t kFileHead = 12;
// Longest text Open keeps from a file head; the rest of the text is seeked over.
constexpr std::uint32_t kMaxText = 256;
constexpr const char* kProduct = "Kelvo";
constexpr const char* kVersion = "10.6R1";
}  // namespace

// Gives the file index for an object kind, or -1 when the kind has no file. Library types 0 to 2
// go to indexes 5 to 7, so type 1 gives 6, "beam"; any larger type falls back to 1.
std::int32_t KindFileOfObject(std::uint32_t kind, std::uint32_t library_type) {
  switch (kind) {
    case CObjectDirectory::kScene: return 2;
    case CObjectDirectory::kChaseStep:
    case CObjectDirectory::kChase: return 3;
    case CObjectDirectory::kLibrary: return library_type <= 2 ? 5 + static_cast<std::int32_t>(library_type) : 1;
    case CObjectDirectory::kSnap:
    case 6:
    case CObjectDirectory::kQlist:
    case CObjectDirectory::kTimedEvents: return 1;
    case CObjectDirectory::kGroup: return 9;
    case CObjectDirectory::kEffect: return 8;
    default: return -1;
  }
}

// Sums in 32 bits, wrapping on overflow; WriteRecord stores this value and ReadData compares
// against it.
std::uint32_t ByteSum(const std::uint8_t* data, std::uint32_t n) {
  std::uint32_t sum = 0;
  for (std::uint32_t i = 0; i < n; ++i) sum += data[i];
  return sum;
}

MessageCode CKindFile::Open(const std::filesystem::path& folder, std::uint32_t id, std::uint32_t index,
                            bool write, const std::string& text) {
  // Starts from a closed file and cleared state, with status_ at Error until every step succeeds.
  Close();
  head_read_ = false;
  text_.clear();
  status_ = msg::Error;
  if (index >= kKindFileCount) return status_;
  const std::filesystem::path path = folder / kKindFileNames[index];
  if (file_.Open(path, CCsvFile::kBinary | (write ? CCsvFile::kWrite : 0)) == 0) return status_;
  std::uint8_t head[kFileHead];
  if (write) {
    PutU32(head, id), PutU32(head + 4, index), PutU32(head + 8, static_cast<std::uint32_t>(text.size()));
    if (file_.WriteBytes(head, kFileHead) == kFileHead &&
        file_.WriteBytes(text.data(), static_cast<std::uint32_t>(text.size())) == text.size())
      status_ = msg::Done;
  } else if (file_.ReadBytes(head, kFileHead) == kFileHead && (id == kAnyKindFileId || GetU32(head) == id) && GetU32(head + 4) == index) {
    const std::uint32_t n = GetU32(head + 8);
    // A stored length of 300 keeps 256 bytes and seeks past the other 44, so the first record is
    // still reached.
    const std::uint32_t keep = std::min(n, kMaxText);
    text_.resize(keep);
    if (file_.ReadBytes(text_.data(), keep) == keep && file_.Seek(file_.Tell() + (n - keep)) != 0)
      status_ = msg::Done;
  }
  // On any failure the file goes to Discard instead of staying open.
  if (status_ != msg::Done) file_.Discard();
  return status_;
}

bool CKindFile::Close() { return file_.IsOpen() ? file_.Close() != 0 : true; }

MessageCode CKindFile::ReadRecordHead() {
  std::uint8_t head[kKindRecordHead];
  const std::uint32_t got = file_.ReadBytes(head, kKindRecordHead);
  // Zero bytes means a clean end of file; a partial head is an error.
  if (got == 0) return status_ = kEndOfFile;
  // A length below the head size is rejected so that length minus head size cannot wrap in
  // SkipRecord or ReadData.
  if (got != kKindRecordHead || GetU32(head + 12) < kKindRecordHead) return status_ = msg::Error;
  head_ = {GetU32(head), GetU32(head + 4), GetU32(head + 8), GetU32(head + 12), GetU32(head + 16)};
  head_read_ = true;
  return status_ = msg::Done;
}

MessageCode CKindFile::SkipRecord() {
  if (!head_read_ && ReadRecordHead() != msg::Done) return status_;
  head_read_ = false;
  // Computed in 64 bits so a large length cannot wrap past the 32-bit seek limit.
  const std::uint64_t to = std::uint64_t{file_.Tell()} + head_.length - kKindRecordHead;
  return status_ = to <= 0xFFFFFFFFu && file_.Seek(static_cast<std::uint32_t>(to)) != 0 ? msg::Done : msg::Error;
}

bool CKindFile::ReadData(std::vector<std::uint8_t>& out) {
  out.clear();
  if (!head_read_ && ReadRecordHead() != msg::Done) return false;
  head_read_ = false;
  const std::uint32_t n = head_.length - kKindRecordHead;
  // The size is bounded before the buffer grows. A checksum mismatch gives false but leaves the
  // data in out.
  if (n > kMaxKindRecord) return false;
  out.resize(n);
  return file_.ReadBytes(out.data(), n) == n && ByteSum(out.data(), n) == head_.sum;
}

std::vector<std::uint8_t> CKindFile::ReadData() {
  std::vector<std::uint8_t> data;
  if (!ReadData(data)) {
    status_ = msg::Error;
    data.clear();
  }
  return data;
}

ObjectHandle CKindFile::ReadRecord(CObjectDirectory& dir) {
  std::vector<std::uint8_t> data;
  // Records shorter than kFixedStart are refused, and a snap record must also carry kFixedSize at
  // byte 4.
  const bool ok = ReadData(data) && data.size() >= NamedRecord::kFixedStart &&
                  (head_.kind != CObjectDirectory::kSnap || GetU32(data.data() + 4) == SnapRecord::kFixedSize);
  ObjectHandle h = kNoHandle;
  if (ok) dir.AllocRecord(h, static_cast<std::uint32_t>(data.size()));
  std::uint8_t* record = h != kNoHandle ? dir.PinRecord(h) : nullptr;
  if (record == nullptr) {
    // h was allocated just above and is neither pinned nor indexed: freeing it cannot fail.
    if (h != kNoHandle) msg::CannotFail(dir.FreeRecord(h));
    status_ = msg::Error;
    return kNoHandle;
  }
  std::memcpy(record, data.data(), data.size());
  // The record is handed back unpinned, so the caller must pin it before reading it.
  dir.UnpinRecord(record);
  return h;
}

MessageCode CKindFile::WriteRecord(const Head& head, const std::uint8_t* data, std::uint32_t n) {
  std::uint8_t h[kKindRecordHead];
  PutU32(h, head.kind), PutU32(h + 4, head.parent), PutU32(h + 8, head.number);
  // The length field counts the head too, matching what ReadRecordHead and SkipRecord subtract.
  PutU32(h + 12, n + kKindRecordHead), PutU32(h + 16, ByteSum(data, n));
  const bool ok = file_.WriteBytes(h, kKindRecordHead) == kKindRecordHead && (n == 0 || file_.WriteBytes(data, n) == n);
  return status_ = ok ? msg::Done : msg::Error;
}

MessageCode CKindFile::WriteObjectRecord(CObjectDirectory& dir, ObjectHandle h) {
  CObjectDirectory::Entry e;
  if (!dir.ReadEntry(h, e)) return status_ = msg::Error;
  CObjectCursor c(dir, h);
  // The cursor holds the pin while the write reads from record.
  const std::uint8_t* record = c.Pin();
  if (record == nullptr) return status_ = msg::Error;
  return WriteRecord(Head{e.kind, e.parent, e.number}, record, e.record_size);
}

// Each text is written as a u32 length and its bytes, without a terminator.
MessageCode CKindFile::WriteProductHeader() {
  std::uint8_t n[4];
  bool ok = true;
  for (const char* text : {kProduct, kVersion}) {
    const auto len = static_cast<std::uint32_t>(std::strlen(text));
    PutU32(n, len);
    ok = ok && file_.WriteBytes(n, 4) == 4 && file_.WriteBytes(text, len) == len;
  }
  return status_ = ok ? msg::Done : msg::Error;
}

MessageCode CKindFile::CheckProductHeader() {
  for (const char* text : {kProduct, kVersion}) {
    const auto len = static_cast<std::uint32_t>(std::strlen(text));
    std::uint8_t n[4];
    // Eight bytes hold either product text; a stored length that differs is rejected before this
    // buffer is read into.
    char got[8] = {};
    if (file_.ReadBytes(n, 4) != 4 || GetU32(n) != len || file_.ReadBytes(got, len) != len ||
        std::memcmp(got, text, len) != 0)
      return status_ = msg::Error;
  }
  return status_ = msg::Done;
}

// Takes any stored id and returns only the first record's data; an empty vector means failure or
// an empty record.
std::vector<std::uint8_t> ReadKindRecord(const std::filesystem::path& folder, std::uint32_t index) {
  CKindFile f;
  if (f.Open(folder, kAnyKindFileId, index, false) != msg::Done) return {};
  return f.ReadData();
}

MessageCode SaveConfigFile(const std::filesystem::path& folder, const std::uint8_t* data, std::uint32_t n) {
  if (data == nullptr) return msg::Error;
  CKindFile f;
  // The config record is written under id 0 with an all-zero head, and success also needs Close to
  // succeed.
  if (f.Open(folder, 0, kKindFileConfig, true) != msg::Done ||
      f.WriteRecord(CKindFile::Head{}, data, n) != msg::Done)
    return msg::Error;
  return f.Close() ? msg::Done : msg::Error;
}

}  // namespace kelvo
