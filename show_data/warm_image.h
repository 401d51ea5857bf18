// warmdata.bin: the whole show memory, written at shut-down and read at the
// next start so the show comes back with its handles unchanged.
//
// Layout (little-endian): 44-byte version header ("10.6R1", NUL-padded), the
// 2056-byte directory head, the 220-byte heap descriptor (addresses as
// offsets from the arena base), then per 512 KB slice of the arena a u32
// length and one gzip member of it, and 32 zero bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kelvo_types.h"

class CObjectDirectory;

namespace kelvo {

class CRigSetup;

constexpr std::uint32_t kWarmHeaderSize = 44;
constexpr std::uint32_t kWarmSliceSize = 524288;
constexpr std::uint32_t kWarmTrailerSize = 32;
constexpr const char* kWarmVersion = "10.6R1";

// One gzip member of n bytes (a null pointer gives an empty buffer; n =
// 0xFFFFFFFF means up to the first NUL).
std::vector<std::uint8_t> GzipToMemory(const std::uint8_t* data, std::uint32_t n);
// Decodes exactly one gzip member that fills [data, data + n) into out, at
// most `limit` bytes. False for a damaged member, a CRC or size mismatch,
// more output than the limit or bytes after the member.
bool GunzipMember(const std::uint8_t* data, std::size_t n, std::size_t limit,
                  std::vector<std::uint8_t>& out);

// What an image is made of, taken in one go while nothing changes the show
// memory: the version header, the directory head and the heap descriptor,
// and a copy of the arena with pins written as plain allocations. Packing it
// may follow on another thread.
struct WarmSnapshot {
  std::vector<std::uint8_t> head;
  std::vector<std::uint8_t> arena;
};
WarmSnapshot TakeWarmSnapshot(CObjectDirectory& dir);
// The same into `into`, whose buffers are used again: once they have the
// room (ReserveWarmSnapshot makes it, with nothing held), taking it only
// copies, so whatever holds the show still meanwhile holds it briefly.
void ReserveWarmSnapshot(const CObjectDirectory& dir, WarmSnapshot& into);
void TakeWarmSnapshot(CObjectDirectory& dir, WarmSnapshot& into);
// The image bytes of a snapshot; empty when a slice cannot be packed.
std::vector<std::uint8_t> PackWarmImage(const WarmSnapshot& snapshot);
// The image bytes of a show memory; pins are written as plain allocations.
std::vector<std::uint8_t> BuildWarmImage(CObjectDirectory& dir);
// Writes the image to `file` through a temporary name. 57, or 92.
MessageCode SaveWarmData(CObjectDirectory& dir, const std::filesystem::path& file);
// Reads and checks an image field by field into a second show memory and
// hands it to `dir` only when all of it holds, the rig it carries too: an
// image whose rig the rig's reader refuses is refused whole, as its show was
// made on that rig. 92 and `dir` (and `rig`) unchanged otherwise (why says
// what was wrong). `dir` must hold no pinned record. With `rig`, the image's
// rig replaces it when the image holds one.
MessageCode LoadWarmData(CObjectDirectory& dir, const std::filesystem::path& file,
                         std::string* why = nullptr, CRigSetup* rig = nullptr);
MessageCode LoadWarmImage(CObjectDirectory& dir, const std::vector<std::uint8_t>& image,
                          std::string* why = nullptr, CRigSetup* rig = nullptr);

}  // namespace kelvo
