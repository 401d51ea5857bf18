/*
 * Builds and reads the warm image through zlib's raw deflate, writing and checking the gzip header
 * and trailer by hand. Saving takes a snapshot (a zeroed head holding the version text, directory
 * head and heap descriptor, plus a copy of the arena with pins lowered), then packs each arena
 * slice as a u32 length and one gzip member, followed by a zero trailer. Loading reads the file
 * under a size cap and checks the version. It inflates every slice into a staged show memory,
 * reads the descriptor and rebases, then reads the directory head. The show memory, its meaning
 * and any rig are then checked, and only then is the stage handed over to `dir`.
 */
#include "show_data/warm_image.h"

#include <zlib.h>

#include <cstring>

#include "platform/bytes.h"
#include "platform/paths.h"
#include "show_data/csv_file.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_meaning.h"
#include "show_data/show_memory.h"

namespace kelvo {

namespace {

// A fixed gzip header: magic, method 8 (deflate), no flags, a zero time, and an OS byte; no name
// or extra field follows.
constexpr std::uint8_t kGzipHead[10] = {0x1F, 0x8B, 0x08, 0x00, 0, 0, 0, 0, 0x00, 0x0B};
// The output chunk each deflate pass fills; a member larger than this is collected over several
// passes.
constexpr std::uint32_t kDeflateWindow = 131072;
// The offset of the first slice length: the version header, then the directory head, then the heap
// descriptor (44 + 2056 + 220 = 2320 with the sizes the layout gives).
constexpr std::uint32_t kSlicesStart =
    kWarmHeaderSize + CObjectDirectory::kHeadSize + CHandleHeap::kDescriptorSize;
// A slice deflates to little more than itself even when nothing repeats.
constexpr std::uint32_t kMaxMember = kWarmSliceSize + kWarmSliceSize / 8 + 1024;

// Grows the buffer by four bytes and writes v into them through PutU32, so the u32 fields of the
// image share one byte order.
void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  const std::size_t at = out.size();
  out.resize(at + 4);
  PutU32(out.data() + at, v);
}

// Skips a gzip header at data; the offset of the deflate data, or 0.
std::size_t GzipHeaderLength(const std::uint8_t* data, std::size_t n) {
  // Input shorter than a bare header, wrong magic, a method other than 8, or any of the reserved
  // flag bits 0xE0 all give 0; a valid result is never below 10.
  if (n < 10 || data[0] != 0x1F || data[1] != 0x8B || data[2] != 8 || (data[3] & 0xE0) != 0) return 0;
  const std::uint8_t flags = data[3];
  std::size_t at = 10;
  // FEXTRA: a two-byte length, then that many bytes; the n - at check keeps the length read inside
  // the buffer.
  if (flags & 0x04) {
    if (n - at < 2) return 0;
    at += 2 + GetU16(data + at);
  }
  // FNAME (0x08) and FCOMMENT (0x10) are NUL-ended strings; each is skipped together with its NUL.
  for (std::uint8_t text : {std::uint8_t{0x08}, std::uint8_t{0x10}}) {
    if ((flags & text) == 0) continue;
    while (at < n && data[at] != 0) ++at;
    ++at;
  }
  // FHCRC: the two-byte header CRC is skipped, not checked.
  if (flags & 0x02) at += 2;
  // A header that reaches or passes the end leaves no deflate data and gives 0; with flags 0 the
  // result is 10.
  return at < n ? at : 0;
}

// The arena as written: pinned blocks as plain allocations.
void CopyArenaWithoutPins(const CHandleHeap& heap, std::vector<std::uint8_t>& arena) {
  // Copies the whole arena, then walks the blocks from BlockAreaStart using the u32 size at offset
  // 4 of each. The u16 at offset 2 is capped at 1, so a pinned block is stored as a plain
  // allocation. The walk stops at a size below kMinBlock, which also keeps a zero size from
  // looping forever.
  arena.assign(heap.ArenaBase(), heap.ArenaBase() + heap.ArenaSize());
  for (std::uint32_t off = heap.BlockAreaStart(); off + 8 <= arena.size();) {
    const std::uint32_t size = GetU32(arena.data() + off + 4);
    if (size < CHandleHeap::kMinBlock) break;
    if (GetU16(arena.data() + off + 2) > 1) PutU16(arena.data() + off + 2, 1);
    off += size;
  }
}

}  // namespace

// An empty result is the failure sign: deflate could not start or did not finish.
std::vector<std::uint8_t> GzipToMemory(const std::uint8_t* data, std::uint32_t n) {
  std::vector<std::uint8_t> out;
  if (data == nullptr) return out;
  // 0xFFFFFFFF asks for the length up to the first NUL, so the data must be NUL-terminated in that
  // case.
  if (n == 0xFFFFFFFFu) n = static_cast<std::uint32_t>(std::strlen(reinterpret_cast<const char*>(data)));
  out.assign(kGzipHead, kGzipHead + sizeof kGzipHead);
  z_stream z{};
  // windowBits -15 gives raw deflate without a zlib wrapper, since the gzip header and trailer are
  // written here.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = n;
  std::vector<std::uint8_t> window(kDeflateWindow);
  int rc;
  // With Z_FINISH, deflate returns Z_OK while the window filled up before the end and Z_STREAM_END
  // once everything is out; each pass appends only the bytes it produced.
  do {
    z.next_out = window.data();
    z.avail_out = kDeflateWindow;
    rc = deflate(&z, Z_FINISH);
    out.insert(out.end(), window.data(), window.data() + (kDeflateWindow - z.avail_out));
  } while (rc == Z_OK);
  deflateEnd(&z);
  // Any result other than Z_STREAM_END discards the partial output.
  if (rc != Z_STREAM_END) return {};
  // The gzip trailer: the CRC-32 of the input, then its length.
  AppendU32(out, static_cast<std::uint32_t>(crc32(0, data, n)));
  AppendU32(out, n);
  return out;
}

bool GunzipMember(const std::uint8_t* data, std::size_t n, std::size_t limit,
                  std::vector<std::uint8_t>& out) {
  out.clear();
  const std::size_t start = GzipHeaderLength(data, n);
  // After the header, at least the 8-byte trailer must remain.
  if (start == 0 || n - start < 8) return false;
  out.resize(limit);
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(data + start);
  // The trailer is left out of the input, so a stream that ends early leaves avail_in above zero
  // and is refused below; this is how bytes after the member are caught.
  z.avail_in = static_cast<uInt>(n - start - 8);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(limit);
  // One call into a buffer of `limit` bytes: output that would exceed it cannot reach
  // Z_STREAM_END, so it fails.
  const int rc = inflate(&z, Z_FINISH);
  const std::size_t produced = limit - z.avail_out;
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) return false;
  out.resize(produced);
  const std::uint8_t* trailer = data + n - 8;
  // The stored CRC and length must both match what was actually inflated.
  return GetU32(trailer) == static_cast<std::uint32_t>(crc32(0, out.data(), static_cast<uInt>(produced))) &&
         GetU32(trailer + 4) == static_cast<std::uint32_t>(produced);
}

// Sizes the buffers ahead so that a later TakeWarmSnapshot copies into capacity already held,
// without allocating.
void ReserveWarmSnapshot(const CObjectDirectory& dir, WarmSnapshot& into) {
  into.head.resize(kSlicesStart);
  into.arena.resize(dir.Heap().ArenaSize());
}

void TakeWarmSnapshot(CObjectDirectory& dir, WarmSnapshot& into) {
  const CHandleHeap& heap = dir.Heap();
  // Zero-filling first leaves the version text NUL-padded to 44 bytes; the directory head and
  // descriptor then go at their fixed offsets.
  into.head.assign(kSlicesStart, 0);
  std::memcpy(into.head.data(), kWarmVersion, std::strlen(kWarmVersion));
  dir.WriteHead(into.head.data() + kWarmHeaderSize);
  heap.WriteDescriptor(into.head.data() + kWarmHeaderSize + CObjectDirectory::kHeadSize);
  CopyArenaWithoutPins(heap, into.arena);
}

WarmSnapshot TakeWarmSnapshot(CObjectDirectory& dir) {
  WarmSnapshot s;
  TakeWarmSnapshot(dir, s);
  return s;
}

std::vector<std::uint8_t> PackWarmImage(const WarmSnapshot& snapshot) {
  // Only an arena of whole slices can be packed; otherwise the result is empty.
  if (snapshot.arena.size() % kWarmSliceSize != 0) return {};
  std::vector<std::uint8_t> image = snapshot.head;
  for (std::size_t at = 0; at < snapshot.arena.size(); at += kWarmSliceSize) {
    const std::vector<std::uint8_t> member = GzipToMemory(snapshot.arena.data() + at, kWarmSliceSize);
    if (member.empty()) return {};
    AppendU32(image, static_cast<std::uint32_t>(member.size()));
    image.insert(image.end(), member.begin(), member.end());
  }
  // The trailer is 32 zero bytes; the loader checks only its length.
  image.resize(image.size() + kWarmTrailerSize, 0);
  return image;
}

std::vector<std::uint8_t> BuildWarmImage(CObjectDirectory& dir) { return PackWarmImage(TakeWarmSnapshot(dir)); }

MessageCode SaveWarmData(CObjectDirectory& dir, const std::filesystem::path& file) {
  // Refuses an unsliceable arena before any building is done.
  if (dir.Heap().ArenaSize() % kWarmSliceSize != 0) return msg::Error;
  const std::vector<std::uint8_t> image = BuildWarmImage(dir);
  if (image.empty()) return msg::Error;
  return WriteFileAtomic(file, image.data(), image.size()) ? msg::Done : msg::Error;
}

MessageCode LoadWarmImage(CObjectDirectory& dir, const std::vector<std::uint8_t>& image, std::string* why,
                          CRigSetup* rig) {
  auto fail = [why](const char* text) {
    if (why != nullptr) *why = text;
    return msg::Error;
  };
  const std::uint32_t arena_size = dir.Heap().ArenaSize();
  // A zero arena would take no slices and still pass, so it is refused together with a partial
  // slice.
  if (arena_size == 0 || arena_size % kWarmSliceSize != 0) return fail("show memory not sliceable");
  // The smallest image that can pass: head and trailer with no slices between them.
  if (image.size() < kSlicesStart + kWarmTrailerSize) return fail("image too short");
  const char* version = reinterpret_cast<const char*>(image.data());
  // The version text must end within the 44 bytes, which also keeps strcmp inside the header.
  if (::strnlen(version, kWarmHeaderSize) == kWarmHeaderSize || std::strcmp(version, kWarmVersion) != 0)
    return fail("other version");
  // Everything is loaded into the stage; `dir` is touched only by TakeOverShowMemory at the end.
  CStagedShow stage(dir);
  if (!stage.Valid()) return fail("no room for the image");
  std::size_t at = kSlicesStart;
  std::vector<std::uint8_t> slice;
  for (std::uint32_t s = 0; s < arena_size / kWarmSliceSize; ++s) {
    // There must be room for the length field and for the trailer after it.
    if (image.size() - at < 4 + kWarmTrailerSize) return fail("image cut short");
    const std::uint32_t length = GetU32(image.data() + at);
    at += 4;
    // After the previous check this subtraction cannot wrap. kMaxMember is 524288 + 65536 + 1024 =
    // 590848.
    if (length > kMaxMember || length > image.size() - at - kWarmTrailerSize) return fail("slice length wrong");
    // Each slice must inflate to exactly one full slice.
    if (!GunzipMember(image.data() + at, length, kWarmSliceSize, slice) || slice.size() != kWarmSliceSize)
      return fail("slice damaged");
    std::memcpy(stage.Arena() + std::size_t{s} * kWarmSliceSize, slice.data(), kWarmSliceSize);
    at += length;
  }
  if (image.size() - at != kWarmTrailerSize) return fail("bytes after the slices");
  std::uint32_t base = 0;
  // The descriptor stores addresses as offsets; Rebase then fixes them to the stage's arena and
  // refuses a handle outside it.
  if (stage.Heap().ReadDescriptor(image.data() + kWarmHeaderSize + CObjectDirectory::kHeadSize, base) != msg::Done)
    return fail("heap descriptor does not fit");
  if (stage.Heap().Rebase(base) != msg::Done) return fail("handle outside the arena");
  // The directory head is read only after the heap is rebased, so its handles resolve in the
  // stage.
  if (stage.Directory().ReadHead(image.data() + kWarmHeaderSize) != msg::Done)
    return fail("directory head names no handle");
  if (!CheckShowMemory(stage.Directory(), why)) return msg::Error;
  // Its show is held to what a show means, as a show folder's load holds it.
  if (!CheckShowMeaning(stage.Directory(), why)) return msg::Error;
  // The show was made on the rig the image holds: a rig the console would
  // not take (its files would not load back) refuses the image.
  const bool has_rig = stage.Directory().FindObject(CRigSetup::kObjectKind, 0, 0) != kNoHandle;
  // Read only when the stage holds a rig object; without one, `rig` is left as it is.
  CRigSetup image_rig;
  LoadRefusal refused;
  if (has_rig && image_rig.LoadFromDirectory(stage.Directory(), false, &refused) != msg::Done) {
    if (why != nullptr) *why = refused.Any() ? "its rig is refused: " + refused.Text() : "its rig cannot be read";
    return msg::Error;
  }
  // Pins are cleared before the handover.
  static_cast<void>(stage.Heap().UnpinAll());  // the heap's descriptor was read and checked just above
  // Of all steps only this one changes `dir`, and the rig is copied only after it succeeds.
  if (TakeOverShowMemory(stage.Directory(), dir) != msg::Done) return fail("show in use");
  if (has_rig && rig != nullptr) rig->TakeConfigFrom(image_rig);
  return msg::Done;
}

MessageCode LoadWarmData(CObjectDirectory& dir, const std::filesystem::path& file, std::string* why,
                         CRigSetup* rig) {
  // The largest image eight incompressible slices can give.
  const std::uintmax_t cap = kSlicesStart + 8ull * (4 + kMaxMember) + kWarmTrailerSize;
  std::string bytes;
  // With the layout's sizes the cap is 2320 + 8 × 590852 + 32 = 4729168 bytes; a larger file is
  // reported as too long.
  const ReadFileStatus status = ReadRegularFile(file, cap, bytes);
  if (status != ReadFileStatus::Ok) {
    if (why != nullptr)
      *why = status == ReadFileStatus::Missing      ? "no image"
             : status == ReadFileStatus::TooLarge   ? "image too long"
             : status == ReadFileStatus::NotRegular ? "image is no plain file"
                                                    : "image cannot be read";
    return msg::Error;
  }
  const std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
  return LoadWarmImage(dir, image, why, rig);
}

}  // namespace kelvo
