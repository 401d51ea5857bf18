// The warm image is the show memory's bytes as they stand, under one version
// text. A record whose layout changes (a field added, moved or widened) makes
// an image that an older console would read as garbage, and an older image
// garbage for this one, while both still carry the same version. So the bytes
// of a fixed show of every record kind are recorded beside the version they
// were made under: a change of layout must come with a new version.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "show_data/tests/show_builder.h"
#include "show_data/warm_image.h"

namespace kelvo {
namespace {

// FNV-1a over the bytes.
std::uint64_t Fingerprint(const std::vector<std::uint8_t>& bytes, std::size_t from, std::uint64_t h) {
  for (std::size_t i = from; i < bytes.size(); ++i) {
    h ^= bytes[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

// The image's bytes after the version text of one show of every record kind.
std::uint64_t ReferenceShowFingerprint() {
  CRigSetup live;
  CRigSetup rig{live, true};
  ShowHeader header;
  test::ShowMemory show;
  if (!test::PatchRig(rig, 4, 2)) return 0;
  RigLprView view(rig);
  CObjectDirectory& dir = show.dir;
  using namespace test;
  const std::uint8_t steps[] = {1, 2};
  const GroupMember members[] = {{0, 2}, {1, 0}, {0, 1}};
  const EventEntry events[] = {{1, 5, 300}, {2, 10010, 100}};
  const bool built = AddLook(dir, view, 0, 5, 1, "Opening") != kNoHandle &&
                     AddLook(dir, view, 0, cue::Number(1, 1, 0), 2, nullptr) != kNoHandle &&
                     AddLook(dir, view, 1, 30001, 3, "Step") != kNoHandle &&
                     AddLook(dir, view, 2, 10005, 4, "Warm") != kNoHandle &&
                     AddLook(dir, view, 4, 50, 5, "Circle") != kNoHandle &&
                     AddChase(dir, header, 3, steps, "Chase") != kNoHandle &&
                     AddSnap(dir, header, 1, "Snap one") != kNoHandle &&
                     AddSnap(dir, header, cue::Number(1, 1, 0), nullptr) != kNoHandle &&
                     AddQlist(dir, 1, "Act 1") != kNoHandle &&
                     AddGroup(dir, 1, members, "Front") != kNoHandle && AddEvents(dir, events) != kNoHandle;
  if (!built) return 0;
  const WarmSnapshot image = TakeWarmSnapshot(dir);
  return Fingerprint(image.arena, 0, Fingerprint(image.head, kWarmHeaderSize, 0xcbf29ce484222325ull));
}

TEST(WarmImageLayout, RecordLayoutsChangeOnlyWithTheImageVersion) {
  // The version the recorded bytes were made under, and those bytes.
  constexpr const char* kRecordedVersion = "10.6R1";
  constexpr std::uint64_t kRecordedFingerprint = 0x3d56833545f9791dull;

  const std::uint64_t now = ReferenceShowFingerprint();
  ASSERT_NE(now, 0u) << "the reference show could not be built";
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(now));
  if (std::string(kWarmVersion) == kRecordedVersion) {
    EXPECT_EQ(now, kRecordedFingerprint)
        << "the warm image's bytes changed under the same version \"" << kWarmVersion
        << "\": a record's layout changed. Give the image a new kWarmVersion, then record it here with "
        << hex << ".";
  } else {
    ADD_FAILURE() << "the warm image has a new version \"" << kWarmVersion
                  << "\": record it here as kRecordedVersion with " << hex << ".";
  }
}

}  // namespace
}  // namespace kelvo
