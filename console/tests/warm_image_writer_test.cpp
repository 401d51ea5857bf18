#include "console/warm_image_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A writer on a manual clock whose images are an arena slice of one byte
// value, taken unless the console is busy.
struct WriterRig {
  WriterRig()
      : writer({&clock,
                [this](kelvo::WarmSnapshot& s) {
                  if (busy) return false;
                  s.head.assign(8, 0);
                  s.arena.assign(kelvo::kWarmSliceSize, content);
                  return true;
                },
                [this](const std::vector<std::uint8_t>& image) {
                  images.push_back(image);
                  return !failing;
                }}) {}

  kelvo::ManualClock clock{1000};
  std::uint8_t content = 1;
  bool busy = false;
  bool failing = false;
  std::vector<std::vector<std::uint8_t>> images;
  CWarmImageWriter writer;
};

constexpr std::uint32_t kQuiet = CWarmImageWriter::kQuietMs;

TEST(WarmImageWriter, WritesOnceTheShowWasQuietForAWhile) {
  WriterRig r;
  EXPECT_FALSE(r.writer.Check()) << "nothing changed";
  r.writer.NoteChange();
  r.clock.Advance(kQuiet - 1);
  EXPECT_FALSE(r.writer.Check());
  r.writer.NoteChange();  // a change restarts the quiet time
  r.clock.Advance(kQuiet - 1);
  EXPECT_FALSE(r.writer.Check());
  r.clock.Advance(1);
  EXPECT_TRUE(r.writer.Check());
  ASSERT_EQ(r.images.size(), 1u);
  r.clock.Advance(kQuiet);
  EXPECT_FALSE(r.writer.Check()) << "written once per change";
  EXPECT_EQ(r.writer.ImagesWritten(), 1u);
}

TEST(WarmImageWriter, ChangesWithoutAPauseAreWrittenAfterTheLongestWait) {
  WriterRig r;
  std::uint32_t waited = 0;
  for (; waited < CWarmImageWriter::kLongestWaitMs; waited += kQuiet / 2) {
    r.writer.NoteChange();
    r.content = static_cast<std::uint8_t>(waited / 100);
    r.clock.Advance(kQuiet / 2);
    if (r.writer.Check()) break;
  }
  EXPECT_EQ(r.images.size(), 1u);
  EXPECT_GE(waited + kQuiet / 2, CWarmImageWriter::kLongestWaitMs);
}

TEST(WarmImageWriter, ABusyConsoleOrAFailedWriteIsTriedAgainAndTheSameImageIsNotRewritten) {
  WriterRig r;
  r.busy = true;
  r.writer.NoteChange();
  r.clock.Advance(kQuiet);
  EXPECT_FALSE(r.writer.Check());
  EXPECT_TRUE(r.images.empty());
  r.busy = false;
  r.failing = true;
  r.clock.Advance(kQuiet);
  EXPECT_FALSE(r.writer.Check());
  EXPECT_EQ(r.images.size(), 1u);
  r.failing = false;
  r.clock.Advance(kQuiet);
  EXPECT_TRUE(r.writer.Check());
  EXPECT_EQ(r.images.size(), 2u);
  // A change that leaves the show as it was writes nothing.
  r.writer.NoteChange();
  r.clock.Advance(kQuiet);
  EXPECT_FALSE(r.writer.Check());
  EXPECT_EQ(r.images.size(), 2u);
  r.content = 2;
  r.writer.NoteChange();
  r.clock.Advance(kQuiet);
  EXPECT_TRUE(r.writer.Check());
  EXPECT_EQ(r.images.size(), 3u);
}

}  // namespace
