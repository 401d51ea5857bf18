// The older binary form of a show: one kind file per group of object kinds
// in the show folder, each a 12-byte head {u32 id, u32 kind file index, u32
// text length}, the text (the show's name in "params", which then carries
// the product header {u32 5, "Kelvo", u32 6, "10.6R1"}), then records of a
// 20-byte head {u32 kind (0xFFFFFFFF a plain data block), u32 parent, u32
// number, u32 length with the head, u32 byte sum of the data} and the data.
// All numbers little-endian.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/csv_file.h"

class CObjectDirectory;

namespace kelvo {

constexpr std::uint32_t kKindFileCount = 12;
extern const char* const kKindFileNames[kKindFileCount];
constexpr std::uint32_t kKindFileConfig = 0;
constexpr std::uint32_t kKindFileDevice = 10;
constexpr std::uint32_t kKindFileParams = 11;
constexpr std::uint32_t kKindRecordHead = 20;
constexpr std::uint32_t kMaxKindRecord = 1048576;
constexpr MessageCode kEndOfFile{112};  // "REACHED END OF FILE"
constexpr std::uint32_t kAnyKindFileId = 0xFFFFFFFFu;

// The kind file of an object kind (a library by its library type); -1 none.
std::int32_t KindFileOfObject(std::uint32_t kind, std::uint32_t library_type);

std::uint32_t ByteSum(const std::uint8_t* data, std::uint32_t n);

class CKindFile {
 public:
  struct Head {
    std::uint32_t kind = 0xFFFFFFFFu;
    std::uint32_t parent = 0;
    std::uint32_t number = 0xFFFFFFFFu;
    std::uint32_t length = 0;
    std::uint32_t sum = 0;
  };

  // Opens `folder`/the table's name. Writing: the head with the text;
  // reading: the head (id and index must match) and at most 256 bytes of
  // its text; kAnyKindFileId takes any id. 57 or 92 (then closed).
  MessageCode Open(const std::filesystem::path& folder, std::uint32_t id, std::uint32_t index,
                   bool write, const std::string& text = {});
  // Puts a written file in place; false when that failed.
  bool Close();
  MessageCode Status() const { return status_; }
  const std::string& Text() const { return text_; }

  MessageCode ReadRecordHead();
  // Reached by no key, as WriteObjectRecord: the binary show's files are
  // read and written a record at a time by their heads.
  MessageCode SkipRecord();
  // The record's data into a new directory object (not indexed yet); 0xFFFF
  // and status 92 for a record too long, a wrong byte sum or a snap of
  // another fixed size.
  ObjectHandle ReadRecord(CObjectDirectory& dir);
  // The record's data as bytes; empty on failure.
  std::vector<std::uint8_t> ReadData();
  MessageCode WriteRecord(const Head& head, const std::uint8_t* data, std::uint32_t n);
  MessageCode WriteObjectRecord(CObjectDirectory& dir, ObjectHandle h);
  MessageCode WriteProductHeader();
  MessageCode CheckProductHeader();

 private:
  bool ReadData(std::vector<std::uint8_t>& out);

  CCsvFile file_;
  Head head_;
  bool head_read_ = false;
  MessageCode status_ = msg::Error;
  std::string text_;
};

// The one data record of a kind file (the rig's "config"); empty when the
// file is missing, of another index, short or its sum is wrong.
std::vector<std::uint8_t> ReadKindRecord(const std::filesystem::path& folder, std::uint32_t index);
// "config": head {0, 0, 0} and one data record.
MessageCode SaveConfigFile(const std::filesystem::path& folder, const std::uint8_t* data, std::uint32_t n);

}  // namespace kelvo
